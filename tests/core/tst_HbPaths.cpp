// SPDX-License-Identifier: MIT
#include "common/FileModes.h"
#include "common/TemporaryProfile.h"
#include "core/HbPaths.h"
#include "platform/HbUserAccountScripted.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
using test::isOwnerOnly;
const QFileDevice::Permissions kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                       | QFileDevice::ExeOther;

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class tst_HbPaths : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test::TemporaryProfile::current()->noteTestResult(); }

    void expandPath_data();
    void expandPath();
    void macroOrderAndRepeats();
    void networkPathRule_data();
    void networkPathRule();
    void privateTemp();
    void privateTempUsesInstalledMaker();
    void privateTempIsNamedAfterTheLogin();
    void expandFilePathCreatesFolder();
    void makePathReports();
    void restrictToOwner();
    void makeOwnFolderPrivate();
    void createPrivateFileReplacesWhatWasThere_data();
    void createPrivateFileReplacesWhatWasThere();
    void ensureTrailingSlash_data();
    void ensureTrailingSlash();
};

void tst_HbPaths::expandPath_data()
{
    const QString home = test::TemporaryProfile::current()->root() + QStringLiteral("/home");
    const QString app = QCoreApplication::applicationDirPath();
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("AppData") << "$AppData" << false << home + "/.local/share/Quillmaren";
    QTest::newRow("AppData file") << "$AppData/hblog.txt" << false << home + "/.local/share/Quillmaren/hblog.txt";
    QTest::newRow("LocalAppData") << "$LocalAppData" << true << home + "/.local/share/Quillmaren/";
    QTest::newRow("AppConfig") << "$AppConfig" << false << home + "/.config/Quillmaren";
    QTest::newRow("Home") << "$Home" << false << home;
    QTest::newRow("Cache") << "$Cache/x" << false << home + "/.cache/Quillmaren/x";
    QTest::newRow("AppInstall themes") << "$AppInstall/themes" << false << app + "/themes";
    QTest::newRow("AppInstall themes slash") << "$AppInstall/themes" << true << app + "/themes/";
    QTest::newRow("other case untouched") << "$appdata/x" << false << "$appdata/x";
    QTest::newRow("backslash kept") << "C:\\data\\" << true << "C:\\data\\";
    QTest::newRow("slash not doubled") << "/data/" << true << "/data/";
    QTest::newRow("empty with flag") << "" << true << "/";
}

void tst_HbPaths::expandPath()
{
    QFETCH(QString, path);
    QFETCH(bool, trailing);
    QFETCH(QString, expected);
    QCOMPARE(::expandPath(path, trailing), expected);
}

void tst_HbPaths::macroOrderAndRepeats()
{
    const QString data = ::expandPath(QStringLiteral("$AppData"));
    QCOMPARE(::expandPath(QStringLiteral("$AppData;$AppData")), data + QLatin1Char(';') + data);
    // $LocalAppData must not be eaten by an earlier, shorter macro.
    QCOMPARE(::expandPath(QStringLiteral("$LocalAppData")), data);
}

void tst_HbPaths::networkPathRule_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows") << int(HbPathStyle::Windows) << "\\\\server\\share\\data/";
    QTest::newRow("posix") << int(HbPathStyle::Posix) << "//server/share/data/";
    QTest::newRow("native on linux") << int(HbPathStyle::Native) << "//server/share/data/";
}

void tst_HbPaths::networkPathRule()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    QCOMPARE(::expandPath(QStringLiteral("//server/share/data"), true, HbPathStyle(style)), expected);
}

void tst_HbPaths::privateTemp()
{
    const QString temp = ::expandPath(QStringLiteral("$Temp"), true);
    QVERIFY(temp.endsWith(QLatin1Char('/')));
    QVERIFY(!temp.endsWith(QStringLiteral("//")));
    const QFileInfo info(temp);
    QVERIFY(info.isDir());
    QVERIFY(temp.startsWith(test::TemporaryProfile::current()->root() + QStringLiteral("/tmp/")));
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                                   | QFileDevice::ExeOther | QFileDevice::WriteGroup),
             QFileDevice::Permissions());
}

void tst_HbPaths::privateTempUsesInstalledMaker()
{
    QStringList asked;
    // A maker that refuses the usual folder: $Temp must move to the fallback it accepts.
    setPrivateFolderMaker([&asked](const QString &folder) {
        asked.append(folder);
        if (asked.size() == 1)
            return false;
        return QDir().mkpath(folder);
    });
    const QString temp = ::expandPath(QStringLiteral("$Temp"));
    setPrivateFolderMaker(nullptr);
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).startsWith(test::TemporaryProfile::current()->root() + QStringLiteral("/tmp/")));
    QCOMPARE(temp, test::TemporaryProfile::current()->cacheFolder() + QStringLiteral("tmp"));
    QCOMPARE(asked.at(1), temp);
}

