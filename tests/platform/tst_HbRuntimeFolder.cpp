// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "platform/HbPeerCredentials.h"
#include "platform/HbRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
// Checks how the private runtime folder is chosen. The folder named by XDG_RUNTIME_DIR is used, or
// created, when it belongs to this user alone; otherwise a folder in the user's cache takes its
// place. Most tests point the variable at a folder prepared for the case and compare the answer
// with fallback(). Since the environment is shared by the whole process, init() saves the variable
// and cleanup() puts it back.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
}

class tst_HbRuntimeFolder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void privateRuntimeFolderIsUsed();
    void looseFolderIsPassedOver();
    void missingFolderIsCreatedPrivate();
    void linkIsRefused();
    void foreignFolderIsRefused();
    void withoutRuntimeVariable();
    void fallbackOfTheClientIsTightened();
    void relativeFolderIsRefused();

private:
    QString fallback() const;
    QByteArray m_runtime;
};

void tst_HbRuntimeFolder::init()
{
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
}

// Runs after a failed test too, so a variable that was changed or unset does not reach the next
// one.
void tst_HbRuntimeFolder::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime);
    test::TemporaryProfile::current()->noteTestResult();
}

QString tst_HbRuntimeFolder::fallback() const
{
    // In the user's own cache folder, never in the shared temporary folder.
    return test::TemporaryProfile::current()->root() + QStringLiteral("/home/.cache/quillmaren-runtime");
}

void tst_HbRuntimeFolder::privateRuntimeFolderIsUsed()
{
    QCOMPARE(HbRuntimeFolder::privateFolder(), test::TemporaryProfile::current()->runtimeFolder());
    // QFileInfo reports the rights of the current user beside those of the owner, which is why
    // kOwnerOnly holds both sets. Comparing for equality also rules out any group or other bit.
    QCOMPARE(QFileInfo(HbRuntimeFolder::privateFolder()).permissions(), kOwnerOnly);
}

// Not the client's folder: it is left as it is, and the client goes elsewhere.
void tst_HbRuntimeFolder::looseFolderIsPassedOver()
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("loose"));
    QVERIFY(QDir().mkpath(folder));
    // In octal this is 0725: everything for the owner, write for the group, read and search for
    // others.
    const QFileDevice::Permissions loose = kOwnerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther
                                           | QFileDevice::WriteGroup;
    QVERIFY(QFile::setPermissions(folder, loose));
    // The environment holds bytes, so the path is encoded the way Qt encodes file names.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    const test::LogReader log;
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    // A folder that is passed over must keep its mode; only the fallback may be tightened.
    QCOMPARE(QFileInfo(folder).permissions(), loose);
    QCOMPARE(QFileInfo(fallback()).permissions(), kOwnerOnly);
    // Comparing the whole list demands exactly one message. The two-argument arg() fills both
    // places in one pass, so a percent sign in the first path cannot be taken for a placeholder.
    QCOMPARE(log.newMessages(QStringLiteral("platform.RuntimeFolder")),
             QStringList{QStringLiteral("Runtime folder %1 is not private to this user; using %2.").arg(folder, fallback())});
}

void tst_HbRuntimeFolder::missingFolderIsCreatedPrivate()
{
    // The parent "new" is missing as well, so both levels have to be created.
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("new/run"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QCOMPARE(HbRuntimeFolder::privateFolder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::linkIsRefused()
{
    const QString link = test::TemporaryProfile::current()->filePath(QStringLiteral("linked-run"));
    // The target is the very folder that is accepted when named directly, so the link itself must
    // be the reason for the refusal.
    QVERIFY(QFile::link(test::TemporaryProfile::current()->runtimeFolder(), link));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    QCOMPARE(QFileInfo(fallback()).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::foreignFolderIsRefused()
{
    if (HbPeerCredentials::currentUserId() != 0)
        QSKIP("Handing a folder to another user needs root.");
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("foreign"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), folder}), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    // Root could change the mode of this folder without an error, so makePrivate() has to look at
    // the owner and cannot rely on chmod failing.
    QVERIFY(!HbRuntimeFolder::makePrivate(folder));
}

void tst_HbRuntimeFolder::withoutRuntimeVariable()
{
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    QCOMPARE(QFileInfo(fallback()).permissions(), kOwnerOnly);
}

// The fallback is the client's own: one left open (by hand, or an older version) is closed.
void tst_HbRuntimeFolder::fallbackOfTheClientIsTightened()
{
    qunsetenv("XDG_RUNTIME_DIR");
    // mkpath() also succeeds when an earlier test has already created the folder, so the order of
    // the tests does not matter.
    QVERIFY(QDir().mkpath(fallback()));
    // This gives mode 0705. A folder from the variable would be passed over in this state, but the
    // fallback has no further substitute and is repaired.
    QVERIFY(QFile::setPermissions(fallback(), kOwnerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    QCOMPARE(QFileInfo(fallback()).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::relativeFolderIsRefused()
{
    // A relative path would depend on the working directory, so it is refused, as is an empty one.
    QVERIFY(!HbRuntimeFolder::makePrivate(QStringLiteral("run")));
    QVERIFY(!HbRuntimeFolder::makePrivate(QString()));
}

QM_TEST_GUILESS_MAIN(tst_HbRuntimeFolder)
#include "tst_HbRuntimeFolder.moc"
