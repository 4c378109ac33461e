// SPDX-License-Identifier: MIT
#include "network/SyncRun.h"

#include "core/HbClock.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncController.h"

#include <memory>

namespace test {

QJsonObject envelope(const QJsonObject &data, int severity)
{
    return {{QStringLiteral("Severity"), severity}, {QStringLiteral("Data"), data}};
}

QJsonObject envelopeRule(const QString &method, const QString &path, const QJsonObject &data, int times, int status)
{
    QJsonObject rule = TestServer::rule(method, path, status, envelope(data));
    if (times > 0)
        rule.insert(QStringLiteral("times"), times);
    return rule;
}

QJsonObject answerEverything()
{
    return envelopeRule(QStringLiteral("*"), QStringLiteral("/*"), {});
}

QStringList targets(const QList<QJsonObject> &requests)
{
    QStringList list;
    for (const QJsonObject &request : requests)
        list << request.value(QLatin1String("method")).toString() + QLatin1Char(' ')
                    + request.value(QLatin1String("target")).toString();
    return list;
}

bool finishCloudRun(qint64 msecs)
{
    const qint64 end = HbClock::currentMSecsSinceEpoch() + msecs;
    while (HbSaasApiController_::instance()->isRunning()) {
        if (HbClock::currentMSecsSinceEpoch() >= end)
            return false;
        HbClock::advance(1);
    }
    return true;
}

TestServer *cloudService()
{
    static std::unique_ptr<TestServer> server;
    if (!server) {
        server = std::make_unique<TestServer>(TemporaryProfile::current()->filePath(QStringLiteral("cloud-service")));
        if (!server->start())
            return nullptr;
        server->trustCa();
        server->setRules({answerEverything()});
    }
    return server.get();
}

namespace {
// Runs a settings synchronisation with the address, token and version given, then puts
// the stored ones (and the refresh token a run without address drops, and the module
// attributes and sit-stand switch the run's module settings write) back.
bool runWith(const QString &address, const QString &token, int version)
{
    HbDataStore_ *store = HbDataStore_::instance();
    const QString oldAddress = store->setting<QString>(HbSetting::SYNCHRONIZE_URL);
    const QString oldToken = store->currentState<QString>(HbCurrentState::ACCESS_TOKEN);
    const QString oldRefresh = store->currentState<QString>(HbCurrentState::REFRESH_TOKEN);
    const int oldVersion = store->currentState<int>(HbCurrentState::SERVER_API_VERSION);
    const int oldAttributes = store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    const bool oldSitStand = store->setting<bool>(HbSetting::SITSTAND_ENABLED);
    if (TestServer *server = address.isEmpty() ? nullptr : cloudService()) {
        // The module settings come back as they are, so the run switches no feature.
        QJsonObject modules;
        const QList<QPair<QString, int>> bits{
            {QStringLiteral("ShowBreaksAndExerciseReminders"), HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS},
            {QStringLiteral("SendComputerWellbeingData"), HbModuleAttribute::SEND_COMPUTERWELLBEINGDATA},
            {QStringLiteral("ShowSitStandReminders"), HbModuleAttribute::SHOW_SITSTANDREMINDERS},
            {QStringLiteral("SendSitStandData"), HbModuleAttribute::SEND_SITSTANDDATA},
            {QStringLiteral("SendWearableWellbeingData"), HbModuleAttribute::SEND_WEARABLEWELLBEINGDATA}};
        for (const auto &[key, bit] : bits)
            modules.insert(key, (oldAttributes & bit) != 0);
        server->setRules({envelopeRule(QStringLiteral("GET"), QStringLiteral("/user/settings/module-settings"), modules),
                          answerEverything()});
    }
    store->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, version);
    HbSyncController_::instance()->synchronizeSettings();
    const bool finished = finishCloudRun();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, oldAddress);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, oldToken);
    store->setCurrentState(HbCurrentState::REFRESH_TOKEN, oldRefresh);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, oldVersion);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, oldAttributes);
    store->setSetting(HbSetting::SITSTAND_ENABLED, oldSitStand);
    return finished;
}
} // namespace

bool endSyncCleanly()
{
    const TestServer *server = cloudService();
    return server && runWith(server->url(), QStringLiteral("test-access"), 1)
           && !HbSyncController_::instance()->hasErrors();
}

bool endSyncFailed()
{
    return runWith(QString(), QString(), 1) && HbSyncController_::instance()->hasErrors();
}

} // namespace test
