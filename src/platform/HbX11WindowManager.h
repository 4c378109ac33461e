// SPDX-License-Identifier: MIT
#pragma once

// The window manager of the X screen Qt connected to, asked on a connection of its own.
class HbX11WindowManager
{
public:
    // Returns once the window manager has handled everything the X server told it before
    // this call about this process's windows (a window withdrawn has had its frame taken
    // away), or after timeoutMs. True when it answered. It is asked for the frame extents of
    // a window of ours, a question an EWMH window manager answers in the order of its events;
    // false at once where Qt does not run on X11 or no window manager offers that answer.
    static bool sync(int timeoutMs);
};
