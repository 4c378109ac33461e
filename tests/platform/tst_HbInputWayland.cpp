// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "common/BusRoundTrip.h"
#include "common/FakeIdleMonitor.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/PrivateBus.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbInputWayland.h"
#include "platform/HbInputX11.h"
#include "platform/HbLogindNames.h"
#include "platform/HbPlatform.h"
#include "recorder/HbRecorder.h"
#include "state/MachineMicropause.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

#include <wayland-server.h>

#include "ext-idle-notify-v1-server-protocol.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

using Source = HbInputWayland::Source;
using Step = HbInputBackend::Step;

namespace {
// Checks that the Wayland input backend learns from GNOME's idle monitor, ext-idle-notify-v1 or
// logind whether the user is there, and reports activity once a second meanwhile. The bus fakes
// live on one thread and are driven by blocking queued calls; the compositor runs on another and
// takes commands through an eventfd. init offers the monitor and logind with the user idle, and
// tests withdraw services to steer the choice of source. After a change they drain the buses or
// wait for the effect, and then move a manual clock, so minutes of work pass at once.
const QString kMonitorService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
// The path GetSession answers for id 37, and the one change signals are sent from. The same object
// also answers under session/auto.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_37");
// A bare name: libwayland puts the socket in XDG_RUNTIME_DIR, and clients find it there through
// WAYLAND_DISPLAY.
const QString kWaylandSocket = QStringLiteral("quillmaren-test-0");
} // namespace

// logind's view of our session: "auto" and its own path.
class FakeSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(bool IdleHint READ idleHint)
public:
    // The one id that FakeManager::GetSession turns into kSessionPath.
    QString id() const { return QStringLiteral("37"); }
    bool idleHint() const { return m_idleHint; }
    // Atomic, since init sets it from the GUI thread while the fakes' thread answers property
    // reads. True means idle.
    std::atomic<bool> m_idleHint {true};
};

// As much of logind's manager as is needed to get from a session id to its object path.
class FakeManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    QDBusObjectPath GetSession(const QString &id)
    {
        // An unknown id gets "/", a valid path with no session behind it, and not a D-Bus error.
        return QDBusObjectPath(id == QStringLiteral("37") ? kSessionPath : QStringLiteral("/"));
    }
};

// Owns the names on a connection of its own and answers on its own thread, since the
// backend waits for the first answers on the GUI thread.
class FakeServices : public QObject
{
    Q_OBJECT
public:
    // Must be invoked on the fakes' thread, so that the objects made here belong to it and answer
    // there. The chain stops at the first step that fails and returns false. The service names are
    // left to setServices.
    Q_INVOKABLE bool setUp(const QString &address)
    {
        // A named connection apart from sessionBus(), so calls between the backend and the fakes
        // really cross the bus.
        m_connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("fakes")));
        m_monitor = new test::FakeIdleMonitor;
        m_monitor->setParent(this);
        m_session = new FakeSession;
        m_session->setParent(this);
        m_manager = new FakeManager;
        m_manager->setParent(this);
        return m_connection->isConnected()
               && m_monitor->registerOn(*m_connection)
               && m_connection->registerObject(QStringLiteral("/org/freedesktop/login1/session/auto"), m_session,
                                               QDBusConnection::ExportAllProperties)
               && m_connection->registerObject(kSessionPath, m_session, QDBusConnection::ExportAllProperties)
               && m_connection->registerObject(HbLogindNames::kPath, m_manager, QDBusConnection::ExportAllSlots);
    }
    Q_INVOKABLE void tearDown()
    {
        // Our handle goes first: Qt closes a connection only when the last reference to it is
        // dropped.
        m_connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fakes"));
    }
    // Brings each name to the state asked for and leaves it alone if it is there already, so init
    // can call this whatever the last test left. After a test that ended with (false, true),
    // init's (true, true) registers the monitor's name and nothing else.
    Q_INVOKABLE bool setServices(bool monitor, bool logind)
    {
        const auto set = [this](const QString &name, bool owned) {
            const bool ownedNow = m_connection->interface()->isServiceRegistered(name);
            if (owned == ownedNow)
                return true;
            return owned ? m_connection->registerService(name) : m_connection->unregisterService(name);
        };
        return set(kMonitorService, monitor) && set(HbLogindNames::kService, logind);
    }
    Q_INVOKABLE void setIdleHint(bool idle)
    {
        // Set before the signal goes out, so whoever reads the property in answer to it finds the
        // same value.
        m_session->m_idleHint = idle;
        sendIdleHintChanged(HbLogindNames::kSession, idle);
    }
    // A change of an "IdleHint" as the session's path announces it, of the interface given.
    Q_INVOKABLE void sendIdleHintChanged(const QString &interface, bool idle)
    {
        QDBusMessage changed = QDBusMessage::createSignal(kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("PropertiesChanged"));
        // The signal's three arguments: the interface, the changed properties with their values,
        // and the names of those changed without a value, here none.
        changed << interface << QVariantMap{{QStringLiteral("IdleHint"), idle}} << QStringList();
        m_connection->send(changed);
    }
    // The copy shares the underlying connection. Valid between setUp and tearDown, as it
    // dereferences m_connection.
    QDBusConnection connection() const { return *m_connection; }
    test::FakeIdleMonitor *monitor() const { return m_monitor; }
    FakeSession *session() const { return m_session; }

