// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationType.h"

class HbSignal;

namespace detail {

// One notice as a small dialog, for when toasts are switched off: an icon, the message and,
// as the options ask, buttons, a close button and a self-close after four seconds. Every
// way of ending it (a button, the close button, the timer, a click on a dialog without
// extras) emits complete() and closes it; it deletes itself on close.
class HbNotificationDialog : public HbDialog
{
    Q_OBJECT
public:
    HbNotificationDialog(HbNotificationType::Flag type, const QString &iconFile, const QString &message,
                         HbNotificationCustom::Options options);
    ~HbNotificationDialog() override;

    HbNotificationType::Flag type() const { return m_type; }
    QString message() const { return m_message; }
    HbNotificationCustom::Options options() const { return m_options; }

    void closeClickedEvent() override;

signals:
    void complete();

public slots:
    void onComplete();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const HbNotificationType::Flag m_type;
    const QString m_message;
    const HbNotificationCustom::Options m_options;
    HbSignal *m_selfClose = nullptr;   // 4000 ms, started on show with AUTO_TIMEOUT
};

} // namespace detail
