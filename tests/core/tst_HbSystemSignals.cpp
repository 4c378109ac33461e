// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "platform/HbSystemSignalsScripted.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Event = HbSystemSignalsBackend::Event;
using ColorScheme = HbSystemSignalsBackend::ColorScheme;

namespace {
const QString kCategory = QStringLiteral("core.SystemSignals");
const QString kPersonalize =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
const QString kHighContrast = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Accessibility\\HighContrast");
const QString kColors = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Colors");
const QString kTerminalServer =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\");
} // namespace

Q_DECLARE_METATYPE(HbSystemSignalsBackend::ColorScheme)

class tst_HbSystemSignals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstCheckStatesDesktopType_data();
    void firstCheckStatesDesktopType();
    void laterChecksEmitOnlyOnChange();
    void consoleSessionTest_data();
    void consoleSessionTest();
    void forcedRemote();
    void directCheckRestartsPeriod();
    void repeatsWithinThreeSeconds_data();
    void repeatsWithinThreeSeconds();
    void platformEventsAreLogged();
    void windowPositionOnly();
    void systemTheme_data();
    void systemTheme();
    void themeChangedOncePerChange();
    void compositingFollowsTheBackend();
    void stoppedBackendDeliversNothing();
    void withoutPlatformLayer();

private:
    // Builds the object under test at the clock's current time, with the facts set so far.
    void create();

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<HbSystemSignalsScripted> m_pending;   // until create() hands it over
    HbSystemSignalsScripted *m_backend = nullptr;         // owned by m_signals after create()
    std::unique_ptr<HbSystemSignals_> m_signals;
};

void tst_HbSystemSignals::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbSystemSignals::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_pending = std::make_unique<HbSystemSignalsScripted>();
    m_backend = m_pending.get();
}

void tst_HbSystemSignals::cleanup()
{
    m_signals.reset();
    m_pending.reset();
    m_backend = nullptr;
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSystemSignals::create()
{
    m_signals = std::make_unique<HbSystemSignals_>(std::move(m_pending));
}

void tst_HbSystemSignals::firstCheckStatesDesktopType_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local console") << false;
    QTest::newRow("remote session") << true;
}

void tst_HbSystemSignals::firstCheckStatesDesktopType()
{
    QFETCH(bool, remote);
    m_backend->setRemoteSession(remote);
    create();
    QVERIFY(m_backend->isStarted());
    QSignalSpy local(m_signals.get(), &HbSystemSignals_::desktopLocal);
    QSignalSpy remoteSpy(m_signals.get(), &HbSystemSignals_::desktopRemote);

    QCOMPARE(m_signals->isDesktopRemote(), !remote);   // the inverse until the first check
    m_clock->advance(1);
    QCOMPARE(local.count(), remote ? 0 : 1);
    QCOMPARE(remoteSpy.count(), remote ? 1 : 0);
    QCOMPARE(m_signals->isDesktopRemote(), remote);

    m_clock->advance(20000);   // four more checks, no change
    QCOMPARE(local.count(), remote ? 0 : 1);
    QCOMPARE(remoteSpy.count(), remote ? 1 : 0);
}

void tst_HbSystemSignals::laterChecksEmitOnlyOnChange()
{
    create();
    QSignalSpy local(m_signals.get(), &HbSystemSignals_::desktopLocal);
    QSignalSpy remote(m_signals.get(), &HbSystemSignals_::desktopRemote);
    m_clock->advance(1);
    QCOMPARE(local.count(), 1);

    m_backend->setRemoteSession(true);
    m_clock->advance(4999);
    QCOMPARE(remote.count(), 0);   // the next check is 5000 ms after the first
    m_clock->advance(1);
    QCOMPARE(remote.count(), 1);
    m_clock->advance(5000);
    QCOMPARE(remote.count(), 1);

    m_backend->setRemoteSession(false);
    m_clock->advance(5000);
    QCOMPARE(local.count(), 2);
    QCOMPARE(remote.count(), 1);
}

void tst_HbSystemSignals::consoleSessionTest_data()
{
    QTest::addColumn<QVariant>("consoleSession");
    QTest::addColumn<QString>("ownSession");
    QTest::addColumn<bool>("remote");

    QTest::newRow("no console id") << QVariant() << QStringLiteral("3") << false;
    QTest::newRow("own session unknown") << QVariant(2) << QString() << false;
    QTest::newRow("same session") << QVariant(3) << QStringLiteral("3") << false;
    QTest::newRow("other session") << QVariant(2) << QStringLiteral("3") << true;
    QTest::newRow("text ids") << QVariant(QStringLiteral("c1")) << QStringLiteral("c2") << true;
}