private:
    std::unique_ptr<QDBusConnection> m_connection;
    // These three are children of this object, set up so in setUp, and are deleted with it.
    test::FakeIdleMonitor *m_monitor = nullptr;
    FakeSession *m_session = nullptr;
    FakeManager *m_manager = nullptr;
};

// A compositor as far as idleness goes: one seat and ext-idle-notify-v1, on a thread of its
// own, so that the backend's first round trip finds it answering.
class TestCompositor
{
public:
    // A std::thread that is still joinable must not be destroyed, so the loop has to be ended
    // first.
    ~TestCompositor() { stop(); }

    // Listens on the socket name in XDG_RUNTIME_DIR.
    bool start(const QString &socketName)
    {
        m_display = wl_display_create();
        // If only the socket fails, the display stays set; stop then frees it and skips the thread
        // that was not started.
        if (!m_display || wl_display_add_socket(m_display, socketName.toUtf8().constData()) != 0)
            return false;
        // Passing this as the global's data is how the static bind functions get at the
        // compositor.
        wl_global_create(m_display, &wl_seat_interface, 1, this, &TestCompositor::bindSeat);
        wl_global_create(m_display, &ext_idle_notifier_v1_interface, 1, this, &TestCompositor::bindNotifier);
        // The display may be used by one thread at a time, so other threads wake its loop through
        // this descriptor instead of calling it. Non-blocking, so a read with no count pending
        // returns at once.
        m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        wl_event_loop *loop = wl_display_get_event_loop(m_display);
        m_wakeSource = wl_event_loop_add_fd(loop, m_wake, WL_EVENT_READABLE, &TestCompositor::onWake, this);
        // From here on the display belongs to this thread. The dispatch waits without limit, so
        // even quitting takes a wake-up.
        m_thread = std::thread([this, loop] {
            while (!m_quit) {
                wl_event_loop_dispatch(loop, -1);
                // Events are buffered for each client; without the flush, what a command sent
                // could sit there while the loop sleeps again.
                wl_display_flush_clients(m_display);
            }
        });
        return true;
    }
    void stop()
    {
        // Covers a display that could not be made and a second call, since m_display is cleared at
        // the end.
        if (!m_display)
            return;
        if (m_thread.joinable()) {
            // Set by a command and not directly, because a loop asleep in its dispatch would not
            // look at the flag.
            post([this] { m_quit = true; });
            m_thread.join();
        }
        // With the thread joined, this one may touch the display. The clients go while the
        // compositor is whole, because destroying their notifications takes them out of
        // m_notifications.
        wl_display_destroy_clients(m_display);
        // The display's loop does not free the sources added to it.
        if (m_wakeSource)
            wl_event_source_remove(m_wakeSource);
        m_wakeSource = nullptr;
        wl_display_destroy(m_display);
        m_display = nullptr;
        // Closed after its event source is gone, so the loop never watches a closed descriptor.
        if (m_wake >= 0)
            ::close(m_wake);
        m_wake = -1;
    }

