// SPDX-License-Identifier: MIT
#include "core/HbDuration.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

namespace {
// Turns second counts and dates into display text. Below one day the clock and duration texts come
// from QTime; from 86400 seconds on, where QTime would wrap to midnight, the hours are computed by
// hand and padded here.
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The count n picks the plural form of the translation; -1 means the text has none.
QString tr(const char *text, int n = -1)
{
    return QCoreApplication::translate("QObject", text, nullptr, n);
}
} // namespace

QString formatDurationClock(int seconds)
{
    if (seconds < 86400)
        return QTime(0, 0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
    // For 90061 seconds: 25 hours, 1501 - 1500 = 1 minute and 1 second, giving "25:01:01".
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 - hours * 60;
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds % 60));
}

QString formatDuration(int seconds)
{
    // Wraps after a day, so the last branch does not use it.
    const QTime time = QTime(0, 0, 0).addSecs(seconds);
    if (seconds < 60)
        return time.toString(tr("s 'secs'", seconds));
    if (seconds < 3600)
        return time.toString(tr("m:ss 'mins'", seconds / 60));
    if (seconds < 86400)
        return time.toString(tr("H:mm 'hours'", seconds / 3600));
    const qint64 hours = seconds / 3600;
    // For 93900 seconds: 1565 % 60 = 5, giving "26:05 hours".
    const qint64 minutes = (seconds / 60) % 60;
    return tr("%1:%2 hours", static_cast<int>(hours)).arg(twoDigits(hours), twoDigits(minutes));
}

QString formatDateLong(const QDate &date)
{
    static const char *const months[] = {
        QT_TRANSLATE_NOOP("QObject", "January"),   QT_TRANSLATE_NOOP("QObject", "February"),
        QT_TRANSLATE_NOOP("QObject", "March"),     QT_TRANSLATE_NOOP("QObject", "April"),
        QT_TRANSLATE_NOOP("QObject", "May"),       QT_TRANSLATE_NOOP("QObject", "June"),
        QT_TRANSLATE_NOOP("QObject", "July"),      QT_TRANSLATE_NOOP("QObject", "August"),
        QT_TRANSLATE_NOOP("QObject", "September"), QT_TRANSLATE_NOOP("QObject", "October"),
        QT_TRANSLATE_NOOP("QObject", "November"),  QT_TRANSLATE_NOOP("QObject", "December"),
    };
    const int month = date.month();
    // An invalid date has month 0; the check keeps the index inside the table.
    const QString name = (month >= 1 && month <= 12) ? tr(months[month - 1]) : QString();
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(name).arg(date.year());
}