void tst_HbPaths::privateTempIsNamedAfterTheLogin()
{
    // Not $USER: anybody can set that to another account's name.
    const QByteArray user = qgetenv("USER");
    qputenv("USER", "somebody-else");
    HbUserAccount::setFactory([] { return std::make_unique<HbUserAccountScripted>(QStringLiteral("JSmith")); });
    const QString temp = ::expandPath(QStringLiteral("$Temp"));
    HbUserAccount::setFactory(nullptr);
    qputenv("USER", user);
    QCOMPARE(temp, test::TemporaryProfile::current()->root() + QStringLiteral("/tmp/quillmaren-jsmith"));
}

void tst_HbPaths::expandFilePathCreatesFolder()
{
    const QString path = ::expandFilePath(QStringLiteral("$Cache/a/b/c.txt"));
    QCOMPARE(path, test::TemporaryProfile::current()->cacheFolder() + QStringLiteral("a/b/c.txt"));
    QVERIFY(QFileInfo(path).dir().exists());
    QVERIFY(!QFileInfo::exists(path));
}

void tst_HbPaths::makePathReports()
{
    const QString root = test::TemporaryProfile::current()->root();
    QVERIFY(makePath(root + QStringLiteral("/x/y/z")));
    QVERIFY(makePath(root + QStringLiteral("/x/y/z"))); // exists already
    QFile file(root + QStringLiteral("/plainfile"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!makePath(root + QStringLiteral("/plainfile/sub")));
    // Every folder it makes is the owner's alone; one that exists is left as it is.
    QVERIFY(isOwnerOnly(root + QStringLiteral("/x")));
    QVERIFY(isOwnerOnly(root + QStringLiteral("/x/y/z")));
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/x/y"), kOpen));
    QVERIFY(makePath(root + QStringLiteral("/x/y/w")));
    QVERIFY(!isOwnerOnly(root + QStringLiteral("/x/y")));
    QVERIFY(isOwnerOnly(root + QStringLiteral("/x/y/w")));
}

void tst_HbPaths::restrictToOwner()
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("restrict"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/file");
    const QString target = folder + QStringLiteral("/target");
    const QString link = folder + QStringLiteral("/link");
    touch(file);
    touch(target);
    QVERIFY(QFile::link(target, link));
    for (const QString &path : {file, target})
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));

    QVERIFY(::restrictToOwner(file));
    QVERIFY(isOwnerOnly(file));
    // A link is never followed: what it points at is not the client's.
    QVERIFY(!::restrictToOwner(link));
    QVERIFY(!isOwnerOnly(target));
    QVERIFY(::restrictToOwner(folder + QStringLiteral("/missing")));
}

void tst_HbPaths::makeOwnFolderPrivate()
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("own/folder"));
    QVERIFY(::makeOwnFolderPrivate(folder));
    QVERIFY(isOwnerOnly(folder));
    QVERIFY(QFile::setPermissions(folder, kOpen));
    QVERIFY(::makeOwnFolderPrivate(folder));
    QVERIFY(isOwnerOnly(folder));

    const QString elsewhere = test::TemporaryProfile::current()->filePath(QStringLiteral("own/elsewhere"));
    const QString link = test::TemporaryProfile::current()->filePath(QStringLiteral("own/link"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::setPermissions(elsewhere, kOpen));
    QVERIFY(QFile::link(elsewhere, link));
    QVERIFY(!::makeOwnFolderPrivate(link));
    QVERIFY(!isOwnerOnly(elsewhere));
}

void tst_HbPaths::ensureTrailingSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("backslash") << "C:\\x\\" << "C:\\x\\";
    QTest::newRow("slash") << "https://a/" << "https://a/";
    QTest::newRow("appended") << "https://a" << "https://a/";
}

void tst_HbPaths::ensureTrailingSlash()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(::ensureTrailingSlash(path), expected);
}

void tst_HbPaths::createPrivateFileReplacesWhatWasThere_data()
{
    QTest::addColumn<QString>("before");   // what sits at the path: nothing, a file or a link

    QTest::newRow("nothing") << "nothing";
    QTest::newRow("a file others may read") << "file";
    QTest::newRow("a planted link") << "link";
}

void tst_HbPaths::createPrivateFileReplacesWhatWasThere()
{
    QFETCH(QString, before);

    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("private-file"));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/copy.txt");
    const QString target = folder + QStringLiteral("/target.txt");
    QFile targetFile(target);
    QVERIFY(targetFile.open(QIODevice::WriteOnly));
    targetFile.write("target");
    targetFile.close();
    if (before == QLatin1String("file")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6644)));
    } else if (before == QLatin1String("link")) {
        QVERIFY(QFile::link(target, path));
    }

    QFile file(path);
    QVERIFY(createPrivateFile(file));
    file.write("new");
    file.close();
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(test::isOwnerOnly(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new"));
    QVERIFY(targetFile.open(QIODevice::ReadOnly));
    QCOMPARE(targetFile.readAll(), QByteArray("target"));
}

QM_TEST_GUILESS_MAIN(tst_HbPaths)
#include "tst_HbPaths.moc"
