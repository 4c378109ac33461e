// SPDX-License-Identifier: MIT
#include "core/detail/HbLogMessage.h"

#include <algorithm>

namespace detail {

namespace {
bool breaksLines(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Bidirectional embeddings, overrides and isolates: they make a line read in another order
// than it was written.
bool reordersText(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool needsEscape(char16_t c)
{
    return c == u'\\' || breaksLines(c) || reordersText(c);
}

// Writes the escape of c into out (room for 6 units) and returns its length.
int escapeInto(char16_t c, char16_t *out)
{
    int n = 0;
    out[n++] = u'\\';
    switch (c) {
    case u'\\': out[n++] = u'\\'; return n;
    case u'\n': out[n++] = u'n'; return n;
    case u'\r': out[n++] = u'r'; return n;
    case u'\t': out[n++] = u't'; return n;
    default: break;
    }
    static const char16_t digits[] = u"0123456789ABCDEF";
    const int width = c < 0x80 ? 2 : 4;
    out[n++] = c < 0x80 ? u'x' : u'u';
    for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
        out[n++] = digits[(c >> shift) & 0xF];
    return n;
}
} // namespace

// Control characters, line separators, bidirectional controls and the backslash itself are
// written as escapes: a message holds text from servers and gadgets, and a line break in it
// would forge a line of its own. The escaped text is cut at kLogMessageLimit bytes of UTF-8, and
// escaping stops there, so neither the line nor the memory for it grows with the message.
QString boundedLogMessage(const QString &message)
{
    const qsizetype size = message.size();
    if (size * 3 <= kLogMessageLimit && std::none_of(message.cbegin(), message.cend(), [](QChar c) {
            return needsEscape(c.unicode());
        }))
        return message;

    QString bounded;
    bounded.reserve(qMin<qsizetype>(size, kLogMessageLimit) + 32);
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = message.at(i).unicode();
        char16_t piece[8];
        int units = 1;      // written
        int consumed = 1;   // read
        qsizetype pieceBytes = 0;
        if (needsEscape(c)) {
            units = escapeInto(c, piece);
            pieceBytes = units;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && message.at(i + 1).isLowSurrogate()) {
            // A pair stays whole: half of it would be written as a replacement character.
            piece[0] = c;
            piece[1] = message.at(i + 1).unicode();
            units = consumed = 2;
            pieceBytes = 4;
        } else {
            piece[0] = c;
            pieceBytes = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        if (bytes + pieceBytes > kLogMessageLimit)
            break;
        bounded.append(reinterpret_cast<const QChar *>(piece), units);
        bytes += pieceBytes;
        i += consumed;
    }
    if (i < size)
        bounded += QStringLiteral(" [... %1 characters cut]").arg(size - i);
    return bounded;
}

} // namespace detail