    // To every notification there is.
    void sendIdled()
    {
        // Returns before anything is sent; a test has to wait for the effect. Commands run in the
        // order they were posted.
        post([this] {
            for (wl_resource *notification : std::as_const(m_notifications))
                ext_idle_notification_v1_send_idled(notification);
        });
    }
    void sendResumed()
    {
        post([this] {
            for (wl_resource *notification : std::as_const(m_notifications))
                ext_idle_notification_v1_send_resumed(notification);
        });
    }
    // The compositor ends every client's connection.
    void dropClients()
    {
        // The display and its thread stay up: what the client sees is its own connection ending.
        post([this] { wl_display_destroy_clients(m_display); });
    }
    // Counts every request so far, destroyed notifications included; m_notifications holds the
    // live ones.
    int notificationsMade() const { return m_made; }
    quint32 lastTimeout() const { return m_timeout; }

private:
    // May be called from any thread. The command is queued before the wake-up is written, so a
    // loop that wakes finds it.
    void post(std::function<void()> command)
    {
        {
            QMutexLocker locker(&m_mutex);
            m_commands.append(std::move(command));
        }
        // An eventfd takes exactly eight bytes and adds them to its count.
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    }
    // The loop's side of post. One wake-up may serve several posts: after three of them the read
    // gives 3 and resets the count, and this single call runs all three commands in order.
    static int onWake(int fd, uint32_t, void *data)
    {
        auto *self = static_cast<TestCompositor *>(data);
        quint64 count = 0;
        [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
        QList<std::function<void()>> commands;
        {
            QMutexLocker locker(&self->m_mutex);
            // Taken out in one swap and run without the lock, so a command may itself post without
            // a deadlock.
            commands.swap(self->m_commands);
        }
        for (const auto &command : std::as_const(commands))
            command();
        return 0;
    }
    static void bindSeat(wl_client *client, void *, uint32_t version, uint32_t id)
    {
        // The seat only names whose idleness is asked about: it takes no requests.
        wl_resource *seat = wl_resource_create(client, &wl_seat_interface, int(version), id);
        wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
    }
    static void bindNotifier(wl_client *client, void *data, uint32_t version, uint32_t id)
    {
        // Static, because libwayland keeps a pointer to the table and makes no copy. The entries
        // follow the protocol's order of requests, so destroy comes first in both tables.
        static const struct ext_idle_notification_v1_interface notificationImplementation = {
            [](wl_client *, wl_resource *resource) { wl_resource_destroy(resource); },
        };
        static const struct ext_idle_notifier_v1_interface notifierImplementation = {
            [](wl_client *, wl_resource *resource) { wl_resource_destroy(resource); },
            [](wl_client *client, wl_resource *notifier, uint32_t id, uint32_t timeout, wl_resource *) {
                // The compositor given to wl_global_create, handed on when the notifier was bound.
                auto *self = static_cast<TestCompositor *>(wl_resource_get_user_data(notifier));
                wl_resource *notification = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                                               wl_resource_get_version(notifier), id);
                // The last argument runs however the resource ends, by the client's request or
                // with its connection, so sendIdled and sendResumed meet no dead pointers.
                wl_resource_set_implementation(notification, &notificationImplementation, self,
                                               [](wl_resource *resource) {
                                                   auto *owner = static_cast<TestCompositor *>(
                                                       wl_resource_get_user_data(resource));
                                                   owner->m_notifications.removeAll(resource);
                                               });
                self->m_notifications.append(notification);
                // In milliseconds, as the client asked; a later request overwrites it.
                self->m_timeout = timeout;
                ++self->m_made;
            },
        };
        wl_resource *notifier = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
        // No destructor is needed: notifications are resources of their own and stay when their
        // notifier goes.
        wl_resource_set_implementation(notifier, &notifierImplementation, data, nullptr);
    }

    wl_display *m_display = nullptr;
    int m_wake = -1;
    wl_event_source *m_wakeSource = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_quit {false};
    // Guards m_commands alone; the flag and the counts read across threads are atomic.
    QMutex m_mutex;
    QList<std::function<void()>> m_commands;
    QList<wl_resource *> m_notifications;   // the server thread's
    std::atomic<int> m_made {0};
    std::atomic<quint32> m_timeout {0};
};

// Activity on Wayland from the compositor's idle notification, against fakes of GNOME's idle
// monitor and logind on a private bus and a compositor of ours.
class tst_HbInputWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chosenForWaylandSessions_data();
    void chosenForWaylandSessions();

    // GNOME's idle monitor
    void gnomeWorkBringsPromptThenNaturalBreak();
    void gnomeIdleFromStartGivesNothing();
    void gnomeReturningUserSeenAtOnce();
    void gnomeMonitorVanishes();
    void gnomeImpostorIsIgnored();
    void gnomeStopRemovesWatches();
    void gnomeLateWatchAnswerIsIgnored();

    // ext-idle-notify-v1
    void idleNotifyWorkBringsPromptThenNaturalBreak();
    void idleNotifyCompositorGoes();

    // logind
    void logindWorkBringsPromptThenNaturalBreak();
    void logindOtherInterfacesAreIgnored_data();
    void logindOtherInterfacesAreIgnored();

    void unavailableWithoutAnySource();
    void whatWaylandLeavesOutIsLoggedOnce();

