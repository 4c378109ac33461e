// SPDX-License-Identifier: MIT
#include "data/presets/HbBreakPreset.h"
#include "data/presets/detail/PresetNames.h"

#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace {
// Converts a break preset between JSON and its fields, keeping built-in names independent of the
// language. Reading first checks that the keys exist, then takes the two indexes and maps a
// built-in source name to its translation; writing maps it back. Both directions rely on two name
// lists, filled by the constructor, that pair up by position.
const QString kCategory = QStringLiteral("data.HbBreakPresets");
// Must equal the context in the QT_TRANSLATE_NOOP entries below; with a different one the lookup
// finds nothing and returns the source text.
const char kContext[] = "HbBreakPreset";

const QString kName = QStringLiteral("Name");
const QString kFrequency = QStringLiteral("Frequency");
const QString kEnforcement = QStringLiteral("Enforcement");

const char *const kBuiltInNames[] = {
    QT_TRANSLATE_NOOP("HbBreakPreset", "Occasional alerts which never interrupt your work"),
    QT_TRANSLATE_NOOP("HbBreakPreset", "More frequent alerts when you forget to take a break"),
    QT_TRANSLATE_NOOP("HbBreakPreset", "Alerts may interrupt work. Get a better wellbeing score"),
    QT_TRANSLATE_NOOP("HbBreakPreset", "Settings to help you recover from injury or discomfort"),
};

// Built once, on first use; later presets share the same list.
const QStringList &builtInNameList()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kBuiltInNames)
            list.append(QString::fromUtf8(name));
        return list;
    }();
    return names;
}
} // namespace

HbBreakPreset::HbBreakPreset()
    : builtInNames(builtInNameList())
{
    // Translated on each construction, so a language loaded later is picked up.
    for (const char *name : kBuiltInNames)
        translatedNames.append(QCoreApplication::translate(kContext, name));
}

bool HbBreakPreset::fromJson(const QJsonObject &object)
{
    // Presence is checked before any field is written, so a failure leaves the preset as it was.
    for (const QString &key : {kName, kFrequency, kEnforcement}) {
        if (!object.contains(key)) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Value %1 undefined.").arg(key));
            return false;
        }
    }

    // The indexes are checked against the lists by the whole set, not here.
    frequencyIndex = object.value(kFrequency).toInt(0);
    // A value that is not a whole number, such as the text "2", becomes index 0.
    enforcementIndex = object.value(kEnforcement).toInt(0);
    name = detail::mapPresetName(object.value(kName).toString(), builtInNames, translatedNames);
    return true;
}

QJsonObject HbBreakPreset::toJson() const
{
    // The lists are swapped compared with fromJson, which reverses the mapping.
    const QString text = detail::mapPresetName(name, translatedNames, builtInNames);
    return QJsonObject{
        {kName, text},
        {kFrequency, frequencyIndex},
        {kEnforcement, enforcementIndex},
    };
}

// Compares the display name but not the name lists, so one built-in preset read under two
// languages can compare unequal.
bool operator==(const HbBreakPreset &a, const HbBreakPreset &b)
{
    return a.enforcementIndex == b.enforcementIndex && a.frequencyIndex == b.frequencyIndex
        && a.name == b.name;
}
