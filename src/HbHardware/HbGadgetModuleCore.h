// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"

#include <QMetaType>
#include <QString>
#include <QWeakPointer>

#include <functional>

class QDateTime;

namespace detail::modules {
class HbGadgetModuleCore_;
}

// What code outside the gadget library sees of a gadget's Core module: a copyable value
// that does not keep the module alive; once it is gone it answers empty values.
class HbGadgetModuleCore
{
public:
    // The firmware a gadget reported while it was initialised.
    struct FirmwareVersion
    {
        qint32 number = 0;
        QString branch;
        qint32 bootloader = 0;
    };

    using Callback = std::function<void()>;

    HbGadgetModuleCore();
    explicit HbGadgetModuleCore(QWeakPointer<detail::modules::HbGadgetModuleCore_> module);

    bool isValid() const;
    FirmwareVersion getFirmwareVersion() const;
    HbGadgetModelNumber getModelNumber() const;
    // With the module gone neither callback is called.
    void setTime(const QDateTime &dateTime, const Callback &success, const Callback &failure) const;

private:
    QWeakPointer<detail::modules::HbGadgetModuleCore_> m_module;
};

Q_DECLARE_METATYPE(HbGadgetModuleCore::FirmwareVersion)
