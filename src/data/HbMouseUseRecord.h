// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbComputerUseBaseRecord.h"

#include <QString>
#include <QStringList>

// A period of mouse use.
class HbMouseUseRecord : public HbComputerUseBaseRecord
{
    Q_OBJECT
public:
    HbMouseUseRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
};
