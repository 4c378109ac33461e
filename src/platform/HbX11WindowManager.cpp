// SPDX-License-Identifier: MIT
#include "platform/HbX11WindowManager.h"
#include "platform/HbXcb.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cstdlib>

#include <poll.h>

namespace {

using HbXcb::Reply;

xcb_atom_t atom(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_intern_atom_cookie_t internAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, 1, quint16(qstrlen(name)), name);
}

// Whether the root's _NET_SUPPORTED lists the atom: a window manager runs that offers it.
bool supported(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t list, xcb_atom_t wanted)
{
    if (list == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Waits for the property's change on the window; false once the deadline has passed.
bool waitForProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                     const QDeadlineTimer &deadline)
{
    pollfd readable = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            const bool answered = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && changed->window == window
                                  && changed->atom == property;
            std::free(event);
            if (answered)
                return true;
        }
        if (xcb_connection_has_error(connection) || deadline.hasExpired())
            return false;
        ::poll(&readable, 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

} // namespace

bool HbX11WindowManager::sync(int timeoutMs)
{
    xcb_connection_t *qt = HbXcb::qtConnection();
    if (!qt)
        return false;
    // Our requests so far have reached the server, and so what it tells the window manager.
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_intern_atom_cookie_t supportedCookie = internAtom(connection, "_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t requestCookie = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsCookie = internAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supportedList = atom(connection, supportedCookie);
    const xcb_atom_t request = atom(connection, requestCookie);
    const xcb_atom_t extents = atom(connection, extentsCookie);

    bool answered = false;
    if (supported(connection, root, supportedList, request) && extents != XCB_ATOM_NONE) {
        // A window never mapped, whose frame extents the window manager sets on request.
        const xcb_window_t window = xcb_generate_id(connection);
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = request;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
        answered = waitForProperty(connection, window, extents, QDeadlineTimer(timeoutMs));
        xcb_destroy_window(connection, window);
    }
    xcb_disconnect(connection);
    return answered;
}
