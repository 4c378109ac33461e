// SPDX-License-Identifier: MIT
// Toasts and the notification dialog, each taken from a real window of its own: they are
// translucent top-level windows, so their pictures are laid on the page.
#include "GalleryPage.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/detail/HbNotificationDialog.h"
#include "gui/framework/detail/HbNotificationIcon.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>

namespace {
using Option = HbNotificationCustom::Option;

// Runs the event loop for at least 300 ms, so that posted layout and paint events and short timers
// are handled before a picture is taken. The calls are bounded to about 20 ms each, so the elapsed
// time is checked often.
void letItSettle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Takes over the window: it is shown, grabbed and closed here, and the caller gets only a label
// with the picture. The pointer passed in must not be used afterwards.
QLabel *snapshot(QWidget *window)
{
    window->show();
    letItSettle();
    // The close button is placed after the first wait, when the toast has been shown and laid out.
    // The second wait lets the move be painted before the grab.
    if (auto *toast = qobject_cast<HbNotificationWindow *>(window))
        toast->placeCloseButton();
    letItSettle();
    auto *picture = new QLabel;
    // The grab has to come before close(), which ends the window's life.
    picture->setPixmap(window->grab());
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window->close();   // deletes itself
    return picture;
}

// Builds a toast in a fixed order: level, label and value rows, plain lines, buttons, then the
// entry. startEntry() comes last so that the toast enters with its full content, and snapshot()
// then disposes of the window.
QLabel *toast(HbNotificationLevel::Flag level, const QStringList &lines, HbNotificationCustom::Options options,
              const QList<QPair<QString, QString>> &rows = {})
{
    auto *window = new HbNotificationWindow;
    window->setLevel(level);
    for (const auto &row : rows)
        window->addMessageRow(row.first, row.second, false);
    for (const QString &line : lines)
        window->addMessage(line, true);
    window->addOptions(options);
    window->startEntry();
    return snapshot(window);
}

// The dialog is built directly from its parts, with the icon file looked up from the level. It
// goes through the same snapshot() as the toasts, which also frees it.
QLabel *dialog(HbNotificationLevel::Flag level, const QString &message, HbNotificationCustom::Options options)
{
    return snapshot(new detail::HbNotificationDialog(HbNotificationType::NONE, detail::notificationIconFile(level),
                                                     message, options));
}
} // namespace

// Building this page blocks for about three seconds: each of the five pictures goes through
// snapshot(), which waits twice for 300 ms. The animation setting is written before the first
// toast is made and stays off afterwards.
QWidget *createNotificationsPage()
{
    // Still pictures: the windows appear at once, without their slides.
    HbDataStore_::instance()->setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);

    GallerySheet sheet(QStringLiteral("Notifications"));
    QBoxLayout *toasts = sheet.addRow(QStringLiteral("Toasts"));
    toasts->addWidget(toast(HbNotificationLevel::INFORMATION,
                            {QStringLiteral("Diagnostics trace started. Shortly you will be prompted to send us an "
                                            "email with your log file.")},
                            Option::AUTO_TIMEOUT | Option::CLOSE_BUTTON));
    toasts->addWidget(toast(HbNotificationLevel::WARNING, {QStringLiteral("Your break was postponed.")},
                            Option::OK_BUTTON | Option::CLOSE_BUTTON));
    // The stretch takes the spare width, so the pictures stay together at the left of the row.
    toasts->addStretch(1);
    QBoxLayout *more = sheet.addRow(QStringLiteral("Toast with rows and every button"));
    more->addWidget(toast(HbNotificationLevel::CRITICAL, {QStringLiteral("Synchronisation failed.")},
                          Option::OK_BUTTON | Option::VIEW_ACCOUNT_BUTTON | Option::SYNC_BUTTON
                              | Option::VIEW_DASHBOARD_BUTTON,
                          {{QStringLiteral("Server:"), QStringLiteral("sync.example.org")},
                           {QStringLiteral("Last success:"), QStringLiteral("yesterday, 16:02")}}));
    more->addStretch(1);
    QBoxLayout *dialogs = sheet.addRow(QStringLiteral("Notification dialogs (toasts off)"));
    dialogs->addWidget(dialog(HbNotificationLevel::INFORMATION, QStringLiteral("Do not disturb is on until 14:00."),
                              HbNotificationCustom::NONE));
    dialogs->addWidget(dialog(HbNotificationLevel::WARNING, QStringLiteral("The synchronisation server has changed."),
                              Option::OK_BUTTON | Option::CLOSE_BUTTON));
    dialogs->addStretch(1);
    // The sheet is a local object, so the finished page is taken out of it before it goes out of
    // scope.
    return sheet.take();
}
