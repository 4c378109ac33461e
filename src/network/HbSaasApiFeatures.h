// SPDX-License-Identifier: MIT
#pragma once

#include "network/HbSaasApiFeature.h"

#include <QDate>
#include <QJsonValue>
#include <QSharedPointer>

class HbDovetrelDailyRecord;
class HbSitStandDailyBreaksRecord;
class HbSitStandDailyUsageRecord;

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
    // Each section applies its own answer.
    virtual void onAnswer(const QJsonObject &data) = 0;
    const QString m_path;
};

class HbSaasApiGetSettingsHashes : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsHashes(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetSettingsConfiguration : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsConfiguration(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetSettingsPreferences : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsPreferences(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetSettingsBreaks : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsBreaks(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetSettingsSitStand : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsSitStand(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetSettingsModules : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetSettingsModules(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
};

class HbSaasApiGetCategoryRatings : public HbSaasApiSimpleGet
{
    Q_OBJECT
public:
    explicit HbSaasApiGetCategoryRatings(HbSaasApiController_ *controller);

protected:
    void onAnswer(const QJsonObject &data) override;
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

    // The first day to leave out: the answer's "LastSyncDate", or 28 days ago without one.
    QDate startDate(const QJsonObject &data) const;
    // The selection's values: the start day and this device.
    static QVariantMap selectionBindings(const QDate &start);

protected:
    // Selects the rows after the start and posts them.
    virtual void upload(const QDate &start) = 0;
    // The members every daily body has, around its "Data".
    QJsonObject body(const QDate &day, const QJsonValue &data) const;
    // POSTs the body to "user/data"; true when the service took it (marked by onPosted).
    bool postBody(const QJsonObject &body, const QDate &day, const std::function<void()> &onPosted);

private:
    void onLastSync(const QJsonObject &data);
};

class HbSaasApiPostDataBreaks : public HbSaasApiPostData
{
    Q_OBJECT
public:
    explicit HbSaasApiPostDataBreaks(HbSaasApiController_ *controller);
    bool postData(const QSharedPointer<HbDovetrelDailyRecord> &record);

protected:
    void upload(const QDate &start) override;
};

class HbSaasApiPostDataSitStand : public HbSaasApiPostData
{
    Q_OBJECT
public:
    explicit HbSaasApiPostDataSitStand(HbSaasApiController_ *controller);
    bool postData(const QSharedPointer<HbSitStandDailyUsageRecord> &usage,
                  const QSharedPointer<HbSitStandDailyBreaksRecord> &breaks);

protected:
    void upload(const QDate &start) override;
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
