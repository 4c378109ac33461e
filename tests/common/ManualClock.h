// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

namespace test {

// Puts HbClock into manual mode for its lifetime: time moves only through advance(),
// which fires every HbSignal that falls due on the way.
class ManualClock
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    ~ManualClock();

    void advance(qint64 msecs);
    void advanceSeconds(qint64 seconds) { advance(seconds * 1000); }
    // Advances to the next whole step of the common timer phase (none when on one), so that
    // a timer started on the phase next fires a whole step later.
    void advanceToPhase(qint64 step);
    QDateTime now() const;
    void set(const QDateTime &dateTime);
};

} // namespace test
