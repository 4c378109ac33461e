// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace test {

// The "Id" of each machine in a saved array of machines, in stored order.
inline QList<int> storedMachineIds(const QByteArray &data)
{
    QList<int> ids;
    const QJsonArray array = QJsonDocument::fromJson(data).array();
    for (const QJsonValue &element : array)
        ids.append(element.toObject().value(QStringLiteral("Id")).toInt());
    return ids;
}

} // namespace test
