// SPDX-License-Identifier: MIT
// The logger's configuration "hblog.xml", and the escaping and cutting of a message (the
// same bytes read as UTF-8 and as UTF-16, and repeated past the bound).
#include "FuzzSupport.h"
#include "core/HbPaths.h"
#include "core/detail/HbLogMessage.h"

#include <QFile>

#include <cstdlib>

QM_FUZZ_INITIALIZE(QCoreApplication)

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Undoes the logger's escapes; the text must hold nothing else that needs one.
QString unescape(const QString &escaped)
{
    QString text;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const char16_t c = escaped.at(i).unicode();
        require(c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0x2028 && c != 0x2029
                && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069));
        if (c != u'\\') {
            text += escaped.at(i);
            continue;
        }
        require(i + 1 < escaped.size());
        const char16_t kind = escaped.at(++i).unicode();
        int digits = 0;
        switch (kind) {
        case u'\\': text += QLatin1Char('\\'); continue;
        case u'n': text += QLatin1Char('\n'); continue;
        case u'r': text += QLatin1Char('\r'); continue;
        case u't': text += QLatin1Char('\t'); continue;
        case u'x': digits = 2; break;
        case u'u': digits = 4; break;
        default: require(false); break;
        }
        require(i + digits < escaped.size());
        bool ok = false;
        const uint code = escaped.mid(i + 1, digits).toUInt(&ok, 16);
        require(ok);
        text += QChar(char16_t(code));
        i += digits;
    }
    return text;
}

// The UTF-8 size of the message once escaped, counted apart from the logger's own code.
qsizetype escapedSize(const QString &message)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char16_t c = message.at(i).unicode();
        if (c == u'\\' || c == u'\n' || c == u'\r' || c == u'\t')
            size += 2;
        else if (c < 0x20 || c == 0x7F)
            size += 4;
        else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E)
                 || (c >= 0x2066 && c <= 0x2069))
            size += 6;
        else if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (!QChar::isHighSurrogate(c) || i + 1 == message.size() || !message.at(i + 1).isLowSurrogate())
            size += 3;
        else {
            size += 4;   // a pair
            ++i;
        }
    }
    return size;
}

// What fits the bound is written whole and reads back as the message; what does not is cut
// at the bound, with a note of how much, and what is kept reads back as the message's start.
void checkMessage(const QString &message)
{
    const QString written = detail::boundedLogMessage(message);
    if (escapedSize(message) <= detail::kLogMessageLimit) {
        require(unescape(written) == message);
        return;
    }
    // Read without a regular expression: it refuses text with lone surrogates.
    static const QString opening = QStringLiteral(" [... ");
    static const QString closing = QStringLiteral(" characters cut]");
    require(written.endsWith(closing));
    const qsizetype start = written.lastIndexOf(opening);
    require(start >= 0);
    bool ok = false;
    const qsizetype count =
        written.mid(start + opening.size(), written.size() - closing.size() - start - opening.size()).toLongLong(&ok);
    require(ok && count > 0);
    const QString kept = written.left(start);
    require(kept.toUtf8().size() <= detail::kLogMessageLimit);
    const QString back = unescape(kept);
    require(back.size() + count == message.size());
    require(message.startsWith(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HbLogger_ *logger = HbLogger_::instance();
    // The log file's own path stays the profile's: a fuzzed one would create folders anywhere.
    QByteArray xml = fuzz::bytes(data, size);
    xml.replace("filename", "filenameX");
    QFile file(expandFilePath(QStringLiteral("$AppData/hblog.xml")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(xml);
        file.close();
    }
    logger->loadConfiguration();
    (void)logger->excludes();
    logger->setLevel(HbLogLevel::FATAL);

    const QByteArray bytes = fuzz::bytes(data, size);
    const QString utf16(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    for (const QString &message : {QString::fromUtf8(bytes), utf16}) {
        checkMessage(message);
        // Past the bound however the input escapes: the cut must not split an escape or a pair.
        if (!message.isEmpty())
            checkMessage(message.repeated(detail::kLogMessageLimit / message.size() + 1));
    }
    return 0;
}
