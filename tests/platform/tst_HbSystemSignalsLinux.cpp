// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "platform/HbPlatform.h"
#include "platform/HbRegistry.h"
#include "platform/HbSystemSignalsLinux.h"
#include "platform/HbUserAccountLinux.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using Event = HbSystemSignalsBackend::Event;
using ColorScheme = HbSystemSignalsBackend::ColorScheme;

namespace {
// Runs the Linux backend with the system bus address pointing at a path where no bus listens, and
// checks what still works. The tests drive it through the application palette, a registry file, Qt
// warnings and the process-wide singletons. Where events matter, a callback given to start()
// appends them to m_events or a local list, which is then compared with getters and log messages.
// initTestCase has to set the bus address before the first backend starts.
const QString kCategory = QStringLiteral("platform.SystemSignals");
// Start-up may wait a little for a bus, never for long.
constexpr qint64 kPromptMs = 3000;

// Counts messages, not occurrences: one message holding the text twice adds 1, not 2.
int countContaining(const QStringList &messages, const QString &text)
{
    int count = 0;
    for (const QString &message : messages)
        count += message.contains(text) ? 1 : 0;
    return count;
}
} // namespace

// Without any bus (the normal case in CI and containers) the Linux layer says so once
// and the client starts as usual.
class tst_HbSystemSignalsLinux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void noBusIsReportedOnce();
    void paletteFollowsTheDesktop();
    void registryFromIniFile();
    void processServicesStartWithoutBus();
    void lostDisplayIsOneShutdown();

private:
    // Filled by callbacks that capture this; the backends are locals of the test functions, so
    // none of them outlives the list.
    QList<Event> m_events;
};

void tst_HbSystemSignalsLinux::initTestCase()
{
    // The tests count log messages, which a stricter level could filter out.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // No system bus either, even on a machine that has one.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(test::TemporaryProfile::current()->root()) + "/no-system-bus");
}

