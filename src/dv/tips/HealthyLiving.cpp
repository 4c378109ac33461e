// SPDX-License-Identifier: MIT
#include "dv/tips/HealthyLiving.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP05002 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Use the stairs instead of the lift."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Drink a glass of water regularly during the day."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Eat fruit or vegetables with every meal."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Get off the bus or train one stop early and walk the rest."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Go for a short walk during your lunch break."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Choose wholegrain bread, rice and pasta."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Aim for seven to eight hours of sleep each night."),
    QT_TRANSLATE_NOOP("dv::tips::HealthyLiving", "Keep healthy snacks such as nuts or fruit at your desk."),
};
} // namespace

// No row exists until the body runs; the base constructor stores just the name and the heading,
// which tr() translates at this point.
HealthyLiving::HealthyLiving()
    : TranslationData(QStringLiteral("Healthy Living tips"), tr("Healthy living tip"))
{
    // Eight texts give TIP05002 to TIP05009: index 7 plus the first number 2 is 9, padded to 009.
    // Asking this table for TIP05001 or TIP05010 yields an empty string.
    insertNumbered(QStringLiteral("TIP05"), 2, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
