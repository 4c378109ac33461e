// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QVariant>

// The policy an organisation puts on one setting, kept as JSON in the setting's row.
// Each of the six fields may be absent; a new metadata has all six absent.
class HbSettingRecordMetadata
{
public:
    HbSettingRecordMetadata() = default;

    // Replaces all six fields from the JSON text; a text that is not a JSON object leaves all absent.
    void fromJson(const QByteArray &json);
    // An indented JSON object holding only the present fields.
    QByteArray toJson() const;

    // Field inquiry
    bool hasLocked() const { return m_hasLocked; }
    bool isLocked() const { return m_hasLocked && m_locked; }
    bool hasValue() const { return m_hasValue; }
    QVariant value() const { return m_value; }          // null when absent or JSON null
    bool hasFlags() const { return m_hasFlags; }
    QVariantList flags() const { return m_flags; }      // the values the setting may take
    bool hasOptions() const { return m_hasOptions; }
    QVariantList options() const { return m_options; }  // option bits offered to the user
    bool hasMin() const { return m_hasMin; }
    int min() const { return m_min; }
    bool hasMax() const { return m_hasMax; }
    int max() const { return m_max; }

    // What the cloud sync sets from downloaded break presets; each marks its field present.
    void setMin(int min);
    void setMax(int max);
    void setValue(const QVariant &value);

    friend bool operator==(const HbSettingRecordMetadata &a, const HbSettingRecordMetadata &b);
    friend bool operator!=(const HbSettingRecordMetadata &a, const HbSettingRecordMetadata &b) { return !(a == b); }

private:
    bool m_hasLocked = false;
    bool m_locked = false;
    bool m_hasValue = false;
    QVariant m_value;
    bool m_hasFlags = false;
    QVariantList m_flags;
    bool m_hasOptions = false;
    QVariantList m_options;
    bool m_hasMin = false;
    int m_min = 0;
    bool m_hasMax = false;
    int m_max = 0;
};
Q_DECLARE_METATYPE(HbSettingRecordMetadata)