void tst_HbSystemSignalsLinux::cleanup()
{
    m_events.clear();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSystemSignalsLinux::noBusIsReportedOnce()
{
    // Created before the first backend, so that the messages of its start count as new.
    const test::LogReader log;
    QElapsedTimer elapsed;
    elapsed.start();
    HbSystemSignalsLinux first;
    first.start([this](Event event, const QString &) { m_events.append(event); });
    HbSystemSignalsLinux second;
    second.start([this](Event event, const QString &) { m_events.append(event); });
    // A restart of the same backend must stay as quiet as a second instance: three starts in all,
    // still one message per bus.
    second.stop();
    second.start([this](Event event, const QString &) { m_events.append(event); });
    QVERIFY2(elapsed.elapsed() < kPromptMs, qPrintable(QString::number(elapsed.elapsed())));

    const QStringList messages = log.newMessages(kCategory);
    QCOMPARE(countContaining(messages, QStringLiteral("System bus unavailable")), 1);
    QCOMPARE(countContaining(messages, QStringLiteral("Session bus unavailable")), 1);
    QVERIFY(!first.isRemoteSession());
    QVERIFY(first.sessionId().isEmpty());
    QVERIFY(m_events.isEmpty());
}

void tst_HbSystemSignalsLinux::paletteFollowsTheDesktop()
{
    // Kept for the first comparison and to put the application back as it was for the later tests.
    const QPalette original = QGuiApplication::palette();
    HbSystemSignalsLinux backend;
    backend.start([this](Event event, const QString &) { m_events.append(event); });
    QCOMPARE(backend.desktopColorScheme(), ColorScheme::Light);
    // rgb() carries the alpha in its top byte, 0xFF for an opaque colour; the mask leaves the 24
    // bits that windowTextColor() returns.
    QCOMPARE(backend.windowTextColor(), original.color(QPalette::WindowText).rgb() & 0xFFFFFFu);

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    QApplication::setPalette(dark);
    // No event loop runs between setPalette and this check, so the change has to be reported
    // during that call.
    QVERIFY(m_events.contains(Event::ThemeChanged));
    QCOMPARE(backend.desktopColorScheme(), ColorScheme::Dark);
    // 240 is 0xF0, in all three channels.
    QCOMPARE(backend.windowTextColor(), 0xF0F0F0u);

    m_events.clear();
    // Stopping first turns the restored palette into the probe: the change back to the original
    // must reach nobody.
    backend.stop();
    QApplication::setPalette(original);
    QVERIFY(m_events.isEmpty());
}

void tst_HbSystemSignalsLinux::registryFromIniFile()
{
    QVERIFY(QDir().mkpath(test::TemporaryProfile::current()->configFolder()));
    QFile file(HbRegistry::defaultFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The group is written with forward slashes, while the lookup below uses the backslashes of a
    // Windows path; both have to name the same key.
    file.write("[HKEY_CURRENT_USER/SOFTWARE/Microsoft/Windows/CurrentVersion/Themes/Personalize]\nAppsUseLightTheme=0\n");
    file.close();
    HbSystemSignalsLinux backend;
    QCOMPARE(backend.registryValue(
                 QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                 QStringLiteral("AppsUseLightTheme")).toInt(), 0);
    // Left behind, the 0 would still be there for processServicesStartWithoutBus, which expects
    // the light theme.
    QVERIFY(QFile::remove(HbRegistry::defaultFilePath()));
}

void tst_HbSystemSignalsLinux::processServicesStartWithoutBus()
{
    test::ManualClock clock;
    // Has to come before the first HbEnvironment_::instance(), which relies on the installed
    // backends for the user name.
    HbPlatform::installNativeBackends();
    QElapsedTimer elapsed;
    elapsed.start();
    HbEnvironment_ *environment = HbEnvironment_::instance();
    QVERIFY(elapsed.elapsed() < kPromptMs);
    QCOMPARE(environment->qualifiedUserName(), HbUserAccountLinux().userName().toLower());

    // The spy is attached before the clock moves, since the session is announced as local on that
    // first step.
    QSignalSpy local(environment, &HbEnvironment_::desktopLocal);
    clock.advance(1);
    QCOMPARE(local.count(), 1);
    QVERIFY(!environment->isDesktopRemote());
    QCOMPARE(HbSystemSignals_::instance()->systemTheme(), HbSystemTheme::LIGHT);
}

// Qt's X11 backend logs the broken connection and ends the process right after: the
// warning itself must bring the shutdown, on the GUI thread, once.
void tst_HbSystemSignalsLinux::lostDisplayIsOneShutdown()
{
    const char xcbLoss[] = "The X11 connection broke (error 1). Did the X11 server die?";
    const char xlibLoss[] = "The X11 connection broke: I/O error (code 1)";
    QStringList names;
    // Keeps shutdowns only, so that other events cannot disturb the counts.
    const auto record = [&names](Event event, const QString &name) {
        if (event == Event::Shutdown)
            names.append(name);
    };
    const test::LogReader log;

    // If a stopped backend still listened, its entry would make names longer than the single one
    // expected below.
    HbSystemSignalsLinux stopped;
    stopped.start(record);
    stopped.stop();
    HbSystemSignalsLinux backend;
    backend.start(record);
    QTest::ignoreMessage(QtWarningMsg, "The X11 connection is fine");
    qWarning("The X11 connection is fine");
    QThread other;
    QObject worker;
    worker.moveToThread(&other);
    other.start();
    QTest::ignoreMessage(QtWarningMsg, xcbLoss);
    // The blocking call returns once the warning has been logged on the other thread; names must
    // stay empty, as only the GUI thread's warning counts.
    QMetaObject::invokeMethod(&worker, [&] { qWarning("%s", xcbLoss); }, Qt::BlockingQueuedConnection);
    other.quit();
    QVERIFY(other.wait(5000));
    QVERIFY(names.isEmpty());

    QTest::ignoreMessage(QtWarningMsg, xcbLoss);
    qWarning("%s", xcbLoss);
    QCOMPARE(names, QStringList{QStringLiteral("X11 connection lost")});
    QTest::ignoreMessage(QtWarningMsg, xlibLoss);
    // The second wording of the same loss adds nothing: one backend reports one shutdown.
    qWarning("%s", xlibLoss);
    QCOMPARE(names.size(), 1);
    QCOMPARE(countContaining(log.newMessages(kCategory), QStringLiteral("Display connection lost => \"") + xcbLoss),
             1);
    backend.stop();

    // Another backend, as after a restart in the same process (tests), reports its own.
    names.clear();
    // The limit of one holds per backend, not per process; the earlier one is stopped and adds no
    // entry.
    HbSystemSignalsLinux later;
    later.start(record);
    QTest::ignoreMessage(QtWarningMsg, xlibLoss);
    qWarning("%s", xlibLoss);
    QCOMPARE(names, QStringList{QStringLiteral("X11 connection lost")});
}

QM_TEST_WIDGETS_MAIN(tst_HbSystemSignalsLinux)
#include "tst_HbSystemSignalsLinux.moc"
