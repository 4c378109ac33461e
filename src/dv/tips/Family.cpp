// SPDX-License-Identifier: MIT
#include "dv/tips/Family.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP02002 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::Family", "Eat at least one meal a day together as a family, without screens at the table."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Support family members in sports training - join them on runs, cycling or swimming - it can get lonely!"),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Plan a weekend walk or bike ride that everyone in the family can manage."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Let children help to prepare meals; they are more likely to eat what they made themselves."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Keep a bowl of fruit on the table as an easy snack for everyone."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Agree on screen-free times in the evening for the whole family."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Offer water instead of sweet drinks with meals."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Walk or cycle to school or to the shops together when you can."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Keep regular bedtimes for children, also at weekends."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Play an active game together in the garden or the park."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Take turns choosing a new vegetable to try each week."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Visit grandparents or friends on foot or by bike now and then."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Give everyone in the family a small household job that keeps them moving."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Talk about the day together; listening is good for everyone's wellbeing."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Plan a family day out in the open air at least once a month."),
    QT_TRANSLATE_NOOP("dv::tips::Family", "Set a good example: children copy the habits they see at home."),
};
} // namespace

// Hands the base two labels with different roles: the name can be compared in code whatever the
// language, while the heading is looked up under this class's own context. The heading is read
// once, here, so a table that is kept still shows the old heading after a language change.
Family::Family()
    : TranslationData(QStringLiteral("Family tips"), tr("Family healthy living tip"))
{
    // std::size takes the count from the array itself, 16 texts here, so a new entry needs no
    // number changed. It compiles only while kTips is a true array and not a pointer. The keys run
    // from TIP02002 to TIP02017.
    insertNumbered(QStringLiteral("TIP02"), 2, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
