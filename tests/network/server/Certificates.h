// SPDX-License-Identifier: MIT
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QString>

#include <memory>

namespace server {

struct KeyFree { void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); } };
struct CertificateFree { void operator()(X509 *certificate) const { X509_free(certificate); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// What the server shows a client: its certificate and key.
struct Identity
{
    Key key;
    Certificate certificate;
};

enum class IdentityKind {
    Trusted,     // signed by the CA in ca.pem, for 127.0.0.1 and localhost
    Untrusted,   // the same names, signed by a CA nobody was given
    WrongHost,   // signed by the CA in ca.pem, but for another host name
};

// The CA lives in caFolder (ca.pem, ca-key.pem), made on first use; folder gets a copy of
// ca.pem and keeps the trusted leaf (server.pem, server-key.pem). The other kinds are made
// afresh for each run. Writes the cause to error and returns an empty identity on failure.
Identity makeIdentity(IdentityKind kind, const QString &folder, const QString &caFolder, QString *error);

} // namespace server
