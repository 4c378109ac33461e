// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbPeerCredentials.h"
#include "platform/HbRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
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
    void looseFolderIsTightened();
    void missingFolderIsCreatedPrivate();
    void linkIsRefused();
    void foreignFolderIsRefused();
    void withoutRuntimeVariable();
    void relativeFolderIsRefused();

private:
    QString fallback() const;
    QByteArray m_runtime;
};

void tst_HbRuntimeFolder::init()
{
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
}

void tst_HbRuntimeFolder::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime);
    test::TemporaryProfile::current()->noteTestResult();
}

QString tst_HbRuntimeFolder::fallback() const
{
    return QStringLiteral("%1/quillmaren-runtime-%2")
        .arg(QDir::cleanPath(qEnvironmentVariable("TMPDIR")))
        .arg(HbPeerCredentials::currentUserId());
}

void tst_HbRuntimeFolder::privateRuntimeFolderIsUsed()
{
    QCOMPARE(HbRuntimeFolder::privateFolder(), test::TemporaryProfile::current()->runtimeFolder());
    QCOMPARE(QFileInfo(HbRuntimeFolder::privateFolder()).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::looseFolderIsTightened()
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("loose"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther
                                              | QFileDevice::WriteGroup));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QCOMPARE(HbRuntimeFolder::privateFolder(), folder);
    QCOMPARE(QFileInfo(folder).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::missingFolderIsCreatedPrivate()
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("new/run"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QCOMPARE(HbRuntimeFolder::privateFolder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::linkIsRefused()
{
    const QString link = test::TemporaryProfile::current()->filePath(QStringLiteral("linked-run"));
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
    QVERIFY(!HbRuntimeFolder::makePrivate(folder));
}

void tst_HbRuntimeFolder::withoutRuntimeVariable()
{
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(HbRuntimeFolder::privateFolder(), fallback());
    QCOMPARE(QFileInfo(fallback()).permissions(), kOwnerOnly);
}

void tst_HbRuntimeFolder::relativeFolderIsRefused()
{
    QVERIFY(!HbRuntimeFolder::makePrivate(QStringLiteral("run")));
    QVERIFY(!HbRuntimeFolder::makePrivate(QString()));
}

QM_TEST_GUILESS_MAIN(tst_HbRuntimeFolder)
#include "tst_HbRuntimeFolder.moc"
