// SPDX-License-Identifier: MIT
// Gadget link and status: the answers go to the gadget link manager through the controller.
#include "network/HbSaasApiFeatures.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "network/HbSaasApiController.h"
#include "network/detail/SaasAnswers.h"

#include <QMetaEnum>

namespace {
// Name of the request parameter that both features here read; without a value neither sends
// anything.
const QString kMacAddress = QStringLiteral("macAddress");

// Shared by the first check, the confirmation polls and the plain status request, so all three ask
// the same resource.
QString statusPath(const QString &macAddress)
{
    return QStringLiteral("gadget/%1/status").arg(macAddress);
}

// "Status [address] => KEY", the key empty for a value without one.
QString statusLine(const QString &macAddress, int status)
{
    // valueToKey() returns null for a number outside the enum, and fromLatin1() turns that into an
    // empty string: 1 logs "LINKED", 7 logs nothing after the arrow.
    const char *key = QMetaEnum::fromType<HbSaasApiGadgetStatusCode::Flag>().valueToKey(status);
    return QStringLiteral("Status [%1] => %2").arg(macAddress, QString::fromLatin1(key));
}
} // namespace

HbSaasApiGadgetLink::HbSaasApiGadgetLink(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GADGET_LINK, QStringLiteral("GadgetLink"), controller)
{
}

// Runs the whole linking attempt: the status check first, then the link page, then polling inside
// onLinkPage(). Without an address it ends with no request and no signal.
void HbSaasApiGadgetLink::doExecute()
{
    const QString macAddress = parameter(kMacAddress);
    if (macAddress.isEmpty())
        return;
    log(HbLogLevel::SYSTEM, QStringLiteral("Requesting gadget link => %1.").arg(macAddress));
    retryCount = 0;
    const int status = checkStatus(macAddress);
    // Only an UNLINKED gadget (2) gets a linking page. Any other status completes the attempt at
    // once with that status, so LINKED (1) and a failed check, UNKNOWN (100), both reach the
    // receiver through the same signal.
    if (status != HbSaasApiGadgetStatusCode::UNLINKED) {
        emit controller()->gadgetLinkComplete(macAddress, status);
        return;
    }
    get(QStringLiteral("gadget/%1/link").arg(macAddress),
        [this, macAddress](const QJsonObject &data) { onLinkPage(macAddress, data); }, recordError());
}

int HbSaasApiGadgetLink::checkStatus(const QString &macAddress)
{
    // The handler writes to this local by reference, which relies on get() running it before
    // returning. If the request fails the handler does not run and UNKNOWN remains.
    int status = HbSaasApiGadgetStatusCode::UNKNOWN;
    get(statusPath(macAddress),
        [this, macAddress, &status](const QJsonObject &data) {
            status = detail::readGadgetStatus(data);
            log(HbLogLevel::DEBUG, statusLine(macAddress, status));
        },
        recordError());
    return status;
}

// The page address is emitted before polling starts, since the user needs the page to confirm. The
// loop has no body because checkIsLinked() does the waiting, and it holds doExecute() until
// polling is over.
void HbSaasApiGadgetLink::onLinkPage(const QString &macAddress, const QJsonObject &data)
{
    emit controller()->gadgetLinkStart(macAddress, data.value(QLatin1String("Url")).toString());
    log(HbLogLevel::INFO, QStringLiteral("Waiting for link confirmation => %1.").arg(macAddress));
    retryCount = 0;
    while (!checkIsLinked(macAddress)) {
    }
}

bool HbSaasApiGadgetLink::checkIsLinked(const QString &macAddress)
{
    // Cleared before each request, so that a true value below can only come from this poll's
    // answer.
    m_linked = false;
    get(statusPath(macAddress), [this, macAddress](const QJsonObject &data) { onLinkConfirmation(macAddress, data); },
        recordError());
    if (m_linked)
        return true;
    // Read anew on each poll. An unset property converts to 0, which makes the first poll the
    // last.
    const int limit = controller()->property("GadgetLinkRetryCount").toInt();
    ++retryCount;
    // With a limit of 3, the first and second unconfirmed polls wait and return false; the third
    // makes the count 3 and ends with LINKING_ERROR. A failed request uses up a poll like an
    // unconfirmed one.
    if (retryCount < limit) {
        HbSignal::wait(controller()->property("GadgetLinkRetryInterval").toInt());
        return false;
    }
    retryCount = 0;
    emit controller()->gadgetLinkComplete(macAddress, HbSaasApiGadgetStatusCode::LINKING_ERROR);
    log(HbLogLevel::SYSTEM, QStringLiteral("Gadget link not completed => %1.").arg(macAddress));
    return true;
}

// LINKED is announced here, which is why checkIsLinked() returns without a signal of its own.
// UNLINKED changes nothing, so polling goes on. For another status with a limit of 5, the count is
// set to 5, the caller raises it to 6, and the attempt ends as LINKING_ERROR, not with the status
// received.
void HbSaasApiGadgetLink::onLinkConfirmation(const QString &macAddress, const QJsonObject &data)
{
    const int status = detail::readGadgetStatus(data);
    if (status == HbSaasApiGadgetStatusCode::LINKED) {
        m_linked = true;
        log(HbLogLevel::SYSTEM, QStringLiteral("Gadget link completed => %1.").arg(macAddress));
        emit controller()->gadgetLinkComplete(macAddress, HbSaasApiGadgetStatusCode::LINKED);
    } else if (status != HbSaasApiGadgetStatusCode::UNLINKED) {
        // Anything else ends the attempt: this poll counts as the last.
        retryCount = controller()->property("GadgetLinkRetryCount").toInt();
    }
}

HbSaasApiGadgetStatus::HbSaasApiGadgetStatus(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GADGET_STATUS, QStringLiteral("GadgetStatus"), controller)
{
}

// A single query without polling. A failed request emits no gadgetStatus, whereas checkStatus()
// would report UNKNOWN.
void HbSaasApiGadgetStatus::doExecute()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Requesting gadget status."));
    const QString macAddress = parameter(kMacAddress);
    if (macAddress.isEmpty())
        return;
    get(statusPath(macAddress),
        [this, macAddress](const QJsonObject &data) {
            const int status = detail::readGadgetStatus(data);
            log(HbLogLevel::DEBUG, statusLine(macAddress, status));
            emit controller()->gadgetStatus(macAddress, status);
        },
        recordError());
}
