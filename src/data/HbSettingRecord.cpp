// SPDX-License-Identifier: MIT
#include "data/HbSettingRecord.h"

#include "core/HbSignal.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingDefaults.h"
#include "data/settings/HbSettingRules.h"

const QString HbSettingRecord::tableName = QStringLiteral("Settings");
const QStringList HbSettingRecord::primaryKeys = {
    QStringLiteral("Id"),
};
const QStringList HbSettingRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Value"),
    QStringLiteral("Modified"),
    QStringLiteral("Metadata"),
};

HbSettingRecord::HbSettingRecord()
    : m_expiry(new HbSignal(this))
{
    m_expiry->setInterval(kExpiryMs);
    m_expiry->connectTimeout(this, SLOT(onTimeout()));
}

HbSettingRecord::~HbSettingRecord() = default;

// The rules use the metadata parsed so far, never parsing on their own: while a row is
// read, Value is written before Metadata, and parsing then would mark the still empty text
// as parsed and lose the row's metadata.
QVariant HbSettingRecord::value() const
{
    return applySettingRules(m_id, m_value, m_metadata, m_modified);
}

void HbSettingRecord::setValue(const QVariant &value)
{
    m_value = applySettingRules(m_id, value, m_metadata, m_modified);
}

void HbSettingRecord::setMetadataText(const QByteArray &value)
{
    m_metadataText = value;
    if (!m_metadataParsed) {
        m_metadata.fromJson(value);
        m_metadataParsed = true;
    }
}

HbSettingRecordMetadata HbSettingRecord::metadata()
{
    if (!m_metadataParsed) {
        m_metadata.fromJson(m_metadataText);
        m_metadataParsed = true;
    }
    return m_metadata;
}

void HbSettingRecord::setMetadata(const HbSettingRecordMetadata &metadata)
{
    m_metadata = metadata;
    m_metadataText = metadata.toJson();
}

void HbSettingRecord::restartTimeout()
{
    m_expiry->stop();
    m_expiry->start();
}

void HbSettingRecord::onTimeout()
{
    emit recordTimeout(m_id);
}

QSharedPointer<HbSettingRecord> defaultSettingRecord(int id)
{
    auto record = QSharedPointer<HbSettingRecord>::create();
    record->setId(id);
    record->setName(HbSetting::toString(id));
    QVariant value;
    HbSettingRecordMetadata defaults;
    if (defaultSetting(id, &value, &defaults)) {
        // The metadata is still empty here: only the text rules shape the default value.
        record->setValue(value);
        record->metadata(); // marks the (empty) text parsed, as for a record read from a row
        record->setMetadata(defaults);
    }
    return record;
}
