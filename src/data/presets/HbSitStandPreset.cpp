// SPDX-License-Identifier: MIT
#include "data/presets/HbSitStandPreset.h"
#include "data/presets/detail/PresetNames.h"

#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace {
// Reads, writes and compares one sit-stand preset and supplies the built-in names with their
// translations. The constructor fills both name lists in the same order; fromJson() uses them to
// turn a stored source name into the display name, and toJson() goes the other way.
const QString kCategory = QStringLiteral("data.HbSitStandPresets");
// Must equal the context in the QT_TRANSLATE_NOOP entries below; otherwise translate() finds no
// entry and returns the source text.
const char kContext[] = "HbSitStandPreset";

const QString kName = QStringLiteral("Name");
const QString kSit = QStringLiteral("Sit");
const QString kStand = QStringLiteral("Stand");

constexpr int kLowestMinutes = 1;
constexpr int kHighestMinutes = 120;

// The macro only marks the texts for translation, which happens in the constructor. The order
// matters: HbSitStandPresets.cpp pairs these names with its minutes by position.
const char *const kBuiltInNames[] = {
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Beginner (5 mins standing per hour)"),
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Beginner (10 mins standing per hour)"),
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Intermediate (15 mins standing per hour)"),
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Intermediate (20 mins standing per hour)"),
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Expert (25 mins standing per hour)"),
    QT_TRANSLATE_NOOP("HbSitStandPreset", "Expert (30 mins standing per hour)"),
};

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

// Forces the value into 1 to 120: 0 becomes 1 and 500 becomes 120. A value that is not a number
// reads as 0 and so becomes 1.
int readMinutes(const QJsonObject &object, const QString &key)
{
    return qBound(kLowestMinutes, object.value(key).toInt(0), kHighestMinutes);
}
} // namespace

HbSitStandPreset::HbSitStandPreset()
    : builtInNames(builtInNameList())
{
    // Translated on each construction, so a language loaded later is picked up.
    for (const char *name : kBuiltInNames)
        translatedNames.append(QCoreApplication::translate(kContext, name));
}

bool HbSitStandPreset::fromJson(const QJsonObject &object)
{
    // All keys are checked before the first assignment, so a failed read leaves the preset
    // unchanged.
    for (const QString &key : {kName, kSit, kStand}) {
        if (!object.contains(key)) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Value %1 undefined.").arg(key));
            return false;
        }
    }

    sittingMinutes = readMinutes(object, kSit);
    standingMinutes = readMinutes(object, kStand);
    name = detail::mapPresetName(object.value(kName).toString(), builtInNames, translatedNames);
    return true;
}

QJsonObject HbSitStandPreset::toJson() const
{
    // Uses the translations this object was constructed with, so the name still maps back after a
    // language change.
    const QString text = detail::mapPresetName(name, translatedNames, builtInNames);
    return QJsonObject{
        {kName, text},
        {kSit, sittingMinutes},
        {kStand, standingMinutes},
    };
}

// The two name lists are left out. Names are compared as displayed, so one built-in preset read
// under two languages can differ.
bool operator==(const HbSitStandPreset &a, const HbSitStandPreset &b)
{
    return a.name == b.name && a.sittingMinutes == b.sittingMinutes
        && a.standingMinutes == b.standingMinutes;
}
