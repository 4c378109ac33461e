// SPDX-License-Identifier: MIT
#pragma once

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "data/HbComputerUseBaseRecord.h"
#include "data/HbDataStore.h"
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventType.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QTest>

#include <memory>

// Input events stamped with the test clock's time, and the period rows read back as
// offsets from a start time, for the usage handler tests.
namespace test {

constexpr int kDeviceId = 7;
constexpr int Up = HbRecorderEventButtonState::UP;
constexpr int Down = HbRecorderEventButtonState::DOWN;

inline HbRecorderEventPtr keyEvent(int keyState, int applicationId = 1, int deskPosition = 0,
                                   int deviceId = kDeviceId)
{
    return HbRecorderEventPtr(new HbRecorderEventKeyboard(deviceId, deskPosition, applicationId, 0x41, keyState));
}

inline HbRecorderEventPtr mouseEvent(int x, int y, int left = Up, int right = Up, int wheelDelta = 0,
                                     int applicationId = 1)
{
    return HbRecorderEventPtr(new HbRecorderEventMouse(kDeviceId, 0, applicationId, x, y, left, right, wheelDelta));
}

// One stored period, its times as milliseconds after the start time.
struct PeriodRow
{
    qint64 start = 0;
    qint64 stop = 0;
    int applicationId = 1;
    int deskPosition = 0;
    int deviceId = kDeviceId;
    QByteArray data;

    friend bool operator==(const PeriodRow &a, const PeriodRow &b)
    {
        return a.start == b.start && a.stop == b.stop && a.applicationId == b.applicationId
            && a.deskPosition == b.deskPosition && a.deviceId == b.deviceId && a.data == b.data;
    }
};

inline PeriodRow period(qint64 start, qint64 stop, int applicationId = 1, int deskPosition = 0,
                        int deviceId = kDeviceId, const QByteArray &data = {})
{
    PeriodRow row;
    row.start = start;
    row.stop = stop;
    row.applicationId = applicationId;
    row.deskPosition = deskPosition;
    row.deviceId = deviceId;
    row.data = data;
    return row;
}

inline char *toString(const PeriodRow &row)
{
    return QTest::toString(QStringLiteral("[%1 .. %2 app %3 desk %4 device %5 data %6]")
                               .arg(row.start)
                               .arg(row.stop)
                               .arg(row.applicationId)
                               .arg(row.deskPosition)
                               .arg(row.deviceId)
                               .arg(QString::fromUtf8(row.data).simplified()));
}

// The rows of the table in start order.
template<class Record>
QList<PeriodRow> periodRows(const QDateTime &origin)
{
    QList<PeriodRow> rows;
    const HbRecordList<Record> records =
        HbDataStore_::instance()->selectRecords<Record>(QString(), {}, QStringLiteral("DateStart"));
    for (const QSharedPointer<Record> &record : std::as_const(*records)) {
        PeriodRow row;
        row.start = origin.msecsTo(record->dateStart());
        row.stop = origin.msecsTo(record->dateStop());
        row.applicationId = record->applicationId();
        row.deskPosition = record->deskPosition();
        row.deviceId = record->deviceId();
        row.data = record->data();
        rows.append(row);
    }
    return rows;
}

// The Data texts of the table's rows in start order.
template<class Record>
QList<QByteArray> periodData()
{
    QList<QByteArray> data;
    for (const PeriodRow &row : periodRows<Record>(QDateTime()))
        data.append(row.data);
    return data;
}

// Each test function's fresh database file and test clock: start() from init(), stop()
// from cleanup().
class PeriodClock
{
public:
    void start()
    {
        HbDataStore_::instance()->close();
        QFile::remove(HbDataStore_::instance()->databasePath());
        m_clock = std::make_unique<ManualClock>();
        m_origin = m_clock->now();
    }
    void stop()
    {
        m_clock.reset();
        TemporaryProfile::current()->noteTestResult();
    }
    QDateTime origin() const { return m_origin; }
    // Sets the time that many milliseconds after the start, backwards too; fires no timer.
    void set(qint64 msecs) { m_clock->set(m_origin.addMSecs(msecs)); }
    // Moves the time on, firing the timers that fall due on the way.
    void advance(qint64 msecs) { m_clock->advance(msecs); }
    QDateTime now() const { return m_clock->now(); }

private:
    std::unique_ptr<ManualClock> m_clock;
    QDateTime m_origin;
};

} // namespace test

Q_DECLARE_METATYPE(test::PeriodRow)
