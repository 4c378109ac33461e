// SPDX-License-Identifier: MIT
#include "platform/HbInputWayland.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "platform/HbLogindNames.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"

#include <cerrno>
#include <cstring>

#include <poll.h>

namespace {
const QString kCategory = QStringLiteral("platform.InputWayland");

const QString kMonitorService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kMonitorInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

const QString &kLogindService = HbLogindNames::kService;
const QString &kLogindPath = HbLogindNames::kPath;
const QString &kLogindManager = HbLogindNames::kManager;
const QString &kLogindSession = HbLogindNames::kSession;
const QString &kOwnSessionPath = HbLogindNames::kOwnSessionPath;
const QString &kProperties = HbLogindNames::kProperties;
const QString kIdleHint = QStringLiteral("IdleHint");

// A second without input is idle: the pulses count activity per second.
constexpr quint32 kIdleAfterMs = 1000;
constexpr int kActivityIntervalMs = 1000;
// Monitors answer at once when they run; start-up never waits long for one that hangs.
constexpr int kCallTimeoutMs = 1000;

// Process-wide, shared by all instances and not reset by stop(), so a restarted backend does not
// repeat its warnings.
bool g_leftOutReported = false;
bool g_hotkeyReported = false;
bool g_vanishedReported = false;

void logOnce(bool &done, int level, const QString &message)
{
    if (done)
        return;
    done = true;
    HbLogger_::instance()->log(level, kCategory, message);
}

// Without auto-start the bus does not launch the service just to answer. Where it is not running
// the call fails, and start() goes on to the next source.
QDBusMessage monitorCall(const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kMonitorService, kMonitorPath, kMonitorInterface, method);
    call.setAutoStartService(false);
    return call;
}

