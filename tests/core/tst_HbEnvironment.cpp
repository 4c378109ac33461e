// SPDX-License-Identifier: MIT
#include "common/FileModes.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSystemSignals.h"
#include "platform/HbSystemSignalsScripted.h"
#include "platform/HbUserAccountScripted.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("core.Environment");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

using test::isOwnerOnly;
using test::kOthers;
const QFileDevice::Permissions kOpenFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther;

// A sound "device.dat": 16 bytes, then their SHA-256.
bool isSoundDeviceFile(const QByteArray &bytes)
{
    return bytes.size() == 48
           && QCryptographicHash::hash(bytes.left(16), QCryptographicHash::Sha256) == bytes.mid(16);
}
} // namespace

class tst_HbEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void userIdentity_data();
    void userIdentity();
    void distinctNamesOutsideLatin1();
    void defaultLocations();
    void ownFoldersAreTightened();
    void environmentIniRelocatesFolders();
    void temporaryFolderIsMadeAgain();
    void malformedEnvironmentIniGivesDefaults();
    void configurationFileInAppDataWins();
    void environmentVariables_data();
    void environmentVariables();
    void filePaths();
    void deviceFileCreatedOnce();
    void deviceFileSurvivesRestarts();
    void deviceFileReplacedWhenDamaged_data();
    void deviceFileReplacedWhenDamaged();
    void deviceFileUnwritable();
    void environmentKeepsDeviceId();
    void deviceInfoJson();
    void reportHidesUserName();
    void reportMasksToken_data();
    void reportMasksToken();
    void forwardsSystemSignals();
    void checkDesktopType_data();
    void checkDesktopType();
    void processInstance();

private:
    // An environment with its own account and system signals; environment.ini from folder.
    std::unique_ptr<HbEnvironment_> make(const QString &folder, const QString &user = QStringLiteral("jsmith"),
                                         const QString &domain = QString());
    QString writeEnvironmentIni(const QByteArray &text);

    std::unique_ptr<QTemporaryDir> m_dir;            // holds environment.ini and device files
    std::unique_ptr<test::ManualClock> m_clock;
    HbSystemSignalsScripted *m_backend = nullptr;    // owned by m_signals
    std::unique_ptr<HbSystemSignals_> m_signals;
};

void tst_HbEnvironment::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // These tests place the configuration file themselves; the profile's own would win.
    QFile::remove(test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini"));
}

void tst_HbEnvironment::init()
{
    m_dir = std::make_unique<QTemporaryDir>(test::TemporaryProfile::current()->filePath(QStringLiteral("work-XXXXXX")));
    QVERIFY(m_dir->isValid());
    m_clock = std::make_unique<test::ManualClock>();
    auto backend = std::make_unique<HbSystemSignalsScripted>();
    m_backend = backend.get();
    m_signals = std::make_unique<HbSystemSignals_>(std::move(backend));
    qunsetenv("QUILLMAREN_SYNC_DIRECTORY_TOKEN");
    qunsetenv("QUILLMAREN_SYNC_DIRECTORY_URL");
}

void tst_HbEnvironment::cleanup()
{
    m_signals.reset();
    m_backend = nullptr;
    m_clock.reset();
    m_dir.reset();
    QFile::remove(test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini"));
    test::TemporaryProfile::current()->noteTestResult();
}

std::unique_ptr<HbEnvironment_> tst_HbEnvironment::make(const QString &folder, const QString &user,
                                                        const QString &domain)
{
    const HbUserAccountScripted account(user, domain);
    return std::make_unique<HbEnvironment_>(folder, &account, m_signals.get());
}

QString tst_HbEnvironment::writeEnvironmentIni(const QByteArray &text)
{
    writeFile(m_dir->filePath(QStringLiteral("environment.ini")), text);
    return m_dir->path();
}

void tst_HbEnvironment::userIdentity_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("qualifiedName");

    QTest::newRow("domain account") << QStringLiteral("JSmith") << QStringLiteral("CONTOSO")
                                    << QStringLiteral("contoso\\jsmith");
    QTest::newRow("local account") << QStringLiteral("jsmith") << QString() << QStringLiteral("jsmith");
    QTest::newRow("upper-case login") << QStringLiteral("ROOT") << QString() << QStringLiteral("root");
    QTest::newRow("domain only") << QString() << QStringLiteral("CONTOSO") << QStringLiteral("contoso\\");
    QTest::newRow("nobody") << QString() << QString() << QString();
}

