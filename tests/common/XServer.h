// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sys/types.h>

namespace test {

// An X server of the test's own: Xvfb on a display number it picks itself, for what needs
// real X11 (global input, grabs). Start it before the application object: it points DISPLAY
// at itself and QT_QPA_PLATFORM at xcb. It ends with this object, and with the test process
// should that crash.
class XServer
{
public:
    XServer();
    ~XServer();

    bool isRunning() const { return m_pid > 0; }
    QString display() const { return m_display; }   // ":N"

private:
    void terminate();

    pid_t m_pid = -1;
    QString m_display;
};

} // namespace test
