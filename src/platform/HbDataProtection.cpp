// SPDX-License-Identifier: MIT
#include "platform/HbDataProtection.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbOpenSsl.h"
#include "platform/HbFileKeyStore.h"
#include "platform/HbKeyStore.h"
#include "platform/HbSecretServiceKeyStore.h"

#include <cstring>

namespace {
const QString kCategory = QStringLiteral("platform.DataProtection");
const QString kMarker = QStringLiteral("qmprot1:");
// Binds every ciphertext to this format version.
const QByteArray kAssociatedData = QByteArrayLiteral("qmprot1");
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// Holds only what the loaded library made.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { HbOpenSsl::get()->EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void cleanse(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        HbOpenSsl::cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

bool randomBytes(int size, QByteArray *out)
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    QByteArray bytes(size, Qt::Uninitialized);
    if (!ssl || ssl->RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        return false;
    *out = bytes;
    return true;
}

// nonce | ciphertext | tag
bool encrypt(const QByteArray &key, const QByteArray &clear, QByteArray *sealed)
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    QByteArray nonce;
    if (!ssl || !randomBytes(kNonceSize, &nonce))
        return false;
    CipherContext context(ssl->EVP_CIPHER_CTX_new());
    if (!context)
        return false;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *nonceBytes = reinterpret_cast<const unsigned char *>(nonce.constData());
    QByteArray out(kNonceSize + clear.size() + kTagSize, Qt::Uninitialized);
    auto *cipher = reinterpret_cast<unsigned char *>(out.data()) + kNonceSize;
    int length = 0;
    if (ssl->EVP_EncryptInit_ex(context.get(), ssl->EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || ssl->EVP_EncryptInit_ex(context.get(), nullptr, nullptr, keyBytes, nonceBytes) != 1
        || ssl->EVP_EncryptUpdate(context.get(), nullptr, &length,
                                  reinterpret_cast<const unsigned char *>(kAssociatedData.constData()),
                                  int(kAssociatedData.size()))
               != 1)
        return false;
    int written = 0;
    if (!clear.isEmpty()) {
        if (ssl->EVP_EncryptUpdate(context.get(), cipher, &length,
                                   reinterpret_cast<const unsigned char *>(clear.constData()), int(clear.size()))
            != 1)
            return false;
        written = length;
    }
    if (ssl->EVP_EncryptFinal_ex(context.get(), cipher + written, &length) != 1)
        return false;
    written += length;
    if (written != clear.size()
        || ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + written) != 1)
        return false;
    std::memcpy(out.data(), nonce.constData(), kNonceSize);
    *sealed = out;
    return true;
}

// Fails, giving nothing, unless the tag proves the data unaltered and the key right.
bool decrypt(const QByteArray &key, const QByteArray &sealed, QByteArray *clear)
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    if (!ssl || sealed.size() < kNonceSize + kTagSize)
        return false;
    const int cipherSize = int(sealed.size()) - kNonceSize - kTagSize;
    const auto *bytes = reinterpret_cast<const unsigned char *>(sealed.constData());
    CipherContext context(ssl->EVP_CIPHER_CTX_new());
    if (!context)
        return false;
    QByteArray out(cipherSize, Qt::Uninitialized);
    int length = 0;
    QByteArray tag = sealed.right(kTagSize);
    if (ssl->EVP_DecryptInit_ex(context.get(), ssl->EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || ssl->EVP_DecryptInit_ex(context.get(), nullptr, nullptr,
                                   reinterpret_cast<const unsigned char *>(key.constData()), bytes)
               != 1
        || ssl->EVP_DecryptUpdate(context.get(), nullptr, &length,
                                  reinterpret_cast<const unsigned char *>(kAssociatedData.constData()),
                                  int(kAssociatedData.size()))
               != 1)
        return false;
    int written = 0;
    if (cipherSize > 0) {
        if (ssl->EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(out.data()), &length,
                                   bytes + kNonceSize, cipherSize)
            != 1) {
            cleanse(out);
            return false;
        }
        written = length;
    }
    if (ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || ssl->EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &length)
               != 1) {
        cleanse(out);
        return false;
    }
    *clear = out;
    return true;
}

bool fail(HbError *error, const QString &message)
{
    HB_LOG(HbLogLevel::WARNING, kCategory, message);
    if (error)
        *error = HbError(HbErrorCode::INVALID_DATA, message);
    return false;
}

