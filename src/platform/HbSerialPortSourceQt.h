// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbSerialPortSource.h"

// The system's serial ports as Qt Serial Port enumerates them.
class HbSerialPortSourceQt : public HbSerialPortSource
{
public:
    QList<Port> availablePorts() override;
};
