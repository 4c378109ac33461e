// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// What HbSystemSignals_ needs from the operating system: power and session notifications,
// the remote-session facts, registry values, the desktop's colours, whether a compositor
// blends the windows, when the window manager has caught up and the frames it gives.
// Header only, so that core can use it without linking the platform library; qm_platform
// installs the Linux backend through setFactory, tests hand a scripted one to
// HbSystemSignals_ directly.
class HbSystemSignalsBackend
{
public:
    enum class Event { Shutdown, Suspend, Resume, ThemeChanged, WindowPositionChanged, CompositingChanged };
    enum class ColorScheme { Unknown, Light, Dark };
    // name: what the platform called the notification, for the log.
    using Handler = std::function<void(Event event, const QString &name)>;
    using Factory = std::function<std::unique_ptr<HbSystemSignalsBackend>()>;

    virtual ~HbSystemSignalsBackend() = default;

    // Delivers notifications to the handler on the GUI thread until stop(). Never blocks for
    // long: an unreachable source is logged once and simply sends nothing.
    virtual void start(Handler handler) = 0;
    virtual void stop() = 0;

    // Remote-session facts
    virtual bool isRemoteSession() = 0;          // the session itself says it is remote
    virtual QString sessionId() = 0;             // this process's login session; empty when unknown
    // A registry value ("HKEY_CURRENT_USER\\...\\Personalize", "AppsUseLightTheme"); invalid when missing.
    virtual QVariant registryValue(const QString &keyPath, const QString &name) = 0;

    // Theme facts
    virtual ColorScheme desktopColorScheme() = 0;
    virtual quint32 windowTextColor() = 0;       // 0xRRGGBB

    // Whether the window system blends windows with what is behind them (window opacity,
    // translucent backgrounds). An X server without a compositing manager does not: it shows
    // such windows opaque, their unpainted parts black. CompositingChanged tells of changes.
    virtual bool isCompositing() = 0;
    // Returns once the window manager has handled what this process asked of the window system
    // so far (a window it withdrew has lost its frame), or after a short time at most. At once
    // where no window manager answers such a question.
    virtual void syncWithWindowManager() {}
    // The frame (left, top, right, bottom, in the window system's pixels) the window manager
    // puts or will put around the native window, also before it is mapped; empty where no
    // window manager says, or says in time.
    virtual std::optional<QMargins> frameExtents(quintptr window)
    {
        Q_UNUSED(window);
        return std::nullopt;
    }

    // Installed backend
    static void setFactory(Factory factory) { factorySlot() = std::move(factory); }
    // Null when no platform layer was installed.
    static std::unique_ptr<HbSystemSignalsBackend> create()
    {
        return factorySlot() ? factorySlot()() : nullptr;
    }

private:
    static Factory &factorySlot()
    {
        static Factory factory;
        return factory;
    }
};
