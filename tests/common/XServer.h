// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sys/types.h>

namespace test {

// An X server of the test's own: Xvfb on a display number it picks itself, for what needs
// real X11 (global input, grabs). Start it before the application object: it points DISPLAY
// at itself and QT_QPA_PLATFORM at xcb. It ends with this object, and with the test process
// should that crash.
class XServer
{
public:
    XServer();
    ~XServer();

    bool isRunning() const { return m_pid > 0; }
    QString display() const { return m_display; }   // ":N"

private:
    void terminate();

    pid_t m_pid = -1;
    QString m_display;
};

} // namespace test

// The body of a test's main on an X server of its own, without a window manager, under a
// QGuiApplication (include TemporaryProfile.h, QGuiApplication and QTest as well).
#define QM_TEST_X_SERVER_RUN(TestObject, argc, argv)                                  \
    do {                                                                              \
        test::TemporaryProfile profile;                                               \
        test::XServer server;                                                         \
        if (!server.isRunning())                                                      \
            return 1;                                                                 \
        QGuiApplication app(argc, argv);                                              \
        app.setApplicationName(QStringLiteral("Quillmaren"));                         \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    } while (false)
