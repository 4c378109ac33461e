// SPDX-License-Identifier: MIT
#include "gui/detail/SupportEmail.h"

#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbLinkNotice.h"
#include "gui/widget/ScreenTroubleshooting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>
#include <QUuid>
#include <QWidget>

namespace gui::detail {

namespace {
// Writes a support e-mail as a draft file and opens it in the user's mail program. The constructor
// removes earlier temporary files, reads the template and prepares recipient, subject, body and
// the log attachment; open() then creates the file, and write() fills the template and puts the
// attachment parts where the mark stands. Header texts pass through headerValue() and the body
// through quotedPrintable(), so any language fits into the mail format.
const QString kCategory = QStringLiteral("gui.SupportEmail");
const QString kTemplate = QStringLiteral(":/templates/sendlogs.eml");
// Written at the very start of the draft; readTemplate() strips the template's own mark, so the
// file does not end up with a second one in the middle.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");
// Where the attachments go in the filled template: no filled value can hold it, as the header
// values lose their control characters and the body is quoted-printable.
const QString kAttachmentsMark(QChar(0x1));
// Whole groups of three encode without padding: these 196608 bytes become 262144 characters.
constexpr qsizetype kAttachmentChunk = 3 * 64 * 1024;   // bytes encoded at a time, a multiple of 3
// The opening "=?UTF-8?B?" takes 10 characters and the closing "?=" 2, which with the 60 makes 72,
// within the 75 that mail headers allow for one encoded word.
constexpr qsizetype kEncodedWordBytes = 45;            // 60 Base64 characters, a 72-character word

// Removes control characters and the Unicode line and paragraph separators, so a value cannot
// begin a header line of its own: "A", a line break and "B" become "AB".
QString withoutControls(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            continue;
        clean += c;
    }
    return clean;
}

QString temporaryFile(const QString &name)
{
    return HbEnvironment_::instance()->tempLocation() + name;
}

QString readTemplate()
{
    QFile file(kTemplate);
    // A template that cannot be opened gives an empty string, which write() recognises by the
    // missing attachments mark.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());   // CR LF stays as it is
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
} // namespace

// Plain ASCII is returned as it is, and so is an empty text; anything else becomes one or more
// Base64 encoded words on folded lines.
QByteArray headerValue(const QString &text)
{
    const QString clean = withoutControls(text);
    bool ascii = true;
    for (const QChar c : clean)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return clean.toLatin1();
    // One encoded word per whole run of characters that fits, never splitting a character.
    QByteArray encoded;
    QByteArray word;
    // Closes the current word and empties it for the next. The line break and space fold the
    // header, and mail readers drop that gap between encoded words, so the text joins up again.
    const auto flush = [&encoded, &word] {
        if (word.isEmpty())
            return;
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // A high surrogate takes the following unit with it, so an emoji is converted as one
        // character of four UTF-8 bytes and not as two broken halves.
        const qsizetype length = clean.at(i).isHighSurrogate() && i + 1 < clean.size() ? 2 : 1;
        const QByteArray character = clean.mid(i, length).toUtf8();
        // With 44 bytes collected, a two-byte character would make 46, so the word is closed first
        // and the character opens the next one.
        if (word.size() + character.size() > kEncodedWordBytes)
            flush();
        word += character;
        // The loop itself adds one, so this skips just the second half of a pair.
        i += length - 1;
    }
    flush();
    return encoded;
}

QByteArray quotedPrintable(const QString &text)
{
    QByteArray encoded;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i).toUtf8();
        // A carriage return left here would be encoded as "=0D" ahead of the line end added below.
        if (line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (int j = 0; j < line.size(); ++j) {
            const auto c = uchar(line.at(j));
            const bool blank = c == ' ' || c == '\t';
            // A blank stays as it is only inside a line; at the end it becomes "=20" or "=09", as
            // mail transport may strip trailing blanks. The equals sign introduces the codes and
            // so needs one itself: "a=b" becomes "a=3Db".
            const bool literal = (c >= 33 && c <= 126 && c != '=') || (blank && j + 1 < line.size());
            const QByteArray piece = literal ? QByteArray(1, char(c)) : '=' + QByteArray(1, char(c)).toHex().toUpper();
            // Pieces are tested whole, so a code such as "=C3" is not cut in two. At column 73 a
            // three-character code would reach 76, so the break comes first; column 75 still
            // leaves room for the "=" of the break.
            if (column + piece.size() > 75) {   // a soft break keeps lines within 76 characters
                encoded += "=\r\n";
                column = 0;
            }
            encoded += piece;
            column += piece.size();
        }
        if (i + 1 < lines.size())
            encoded += "\r\n";
    }
    return encoded;
}