// A property read over D-Bus arrives wrapped in a QDBusVariant, possibly more than one deep. The
// loop peels until a plain value is left; a value that is not wrapped comes back unchanged.
QVariant unwrap(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

// The connection to the compositor and the objects bound on it.
struct HbInputWayland::Wayland
{
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    ext_idle_notifier_v1 *notifier = nullptr;
    ext_idle_notification_v1 *notification = nullptr;
    QSocketNotifier *readable = nullptr;

    // Works on a half-built connection too, since pointers not reached yet are null. The order
    // matters: the proxies live on the display, so they go first and the disconnect comes last.
    ~Wayland()
    {
        // It may be the one whose signal is being handled.
        if (readable) {
            readable->setEnabled(false);
            // Deleting the notifier directly would destroy it inside its own activated signal when
            // onWaylandReadable() ends the connection. Disabled now, it fires no more until the
            // event loop deletes it.
            readable->deleteLater();
        }
        if (notification)
            ext_idle_notification_v1_destroy(notification);
        if (notifier)
            ext_idle_notifier_v1_destroy(notifier);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    // Runs while roundTrip() dispatches, once per object the compositor announces. The first
    // notifier and the first seat are kept; with two seats, the idleness of the second is not
    // asked about.
    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
    {
        auto *self = static_cast<Wayland *>(data);
        if (!self->notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            self->notifier = static_cast<ext_idle_notifier_v1 *>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (!self->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
            // Version 1: the seat only names whose idleness we ask about.
            self->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }
    // Does nothing, but must exist: libwayland aborts when an event arrives for an empty listener
    // entry.
    static void globalRemove(void *, wl_registry *, uint32_t) {}

    // wl_display_roundtrip without waiting forever for a compositor that hangs.
    bool roundTrip(int timeoutMs)
    {
        // The compositor answers the sync after the requests sent before it. Once done is set, the
        // announcements asked for by the registry request have therefore been dispatched as well.
        bool done = false;
        static const wl_callback_listener listener = {
            [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
        wl_callback *callback = wl_display_sync(display);
        wl_callback_add_listener(callback, &listener, &done);
        const QDeadlineTimer deadline(timeoutMs);
        bool failed = false;
        while (!done && !failed) {
            // Nonzero means events are already queued. They must be dispatched before the socket
            // may be read, or the answer could sit in the queue while poll waits for new data.
            if (wl_display_prepare_read(display) != 0) {
                failed = wl_display_dispatch_pending(display) < 0;
                continue;
            }
            // Requests are buffered until flushed. Without this the compositor would not see the
            // sync, and the poll would run into its timeout.
            wl_display_flush(display);
            pollfd poll {wl_display_get_fd(display), POLLIN, 0};
            int ready = 0;
            do {
                // The remaining time is worked out again for each wait, so interruptions and
                // unrelated events do not extend the limit: with 1000 ms in all and 300 used, this
                // waits at most 700.
                ready = ::poll(&poll, 1, int(deadline.remainingTime()));
            } while (ready < 0 && errno == EINTR);
            if (ready <= 0) {
                // A successful prepare_read must be followed by a read or a cancel; left open, it
                // would block later readers of this display.
                wl_display_cancel_read(display);
                failed = true;
                break;
            }
            failed = wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0;
        }
        // The listener writes to a local variable, so the callback has to go before this function
        // returns, above all after a timeout, when the answer may still be on its way.
        wl_callback_destroy(callback);
        return done;
    }
};

bool HbInputWayland::isWaylandSession()
{
    // Either variable is enough. With XDG_SESSION_TYPE alone, startIdleNotify() declines, but
    // GNOME's monitor and logind can still answer.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
}

HbInputWayland::HbInputWayland(QObject *parent)
    : QObject(parent)
    , m_pulse(new HbSignal(this))
{
    m_pulse->setSingleShot(false);
    m_pulse->setInterval(kActivityIntervalMs);
    m_pulse->callOnTimeout(this, [this] { sendActivity(); });
}

HbInputWayland::~HbInputWayland()
{
    // Takes back watches and subscriptions while the members they use still exist.
    stop();
}

HbInputBackend::StartResult HbInputWayland::start(RecordHandler onRecord, HotkeyHandler)
{
    // A second start() begins from a clean state: no source, not active, no watch left from the
    // run before.
    stop();
    // Set before any source is tried: a source that finds the user active calls setActive(true),
    // which delivers the first record before start() returns.
    m_onRecord = std::move(onRecord);
    if (startGnome())
        m_source = Source::GnomeIdleMonitor;
    else if (startIdleNotify())
        m_source = Source::IdleNotify;
    else if (startLogind())
        m_source = Source::Logind;
    if (m_source == Source::None) {
        m_onRecord = nullptr;
        return {Step::Unavailable, 0};
    }
    // Indexed by the value of Source, so the order must follow the enum: IdleNotify is 2 and picks
    // the third text. The empty first entry belongs to None, which has returned above.
    static const char *const names[] = {"", "GNOME's idle monitor", "the compositor's ext-idle-notify-v1",
                                        "logind's idle hint"};
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory,
                               QStringLiteral("Wayland session: activity comes from %1.")
                                   .arg(QLatin1String(names[int(m_source)])));
    logOnce(g_leftOutReported, HbLogLevel::WARNING,
            QStringLiteral("Wayland session: key presses, mouse clicks, the wheel, typing speed and the foreground "
                           "program are not recorded; keyboard and mouse statistics stay zero."));
    return {};
}

void HbInputWayland::stop()
{
    // Each of the three returns without effect when its source is not running, so stop() may be
    // called before any start() or twice in a row.
    stopGnome();
    stopIdleNotify();
    stopLogind();
    m_pulse->stop();
    // Set directly instead of through setActive(false), which would ask GNOME's monitor for a new
    // user-active watch while m_source still names it.
    m_active = false;
    m_source = Source::None;
    m_onRecord = nullptr;
}

QString HbInputWayland::executablePath(quint32)
{
    return {};
}

bool HbInputWayland::registerHotkey(int, quint32, int)
{
    logOnce(g_hotkeyReported, HbLogLevel::WARNING,
            QStringLiteral("Wayland session: the global hotkey is unavailable."));
    return false;
}

void HbInputWayland::setActive(bool active)
{
    // Repeated reports of the same state end here, so they neither send an extra record nor arm a
    // second user-active watch.
    if (active == m_active)
        return;
    m_active = active;
    HB_LOG(HbLogLevel::DEBUG, kCategory, active ? QStringLiteral("User active.") : QStringLiteral("User idle."));
    if (!active) {
        // The pulse stops before the return is watched for; from here on the next record waits for
        // a source to report activity.
        m_pulse->stop();
        if (m_source == Source::GnomeIdleMonitor)
            addUserActiveWatch();
        return;
    }
    // Seen at once, then once a second with the pulses.
    sendActivity();
    m_pulse->startOnPhase();
}

void HbInputWayland::sendActivity()
{
    if (!m_active || !m_onRecord)
        return;
    // Not a mouse record: the recorder drops mouse input that did not move, and the mouse
    // statistics would count use nobody measured. Device activity is all the monitor knows.
    Record record;
    record.kind = Kind::Hid;
    m_onRecord(record);
}

void HbInputWayland::lost(const QString &why)
{
    // A monitor that comes and goes is worth one warning per process.
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Idle monitor lost => %1.").arg(why));
    logOnce(g_vanishedReported, HbLogLevel::WARNING,
            QStringLiteral("The idle monitor went away => %1. Activity is not recorded until it is back.").arg(why));
    // m_source and the record handler stay, so that onMonitorRegistered() can take up GNOME's
    // monitor again without a new start(). m_active is cleared directly because setActive(false)
    // would call the service that has just gone.
    m_pulse->stop();
    m_active = false;
}

// ---------------------------------------------------------------------------------------
// GNOME's idle monitor

bool HbInputWayland::startGnome()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Subscribed first, so that no firing of our watches goes by.
    bus.connect(kMonitorService, kMonitorPath, kMonitorInterface, QStringLiteral("WatchFired"), this,
                SLOT(onWatchFired(uint)));
    // On failure the subscription made above is undone here, since stopGnome() does nothing as
    // long as there is no service watcher.
    if (!armGnome()) {
        bus.disconnect(kMonitorService, kMonitorPath, kMonitorInterface, QStringLiteral("WatchFired"), this,
                       SLOT(onWatchFired(uint)));
        return false;
    }
    // Created after the monitor has answered. A non-null watcher is also the mark by which
    // stopGnome() knows there is something to take back.
    m_monitorWatcher = new QDBusServiceWatcher(kMonitorService, bus,
                                               QDBusServiceWatcher::WatchForRegistration
                                                   | QDBusServiceWatcher::WatchForUnregistration,
                                               this);
    connect(m_monitorWatcher, &QDBusServiceWatcher::serviceRegistered, this, &HbInputWayland::onMonitorRegistered);
    connect(m_monitorWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &HbInputWayland::onMonitorUnregistered);
    return true;
}

bool HbInputWayland::armGnome()
{
    // Shared by the first start and by the monitor's return. Both calls block, each for at most
    // kCallTimeoutMs; a monitor that fails the first one is given up without trying the second.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage add = monitorCall(QStringLiteral("AddIdleWatch"));
    add << quint64(kIdleAfterMs);
    const QDBusMessage added = bus.call(add, QDBus::Block, kCallTimeoutMs);
    if (added.type() != QDBusMessage::ReplyMessage || added.arguments().isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("No GNOME idle monitor => %1.").arg(added.errorMessage()));
        return false;
    }
    m_idleWatch = added.arguments().constFirst().toUInt();
    // The idle time gives the state to begin with: 300 ms counts as active, 5000 ms as idle. An
    // unanswered call counts as idle too, so recording waits for the user-active watch instead of
    // assuming use.
    const QDBusMessage idle = bus.call(monitorCall(QStringLiteral("GetIdletime")), QDBus::Block, kCallTimeoutMs);
    const bool idleNow = idle.type() != QDBusMessage::ReplyMessage || idle.arguments().isEmpty()
                         || idle.arguments().constFirst().toULongLong() >= kIdleAfterMs;
    m_source = Source::GnomeIdleMonitor;
    if (idleNow)
        addUserActiveWatch();
    else
        setActive(true);
    return true;
}

void HbInputWayland::addUserActiveWatch()
{
    // Each request takes a number of its own. If this one is 3 and the monitor leaves the bus
    // before answering, the counter moves to 4 and the late answer is dropped, so an id from the
    // old monitor is not stored.
    const int generation = ++m_activeWatchGeneration;
    // Asynchronous, because this also runs from setActive() each time the user goes idle, and a
    // slow monitor would otherwise hold up the event loop.
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(monitorCall(QStringLiteral("AddUserActiveWatch")), kCallTimeoutMs),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *finished) {
        // Deferred, as the watcher is still emitting the signal being handled.
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // Checked before the reply's type, so that an outdated request that failed is not logged
        // as an error either.
        if (generation != m_activeWatchGeneration)
            return;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Could not watch for the user's return => %1.")
                                           .arg(reply.errorMessage()));
            return;
        }
        m_activeWatch = reply.arguments().constFirst().toUInt();
    });
}

