// SPDX-License-Identifier: MIT
#include "common/AudioServer.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbDefaultAudioOutputLinux.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("platform.DefaultAudioOutput");
constexpr int kServerTimeoutMs = 10000;
// Without a server, start-up must not wait for one.
constexpr qint64 kPromptMs = 1000;
} // namespace

class tst_HbDefaultAudioOutputLinux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // In this order: the server starts only for the second.
    void withoutServer();
    void followsTheServersDefault();
};

void tst_HbDefaultAudioOutputLinux::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbDefaultAudioOutputLinux::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDefaultAudioOutputLinux::withoutServer()
{
    const test::LogReader log;
    int heard = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    HbDefaultAudioOutputLinux first;
    first.start([&heard] { ++heard; });
    QVERIFY(elapsed.elapsed() < kPromptMs);
    QTRY_VERIFY(log.contains(QStringLiteral("[WARNING] [platform.DefaultAudioOutput] No audio server")));
    QVERIFY(first.deviceId().isEmpty());

    // Said once per process, however often the layer starts.
    HbDefaultAudioOutputLinux second;
    second.start([&heard] { ++heard; });
    QTest::qWait(100);
    QCOMPARE(log.newMessages(kCategory).filter(QStringLiteral("No audio server")).size(), 1);
    QCOMPARE(heard, 0);
}

void tst_HbDefaultAudioOutputLinux::followsTheServersDefault()
{
    test::AudioServer server;
    QVERIFY(server.isRunning());
    int heard = 0;
    auto output = std::make_unique<HbDefaultAudioOutputLinux>();
    output->start([&heard] { ++heard; });
    // The first answer only says where sounds go already.
    QTRY_COMPARE_WITH_TIMEOUT(output->deviceId(), QByteArray("quillmaren_test"), kServerTimeoutMs);
    QCOMPARE(heard, 0);

    // A new output that is not the default changes nothing.
    QVERIFY(server.addSink(QStringLiteral("quillmaren_headset")));
    QTest::qWait(200);
    QCOMPARE(heard, 0);

    QVERIFY(server.setDefaultSink(QStringLiteral("quillmaren_headset")));
    QTRY_COMPARE_WITH_TIMEOUT(heard, 1, kServerTimeoutMs);
    QCOMPARE(output->deviceId(), QByteArray("quillmaren_headset"));

    // Stopping with the server still there leaves nothing behind to call us.
    output.reset();
    QVERIFY(server.setDefaultSink(QStringLiteral("quillmaren_test")));
    QTest::qWait(200);
    QCOMPARE(heard, 1);
}

QM_TEST_GUILESS_MAIN(tst_HbDefaultAudioOutputLinux)
#include "tst_HbDefaultAudioOutputLinux.moc"