private:
    // Returns once everything the fakes sent so far has been delivered.
    void drain();
    void setServices(bool monitor, bool logind);
    // Work from the source's word alone: 400 s active bring the micro-break's prompt, and
    // the idle that follows its break.
    void workThenIdle(const std::function<void(bool)> &setUserActive, Source expected);

    test::ManualClock m_clock;
    test::PrivateBus m_bus;
    QThread m_fakeThread;
    FakeServices *m_fakes = nullptr;
    std::unique_ptr<TestCompositor> m_compositor;
    test::LogReader m_log;
};

void tst_HbInputWayland::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    if (!test::PrivateBus::isInstalled())
        QSKIP("dbus-daemon is not installed");
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    // Before anything in this process opens a bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
    // Both buses are the same private one, so the backend's session and system calls reach the
    // fakes and not the real desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    QVERIFY(QDir().mkpath(test::TemporaryProfile::current()->runtimeFolder()));

    // Made without a parent, since an object that has one cannot be moved to another thread.
    m_fakes = new FakeServices;
    m_fakes->moveToThread(&m_fakeThread);
    // Deferred deletes still run as a thread finishes, so the fakes are deleted on the thread they
    // belong to.
    connect(&m_fakeThread, &QThread::finished, m_fakes, &QObject::deleteLater);
    m_fakeThread.start();
    bool ready = false;
    QVERIFY(QMetaObject::invokeMethod(m_fakes, "setUp", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ready),
                                      Q_ARG(QString, m_bus.address())));
    // The check above says only that the call was made; this is setUp's own answer.
    QVERIFY(ready);
}

void tst_HbInputWayland::cleanupTestCase()
{
    // Null if initTestCase skipped or failed before it made the fakes.
    if (m_fakes) {
        // Comes before quit: a blocking call to a thread whose event loop has ended would wait for
        // ever.
        QMetaObject::invokeMethod(m_fakes, "tearDown", Qt::BlockingQueuedConnection);
        m_fakeThread.quit();
        m_fakeThread.wait();
    }
    m_bus.stop();
}

void tst_HbInputWayland::init()
{
    // Tests with a compositor set this; left in place, it would send the next test's backend to a
    // display that is gone.
    qunsetenv("WAYLAND_DISPLAY");
    setServices(true, true);
    QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection, Q_ARG(bool, false));
    // Written straight to the field, with no signal: no test backend is running yet.
    m_fakes->session()->m_idleHint = true;
    m_log.mark();
}

void tst_HbInputWayland::cleanup()
{
    // The test's own backend, a local, is gone by now, so the compositor ends without a client of
    // ours still in use.
    m_compositor.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbInputWayland::setServices(bool monitor, bool logind)
{
    bool done = false;
    QVERIFY(QMetaObject::invokeMethod(m_fakes, "setServices", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, done),
                                      Q_ARG(bool, monitor), Q_ARG(bool, logind)));
    QVERIFY(done);
    // Lets the backend hear of the changed owner before the test goes on.
    drain();
}

void tst_HbInputWayland::drain()
{
    QVERIFY(test::drainBuses(m_fakes->connection()));
    // The monitor answers after what we sent it before, RemoveWatch included; gone, it is an error.
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(kMonitorService, kMonitorPath, kMonitorService,
                                                                      QStringLiteral("GetIdletime")));
    // What arrives from the bus reaches the backend as events posted to this thread, which the
    // calls above need not have run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void tst_HbInputWayland::chosenForWaylandSessions_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    // The rule in the rows: a display name picks Wayland whatever the type says, and without one
    // the type "wayland" does.
    QTest::addColumn<bool>("wayland");

    QTest::newRow("X11") << QByteArray() << QByteArray("x11") << false;
    QTest::newRow("nothing said") << QByteArray() << QByteArray() << false;
    QTest::newRow("WAYLAND_DISPLAY") << QByteArray("wayland-0") << QByteArray() << true;
    QTest::newRow("XDG_SESSION_TYPE") << QByteArray() << QByteArray("wayland") << true;
    // XWayland programs see both; the compositor still owns the input.
    QTest::newRow("both") << QByteArray("wayland-1") << QByteArray("x11") << true;
}

