// SPDX-License-Identifier: MIT
#include "common/BusRoundTrip.h"
#include "common/ManualClock.h"
#include "common/PrivateBus.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "platform/HbSystemSignalsLinux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using Event = HbSystemSignalsBackend::Event;
using ColorScheme = HbSystemSignalsBackend::ColorScheme;

namespace {
// Plays logind and the desktop portal on a private bus and checks how the Linux backend reacts.
// FakeServices owns both service names and answers on m_fakeThread, while the backend and the
// tests stay on the main thread. init() starts a backend, waits for the portal's dark preference
// and empties m_events; a typical test then sends a signal through the fakes, calls drain() and
// compares what m_events holds. Sleep locks are followed through the reading end of a pipe. Both
// bus addresses must be set before anything in the process opens a bus.
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
} // namespace

// logind's view of our session.
class FakeSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool Remote READ remote)
    Q_PROPERTY(QString Id READ id)
public:
    // A backend without a bus reports a local session and an empty id, so true and "7" can only
    // have come from here.
    bool remote() const { return true; }
    QString id() const { return QStringLiteral("7"); }
};

// The desktop portal's settings, preferring dark.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    // Answers 1, which the backend takes as dark, for the colour scheme and 0 for any other
    // setting.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        // The portal wraps the value in a second variant.
        const uint scheme = nameSpace == kAppearance && key == kColorScheme ? 1 : 0;
        // The returned variant is the outer layer; the QVariant inside it holds another
        // QDBusVariant, and that one holds the uint.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme))));
    }
};

// logind's manager as far as locks go: each Inhibit hands out the writing end of a pipe and
// keeps the reading end, which reports a hang-up once every copy of the lock is closed.
class FakeManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // Closes the reading ends only; the writing ends belong to whoever holds the locks.
    ~FakeManager() override
    {
        for (const int fd : std::as_const(m_readEnds))
            ::close(fd);
    }
    // Returns a copy made under the mutex, because Inhibit appends on the fakes' thread while the
    // tests read from the main one.
    QList<QStringList> calls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls;
    }
    // The reading end of the last lock handed out; -1 before the first.
    int lastLock() const
    {
        QMutexLocker locker(&m_mutex);
        return m_readEnds.isEmpty() ? -1 : m_readEnds.constLast();
    }

public slots:
    // Records the four arguments and hands out the writing end as the lock. If no pipe can be
    // made, the answer is an invalid descriptor and nothing is recorded.
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        int fds[2] = {-1, -1};
        // Close-on-exec keeps a child process from inheriting a writing end, which would hold the
        // lock open after the backend let go.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return QDBusUnixFileDescriptor();
        QDBusUnixFileDescriptor lock(fds[1]);   // its own copy
        ::close(fds[1]);
        // Call and reading end are added under one lock, so a reader never finds the lists halfway
        // through an update.
        QMutexLocker locker(&m_mutex);
        m_calls.append({what, who, why, mode});
        m_readEnds.append(fds[0]);
        return lock;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable QMutex m_mutex;
    QList<QStringList> m_calls;
    // Ends stay open until the destructor, even for released locks. An older lock can therefore
    // still be polled, and its descriptor number is not given to a newer one.
    QList<int> m_readEnds;
};

