// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class HbSignal;

// One current-state value, kept by its id. The data store caches the record and drops it
// when its expiry timer fires, 7500 ms after its last use.
class HbCurrentStateRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id WRITE setId)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QVariant Value READ value WRITE setValue)
public:
    HbCurrentStateRecord();
    ~HbCurrentStateRecord() override;

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
    static constexpr int kExpiryMs = 7500;

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    // SERVER_URL is always a text, empty or ending in a separator.
    QVariant value() const;
    void setValue(const QVariant &value);

    // Starts the 7500 ms expiry over.
    void restartTimeout();

signals:
    void recordTimeout(int id);

public slots:
    void onTimeout();

private:
    QVariant applyRules(const QVariant &value) const;

    int m_id = 0;
    QString m_name{QLatin1String("")};
    QVariant m_value;
    HbSignal *m_expiry = nullptr;   // child: the cache expiry
};
