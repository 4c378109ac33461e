// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbDataProtection.h"
#include "platform/HbFileKeyStore.h"
#include "platform/HbKeyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Checks how HbDataProtection seals text into marked strings and opens them again, and which key
// it uses to do so. Instances get a memory key store, a key file store or both; of two stores the
// first is the primary and the second the fallback. A typical test protects a value, then changes
// the text, the key or the state of a store, and looks at the result, the key file and the store's
// counters. init() empties the key folder before each test and data row, so no key carries over.
class tst_HbDataProtection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void eachProtectionDiffers();
    void tamperingIsDetected_data();
    void tamperingIsDetected();
    void wrongKeyFails();
    void resultMayReplaceItsArgument();
    void clearValueIsRecognised_data();
    void clearValueIsRecognised();
    void emptyTextNeedsNoKey();
    void unprotectMakesNoKey();
    void primaryKeyIsUsed();
    void keyFileIsOwnerOnly();
    void keyFileIsReusedByAnotherInstance();
    void unsafeKeyFileIsReplaced_data();
    void unsafeKeyFileIsReplaced();
    void unavailablePrimaryFallsBackOnce();
    void failingPrimaryProtectsNothing_data();
    void failingPrimaryProtectsNothing();
    void readingTriesTheKeyFile();
    void keyFileThatCannotMoveProtectsNothing();
    void keyFileMovesIntoPrimary();
    void rejectedPrimaryKeyIsReplaced();
    void neverLogsSecrets();
    void defaultInstanceWithoutSessionBus();

private:
    // Each call makes a new store on the same path and hands over its ownership, so two instances
    // built from it can share a key only through the file.
    std::unique_ptr<HbFileKeyStore> fileStore() const { return std::make_unique<HbFileKeyStore>(m_keyPath); }
    QString m_keyPath;
};

namespace {
// Both keys have the full length and differ in every byte, so a failure with the wrong one cannot
// come from its size.
const QByteArray kKeyA(HbDataProtection::kKeySize, 'A');
const QByteArray kKeyB(HbDataProtection::kKeySize, 'B');
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXRva2Vu.ZmFrZS1zaWduYXR1cmU");
// Written out here and not taken from HbDataProtection, so a change of the marker, which would
// leave stored values unrecognised, fails these tests.
const QString kMarker = QStringLiteral("qmprot1:");

// Without an argument the store holds no key yet, as on a first run.
std::unique_ptr<HbMemoryKeyStore> memory(const QByteArray &key = QByteArray())
{
    return std::make_unique<HbMemoryKeyStore>(key);
}

// Gives an empty string on failure. That cannot pass unnoticed where a refusal is expected,
// because unprotect() accepts empty text.
QString protectWith(const QByteArray &key, const QString &clear)
{
    HbDataProtection protection(memory(key));
    QString stored;
    if (!protection.protect(clear, &stored))
        return QString();
    return stored;
}

bool isOwnerOnly(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    const QFileInfo info(path);
    // isFile() follows links, so a link to a regular file needs its own check. Mode 0600 passes;
    // 0640 fails on the group's read bit, and 0400 fails because the owner must be able to write.
    return info.isFile() && !info.isSymLink() && (info.permissions() & others) == 0
           && (info.permissions() & QFile::ReadOwner) && (info.permissions() & QFile::WriteOwner);
}
} // namespace

