// SPDX-License-Identifier: MIT
#include "network/SyncRun.h"

#include "core/HbClock.h"
#include "network/HbSaasApiController.h"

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

} // namespace test
