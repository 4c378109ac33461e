// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>

// Who runs the client: the account's user name and, where accounts belong to one, the
// domain. Header only, so that core can use it without linking the platform library.
class HbUserAccount
{
public:
    using Factory = std::function<std::unique_ptr<HbUserAccount>()>;

    virtual ~HbUserAccount() = default;
    virtual QString userName() const = 0;
    virtual QString domainName() const = 0;

    static void setFactory(Factory factory) { factorySlot() = std::move(factory); }
    // Null when no platform layer was installed.
    static std::unique_ptr<HbUserAccount> create() { return factorySlot() ? factorySlot()() : nullptr; }

private:
    static Factory &factorySlot()
    {
        static Factory factory;
        return factory;
    }
};