void HbInputWayland::onWatchFired(uint id)
{
    // 0 marks a watch that is not armed in both id fields, so an id of 0 would match one of them
    // by mistake.
    if (m_source != Source::GnomeIdleMonitor || id == 0)
        return;
    if (id == m_activeWatch) {
        // A user-active watch fires once; the next idle arms another.
        m_activeWatch = 0;
        setActive(true);
    } else if (id == m_idleWatch) {
        // The idle watch keeps its id, unlike the user-active one: it stays armed and reports the
        // next idle spell as well.
        setActive(false);
    }
}

void HbInputWayland::onMonitorRegistered()
{
    // A nonzero idle watch means the monitor is already armed; going on would add a second watch
    // and lose the id of the first.
    if (m_source != Source::GnomeIdleMonitor || m_idleWatch != 0)
        return;
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("The idle monitor is back."));
    armGnome();
}

void HbInputWayland::onMonitorUnregistered()
{
    if (m_source != Source::GnomeIdleMonitor)
        return;
    // Its watches went with it.
    m_idleWatch = 0;
    m_activeWatch = 0;
    ++m_activeWatchGeneration;
    lost(QStringLiteral("%1 left the session bus").arg(kMonitorService));
}

void HbInputWayland::stopGnome()
{
    if (!m_monitorWatcher)
        return;
    // Goes first, so that a monitor coming back cannot arm new watches while the old ones are
    // being removed.
    delete m_monitorWatcher;
    m_monitorWatcher = nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.disconnect(kMonitorService, kMonitorPath, kMonitorInterface, QStringLiteral("WatchFired"), this,
                   SLOT(onWatchFired(uint)));
    // Drops the answer to an AddUserActiveWatch call still under way; it would otherwise set
    // m_activeWatch after the stop.
    ++m_activeWatchGeneration;
    // The session bus connection is shared and stays open, so the watches are removed one by one.
    // The messages are sent without waiting for an answer, which keeps stop() from blocking.
    for (uint *watch : {&m_idleWatch, &m_activeWatch}) {
        if (*watch == 0)
            continue;
        QDBusMessage remove = monitorCall(QStringLiteral("RemoveWatch"));
        remove << *watch;
        bus.send(remove);
        *watch = 0;
    }
}