void tst_HbSystemSignals::consoleSessionTest()
{
    QFETCH(QVariant, consoleSession);
    QFETCH(QString, ownSession);
    QFETCH(bool, remote);

    m_backend->setRegistryValue(kTerminalServer, QStringLiteral("GlassSessionId"), consoleSession);
    m_backend->setSessionId(ownSession);
    create();
    QCOMPARE(m_signals->checkIsDesktopRemote(), remote);
}

void tst_HbSystemSignals::forcedRemote()
{
    create();
    QSignalSpy local(m_signals.get(), &HbSystemSignals_::desktopLocal);
    QSignalSpy remote(m_signals.get(), &HbSystemSignals_::desktopRemote);
    m_clock->advance(1);
    QCOMPARE(local.count(), 1);

    m_signals->setForcedDesktopRemote(true);
    m_signals->onCheckDesktopType();
    QCOMPARE(remote.count(), 1);
    QVERIFY(m_signals->isDesktopRemote());
    m_clock->advance(10000);
    QCOMPARE(remote.count(), 1);
    QCOMPARE(local.count(), 1);

    m_signals->setForcedDesktopRemote(false);
    m_signals->onCheckDesktopType();
    QCOMPARE(local.count(), 2);
    QVERIFY(!m_signals->isDesktopRemote());
}

void tst_HbSystemSignals::directCheckRestartsPeriod()
{
    create();
    QSignalSpy remote(m_signals.get(), &HbSystemSignals_::desktopRemote);
    m_clock->advance(1);
    m_clock->advance(2500);
    m_signals->onCheckDesktopType();   // halfway: the period starts again from here
    m_backend->setRemoteSession(true);
    m_clock->advance(2500);
    QCOMPARE(remote.count(), 0);
    // At least 5000 ms later, on a whole second of the phase (which began with the first
    // check): 5500 ms after this halfway check.
    m_clock->advance(2999);
    QCOMPARE(remote.count(), 0);
    m_clock->advance(1);
    QCOMPARE(remote.count(), 1);
}

void tst_HbSystemSignals::repeatsWithinThreeSeconds_data()
{
    // Each step: milliseconds after construction and the notification.
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("shutdowns");
    QTest::addColumn<int>("suspends");
    QTest::addColumn<int>("resumes");
    QTest::addColumn<QStringList>("rejections");

    const int shutdown = int(Event::Shutdown);
    const int suspend = int(Event::Suspend);
    const int resume = int(Event::Resume);
    const QString suspendRejected = QStringLiteral("Suspend signal rejected.");
    QTest::newRow("first 3 s after construction")
        << QList<int> {2999} << QList<int> {suspend} << 0 << 0 << 0 << QStringList {suspendRejected};
    QTest::newRow("exactly 3 s after construction")
        << QList<int> {3000} << QList<int> {suspend} << 0 << 1 << 0 << QStringList {};
    QTest::newRow("two suspends 1 s apart")
        << QList<int> {5000, 6000} << QList<int> {suspend, suspend} << 0 << 1 << 0 << QStringList {suspendRejected};
    QTest::newRow("two suspends exactly 3 s apart")
        << QList<int> {5000, 8000} << QList<int> {suspend, suspend} << 0 << 2 << 0 << QStringList {};
    QTest::newRow("resume right after suspend")
        << QList<int> {5000, 5001} << QList<int> {suspend, resume} << 0 << 1 << 1 << QStringList {};
    QTest::newRow("session end twice within 3 s")
        << QList<int> {5000, 7000} << QList<int> {shutdown, shutdown} << 1 << 0 << 0
        << QStringList {QStringLiteral("Shutdown signal rejected.")};
    QTest::newRow("resume twice")
        << QList<int> {4000, 4500} << QList<int> {resume, resume} << 0 << 0 << 1
        << QStringList {QStringLiteral("Resume signal rejected.")};
}

void tst_HbSystemSignals::repeatsWithinThreeSeconds()
{
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, events);
    QFETCH(int, shutdowns);
    QFETCH(int, suspends);
    QFETCH(int, resumes);
    QFETCH(QStringList, rejections);

    create();
    QSignalSpy shutdownSpy(m_signals.get(), &HbSystemSignals_::shutdown);
    QSignalSpy suspendSpy(m_signals.get(), &HbSystemSignals_::suspend);
    QSignalSpy resumeSpy(m_signals.get(), &HbSystemSignals_::resume);
    const test::LogReader log;
    int elapsed = 0;
    for (int i = 0; i < times.size(); ++i) {
        m_clock->advance(times.at(i) - elapsed);
        elapsed = times.at(i);
        m_backend->send(Event(events.at(i)), QStringLiteral("scripted"));
    }
    QCOMPARE(shutdownSpy.count(), shutdowns);
    QCOMPARE(suspendSpy.count(), suspends);
    QCOMPARE(resumeSpy.count(), resumes);
    QStringList rejected;
    for (const QString &message : log.newMessages(kCategory)) {
        if (message.endsWith(QLatin1String("signal rejected.")))
            rejected.append(message);
    }
    QCOMPARE(rejected, rejections);
}

