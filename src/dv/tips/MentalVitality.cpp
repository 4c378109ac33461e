// SPDX-License-Identifier: MIT
#include "dv/tips/MentalVitality.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP03002 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Learn to relax - try, yoga, exercise, massage, breathing exercises, meditation, or listening to music."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Write down three things that went well at the end of each day."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Break a large task into small steps and tick them off as you go."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Take a short walk outside when you feel stuck; fresh air helps to clear the mind."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Keep in touch with friends; a short call can lift your mood."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Learn something new: a language, an instrument or a new recipe."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Try to deal with one task at a time instead of many at once."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Plan your day and leave some room for the unexpected."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Say no politely when your plate is already full."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Take a few slow, deep breaths before a difficult conversation."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Keep a regular sleep rhythm; a rested mind copes better with stress."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Turn off notifications for an hour when you need to concentrate."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Spend some time on a hobby that has nothing to do with work."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Be kind to yourself when things do not go as planned."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Ask for help when you need it; nobody has to do everything alone."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Do a small favour for someone; helping others makes you feel good too."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Spend a few minutes in the day doing nothing at all."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Read a book or a magazine instead of scrolling before bed."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Notice when you are tired and give yourself a short rest."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Keep your workspace tidy; a clear desk helps a clear head."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Celebrate small successes, your own and those of others."),
    QT_TRANSLATE_NOOP("dv::tips::MentalVitality", "Set aside worries by writing them down and deciding when to deal with them."),
};
} // namespace

// The rows are all added before the constructor returns, and the insert functions are protected,
// so outside code sees a complete table that it can only read. Later reads depend on the strings
// stored in this object and not on the translator installed at the time of the read.
MentalVitality::MentalVitality()
    : TranslationData(QStringLiteral("Mental Vitality tips"), tr("Mental vitality tip"))
{
    // The 22 texts become TIP03002 to TIP03023. Each is looked up under the class name that
    // metaObject() reports, dv::tips::MentalVitality. Renaming the class or its namespace means
    // changing the context in each QT_TRANSLATE_NOOP line as well, since the macro takes it as a
    // plain string that the compiler does not check against the class.
    insertNumbered(QStringLiteral("TIP03"), 2, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