// ---------------------------------------------------------------------------------------
// ext-idle-notify-v1

bool HbInputWayland::startIdleNotify()
{
    // With the variable unset, wl_display_connect(nullptr) would try a default socket name instead
    // of failing.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    // Held locally until everything is in place: each early return below destroys it, which closes
    // whatever had been opened by then.
    auto wayland = std::make_unique<Wayland>();
    wayland->display = wl_display_connect(nullptr);
    if (!wayland->display) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("No Wayland compositor => %1.").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // Static because libwayland keeps the pointer to the listener instead of copying it.
    static const wl_registry_listener registryListener = {&Wayland::global, &Wayland::globalRemove};
    wayland->registry = wl_display_get_registry(wayland->display);
    wl_registry_add_listener(wayland->registry, &registryListener, wayland.get());
    // The binding happens inside this call, through Wayland::global(). Afterwards both pointers
    // must be set, since the notification needs the notifier and the seat.
    if (!wayland->roundTrip(kCallTimeoutMs) || !wayland->notifier || !wayland->seat) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("The compositor offers no ext-idle-notify-v1."));
        return false;
    }
    // The order is the protocol's: first the event for going idle, then the one for resuming.
    static const ext_idle_notification_v1_listener listener = {
        [](void *data, ext_idle_notification_v1 *) { static_cast<HbInputWayland *>(data)->setActive(false); },
        [](void *data, ext_idle_notification_v1 *) { static_cast<HbInputWayland *>(data)->setActive(true); },
    };
    wayland->notification = ext_idle_notifier_v1_get_idle_notification(wayland->notifier, kIdleAfterMs, wayland->seat);
    ext_idle_notification_v1_add_listener(wayland->notification, &listener, this);
    // EAGAIN means the socket is full for the moment. The rest stays buffered and goes out with a
    // later flush, such as the one in onWaylandReadable().
    if (wl_display_flush(wayland->display) < 0 && errno != EAGAIN)
        return false;
    wayland->readable = new QSocketNotifier(wl_display_get_fd(wayland->display), QSocketNotifier::Read, this);
    connect(wayland->readable, &QSocketNotifier::activated, this, [this] { onWaylandReadable(); });
    // Moving the pointer leaves the object where it is, so the address given to the registry
    // listener stays valid.
    m_wayland = std::move(wayland);
    m_source = Source::IdleNotify;
    // The protocol tells of idleness only after a second without input: until then the user
    // counts as active, as whoever just started us is.
    setActive(true);
    return true;
}

