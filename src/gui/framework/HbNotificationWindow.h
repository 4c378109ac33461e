// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationType.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>

class HbLabelText;
class HbProgressBar;
class HbPushButton;
class HbSignal;
class HbSvgButton;
class HbSvgWidget;

QT_BEGIN_NAMESPACE
class QGraphicsOpacityEffect;
class QGridLayout;
class QHBoxLayout;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class QVBoxLayout;
QT_END_NAMESPACE

// One toast: a frameless, translucent, always-on-top tool window with an icon, a relative
// timestamp, message lines or name/value rows, optional buttons and an optional countdown.
// It slides in, glides when the stack is rearranged, nudges once a minute while it stays,
// blurs while notifications are paused and slides out when dismissed; with animations off
// it appears opaque and closes at once. It deletes itself when it closes. The notification
// manager places it; whoever builds one fills it first.
class HbNotificationWindow : public QFrame
{
    Q_OBJECT
public:
    HbNotificationWindow();
    ~HbNotificationWindow() override;

    // Content
    void setLevel(HbNotificationLevel::Flag level);
    void setType(HbNotificationType::Flag type) { m_type = type; }
    void setContentWidth(int width);
    void addMessage(const QString &text, bool wordWrap);
    void addMessageRow(const QString &name, const QString &value, bool wordWrap);
    void addOption(HbNotificationCustom::Option option);
    void addOptions(HbNotificationCustom::Options options);

    // Inquiry
    HbNotificationType::Flag type() const { return m_type; }
    HbNotificationLevel::Flag level() const { return m_level; }
    int timeout() const { return m_timeout; }
    qint64 shownTime() const { return m_shownTime; }
    void setShownTime(qint64 msecsSinceEpoch) { m_shownTime = msecsSinceEpoch; }
    QPoint targetPosition() const { return m_target; }
    bool isDismissing() const { return m_dismissing; }
    bool isPaused() const { return m_paused; }
    bool isJustShown() const { return m_justShown; }
    void setJustShown(bool justShown) { m_justShown = justShown; }
    void setTimestampText(const QString &text);

    // Used by the manager
    void startEntry();
    void moveToTarget(const QPoint &target);
    void placeCloseButton();
    void pause();
    void unpause();

signals:
    void dismissed();
    void acknowledged();
    void closed();
    void shown();

public slots:
    void dismiss();
    void onAcknowledged();
    void onExitAnimationFinished();
    void onPersistentNotifTimeout();
    void onProgressBarAnimFinished();
    void onEntryAnimFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateShape();
    // Bound to the action (0: none); acknowledging buttons end the notice.
    HbPushButton *addButton(const QString &name, int actionId, const QString &text, bool acknowledges);
    QGraphicsOpacityEffect *contentOpacity();
    QPoint slideOffset(const QPoint &from) const;
    void onEntryStep(const QPoint &start, const QPoint &laidOut, double value);

    qint64 m_shownTime = 0;                     // ms since the epoch
    QPoint m_target;                            // where the manager wants the top-left corner
    HbNotificationType::Flag m_type = HbNotificationType::NONE;
    HbNotificationLevel::Flag m_level = HbNotificationLevel::NONE;
    int m_timeout = 0;                          // ms; 0: stays until dismissed
    bool m_dismissing = false;
    bool m_paused = false;
    bool m_justShown = false;                   // the first placement is immediate
    bool m_overshooting = false;                // the entry slide has passed its end
    bool m_entering = false;

    QFrame *m_content = nullptr;                // "HbNotificationWidget"
    QVBoxLayout *m_iconColumn = nullptr;
    HbSvgWidget *m_icon = nullptr;              // "NotificationIcon"
    HbLabelText *m_timestamp = nullptr;         // "NotificationTimestampLabel"
    QFrame *m_messagesFrame = nullptr;
    QVBoxLayout *m_messages = nullptr;
    QGridLayout *m_messageRows = nullptr;       // made by the first name/value row
    int m_messageRowCount = 0;
    QFrame *m_buttonsFrame = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QFrame *m_progressFrame = nullptr;
    HbProgressBar *m_progressBar = nullptr;     // "NotificationProgressBar"
    HbSvgButton *m_closeButton = nullptr;       // "NotificationCloseButton", outside the layouts
    HbPushButton *m_okButton = nullptr;
    HbPushButton *m_accountButton = nullptr;
    HbPushButton *m_syncButton = nullptr;
    HbPushButton *m_dashboardButton = nullptr;

    QPointer<QGraphicsOpacityEffect> m_opacity; // the content's; replaced by the pause blur
    QParallelAnimationGroup *m_moveGroup = nullptr;
    QSequentialAnimationGroup *m_nudgeGroup = nullptr;
    QParallelAnimationGroup *m_entryGroup = nullptr;
    QPropertyAnimation *m_exitAnimation = nullptr;
    QPropertyAnimation *m_progressAnimation = nullptr;
    QPropertyAnimation *m_closeFade = nullptr;
    HbSignal *m_nudgeTimer = nullptr;           // every minute while no timeout is set
};
