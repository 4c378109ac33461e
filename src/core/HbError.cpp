// SPDX-License-Identifier: MIT
#include "core/HbError.h"

// Holds an error's four parts and fills its code and message into a text template.
HbError::HbError(int code, const QString &message, int httpStatus, const QJsonObject &data)
    : m_code(code)
    , m_message(message)
    , m_data(data)
    , m_httpStatus(httpStatus)
{
}

QString HbError::formatMessage(const QString &pattern) const
{
    QString result = pattern;
    // The code goes in first, so a "$code" inside the message itself stays as written.
    result.replace(QLatin1String("$code"), QString::number(m_code));
    result.replace(QLatin1String("$message"), m_message);
    return result;
}
