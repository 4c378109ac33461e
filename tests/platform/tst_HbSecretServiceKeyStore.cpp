// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbDataProtection.h"
#include "platform/HbFileKeyStore.h"
#include "platform/HbSecretServiceKeyStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// Tests a key store backed by the Secret Service in one of two modes. initTestCase() picks the
// mode from the environment: without a bus only the fast failure is checked, with one the round
// trips through a real service run and the failure test is skipped. The real tests use entry names
// with the process id, so runs sharing a bus do not meet, and remove their entries at the end.
class tst_HbSecretServiceKeyStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void withoutSessionBusFailsFast();
    void realSecretService();
    void realSecretServiceKeepsTheKey();

private:
    bool m_realBus = false;
};

// QM_TEST_SECRET_SERVICE_BUS names a private session bus with a Secret Service on it (for
// instance dbus-daemon plus "gnome-keyring-daemon --unlock"); without it only the no-bus
// behaviour is tested.
void tst_HbSecretServiceKeyStore::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    const QByteArray bus = qgetenv("QM_TEST_SECRET_SERVICE_BUS");
    if (!bus.isEmpty()) {
        // Set before any store exists in this process, so the stores connect to the given bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        m_realBus = true;
    }
}

void tst_HbSecretServiceKeyStore::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// The test profile points the session bus at nothing, as on CI or in a container.
void tst_HbSecretServiceKeyStore::withoutSessionBusFailsFast()
{
    if (m_realBus)
        QSKIP("A private session bus was given.");
    // Created before the store, so that messages from its construction are counted too.
    test::LogReader log;
    HbSecretServiceKeyStore store(QStringLiteral("Quillmaren-test"), QStringLiteral("DataProtectionKey"));
    QElapsedTimer timer;
    timer.start();

    QVERIFY(!store.isAvailable());
    QByteArray key("untouched");
    HbError error;
    // Unavailable is kept apart from Missing: a caller can tell that no service answered from a
    // service that has no key.
    QCOMPARE(store.read(&key, &error), HbKeyStore::ReadResult::Unavailable);
    QVERIFY(error.isError());
    // A failed read must leave the caller's buffer alone.
    QCOMPARE(key, QByteArray("untouched"));
    QVERIFY(!store.write(QByteArray(32, 'k')));
    QVERIFY(!store.remove());
    // Covers all four calls. A single one waiting out the usual D-Bus reply timeout of 25 seconds
    // would break the limit.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));

    const QStringList lines = log.newMessages(QStringLiteral("platform.SecretService"));
    // Four calls failed, yet the reason is logged once.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.constFirst().startsWith(QLatin1String("Secret Service unavailable: no session bus")));
}

void tst_HbSecretServiceKeyStore::realSecretService()
{
    if (!m_realBus)
        QSKIP("No private session bus with a Secret Service (QM_TEST_SECRET_SERVICE_BUS).");
    const QString entry = QStringLiteral("TestKey-%1").arg(QCoreApplication::applicationPid());
    HbSecretServiceKeyStore store(QStringLiteral("Quillmaren-test"), entry);
    QVERIFY(store.isAvailable());
    // Removing must succeed even when nothing is stored. It also clears what an aborted run with
    // the same process id may have left.
    QVERIFY(store.remove());
    // The output pointer may be null when only the result matters.
    QCOMPARE(store.read(nullptr), HbKeyStore::ReadResult::Missing);

    QByteArray key(32, Qt::Uninitialized);
    for (int i = 0; i < key.size(); ++i)
        key[i] = char(i * 37 + 11); // every byte value class, NUL included
    // The formula gives 196 here and no zero for any index below 32, so the NUL is set by hand. A
    // store that took the key for a C string would cut it to five bytes.
    key[5] = '\0';
    HbError error;
    QVERIFY2(store.write(key, &error), qPrintable(error.message()));
    QByteArray read;
    QCOMPARE(store.read(&read, &error), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key);

    // A second object has seen none of the calls above, so the key it finds must come from the
    // service.
    HbSecretServiceKeyStore other(QStringLiteral("Quillmaren-test"), entry);
    QCOMPARE(other.read(&read), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key);

    QVERIFY(store.remove());
    QCOMPARE(other.read(&read), HbKeyStore::ReadResult::Missing);
}

void tst_HbSecretServiceKeyStore::realSecretServiceKeepsTheKey()
{
    if (!m_realBus)
        QSKIP("No private session bus with a Secret Service (QM_TEST_SECRET_SERVICE_BUS).");
    const QString entry = QStringLiteral("TestProtection-%1").arg(QCoreApplication::applicationPid());
    const QString keyFile = test::TemporaryProfile::current()->filePath(QStringLiteral("real/protection.key"));
    const QString token = QStringLiteral("a-token-for-the-real-secret-service");
    QString stored;
    {
        // The block ends this object before the text is decrypted, so the key cannot survive in
        // its memory. The file store stands second, as the fallback.
        HbDataProtection protection(std::make_unique<HbSecretServiceKeyStore>(QStringLiteral("Quillmaren-test"), entry),
                                    std::make_unique<HbFileKeyStore>(keyFile));
        QVERIFY(protection.protect(token, &stored));
    }
    // No key file means that the fallback was not used and the key went to the service.
    QVERIFY(!QFile::exists(keyFile));
    // Built without a file store, so the key has to come from the Secret Service.
    HbDataProtection again(std::make_unique<HbSecretServiceKeyStore>(QStringLiteral("Quillmaren-test"), entry));
    QString clear;
    QVERIFY(again.unprotect(stored, &clear));
    QCOMPARE(clear, token);
    // The entry outlives the process, so it is removed here.
    QVERIFY(HbSecretServiceKeyStore(QStringLiteral("Quillmaren-test"), entry).remove());
}

QM_TEST_GUILESS_MAIN(tst_HbSecretServiceKeyStore)
#include "tst_HbSecretServiceKeyStore.moc"
