// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace detail {

// Text clean-up shared by the style-sheet variable expansion and the theme helper.
class HbQssHelper
{
public:
    // Removes every "/* ... */" comment. An unterminated comment runs to the end of the
    // text; a "*/" without an opening "/*" is ordinary text.
    static void removeComments(QString &text);
    // removeComments, then drops every line feed and tab.
    static void compact(QString &text);
};

} // namespace detail
