// SPDX-License-Identifier: MIT
#include "network/HbTls.h"

#include "core/HbLogger.h"

#include <QSet>
#include <QSslCertificate>

namespace {
const QString kCategory = QStringLiteral("network.Request");

struct Trust
{
    QByteArray file;                 // SSL_CERT_FILE the list was made for
    bool made = false;
    QList<QSslCertificate> certificates;
};
} // namespace

QSslConfiguration HbTls::configuration()
{
    static Trust trust;
    const QByteArray file = qgetenv("SSL_CERT_FILE");
    if (!trust.made || trust.file != file) {
        trust.file = file;
        trust.made = true;
        trust.certificates.clear();
        if (!file.isEmpty()) {
            const QString path = QString::fromLocal8Bit(file);
            const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
            if (extra.isEmpty()) {
                HB_LOG(HbLogLevel::WARNING, kCategory,
                       QStringLiteral("No certificate read from SSL_CERT_FILE => %1").arg(path));
            } else {
                // Adding to a configuration ends Qt's on-demand loading of the system's
                // certificates, so they are listed too; a file that adds none of its own (many
                // systems point SSL_CERT_FILE at their bundle) leaves the loading on demand
                // rather than holding every certificate twice for the whole run.
                const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
                QSet<QSslCertificate> known(system.cbegin(), system.cend());
                QList<QSslCertificate> added;
                for (const QSslCertificate &certificate : extra) {
                    if (!known.contains(certificate)) {
                        known.insert(certificate);
                        added.append(certificate);
                    }
                }
                if (!added.isEmpty())
                    trust.certificates = system + added;
            }
        }
    }

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    if (!trust.certificates.isEmpty())
        configuration.setCaCertificates(trust.certificates);
    return configuration;
}
