// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// Shows notifications as toast windows or dialogs.
// NOTE: stand-in until the notification manager of the GUI framework lands: it logs the
// notice it would show. Delete this file and include the framework's header then.
class HbNotificationManager_ : public QObject
{
    Q_OBJECT
public:
    static HbNotificationManager_ *instance();

    void showInformation(int type, const QString &message, int options);
    void showWarning(int type, const QString &message, int options);
    void showCritical(int type, const QString &message, int options);
    void dismissAll();

private:
    HbNotificationManager_() = default;
    void show(const char *level, int type, const QString &message, int options);
};
