// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>

// What code outside the gadget library sees of a gadget's Core module.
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
};

Q_DECLARE_METATYPE(HbGadgetModuleCore::FirmwareVersion)
