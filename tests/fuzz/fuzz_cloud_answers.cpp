// SPDX-License-Identifier: MIT
// The cloud API's answers as a server may send them: the envelope and its error record,
// the sign-in start and confirmation, and a gadget's status.
#include "network/HbWebRequest.h"
#include "network/detail/SaasAnswers.h"

#include <QJsonValue>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject response = HbWebRequest::parseAnswer(bytes);

    const detail::SaasEnvelope envelope = detail::readEnvelope(response);
    // A severity the server reports as a non-zero number is never taken for "no problem".
    const QJsonValue severity = response.value(QLatin1String("Severity"));
    if (severity.isDouble() && severity.toDouble() != 0 && envelope.severity == 0)
        __builtin_trap();
    if (envelope.severity != 0) {
        const HbError error = detail::severityError(envelope, 200);
        const QString text = error.formatMessage(QStringLiteral("($code) $message"));
        if (!text.startsWith(QStringLiteral("(%1) ").arg(envelope.severity)) || !text.endsWith(envelope.info))
            __builtin_trap();
    }

    const detail::SignInStart start = detail::readSignInStart(envelope.data);
    const QString page = detail::signInAddress(start, QStringLiteral("device"));
    if (!page.startsWith(start.pageUrl) || !page.endsWith(QLatin1String("&machineid=device")))
        __builtin_trap();

    const detail::SignInConfirmation confirmation = detail::readSignInConfirmation(envelope.data);
    // Nothing is taken over from an answer that does not confirm the sign-in.
    if (!confirmation.activated
        && !(confirmation.accessToken.isEmpty() && confirmation.refreshToken.isEmpty() && confirmation.email.isEmpty()))
        __builtin_trap();

    detail::readGadgetStatus(envelope.data);
    return 0;
}
