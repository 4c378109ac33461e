// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

// Reading the cloud service's version offers: pure functions of the JSON.
namespace detail {

// A client version answer: an offer only when "Url", "Type", "Os", "Version" and "Hash"
// are all present.
struct ClientOffer
{
    bool offered = false;
    QString url;
    QString version;
    QString hash;
};
ClientOffer readClientOffer(const QJsonObject &data);

// The build number of a version "major.minor.patch.build", the own version's build part
// cut at "-"; 0 when that part is no number, -1 when there is no fourth part.
int currentBuild(const QString &version);
int offeredBuild(const QString &version);

// A firmware answer: an offer only when "FirmwareURL", "CRC", "Info" and "Version" are all
// present; a version that is no integer reads 0.
struct FirmwareOffer
{
    bool offered = false;
    QString url;
    QString crc;
    int version = 0;
};
FirmwareOffer readFirmwareOffer(const QJsonObject &data);

} // namespace detail
