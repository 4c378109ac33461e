// SPDX-License-Identifier: MIT
// The settings sections and category ratings as either protocol's server may send them: every
// section handler and the ratings, applied to the same answer, against a real database.
#include "FuzzSupport.h"
#include "data/HbDataStore.h"
#include "data/presets/HbPresets.h"
#include "network/HbDownloadedSettings.h"
#include "network/HbWebRequest.h"

#include <QJsonDocument>
#include <QUrl>

QM_FUZZ_INITIALIZE_THEN(QCoreApplication, HbDataStore_::instance()->ensureOpen())

namespace {
using Protocol = HbDownloadedSettings::Protocol;
const QString kCategory = QStringLiteral("fuzz.settings");
const QString kHome = QStringLiteral("https://home.example.com/");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the protocol and whether a probed server answers.
    const Protocol protocol = (data[0] & 1) ? Protocol::Legacy : Protocol::Cloud;
    const bool reachable = data[0] & 2;
    const QJsonObject answer = HbWebRequest::parseAnswer(fuzz::bytes(data + 1, size - 1));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, kHome);

    // No network here: the probe only answers.
    const QString switched = HbDownloadedSettings::applyConfiguration(
        answer, protocol, kCategory, [reachable](const QString &) { return reachable; });
    const QString address = store->setting<QString>(HbSetting::SYNCHRONIZE_URL);
    if (switched.isEmpty() ? address != kHome : address != switched)
        __builtin_trap();
    // Tokens never follow an address that is not https with a host.
    if (!switched.isEmpty()) {
        const QUrl url(switched);
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty() || !reachable)
            __builtin_trap();
    }

    int options = 511;
    const int attributes = HbDownloadedSettings::applyModules(answer, protocol, &options);
    if (protocol == Protocol::Cloud && (attributes & HbModuleAttribute::SEND_APPLICATIONUSEDATA))
        __builtin_trap();
    if (attributes != store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES))
        __builtin_trap();

    HbDownloadedSettings::applyPreferences(answer);

    const QByteArray presetsBefore = store->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS);
    if (HbDownloadedSettings::applyBreakPresets(answer, protocol, kCategory)) {
        HbPresets presets;
        if (!presets.fromJson(store->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS)))
            __builtin_trap();
    } else if (store->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS) != presetsBefore) {
        __builtin_trap();
    }
    HbDownloadedSettings::applySitStandPresets(answer, protocol, kCategory);
    if (protocol == Protocol::Cloud)
        HbDownloadedSettings::applyHashes(answer);

    int previous = 0;
    int updates = 0;
    HbDownloadedSettings::applyCategoryRatings(
        answer, protocol, [&previous](int) { ++previous; }, [&updates](int status) {
            if (status < 0 || status > 2)
                __builtin_trap();
            ++updates;
        });
    if (previous > 1 || updates > 1 || previous > updates)
        __builtin_trap();
    return 0;
}
