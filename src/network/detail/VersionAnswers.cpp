// SPDX-License-Identifier: MIT
#include "network/detail/VersionAnswers.h"

#include <QStringList>

namespace detail {
namespace {

bool hasAll(const QJsonObject &data, std::initializer_list<const char *> members)
{
    for (const char *member : members) {
        if (!data.contains(QLatin1String(member)))
            return false;
    }
    return true;
}

int buildOf(const QString &part)
{
    bool ok = false;
    const int build = part.toInt(&ok, 10);
    return ok && build >= 0 ? build : 0;
}

} // namespace

ClientOffer readClientOffer(const QJsonObject &data)
{
    ClientOffer offer;
    if (!hasAll(data, {"Url", "Type", "Os", "Version", "Hash"}))
        return offer;
    offer.offered = true;
    offer.url = data.value(QLatin1String("Url")).toString();
    offer.version = data.value(QLatin1String("Version")).toString();
    offer.hash = data.value(QLatin1String("Hash")).toString();
    return offer;
}

int currentBuild(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return -1;
    return buildOf(parts.at(3).split(QLatin1Char('-')).first());
}

int offeredBuild(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return -1;
    return buildOf(parts.at(3));
}

FirmwareOffer readFirmwareOffer(const QJsonObject &data)
{
    FirmwareOffer offer;
    if (!hasAll(data, {"FirmwareURL", "CRC", "Info", "Version"}))
        return offer;
    offer.offered = true;
    offer.url = data.value(QLatin1String("FirmwareURL")).toString();
    offer.crc = data.value(QLatin1String("CRC")).toString();
    offer.version = data.value(QLatin1String("Version")).toInt(0);
    return offer;
}

} // namespace detail
