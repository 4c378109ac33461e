// SPDX-License-Identifier: MIT
#include "data/HbGadgetRecord.h"

const QString HbGadgetRecord::tableName = QStringLiteral("GadgetInformation");
const QStringList HbGadgetRecord::primaryKeys = {
    QStringLiteral("MacAddress"),
};
const QStringList HbGadgetRecord::fields = {
    QStringLiteral("MacAddress"),
    QStringLiteral("Data"),
};

HbGadgetRecord::HbGadgetRecord() = default;
