// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbError.h"
#include "data/settings/HbSetting.h"
#include "network/HbSaasApiFeatureId.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class HbSaasApiController_;

// One kind of cloud API request. The controller hands it its parameters, runs doExecute
// and collects its errors; the request operations here build the address, read the answer's
// envelope, turn failures into HbError records and refresh the access token on a 401.
class HbSaasApiFeature : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(const QJsonObject &data)>;
    using Failure = std::function<void(const HbError &error)>;
    using Query = QList<QPair<QString, QString>>;

    HbSaasApiFeature(HbSaasApiFeatureId::Flag id, const QString &displayName, HbSaasApiController_ *controller);

    HbSaasApiFeatureId::Flag id() const { return m_id; }
    QString name() const { return m_name; }

    // What the controller sets and reads around one execution
    QVariantMap parameters;
    QStringList errors;
    bool settingsChanged = false;
    QString baseAddress;       // set only where the service lives elsewhere (sync directory)
    bool enveloped = true;     // answers come as {"Severity", "Data"}
    bool secretExchange = false; // bodies and answers carry sign-in secrets: https only
    bool sendsAccessToken = true; // false where the service's token does not belong (sync directory)

    virtual void doExecute() = 0;

    // The request address: the base followed directly by the path.
    QString url(const QString &path) const;
    // The standard failure callback: logs "($code) $message" at ERROR and records it.
    void onError(const HbError &error);
    // True when a new access token was stored and the feature queued again.
    bool refreshToken();
    // Replaces the setting's metadata by the object member's fields; nothing when absent.
    void setSettingMetadata(const QJsonObject &object, HbSetting::Flag id, const QString &member);

signals:
    // A request of a feature on the service's own address got an answer.
    void success();

protected:
    void get(const QString &path, const Success &onSuccess, const Failure &onFailure);
    void get(const QString &path, const Query &query, const Success &onSuccess, const Failure &onFailure);
    void post(const QString &path, const QJsonObject &body, const Success &onSuccess, const Failure &onFailure);
    // onError as a callback.
    Failure recordError();
    QString parameter(const QString &key) const { return parameters.value(key).toString(); }
    void log(int level, const QString &message) const;
    HbSaasApiController_ *controller() const { return m_controller; }

private:
    enum class Method { Get, Post };
    void request(Method method, const QString &path, const Query &query, const QJsonObject &body,
                 const Success &onSuccess, const Failure &onFailure);

    const HbSaasApiFeatureId::Flag m_id;
    const QString m_name;                   // log category: controller's, a dot, display name
    HbSaasApiController_ *const m_controller;
};
