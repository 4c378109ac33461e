// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationType.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <climits>

class HbNotificationWindow;
class HbSignal;

QT_BEGIN_NAMESPACE
class QRect;
class QScreen;
class QWidget;
QT_END_NAMESPACE

// Shows the client's short notices. With toasts on (USE_NEW_NOTIFICATION_SYSTEM, read at
// every call) it decides whether a notice is shown at all, keeps at most three toasts on
// screen stacked in the chosen corner of the chosen screen, queues the rest, refreshes their
// relative timestamps and holds them back while a break prompt is up. With toasts off every
// show and dismiss goes to the dialog fallback (HbNotification_). Windows delete
// themselves when they close; the manager only forgets them.
class HbNotificationManager_ : public QObject
{
    Q_OBJECT
public:
    static HbNotificationManager_ *instance();
    // The process uses instance(); tests make their own.
    explicit HbNotificationManager_(QObject *parent = nullptr);
    ~HbNotificationManager_() override;

    void showInformation(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    void showWarning(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    void showCritical(HbNotificationType::Flag type, const QString &message, HbNotificationCustom::Options options);
    // Toasts only (null otherwise): an empty window for a caller that fills it and hands it
    // to showNotificationWindow, where the discard rules do not apply.
    HbNotificationWindow *createNotificationWindow();
    void showNotificationWindow(HbNotificationWindow *window);
    void dismissAll();
    void dismissByType(HbNotificationType::Flag type);
    // Nested: only the resume that matches the first pause lets notices through again.
    void pauseNotifications();
    void resumeNotifications();
    bool isNotificationWindowEnabled() const;
    // Toasts never cover this window while it is on screen (a prompt in their corner): the
    // stack goes on beyond it, and back once it moves away or hides. Kept until it is gone.
    void keepClearOf(QWidget *window);

    // Inquiry
    int countDisplayed(int type) const;            // type -1: all
    int queuedCount() const { return int(m_queue.size()); }
    int pauseCount() const { return m_pauseCount; }
    int remainingHeight() const { return m_remainingHeight; }
    QList<HbNotificationWindow *> displayedWindows() const;   // oldest first

public slots:
    void refresh();
    void onNotificationClosed(int id);
    void onNotificationsResumed();
    void onNotificationTimestampTimerTimeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(HbNotificationLevel::Flag level, HbNotificationType::Flag type, const QString &message,
              HbNotificationCustom::Options options);
    bool shouldDiscard(HbNotificationType::Flag type) const;
    void displayNotificationWindow(HbNotificationWindow *window);
    void display(HbNotificationWindow *window);
    void processQueue();
    void dismissOldest();
    QScreen *notificationScreen() const;
    // The rectangle's top (the stack's running edge) moved past the kept-clear windows it
    // would cover, towards the middle of the area, while it still fits there.
    int clearTop(const QRect &rect, bool fromTop, const QRect &area) const;
    bool isPaused() const;

    int m_pauseCount = 0;
    int m_nextId = 1;                                        // ids only grow: id order is display order
    int m_remainingHeight = INT_MAX;                         // free height along the stacking edge
    QMap<int, QPointer<HbNotificationWindow>> m_displayed;   // by id, oldest first
    QList<QPointer<HbNotificationWindow>> m_queue;           // first in, first out
    QMap<int, qint64> m_lastShown;                           // type -> ms since the epoch
    const QSet<int> m_duplicateExempt;                       // may be on screen or queued more than once
    const QSet<int> m_intervalExempt;                        // never held to the 1000 ms rule
    HbSignal *m_timestampTimer = nullptr;                    // every second
    QList<QPointer<QWidget>> m_keptClear;                    // windows the toasts leave uncovered
    bool m_refreshQueued = false;                            // one re-stack for a burst of their changes
};
