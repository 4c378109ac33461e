// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbThemeVariable.h"

namespace detail {

// Keeps a value as raw text and finds the names it refers to, though construction scans nothing:
// references stay empty until addReference is called.
HbThemeVariable::HbThemeVariable(const QString &name, const QString &value)
    : m_name(name)
    , m_value(value)
{
}

QStringList HbThemeVariable::referencedNames(const QString &text)
{
    static const QString open = QStringLiteral("var(");
    QStringList names;
    qsizetype start = text.indexOf(open);
    while (start >= 0) {
        const qsizetype nameStart = start + open.size();
        const qsizetype end = text.indexOf(QLatin1Char(')'), nameStart);
        if (end < 0) {
            names.append(text.mid(nameStart));
            break;
        }
        names.append(text.mid(nameStart, end - nameStart));
        // In "var(a var(b))" the first ")" ends the name, giving "a var(b" alone.
        start = text.indexOf(open, end + 1);
    }
    return names;
}

} // namespace detail
