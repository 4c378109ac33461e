// SPDX-License-Identifier: MIT
#pragma once

// What the X11 parts of the platform layer share: replies freed on scope exit, and Qt's own
// connection to the X server. Header only.
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace HbXcb {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<class T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection to the X server; null on any other platform (offscreen, Wayland) and once
// the connection has failed.
inline xcb_connection_t *qtConnection()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    return connection && !xcb_connection_has_error(connection) ? connection : nullptr;
}

} // namespace HbXcb
