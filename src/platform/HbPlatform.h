// SPDX-License-Identifier: MIT
#pragma once

// Makes HbUserAccount::create, HbSystemSignalsBackend::create, HbInputBackend's factory and
// HbDefaultAudioOutput::create hand out the Linux backends. The program calls it first thing
// in main; tests install scripted ones instead.
class HbPlatform
{
public:
    static void installNativeBackends();
};
