// SPDX-License-Identifier: MIT
#pragma once

#include "surveys/SurveyTrigger.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace surveys {

// One survey of the surveys file with its remembered state.
struct SurveyEntry
{
    QString id;
    SurveyTrigger::Flag trigger = SurveyTrigger::NONE;
    QString title;
    QString description;
    QString url;                    // placeholders already replaced
    QDate start;                    // first day of a DATE survey
    QDate expire;                   // last day of a DATE survey
    qint32 days = 0;                // delay of an INSTALL survey
    bool repeat = false;            // kept with the survey; nothing reads it
    QDateTime nextReminderTime;     // invalid while there is none
    bool completed = false;
};

} // namespace surveys
