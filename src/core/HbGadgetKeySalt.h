// SPDX-License-Identifier: MIT
#pragma once

// The HKDF salt of the gadget link when the configuration gives none: 32 hex digits that
// the firmware (and our gadget simulator) share with the client.
inline constexpr char kDefaultGadgetKeySalt[] = "9c693d717fa730b1520211e0b6371a2e";
