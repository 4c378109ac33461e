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

// A connection of our own to the X server Qt uses, for asking the window manager a window's
// frame extents (_NET_REQUEST_FRAME_EXTENTS), which it answers by setting _NET_FRAME_EXTENTS.
class FrameExtentsQuestion
{
public:
    FrameExtentsQuestion()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        const xcb_intern_atom_cookie_t supportedCookie = internAtom(m_connection, "_NET_SUPPORTED");
        const xcb_intern_atom_cookie_t requestCookie = internAtom(m_connection, "_NET_REQUEST_FRAME_EXTENTS");
        const xcb_intern_atom_cookie_t extentsCookie = internAtom(m_connection, "_NET_FRAME_EXTENTS");
        const xcb_atom_t supportedList = atom(m_connection, supportedCookie);
        m_request = atom(m_connection, requestCookie);
        m_extents = atom(m_connection, extentsCookie);
        m_offered = supported(m_connection, m_root, supportedList, m_request) && m_extents != XCB_ATOM_NONE;
    }
    ~FrameExtentsQuestion() { xcb_disconnect(m_connection); }
    FrameExtentsQuestion(const FrameExtentsQuestion &) = delete;
    FrameExtentsQuestion &operator=(const FrameExtentsQuestion &) = delete;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // A window manager runs that answers the question.
    bool isOffered() const { return m_offered; }

    // True once the window manager has answered for the window.
    bool ask(xcb_window_t window, const QDeadlineTimer &deadline) const
    {
        // Our own selection on the window: the owner's stays as it is.
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_request;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
        return waitForProperty(m_connection, window, m_extents, deadline);
    }

    // The answer set on the window; empty when it is missing or no frame a screen could show.
    std::optional<QMargins> extents(xcb_window_t window) const
    {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != int(4 * sizeof(quint32)))
            return std::nullopt;
        const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        if (std::any_of(values, values + 4, [](quint32 value) { return value > kMaxExtent; }))
            return std::nullopt;
        // Left, right, top, bottom.
        return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }

private:
    static constexpr quint32 kMaxExtent = 4096;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_request = XCB_ATOM_NONE;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
    bool m_offered = false;
};

// Our requests so far have reached the X server, and so what it tells the window manager.
bool flushQt()
{
    xcb_connection_t *qt = HbXcb::qtConnection();
    if (!qt)
        return false;
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    return true;
}

} // namespace

bool HbX11WindowManager::sync(int timeoutMs)
{
    if (!flushQt())
        return false;
    const FrameExtentsQuestion question;
    if (!question.isOffered())
        return false;
    // A window never mapped, whose frame extents the window manager sets on request.
    xcb_connection_t *connection = question.connection();
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, question.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const bool answered = question.ask(window, QDeadlineTimer(timeoutMs));
    xcb_destroy_window(connection, window);
    return answered;
}

std::optional<QMargins> HbX11WindowManager::frameExtents(quintptr window, int timeoutMs)
{
    if (!window || !flushQt())
        return std::nullopt;
    const FrameExtentsQuestion question;
    if (!question.isOffered() || !question.ask(xcb_window_t(window), QDeadlineTimer(timeoutMs)))
        return std::nullopt;
    return question.extents(xcb_window_t(window));
}