void tst_HbEnvironment::userIdentity()
{
    QFETCH(QString, user);
    QFETCH(QString, domain);
    QFETCH(QString, qualifiedName);

    const auto environment = make(m_dir->path(), user, domain);
    QCOMPARE(environment->qualifiedUserName(), qualifiedName);
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(qualifiedName.toLatin1(), QCryptographicHash::Sha1).toHex());
    QCOMPARE(environment->userHash(), hash);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(environment->userHash()).hasMatch());
}

void tst_HbEnvironment::distinctNamesOutsideLatin1()
{
    // Latin-1 would turn both into "????" and give them one hash.
    const auto first = make(m_dir->path(), QStringLiteral("пётр"));
    const auto second = make(m_dir->path(), QStringLiteral("иван"));
    QVERIFY(first->userHash() != second->userHash());
    QCOMPARE(first->userHash(),
             QString::fromLatin1(QCryptographicHash::hash(QStringLiteral("пётр").toUtf8(), QCryptographicHash::Sha1).toHex()));
    // Latin-1 names keep their Latin-1 hash.
    const auto latin = make(m_dir->path(), QStringLiteral("josé"));
    QCOMPARE(latin->userHash(),
             QString::fromLatin1(QCryptographicHash::hash(QStringLiteral("josé").toLatin1(), QCryptographicHash::Sha1).toHex()));
}

void tst_HbEnvironment::defaultLocations()
{
    const test::TemporaryProfile *profile = test::TemporaryProfile::current();
    const auto environment = make(m_dir->path());   // no environment.ini there
    const QString binary = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    QCOMPARE(environment->binaryLocation(), binary);
    QCOMPARE(environment->dataLocation(), profile->dataFolder());
    QCOMPARE(environment->localDataLocation(), profile->dataFolder());
    QCOMPARE(environment->tempLocation(), privateTempFolder() + QLatin1Char('/'));
    QCOMPARE(environment->configurationLocation(), binary);
    QCOMPARE(environment->cacheLocation(), profile->cacheFolder());
    QCOMPARE(environment->themesLocation(), binary + QStringLiteral("themes/"));
    for (const QString &folder : {environment->dataLocation(), environment->tempLocation(), environment->cacheLocation()}) {
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        QVERIFY2(isOwnerOnly(folder), qPrintable(folder));
    }
    // Nothing is made in the install location.
    QVERIFY(!QFileInfo::exists(environment->themesLocation()));
}

// The client's own folders are closed to others also when an earlier version left them open;
// a folder that environment.ini names and that exists already is not the client's to change.
void tst_HbEnvironment::ownFoldersAreTightened()
{
    const test::TemporaryProfile *profile = test::TemporaryProfile::current();
    const QString named = QDir::homePath() + QStringLiteral("/shared-data/");
    QVERIFY(QDir().mkpath(named));
    for (const QString &folder : {profile->dataFolder(), profile->cacheFolder(), named})
        QVERIFY(QFile::setPermissions(folder, kOpenFolder));

    const auto environment = make(m_dir->path());
    QVERIFY(isOwnerOnly(profile->dataFolder()));
    QVERIFY(isOwnerOnly(profile->cacheFolder()));

    const auto relocated = make(writeEnvironmentIni("DataLocation=" + named.toUtf8() + "\n"));
    QCOMPARE(relocated->dataLocation(), named);
    QCOMPARE(QFileInfo(named).permissions() & kOthers, kOpenFolder & kOthers);
}

// A client that runs for weeks outlives its temporary folder: systemd-tmpfiles removes
// folders left unused for days.
void tst_HbEnvironment::temporaryFolderIsMadeAgain()
{
    const auto environment = make(m_dir->path());
    const QString temp = environment->tempLocation();
    QVERIFY(QDir(temp).removeRecursively());
    QVERIFY(environment->makeTempLocation());
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(isOwnerOnly(temp));

    // Made again meanwhile by another account: the check of the start refuses it.
    const test::LogReader log;
    setPrivateFolderMaker([](const QString &) { return false; });
    const bool refused = !environment->makeTempLocation();
    setPrivateFolderMaker(nullptr);
    QVERIFY(refused);
    QVERIFY(log.contains(QStringLiteral("Temporary folder not used => ")));

    // A folder that environment.ini names is made again as well, owner-only.
    const auto relocated = make(writeEnvironmentIni("TempLocation=$Home/q/temp-again/\n"));
    const QString named = relocated->tempLocation();
    QVERIFY(QDir(named).removeRecursively());
    QVERIFY(relocated->makeTempLocation());
    QVERIFY(QFileInfo(named).isDir());
    QVERIFY(isOwnerOnly(named));
}

