// SPDX-License-Identifier: MIT
// The sit-stand statistics panel: a fresh store, today with good and with poor standing,
// the last 7 days and the last 4 weeks.
#include "GalleryPage.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbCurrentState.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/gui/widget/Statistics.h"

#include <QGridLayout>

namespace {
// One day of made-up statistics. Sitting time is not stored here but derived as total minus
// standing, so standing must not exceed total.
struct Day {
    int daysAgo;
    int total;          // seconds
    int standing;       // seconds
    int gap;            // minutes between changes
    int calories;
};

// Replaces the stored days with the given ones: the old records of both kinds go first, so no
// picture shows days left from the one before. An empty list just clears them.
void storeDays(const QList<Day> &days)
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    store->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
    // Both records of a day carry the recorder's own device id and the same date, which ties them
    // to this device and to each other.
    const int device = HbRecorder_::instance()->deviceListener()->deviceId();
    for (const Day &day : days) {
        const QDate date = HbClock::currentDate().addDays(-day.daysAgo);
        const auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
        usage->setDate(date);
        usage->setDeviceId(device);
        usage->setTotal(day.total);
        usage->setTotalStanding(day.standing);
        // For the "good" day, 10800 s in total with 4200 s standing leaves 6600 s sitting.
        usage->setTotalSitting(day.total - day.standing);
        store->insertRecord(usage);
        const auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
        breaks->setDate(date);
        breaks->setDeviceId(device);
        breaks->setChangesAvgTimeBetween(day.gap);
        // The rate follows from the gap: 35 minutes between changes gives about 1.7 changes an
        // hour. qMax avoids a division by zero, so a gap of 0 counts as one minute.
        breaks->setChangesAvgPerHour(60.0 / qMax(1, day.gap));
        breaks->setCalories(day.calories);
        store->insertRecord(breaks);
    }
}

// The records and the period must be stored before the widget is made and refreshed. The cell
// keeps only a picture, so the widget can go when the function returns.
QWidget *snapshot(int period, const QList<Day> &days, const QString &caption)
{
    storeDays(days);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY, period);
    rvt::gui::widget::Statistics statistics;
    statistics.show();
    statistics.refresh();
    QWidget *cell = captionedGrab(&statistics, caption);
    statistics.hide();
    return cell;
}
} // namespace

QWidget *createSitStandStatisticsPage()
{
    GallerySheet sheet(QStringLiteral("Sit-stand statistics"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("Today, last 7 days, last 4 weeks"));
    grid->addWidget(snapshot(0, {}, QStringLiteral("Today, fresh store")), 0, 0);
    // Standing is 4200 of 10800 s, about 39 percent; in the next picture it is 1200 of 14400 s,
    // about 8 percent.
    grid->addWidget(snapshot(0, {{0, 3 * 3600, 3600 + 600, 35, 46}}, QStringLiteral("Today: good")), 0, 1);
    grid->addWidget(snapshot(0, {{0, 4 * 3600, 1200, 70, 9}}, QStringLiteral("Today: improve")), 0, 2);
    QList<Day> week;
    // Today is left out. Standing grows by half an hour with each day back, from 30 minutes of six
    // hours yesterday to three hours six days ago.
    for (int day = 1; day <= 6; ++day)
        week.append({day, 6 * 3600, 1800 * day, 20 + 5 * day, 15 * day});
    grid->addWidget(snapshot(7, week, QStringLiteral("Last 7 days: fair, good")), 1, 0);
    QList<Day> month;
    for (int day = 1; day <= 28; ++day)
        month.append({day, 7 * 3600, 2 * 3600, 45, 60});
    grid->addWidget(snapshot(28, month, QStringLiteral("Last 4 weeks: fair")), 1, 1);
    // Clears the records and returns the period to today, so that nothing of the last picture
    // stays in the shared store.
    storeDays({});
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY, 0);
    return sheet.take();
}
