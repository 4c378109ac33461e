// SPDX-License-Identifier: MIT
#include "platform/HbSystemSignalsLinux.h"

#include "core/HbLogger.h"
#include "platform/HbLogindNames.h"
#include "platform/HbX11WindowManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QSessionManager>
#include <QThread>

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kCategory = QStringLiteral("platform.SystemSignals");

const QString &kLogindService = HbLogindNames::kService;
const QString &kLogindPath = HbLogindNames::kPath;
const QString &kLogindManager = HbLogindNames::kManager;
const QString &kLogindSession = HbLogindNames::kSession;
const QString &kOwnSessionPath = HbLogindNames::kOwnSessionPath;
const QString &kProperties = HbLogindNames::kProperties;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// logind answers at once when it runs; never wait long for a bus that hangs.
constexpr int kSessionReadTimeoutMs = 1000;
constexpr int kPortalReadTimeoutMs = 10000;
// A window manager answers in milliseconds; one that does not holds the GUI thread no longer.
constexpr int kWindowManagerTimeoutMs = 500;

// Each missing source is worth one line per process, not one per start.
void logOnce(bool &done, int level, const QString &message)
{
    if (done)
        return;
    done = true;
    HbLogger_::instance()->log(level, kCategory, message);
}
bool g_systemBusReported = false;
bool g_sessionReported = false;
bool g_sessionBusReported = false;
bool g_portalReported = false;
bool g_sleepLockReported = false;

QVariant unwrap(QVariant value)
{
    // The portal's Read wraps the value in one variant more than its signal does.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

// Qt's X11 backend logs this when the X server has gone away (the session ended or the
// server died) and calls exit(1) right after it, from the GUI thread's event loop. The
// message handler is the last moment at which the process can still save.
const QString kX11ConnectionBroke = QStringLiteral("The X11 connection broke");

// Installed once per process and never removed (a handler installed after ours may chain to
// it); it only looks for the message while a backend has been started.
// Messages come from any thread, also while the handler is being installed.
std::atomic<QtMessageHandler> g_nextMessageHandler{nullptr};
bool g_messageHandlerInstalled = false;
std::atomic<HbSystemSignalsLinux *> g_displayWatcher{nullptr};

void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler next = g_nextMessageHandler.load())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type != QtWarningMsg || !message.startsWith(kX11ConnectionBroke))
        return;
    QCoreApplication *app = QCoreApplication::instance();
    HbSystemSignalsLinux *watcher = g_displayWatcher.load();
    if (watcher && app && QThread::currentThread() == app->thread())
        watcher->onDisplayConnectionLost(message);
}
} // namespace

HbSystemSignalsLinux::HbSystemSignalsLinux(QObject *parent)
    : QObject(parent)
{
}

HbSystemSignalsLinux::~HbSystemSignalsLinux()
{
    stop();
}

void HbSystemSignalsLinux::start(Handler handler)
{
    stop();
    m_handler = std::move(handler);
    connectLogind();
    connectPortal();
    if (QGuiApplication *app = guiApplication()) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &) { deliver(Event::Shutdown, QStringLiteral("CommitDataRequest")); });
    }
    if (!g_messageHandlerInstalled) {
        g_messageHandlerInstalled = true;
        g_nextMessageHandler.store(qInstallMessageHandler(onQtMessage));
    }
    g_displayWatcher.store(this);
    m_compositor.watch([this] { deliver(Event::CompositingChanged, QStringLiteral("_NET_WM_CM_S owner")); });
}

void HbSystemSignalsLinux::stop()
{
    HbSystemSignalsLinux *self = this;
    g_displayWatcher.compare_exchange_strong(self, nullptr);
    m_handler = nullptr;
    m_compositor.stop();
    releaseSleepLock();
    disconnectLogind();
    disconnectPortal();
    if (QGuiApplication *app = guiApplication()) {
        app->removeEventFilter(this);
        disconnect(app, &QGuiApplication::commitDataRequest, this, nullptr);
    }
}

