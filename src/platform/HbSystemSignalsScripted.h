// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbSystemSignalsBackend.h"

#include <QHash>

// A system-signals backend that tests drive: they send each notification by hand and set
// the facts the client asks for.
class HbSystemSignalsScripted : public HbSystemSignalsBackend
{
public:
    void start(Handler handler) override;
    void stop() override;
    bool isRemoteSession() override { return m_remoteSession; }
    QString sessionId() override { return m_sessionId; }
    QVariant registryValue(const QString &keyPath, const QString &name) override;
    ColorScheme desktopColorScheme() override { return m_colorScheme; }
    quint32 windowTextColor() override { return m_windowTextColor; }
    bool isCompositing() override { return m_compositing; }

    // Delivers a notification as the platform would; nothing happens before start().
    void send(Event event, const QString &name = QString());
    bool isStarted() const { return static_cast<bool>(m_handler); }

    void setRemoteSession(bool remote) { m_remoteSession = remote; }
    void setSessionId(const QString &id) { m_sessionId = id; }
    // An invalid value removes it.
    void setRegistryValue(const QString &keyPath, const QString &name, const QVariant &value);
    void setDesktopColorScheme(ColorScheme scheme) { m_colorScheme = scheme; }
    void setWindowTextColor(quint32 rgb) { m_windowTextColor = rgb; }
    // Only the answer; send CompositingChanged to tell of it.
    void setCompositing(bool compositing) { m_compositing = compositing; }

private:
    Handler m_handler;
    bool m_remoteSession = false;
    QString m_sessionId;
    QHash<QString, QVariant> m_registry;   // "group/name" as HbRegistry keys it -> value
    ColorScheme m_colorScheme = ColorScheme::Unknown;
    quint32 m_windowTextColor = 0x000000;
    bool m_compositing = true;
};
