// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbQssHelper.h"

namespace detail {

void HbQssHelper::removeComments(QString &text)
{
    static const QString open = QStringLiteral("/*");
    static const QString close = QStringLiteral("*/");
    qsizetype start = text.indexOf(open);
    while (start >= 0) {
        // The closing mark is looked for only after the opening one, so "/*/" opens a
        // comment and a stray "*/" earlier in the text cannot make the loop go round forever.
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0) {
            text.truncate(start);
            return;
        }
        text.remove(start, end + close.size() - start);
        // "/" + comment + "*" leaves a new "/*" one character back.
        start = text.indexOf(open, qMax<qsizetype>(0, start - 1));
    }
}

void HbQssHelper::compact(QString &text)
{
    removeComments(text);
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
}

} // namespace detail