void HbSystemSignalsLinux::connectLogind()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        logOnce(g_systemBusReported, HbLogLevel::WARNING,
                QStringLiteral("System bus unavailable => %1. No shutdown, suspend or resume notifications; "
                               "the desktop counts as local.")
                    .arg(bus.lastError().message()));
        return;
    }
    const bool sleep = bus.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"),
                                   this, SLOT(onPrepareForSleep(bool)));
    const bool shutdown = bus.connect(kLogindService, kLogindPath, kLogindManager,
                                      QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool)));
    m_logindConnected = sleep || shutdown;
    if (!sleep || !shutdown) {
        logOnce(g_systemBusReported, HbLogLevel::WARNING,
                QStringLiteral("Could not subscribe to logind => %1.").arg(bus.lastError().message()));
    }
    readSession();
    if (m_logindConnected)
        takeSleepLock();
}

void HbSystemSignalsLinux::takeSleepLock()
{
    if (m_sleepLock >= 0)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing)) {
        logOnce(g_sleepLockReported, HbLogLevel::INFO,
                QStringLiteral("No delay lock from logind => the system bus cannot pass file descriptors."));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << QCoreApplication::applicationName()
         << QStringLiteral("Saving the break state before the system sleeps or shuts down") << QStringLiteral("delay");
    call.setAutoStartService(false);
    const int generation = m_sleepLockGeneration;
    // Asynchronous: start-up never waits for logind.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kSessionReadTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // Released (or stopped) since it was asked for, or held already: the answer's lock
        // closes with the reply.
        if (generation != m_sleepLockGeneration || !m_handler || m_sleepLock >= 0)
            return;
        const QDBusUnixFileDescriptor lock = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                                 ? reply.arguments().constFirst().value<QDBusUnixFileDescriptor>()
                                                 : QDBusUnixFileDescriptor();
        if (!lock.isValid()) {
            logOnce(g_sleepLockReported, HbLogLevel::INFO,
                    QStringLiteral("No delay lock from logind => %1.").arg(reply.errorMessage()));
            return;
        }
        m_sleepLock = ::fcntl(lock.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
        if (m_sleepLock >= 0)
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Holding a delay lock for sleep and shutdown."));
    });
}

void HbSystemSignalsLinux::releaseSleepLock()
{
    ++m_sleepLockGeneration;
    if (m_sleepLock < 0)
        return;
    ::close(m_sleepLock);
    m_sleepLock = -1;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Released the delay lock for sleep and shutdown."));
}

void HbSystemSignalsLinux::disconnectLogind()
{
    if (!m_logindConnected)
        return;
    m_logindConnected = false;
    QDBusConnection bus = QDBusConnection::systemBus();
    bus.disconnect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                   SLOT(onPrepareForSleep(bool)));
    bus.disconnect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForShutdown"), this,
                   SLOT(onPrepareForShutdown(bool)));
}

void HbSystemSignalsLinux::readSession()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    const auto property = [&bus](const QString &name, QString *error) -> QVariant {
        QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kOwnSessionPath, kProperties,
                                                           QStringLiteral("Get"));
        call << kLogindSession << name;
        // Start nothing: a system without logind has no sessions to ask about.
        call.setAutoStartService(false);
        const QDBusMessage reply = bus.call(call, QDBus::Block, kSessionReadTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
            return QVariant();
        }
        return unwrap(reply.arguments().constFirst());
    };
    QString error;
    const QVariant remote = property(QStringLiteral("Remote"), &error);
    if (!remote.isValid()) {
        logOnce(g_sessionReported, HbLogLevel::INFO,
                QStringLiteral("No login session from logind => %1. The desktop counts as local.").arg(error));
        return;
    }
    m_remoteSession = remote.toBool();
    m_sessionId = property(QStringLiteral("Id"), &error).toString();
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Login session %1, remote=%2.").arg(m_sessionId, m_remoteSession ? "true" : "false"));
}

void HbSystemSignalsLinux::connectPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logOnce(g_sessionBusReported, HbLogLevel::INFO,
                QStringLiteral("Session bus unavailable => %1. The desktop's colour scheme is not followed.")
                    .arg(bus.lastError().message()));
        return;
    }
    m_portalConnected = bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"),
                                    this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                                       QStringLiteral("Read"));
    call << kAppearance << kColorScheme;
    // Asynchronous: the portal may still be starting with the session.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kPortalReadTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            logOnce(g_portalReported, HbLogLevel::DEBUG,
                    QStringLiteral("No colour scheme from the desktop portal => %1.").arg(reply.errorMessage()));
            return;
        }
        const ColorScheme before = m_portalColorScheme;
        setPortalColorScheme(reply.arguments().constFirst());
        if (m_portalColorScheme != before)
            deliver(Event::ThemeChanged, QStringLiteral("%1 %2").arg(kAppearance, kColorScheme));
    });
}