void HbInputWayland::onWaylandReadable()
{
    if (!m_wayland)
        return;
    wl_display *display = m_wayland->display;
    bool failed = false;
    // Reads when nothing is queued; otherwise prepare_read refuses and the queued events are
    // dispatched below. The dispatch is what calls the idle and resume listeners, and through them
    // setActive().
    if (wl_display_prepare_read(display) == 0)
        failed = wl_display_read_events(display) < 0;
    failed = failed || wl_display_dispatch_pending(display) < 0;
    wl_display_flush(display);
    if (!failed)
        return;
    // Fetched before stopIdleNotify(), which frees the display. If libwayland recorded no error,
    // the message falls back to EPIPE.
    const int error = wl_display_get_error(display);
    stopIdleNotify();
    lost(QStringLiteral("the Wayland connection ended (%1)")
             .arg(QString::fromLocal8Bit(std::strerror(error ? error : EPIPE))));
}

void HbInputWayland::stopIdleNotify()
{
    m_wayland.reset();
}

// ---------------------------------------------------------------------------------------
// logind

bool HbInputWayland::startLogind()
{
    // Takes three blocking calls: the session's id, the object path for that id, then the current
    // IdleHint. Each must answer within kCallTimeoutMs, or logind is not used.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    // Signals come from the session's own path, not from "auto".
    QDBusMessage getId = QDBusMessage::createMethodCall(kLogindService, kOwnSessionPath, kProperties,
                                                        QStringLiteral("Get"));
    getId << kLogindSession << QStringLiteral("Id");
    getId.setAutoStartService(false);
    const QDBusMessage id = bus.call(getId, QDBus::Block, kCallTimeoutMs);
    if (id.type() != QDBusMessage::ReplyMessage || id.arguments().isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("No logind session => %1.").arg(id.errorMessage()));
        return false;
    }
    QDBusMessage getSession = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager,
                                                             QStringLiteral("GetSession"));
    getSession << unwrap(id.arguments().constFirst()).toString();
    getSession.setAutoStartService(false);
    const QDBusMessage session = bus.call(getSession, QDBus::Block, kCallTimeoutMs);
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("No logind session => %1.").arg(session.errorMessage()));
        return false;
    }
    // A path that is not empty means the signal is subscribed, and stopLogind() relies on that.
    // When the subscription fails, the path is therefore cleared again.
    m_sessionPath = session.arguments().constFirst().value<QDBusObjectPath>().path();
    if (m_sessionPath.isEmpty()
        || !bus.connect(kLogindService, m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                        SLOT(onLogindPropertiesChanged(QString, QVariantMap, QStringList)))) {
        m_sessionPath.clear();
        return false;
    }
    // Read after subscribing, so that a hint changing in between still arrives as a signal.
    QDBusMessage getHint = QDBusMessage::createMethodCall(kLogindService, m_sessionPath, kProperties,
                                                          QStringLiteral("Get"));
    getHint << kLogindSession << kIdleHint;
    const QDBusMessage hint = bus.call(getHint, QDBus::Block, kCallTimeoutMs);
    if (hint.type() != QDBusMessage::ReplyMessage || hint.arguments().isEmpty()) {
        // The subscription already exists at this point and has to be taken back.
        stopLogind();
        return false;
    }
    m_source = Source::Logind;
    // The hint says idle, so it is negated: false starts the pulses. True changes nothing here,
    // because m_active is already false after the stop() in start().
    setActive(!unwrap(hint.arguments().constFirst()).toBool());
    return true;
}

void HbInputWayland::onLogindPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                               const QStringList &invalidated)
{
    // The signal covers the session's other interfaces too; those are skipped.
    if (m_source != Source::Logind || interface != kLogindSession)
        return;
    // The signal either carries the new value or just names the property as invalidated. In the
    // second case the value has to be fetched.
    if (const auto hint = changed.constFind(kIdleHint); hint != changed.cend())
        setActive(!unwrap(*hint).toBool());
    else if (invalidated.contains(kIdleHint))
        readIdleHint();
}

// Asynchronous, so a slow logind does not hold up the event loop. The source is checked again when
// the answer comes, as stop() may have run meanwhile; a failed answer leaves the state as it was.
void HbInputWayland::readIdleHint()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kLogindService, m_sessionPath, kProperties, QStringLiteral("Get"));
    get << kLogindSession << kIdleHint;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        if (m_source == Source::Logind && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            setActive(!unwrap(reply.arguments().constFirst()).toBool());
    });
}

void HbInputWayland::stopLogind()
{
    if (m_sessionPath.isEmpty())
        return;
    // The arguments must match those of the connect in startLogind(), so the path is cleared only
    // afterwards.
    QDBusConnection::systemBus().disconnect(kLogindService, m_sessionPath, kProperties,
                                            QStringLiteral("PropertiesChanged"), this,
                                            SLOT(onLogindPropertiesChanged(QString, QVariantMap, QStringList)));
    m_sessionPath.clear();
}
