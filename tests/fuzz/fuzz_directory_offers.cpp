// SPDX-License-Identifier: MIT
// What a sync directory and the cloud service's version checks may send: the directory's
// address and rate-limit answers, and the client and firmware offers.
#include "network/HbWebRequest.h"
#include "network/detail/DirectoryAnswers.h"
#include "network/detail/SaasAnswers.h"
#include "network/detail/VersionAnswers.h"

#include <QDateTime>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {
void checkBuild(const QString &version, int build)
{
    // No build part exactly when there are fewer than four parts; never a negative number.
    if ((version.split(QLatin1Char('.')).size() < 4) != (build == -1) || build < -1)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject response = HbWebRequest::parseAnswer(bytes);

    // The directory's answers come whole.
    const QString address = detail::readSyncUrl(response);
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')) && !address.endsWith(QLatin1Char('\\')))
        __builtin_trap();
    // Schemes are case-insensitive: "Https://" is https as well.
    if (detail::isServiceAddress(address) && !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        __builtin_trap();
    const QDateTime now(QDate(2025, 5, 6), QTime(9, 0), Qt::UTC);
    const QDateTime retry = detail::readRetryAfter(response, now);
    // Never held back for longer than a day.
    if (retry.isValid() && retry > now.addDays(1))
        __builtin_trap();
    if (detail::directoryErrorText(size > 0 ? data[0] + 300 : 0).isEmpty())
        __builtin_trap();

    // Version offers come in the envelope.
    const QJsonObject offer = detail::readEnvelope(response).data;
    const detail::ClientOffer client = detail::readClientOffer(offer);
    if (client.offered
        != (offer.contains(QLatin1String("Url")) && offer.contains(QLatin1String("Type")) && offer.contains(QLatin1String("Os"))
            && offer.contains(QLatin1String("Version")) && offer.contains(QLatin1String("Hash"))))
        __builtin_trap();
    checkBuild(client.version, detail::offeredBuild(client.version));
    checkBuild(client.version, detail::currentBuild(client.version));
    const detail::FirmwareOffer firmware = detail::readFirmwareOffer(offer);
    if (firmware.offered
        != (offer.contains(QLatin1String("FirmwareURL")) && offer.contains(QLatin1String("CRC"))
            && offer.contains(QLatin1String("Info")) && offer.contains(QLatin1String("Version"))))
        __builtin_trap();
    if (!firmware.offered && (firmware.version != 0 || !firmware.url.isEmpty()))
        __builtin_trap();
    return 0;
}
