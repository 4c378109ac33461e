// SPDX-License-Identifier: MIT
#include "common/Compositor.h"
#include "common/ChildProcess.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace test {

namespace {
constexpr int kReadyTimeoutMs = 10000;

// Waits, on a connection of its own, until _NET_WM_CM_S0 has an owner or has none.
bool waitForOwner(bool owned, pid_t pid)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    bool reached = false;
    QElapsedTimer elapsed;
    elapsed.start();
    // Waiting for another process to come up or go, not for a timer of ours.
    while (selection != XCB_ATOM_NONE && elapsed.elapsed() < kReadyTimeoutMs) {
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        reached = reply && (reply->owner != XCB_WINDOW_NONE) == owned;
        std::free(reply);
        int status = 0;
        if (reached || (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid))
            break;
        QThread::msleep(10);
    }
    xcb_disconnect(connection);
    return reached;
}
} // namespace

Compositor::Compositor()
{
    m_pid = startChild({"xcompmgr"});
    if (m_pid < 0)
        return;
    if (!waitForOwner(true, m_pid)) {
        std::fprintf(stderr, "xcompmgr did not start (is it installed?)\n");
        terminate();
    }
}

Compositor::~Compositor()
{
    terminate();
}

void Compositor::terminate()
{
    if (m_pid <= 0)
        return;
    endChild(m_pid);
    // The X server takes the selection back once it sees the client gone.
    waitForOwner(false, -1);
}

} // namespace test
