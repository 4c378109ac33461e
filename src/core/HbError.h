// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

// Defines the error codes and the value type that carries one out of a failed operation. HbError
// keeps its code as a plain int, so values outside the two enums are accepted as well. Both enums
// are registered with Qt's meta-object system, which can then turn their values into names.
class HbErrorCategory
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        CORE = 1000,
        DATA = 2000,
        NETWORK = 3000,
        RECORDER = 4000,
        STATE = 5000,
        HARDWARE = 6000,
        BREAKS = 7000,
        SITSTAND = 8000,
        ANALYSIS = 9000,
    };
    Q_ENUM(Flag)
};

// The positive codes build on a category's base: 2001 is DATA (2000) plus 1, and 3404 is NETWORK
// (3000) plus 404, the HTTP status for not found.
class HbErrorCode
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        QUERY_FAILED = 2001,
        INVALID_DATA = 2002,
        WEB_REQUEST_FAILED = 3001,
        NOT_AUTHORIZED = 3401,
        NOT_FOUND = 3404,
        INTERNAL_SERVER_ERROR = 3500,
    };
    Q_ENUM(Flag)
};

// What a failed operation reports: code, readable message, the response's data and its
// HTTP status (-1 when no response arrived).
class HbError
{
public:
    HbError() = default;
    HbError(int code, const QString &message, int httpStatus = -1, const QJsonObject &data = {});

    // Everything but 0 counts, so INVALID_VALUE (-1) is an error and a default-constructed object
    // is not.
    bool isError() const { return m_code != 0; }
    int code() const { return m_code; }
    QString message() const { return m_message; }
    QJsonObject data() const { return m_data; }
    int httpStatus() const { return m_httpStatus; }

    // Replaces every "$code", then every "$message", in the template.
    QString formatMessage(const QString &pattern) const;

    friend bool operator==(const HbError &a, const HbError &b)
    {
        return a.m_code == b.m_code && a.m_message == b.m_message && a.m_data == b.m_data
               && a.m_httpStatus == b.m_httpStatus;
    }
    friend bool operator!=(const HbError &a, const HbError &b) { return !(a == b); }

private:
    int m_code = 0;
    QString m_message;
    QJsonObject m_data;
    int m_httpStatus = -1;
};
Q_DECLARE_METATYPE(HbError)