SupportEmail::SupportEmail(const QString &title, const QString &description)
    : m_applicationName(QGuiApplication::applicationDisplayName())
{
    // Clears away the previous draft, so its path is free when open() creates the new file.
    removeTemporaryFiles();
    m_template = readTemplate();
    m_boundary = QUuid::createUuid().toString(QUuid::Id128);
    m_recipient = HbConfiguration_::instance()->supportEmail();
    // The display name and the server address come from the server.
    if (title.isEmpty()) {
        m_subject = QStringLiteral("%1 %2 (%3)").arg(m_applicationName, QStringLiteral("Support Request"), serverName());
    } else {
        // The empty first value leaves a leading space, which simplified() removes: the title
        // "Crash" with server "host" gives "Crash (host)". It also turns line breaks into spaces
        // before withoutControls() would drop them and join the words.
        m_subject = QStringLiteral("%1 %2 (%3)").arg(QString(), title, serverName()).simplified();
    }
    m_subject = withoutControls(m_subject);
    const QString text = description.isEmpty()
                             ? QStringLiteral("<Write a description of any technical issues you've had here so "
                                              "support can help you>")
                             : description;
    m_body = QStringLiteral("Attached are my %1 log files. I'm sending these because I've had the following issues "
                            "with the software I'd like to report.\n\n%2")
                 .arg(m_applicationName, text);
    addAttachments({HbLogAttachmentType::SYSTEM});
}

void SupportEmail::send(const QString &title, const QString &description)
{
    // The object lives for this one statement; the draft is on disk by the time it goes.
    SupportEmail(title, description).open();
}

void SupportEmail::send(const QString &title)
{
    send(title, QString());
}

void SupportEmail::sendDescription(const QString &description)
{
    // An empty title selects the standard "Support Request" subject.
    send(QString(), description);
}

QString SupportEmail::emailFilePath()
{
    return temporaryFile(QStringLiteral("hbsendlogs.eml"));
}

void SupportEmail::removeTemporaryFiles()
{
    // A link in their place goes, never what it points to.
    QFile::remove(emailFilePath());
    QFile::remove(widget::ScreenTroubleshooting::copyPath());
}