void tst_HbSystemSignals::platformEventsAreLogged()
{
    create();
    const test::LogReader log;
    m_clock->advance(5000);
    m_backend->send(Event::Suspend, QStringLiteral("PrepareForSleep(true)"));
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY2(messages.contains(QStringLiteral("System signal - PrepareForSleep(true)")), qPrintable(messages.join('\n')));
    QVERIFY(messages.contains(QStringLiteral("HbSystemSignals::emitSuspend ()")));
}

void tst_HbSystemSignals::windowPositionOnly()
{
    create();
    m_clock->advance(1);
    QSignalSpy position(m_signals.get(), &HbSystemSignals_::windowPositionChanged);
    QSignalSpy theme(m_signals.get(), &HbSystemSignals_::themeChanged);
    QSignalSpy local(m_signals.get(), &HbSystemSignals_::desktopLocal);
    QSignalSpy shutdown(m_signals.get(), &HbSystemSignals_::shutdown);
    m_backend->send(Event::WindowPositionChanged);
    QCOMPARE(position.count(), 1);
    QCOMPARE(theme.count(), 0);
    QCOMPARE(local.count(), 0);
    QCOMPARE(shutdown.count(), 0);
}

void tst_HbSystemSignals::systemTheme_data()
{
    QTest::addColumn<QVariant>("appsUseLightTheme");
    QTest::addColumn<ColorScheme>("desktop");
    QTest::addColumn<QVariant>("highContrastFlags");
    QTest::addColumn<QVariant>("windowText");
    QTest::addColumn<quint32>("desktopWindowText");
    QTest::addColumn<int>("theme");

    const QVariant none;
    QTest::newRow("light apps") << QVariant(1) << ColorScheme::Unknown << none << none << 0u << int(HbSystemTheme::LIGHT);
    QTest::newRow("dark apps") << QVariant(0) << ColorScheme::Unknown << none << none << 0u << int(HbSystemTheme::DARK);
    QTest::newRow("dark apps as text") << QVariant(QStringLiteral("0")) << ColorScheme::Light << none << none << 0u
                                       << int(HbSystemTheme::DARK);
    QTest::newRow("value wins over desktop") << QVariant(1) << ColorScheme::Dark << none << none << 0u
                                             << int(HbSystemTheme::LIGHT);
    QTest::newRow("no value, dark desktop") << none << ColorScheme::Dark << none << none << 0u << int(HbSystemTheme::DARK);
    QTest::newRow("no value, light desktop") << none << ColorScheme::Light << none << none << 0u
                                             << int(HbSystemTheme::LIGHT);
    QTest::newRow("no value, nothing known") << none << ColorScheme::Unknown << none << none << 0u
                                             << int(HbSystemTheme::LIGHT);
    QTest::newRow("unreadable value") << QVariant(QStringLiteral("dark")) << ColorScheme::Unknown << none << none << 0u
                                      << int(HbSystemTheme::LIGHT);
    QTest::newRow("high contrast, white text") << QVariant(1) << ColorScheme::Unknown << QVariant(QStringLiteral("127"))
                                               << QVariant(QStringLiteral("255 255 255")) << 0u
                                               << int(HbSystemTheme::DARK_HIGH_CONTRAST);
    QTest::newRow("high contrast, black text") << QVariant(0) << ColorScheme::Unknown << QVariant(QStringLiteral("127"))
                                               << QVariant(QStringLiteral("0 0 0")) << 0xFFFFFFu
                                               << int(HbSystemTheme::LIGHT_HIGH_CONTRAST);
    QTest::newRow("high contrast, grey text") << QVariant(1) << ColorScheme::Unknown << QVariant(1)
                                              << QVariant(QStringLiteral("128 128 128")) << 0u
                                              << int(HbSystemTheme::LIGHT_HIGH_CONTRAST);
    QTest::newRow("high contrast, light grey text") << QVariant(1) << ColorScheme::Unknown << QVariant(1)
                                                    << QVariant(QStringLiteral("200 200 200")) << 0u
                                                    << int(HbSystemTheme::DARK_HIGH_CONTRAST);
    QTest::newRow("high contrast, desktop's white text") << QVariant(1) << ColorScheme::Unknown << QVariant(1) << none
                                                         << 0xFFFFFFu << int(HbSystemTheme::DARK_HIGH_CONTRAST);
    QTest::newRow("high contrast, malformed colour") << QVariant(1) << ColorScheme::Unknown << QVariant(1)
                                                     << QVariant(QStringLiteral("255 255")) << 0x000000u
                                                     << int(HbSystemTheme::LIGHT_HIGH_CONTRAST);
    QTest::newRow("high contrast off") << QVariant(0) << ColorScheme::Unknown << QVariant(QStringLiteral("126"))
                                       << QVariant(QStringLiteral("255 255 255")) << 0u << int(HbSystemTheme::DARK);
}

