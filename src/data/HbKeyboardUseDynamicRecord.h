// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbComputerUseBaseRecord.h"

#include <QString>
#include <QStringList>

// A period of dynamic keyboard use.
class HbKeyboardUseDynamicRecord : public HbComputerUseBaseRecord
{
    Q_OBJECT
public:
    HbKeyboardUseDynamicRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
};
