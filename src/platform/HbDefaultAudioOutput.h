// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <functional>

// Which audio output the system plays through by default. Qt's device list does not report a
// new default on every platform, so the sound manager asks this layer. Header only, so that
// the GUI framework can use it without linking the platform library; the media library
// makes the Linux backend, tests hand a scripted one to the sound manager.
class HbDefaultAudioOutput
{
public:
    using Handler = std::function<void()>;

    virtual ~HbDefaultAudioOutput() = default;

    // Calls the handler on the GUI thread each time the default output changes after it was
    // first known. Never blocks: an unreachable audio server is logged once, and then
    // nothing is reported.
    virtual void start(Handler handler) = 0;
    // The default output as QAudioDevice::id names it; empty while unknown.
    virtual QByteArray deviceId() const = 0;
};
