// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QtGlobal>

#include <optional>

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
    // The frame (left, top, right, bottom) the window manager puts or will put around the
    // window, one of Qt's on the same X server, asked of it also before the window is mapped.
    // Empty where Qt does not run on X11, no window manager offers that answer or none came
    // within timeoutMs.
    static std::optional<QMargins> frameExtents(quintptr window, int timeoutMs);
};
