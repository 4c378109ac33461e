// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbUserAccount.h"

// A user account whose names the test sets.
class HbUserAccountScripted : public HbUserAccount
{
public:
    HbUserAccountScripted(const QString &userName = QString(), const QString &domainName = QString())
        : m_userName(userName)
        , m_domainName(domainName)
    {
    }

    QString userName() const override { return m_userName; }
    QString domainName() const override { return m_domainName; }
    void setUserName(const QString &name) { m_userName = name; }
    void setDomainName(const QString &name) { m_domainName = name; }

private:
    QString m_userName;
    QString m_domainName;
};