// Without the cipher nothing is sealed or opened, and no key is read, made or replaced.
bool libraryLoaded(HbError *error)
{
    return HbOpenSsl::get()
           || fail(error, QStringLiteral("OpenSSL's crypto library is unavailable; nothing is protected or read now."));
}
} // namespace

HbDataProtection::HbDataProtection(std::unique_ptr<HbKeyStore> primary, std::unique_ptr<HbKeyStore> fallback)
    : m_primary(std::move(primary))
    , m_fallback(std::move(fallback))
{
}

HbDataProtection::~HbDataProtection()
{
    cleanse(m_key);
}

HbDataProtection *HbDataProtection::instance()
{
    static HbDataProtection *protection = new HbDataProtection(
        std::make_unique<HbSecretServiceKeyStore>(QStringLiteral("Quillmaren"), QStringLiteral("DataProtectionKey")),
        std::make_unique<HbFileKeyStore>(defaultKeyFilePath()));
    return protection;
}

QString HbDataProtection::defaultKeyFilePath()
{
    return HbEnvironment_::instance()->localDataLocation() + QStringLiteral("protection.key");
}

bool HbDataProtection::isProtected(const QString &stored)
{
    return stored.startsWith(kMarker);
}

bool HbDataProtection::protect(const QString &clear, QString *out, HbError *error)
{
    QString result; // out may be the very text being protected
    bool done = clear.isEmpty() || (libraryLoaded(error) && ensureKey(true, error));
    if (done && !clear.isEmpty()) {
        QByteArray bytes = clear.toUtf8();
        QByteArray sealed;
        done = encrypt(m_key, bytes, &sealed);
        cleanse(bytes);
        if (done)
            result = kMarker + QString::fromLatin1(sealed.toBase64());
        else
            fail(error, QStringLiteral("A value could not be protected: encryption failed."));
    }
    if (out)
        *out = result;
    return done;
}

bool HbDataProtection::unprotect(const QString &stored, QString *clear, HbError *error)
{
    if (!isProtected(stored)) {
        if (clear)
            *clear = stored; // stored in clear by an older schema
        return true;
    }
    QString result; // clear may be the very text being read
    bool done = false;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kMarker.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize) {
        fail(error, QStringLiteral("A protected value is malformed."));
    } else if (libraryLoaded(error)) {
        // The key that sealed it: the usual one, else a key file that a run without the
        // Secret Service made.
        HbError keyError;
        const bool haveKey = ensureKey(false, &keyError);
        QByteArray bytes;
        done = (haveKey && decrypt(m_key, decoded.decoded, &bytes)) || decryptWithFallbackKey(decoded.decoded, &bytes);
        if (done)
            result = QString::fromUtf8(bytes);
        else if (haveKey)
            fail(error, QStringLiteral("A protected value failed its integrity check (altered, or made with another key)."));
        else if (error)
            *error = keyError;
        cleanse(bytes);
    }
    if (clear)
        *clear = result;
    return done;
}

bool HbDataProtection::decryptWithFallbackKey(const QByteArray &sealed, QByteArray *clear)
{
    if (!m_primary || !m_fallback || m_keyFromFallback)
        return false;
    QByteArray key;
    bool done = false;
    if (m_fallback->read(&key, nullptr) == HbKeyStore::ReadResult::Found && key.size() == kKeySize)
        done = decrypt(key, sealed, clear);
    cleanse(key);
    return done;
}

// After a read that found no usable key: with create, makes one (replacing a key that must
// not be used) and stores it.
bool HbDataProtection::makeKey(HbKeyStore *store, HbKeyStore::ReadResult result, bool create, HbError *error)
{
    if (result == HbKeyStore::ReadResult::Rejected) {
        if (!create)
            return fail(error, QStringLiteral("The data protection key in the %1 key store must not be used.")
                                   .arg(store->name()));
        // Whoever could read it may know it: values protected with it are given up.
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Replacing the data protection key in the %1 key store with a new one; values "
                              "protected with the old key can no longer be read.")
                   .arg(store->name()));
        if (!store->remove(error))
            return false;
    } else if (!create) {
        return fail(error, QStringLiteral("There is no data protection key yet."));
    }

    QByteArray made;
    if (!randomBytes(kKeySize, &made))
        return fail(error, QStringLiteral("No random data for a data protection key."));
    HbError writeError;
    if (store->write(made, &writeError)) {
        m_key = made;
        cleanse(made);
        HB_LOG(HbLogLevel::INFO, kCategory,
               QStringLiteral("Made a new data protection key in the %1 key store.").arg(store->name()));
        return true;
    }
    cleanse(made);
    // Another instance may have put its key there first.
    QByteArray key;
    if (store->read(&key, nullptr) == HbKeyStore::ReadResult::Found && key.size() == kKeySize) {
        m_key = key;
        cleanse(key);
        return true;
    }
    cleanse(key);
    return fail(error, QStringLiteral("The %1 key store did not take the data protection key. %2")
                           .arg(store->name(), writeError.message())
                           .trimmed());
}

