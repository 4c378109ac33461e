// SPDX-License-Identifier: MIT
// Client and firmware version offers, and the gadgets' daily diagnostics uploads.
#include "network/HbSaasApiFeatures.h"

#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "network/HbDownloadManager.h"
#include "network/HbSaasApiController.h"
#include "network/detail/VersionAnswers.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrl>

namespace {
// A value from a gadget or a stored row as one path segment: it cannot reach another path.
QString segment(const QString &value)
{
    // Colons stay readable, as in a MAC address, while separators are encoded: "a/b" becomes
    // "a%2Fb" and "?" becomes "%3F". The encoded result is pure ASCII, so fromLatin1() loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(":")));
}
} // namespace

// Client version

HbSaasApiGetVersionClient::HbSaasApiGetVersionClient(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_VERSION_CLIENT, QStringLiteral("GetVersionClient"), controller)
{
}

void HbSaasApiGetVersionClient::doExecute()
{
    // With automatic updates off the service is not even asked, so no offer can reach onVersion().
    if (!HbDataStore_::instance()->setting<bool>(HbSetting::AUTOMATIC_UPDATES_ENABLED)) {
        log(HbLogLevel::INFO, QStringLiteral("Automatic updates disabled, version check skipped."));
        return;
    }
    get(QStringLiteral("client-version?clientVersion=%1&os=%2&clientType=%3")
            .arg(QCoreApplication::applicationVersion())
            .arg(1)
            .arg(1),
        [this](const QJsonObject &data) { onVersion(data); }, recordError());
}

// An offer passes three gates before it is announced: the service offers something, both versions
// have a build number, and the offered build is greater. A refusal at any gate is logged and emits
// no signal.
void HbSaasApiGetVersionClient::onVersion(const QJsonObject &data)
{
    const detail::ClientOffer offer = detail::readClientOffer(data);
    if (!offer.offered) {
        log(HbLogLevel::INFO, QStringLiteral("Version is up to date."));
        return;
    }
    log(HbLogLevel::INFO, QStringLiteral("Update available => %1.").arg(offer.version));
    // Only the build numbers are compared, not the other version parts. A negative result stands
    // for a version without one.
    const int current = detail::currentBuild(QCoreApplication::applicationVersion());
    const int offered = detail::offeredBuild(offer.version);
    // Without a build part on either side nothing can be compared: declined.
    if (current < 0 || offered < 0) {
        log(HbLogLevel::INFO,
            QStringLiteral("Version %1 available but not downloaded, no build number to compare.").arg(offer.version));
        return;
    }
    // An equal build is declined too: current 120 and offered 120 give 0, while offered 125 gives
    // 5 and goes on.
    if (offered - current <= 0) {
        log(HbLogLevel::INFO,
            QStringLiteral("Version %1 available but not downloaded, current version is higher.").arg(offer.version));
        return;
    }
    // The address, version and hash are handed over as the offer gave them; nothing is downloaded
    // in this method.
    emit controller()->versionUpdate(HbDownloadManager_::CLIENT_UPDATE, offer.url, offer.version, offer.hash);
}

// Gadget firmware version

HbSaasApiGetVersionGadget::HbSaasApiGetVersionGadget(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_VERSION_GADGET, QStringLiteral("GetVersionGadget"), controller)
{
}

// Both parameters are required; if either is empty, no request is sent and no signal is emitted.
// The version is encoded as well, because an "&" or "+" in it would otherwise change the meaning
// of the query.
void HbSaasApiGetVersionGadget::doExecute()
{
    const QString macAddress = parameter(QStringLiteral("macAddress"));
    const QString firmwareVersion = parameter(QStringLiteral("firmwareVersion"));
    if (macAddress.isEmpty() || firmwareVersion.isEmpty())
        return;
    get(QStringLiteral("gadget/%1/firmware?firmwareVersion=%2").arg(segment(macAddress), segment(firmwareVersion)),
        [this, macAddress](const QJsonObject &data) { onVersion(macAddress, data); }, recordError());
}

// The address comes from the request, captured by the handler, and tells receivers which gadget is
// meant. Either answer leads to one signal, but a failed request leads to none. Unlike the client
// check, no build numbers are compared: the offer's own flag decides.
void HbSaasApiGetVersionGadget::onVersion(const QString &macAddress, const QJsonObject &data)
{
    const detail::FirmwareOffer offer = detail::readFirmwareOffer(data);
    if (!offer.offered) {
        emit controller()->firmwareUpToDate(macAddress);
        log(HbLogLevel::INFO, QStringLiteral("Version is up to date."));
        return;
    }
    // The log gets the address through loggableUrl(), while the signal below carries it unchanged.
    log(HbLogLevel::INFO, QStringLiteral("Firmware update available for %1 => %2.")
                              .arg(macAddress, loggableUrl(offer.url)));
    emit controller()->firmwareUpdateAvailable(macAddress, offer.url, offer.version, offer.crc);
}

// Gadget diagnostics

HbSaasApiPostGadgetDiagnosticsDaily::HbSaasApiPostGadgetDiagnosticsDaily(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::POST_GADGET_DIAGNOSTICS_DAILY, QStringLiteral("PostGadgetDiagnosticsDaily"),
                       controller)
{
}

// Works as a queue: all stored rows are selected, oldest first, and posted one by one.
// Acknowledged rows are deleted in onPosted(), so what remains is what the next run sends again.
void HbSaasApiPostGadgetDiagnosticsDaily::doExecute()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Posting gadget daily diagnostics."));
    const HbRecordList<HbGadgetDiagnosticsDailyUsageRecord> rows =
        HbDataStore_::instance()->selectRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString(), {},
                                                                                     QStringLiteral("DATE(Date) ASC"));
    // The list itself may be null, so that is tested before its size.
    if (!rows || rows->isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("No records."));
        return;
    }
    for (const QSharedPointer<HbGadgetDiagnosticsDailyUsageRecord> &row : *rows) {
        // The date as stored: a row the service refuses stays for the next upload and holds
        // back none of the others.
        const QJsonObject body{{QStringLiteral("DataDate"), row->dateText()},
                               {QStringLiteral("Data"), QJsonDocument::fromJson(row->data()).object()}};
        // The handler holds the shared pointer, which keeps the row alive for onPosted() even
        // after the list is gone. The address is encoded because it forms part of the path.
        post(QStringLiteral("gadget/%1/diagnostics").arg(segment(row->macAddress())), body,
             [this, row](const QJsonObject &) { onPosted(*row); }, recordError());
    }
}

// Runs only for an acknowledged row. Date and address together select what is deleted, so another
// gadget's row for the same day stays, as do this gadget's other days.
void HbSaasApiPostGadgetDiagnosticsDaily::onPosted(const HbGadgetDiagnosticsDailyUsageRecord &row)
{
    log(HbLogLevel::DEBUG, QStringLiteral("Diagnostics [%1 %2] posted successfully.")
                               .arg(row.macAddress(), row.dateText()));
    // By the text itself: DATE() of a day that does not exist is another day or none.
    HbDataStore_::instance()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(
        QStringLiteral("Date = :Date AND MacAddress = :MacAddress"),
        {{QStringLiteral(":Date"), row.dateText()}, {QStringLiteral(":MacAddress"), row.macAddress()}});
}
