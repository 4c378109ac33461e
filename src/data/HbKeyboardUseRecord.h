// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbComputerUseBaseRecord.h"

#include <QString>
#include <QStringList>

// A period of keyboard use.
class HbKeyboardUseRecord : public HbComputerUseBaseRecord
{
    Q_OBJECT
public:
    HbKeyboardUseRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
};