HbKeyStore::ReadResult HbDataProtection::readKey(HbKeyStore *store, HbError *error)
{
    QByteArray key;
    HbKeyStore::ReadResult result = store->read(&key, error);
    if (result == HbKeyStore::ReadResult::Found) {
        if (key.size() == kKeySize)
            m_key = key;
        else
            result = HbKeyStore::ReadResult::Rejected;
    }
    cleanse(key);
    return result;
}

// A key that an earlier run kept in the fallback (no Secret Service then) moves to the
// primary store, so the values it protects stay readable. False when the fallback holds none;
// *moved tells whether the primary took it.
bool HbDataProtection::adoptFallbackKey(bool *moved, HbError *error)
{
    *moved = false;
    if (!m_fallback || readKey(m_fallback.get(), nullptr) != HbKeyStore::ReadResult::Found)
        return false;
    if (!m_primary->write(m_key, error)) {
        // Kept in the file until the primary takes it; meanwhile reads still find it there.
        cleanse(m_key);
        return true;
    }
    *moved = true;
    HB_LOG(HbLogLevel::INFO, kCategory,
           QStringLiteral("Moved the data protection key from the %1 key store to the %2 key store.")
               .arg(m_fallback->name(), m_primary->name()));
    if (!m_fallback->remove(nullptr))
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("The %1 key store still holds the moved key.").arg(m_fallback->name()));
    return true;
}

bool HbDataProtection::ensureKey(bool create, HbError *error)
{
    if (!m_key.isEmpty())
        return true;

    if (m_primary) {
        HbError primaryError;
        const HbKeyStore::ReadResult result = readKey(m_primary.get(), &primaryError);
        switch (result) {
        case HbKeyStore::ReadResult::Found:
            return true;
        case HbKeyStore::ReadResult::Failed:
            // It exists and may answer later: another store must not stand in, or values
            // written now could not be read once it does.
            return fail(error, QStringLiteral("The %1 key store did not answer; nothing is protected now. %2")
                                   .arg(m_primary->name(), primaryError.message())
                                   .trimmed());
        case HbKeyStore::ReadResult::Missing: {
            bool moved = false;
            HbError moveError;
            if (!adoptFallbackKey(&moved, &moveError))
                return makeKey(m_primary.get(), result, create, error);
            if (moved)
                return true;
            return fail(error, QStringLiteral("The %1 key store did not take the data protection key; nothing is "
                                              "protected now. %2")
                                   .arg(m_primary->name(), moveError.message())
                                   .trimmed());
        }
        case HbKeyStore::ReadResult::Rejected:
            return makeKey(m_primary.get(), result, create, error);
        case HbKeyStore::ReadResult::Unavailable:
            break;
        }
        if (!m_fallback)
            return fail(error, QStringLiteral("No key store for the data protection key is available."));
        if (!m_loggedFallback) {
            m_loggedFallback = true;
            HB_LOG(HbLogLevel::INFO, kCategory,
                   QStringLiteral("The %1 key store is unavailable; the data protection key is kept in the %2 key "
                                  "store. %3")
                       .arg(m_primary->name(), m_fallback->name(), primaryError.message())
                       .trimmed());
        }
    }
    if (!m_fallback)
        return fail(error, QStringLiteral("No key store for the data protection key is available."));
    m_keyFromFallback = true;
    const HbKeyStore::ReadResult result = readKey(m_fallback.get(), error);
    if (result == HbKeyStore::ReadResult::Found)
        return true;
    if (result == HbKeyStore::ReadResult::Unavailable || result == HbKeyStore::ReadResult::Failed)
        return fail(error, QStringLiteral("The %1 key store for the data protection key is unavailable.")
                               .arg(m_fallback->name()));
    return makeKey(m_fallback.get(), result, create, error);
}
