// SPDX-License-Identifier: MIT
#include "gui/framework/HbNotification.h"
#include "gui/framework/detail/HbNotificationDialog.h"
#include "gui/framework/detail/HbNotificationIcon.h"

// Queues notices as dialogs and keeps at most one on screen. The three level methods only choose
// an icon and end in show, which files the new dialog in m_waiting under its type. showNext moves
// a waiting dialog to m_current whenever that is empty, so each path that clears m_current calls
// it afterwards.
HbNotification_ *HbNotification_::instance()
{
    static HbNotification_ *notification = new HbNotification_;
    return notification;
}

void HbNotification_::showInformation(HbNotificationType::Flag type, const QString &message,
                                      HbNotificationCustom::Options options)
{
    show(type, detail::notificationIconFile(HbNotificationLevel::INFORMATION), message, options);
}

void HbNotification_::showWarning(HbNotificationType::Flag type, const QString &message,
                                  HbNotificationCustom::Options options)
{
    show(type, detail::notificationIconFile(HbNotificationLevel::WARNING), message, options);
}

void HbNotification_::showCritical(HbNotificationType::Flag type, const QString &message,
                                   HbNotificationCustom::Options options)
{
    show(type, detail::notificationIconFile(HbNotificationLevel::CRITICAL), message, options);
}

void HbNotification_::show(HbNotificationType::Flag type, const QString &iconFile, const QString &message,
                           HbNotificationCustom::Options options)
{
    if (m_waiting.contains(type)) {
        // The newer notice replaces the waiting one.
        if (const QPointer<detail::HbNotificationDialog> replaced = m_waiting.take(type))
            replaced->deleteLater();
    } else if (m_current && m_current->type() == type) {
        // The dialog on screen gives way to the newer notice, but showNext runs before that one is
        // filed. If another type is waiting, it comes up first and the new notice waits.
        dropCurrent();
        showNext();
    }
    auto *dialog = new detail::HbNotificationDialog(type, iconFile, message, options);
    connect(dialog, &detail::HbNotificationDialog::complete, this, &HbNotification_::onNotificationComplete);
    m_waiting.insert(type, dialog);
    // Does nothing while a dialog is on screen; the new one then stays in m_waiting.
    showNext();
}

void HbNotification_::dismiss(HbNotificationType::Flag type)
{
    // A waiting notice can be dropped without touching the screen, so showNext is not needed here.
    if (m_waiting.contains(type)) {
        if (const QPointer<detail::HbNotificationDialog> dropped = m_waiting.take(type))
            dropped->deleteLater();
        return;
    }
    if (m_current && m_current->type() == type) {
        dropCurrent();
        showNext();
    }
}

detail::HbNotificationDialog *HbNotification_::current() const
{
    return m_current;
}

void HbNotification_::onNotificationComplete()
{
    // Only the dialog on screen completes; a stray signal must not drop another one.
    if (sender() && sender() != m_current)
        return;
    if (m_current)
        m_current->deleteLater();
    // Cleared at once because deleteLater leaves the dialog alive for now, and showNext only acts
    // while m_current is null.
    m_current = nullptr;
    showNext();
}

void HbNotification_::dropCurrent()
{
    // Held in a QPointer because close may delete the dialog, which the check before deleteLater
    // then notices.
    const QPointer<detail::HbNotificationDialog> dialog = m_current;
    m_current = nullptr;
    if (!dialog)
        return;
    // Disconnected before close, so a completion signal sent while closing cannot start showNext a
    // second time.
    disconnect(dialog, nullptr, this, nullptr);
    dialog->close();
    if (dialog)
        dialog->deleteLater();
}

void HbNotification_::showNext()
{
    // A dialog closed by other means has already gone.
    while (!m_current && !m_waiting.isEmpty()) {
        // Highest type first.
        const QPointer<detail::HbNotificationDialog> next = m_waiting.take(m_waiting.lastKey());
        if (!next)
            continue;
        // Set before show so that a signal sent during show already finds this dialog as the
        // current one.
        m_current = next;
        next->show();
    }
}