void tst_HbInputWayland::chosenForWaylandSessions()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(bool, wayland);
    // The type belongs to the session running the tests, so it is put back before the checks,
    // which may return early. init clears WAYLAND_DISPLAY.
    const QByteArray oldType = qgetenv("XDG_SESSION_TYPE");
    // Empty bytes leave the variable set but empty, so the rows also show that an empty name
    // counts as none.
    qputenv("WAYLAND_DISPLAY", waylandDisplay);
    qputenv("XDG_SESSION_TYPE", sessionType);
    HbPlatform::installNativeBackends();
    const std::unique_ptr<HbInputBackend> backend = HbInputBackend::create();
    qputenv("XDG_SESSION_TYPE", oldType);
    // Also ahead of the checks, so that a failed one leaves no factory behind for later tests.
    HbInputBackend::setFactory(nullptr);
    QVERIFY(backend);
    // Both casts are compared, so a backend of some third type would fail as well.
    QCOMPARE(dynamic_cast<HbInputWayland *>(backend.get()) != nullptr, wayland);
    QCOMPARE(dynamic_cast<HbInputX11 *>(backend.get()) != nullptr, !wayland);
}

void tst_HbInputWayland::workThenIdle(const std::function<void(bool)> &setUserActive, Source expected)
{
    state::MachineMicropause_ machine;
    machine.initialize();
    machine.setEnabled(true);
    test::PulseDriver driver(&machine);
    driver.pulse();
    QCOMPARE(machine.currentStateId(), int(HbBreakState::INTERVAL));
    // Drops whatever the way into INTERVAL signalled, so the lists below hold just what the work
    // brings.
    driver.clear();

    auto owned = std::make_unique<HbInputWayland>();
    // Kept before the recorder takes ownership; valid for as long as the recorder lives.
    HbInputWayland *input = owned.get();
    HbRecorder_ recorder(std::move(owned));
    int activity = 0;
    connect(&recorder, qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice), &machine,
            [&machine, &activity](const HbRecorderEventDevicePtr &event) {
                ++activity;
                machine.onActivity(event);
            });
    // Said before the start, so the backend is active as soon as start returns and the checks need
    // not wait.
    setUserActive(true);
    recorder.start();
    QCOMPARE(input->source(), expected);
    QVERIFY(input->isActive());

    // Five minutes of work bring the prompt; the user works on through it.
    driver.runSeconds(400);
    QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    // One event a second makes 400; up to two more are allowed.
    QVERIFY2(activity >= 400 && activity <= 402, qPrintable(QString::number(activity)));
    QCOMPARE(machine.currentStateId(), int(HbBreakState::WARNING));

    // Idle from here on: the pause is the prompted break, taken.
    setUserActive(false);
    QTRY_VERIFY(!input->isActive());
    // Read once the backend has turned idle, so an event still on its way is not held against the
    // pause.
    int before = activity;
    driver.runSeconds(60);
    QCOMPARE(activity, before);
    QCOMPARE(driver.signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));

    // Back to work, and a pause before the next prompt: a natural break.
    driver.clear();
    setUserActive(true);
    QTRY_VERIFY(input->isActive());
    driver.runSeconds(100);
    // At least, not exactly: the return itself may bring an event besides those of the pulses.
    QVERIFY(activity >= before + 100);
    setUserActive(false);
    QTRY_VERIFY(!input->isActive());
    before = activity;
    driver.runSeconds(30);
    QCOMPARE(activity, before);
    // 100 s of work is short of the five minutes that bring a prompt, so this pause answers none
    // and counts as natural.
    QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::TAKEN_NATURAL});
}

// ---------------------------------------------------------------------------------------
// GNOME's idle monitor

void tst_HbInputWayland::gnomeWorkBringsPromptThenNaturalBreak()
{
    // Logind is on the bus too, so the expected source also shows that the monitor is preferred to
    // it.
    workThenIdle(
        [this](bool active) {
            QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection,
                                      Q_ARG(bool, active));
            drain();
        },
        Source::GnomeIdleMonitor);
}

void tst_HbInputWayland::gnomeIdleFromStartGivesNothing()
{
    // Tests compare with a starting count, because the fake monitor lives through all of them and
    // earlier ones added watches.
    const int watchesBefore = m_fakes->monitor()->activeWatchesAdded();
    HbInputWayland input;
    int records = 0;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    QCOMPARE(input.source(), Source::GnomeIdleMonitor);
    drain();
    m_clock.advanceSeconds(600);
    QCOMPARE(records, 0);
    QVERIFY(!input.isActive());
    // Waiting for the user: one user-active watch, no timer.
    QTRY_COMPARE(m_fakes->monitor()->activeWatchesAdded(), watchesBefore + 1);
}

