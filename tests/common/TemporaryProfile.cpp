// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace test {

namespace {
TemporaryProfile *g_current = nullptr;

// A segment keyed by a file of the profile (the instance marker) outlives a killed client and
// the profile itself. Left behind run after run, such segments take keys that a later test's
// files map to (16 bits of the inode), and that test's segment then "already exists". The last
// process to detach from a segment removes it, so one visit of ours ends every orphan; one still
// in use stays.
void removeOrphanedSegments(const QString &folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QSharedMemory segment;
        segment.setNativeKey(files.next());
        if (segment.attach(QSharedMemory::ReadOnly))
            segment.detach();
    }
}
} // namespace

TemporaryProfile::TemporaryProfile()
    : m_dir(QDir::tempPath() + QStringLiteral("/qm-test-XXXXXX"))
{
    const QString root = m_dir.path();
    const auto set = [&root](const char *name, const QString &relative) {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    set("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    set("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    set("XDG_STATE_HOME", QStringLiteral("home/.local/state"));
    set("XDG_RUNTIME_DIR", QStringLiteral("run"));
    set("TMPDIR", QStringLiteral("tmp"));
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No desktop session: D-Bus users must degrade, never block.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(root) + "/no-session-bus");
    // Nor the desktop's sound server: sounds reach a private one only where a test starts it
    // (test::AudioServer), and nothing starts one on its own.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(root) + "/run/pulse/native");
    // The client's configuration file: one in its data folder wins over the one beside the
    // binary, which for a test is the build folder, shared by every test built there and kept
    // between runs. Each test starts from its own, empty: the defaults.
    QDir().mkpath(dataFolder());
    QFile(dataFolder() + QStringLiteral("quillmaren.ini")).open(QIODevice::WriteOnly);
    QStandardPaths::setTestModeEnabled(false);
    g_current = this;
}

TemporaryProfile::~TemporaryProfile()
{
    removeOrphanedSegments(m_dir.path());
    if (m_failed) {
        m_dir.setAutoRemove(false);
        std::fprintf(stderr, "Kept the test profile of a failed test: %s\n", qPrintable(m_dir.path()));
    }
    if (g_current == this)
        g_current = nullptr;
}

TemporaryProfile *TemporaryProfile::current()
{
    return g_current;
}

QString TemporaryProfile::dataFolder() const
{
    return m_dir.path() + QStringLiteral("/home/.local/share/Quillmaren/");
}

QString TemporaryProfile::configFolder() const
{
    return m_dir.path() + QStringLiteral("/home/.config/Quillmaren/");
}

QString TemporaryProfile::cacheFolder() const
{
    return m_dir.path() + QStringLiteral("/home/.cache/Quillmaren/");
}

QString TemporaryProfile::runtimeFolder() const
{
    return m_dir.path() + QStringLiteral("/run");
}

QString TemporaryProfile::logFile() const
{
    return dataFolder() + QStringLiteral("hblog.txt");
}

void TemporaryProfile::noteTestResult()
{
    if (!QTest::currentTestFailed())
        return;
    m_failed = true;
    // The next test function starts a fresh log in the same profile: the failed one's is kept
    // aside, named after the function.
    const QString log = logFile();
    if (!QFileInfo::exists(log))
        return;
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('_') + QString::fromLocal8Bit(tag);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("-"));
    const QString kept = m_dir.path() + QStringLiteral("/failed/");
    QDir().mkpath(kept);
    QFile::copy(log, kept + name + QStringLiteral(".hblog.txt"));
}

} // namespace test