void tst_HbSystemSignals::systemTheme()
{
    QFETCH(QVariant, appsUseLightTheme);
    QFETCH(ColorScheme, desktop);
    QFETCH(QVariant, highContrastFlags);
    QFETCH(QVariant, windowText);
    QFETCH(quint32, desktopWindowText);
    QFETCH(int, theme);

    m_backend->setRegistryValue(kPersonalize, QStringLiteral("AppsUseLightTheme"), appsUseLightTheme);
    m_backend->setDesktopColorScheme(desktop);
    m_backend->setRegistryValue(kHighContrast, QStringLiteral("Flags"), highContrastFlags);
    m_backend->setRegistryValue(kColors, QStringLiteral("WindowText"), windowText);
    m_backend->setWindowTextColor(desktopWindowText);
    create();
    QCOMPARE(int(m_signals->systemTheme()), theme);
}

void tst_HbSystemSignals::themeChangedOncePerChange()
{
    m_backend->setRegistryValue(kPersonalize, QStringLiteral("AppsUseLightTheme"), 1);
    create();
    QSignalSpy theme(m_signals.get(), &HbSystemSignals_::themeChanged);

    m_backend->send(Event::ThemeChanged, QStringLiteral("settings"));   // nothing changed
    QCOMPARE(theme.count(), 0);

    m_backend->setRegistryValue(kPersonalize, QStringLiteral("AppsUseLightTheme"), 0);
    m_backend->send(Event::ThemeChanged, QStringLiteral("settings"));
    m_backend->send(Event::ThemeChanged, QStringLiteral("theme"));
    m_backend->send(Event::ThemeChanged, QStringLiteral("colours"));
    QCOMPARE(theme.count(), 1);
    QCOMPARE(m_signals->systemTheme(), HbSystemTheme::DARK);

    m_backend->setRegistryValue(kHighContrast, QStringLiteral("Flags"), 1);
    m_backend->setRegistryValue(kColors, QStringLiteral("WindowText"), QStringLiteral("255 255 255"));
    m_backend->send(Event::ThemeChanged, QStringLiteral("settings"));
    QCOMPARE(theme.count(), 2);
}

void tst_HbSystemSignals::stoppedBackendDeliversNothing()
{
    create();
    m_clock->advance(5000);
    QSignalSpy suspend(m_signals.get(), &HbSystemSignals_::suspend);
    m_signals->destroyMessageWindow();
    QVERIFY(!m_backend->isStarted());
    m_backend->send(Event::Suspend);
    QCOMPARE(suspend.count(), 0);

    m_signals->createMessageWindow();
    m_backend->send(Event::Suspend);
    QCOMPARE(suspend.count(), 1);
}

void tst_HbSystemSignals::compositingFollowsTheBackend()
{
    m_backend->setCompositing(false);
    create();
    QSignalSpy changed(m_signals.get(), &HbSystemSignals_::compositingChanged);
    QVERIFY(!m_signals->isCompositing());

    m_backend->send(Event::CompositingChanged, QStringLiteral("owner"));   // nothing changed
    QCOMPARE(changed.count(), 0);
    m_backend->setCompositing(true);
    QVERIFY(!m_signals->isCompositing());   // learnt from the notice, not before
    m_backend->send(Event::CompositingChanged, QStringLiteral("owner"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().constFirst().toBool(), true);
    QVERIFY(m_signals->isCompositing());
    m_backend->setCompositing(false);
    m_backend->send(Event::CompositingChanged, QStringLiteral("owner"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().constFirst().toBool(), false);
}

void tst_HbSystemSignals::withoutPlatformLayer()
{
    m_signals = std::make_unique<HbSystemSignals_>(nullptr);
    QSignalSpy local(m_signals.get(), &HbSystemSignals_::desktopLocal);
    m_clock->advance(1);
    QCOMPARE(local.count(), 1);
    QCOMPARE(m_signals->systemTheme(), HbSystemTheme::LIGHT);
    QVERIFY(!m_signals->checkIsDesktopRemote());
    // As every window system but X11 without a compositing manager.
    QVERIFY(m_signals->isCompositing());
}

QM_TEST_GUILESS_MAIN(tst_HbSystemSignals)
#include "tst_HbSystemSignals.moc"