void tst_HbInputWayland::gnomeReturningUserSeenAtOnce()
{
    const int watchesBefore = m_fakes->monitor()->activeWatchesAdded();
    HbInputWayland input;
    QList<HbInputBackend::Record> records;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &record) { records.append(record); }, [](int) {})
                 .failedAt,
             Step::None);
    drain();
    m_clock.advance(300);   // between two pulses

    // The user comes back: seen at once, not at the next second.
    QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    drain();
    QTRY_COMPARE(records.size(), 1);
    QCOMPARE(records.at(0).kind, HbInputBackend::Kind::Hid);
    QVERIFY(records.at(0).hasDeviceName);
    // Then once a second, on the pulses' phase.
    m_clock.advance(700);
    // 300 and 700 ms make up the full second, which brings the second record. Had the return
    // restarted the phase, it would come at 1300 ms instead.
    QCOMPARE(records.size(), 2);
    m_clock.advanceSeconds(10);
    QCOMPARE(records.size(), 12);

    // Gone and back again: the user-active watch is armed anew each time.
    for (int round = 2; round <= 3; ++round) {
        QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection,
                                  Q_ARG(bool, false));
        drain();
        // A user-active watch serves for one return. The start armed the first and the return
        // above used it up, so going idle in round 2 makes two and in round 3 three.
        QTRY_COMPARE(m_fakes->monitor()->activeWatchesAdded(), watchesBefore + round);
        QTRY_VERIFY(!input.isActive());
        QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection,
                                  Q_ARG(bool, true));
        drain();
        QTRY_VERIFY(input.isActive());
    }
}

