// SPDX-License-Identifier: MIT
#include "data/presets/HbSitStandPresets.h"

#include "core/HbLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {
// The sit-stand list shares the category of the break presets for its fallback.
const QString kCategory = QStringLiteral("data.HbPresets");

const QString kSitStandPresets = QStringLiteral("SitStandPresets");

// The built-in presets, in the element format of stored presets so that they go through
// the same reader.
const QList<QJsonObject> &builtInPresets()
{
    static const QList<QJsonObject> presets = [] {
        const QStringList names = HbSitStandPreset().builtInNames;
        const int minutes[][2] = {{55, 5}, {50, 10}, {45, 15}, {40, 20}, {35, 25}, {30, 30}};
        QList<QJsonObject> list;
        for (int i = 0; i < names.size(); ++i) {
            list.append(QJsonObject{{QStringLiteral("Name"), names.at(i)},
                                    {QStringLiteral("Sit"), minutes[i][0]},
                                    {QStringLiteral("Stand"), minutes[i][1]}});
        }
        return list;
    }();
    return presets;
}
} // namespace

HbSitStandPresets::HbSitStandPresets()
    : presets(QSharedPointer<QList<HbSitStandPreset>>::create())
{
}

bool HbSitStandPresets::fromJson(const QByteArray &text)
{
    // Anything that is not a JSON object reads as an object without keys.
    const QJsonObject root = QJsonDocument::fromJson(text).object();

    // Cleared in place: copies share the list.
    presets->clear();

    if (root.contains(kSitStandPresets)) {
        const QJsonArray array = root.value(kSitStandPresets).toArray();
        for (const QJsonValue &element : array) {
            HbSitStandPreset preset;
            if (!preset.fromJson(element.toObject())) {
                loadDefaults();
                return false;
            }
            presets->append(preset);
        }
    }

    if (presets->isEmpty())
        loadDefaults();
    return true;
}

QByteArray HbSitStandPresets::toJson() const
{
    QJsonArray array;
    for (const HbSitStandPreset &preset : std::as_const(*presets))
        array.append(preset.toJson());
    return QJsonDocument(QJsonObject{{kSitStandPresets, array}}).toJson(QJsonDocument::Indented);
}

bool HbSitStandPresets::isValidIndex(int index) const
{
    return index >= 0 && index < presets->size();
}

void HbSitStandPresets::loadDefaults()
{
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Using default presets"));

    presets->clear();
    // The built-in objects carry every key, so the reader cannot fail here.
    for (const QJsonObject &object : builtInPresets()) {
        HbSitStandPreset preset;
        (void)preset.fromJson(object);
        presets->append(preset);
    }
}
