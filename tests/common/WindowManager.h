// SPDX-License-Identifier: MIT
#pragma once

#include "common/TestCaseDirs.h"

#include <QTemporaryDir>

#include <sys/types.h>

namespace test {

// A window manager (openbox) on the test's own X server, for what only a managed window
// shows: frames, activation, stacking, a close asked for by the window manager. Start it
// after XServer (it uses DISPLAY). It ends with this object, and with the test process
// should that crash.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    bool isRunning() const { return m_pid > 0; }

private:
    void terminate();

    pid_t m_pid = -1;
    QTemporaryDir m_dir;   // where openbox says it is ready
};

} // namespace test

// Like QM_TEST_WIDGETS_MAIN, but on an X server of the test's own with openbox running
// (include TemporaryProfile.h and XServer.h as well).
#define QM_TEST_WINDOW_MANAGER_MAIN(TestObject)                                       \
    int main(int argc, char *argv[])                                                  \
    {                                                                                 \
        test::TemporaryProfile profile;                                               \
        test::XServer server;                                                         \
        test::WindowManager windowManager;                                            \
        if (!server.isRunning() || !windowManager.isRunning())                        \
            return 1;                                                                 \
        QApplication app(argc, argv);                                                 \
        app.setApplicationName(QStringLiteral("Quillmaren"));                         \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }
