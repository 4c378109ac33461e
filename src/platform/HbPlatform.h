// SPDX-License-Identifier: MIT
#pragma once

// Makes HbUserAccount::create, HbSystemSignalsBackend::create, HbInputBackend's and
// HbSerialPortSource's factories hand out the Linux backends (the default audio output's
// comes with the media library). The program calls it first thing in main; tests install
// scripted ones instead.
class HbPlatform
{
public:
    static void installNativeBackends();
};