void tst_HbDataProtection::initTestCase()
{
    // The most detailed level is needed for neverLogsSecrets(), which can only judge lines that
    // are written.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbDataProtection::init()
{
    // The folder is named after the test function, not the data row, so the rows of one test share
    // it. Removing it first keeps a row from finding the key file of the row before.
    const QString folder =
        test::TemporaryProfile::current()->filePath(QStringLiteral("keys/%1").arg(QTest::currentTestFunction()));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    m_keyPath = folder + QStringLiteral("/protection.key");
}

void tst_HbDataProtection::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDataProtection::roundTrip_data()
{
    QTest::addColumn<QString>("clear");

    QTest::newRow("token") << kToken;
    QTest::newRow("one character") << QStringLiteral("x");
    QTest::newRow("beyond Latin-1") << QStringLiteral("clé ключ 鍵 \U0001F511");
    QTest::newRow("spaces and line ends") << QStringLiteral("  two\nlines\r\n ");
    // Text that starts with the marker must still be sealed as ordinary text. If protect() took it
    // for an already protected value, it would come back unsealed.
    QTest::newRow("looks like the marker") << QStringLiteral("qmprot1:not really");
    QTest::newRow("long") << QString(20000, QLatin1Char('t'));
}

void tst_HbDataProtection::roundTrip()
{
    QFETCH(QString, clear);

    HbDataProtection protection(memory(kKeyA));
    QString stored;
    HbError error;
    QVERIFY(protection.protect(clear, &stored, &error));
    // The error object must stay unset on success, since callers may look at it as well as at the
    // return value.
    QVERIFY(!error.isError());
    QVERIFY(HbDataProtection::isProtected(stored));
    QVERIFY(stored.startsWith(kMarker));
    if (clear.size() >= 8) // a short text may turn up in base64 by chance
        QVERIFY(!stored.contains(clear));

    QString back;
    QVERIFY(protection.unprotect(stored, &back, &error));
    QCOMPARE(back, clear);

    // Another instance with the same key reads it too.
    HbDataProtection other(memory(kKeyA));
    QVERIFY(other.unprotect(stored, &back));
    QCOMPARE(back, clear);
}

void tst_HbDataProtection::eachProtectionDiffers()
{
    HbDataProtection protection(memory(kKeyA));
    QString first;
    QString second;
    QVERIFY(protection.protect(kToken, &first));
    QVERIFY(protection.protect(kToken, &second));
    QVERIFY(first != second); // a fresh nonce every time
}

void tst_HbDataProtection::tamperingIsDetected_data()
{
    QTest::addColumn<QString>("stored");

    const QString good = protectWith(kKeyA, kToken);
    QVERIFY(HbDataProtection::isProtected(good));
    // The rows below rely on this layout: 12 bytes of nonce, the ciphertext, then a 16-byte tag.
    // With 85 bytes in all, the ciphertext would be bytes 12 to 68 and the tag 69 to 84, so size -
    // 17 is the last ciphertext byte.
    const QByteArray sealed = QByteArray::fromBase64(good.mid(kMarker.size()).toLatin1());
    const auto altered = [&sealed](int index) {
        QByteArray bytes = sealed;
        // Flipping the lowest bit changes the byte whatever its value, so no row can end up with
        // the untouched text.
        bytes[index] = char(bytes.at(index) ^ 0x01);
        return kMarker + QString::fromLatin1(bytes.toBase64());
    };
    QTest::newRow("nonce byte") << altered(0);
    QTest::newRow("first ciphertext byte") << altered(12);
    QTest::newRow("last ciphertext byte") << altered(int(sealed.size()) - 17);
    QTest::newRow("tag byte") << altered(int(sealed.size()) - 1);
    QTest::newRow("truncated") << kMarker + QString::fromLatin1(sealed.left(sealed.size() - 1).toBase64());
    QTest::newRow("byte appended") << kMarker + QString::fromLatin1((sealed + 'x').toBase64());
    // Sixteen bytes are fewer than nonce and tag together need (28), so the length must be checked
    // before the parts are cut out.
    QTest::newRow("tag only") << kMarker + QString::fromLatin1(sealed.right(16).toBase64());
    QTest::newRow("marker only") << kMarker;
    QTest::newRow("not base64") << kMarker + QStringLiteral("@@@@not*base64@@@@");
    // QByteArray::fromBase64() skips foreign characters by default, so lenient decoding would give
    // the good bytes back and open this value. The row demands that the text itself be checked.
    QTest::newRow("characters beyond base64") << good + QStringLiteral("é");
}

void tst_HbDataProtection::tamperingIsDetected()
{
    QFETCH(QString, stored);

    HbDataProtection protection(memory(kKeyA));
    // Filled beforehand to show that a failure clears the output: a caller who ignores the return
    // value must not go on with old text.
    QString clear = QStringLiteral("left over");
    HbError error;
    QVERIFY(!protection.unprotect(stored, &clear, &error));
    QVERIFY(clear.isEmpty());
    QVERIFY(error.isError());
}

void tst_HbDataProtection::wrongKeyFails()
{
    const QString stored = protectWith(kKeyA, kToken);
    HbDataProtection protection(memory(kKeyB));
    QString clear = QStringLiteral("left over");
    HbError error;
    QVERIFY(!protection.unprotect(stored, &clear, &error));
    QVERIFY(clear.isEmpty());
    QVERIFY(error.isError());
}

void tst_HbDataProtection::resultMayReplaceItsArgument()
{
    HbDataProtection protection(memory(kKeyA));
    QString value = kToken;
    // Argument and result are the same string, so both methods have to finish reading the input
    // before they clear or write the output.
    QVERIFY(protection.protect(value, &value));
    QVERIFY(HbDataProtection::isProtected(value));
    QVERIFY(protection.unprotect(value, &value));
    QCOMPARE(value, kToken);
}

void tst_HbDataProtection::clearValueIsRecognised_data()
{
    QTest::addColumn<QString>("stored");

    QTest::newRow("token of an older schema") << kToken;
    QTest::newRow("empty") << QString();
    // This row and the next two fix the comparison as exact: case matters, the marker must be at
    // position 0, and another version digit is not accepted. All three texts are returned as clear
    // text.
    QTest::newRow("marker in other case") << QStringLiteral("QMPROT1:abcd");
    QTest::newRow("marker not at the start") << QStringLiteral(" qmprot1:abcd");
    QTest::newRow("older marker version") << QStringLiteral("qmprot0:abcd");
}

void tst_HbDataProtection::clearValueIsRecognised()
{
    QFETCH(QString, stored);

    auto store = memory();
    // Taken before the store is moved into the protection, which then owns it. The pointer may be
    // used only while that instance lives.
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store));
    QVERIFY(!HbDataProtection::isProtected(stored));
    QString clear;
    QVERIFY(protection.unprotect(stored, &clear));
    QCOMPARE(clear, stored);
    QCOMPARE(keys->readCount(), 0); // read as it is, without a key
    QCOMPARE(keys->writeCount(), 0);
}

