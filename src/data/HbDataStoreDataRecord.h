// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreData.h"

#include <QObject>

// A table row in memory: every column is a Qt property named exactly like the column, so
// the data store reads and writes rows through the meta-object. Records have no parent and
// live as long as a QSharedPointer holds them.
class HbDataStoreDataRecord : public QObject, public HbDataStoreData
{
    Q_OBJECT
public:
    HbDataStoreDataRecord();
    ~HbDataStoreDataRecord() override;
};
