// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"
#include "data/settings/HbSettingRecordMetadata.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class HbSignal;

// One setting value with its metadata, kept by its id. Every read and write of the value
// passes through the metadata rules. The data store caches the record and drops it when its
// expiry timer fires, 7500 ms after its last use.
class HbSettingRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id WRITE setId)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QVariant Value READ value WRITE setValue)
    Q_PROPERTY(bool Modified READ modified WRITE setModified)
    Q_PROPERTY(QByteArray Metadata READ metadataText WRITE setMetadataText)
public:
    HbSettingRecord();
    ~HbSettingRecord() override;

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;
    static constexpr int kExpiryMs = 7500;

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    // The stored value passed through the metadata rules.
    QVariant value() const;
    // Stores the value the metadata rules make of the given one.
    void setValue(const QVariant &value);
    bool modified() const { return m_modified; }
    void setModified(bool value) { m_modified = value; }

    // The metadata as JSON text. Written as a row is read: the first text is parsed, later
    // ones change the text alone.
    QByteArray metadataText() const { return m_metadataText; }
    void setMetadataText(const QByteArray &value);
    // A copy of the parsed metadata (parsed from the text first if it never was).
    HbSettingRecordMetadata metadata();
    // Replaces the parsed metadata and rewrites the text from it.
    void setMetadata(const HbSettingRecordMetadata &metadata);

    // Starts the 7500 ms expiry over.
    void restartTimeout();

signals:
    void recordTimeout(int id);

public slots:
    void onTimeout();

private:
    int m_id = 0;
    QString m_name{QLatin1String("")};
    QVariant m_value;
    bool m_modified = false;
    QByteArray m_metadataText;
    HbSettingRecordMetadata m_metadata;   // what the rules use
    bool m_metadataParsed = false;        // m_metadataText has been parsed into m_metadata
    HbSignal *m_expiry = nullptr;         // child: the cache expiry
};

// A new record of the id from the built-in defaults: Id, Name, the default value and the
// default metadata. An id without default keeps no value and an empty metadata text.
QSharedPointer<HbSettingRecord> defaultSettingRecord(int id);