void tst_HbInputWayland::gnomeMonitorVanishes()
{
    QMetaObject::invokeMethod(m_fakes->monitor(), "setUserActive", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    HbInputWayland input;
    int records = 0;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    QVERIFY(input.isActive());

    setServices(false, true);
    // The user was active when the monitor went; without this change the backend would report work
    // for ever.
    QTRY_VERIFY(!input.isActive());
    const int before = records;
    m_clock.advanceSeconds(30);
    QCOMPARE(records, before);
    const QStringList warnings = m_log.newLines().filter(QStringLiteral("WARNING")).filter(
        QStringLiteral("The idle monitor went away"));
    QCOMPARE(warnings.size(), 1);

    // Back again: watched as before, and no second warning when it goes once more.
    setServices(true, true);
    // The fake still has the user active, so the monitor's return alone is enough to tell the
    // backend.
    QTRY_VERIFY(input.isActive());
    setServices(false, true);
    QTRY_VERIFY(!input.isActive());
    QCOMPARE(m_log.newLines().filter(QStringLiteral("The idle monitor went away")).size(), 1);
}

void tst_HbInputWayland::gnomeImpostorIsIgnored()
{
    HbInputWayland input;
    int records = 0;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    drain();
    // Waits until a watch exists, so that there is one the forged signals could hit.
    QTRY_VERIFY(m_fakes->monitor()->activeWatchesAdded() > 0);

    // Another program of the session sends the monitor's signal for every watch there is.
    QDBusConnection impostor = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("impostor"));
    QVERIFY(impostor.isConnected());
    // The ids in use are not known here, so a range is tried: with 3 user-active watches added,
    // ids 1 to 53.
    for (uint id = 1; id <= uint(m_fakes->monitor()->activeWatchesAdded()) + 50; ++id) {
        // Path, interface and member are those of the real signal; what differs is the sender.
        QDBusMessage fired = QDBusMessage::createSignal(kMonitorPath, kMonitorService, QStringLiteral("WatchFired"));
        fired << id;
        QVERIFY(impostor.send(fired));
    }
    // The impostor has a connection of its own, which drain does not cover, so its signals are
    // seen through to the bus first.
    QVERIFY(test::roundTrip(impostor));
    drain();
    QTest::qWait(50);
    QVERIFY(!input.isActive());
    QCOMPARE(records, 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

void tst_HbInputWayland::gnomeStopRemovesWatches()
{
    // Lets removals by an earlier test's backend arrive before the count is taken.
    drain();
    // The watches held now, which can fall again, unlike the running total of activeWatchesAdded.
    const int watchesBefore = m_fakes->monitor()->watches();
    HbInputWayland input;
    QCOMPARE(input.start([](const HbInputBackend::Record &) {}, [](int) {}).failedAt, Step::None);
    drain();
    QTRY_COMPARE(m_fakes->monitor()->watches(), watchesBefore + 2);   // idle and user-active
    input.stop();
    drain();
    QTRY_COMPARE(m_fakes->monitor()->watches(), watchesBefore);
}

// The answer to a user-active watch asked for before the monitor restarted comes after the
// answer of the one asked for since: the backend keeps the watch it holds now, so the user's
// return is seen.
void tst_HbInputWayland::gnomeLateWatchAnswerIsIgnored()
{
    test::FakeIdleMonitor *monitor = m_fakes->monitor();
    // Keeps answers back, so that a request from before the restart and one from after it can be
    // open together.
    QMetaObject::invokeMethod(monitor, "holdActiveWatchAnswers", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    HbInputWayland input;
    QCOMPARE(input.start([](const HbInputBackend::Record &) {}, [](int) {}).failedAt, Step::None);
    drain();
    QTRY_COMPARE(monitor->heldAnswers(), 1);

    // The monitor restarts, knowing none of the watches, and is watched afresh.
    setServices(false, true);
    // Done while the name is off the bus; any later, it could wipe out the watches asked for after
    // the restart.
    QMetaObject::invokeMethod(monitor, "forgetWatches", Qt::BlockingQueuedConnection);
    setServices(true, true);
    // One request from before the restart and one since, both unanswered.
    QTRY_COMPARE(monitor->heldAnswers(), 2);
    QMetaObject::invokeMethod(monitor, "holdActiveWatchAnswers", Qt::BlockingQueuedConnection, Q_ARG(bool, false));
    // The older answer arrives last. A backend that simply took the latest would hold the id of a
    // watch the monitor has forgotten, and miss the user's return.
    QMetaObject::invokeMethod(monitor, "releaseHeldAnswers", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    drain();
    QVERIFY(!input.isActive());

    // The user comes back: the live monitor fires the watch asked for last.
    QMetaObject::invokeMethod(monitor, "setUserActive", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    drain();
    QTRY_VERIFY(input.isActive());
}

// ---------------------------------------------------------------------------------------
// ext-idle-notify-v1

void tst_HbInputWayland::idleNotifyWorkBringsPromptThenNaturalBreak()
{
    // Logind stays on offer, so the expected source shows that the compositor is preferred to it.
    setServices(false, true);
    m_compositor = std::make_unique<TestCompositor>();
    QVERIFY(m_compositor->start(kWaylandSocket));
    qputenv("WAYLAND_DISPLAY", kWaylandSocket.toUtf8());
    bool started = false;
    workThenIdle(
        [this, &started](bool active) {
            // The protocol starts active: only a resume after an idle says so.
            if (!started) {
                // This first call comes before the backend has connected, so there is no
                // notification yet to send anything to.
                started = true;
                return;
            }
            active ? m_compositor->sendResumed() : m_compositor->sendIdled();
        },
        Source::IdleNotify);
    // One notification lasts through all the idling and resuming, where GNOME's user-active watch
    // is armed anew each time.
    QCOMPARE(m_compositor->notificationsMade(), 1);
    // In milliseconds: the compositor is to report idleness after one second without input.
    QCOMPARE(m_compositor->lastTimeout(), 1000u);
}

void tst_HbInputWayland::idleNotifyCompositorGoes()
{
    setServices(false, true);
    m_compositor = std::make_unique<TestCompositor>();
    QVERIFY(m_compositor->start(kWaylandSocket));
    qputenv("WAYLAND_DISPLAY", kWaylandSocket.toUtf8());
    HbInputWayland input;
    int records = 0;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    QCOMPARE(input.source(), Source::IdleNotify);
    m_compositor->sendIdled();
    // Nothing to drain here: these events come over the Wayland socket and not the bus, so the
    // test waits for their effect.
    QTRY_VERIFY(!input.isActive());
    m_compositor->sendResumed();
    QTRY_VERIFY(input.isActive());

    // The user counts as active at this point, so it is the loss of the connection that has to end
    // the activity.
    m_compositor->dropClients();
    QTRY_VERIFY(!input.isActive());
    const int before = records;
    m_clock.advanceSeconds(30);
    QCOMPARE(records, before);
    QVERIFY(m_log.contains(QStringLiteral("Idle monitor lost => the Wayland connection ended")));
    // One warning per process, whichever monitor went first.
    QCOMPARE(test::LogReader::allLines().filter(QStringLiteral("The idle monitor went away")).size(), 1);
}

// ---------------------------------------------------------------------------------------
// logind

void tst_HbInputWayland::logindWorkBringsPromptThenNaturalBreak()
{
    // init has cleared WAYLAND_DISPLAY as well, which leaves logind as the one source.
    setServices(false, true);
    workThenIdle(
        [this](bool active) {
            // Negated, since the hint tells of idleness.
            QMetaObject::invokeMethod(m_fakes, "setIdleHint", Qt::BlockingQueuedConnection, Q_ARG(bool, !active));
            drain();
        },
        Source::Logind);
}

void tst_HbInputWayland::logindOtherInterfacesAreIgnored_data()
{
    QTest::addColumn<QString>("interface");

    // logind's users and seats have an idle hint of their own.
    QTest::newRow("user") << QStringLiteral("org.freedesktop.login1.User");
    QTest::newRow("seat") << QStringLiteral("org.freedesktop.login1.Seat");
    QTest::newRow("another program's") << QStringLiteral("org.example.Session");
}

// Only the session's own idle hint tells whether the user is there.
void tst_HbInputWayland::logindOtherInterfacesAreIgnored()
{
    QFETCH(QString, interface);
    setServices(false, true);
    HbInputWayland input;
    int records = 0;
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    QCOMPARE(input.source(), Source::Logind);
    QVERIFY(!input.isActive());

    // Announces a user who is not idle while the session's own property stays true, so a backend
    // that believed it would turn active.
    QMetaObject::invokeMethod(m_fakes, "sendIdleHintChanged", Qt::BlockingQueuedConnection, Q_ARG(QString, interface),
                              Q_ARG(bool, false));
    drain();
    // A wrong reaction might come late; without the wait the checks could pass before it did.
    QTest::qWait(50);
    QVERIFY(!input.isActive());
    QCOMPARE(records, 0);

    // The session's own, sent the same way, is heard.
    QMetaObject::invokeMethod(m_fakes, "sendIdleHintChanged", Qt::BlockingQueuedConnection,
                              Q_ARG(QString, HbLogindNames::kSession), Q_ARG(bool, false));
    drain();
    // Shows that the signal itself is well formed, so the silence above was due to the interface.
    QTRY_VERIFY(input.isActive());
}

// ---------------------------------------------------------------------------------------

void tst_HbInputWayland::unavailableWithoutAnySource()
{
    setServices(false, false);
    // A compositor that is not there.
    qputenv("WAYLAND_DISPLAY", "quillmaren-test-none");
    HbInputWayland input;
    // With no source at all, start says so at once and does not wait for one to turn up.
    QCOMPARE(input.start([](const HbInputBackend::Record &) {}, [](int) {}).failedAt, Step::Unavailable);
    QCOMPARE(input.source(), Source::None);
}

void tst_HbInputWayland::whatWaylandLeavesOutIsLoggedOnce()
{
    HbInputWayland first;
    QCOMPARE(first.start([](const HbInputBackend::Record &) {}, [](int) {}).failedAt, Step::None);
    QVERIFY(!first.registerHotkey(1, HbInputBackend::ModControl, 'S'));
    QVERIFY(!first.registerHotkey(1, HbInputBackend::ModAlt, 'T'));
    HbInputWayland second;
    QCOMPARE(second.start([](const HbInputBackend::Record &) {}, [](int) {}).failedAt, Step::None);
    // The third refusal, and from a second object: the log line is counted per process, not per
    // key or backend.
    QVERIFY(!second.registerHotkey(1, HbInputBackend::ModControl, 'S'));
    // The backend answers with neutral values, a null point and process id 0, where it has nothing
    // to report.
    QCOMPARE(first.cursorPosition(), QPoint());
    QCOMPARE(first.foregroundProcessId(), 0u);

    // Earlier tests logged them already, if any ran: count over the whole log.
    const QStringList lines = test::LogReader::allLines();
    QCOMPARE(lines.filter(QStringLiteral("Wayland session: the global hotkey is unavailable.")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Wayland session: key presses, mouse clicks")).size(), 1);
}

QM_TEST_GUILESS_MAIN(tst_HbInputWayland)
#include "tst_HbInputWayland.moc"
