// SPDX-License-Identifier: MIT
#include "server/Certificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <functional>

#include <sys/stat.h>

namespace server {
namespace {

const long kDay = 24L * 3600L;

struct BioFree { void operator()(BIO *bio) const { BIO_free(bio); } };
using Bio = std::unique_ptr<BIO, BioFree>;

QString openSslError()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QString::fromLatin1(text);
}

bool addExtension(X509 *certificate, X509V3_CTX *context, int nid, const char *value)
{
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// issuer and issuerKey null: a self-signed CA.
Certificate makeCertificate(EVP_PKEY *key, const char *commonName, const QByteArray &altNames, X509 *issuer, EVP_PKEY *issuerKey)
{
    Certificate certificate(X509_new());
    X509 *x = certificate.get();
    const bool isCa = issuer == nullptr;
    BIGNUM *serial = BN_new();
    const bool made = serial && X509_set_version(x, X509_VERSION_3) && BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY)
                      && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x))
                      && X509_gmtime_adj(X509_getm_notBefore(x), -kDay) && X509_gmtime_adj(X509_getm_notAfter(x), 20 * 365 * kDay)
                      && X509_set_pubkey(x, key)
                      && X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8,
                                                    reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    BN_free(serial);
    if (!made || !X509_set_issuer_name(x, X509_get_subject_name(isCa ? x : issuer)))
        return {};

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, isCa ? x : issuer, x, nullptr, nullptr, 0);
    bool extended = addExtension(x, &context, NID_subject_key_identifier, "hash");
    if (isCa) {
        extended = extended && addExtension(x, &context, NID_basic_constraints, "critical,CA:TRUE")
                   && addExtension(x, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        extended = extended && addExtension(x, &context, NID_basic_constraints, "critical,CA:FALSE")
                   && addExtension(x, &context, NID_key_usage, "critical,digitalSignature")
                   && addExtension(x, &context, NID_ext_key_usage, "serverAuth")
                   && addExtension(x, &context, NID_authority_key_identifier, "keyid")
                   && addExtension(x, &context, NID_subject_alt_name, altNames.constData());
    }
    if (!extended || X509_sign(x, isCa ? key : issuerKey, EVP_sha256()) <= 0)
        return {};
    return certificate;
}

Identity makeCa(const char *commonName)
{
    Identity ca;
    ca.key.reset(EVP_EC_gen("P-256"));
    if (ca.key)
        ca.certificate = makeCertificate(ca.key.get(), commonName, {}, nullptr, nullptr);
    return ca;
}

Identity makeLeaf(const char *commonName, const QByteArray &altNames, const Identity &ca)
{
    Identity leaf;
    leaf.key.reset(EVP_EC_gen("P-256"));
    if (leaf.key)
        leaf.certificate = makeCertificate(leaf.key.get(), commonName, altNames, ca.certificate.get(), ca.key.get());
    return leaf;
}

bool save(const Identity &identity, const QString &certificatePath, const QString &keyPath)
{
    // Written aside and renamed, so a reader never sees half a file.
    const QString certificateTemporary = certificatePath + QStringLiteral(".part");
    const QString keyTemporary = keyPath + QStringLiteral(".part");
    {
        const mode_t previous = ::umask(077);
        Bio keyFile(BIO_new_file(QFile::encodeName(keyTemporary).constData(), "w"));
        ::umask(previous);
        Bio certificateFile(BIO_new_file(QFile::encodeName(certificateTemporary).constData(), "w"));
        if (!keyFile || !certificateFile
            || !PEM_write_bio_PrivateKey(keyFile.get(), identity.key.get(), nullptr, nullptr, 0, nullptr, nullptr)
            || !PEM_write_bio_X509(certificateFile.get(), identity.certificate.get()))
            return false;
    }
    QFile::remove(keyPath);
    QFile::remove(certificatePath);
    return QFile::rename(keyTemporary, keyPath) && QFile::rename(certificateTemporary, certificatePath);
}

Identity load(const QString &certificatePath, const QString &keyPath)
{
    Identity identity;
    Bio certificateFile(BIO_new_file(QFile::encodeName(certificatePath).constData(), "r"));
    Bio keyFile(BIO_new_file(QFile::encodeName(keyPath).constData(), "r"));
    if (!certificateFile || !keyFile)
        return {};
    identity.certificate.reset(PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr));
    identity.key.reset(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
    if (!identity.certificate || !identity.key || X509_check_private_key(identity.certificate.get(), identity.key.get()) != 1)
        return {};
    return identity;
}

Identity loadOrMake(const QString &folder, const QString &name, const std::function<Identity()> &make,
                    const std::function<bool(const Identity &)> &fits = {})
{
    const QString certificatePath = QDir(folder).filePath(name + QStringLiteral(".pem"));
    const QString keyPath = QDir(folder).filePath(name + QStringLiteral("-key.pem"));
    Identity identity = load(certificatePath, keyPath);
    if (identity.certificate && (!fits || fits(identity)))
        return identity;
    identity = make();
    if (!identity.certificate || !save(identity, certificatePath, keyPath))
        return {};
    return identity;
}

} // namespace

Identity makeIdentity(IdentityKind kind, const QString &folder, const QString &caFolder, QString *error)
{
    if (kind == IdentityKind::Untrusted) {
        const Identity stranger = makeCa("Quillmaren Untrusted Test CA");
        Identity leaf = stranger.certificate ? makeLeaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", stranger) : Identity{};
        if (!leaf.certificate)
            *error = QStringLiteral("Cannot make the untrusted certificate: %1").arg(openSslError());
        return leaf;
    }

    QDir().mkpath(caFolder);
    Identity ca;
    {
        // Servers of one test may share the CA and start at the same time.
        QLockFile lock(QDir(caFolder).filePath(QStringLiteral("ca.lock")));
        if (!lock.lock()) {
            *error = QStringLiteral("Cannot lock the CA folder %1").arg(caFolder);
            return {};
        }
        ca = loadOrMake(caFolder, QStringLiteral("ca"), [] { return makeCa("Quillmaren Test CA"); });
    }
    if (!ca.certificate) {
        *error = QStringLiteral("Cannot make the test CA in %1: %2").arg(caFolder, openSslError());
        return {};
    }
    const QString caCopy = QDir(folder).filePath(QStringLiteral("ca.pem"));
    if (QDir(folder).canonicalPath() != QDir(caFolder).canonicalPath()) {
        QFile::remove(caCopy);
        QFile::copy(QDir(caFolder).filePath(QStringLiteral("ca.pem")), caCopy);
    }

    Identity leaf;
    if (kind == IdentityKind::WrongHost) {
        leaf = makeLeaf("wrong-host.invalid", "DNS:wrong-host.invalid", ca);
    } else {
        // A leaf kept from an earlier CA (the CA folder was emptied) is made again.
        leaf = loadOrMake(folder, QStringLiteral("server"), [&ca] { return makeLeaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca); },
                          [&ca](const Identity &found) { return X509_verify(found.certificate.get(), ca.key.get()) == 1; });
    }
    if (!leaf.certificate)
        *error = QStringLiteral("Cannot make the server certificate in %1: %2").arg(folder, openSslError());
    return leaf;
}

} // namespace server
