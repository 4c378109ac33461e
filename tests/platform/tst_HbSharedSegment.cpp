// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbSharedSegment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QTest>
#include <QTextStream>

namespace {
// Set when the test starts this binary as a marker holder that it then kills.
const char kHoldVariable[] = "QM_TEST_HOLD_SEGMENT";
}

// Checks what inspect() reports about a shared memory segment while it is held, after it is
// released and after its holder was killed. For the last case the binary starts itself again:
// kHoldVariable carries the key, and main() then creates the segment and waits instead of running
// tests.
class tst_HbSharedSegment : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void noKeyFileNoSegment();
    void countsAttachedProcesses();
    void goneAfterLastDetach();
    void survivesKilledHolder();

private:
    QString keyFile(const QString &name) const
    {
        return test::TemporaryProfile::current()->runtimeFolder() + QLatin1Char('/') + name;
    }
};

void tst_HbSharedSegment::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSharedSegment::noKeyFileNoSegment()
{
    const HbSharedSegment::Info info = HbSharedSegment::inspect(keyFile(QStringLiteral("absent.shm")));
    // A missing key file and an empty path are both answered with "does not exist".
    QVERIFY(!info.exists);
    QVERIFY(!HbSharedSegment::inspect(QString()).exists);
}

void tst_HbSharedSegment::countsAttachedProcesses()
{
    QSharedMemory first;
    first.setNativeKey(keyFile(QStringLiteral("count.shm")));
    // create() also attaches the creator, so the count is already 1 without a call to attach().
    QVERIFY2(first.create(25), qPrintable(first.errorString()));
    HbSharedSegment::Info info = HbSharedSegment::inspect(first.nativeKey());
    QVERIFY(info.exists);
    QVERIFY(info.ownedByCurrentUser);
    QCOMPARE(info.attachCount, 1);

    QSharedMemory second;
    second.setNativeKey(first.nativeKey());
    // Both objects live in this process, so the count is one of attachments and not of distinct
    // processes.
    QVERIFY(second.attach());
    QCOMPARE(HbSharedSegment::inspect(first.nativeKey()).attachCount, 2);
}

void tst_HbSharedSegment::goneAfterLastDetach()
{
    const QString key = keyFile(QStringLiteral("gone.shm"));
    {
        // The destructor at the end of the block detaches, and as the last user it removes the
        // segment.
        QSharedMemory marker;
        marker.setNativeKey(key);
        QVERIFY(marker.create(25));
    }
    QVERIFY(!HbSharedSegment::inspect(key).exists);
}

void tst_HbSharedSegment::survivesKilledHolder()
{
    const QString key = keyFile(QStringLiteral("stale.shm"));
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is added to a copy of the environment for the child; this process must not see
    // it set.
    environment.insert(QString::fromLatin1(kHoldVariable), key);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    // A holder that cannot create the segment says why and ends.
    QVERIFY2(holder.waitForReadyRead(10000), qPrintable(holder.errorString()));
    // Any output ends the wait above, an error text included, so the word itself is checked. It is
    // printed after create(), so the segment exists by now.
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("holding"));
    QCOMPARE(HbSharedSegment::inspect(key).attachCount, 1);
    // A killed process runs no destructors: the system detaches it, but nobody removes the
    // segment, which stays with a count of 0.
    holder.kill();
    // Without this wait the holder might still be attached and the count below still 1.
    QVERIFY(holder.waitForFinished(10000));

    const HbSharedSegment::Info stale = HbSharedSegment::inspect(key);
    QVERIFY(stale.exists);
    QVERIFY(stale.ownedByCurrentUser);
    QCOMPARE(stale.attachCount, 0);

    // The last one to detach removes it.
    QSharedMemory cleaner;
    cleaner.setNativeKey(key);
    // The count goes from 0 to 1 and back to 0, and the detach that reaches 0 deletes the segment.
    QVERIFY(cleaner.attach());
    QVERIFY(cleaner.detach());
    QVERIFY(!HbSharedSegment::inspect(key).exists);
}

// Replaces the usual test main because the holder role must be settled first: the child works with
// the parent's key and must not set up a profile of its own.
int main(int argc, char *argv[])
{
    const QByteArray hold = qgetenv(kHoldVariable);
    if (!hold.isEmpty()) {
        QCoreApplication app(argc, argv);
        QSharedMemory marker;
        marker.setNativeKey(QFile::decodeName(hold));
        if (!marker.create(25)) {
            // Goes to standard output, where the parent reads it and reports it as a mismatch with
            // "holding".
            QTextStream(stdout) << "cannot create: " << marker.errorString() << Qt::endl;
            return 1;
        }
        // Qt::endl flushes; without that the word could stay in the buffer while the parent waits
        // for it.
        QTextStream(stdout) << "holding" << Qt::endl;
        return app.exec();   // until killed
    }
    // Declared first and so destroyed last, after the test object and the application.
    test::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    tst_HbSharedSegment tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_HbSharedSegment.moc"
