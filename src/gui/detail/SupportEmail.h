// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbLogAttachmentType.h"

#include <QList>
#include <QString>

class QIODevice;

namespace gui::detail {

// One unsent support e-mail with the log file attached: written as "hbsendlogs.eml" into the
// private temporary folder and handed to the desktop, whose mail program shows it as a draft.
// The client never sends mail itself.
class SupportEmail
{
public:
    SupportEmail(const QString &title, const QString &description);

    static void send(const QString &title, const QString &description);
    static void send(const QString &title);
    static void sendDescription(const QString &description);

    // Fills the template, writes the file and asks the desktop to open it.
    void open();

    void addAttachments(const QList<HbLogAttachmentType::Flag> &types);
    // Writes one attachment part: the first line, then the file's lines, read and encoded a
    // piece at a time so that a large log never sits in memory whole.
    bool writeAttachmentPart(QIODevice *out, const QString &filePath, const QString &firstLine) const;
    static void removeTemporaryFiles();
    static QString serverName();
    static QString emailFilePath();

    QString subject() const { return m_subject; }

    // The e-mail as open() writes it, without the byte-order mark.
    bool write(QIODevice *out) const;

private:
    struct Attachment
    {
        QString filePath;
        QString firstLine;
    };

    QString m_template;
    QString m_recipient;
    QString m_subject;   // control characters removed, not yet encoded
    QString m_boundary;
    QString m_body;
    QList<Attachment> m_attachments;
    QString m_applicationName;
};

// A header value as written into the draft: every control character (CR and LF among them)
// removed, so that outside text can neither end the header nor add one, and encoded as
// RFC 2047 words (UTF-8, Base64, folded lines) when it is not all ASCII.
QByteArray headerValue(const QString &text);

// Quoted-printable form of UTF-8 text (lines end in CR LF, none longer than 76 characters).
QByteArray quotedPrintable(const QString &text);

} // namespace gui::detail