void tst_HbEnvironment::environmentIniRelocatesFolders()
{
    const QString folder = writeEnvironmentIni("DataLocation=$Home/q/data\n"
                                               "LocalDataLocation=$Home/q/local\n"
                                               "TempLocation=$Home/q/temp/\n"
                                               "ConfigurationLocation=$AppConfig\n"
                                               "CacheLocation=$Home/q/cache\n"
                                               "ThemesLocation=$Home/q/themes\n");
    const auto environment = make(folder);
    const QString home = QDir::homePath();
    QCOMPARE(environment->dataLocation(), home + QStringLiteral("/q/data/"));
    QCOMPARE(environment->localDataLocation(), home + QStringLiteral("/q/local/"));
    QCOMPARE(environment->tempLocation(), home + QStringLiteral("/q/temp/"));
    QCOMPARE(environment->configurationLocation(), test::TemporaryProfile::current()->configFolder());
    QCOMPARE(environment->cacheLocation(), home + QStringLiteral("/q/cache/"));
    QCOMPARE(environment->themesLocation(), home + QStringLiteral("/q/themes/"));
    for (const QString &location : {environment->dataLocation(), environment->localDataLocation(),
                                    environment->tempLocation(), environment->cacheLocation()}) {
        QVERIFY2(QFileInfo(location).isDir(), qPrintable(location));
        QVERIFY2(isOwnerOnly(location), qPrintable(location));
    }
    // Read from, never made.
    QVERIFY(!QFileInfo::exists(environment->themesLocation()));
    QVERIFY(!QFileInfo::exists(environment->configurationLocation()));
    // The device identifier follows the local data location.
    QVERIFY(isSoundDeviceFile(fileBytes(home + QStringLiteral("/q/local/device.dat"))));

    // Keys left out keep their defaults.
    writeEnvironmentIni("DataLocation=$Home/q/only-data\n");
    const auto partial = make(folder);
    QCOMPARE(partial->dataLocation(), home + QStringLiteral("/q/only-data/"));
    QCOMPARE(partial->cacheLocation(), test::TemporaryProfile::current()->cacheFolder());

    // A comma is part of the path, not a list.
    writeEnvironmentIni("DataLocation=$Home/q/a,b\n");
    QCOMPARE(make(folder)->dataLocation(), home + QStringLiteral("/q/a,b/"));
}

void tst_HbEnvironment::malformedEnvironmentIniGivesDefaults()
{
    const QString folder = writeEnvironmentIni("DataLocation=$Home/bad\n[General\nCacheLocation=$Home/bad-cache\n");
    const test::LogReader log;
    for (int start = 0; start < 2; ++start) {   // Qt says "malformed" at the first parse only
        const auto environment = make(folder);
        QCOMPARE(environment->dataLocation(), test::TemporaryProfile::current()->dataFolder());
        QCOMPARE(environment->cacheLocation(), test::TemporaryProfile::current()->cacheFolder());
    }
    QVERIFY(log.contains(QStringLiteral("Malformed location file ignored")));
}

void tst_HbEnvironment::configurationFileInAppDataWins()
{
    const QString dataFolder = test::TemporaryProfile::current()->dataFolder();
    writeFile(dataFolder + QStringLiteral("quillmaren.ini"), "MonitorOnly=true\n");
    const QString folder = writeEnvironmentIni("ConfigurationLocation=$Home/elsewhere\n");
    const auto environment = make(folder);
    QCOMPARE(environment->configurationLocation(), dataFolder);
    QCOMPARE(environment->configurationFilePath(), dataFolder + QStringLiteral("quillmaren.ini"));

    QFile::remove(dataFolder + QStringLiteral("quillmaren.ini"));
    const auto without = make(folder);
    QCOMPARE(without->configurationLocation(), QDir::homePath() + QStringLiteral("/elsewhere/"));
}

void tst_HbEnvironment::environmentVariables_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("unset") << QByteArray() << QByteArray();
    QTest::newRow("both set") << QByteArray("abc-123") << QByteArray("https://directory.example.com/sync");
    QTest::newRow("address taken unchanged") << QByteArray() << QByteArray("https://directory.example.com");
}

