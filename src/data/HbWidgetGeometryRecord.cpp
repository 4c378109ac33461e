// SPDX-License-Identifier: MIT
#include "data/HbWidgetGeometryRecord.h"

const QString HbWidgetGeometryRecord::tableName = QStringLiteral("WidgetGeometry");
// Rows of this table are only inserted, read and deleted, never updated in place.
const QStringList HbWidgetGeometryRecord::primaryKeys = {};
const QStringList HbWidgetGeometryRecord::fields = {
    QStringLiteral("Name"),
    QStringLiteral("Data"),
};

HbWidgetGeometryRecord::HbWidgetGeometryRecord() = default;
