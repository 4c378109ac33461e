// SPDX-License-Identifier: MIT
#pragma once

#include "common/TestCaseDirs.h"

#include <QString>
#include <QTemporaryDir>

namespace test {

// A private profile for one test executable: HOME, the XDG folders and TMPDIR point into
// a temporary folder; the session bus and the sound server are the profile's own (neither
// runs unless a test starts it). Construct it before the application object and before any singleton
// reads a path (QTEST_MAIN's initTestCase is too late for that; use QM_TEST_MAIN).
// The folder is kept, and its path printed, when a test failed.
class TemporaryProfile
{
public:
    TemporaryProfile();
    ~TemporaryProfile();

    static TemporaryProfile *current();

    QString root() const { return m_dir.path(); }
    QString dataFolder() const;        // ~/.local/share/Quillmaren/
    QString configFolder() const;      // ~/.config/Quillmaren/
    QString cacheFolder() const;       // ~/.cache/Quillmaren/
    QString runtimeFolder() const;     // XDG_RUNTIME_DIR
    QString logFile() const;           // the client's log, in dataFolder()
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

    // Call from cleanup(): remembers a failure so the folder is kept.
    void noteTestResult();

private:
    QTemporaryDir m_dir;
    bool m_failed = false;
};

} // namespace test

// Like QTEST_MAIN / QTEST_GUILESS_MAIN, but with the profile in place first.
#define QM_TEST_MAIN_IMPL(TestObject, AppClass)                                       \
    int main(int argc, char *argv[])                                                  \
    {                                                                                 \
        test::TemporaryProfile profile;                                               \
        AppClass app(argc, argv);                                                     \
        app.setApplicationName(QStringLiteral("Quillmaren"));                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                      \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }

#define QM_TEST_GUILESS_MAIN(TestObject) QM_TEST_MAIN_IMPL(TestObject, QCoreApplication)
#define QM_TEST_WIDGETS_MAIN(TestObject) QM_TEST_MAIN_IMPL(TestObject, QApplication)