void tst_HbDataProtection::emptyTextNeedsNoKey()
{
    auto store = memory();
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store), fileStore());
    QString stored = QStringLiteral("left over");
    QVERIFY(protection.protect(QString(), &stored));
    QVERIFY(stored.isEmpty());
    // A null QString and an empty one that is not null must be treated alike, so both are tried.
    QVERIFY(protection.protect(QStringLiteral(""), &stored));
    QVERIFY(stored.isEmpty());
    QString clear = QStringLiteral("left over");
    QVERIFY(protection.unprotect(stored, &clear));
    QVERIFY(clear.isEmpty());
    QCOMPARE(keys->readCount(), 0);
    QCOMPARE(keys->writeCount(), 0);
    // The counters cover the primary only; this shows that the fallback made no key either.
    QVERIFY(!QFile::exists(m_keyPath));
}

void tst_HbDataProtection::unprotectMakesNoKey()
{
    const QString stored = protectWith(kKeyA, kToken);
    auto store = memory();
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store), fileStore());
    QString clear;
    HbError error;
    // No store has a key here. Making one would be useless, since a new key cannot open a value
    // sealed with another, so reading must fail and leave both stores as they were.
    QVERIFY(!protection.unprotect(stored, &clear, &error));
    QVERIFY(error.isError());
    QCOMPARE(keys->writeCount(), 0);
    QVERIFY(!QFile::exists(m_keyPath));
}

void tst_HbDataProtection::primaryKeyIsUsed()
{
    auto store = memory(kKeyA);
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store), fileStore());
    QString stored;
    QVERIFY(protection.protect(kToken, &stored));
    QVERIFY(protection.protect(kToken, &stored));
    QCOMPARE(keys->readCount(), 1); // the key is read once, then kept
    QCOMPARE(keys->key(), kKeyA);
    QVERIFY(!QFile::exists(m_keyPath));
    QString clear;
    // Opening the value with an instance that knows only kKeyA proves that the primary's key
    // sealed it, not some key made on the way.
    QVERIFY(HbDataProtection(memory(kKeyA)).unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
}

