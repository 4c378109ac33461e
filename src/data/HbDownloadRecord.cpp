// SPDX-License-Identifier: MIT
#include "data/HbDownloadRecord.h"

const QString HbDownloadRecord::tableName = QStringLiteral("Downloads");
const QStringList HbDownloadRecord::primaryKeys = {
    QStringLiteral("URL"),
};
const QStringList HbDownloadRecord::fields = {
    QStringLiteral("URL"),
    QStringLiteral("Type"),
    QStringLiteral("Platform"),
    QStringLiteral("Version"),
    QStringLiteral("Hash"),
    QStringLiteral("Filename"),
    QStringLiteral("ExpireDate"),
    QStringLiteral("Status"),
};

HbDownloadRecord::HbDownloadRecord() = default;
