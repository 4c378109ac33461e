// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>
#include <optional>

// Whether a compositing manager runs on the X screen Qt connected to: one does when the
// selection _NET_WM_CM_S<screen> has an owner. Without one, the X server ignores window
// opacity and shows a translucent window's unpainted parts black. Watching follows the
// owner through XFixes, on Qt's own connection (the events come through Qt's event loop).
class HbX11Compositor : public QAbstractNativeEventFilter
{
public:
    using Handler = std::function<void()>;

    HbX11Compositor();
    ~HbX11Compositor() override;

    // The answer of the X server now (a round trip); empty when Qt does not run on X11.
    static std::optional<bool> query();

    // Calls the handler on the GUI thread whenever the selection changes owner. False when
    // Qt does not run on X11 or the server lacks XFixes.
    bool watch(Handler handler);
    void stop();
    bool isWatching() const { return m_watching; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    Handler m_handler;
    quint32 m_root = 0;               // the root window the selection belongs to
    quint32 m_selection = 0;          // the atom _NET_WM_CM_S<screen>
    quint8 m_selectionNotify = 0;     // the event code of XFixes' selection notify
    bool m_watching = false;
};
