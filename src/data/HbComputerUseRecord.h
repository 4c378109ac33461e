// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbComputerUseBaseRecord.h"

#include <QString>
#include <QStringList>

// A period of computer use.
// The table has no Data column, so Data is not a field.
class HbComputerUseRecord : public HbComputerUseBaseRecord
{
    Q_OBJECT
public:
    HbComputerUseRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
};