void tst_HbDataProtection::keyFileIsOwnerOnly()
{
    // The file store is passed alone, so here it is the primary and nothing has to fall back to
    // it.
    HbDataProtection protection(fileStore());
    QString stored;
    QVERIFY(protection.protect(kToken, &stored));
    QVERIFY(isOwnerOnly(m_keyPath));
    // The file holds the bare key bytes, with no header or encoding. Other tests read it as the
    // key on that ground.
    QCOMPARE(QFileInfo(m_keyPath).size(), qint64(HbDataProtection::kKeySize));
}

void tst_HbDataProtection::keyFileIsReusedByAnotherInstance()
{
    QString stored;
    {
        // The block ends this instance before the next one starts, so the second can get the key
        // only from the file.
        HbDataProtection first(fileStore());
        QVERIFY(first.protect(kToken, &stored));
    }
    QFile file(m_keyPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    file.close();

    HbDataProtection second(fileStore());
    QString clear;
    QVERIFY(second.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
    QString again;
    // Protecting is the step that may create a key, so the file is compared after it: an existing
    // good key must be kept, byte for byte.
    QVERIFY(second.protect(kToken, &again));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), key);
    QVERIFY(isOwnerOnly(m_keyPath));
}

void tst_HbDataProtection::unsafeKeyFileIsReplaced_data()
{
    QTest::addColumn<QFile::Permissions>("extra");

    QTest::newRow("readable by group") << QFile::Permissions(QFile::ReadGroup);
    QTest::newRow("readable by all") << QFile::Permissions(QFile::ReadGroup | QFile::ReadOther);
    QTest::newRow("writable by all") << QFile::Permissions(QFile::WriteOther);
}

// A key that others could read may be known: it is never used again. Reading a value with it
// fails; the next protection replaces it with a new owner-only key.
void tst_HbDataProtection::unsafeKeyFileIsReplaced()
{
    QFETCH(QFile::Permissions, extra);

    QString stored;
    {
        HbDataProtection first(fileStore());
        QVERIFY(first.protect(kToken, &stored));
    }
    // The bits are added to the present ones, so the owner can still read the file. The key is
    // refused for its permissions, not because it cannot be opened.
    QVERIFY(QFile::setPermissions(m_keyPath, QFileInfo(m_keyPath).permissions() | extra));

    test::LogReader log;
    HbDataProtection protection(fileStore());
    QString clear = QStringLiteral("left over");
    QVERIFY(!protection.unprotect(stored, &clear));
    QVERIFY(clear.isEmpty());
    QVERIFY(QFile::exists(m_keyPath)); // reading alone replaces nothing

    QString fresh;
    QVERIFY(protection.protect(kToken, &fresh));
    QVERIFY(isOwnerOnly(m_keyPath));
    QVERIFY(protection.unprotect(fresh, &clear));
    QCOMPARE(clear, kToken);
    // The old value stays unreadable after the replacement: its key is gone, and the new one does
    // not fit.
    QVERIFY(!protection.unprotect(stored, &clear));
    QVERIFY(log.contains(QStringLiteral("Replacing the data protection key in the file key store")));

    // A new instance has no key in memory, so this shows that the replacement reached the file.
    HbDataProtection later(fileStore());
    QVERIFY(later.unprotect(fresh, &clear));
    QCOMPARE(clear, kToken);
}

