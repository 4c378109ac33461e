// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

namespace test {

// A compositing manager (xcompmgr) on the test's own X server, for what looks different
// where windows are blended: opacity, translucent backgrounds. Start it after XServer (it
// uses DISPLAY); it is ready once it owns _NET_WM_CM_S0. Gone with this object, and with
// the test process should that crash; the selection has no owner again by then.
class Compositor
{
public:
    Compositor();
    ~Compositor();

    bool isRunning() const { return m_pid > 0; }

private:
    void terminate();

    pid_t m_pid = -1;
};

} // namespace test
