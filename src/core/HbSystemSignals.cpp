// SPDX-License-Identifier: MIT
#include "core/HbSystemSignals.h"

#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QRegularExpression>

#include <cmath>

namespace {
const QString kCategory = QStringLiteral("core.SystemSignals");

const QString kPersonalizeKey =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
const QString kHighContrastKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Accessibility\\HighContrast");
const QString kColorsKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Colors");
const QString kTerminalServerKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\");

constexpr qint64 kRepeatWindowMs = 3000;
constexpr int kCheckIntervalMs = 5000;
constexpr uint kHighContrastOn = 0x1;

// Used when no platform layer is installed: nothing arrives, nothing is known.
class NullBackend : public HbSystemSignalsBackend
{
public:
    void start(Handler) override {}
    void stop() override {}
    bool isRemoteSession() override { return false; }
    QString sessionId() override { return QString(); }
    QVariant registryValue(const QString &, const QString &) override { return QVariant(); }
    ColorScheme desktopColorScheme() override { return ColorScheme::Unknown; }
    quint32 windowTextColor() override { return 0x000000; }
    // Every window system but X11 without a compositing manager blends windows.
    bool isCompositing() override { return true; }
};

std::unique_ptr<HbSystemSignalsBackend> orNull(std::unique_ptr<HbSystemSignalsBackend> backend)
{
    if (backend)
        return backend;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("No platform layer installed: no system notifications."));
    return std::make_unique<NullBackend>();
}

double linearChannel(int c)
{
    return c <= 10 ? c / 3294.0 : std::pow(c / 269.0 + 0.0513, 2.4);
}

// "R G B" as the registry keeps system colours; false when it is not three numbers 0..255.
bool parseRgb(const QVariant &value, quint32 *rgb)
{
    const QStringList parts = value.toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    quint32 result = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const uint channel = part.toUInt(&ok);
        if (!ok || channel > 255)
            return false;
        result = (result << 8) | channel;
    }
    *rgb = result;
    return true;
}
} // namespace

HbSystemSignals_ *HbSystemSignals_::instance()
{
    static HbSystemSignals_ *systemSignals = new HbSystemSignals_(HbSystemSignalsBackend::create());
    return systemSignals;
}

HbSystemSignals_::HbSystemSignals_(std::unique_ptr<HbSystemSignalsBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(orNull(std::move(backend)))
{
    const QDateTime now = HbClock::currentDateTime();
    m_lastResume = now;
    m_lastSuspend = now;
    m_lastShutdown = now;

    m_checkTimer = new HbSignal(this);
    m_checkTimer->callOnTimeout(this, [this] { onCheckDesktopType(); });
    m_checkTimer->setInterval(1);

    createMessageWindow();

    // The inverse of the real answer, so that the first check always states the desktop type.
    m_isDesktopRemote = m_forcedDesktopRemote || !checkIsDesktopRemote();
    m_checkTimer->start();
}

HbSystemSignals_::~HbSystemSignals_()
{
    destroyMessageWindow();
}

void HbSystemSignals_::createMessageWindow()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Configuring SystemSignal => %1.").arg(QString::fromLatin1(metaObject()->className())));
    m_serving = true;
    m_backend->start([this](HbSystemSignalsBackend::Event event, const QString &name) {
        onPlatformEvent(event, name);
    });
    m_lastSystemTheme = systemTheme();
    m_compositing = m_backend->isCompositing();
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Compositing => %1.").arg(m_compositing ? QStringLiteral("on") : QStringLiteral("off")));
}

void HbSystemSignals_::destroyMessageWindow()
{
    m_serving = false;
    m_backend->stop();
}

void HbSystemSignals_::onPlatformEvent(HbSystemSignalsBackend::Event event, const QString &name)
{
    if (!m_serving)
        return;
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("System signal - %1").arg(name));
    using Event = HbSystemSignalsBackend::Event;
    switch (event) {
    case Event::Shutdown:
        emitShutdown();
        break;
    case Event::Suspend:
        emitSuspend();
        break;
    case Event::Resume:
        emitResume();
        break;
    case Event::ThemeChanged:
        recheckTheme();
        break;
    case Event::WindowPositionChanged:
        emitWindowPositionChanged();
        break;
    case Event::CompositingChanged:
        recheckCompositing();
        break;
    }
}

void HbSystemSignals_::recheckCompositing()
{
    const bool compositing = m_backend->isCompositing();
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    HB_LOG(HbLogLevel::INFO, kCategory,
           QStringLiteral("Compositing => %1.").arg(compositing ? QStringLiteral("on") : QStringLiteral("off")));
    emit compositingChanged(compositing);
}