void HbSystemSignalsLinux::disconnectPortal()
{
    if (!m_portalConnected)
        return;
    m_portalConnected = false;
    QDBusConnection::sessionBus().disconnect(kPortalService, kPortalPath, kPortalSettings,
                                             QStringLiteral("SettingChanged"), this,
                                             SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void HbSystemSignalsLinux::setPortalColorScheme(const QVariant &value)
{
    // 0 no preference, 1 prefer dark, 2 prefer light.
    bool ok = false;
    const uint scheme = unwrap(value).toUInt(&ok);
    m_portalColorScheme = !ok ? ColorScheme::Unknown
                          : scheme == 1 ? ColorScheme::Dark
                          : scheme == 2 ? ColorScheme::Light
                                        : ColorScheme::Unknown;
}

void HbSystemSignalsLinux::onPrepareForSleep(bool start)
{
    deliver(start ? Event::Suspend : Event::Resume,
            start ? QStringLiteral("PrepareForSleep(true)") : QStringLiteral("PrepareForSleep(false)"));
    // The suspend has been handled (listeners run at once): the system may sleep now.
    if (start)
        releaseSleepLock();
    else if (m_handler)
        takeSleepLock();
}

void HbSystemSignalsLinux::onPrepareForShutdown(bool start)
{
    // false means a shutdown was cancelled: nothing to tell, but the lock is needed again.
    if (start) {
        deliver(Event::Shutdown, QStringLiteral("PrepareForShutdown(true)"));
        releaseSleepLock();
    } else if (m_handler) {
        takeSleepLock();
    }
}

void HbSystemSignalsLinux::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace != kAppearance || key != kColorScheme)
        return;
    setPortalColorScheme(value.variant());
    deliver(Event::ThemeChanged, QStringLiteral("%1 %2").arg(kAppearance, kColorScheme));
}

QVariant HbSystemSignalsLinux::registryValue(const QString &keyPath, const QString &name)
{
    return m_registry.value(keyPath, name);
}

HbSystemSignalsBackend::ColorScheme HbSystemSignalsLinux::desktopColorScheme()
{
    if (m_portalColorScheme != ColorScheme::Unknown)
        return m_portalColorScheme;
    // Qt 6.4 has no colour-scheme hint; a platform theme shows its choice in the palette.
    if (!guiApplication())
        return ColorScheme::Unknown;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
               ? ColorScheme::Dark
               : ColorScheme::Light;
}

quint32 HbSystemSignalsLinux::windowTextColor()
{
    if (!guiApplication())
        return 0x000000;
    return QGuiApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
}

bool HbSystemSignalsLinux::isCompositing()
{
    // Off X11 the window system composes: Wayland always does, offscreen paints with alpha.
    return HbX11Compositor::query().value_or(true);
}

void HbSystemSignalsLinux::syncWithWindowManager()
{
    HbX11WindowManager::sync(kWindowManagerTimeoutMs);
}

std::optional<QMargins> HbSystemSignalsLinux::frameExtents(quintptr window)
{
    return HbX11WindowManager::frameExtents(window, kWindowManagerTimeoutMs);
}

bool HbSystemSignalsLinux::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        deliver(Event::ThemeChanged, QStringLiteral("ApplicationPaletteChange"));
    return QObject::eventFilter(watched, event);
}

void HbSystemSignalsLinux::onDisplayConnectionLost(const QString &message)
{
    if (m_displayLost || !m_handler)
        return;
    m_displayLost = true;
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, kCategory,
                               QStringLiteral("Display connection lost => \"%1\" Saving before the process ends.")
                                   .arg(message));
    // As a session end: the listeners save at once, on this thread. The log is written at exit.
    deliver(Event::Shutdown, QStringLiteral("X11 connection lost"));
}

void HbSystemSignalsLinux::deliver(Event event, const QString &name)
{
    // A copy: the handler may stop us.
    const Handler handler = m_handler;
    if (handler)
        handler(event, name);
}
