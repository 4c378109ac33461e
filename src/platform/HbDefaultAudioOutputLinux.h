// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbDefaultAudioOutput.h"

#include <QObject>

struct pa_context;
struct pa_threaded_mainloop;

// The default output of a PulseAudio-compatible sound server (PulseAudio itself or
// PipeWire's pulse service): its default sink, whose name is the id Qt gives the device.
// libpulse runs its own thread; what it learns is handed to the GUI thread before anyone
// hears of it. A missing or lost server is logged once per process; the client goes on
// without sound devices.
class HbDefaultAudioOutputLinux : public HbDefaultAudioOutput
{
public:
    HbDefaultAudioOutputLinux();
    ~HbDefaultAudioOutputLinux() override;

    void start(Handler handler) override;
    QByteArray deviceId() const override { return m_deviceId; }

private:
    friend struct PulseCallbacks;

    // GUI thread
    void onDefaultSink(const QByteArray &name);
    void onServerLost(const QString &reason);
    void stop();

    QObject m_guiThread;                       // receives what the audio thread posts
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    Handler m_handler;
    QByteArray m_deviceId;
};
