// SPDX-License-Identifier: MIT
#include "gui/HbNotificationManager.h"

#include "core/HbLogger.h"

namespace {
// Writes notices to the debug log: the three severity methods hand a level name to show(), which
// formats one line from it.
const QString kCategory = QStringLiteral("gui.NotificationManager");
}

HbNotificationManager_ *HbNotificationManager_::instance()
{
    // Created on first use and not deleted here, so it is available from then on.
    static HbNotificationManager_ *manager = new HbNotificationManager_();
    return manager;
}

void HbNotificationManager_::showInformation(int type, const QString &message, int options)
{
    show("information", type, message, options);
}

void HbNotificationManager_::showWarning(int type, const QString &message, int options)
{
    show("warning", type, message, options);
}

void HbNotificationManager_::showCritical(int type, const QString &message, int options)
{
    show("critical", type, message, options);
}

void HbNotificationManager_::dismissAll()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Would dismiss all notifications."));
}

void HbNotificationManager_::show(const char *level, int type, const QString &message, int options)
{
    // The message goes in last because each arg() call scans the text built so far: placed
    // earlier, a message containing "%4" would have that marker filled by a later value.
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Would show %1 notification [type %2, options %3] => %4")
               .arg(QLatin1String(level)).arg(type).arg(options).arg(message));
}