// Owns the service names on a connection of its own and answers on its own thread, since the
// backend waits for logind's answer on the GUI thread.
class FakeServices : public QObject
{
    Q_OBJECT
public:
    // Has to run on the fakes' thread, so that the connection and the three objects are created
    // where they are used. The result is false as soon as one step fails.
    Q_INVOKABLE bool setUp(const QString &address)
    {
        // Held by pointer because QDBusConnection has no default constructor, and the address is
        // known only now.
        m_connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("fakes")));
        m_session = new FakeSession;
        m_session->setParent(this);
        m_portal = new FakePortal;
        m_portal->setParent(this);
        m_manager = new FakeManager;
        m_manager->setParent(this);
        // The objects are registered before the service names: whoever sees a name appear finds
        // its objects already in place.
        return m_connection->isConnected()
               && m_connection->registerObject(kLogindPath, m_manager, QDBusConnection::ExportAllSlots)
               && m_connection->registerObject(QStringLiteral("/org/freedesktop/login1/session/auto"), m_session,
                                               QDBusConnection::ExportAllProperties)
               && m_connection->registerObject(kPortalPath, m_portal, QDBusConnection::ExportAllSlots)
               && m_connection->registerService(kLogindService) && m_connection->registerService(kPortalService);
    }
    // Undoes setUp on the same thread, which must still be running its event loop to take the
    // call.
    Q_INVOKABLE void tearDown()
    {
        m_connection->unregisterObject(QStringLiteral("/org/freedesktop/login1/session/auto"));
        m_connection->unregisterObject(kPortalPath);
        m_connection->unregisterObject(kLogindPath);
        // Our reference goes first, since a bus connection closes only after its last reference is
        // gone.
        m_connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fakes"));
    }
    bool send(const QDBusMessage &message) { return m_connection->send(message); }
    QDBusConnection connection() const { return *m_connection; }
    // Const for the main thread: it can only use the readers, which take the mutex.
    const FakeManager *manager() const { return m_manager; }

private:
    std::unique_ptr<QDBusConnection> m_connection;
    // The three fakes are children of this object and are deleted with it.
    FakeSession *m_session = nullptr;
    FakePortal *m_portal = nullptr;
    FakeManager *m_manager = nullptr;
};

namespace {
// True once every copy of the lock whose reading end this is has been closed.
bool isReleased(int readEnd)
{
    // A timeout of 0 asks for the state right now. Nothing is ever written to the pipe, so poll
    // returns 0 while a writing end is open and 1 with POLLHUP once the last has closed.
    pollfd poll {readEnd, POLLIN, 0};
    return ::poll(&poll, 1, 0) == 1 && (poll.revents & POLLHUP) != 0;
}
} // namespace

// The Linux layer against a private bus that plays both the system and the session bus.
class tst_HbSystemSignalsLinuxBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sessionFacts();
    void colourSchemeFromPortal();
    void logindNotifications_data();
    void logindNotifications();
    void portalSettingChanged();
    void impostorIsIgnored();
    void stopEndsNotifications();
    void sleepLockHeldUntilHandled_data();
    void sleepLockHeldUntilHandled();
    void stopReleasesTheLock();
    void systemSignalsOverTheBus();

private:
    static QDBusMessage logindSignal(const QString &name, bool start);
    static QDBusMessage portalSignal(const QString &key, uint value);
    // Returns once everything the fakes sent so far has been delivered.
    void drain();
    void startBackend();

    test::PrivateBus m_bus;
    QString m_address;
    QThread m_fakeThread;
    // Null until initTestCase gets past the check for dbus-daemon; deleted when m_fakeThread
    // finishes.
    FakeServices *m_fakes = nullptr;
    std::unique_ptr<HbSystemSignalsLinux> m_backend;
    // Events heard by m_backend with the name that came along; tests with a backend of their own
    // use a local list.
    QList<QPair<Event, QString>> m_events;
};

void tst_HbSystemSignalsLinuxBus::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    if (!test::PrivateBus::isInstalled())
        QSKIP("dbus-daemon is not installed");
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    m_address = m_bus.address();

    // Before anything in this process opens a bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
    // One daemon serves as both buses, so logind and the portal can share the fakes' single
    // connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

    // Without a parent, because an object that has one cannot be moved to another thread.
    m_fakes = new FakeServices;
    m_fakes->moveToThread(&m_fakeThread);
    connect(&m_fakeThread, &QThread::finished, m_fakes, &QObject::deleteLater);
    m_fakeThread.start();
    bool ready = false;
    // The return value of invokeMethod only says that the call was made; whether setUp succeeded
    // arrives in ready.
    QVERIFY(QMetaObject::invokeMethod(m_fakes, "setUp", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ready),
                                      Q_ARG(QString, m_address)));
    QVERIFY(ready);
}

