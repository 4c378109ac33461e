// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbDeskPosition.h"

namespace desk {

class Controller_;

// The desk's height as a class relative to the saved sitting and standing heights; UNKNOWN
// without a connected desk, and a manual desk only ever sits, stands or is UNKNOWN.
HbDeskPosition::Flag currentDeskPosition();
HbDeskPosition::Flag currentDeskPosition(const Controller_ &controller);

// Records desk event `code` (100 to 159) with the desk's driver, position and height. While
// the desktop is remote only the status codes (100, 101, 110, 120, 121, 130, 140) are
// recorded, and those never carry a position.
void recordDeskEvent(int code);
void recordDeskEvent(int code, const Controller_ &controller);

// The event codes that describe the client's state rather than the desk's.
bool isDeskStatusEvent(int code);

} // namespace desk
