// SPDX-License-Identifier: MIT
// The legacy server's answers: the response frame, the handshake, sign-in and activation, the
// version offer, the settings status against a stored one, a stored companion document, and
// the section callbacks the chain hands "data" to, against a real database.
#include "FuzzSupport.h"
#include "data/HbDataStore.h"
#include "data/presets/HbSettingsStatus.h"
#include "network/HbLegacySettingsCallbacks.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSyncModule.h"
#include "network/HbWebRequest.h"
#include "network/detail/LegacyAnswers.h"

#include <QJsonValue>

QM_FUZZ_INITIALIZE_THEN(QCoreApplication, HbLegacySyncController_::instance())

namespace {
const QString kMachine = QStringLiteral("machine-1");
constexpr int kSectionBits = HbSyncModule::GET_SETTINGS_CONFIGURATION | HbSyncModule::GET_SETTINGS_BREAKS
                             | HbSyncModule::GET_SETTINGS_SITSTAND | HbSyncModule::GET_SETTINGS_PREFERENCES;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const QJsonObject answer = HbWebRequest::parseAnswer(bytes);
    const detail::LegacyFrame frame = detail::readLegacyFrame(answer);
    if (!answer.contains(QLatin1String("severity")) && frame.severity != 0)
        __builtin_trap();
    (void)detail::legacyFailureText(frame, "Info");
    (void)detail::legacyFailureText(frame, "Error");

    const QDate today(2025, 3, 4);
    const detail::LegacyHandshake hello = detail::readLegacyHandshake(frame.data);
    if (hello.hasServerUrl && hello.serverUrl.isEmpty())
        __builtin_trap();
    const QDate start = detail::legacyStartDate(hello.lastSyncDate, today);
    if (!start.isValid() || start == today)
        __builtin_trap();

    const detail::LegacySignIn signIn = detail::readLegacySignIn(frame.data, kMachine);
    if (signIn.hasPage && (signIn.token.isEmpty() || !signIn.browserAddress.endsWith(QLatin1String("&machineid=") + kMachine)))
        __builtin_trap();
    if (!signIn.hasPage && !signIn.browserAddress.isEmpty())
        __builtin_trap();
    (void)detail::readLegacyActivation(frame.data);

    const detail::LegacyClientOffer offer = detail::readLegacyClientOffer(frame.data);
    if (offer.offered)
        (void)detail::legacyOfferIsNewer(QStringLiteral("4.2.0.500-beta"), offer.version);

    // The status only ever clears section bits, and only when all four sections came.
    HbSettingsStatus status;
    status.configurationHash = QStringLiteral("c");
    status.configurationTimestamp = QDateTime(today, QTime(9, 0));
    int options = HbSyncModule::ALL;
    int stamped = 0;
    const HbSettingsStatus before = status;
    const bool compared =
        detail::applyLegacySettingsStatus(frame.data, &status, QDateTime(today, QTime(10, 0)), &options, &stamped);
    if ((!compared && options != HbSyncModule::ALL) || (options | kSectionBits) != HbSyncModule::ALL)
        __builtin_trap();
    // A stamped section is one still asked for; with nothing compared nothing is stamped.
    if ((stamped & ~kSectionBits) || (stamped & ~options) || (!compared && stamped != 0))
        __builtin_trap();
    // Recording every stamped section gives the status as read.
    HbSettingsStatus recorded = before;
    for (const int option : {int(HbSyncModule::GET_SETTINGS_CONFIGURATION), int(HbSyncModule::GET_SETTINGS_BREAKS),
                             int(HbSyncModule::GET_SETTINGS_SITSTAND), int(HbSyncModule::GET_SETTINGS_PREFERENCES)}) {
        if (stamped & option)
            detail::recordLegacySettingsSection(status, option, &recorded);
    }
    if (recorded.toJson() != status.toJson())
        __builtin_trap();
    HbSettingsStatus reread;
    reread.fromJson(status.toJson());

    QJsonValue companion;
    if (detail::companionData(bytes, &companion) != answer.contains(QLatin1String("Data")))
        __builtin_trap();

    // The section callbacks; the configuration's server switch is fuzzed with a probe that
    // stays off the network in settings_answers.
    HbLegacySyncController_ *controller = HbLegacySyncController_::instance();
    controller->setModules(HbSyncModule::ALL);
    if (!legacy::onSettingsModuleAttributes(controller, frame.data) || (controller->modules() & ~HbSyncModule::ALL))
        __builtin_trap();
    if (!legacy::onSettingsBreaks(controller, frame.data) || !legacy::onSettingsSitStand(controller, frame.data)
        || !legacy::onSettingsPreferences(controller, frame.data) || !legacy::onDataCategoryRatings(controller, frame.data))
        __builtin_trap();
    return 0;
}
