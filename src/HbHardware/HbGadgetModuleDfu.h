// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QWeakPointer>

#include <functional>

namespace detail::modules {
class HbGadgetModuleDfu_;
}

// Why a firmware transfer failed. FILE_ERROR is 1 here, so COMMAND_ERROR is 2, unlike the
// other modules; DISCONNECTED only ever comes from a facade whose module is gone.
class HbGadgetModuleDfuError
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DISCONNECTED = 0,
        FILE_ERROR = 1,
        COMMAND_ERROR = 2,
        CONTROL_ERROR = 3,
        FLASH_ERROR = 4,
        VERIFY_ERROR = 5
    };
    Q_ENUM(Flag)
};

// The firmware transfer of a connected gadget as code outside the gadget library reaches
// it: a copyable value that does not keep the module alive.
class HbGadgetModuleDfu
{
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(HbGadgetModuleDfuError::Flag)>;
    using Progress = std::function<void(int)>;

    // What one entry of a firmware package may hold; a downloaded package is held to it too.
    static constexpr qint64 kMaxEntrySize = 64 * 1024 * 1024;

    HbGadgetModuleDfu();
    explicit HbGadgetModuleDfu(QWeakPointer<detail::modules::HbGadgetModuleDfu_> module);

    bool isValid() const;
    // Sends the image of the package file for this gadget's model; all three callbacks
    // are required. With the module gone the failure is DISCONNECTED, at once.
    void doUpdate(const QString &path, const Success &success, const Failure &failure, const Progress &progress) const;

private:
    QWeakPointer<detail::modules::HbGadgetModuleDfu_> m_module;
};