void tst_HbEnvironment::environmentVariables()
{
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, url);
    if (!token.isNull())
        qputenv("QUILLMAREN_SYNC_DIRECTORY_TOKEN", token);
    if (!url.isNull())
        qputenv("QUILLMAREN_SYNC_DIRECTORY_URL", url);
    const auto environment = make(m_dir->path());
    QCOMPARE(environment->syncDirectoryToken(), QString::fromUtf8(token));
    QCOMPARE(environment->syncDirectoryUrl(), QString::fromUtf8(url));
}

void tst_HbEnvironment::filePaths()
{
    const auto environment = make(m_dir->path());
    QCOMPARE(environment->configurationFilePath(), environment->configurationLocation() + QStringLiteral("quillmaren.ini"));
    QCOMPARE(environment->surveysFilePath(), environment->binaryLocation() + QStringLiteral("surveys.xml"));
}

void tst_HbEnvironment::deviceFileCreatedOnce()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("device.dat");
    QVERIFY(!QFile::exists(path));

    const QString id = HbEnvironment_::readDeviceId(folder);
    const QByteArray bytes = fileBytes(path);
    QVERIFY(isSoundDeviceFile(bytes));
    QCOMPARE(id, QUuid::fromRfc4122(bytes.left(16)).toString(QUuid::WithoutBraces));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                .match(id)
                .hasMatch());
    QVERIFY(isOwnerOnly(path));

    // One that an earlier version left readable to others is closed, not replaced.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    QCOMPARE(HbEnvironment_::readDeviceId(folder), id);
    QVERIFY(isOwnerOnly(path));
}

void tst_HbEnvironment::deviceFileSurvivesRestarts()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    const QString first = HbEnvironment_::readDeviceId(folder);
    const QByteArray before = fileBytes(folder + QStringLiteral("device.dat"));
    const QString second = HbEnvironment_::readDeviceId(folder);
    QCOMPARE(second, first);
    QCOMPARE(fileBytes(folder + QStringLiteral("device.dat")), before);
}

void tst_HbEnvironment::deviceFileReplacedWhenDamaged_data()
{
    QTest::addColumn<int>("flipAt");        // -1: no flip
    QTest::addColumn<int>("resizeTo");      // -1: keep the size
    QTest::addColumn<bool>("nilUuid");      // a nil UUID with its correct digest

    QTest::newRow("first UUID byte") << 0 << -1 << false;
    QTest::newRow("last UUID byte") << 15 << -1 << false;
    QTest::newRow("first digest byte") << 16 << -1 << false;
    QTest::newRow("last digest byte") << 47 << -1 << false;
    QTest::newRow("10 bytes") << -1 << 10 << false;
    QTest::newRow("empty") << -1 << 0 << false;
    QTest::newRow("one byte too many") << -1 << 49 << false;
    QTest::newRow("digest cut short") << -1 << 47 << false;
    QTest::newRow("nil UUID") << -1 << -1 << true;
}

void tst_HbEnvironment::deviceFileReplacedWhenDamaged()
{
    QFETCH(int, flipAt);
    QFETCH(int, resizeTo);
    QFETCH(bool, nilUuid);

    const QString folder = m_dir->path() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("device.dat");
    const QString original = HbEnvironment_::readDeviceId(folder);
    QByteArray bytes = fileBytes(path);
    if (flipAt >= 0)
        bytes[flipAt] = char(bytes.at(flipAt) ^ 0x01);
    if (resizeTo >= 0)
        bytes = resizeTo <= bytes.size() ? bytes.left(resizeTo) : bytes + QByteArray(resizeTo - bytes.size(), 'x');
    if (nilUuid) {
        const QByteArray nil(16, '\0');
        bytes = nil + QCryptographicHash::hash(nil, QCryptographicHash::Sha256);
    }
    writeFile(path, bytes);

    const QString replaced = HbEnvironment_::readDeviceId(folder);
    QVERIFY(replaced != original);
    QVERIFY(!QUuid::fromString(replaced).isNull());
    const QByteArray now = fileBytes(path);
    QVERIFY(isSoundDeviceFile(now));
    QCOMPARE(replaced, QUuid::fromRfc4122(now.left(16)).toString(QUuid::WithoutBraces));
    QCOMPARE(HbEnvironment_::readDeviceId(folder), replaced);
}

