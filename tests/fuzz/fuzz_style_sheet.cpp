// SPDX-License-Identifier: MIT
// Style sheets with variables: ".variables" blocks expanded, and the theme helper's
// variables resolved in text, as labels ask.
#include "FuzzSupport.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/detail/HbThemeHelper.h"

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sheet = QString::fromUtf8(fuzz::bytes(data, size));
    (void)HbThemeManager_::processVariableBlocks(sheet);
    const detail::HbThemeHelper helper(sheet, detail::ThemeType::NON_HIGH_CONTRAST);
    QString text = QStringLiteral("a { color: var(link-text-color); } ") + sheet.left(256);
    helper.resolveVariables(text);
    const auto &variables = helper.variables();
    int asked = 0;
    for (auto it = variables.cbegin(); it != variables.cend() && asked < 16; ++it, ++asked) {
        (void)helper.resolveVariable(QStringLiteral("var(%1)").arg(it.key()));
        (void)helper.isCircular(it.key());
    }
    return 0;
}
