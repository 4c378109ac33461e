// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbUserAccount.h"

// The login name of the process's effective user from the account database; Linux has no
// domains, so the domain is empty.
class HbUserAccountLinux : public HbUserAccount
{
public:
    HbUserAccountLinux();

    QString userName() const override { return m_userName; }
    QString domainName() const override { return QString(); }

private:
    QString m_userName;   // read once: the account does not change while we run
};
