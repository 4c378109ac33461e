// SPDX-License-Identifier: MIT
#include "dv/tips/HomeWorking.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP06001 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Walk up and down the stairs in your house a few times (if you have stairs)"),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Set up a fixed place to work rather than working from the sofa or the bed."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Keep to regular working hours and stop at the end of the day."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Get dressed for work; it helps you to switch into working mode."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Open a window now and then to let in fresh air."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Take your breaks away from your desk, for example in the garden or the kitchen."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Go outside for a short walk before you start work, as if you were travelling to the office."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Use a proper chair and raise your laptop screen to eye level."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Put your work things away at the end of the day to mark the end of work."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Keep in touch with colleagues by phone or video, not only by text."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Make lunch a real break: eat away from the screen."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Agree with the people you live with when you need quiet time."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Do a household task that makes you move, such as hanging out the washing, during a break."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Place your desk near a window to get daylight."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Stand up for phone calls and walk around the room."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Keep a bottle of water on your desk and drink from it regularly."),
    QT_TRANSLATE_NOOP("dv::tips::HomeWorking", "Plan a short stretching routine in the middle of the morning and the afternoon."),
};
} // namespace

// The rows live in the object's own map, so each instance costs one translation lookup per text
// and shares no rows with another instance. The array holds only pointers to string literals,
// which last as long as the program, so tables can come and go without touching it.
HomeWorking::HomeWorking()
    : TranslationData(QStringLiteral("Home Working tips"), tr("Home working tips"))
{
    // Numbering starts at 1 here, so the first text is TIP06001, the 17th is TIP06017, and the key
    // number equals the place in the list. Passing 2 would leave TIP06001 empty and move each text
    // one key on, so a reader asking by key would get a different tip.
    insertNumbered(QStringLiteral("TIP06"), 1, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
