// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A day listed for the companion program.
class HbDovetrelDailyDatesRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
public:
    HbDovetrelDailyDatesRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDate date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }

private:
    QDate m_date;
};