void tst_HbDataProtection::unavailablePrimaryFallsBackOnce()
{
    auto store = memory();
    store->setAvailable(false);
    HbMemoryKeyStore *keys = store.get();
    test::LogReader log;
    HbDataProtection protection(std::move(store), fileStore());
    QString stored;
    QVERIFY(protection.protect(kToken, &stored));
    QVERIFY(protection.protect(kToken, &stored));
    QString clear;
    QVERIFY(protection.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
    QVERIFY(isOwnerOnly(m_keyPath));
    QCOMPARE(keys->writeCount(), 0);

    // Three calls have needed the key by now, two to protect and one to read, yet the fallback may
    // be reported only once.
    const QStringList lines = log.newMessages(QStringLiteral("platform.DataProtection")).filter(QStringLiteral("unavailable"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().startsWith(
                 QStringLiteral("The memory key store is unavailable; the data protection key is kept in the file key store.")),
             qPrintable(lines.constFirst()));
}

// A Secret Service that is there but fails (a locked keyring, a timeout) is not taken for an
// absent one: nothing is protected until it answers, and no key file is made meanwhile, whose
// values could not be read once it does.
void tst_HbDataProtection::failingPrimaryProtectsNothing_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::newRow("read fails") << true;
    QTest::newRow("write refused") << false;
}

void tst_HbDataProtection::failingPrimaryProtectsNothing()
{
    QFETCH(bool, readFails);

    auto store = memory();
    HbMemoryKeyStore *keys = store.get();
    // The store is empty, so protect() has to read it, find no key, make one and write it. The two
    // rows break the first and the last of these steps.
    if (readFails)
        keys->setFailing(true);
    else
        keys->setWritable(false);
    HbDataProtection protection(std::move(store), fileStore());
    QString stored = QStringLiteral("left over");
    HbError error;
    QVERIFY(!protection.protect(kToken, &stored, &error));
    QVERIFY(stored.isEmpty());
    QVERIFY(error.isError());
    QVERIFY(!QFile::exists(m_keyPath));

    // Asked again at the next use.
    keys->setFailing(false);
    // Both switches are reset whichever row runs; the one that was not changed is merely set to
    // its present value.
    keys->setWritable(true);
    QVERIFY(protection.protect(kToken, &stored));
    QCOMPARE(keys->key().size(), HbDataProtection::kKeySize);
    QVERIFY(!QFile::exists(m_keyPath));
    QString clear;
    // The key is taken from the primary and tried in an instance without a fallback, so the value
    // must have been sealed with the key that was stored there.
    QVERIFY(HbDataProtection(memory(keys->key())).unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
}

// A value sealed with a key file (a run without Secret Service) is read with that key, also
// when the Secret Service holds another key or does not answer.
void tst_HbDataProtection::readingTriesTheKeyFile()
{
    QString stored;
    {
        HbDataProtection withoutSecretService(fileStore());
        QVERIFY(withoutSecretService.protect(kToken, &stored));
    }
    QString clear;
    // The primary's key is tried on a value it does not fit, and the file's key must then be tried
    // too. The file has to remain, because the next instance reads from it again.
    HbDataProtection otherKey(memory(kKeyA), fileStore());
    QVERIFY(otherKey.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);

    auto failing = memory(kKeyA);
    failing->setFailing(true);
    HbDataProtection notAnswering(std::move(failing), fileStore());
    clear.clear();
    QVERIFY(notAnswering.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);

    // With neither key the value cannot be read.
    QVERIFY(QFile::remove(m_keyPath));
    // A new instance is needed, since the earlier ones may still hold the key of the removed file
    // in memory.
    HbDataProtection neither(memory(kKeyA), fileStore());
    QVERIFY(!neither.unprotect(stored, &clear));
    QVERIFY(clear.isEmpty());
}

// A key file that the Secret Service does not take stays where it is; nothing new is
// protected with it meanwhile.
void tst_HbDataProtection::keyFileThatCannotMoveProtectsNothing()
{
    QString stored;
    {
        HbDataProtection before(fileStore());
        QVERIFY(before.protect(kToken, &stored));
    }
    auto refusing = memory();
    refusing->setWritable(false);
    HbDataProtection protection(std::move(refusing), fileStore());
    QString fresh;
    // The key in the file is readable, but protect() refuses to use it while it cannot be moved.
    // Reading below still works, so existing values stay available.
    QVERIFY(!protection.protect(kToken, &fresh));
    QVERIFY(QFile::exists(m_keyPath));
    QString clear;
    QVERIFY(protection.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
}

// A key kept in the file while no Secret Service answered moves there once one does.
void tst_HbDataProtection::keyFileMovesIntoPrimary()
{
    QString stored;
    {
        auto unavailable = memory();
        unavailable->setAvailable(false);
        HbDataProtection before(std::move(unavailable), fileStore());
        QVERIFY(before.protect(kToken, &stored));
    }
    QVERIFY(QFile::exists(m_keyPath));

    auto store = memory();
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store), fileStore());
    QString clear;
    // Reading alone sets off the move; no protect() is needed. The primary is empty here, unlike
    // in readingTriesTheKeyFile(), where it already holds another key.
    QVERIFY(protection.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
    QCOMPARE(keys->key().size(), HbDataProtection::kKeySize);
    QVERIFY(!QFile::exists(m_keyPath));

    // The file is gone, so the value can be opened only with the key now in the primary. This
    // shows that the same key was moved and not a new one made.
    HbDataProtection later(memory(keys->key()), fileStore());
    QVERIFY(later.unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
}

void tst_HbDataProtection::rejectedPrimaryKeyIsReplaced()
{
    auto store = memory(kKeyA);
    store->setRejected(true);
    HbMemoryKeyStore *keys = store.get();
    HbDataProtection protection(std::move(store), fileStore());
    QString stored;
    QVERIFY(protection.protect(kToken, &stored));
    // The refused key is removed before a new one takes its place in the same store. A rejected
    // key therefore does not count as an unavailable primary, and no key file appears.
    QCOMPARE(keys->removeCount(), 1);
    QCOMPARE(keys->key().size(), HbDataProtection::kKeySize);
    QVERIFY(keys->key() != kKeyA);
    QVERIFY(!QFile::exists(m_keyPath));
}

void tst_HbDataProtection::neverLogsSecrets()
{
    test::LogReader log;
    QString stored;
    QString clear;
    {
        auto unavailable = memory();
        unavailable->setAvailable(false);
        HbDataProtection protection(std::move(unavailable), fileStore());
        QVERIFY(protection.protect(kToken, &stored));
        QVERIFY(protection.unprotect(stored, &clear));
        // Base64 works in groups of four characters, so cutting four leaves well-formed text that
        // lacks its last one to three bytes. The failure path is thus reached past the decoding,
        // and its log lines are checked as well.
        QVERIFY(!protection.unprotect(stored.left(stored.size() - 4), &clear));
    }
    QFile file(m_keyPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    QCOMPARE(key.size(), HbDataProtection::kKeySize);

    const QStringList lines = log.newLines();
    // Without any lines the loop below would check nothing and still pass.
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(kToken), qPrintable(line));
        // The first 16 characters after the marker stand for 12 bytes, so a log line that holds
        // only a shortened form of the value is caught too.
        QVERIFY2(!line.contains(stored.mid(kMarker.size(), 16)), qPrintable(line));
        QVERIFY2(!line.contains(QString::fromLatin1(key.toBase64())), qPrintable(line));
        // Hex digits may be logged in either case, while base64 has to match exactly because case
        // changes its meaning.
        QVERIFY2(!line.contains(QString::fromLatin1(key.toHex()), Qt::CaseInsensitive), qPrintable(line));
    }
}

// In the test profile the session bus points at nothing: the process's protection falls back
// to the key file in the private data folder at once.
void tst_HbDataProtection::defaultInstanceWithoutSessionBus()
{
    const QString path = HbDataProtection::defaultKeyFilePath();
    // The names are joined without a slash, so dataFolder() has to end with one.
    QCOMPARE(path, test::TemporaryProfile::current()->dataFolder() + QStringLiteral("protection.key"));
    QElapsedTimer timer;
    // Started before instance() is called, so that any set-up done by the first call counts
    // towards the limit.
    timer.start();
    QString stored;
    QVERIFY(HbDataProtection::instance()->protect(kToken, &stored));
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(isOwnerOnly(path));
    QString clear;
    // A separate instance on the same file opens the value, so the shared instance did keep its
    // key at the default path.
    QVERIFY(HbDataProtection(std::make_unique<HbFileKeyStore>(path)).unprotect(stored, &clear));
    QCOMPARE(clear, kToken);
}

QM_TEST_GUILESS_MAIN(tst_HbDataProtection)
#include "tst_HbDataProtection.moc"
