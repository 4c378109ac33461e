// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QStringList>

namespace test {

// A private PulseAudio server with one null sink ("quillmaren_test"), listening where the
// temporary profile points the client (PULSE_SERVER). Nothing is heard: sinks swallow what
// they play. Construct it after the profile; it stops with the object.
class AudioServer
{
public:
    AudioServer();
    ~AudioServer();

    bool isRunning() const { return m_running; }
    // A new output, as when a headset is plugged in.
    bool addSink(const QString &name);
    bool setDefaultSink(const QString &name);

private:
    static bool control(const QStringList &arguments);

    QProcess m_server;
    bool m_running = false;
};

} // namespace test