QString SupportEmail::serverName()
{
    const QString setting = HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
    if (setting.isEmpty())
        return {};
    // Without its scheme an address still begins with two slashes; these are cut, and then one
    // slash at the end, so "//host/" becomes "host". A password in the address is left out by
    // toDisplayString().
    QString name = QUrl(setting).toDisplayString(QUrl::RemoveScheme);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

void SupportEmail::addAttachments(const QList<HbLogAttachmentType::Flag> &types)
{
    Q_UNUSED(types)   // the log file is the one attachment, whatever was asked for
    const QString marker = QStringLiteral("%1 [SYSTEM] *** Log file sent by %2 %3")
                               .arg(HbClock::currentDateTime().toString(Qt::ISODate), m_applicationName,
                                    QCoreApplication::applicationVersion());
    HbLogger_::instance()->flush();
    // Only the path and the marker line are kept; the log is read when write() runs.
    m_attachments.append({HbLogger_::instance()->logFilePath(), marker});
}

// Writes one MIME part: its headers, an empty line, then the marker line and the log as Base64.
// The log is read line by line and encoded in chunks, so a large file is not held in memory whole.
// If it cannot be opened, the part carries the marker alone.
bool SupportEmail::writeAttachmentPart(QIODevice *out, const QString &filePath, const QString &firstLine) const
{
    const QString name = QFileInfo(filePath).fileName();
    bool written = out->write(QStringLiteral("--%1\n"
                                             "Content-Type: application/octet-stream; name=\"%2\"\n"
                                             "Content-Description: %2\n"
                                             "Content-Disposition: attachment; filename=\"%2\"\n"
                                             "Content-Transfer-Encoding: base64\n"
                                             "\n")
                                  .arg(m_boundary, name)
                                  .toUtf8())
        >= 0;
    QByteArray pending;
    if (!firstLine.isEmpty())
        pending = (firstLine + QLatin1Char('\n')).toLatin1();
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        QString line;
        while (written && stream.readLineInto(&line)) {
            pending += (line + QLatin1Char('\n')).toLatin1();   // outside Latin-1: "?"
            if (pending.size() >= kAttachmentChunk) {
                // Whole groups of three bytes encode the same alone as within the whole.
                const qsizetype whole = pending.size() - pending.size() % 3;
                // Of 196610 pending bytes, 196608 are encoded now and 2 wait for the next lines,
                // so no padding appears in the middle of the data.
                written = out->write(pending.left(whole).toBase64()) >= 0;
                pending.remove(0, whole);
            }
        }
    }
    return written && out->write(pending.toBase64() + "\n\n") >= 0;
}

// Writes the text before the mark, the attachment parts and the text after it, and skips the
// remaining steps once one fails. A single arg() call fills all five places, so a "%4" typed by
// the user stays as it is.
bool SupportEmail::write(QIODevice *out) const
{
    // The body is quoted-printable, as its part declares, so "=" and any language arrive intact.
    const QString filled = m_template.arg(QString::fromLatin1(headerValue(m_recipient)),
                                          QString::fromLatin1(headerValue(m_subject)),
                                          QString::fromLatin1(quotedPrintable(m_body)), m_boundary, kAttachmentsMark);
    const qsizetype mark = filled.indexOf(kAttachmentsMark);
    if (mark < 0)   // no template
        return out->write(filled.toUtf8()) >= 0;
    bool written = out->write(filled.left(mark).toUtf8()) >= 0;
    for (const Attachment &attachment : m_attachments)
        written = written && writeAttachmentPart(out, attachment.filePath, attachment.firstLine);
    return written && out->write(filled.mid(mark + kAttachmentsMark.size()).toUtf8()) >= 0;
}

void SupportEmail::open()
{
    const QString path = emailFilePath();
    // The user asked for the draft: a failure is said to the user as well as logged.
    const auto notWritten = [](const QString &reason) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Support e-mail not written => %1").arg(reason));
        HbLinkNotice::show(nullptr, QWidget::tr("The support e-mail could not be written: %1").arg(reason));
    };
    // The folder comes first, as the file cannot be created without it.
    if (!HbEnvironment_::instance()->makeTempLocation()) {
        notWritten(QStringLiteral("no temporary folder."));
        return;
    }
    QFile file(path);
    // A new file of our own, owner-only: whatever took its place is not followed.
    if (!createPrivateFile(file)) {
        notWritten(file.errorString());
        return;
    }
    // The flush is part of the test because file writes are buffered, and a full disk may show
    // itself only then.
    if (file.write(kByteOrderMark) < 0 || !write(&file) || !file.flush()) {
        // The reason is read before close(), which clears it. The partial draft is then removed,
        // so it cannot be mistaken for a complete one.
        notWritten(file.errorString());
        file.close();
        QFile::remove(path);
        return;
    }
    // Closed before it is handed over, so the mail program finds the complete file.
    file.close();
    HbLinkNotice::openLocalFile(nullptr, path,
                                QWidget::tr("No mail program opened the support e-mail. It is saved as %1: "
                                            "please send it to support with your mail program."));
}

} // namespace gui::detail
