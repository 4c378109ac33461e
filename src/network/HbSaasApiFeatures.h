// SPDX-License-Identifier: MIT
#pragma once

#include "network/HbSaasApiFeature.h"

// The cloud API's request features, one class per kind of request.

// Browser sign-in: asks for a sign-in token and page, then polls until the user confirmed.
class HbSaasApiAuthenticate : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiAuthenticate(HbSaasApiController_ *controller);
    void doExecute() override;
    // One confirmation poll: true when polling is over (confirmed or given up).
    bool checkAuthentication(const QString &token, const QString &machineId);

    int retryCount = 0;

private:
    void onSignInStart(const QJsonObject &data);
    void onSignInConfirmation(const QJsonObject &data);

    bool m_confirmed = false;   // the current poll saw the confirmation
};

// The service's address from the sync directory, asked with a directory token.
class HbSaasApiGetSyncUrl : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSyncUrl(HbSaasApiController_ *controller);
    void doExecute() override;
    // True when the lookup with the token at the address (or the default one) succeeded.
    bool tryDirectory(const QString &token, const QString &address);
    // One directory request: true when the answer confirmed or took over an address.
    bool request(const QString &token);
    // Takes over an address whose health ping passed.
    void updateSyncUrl(const QString &address);

signals:
    // The lookup gave up.
    void failure();
};

// A feature that sends one GET and hands the answer to its handler.
class HbSaasApiSimpleGet : public HbSaasApiFeature
{
    Q_OBJECT
public:
    HbSaasApiSimpleGet(HbSaasApiFeatureId::Flag id, const QString &displayName, const QString &path,
                       HbSaasApiController_ *controller);
    void doExecute() override;

protected:
    virtual void onAnswer(const QJsonObject &data);
    const QString m_path;
};

class HbSaasApiGetSettingsHashes : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsHashes(HbSaasApiController_ *controller);
};

class HbSaasApiGetSettingsConfiguration : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsConfiguration(HbSaasApiController_ *controller);
};

class HbSaasApiGetSettingsPreferences : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsPreferences(HbSaasApiController_ *controller);
};

class HbSaasApiGetSettingsBreaks : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsBreaks(HbSaasApiController_ *controller);
};

class HbSaasApiGetSettingsSitStand : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsSitStand(HbSaasApiController_ *controller);
};

class HbSaasApiGetSettingsModules : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsModules(HbSaasApiController_ *controller);
};

class HbSaasApiGetCategoryRatings : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetCategoryRatings(HbSaasApiController_ *controller);
};

// Daily rows after the server's last-sync date: data set 1 (companion) or 2 (sit-stand).
class HbSaasApiPostData : public HbSaasApiFeature
{
    Q_OBJECT
public:
    HbSaasApiPostData(HbSaasApiFeatureId::Flag id, const QString &displayName, int dataSet,
                      HbSaasApiController_ *controller);
    void doExecute() override;

    const int dataSet;

private:
    void onLastSync(const QJsonObject &data);
};

class HbSaasApiPostDataBreaks : public HbSaasApiPostData
{
    Q_OBJECT
public:
    explicit HbSaasApiPostDataBreaks(HbSaasApiController_ *controller);
};

class HbSaasApiPostDataSitStand : public HbSaasApiPostData
{
    Q_OBJECT
public:
    explicit HbSaasApiPostDataSitStand(HbSaasApiController_ *controller);
};

// A newer client offered by the service.
class HbSaasApiGetVersionClient : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiGetVersionClient(HbSaasApiController_ *controller);
    void doExecute() override;

private:
    void onVersion(const QJsonObject &data);
};

// Newer firmware offered for one gadget.
class HbSaasApiGetVersionGadget : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiGetVersionGadget(HbSaasApiController_ *controller);
    void doExecute() override;

private:
    void onVersion(const QString &macAddress, const QJsonObject &data);
};

// Links a gadget to the user's account: status, then the linking page and polling.
class HbSaasApiGadgetLink : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiGadgetLink(HbSaasApiController_ *controller);
    void doExecute() override;
    // The gadget's status at the service; UNKNOWN when the request failed.
    int checkStatus(const QString &macAddress);
    // One link-confirmation poll: true when polling is over (linked or given up).
    bool checkIsLinked(const QString &macAddress);

    int retryCount = 0;

private:
    void onLinkPage(const QString &macAddress, const QJsonObject &data);
    void onLinkConfirmation(const QString &macAddress, const QJsonObject &data);

    bool m_linked = false;   // the current poll saw the confirmation
};

class HbSaasApiGadgetStatus : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiGadgetStatus(HbSaasApiController_ *controller);
    void doExecute() override;
};

class HbGadgetDiagnosticsDailyUsageRecord;

// Each stored day of gadget diagnostics, one POST per row; an acknowledged row is deleted.
class HbSaasApiPostGadgetDiagnosticsDaily : public HbSaasApiFeature
{
    Q_OBJECT
public:
    explicit HbSaasApiPostGadgetDiagnosticsDaily(HbSaasApiController_ *controller);
    void doExecute() override;

private:
    void onPosted(const HbGadgetDiagnosticsDailyUsageRecord &row);
};
