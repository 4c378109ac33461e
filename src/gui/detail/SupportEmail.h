// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbLogAttachmentType.h"

#include <QList>
#include <QString>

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
    QString attachmentPart(const QString &filePath, const QString &firstLine) const;
    static void removeTemporaryFiles();
    static QString serverName();
    static QString emailFilePath();

    QString subject() const { return m_subject; }

private:
    // The e-mail as open() writes it, without the byte-order mark.
    QByteArray text() const;

    QString m_template;
    QString m_recipient;
    QString m_subject;
    QString m_boundary;
    QString m_body;
    QString m_attachments;
    QString m_applicationName;
};

// Quoted-printable form of UTF-8 text (lines end in CR LF, none longer than 76 characters).
QByteArray quotedPrintable(const QString &text);

} // namespace gui::detail
