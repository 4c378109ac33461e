// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

struct xcb_connection_t;

namespace test {

// Where windows came on screen, in the X server's own account: from construction on, every
// map of a top-level window with the geometry it had at that moment, followed through the
// structure events of the root window on a connection of its own (DISPLAY). A window moved
// after it was shown is found here where the user first saw it, wherever it settles later.
// Under a reparenting window manager the top-level window is the client's frame.
class WindowMaps
{
public:
    struct Map
    {
        QRect frame;           // the window on the root: the frame, or the client itself
        QRect client;          // the client's window, absolute; null when gone before it was read
        QString instanceName;  // the client's WM_CLASS instance ("quillmaren"); empty when unknown
    };

    WindowMaps();
    ~WindowMaps();
    WindowMaps(const WindowMaps &) = delete;
    WindowMaps &operator=(const WindowMaps &) = delete;

    bool isValid() const { return m_connection != nullptr; }
    // Every map since construction, in the server's order: what has come so far is read first.
    QList<Map> maps();
    // The maps of clients of that instance name whose window has that width.
    QList<Map> maps(const QString &instanceName, int clientWidth);

private:
    void read();
    void recordMap(quint32 window);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QHash<quint32, QRect> m_geometry;   // the root's children as the events left them
    QList<Map> m_maps;
};

} // namespace test
