// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A dialog's saved geometry, by the dialog's name.
class HbWidgetGeometryRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
public:
    HbWidgetGeometryRecord();

    static const QString tableName;
    // Empty, so Name is not declared as a key and nothing in this class keeps two rows from having
    // the same name.
    static const QStringList primaryKeys;
    static const QStringList fields;

    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }

private:
    QString m_name{QLatin1String("")};
    // Opaque bytes: the class stores and returns them unchanged and never interprets them, so
    // their format is a matter for the caller.
    QByteArray m_data;
};