void tst_HbEnvironment::deviceFileUnwritable()
{
    // A file where the folder should be: not even root can write below it.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    writeFile(blocker, "not a folder");
    const QString folder = blocker + QLatin1Char('/');
    const test::LogReader log;
    const QString first = HbEnvironment_::readDeviceId(folder);
    const QString second = HbEnvironment_::readDeviceId(folder);
    QVERIFY(!QUuid::fromString(first).isNull());
    QVERIFY(first != second);   // nothing kept: each run has its own
    QVERIFY(log.contains(QStringLiteral("Could not write the device identifier file")));
}

void tst_HbEnvironment::environmentKeepsDeviceId()
{
    const auto environment = make(m_dir->path());
    QCOMPARE(environment->deviceId(), HbEnvironment_::readDeviceId(environment->localDataLocation()));
    const auto restarted = make(m_dir->path());
    QCOMPARE(restarted->deviceId(), environment->deviceId());
}

void tst_HbEnvironment::deviceInfoJson()
{
    const auto environment = make(m_dir->path());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(environment->deviceInfoJson().toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject info = document.object();
    QCOMPARE(info.keys(), (QStringList {QStringLiteral("Device.HostName"), QStringLiteral("Device.OS"),
                                        QStringLiteral("Device.UniqueId")}));
    QCOMPARE(info.value(QStringLiteral("Device.HostName")).toString(), QSysInfo::machineHostName());
    QCOMPARE(info.value(QStringLiteral("Device.OS")).toString(),
             QStringLiteral("%1 %2 %3").arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()));
    QVERIFY(environment->deviceInfoJson().contains(QLatin1Char('\n')));   // indented
}

void tst_HbEnvironment::reportHidesUserName()
{
    const QString folder = writeEnvironmentIni("DataLocation=$Home/jsmith/data\n"
                                               "LocalDataLocation=$Home/JSmith/local\n"
                                               "CacheLocation=$Home/jsmith/cache/jsmith\n");
    const auto environment = make(folder, QStringLiteral("JSmith"), QStringLiteral("CONTOSO"));
    const test::LogReader log;
    environment->logEnvironment();
    const QStringList lines = log.newMessages(kCategory);
    QCOMPARE(lines.size(), 12);
    const QString home = QDir::homePath();
    const QStringList keys {QStringLiteral("User hash="), QStringLiteral("BuildInformation="), QStringLiteral("OS="),
                            QStringLiteral("Kernel="), QStringLiteral("BinaryLocation="),
                            QStringLiteral("ConfigurationLocation="), QStringLiteral("AppDataLocation="),
                            QStringLiteral("LocalAppDataLocation="), QStringLiteral("TempLocation="),
                            QStringLiteral("CacheLocation="), QStringLiteral("SyncDirectoryToken="),
                            QStringLiteral("SyncDirectoryUrl=")};
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(keys.at(i)), qPrintable(lines.at(i)));
    QCOMPARE(lines.at(0), QStringLiteral("User hash=%1").arg(environment->userHash()));
    QCOMPARE(lines.at(6), QStringLiteral("AppDataLocation=%1/%user%/data/").arg(home));
    QCOMPARE(lines.at(7), QStringLiteral("LocalAppDataLocation=%1/JSmith/local/").arg(home));   // other case stays
    QCOMPARE(lines.at(9), QStringLiteral("CacheLocation=%1/%user%/cache/%user%/").arg(home));
}

void tst_HbEnvironment::reportMasksToken_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("urlLine");

    const QByteArray plain("https://directory.example.com/");
    const QString plainLine = QStringLiteral("SyncDirectoryUrl=https://directory.example.com/");
    QTest::newRow("token set") << QByteArray("secret-token-42") << QStringLiteral("SyncDirectoryToken=********")
                               << plain << plainLine;
    QTest::newRow("token unset") << QByteArray() << QStringLiteral("SyncDirectoryToken=") << plain << plainLine;
    // The address may carry credentials of its own, or a token in its query.
    QTest::newRow("address with user info, query and fragment")
        << QByteArray() << QStringLiteral("SyncDirectoryToken=")
        << QByteArray("https://dir-secret:pw-secret@directory.example.com/sync/?key=q-secret#f-secret")
        << QStringLiteral("SyncDirectoryUrl=https://directory.example.com/sync/");
}