void tst_HbSystemSignalsLinuxBus::cleanupTestCase()
{
    // The backend goes before the services it talks to, and the daemon goes last.
    m_backend.reset();
    // There is nothing to take down when initTestCase ended before creating the fakes.
    if (m_fakes) {
        // Before quit(): a blocking call to a thread without an event loop would never return.
        QMetaObject::invokeMethod(m_fakes, "tearDown", Qt::BlockingQueuedConnection);
        m_fakeThread.quit();
        m_fakeThread.wait();
    }
    m_bus.stop();
}

void tst_HbSystemSignalsLinuxBus::init()
{
    startBackend();
}

void tst_HbSystemSignalsLinuxBus::cleanup()
{
    // Destroyed before the list is cleared, so that nothing can append to it in between.
    m_backend.reset();
    m_events.clear();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSystemSignalsLinuxBus::startBackend()
{
    m_backend = std::make_unique<HbSystemSignalsLinux>();
    m_backend->start([this](Event event, const QString &name) { m_events.append({event, name}); });
    // The portal's first answer arrives on its own; wait for it so tests start from it.
    QTRY_COMPARE(m_backend->desktopColorScheme(), ColorScheme::Dark);
    // Drops the theme change that came with the portal's first answer; otherwise each test would
    // have to count it.
    m_events.clear();
}

// Builds what logind sends on both sides of a sleep or shutdown: true ahead of it, false once it
// is over or called off.
QDBusMessage tst_HbSystemSignalsLinuxBus::logindSignal(const QString &name, bool start)
{
    QDBusMessage message = QDBusMessage::createSignal(kLogindPath, kLogindManager, name);
    message << start;
    return message;
}

// The value sits in a single variant here, unlike the doubly wrapped answer of FakePortal::Read.
QDBusMessage tst_HbSystemSignalsLinuxBus::portalSignal(const QString &key, uint value)
{
    QDBusMessage message = QDBusMessage::createSignal(kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"));
    message << kAppearance << key << QVariant::fromValue(QDBusVariant(QVariant(value)));
    return message;
}

void tst_HbSystemSignalsLinuxBus::drain()
{
    // Takes the fakes' connection because the signals under test went out on it.
    QVERIFY(test::drainBuses(m_fakes->connection()));
}

void tst_HbSystemSignalsLinuxBus::sessionFacts()
{
    QVERIFY(m_backend->isRemoteSession());
    QCOMPARE(m_backend->sessionId(), QStringLiteral("7"));
}

void tst_HbSystemSignalsLinuxBus::colourSchemeFromPortal()
{
    // A fresh backend hears the portal's preference as a theme change.
    HbSystemSignalsLinux backend;
    // A list of its own: init() has already cleared the first theme change of m_backend.
    QList<QPair<Event, QString>> events;
    backend.start([&events](Event event, const QString &name) { events.append({event, name}); });
    QTRY_COMPARE(events.size(), 1);
    QCOMPARE(events.at(0).first, Event::ThemeChanged);
    QCOMPARE(events.at(0).second, QStringLiteral("org.freedesktop.appearance color-scheme"));
    QCOMPARE(backend.desktopColorScheme(), ColorScheme::Dark);
}

void tst_HbSystemSignalsLinuxBus::logindNotifications_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QList<int>>("events");

    QTest::newRow("going to sleep") << QStringLiteral("PrepareForSleep") << true << QList<int> {int(Event::Suspend)};
    QTest::newRow("woken up") << QStringLiteral("PrepareForSleep") << false << QList<int> {int(Event::Resume)};
    QTest::newRow("shutting down") << QStringLiteral("PrepareForShutdown") << true << QList<int> {int(Event::Shutdown)};
    // A cancelled shutdown is no event for the listeners; it only matters for the lock, see
    // sleepLockHeldUntilHandled.
    QTest::newRow("shutdown cancelled") << QStringLiteral("PrepareForShutdown") << false << QList<int> {};
}

void tst_HbSystemSignalsLinuxBus::logindNotifications()
{
    QFETCH(QString, signal);
    QFETCH(bool, start);
    QFETCH(QList<int>, events);

    QVERIFY(m_fakes->send(logindSignal(signal, start)));
    drain();
    QList<int> heard;
    for (const auto &event : std::as_const(m_events))
        heard.append(int(event.first));
    // The whole list is compared, so a surplus event fails the row as much as a missing one.
    QCOMPARE(heard, events);
    if (!events.isEmpty())
        QCOMPARE(m_events.at(0).second, QStringLiteral("%1(%2)").arg(signal, start ? "true" : "false"));
}

void tst_HbSystemSignalsLinuxBus::portalSettingChanged()
{
    // Sent with 1, which would mean dark for the colour scheme. One event and a light result below
    // show that the other key was passed over.
    QVERIFY(m_fakes->send(portalSignal(QStringLiteral("accent-color"), 1)));
    QVERIFY(m_fakes->send(portalSignal(kColorScheme, 2)));
    drain();
    QCOMPARE(m_events.size(), 1);
    QCOMPARE(m_events.at(0).first, Event::ThemeChanged);
    QCOMPARE(m_backend->desktopColorScheme(), ColorScheme::Light);

    m_events.clear();
    // Going from light to no preference is still a change and brings an event.
    QVERIFY(m_fakes->send(portalSignal(kColorScheme, 0)));   // no preference
    drain();
    QCOMPARE(m_events.size(), 1);
    QVERIFY(m_backend->desktopColorScheme() != ColorScheme::Dark);
}

void tst_HbSystemSignalsLinuxBus::impostorIsIgnored()
{
    // Anyone on the bus can send a signal with logind's path; only logind's name counts.
    QDBusConnection impostor = QDBusConnection::connectToBus(m_address, QStringLiteral("impostor"));
    QVERIFY(impostor.isConnected());
    // From logind itself this signal means Event::Shutdown, as the "shutting down" row shows, so
    // an empty list proves that the sender was checked.
    QVERIFY(impostor.send(logindSignal(QStringLiteral("PrepareForShutdown"), true)));
    // A round trip on the impostor's connection: its signal has been routed after this.
    const QDBusMessage reply = impostor.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    drain();
    QVERIFY(m_events.isEmpty());
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

void tst_HbSystemSignalsLinuxBus::stopEndsNotifications()
{
    m_backend->stop();
    QVERIFY(m_fakes->send(logindSignal(QStringLiteral("PrepareForSleep"), true)));
    // A second backend sees its own copy; once it has, ours would have too.
    HbSystemSignalsLinux witness;
    QList<Event> seen;
    witness.start([&seen](Event event, const QString &) { seen.append(event); });
    // Shows that the witness hears the bus before the second signal goes out; the first was sent
    // before it existed.
    QTRY_VERIFY(seen.contains(Event::ThemeChanged));   // the portal's first answer
    QVERIFY(m_fakes->send(logindSignal(QStringLiteral("PrepareForSleep"), true)));
    QTRY_VERIFY(seen.contains(Event::Suspend));
    QVERIFY(m_events.isEmpty());
}

void tst_HbSystemSignalsLinuxBus::sleepLockHeldUntilHandled_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("event");
    QTest::newRow("sleep") << QStringLiteral("PrepareForSleep") << int(Event::Suspend);
    QTest::newRow("shutdown") << QStringLiteral("PrepareForShutdown") << int(Event::Shutdown);
}

// The delay lock lasts until the listeners have handled the suspend or shutdown (the state is
// saved then), and is taken again once the system is back or the shutdown was called off.
void tst_HbSystemSignalsLinuxBus::sleepLockHeldUntilHandled()
{
    QFETCH(QString, signal);
    QFETCH(int, event);

    // lastLock() tells of the newest lock from any backend. With the one from init() gone, it
    // belongs to the backend below.
    m_backend.reset();
    HbSystemSignalsLinux backend;
    bool heldWhileHandled = false;
    const FakeManager *manager = m_fakes->manager();
    backend.start([&](Event delivered, const QString &) {
        // Checked from inside the callback, the moment a listener would save its state: the
        // backend must still claim the lock, and the pipe must agree.
        if (int(delivered) == event)
            heldWhileHandled = backend.holdsSleepLock() && !isReleased(manager->lastLock());
    });
    QTRY_VERIFY(backend.holdsSleepLock());
    // Remembered so that the lock can be checked after its release and told from the one taken
    // later.
    const int first = manager->lastLock();
    QCOMPARE(manager->calls().constLast(),
             (QStringList{QStringLiteral("sleep:shutdown"), QStringLiteral("Quillmaren"),
                          QStringLiteral("Saving the break state before the system sleeps or shuts down"),
                          QStringLiteral("delay")}));
    QVERIFY(!isReleased(first));

    QVERIFY(m_fakes->send(logindSignal(signal, true)));
    drain();
    QVERIFY(heldWhileHandled);
    // Now that the callback has returned, the pipe has to show that every copy is closed, not just
    // that the backend says so.
    QVERIFY(isReleased(first));
    QVERIFY(!backend.holdsSleepLock());

    // Ends the sleep or calls off the shutdown; both rows must lead to a new lock, though the
    // second brings no event.
    QVERIFY(m_fakes->send(logindSignal(signal, false)));
    drain();
    QTRY_VERIFY(backend.holdsSleepLock());
    // The manager keeps the first reading end open, so a different number does mean a new pipe.
    QVERIFY(manager->lastLock() != first);
    QVERIFY(!isReleased(manager->lastLock()));
}

void tst_HbSystemSignalsLinuxBus::stopReleasesTheLock()
{
    // Only once the lock is held does lastLock() below refer to it.
    QTRY_VERIFY(m_backend->holdsSleepLock());
    const int lock = m_fakes->manager()->lastLock();
    m_backend->stop();
    QVERIFY(!m_backend->holdsSleepLock());
    // isReleased does not wait, so stop() must have closed the lock by the time it returned.
    QVERIFY(isReleased(lock));
}

void tst_HbSystemSignalsLinuxBus::systemSignalsOverTheBus()
{
    test::ManualClock clock;
    // Leaves the backend owned by systemSignals as the only one listening.
    m_backend.reset();
    auto backend = std::make_unique<HbSystemSignalsLinux>();
    HbSystemSignalsLinux *raw = backend.get();
    // Takes ownership of the backend and empties the unique_ptr; raw points to the same object and
    // must not be used after systemSignals is gone.
    HbSystemSignals_ systemSignals(std::move(backend));
    QSignalSpy remote(&systemSignals, &HbSystemSignals_::desktopRemote);
    QSignalSpy suspend(&systemSignals, &HbSystemSignals_::suspend);
    QSignalSpy theme(&systemSignals, &HbSystemSignals_::themeChanged);

    // The spies are already attached, since this first step of the clock announces the remote
    // session.
    clock.advance(1);
    QCOMPARE(remote.count(), 1);   // logind says the session is remote
    // The portal's answer comes over the bus, which the manual clock does not drive, hence the
    // wait in real time.
    QTRY_COMPARE(theme.count(), 1);   // the portal prefers dark
    QCOMPARE(systemSignals.systemTheme(), HbSystemTheme::DARK);

    clock.advance(3000);
    QVERIFY(m_fakes->send(logindSignal(QStringLiteral("PrepareForSleep"), true)));
    QTRY_COMPARE(suspend.count(), 1);
    Q_UNUSED(raw)
}

QM_TEST_GUILESS_MAIN(tst_HbSystemSignalsLinuxBus)
#include "tst_HbSystemSignalsLinuxBus.moc"
