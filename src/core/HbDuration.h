// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QDate;

// "hh:mm:ss", or total hours beyond a day ("25:01:01").
QString formatDurationClock(int seconds);
// "45 secs", "2:05 mins", "2:05 hours", "26:05 hours" (translated, context "QObject").
QString formatDuration(int seconds);
// "5 March 2024", fixed order, translated month name.
QString formatDateLong(const QDate &date);