void HbSystemSignals_::recheckTheme()
{
    const HbSystemTheme::Flag theme = systemTheme();
    if (theme == m_lastSystemTheme)
        return;
    m_lastSystemTheme = theme;
    emitThemeChanged();
}

bool HbSystemSignals_::accept(QDateTime &lastAccepted, const QString &kind)
{
    const QDateTime now = HbClock::currentDateTime();
    if (now < lastAccepted.addMSecs(kRepeatWindowMs)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("%1 signal rejected.").arg(kind));
        return false;
    }
    lastAccepted = now;
    return true;
}

void HbSystemSignals_::emitShutdown()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitShutdown ()"));
    if (accept(m_lastShutdown, QStringLiteral("Shutdown")))
        emit shutdown();
}

void HbSystemSignals_::emitSuspend()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitSuspend ()"));
    if (accept(m_lastSuspend, QStringLiteral("Suspend")))
        emit suspend();
}

void HbSystemSignals_::emitResume()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitResume ()"));
    if (accept(m_lastResume, QStringLiteral("Resume")))
        emit resume();
}

void HbSystemSignals_::emitThemeChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitThemeChanged ()"));
    emit themeChanged();
}

void HbSystemSignals_::emitWindowPositionChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitWindowPositionChanged ()"));
    emit windowPositionChanged();
}

void HbSystemSignals_::emitDesktopRemote()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitDesktopRemote ()"));
    emit desktopRemote();
}

void HbSystemSignals_::emitDesktopLocal()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::emitDesktopLocal ()"));
    emit desktopLocal();
}

void HbSystemSignals_::setForcedDesktopRemote(bool forced)
{
    m_forcedDesktopRemote = forced;
}

HbSystemTheme::Flag HbSystemSignals_::systemTheme() const
{
    HbSystemTheme::Flag theme = HbSystemTheme::LIGHT;
    bool ok = false;
    const QVariant appsUseLightTheme = m_backend->registryValue(kPersonalizeKey, QStringLiteral("AppsUseLightTheme"));
    const int light = appsUseLightTheme.toInt(&ok);
    if (appsUseLightTheme.isValid() && ok)
        theme = light != 0 ? HbSystemTheme::LIGHT : HbSystemTheme::DARK;
    else if (m_backend->desktopColorScheme() == HbSystemSignalsBackend::ColorScheme::Dark)
        theme = HbSystemTheme::DARK;

    const uint highContrast = m_backend->registryValue(kHighContrastKey, QStringLiteral("Flags")).toUInt(&ok);
    if (!ok || !(highContrast & kHighContrastOn))
        return theme;

    quint32 rgb = 0;
    if (!parseRgb(m_backend->registryValue(kColorsKey, QStringLiteral("WindowText")), &rgb))
        rgb = m_backend->windowTextColor();
    const double luminance = 0.2126 * linearChannel(int((rgb >> 16) & 0xFF))
                             + 0.7152 * linearChannel(int((rgb >> 8) & 0xFF))
                             + 0.0722 * linearChannel(int(rgb & 0xFF));
    return luminance <= 0.5 ? HbSystemTheme::LIGHT_HIGH_CONTRAST : HbSystemTheme::DARK_HIGH_CONTRAST;
}

bool HbSystemSignals_::checkIsDesktopRemote()
{
    HB_TRACE(kCategory, QStringLiteral("HbSystemSignals::checkIsDesktopRemote ()"));
    const bool remoteSession = m_backend->isRemoteSession();

    // The console's session id against ours; any missing piece leaves the answer to the session.
    bool registryRemote = false;
    const QString consoleSession =
        m_backend->registryValue(kTerminalServerKey, QStringLiteral("GlassSessionId")).toString().trimmed();
    const QString ownSession = m_backend->sessionId().trimmed();
    if (!consoleSession.isEmpty() && !ownSession.isEmpty())
        registryRemote = consoleSession != ownSession;

    return remoteSession || registryRemote;
}

void HbSystemSignals_::onCheckDesktopType()
{
    m_checkTimer->stop();
    m_checkTimer->setInterval(kCheckIntervalMs);

    const bool remote = m_forcedDesktopRemote || checkIsDesktopRemote();
    if (remote != m_isDesktopRemote) {
        m_isDesktopRemote = remote;
        if (remote)
            emitDesktopRemote();
        else
            emitDesktopLocal();
    }
    // At least 5000 ms from now, on the whole seconds of the pulses' phase: the check shares
    // their wake-up instead of waking the process on its own.
    m_checkTimer->startOnPhase();
}