// At the most verbose level, as the whole test case logs.
void tst_HbEnvironment::reportMasksToken()
{
    QFETCH(QByteArray, token);
    QFETCH(QString, line);
    QFETCH(QByteArray, url);
    QFETCH(QString, urlLine);
    if (!token.isEmpty())
        qputenv("QUILLMAREN_SYNC_DIRECTORY_TOKEN", token);
    qputenv("QUILLMAREN_SYNC_DIRECTORY_URL", url);
    const auto environment = make(m_dir->path());
    QCOMPARE(environment->syncDirectoryUrl(), QString::fromUtf8(url));   // used as it is
    const test::LogReader log;
    environment->logEnvironment();
    const QStringList lines = log.newMessages(kCategory);
    QVERIFY(lines.contains(line));
    QVERIFY2(lines.contains(urlLine), qPrintable(lines.join('\n')));
    if (!token.isEmpty())
        QVERIFY(!log.contains(QString::fromUtf8(token)));
    QVERIFY(!log.contains(QStringLiteral("-secret")));
}

void tst_HbEnvironment::forwardsSystemSignals()
{
    const auto environment = make(m_dir->path());
    QSignalSpy local(environment.get(), &HbEnvironment_::desktopLocal);
    QSignalSpy remote(environment.get(), &HbEnvironment_::desktopRemote);
    QSignalSpy shutdown(environment.get(), &HbEnvironment_::shutdown);
    QSignalSpy suspend(environment.get(), &HbEnvironment_::suspend);
    QSignalSpy resume(environment.get(), &HbEnvironment_::resume);
    QSignalSpy launched(environment.get(), &HbEnvironment_::launchedWithString);
    const test::LogReader log;

    m_clock->advance(1);
    QCOMPARE(local.count(), 1);
    m_backend->setRemoteSession(true);
    m_clock->advance(5000);
    QCOMPARE(remote.count(), 1);
    QVERIFY(environment->isDesktopRemote());

    m_backend->send(HbSystemSignalsBackend::Event::Suspend);
    m_backend->send(HbSystemSignalsBackend::Event::Resume);
    m_backend->send(HbSystemSignalsBackend::Event::Shutdown);
    QCOMPARE(suspend.count(), 1);
    QCOMPARE(resume.count(), 1);
    QCOMPARE(shutdown.count(), 1);

    emit m_signals->launchedWithString(QStringLiteral("-show-dashboard"));
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.at(0).at(0).toString(), QStringLiteral("-show-dashboard"));

    const QStringList messages = log.newMessages(kCategory);
    for (const char *entry : {"HbEnvironment_::onDesktopLocal ()", "HbEnvironment_::onDesktopRemote ()",
                              "HbEnvironment_::onSystemSignalsShutdown ()", "HbEnvironment_::onSystemSignalSuspend ()",
                              "HbEnvironment_::onSystemSignalResume ()",
                              "HbEnvironment_::onSystemSignalLaunchedWithString (const QString& launchString)"}) {
        QVERIFY2(messages.contains(QString::fromLatin1(entry)), entry);
    }
}

void tst_HbEnvironment::checkDesktopType_data()
{
    QTest::addColumn<bool>("afterFirstCheck");
    QTest::addColumn<int>("heard");

    QTest::newRow("before the first check: the change and the repeat") << false << 2;
    QTest::newRow("after the first check: the repeat only") << true << 1;
}

void tst_HbEnvironment::checkDesktopType()
{
    QFETCH(bool, afterFirstCheck);
    QFETCH(int, heard);

    const auto environment = make(m_dir->path());
    if (afterFirstCheck)
        m_clock->advance(1);
    QSignalSpy local(environment.get(), &HbEnvironment_::desktopLocal);
    QSignalSpy remote(environment.get(), &HbEnvironment_::desktopRemote);
    environment->checkDesktopType();
    QCOMPARE(local.count(), heard);
    QCOMPARE(remote.count(), 0);
    QVERIFY(!environment->isDesktopRemote());
}

void tst_HbEnvironment::processInstance()
{
    // The process's environment asks the installed account layer for the user.
    HbUserAccount::setFactory([] { return std::make_unique<HbUserAccountScripted>(QStringLiteral("Installed")); });
    HbEnvironment_ *environment = HbEnvironment_::instance();
    HbUserAccount::setFactory(nullptr);
    QCOMPARE(HbEnvironment_::instance(), environment);
    QCOMPARE(environment->qualifiedUserName(), QStringLiteral("installed"));
    QCOMPARE(environment->dataLocation(), test::TemporaryProfile::current()->dataFolder());
    QCOMPARE(environment->binaryLocation(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QCOMPARE(environment->isDesktopRemote(), HbSystemSignals_::instance()->isDesktopRemote());
}

QM_TEST_GUILESS_MAIN(tst_HbEnvironment)
#include "tst_HbEnvironment.moc"
