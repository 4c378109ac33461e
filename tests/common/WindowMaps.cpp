// SPDX-License-Identifier: MIT
#include "common/WindowMaps.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace test {

namespace {
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The instance part of the window's WM_CLASS, empty when it has none.
QString instanceName(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return {};
    const char *value = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return QString::fromLatin1(value, int(qstrnlen(value, uint(length))));
}

// The first window at or below `window` (two levels down at most) that names its client.
xcb_window_t findClient(xcb_connection_t *connection, xcb_window_t window, int depth, QString *name)
{
    *name = instanceName(connection, window);
    if (!name->isEmpty() || depth == 0)
        return name->isEmpty() ? XCB_WINDOW_NONE : window;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t client = findClient(connection, children[i], depth - 1, name);
        if (client != XCB_WINDOW_NONE)
            return client;
    }
    return XCB_WINDOW_NONE;
}
} // namespace

WindowMaps::WindowMaps()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // The windows already there: their geometry, before any event about them comes.
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, m_root), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr));
        if (geometry)
            m_geometry.insert(children[i], QRect(geometry->x, geometry->y, geometry->width, geometry->height));
    }
}

WindowMaps::~WindowMaps()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QList<WindowMaps::Map> WindowMaps::maps()
{
    read();
    return m_maps;
}

QList<WindowMaps::Map> WindowMaps::maps(const QString &instanceName, int clientWidth)
{
    QList<Map> found;
    for (const Map &map : maps()) {
        if (map.instanceName == instanceName && map.client.width() == clientWidth)
            found.append(map);
    }
    return found;
}

void WindowMaps::read()
{
    if (!m_connection)
        return;
    xcb_flush(m_connection);
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == m_root)
                m_geometry.insert(created->window, QRect(created->x, created->y, created->width, created->height));
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            if (configured->event == m_root)
                m_geometry.insert(configured->window,
                                  QRect(configured->x, configured->y, configured->width, configured->height));
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *reparented = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
            if (reparented->parent != m_root) {
                m_geometry.remove(reparented->window);
                break;
            }
            // Back on the root: its size is the server's to tell.
            const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
                m_connection, xcb_get_geometry(m_connection, reparented->window), nullptr));
            if (geometry)
                m_geometry.insert(reparented->window,
                                  QRect(reparented->x, reparented->y, geometry->width, geometry->height));
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_geometry.remove(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
            break;
        case XCB_MAP_NOTIFY: {
            const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (mapped->event == m_root)
                recordMap(mapped->window);
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
}

void WindowMaps::recordMap(quint32 window)
{
    Map map;
    map.frame = m_geometry.value(window);
    // Read now, not at the map: the client's place inside its frame does not change.
    QString name;
    const xcb_window_t client = findClient(m_connection, window, 2, &name);
    map.instanceName = name;
    if (client != XCB_WINDOW_NONE) {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, client), nullptr));
        if (geometry) {
            const QPoint offset = client == window ? QPoint()
                                                   : QPoint(geometry->x + geometry->border_width,
                                                            geometry->y + geometry->border_width);
            map.client = QRect(map.frame.topLeft() + offset, QSize(geometry->width, geometry->height));
        }
    }
    m_maps.append(map);
}

} // namespace test
