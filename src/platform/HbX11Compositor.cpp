// SPDX-License-Identifier: MIT
#include "platform/HbX11Compositor.h"
#include "platform/HbXcb.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace {

const QByteArray kXcbEventType = QByteArrayLiteral("xcb_generic_event_t");

using HbXcb::qtConnection;
using HbXcb::Reply;

struct Screen
{
    int number = 0;
    quint32 root = XCB_WINDOW_NONE;
};

// The screen DISPLAY names, as Qt connected to it.
Screen defaultScreen(xcb_connection_t *connection)
{
    Screen screen;
    char *host = nullptr;
    int display = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen.number))
        screen.number = 0;
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen.number && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        screen.root = screens.data->root;
    return screen;
}

quint32 selectionAtom(xcb_connection_t *connection, int screenNumber)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

std::optional<bool> hasOwner(xcb_connection_t *connection, quint32 selection)
{
    if (selection == XCB_ATOM_NONE)
        return std::nullopt;
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!reply)
        return std::nullopt;
    return reply->owner != XCB_WINDOW_NONE;
}

} // namespace

HbX11Compositor::HbX11Compositor() = default;

HbX11Compositor::~HbX11Compositor()
{
    stop();
}

std::optional<bool> HbX11Compositor::query()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return std::nullopt;
    return hasOwner(connection, selectionAtom(connection, defaultScreen(connection).number));
}

bool HbX11Compositor::watch(Handler handler)
{
    stop();
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return false;
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return false;
    // Qt asked for the newest version it knows on this connection already; asking for an
    // older one would narrow what the server lets Qt use.
    const Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    const Screen screen = defaultScreen(connection);
    m_selection = selectionAtom(connection, screen.number);
    if (!version || screen.root == XCB_WINDOW_NONE || m_selection == XCB_ATOM_NONE)
        return false;
    m_root = screen.root;
    m_selectionNotify = quint8(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    m_handler = std::move(handler);
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_xfixes_select_selection_input(connection, m_root, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection);
    m_watching = true;
    return true;
}

void HbX11Compositor::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    m_handler = nullptr;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    if (xcb_connection_t *connection = qtConnection()) {
        xcb_xfixes_select_selection_input(connection, m_root, m_selection, 0);
        xcb_flush(connection);
    }
}

bool HbX11Compositor::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_watching || eventType != kXcbEventType)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != m_selectionNotify)
        return false;
    const auto *notify = static_cast<const xcb_xfixes_selection_notify_event_t *>(message);
    if (notify->selection != m_selection || notify->window != m_root)
        return false;
    // A copy: the handler may stop us. Qt sees the event as well.
    const Handler handler = m_handler;
    if (handler)
        handler();
    return false;
}
