// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationType.h"

#include <QMap>
#include <QObject>
#include <QPointer>

namespace detail {
class HbNotificationDialog;
}

// Notices as dialogs, one at a time, for when toasts are switched off. At most one notice
// per type waits; a newer one of the same type replaces it. Waiting notices are shown
// highest type first, not in the order they came.
class HbNotification_ : public QObject
{
    Q_OBJECT
public:
    static HbNotification_ *instance();

    void showInformation(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    void showWarning(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    void showCritical(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    void show(HbNotificationType::Flag type, const QString &iconFile, const QString &message,
              HbNotificationCustom::Options options);
    void dismiss(HbNotificationType::Flag type);

    // Inquiry
    detail::HbNotificationDialog *current() const;
    QList<int> waitingTypes() const { return m_waiting.keys(); }

public slots:
    void onNotificationComplete();

private:
    HbNotification_() = default;
    void showNext();
    void dropCurrent();

    QMap<int, QPointer<detail::HbNotificationDialog>> m_waiting;   // by type
    QPointer<detail::HbNotificationDialog> m_current;               // on screen
};
