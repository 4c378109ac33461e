// SPDX-License-Identifier: MIT
#pragma once

#include <QSslConfiguration>

// The TLS settings every connection of the client starts from: TLS 1.2 or later with Qt's
// default checks. Besides the system's certificates it trusts those of the PEM file named by
// SSL_CERT_FILE, as OpenSSL programs do (Qt itself does not read that variable).
class HbTls
{
public:
    static QSslConfiguration configuration();
};
