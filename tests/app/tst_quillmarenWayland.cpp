// SPDX-License-Identifier: MIT
// Black-box test of the client executable on a Wayland session: activity comes from GNOME's
// idle monitor alone, played by this test on a private bus.
#include "common/FakeIdleMonitor.h"
#include "common/PrivateBus.h"
#include "common/TemporaryProfile.h"
#include "data/ScratchDatabase.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

namespace {
const QString kExecutable = QStringLiteral(QUILLMAREN_EXE);
const QString kMonitorService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr int kStartTimeoutMsecs = 20000;
} // namespace

class tst_quillmarenWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void activeStretchesAreComputerUse();

private:
    test::TemporaryProfile *profile() const { return test::TemporaryProfile::current(); }
    QString databaseFile() const { return profile()->dataFolder() + QStringLiteral("quillmaren.hbd"); }
    QStringList logLines() const;
    bool waitForLogLine(const QString &text, int timeoutMsecs) const;
    // Keeps the event loop turning, since the monitor answers the client from this thread.
    static void waitFor(QProcess &process, int timeoutMsecs);

    test::PrivateBus m_bus;
    std::unique_ptr<QDBusConnection> m_connection;
    test::FakeIdleMonitor m_monitor;
    std::unique_ptr<QProcess> m_client;
};

void tst_quillmarenWayland::initTestCase()
{
    QVERIFY2(QFileInfo(kExecutable).isExecutable(), qPrintable(kExecutable));
    if (!test::PrivateBus::isInstalled())
        QSKIP("dbus-daemon is not installed");
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    m_connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("fakes")));
    QVERIFY(m_connection->isConnected());
    QVERIFY(m_monitor.registerOn(*m_connection));
    QVERIFY(m_connection->registerService(kMonitorService));

    const QString data = profile()->dataFolder();
    QVERIFY(QDir().mkpath(data));
    QFile configuration(data + QStringLiteral("hblog.xml"));
    QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
    configuration.write("<logging level=\"DEBUG\"/>\n");
}

void tst_quillmarenWayland::cleanupTestCase()
{
    m_connection.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("fakes"));
    m_bus.stop();
}

void tst_quillmarenWayland::cleanup()
{
    if (m_client && m_client->state() != QProcess::NotRunning) {
        m_client->kill();
        m_client->waitForFinished(5000);
    }
    m_client.reset();
    profile()->noteTestResult();
}

QStringList tst_quillmarenWayland::logLines() const
{
    QFile file(profile()->logFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool tst_quillmarenWayland::waitForLogLine(const QString &text, int timeoutMsecs) const
{
    for (int waited = 0; waited < timeoutMsecs; waited += 100) {
        if (!logLines().filter(text).isEmpty())
            return true;
        QTest::qWait(100);
    }
    return false;
}

void tst_quillmarenWayland::waitFor(QProcess &process, int timeoutMsecs)
{
    for (int waited = 0; waited < timeoutMsecs && process.state() != QProcess::NotRunning; waited += 50)
        QTest::qWait(50);
}

void tst_quillmarenWayland::activeStretchesAreComputerUse()
{
    m_monitor.setUserActive(false);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A compositor that this test does not run: the idle monitor is what answers.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("quillmaren-test-none"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    m_client = std::make_unique<QProcess>();
    m_client->setProcessEnvironment(environment);
    m_client->setStandardOutputFile(QProcess::nullDevice());
    m_client->setStandardErrorFile(QProcess::nullDevice());
    m_client->start(kExecutable, {QStringLiteral("-enable")});
    QVERIFY(m_client->waitForStarted(10000));
    QVERIFY(waitForLogLine(QStringLiteral("Wayland session: activity comes from GNOME's idle monitor."),
                           kStartTimeoutMsecs));
    QTest::qWait(1500);

    // Idle at first, then four seconds of work, then idle again until the client quits.
    const QDateTime workStart = QDateTime::currentDateTime();
    m_monitor.setUserActive(true);
    QTest::qWait(4000);
    m_monitor.setUserActive(false);
    const QDateTime workEnd = QDateTime::currentDateTime();
    QTest::qWait(2000);
    QCOMPARE(::kill(pid_t(m_client->processId()), SIGTERM), 0);
    waitFor(*m_client, 15000);
    QCOMPARE(m_client->state(), QProcess::NotRunning);
    QCOMPARE(m_client->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_client->exitCode(), 0);

    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> periods =
        file.rows(QStringLiteral("SELECT DateStart, DateStop FROM ComputerUse ORDER BY DateStart"));
    QVERIFY(!periods.isEmpty());
    // A persist while the user works (the first synchronisation persists the analysis) closes
    // the open period and the next second opens another: one stretch, with no idle gap. The
    // next second may come a little late on a loaded machine.
    for (int i = 1; i < periods.size(); ++i) {
        const qint64 gap = periods.at(i - 1).at(1).toDateTime().msecsTo(periods.at(i).at(0).toDateTime());
        QVERIFY2(gap >= 0 && gap <= 1500, qPrintable(QString::number(gap)));
    }
    const QDateTime start = periods.constFirst().at(0).toDateTime();
    const QDateTime stop = periods.constLast().at(1).toDateTime();
    // The stretch, to the second the events fall on.
    QVERIFY2(qAbs(workStart.msecsTo(start)) <= 1500, qPrintable(start.toString(Qt::ISODateWithMs)));
    QVERIFY2(qAbs(workEnd.msecsTo(stop)) <= 1500, qPrintable(stop.toString(Qt::ISODateWithMs)));
    // Nothing of keys or the mouse.
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM KeyboardUse")).toInt(), 0);
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM MouseUse")).toInt(), 0);

    const QStringList lines = logLines();
    QCOMPARE(lines.filter(QStringLiteral("Wayland session: key presses, mouse clicks")).size(), 1);
    QVERIFY(lines.filter(QStringLiteral("Global input is unavailable")).isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_quillmarenWayland)
#include "tst_quillmarenWayland.moc"
