// SPDX-License-Identifier: MIT
// Black-box tests of the client executable: start-up decisions and the single-instance
// channel, each launch a real process in this test's private profile.
#include "ClientSession.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "common/ChildProcess.h"
#include "common/FileModes.h"
#include "common/ProcessMaps.h"
#include "common/StoredMachines.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/WindowMaps.h"
#include "common/XServer.h"
#include "data/HbDataStore.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "data/ScratchDatabase.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
const QString kExecutable = test::ClientSession::executable();
const QString kOtherUser = QStringLiteral("65534");
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
const QFileDevice::Permissions kEveryone = QFileDevice::Permissions(0x7777);
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.b2xkLXN5bmMtdG9rZW4.c2lnbmF0dXJl");
// A line as the logger writes it: its local time first.
const QRegularExpression kStampedLine(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2} \\[[A-Z_]+\\] \\["));
} // namespace

class tst_quillmaren : public QObject, private test::ClientSession
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quitOnCleanProfile();
    void quitLeavesVersion32Database();
    void disabledPlainLaunchExitsAtOnce();
    void enableStartsRegardless();
    void mediaLibrariesWaitForTheFirstSound();
    void shortRunsLoadNoCryptography();
    void certificatesWaitForAConfiguredService();
    void launchesAreForwarded();
    void uninstallWithoutInstance();
    void remoteDesktopOnTriggersAction();
    void startWritesCurrentState();
    void commandsAfterStartup();
    void archiveLeavesDatedCopy();
    void killedInstanceIsReplaced_data();
    void killedInstanceIsReplaced();
    void startingInstanceKeepsItsChannelName();
    void otherUserCannotTalk();
    void otherUserCannotSquat();
    void terminationQuitsInOrder_data();
    void terminationQuitsInOrder();
    void brokenPipeEndsNothing();
    void engineSavedAtQuit();
    void restartCountsTheSavedBreakSettings_data();
    void restartCountsTheSavedBreakSettings();
    void lostDisplayEndsTheRunSaved_data();
    void lostDisplayEndsTheRunSaved();
    void everyLineHasItsTimestamp();
    void damagedFileIsReplaced();
    void simultaneousFirstStarts();
    void upgradedTokenIsNowhereInTheFile();
    void filesAreOwnerOnly();
    void unwritableDataFolderIsReported_data();
    void unwritableDataFolderIsReported();
    void unwritableDataFolderShownInABox();
    void idleConnectionsDoNotDelayQuit();
    void diagnosticsTraceShowsAToastBottomRight();
    void testMicropauseShowsThePromptBottomRight();
    void testRestBreakPromptTakenByAClick();
    void moduleAttributesAtStartupCompletion_data();
    void moduleAttributesAtStartupCompletion();
    void remoteDesktopSuspendsReminders();
    void dueSurveyShowsAndWindowManagerClosePostpones();
    void mainWindowClosesToTheBackground();
    void statusPanelAtTheTopCentre();
    void statusPanelAbsentWhenNotWanted();
    void statusPanelMenuQuitsWithoutATray_data();
    void statusPanelMenuQuitsWithoutATray();
    void diagnosticsTraceEndsInTheSupportDraft();
    void otherThemeRestartsTheClient();

private:
    test::TemporaryProfile *profile() const { return test::TemporaryProfile::current(); }
    void requireOtherUser();
    QProcess *startAsOtherUser(const QStringList &arguments);
    // A profile of an ordinary user's own below the test's, its data folder at the mode
    // given; returns the data folder. A folder's mode stops only an ordinary user (root passes
    // every check), so a test run as root makes it over to the other user.
    QString makeOrdinaryProfile(int dataFolderMode);
    // The client launched in that profile, as the other user when the test runs as root.
    QProcess *launchAsOrdinaryUser(const QStringList &arguments);
    QString ordinaryProfile() const { return profile()->filePath(QStringLiteral("ordinary")); }
    QString fallbackRuntimeFolder() const { return profile()->root() + QStringLiteral("/home/.cache/quillmaren-runtime"); }
    void storeEnabled(bool enabled);
    void openPathToOtherUsers();
    // Saved geometry rows of the status panel in the client's file; -1 when unreadable.
    int panelGeometryRows() const;
    // The shown status panel's window id and geometry; an empty id when there is none.
    QPair<QString, QRect> findPanel() const;
    // The panel once it has kept its place and size for half a second; none after 15 s.
    QPair<QString, QRect> settledPanel() const;
};

void tst_quillmaren::initTestCase()
{
    QVERIFY2(QFileInfo(kExecutable).isExecutable(), qPrintable(kExecutable));
}

void tst_quillmaren::init()
{
    const QString data = profile()->dataFolder();
    QDir().mkpath(data);
    for (const QString &name : {QStringLiteral("hblog.txt"),
                                QStringLiteral("quillmaren.hbd")})
        QFile::remove(data + name);
    QFile configuration(data + QStringLiteral("hblog.xml"));
    QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
    configuration.write("<logging level=\"DEBUG\"/>\n");
    // These tests are not about sit-stand: its set-up wizard, which would open a second after
    // start-up completion on a profile that shows the feature, stays closed.
    QFile client(data + QStringLiteral("quillmaren.ini"));
    QVERIFY(client.open(QIODevice::WriteOnly | QIODevice::Truncate));
    client.write("[SitStand]\nForceConfiguration=false\n");
    client.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_quillmaren::cleanup()
{
    endClients();
    QFile::setPermissions(profile()->root(), kOwnerOnly);
    QFile::setPermissions(profile()->runtimeFolder(), kOwnerOnly);
    // A data folder closed to its owner would keep the profile from being removed.
    if (QFileInfo::exists(ordinaryProfile()))
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), ordinaryProfile()});
    profile()->noteTestResult();
}

void tst_quillmaren::storeEnabled(bool enabled)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::ENABLED, enabled);
    HbDataStore_::instance()->close();
}

void tst_quillmaren::quitOnCleanProfile()
{
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const QString address = storedLocalServerAddress();
    QVERIFY(!address.isEmpty());
    QCOMPARE(QFileInfo(address).absolutePath(), profile()->runtimeFolder());
    // A clean exit leaves neither socket nor marker behind.
    QVERIFY(QDir(profile()->runtimeFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(logContains(QStringLiteral("Quillmaren App version 2.11.0.10717 starting...")));
}

void tst_quillmaren::quitLeavesVersion32Database()
{
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const QString file = profile()->dataFolder() + QStringLiteral("quillmaren.hbd");
    QVERIFY(QFile::exists(file));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(file);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 32);
        QVERIFY(query.exec(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = 43")));
        QVERIFY(query.next());
        const QString address = query.value(0).toString();
        QVERIFY(!address.isEmpty());
        QCOMPARE(QFileInfo(address).absolutePath(), profile()->runtimeFolder());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void tst_quillmaren::disabledPlainLaunchExitsAtOnce()
{
    storeEnabled(false);
    QCOMPARE(run({}, 15000), 0);
    QCOMPARE(run({QStringLiteral("-sync")}, 15000), 0);
    QVERIFY(!logContains(QStringLiteral("[gui.Controller]")));
}

void tst_quillmaren::enableStartsRegardless()
{
    storeEnabled(false);
    QProcess *instance = startInstance({QStringLiteral("-enable")});
    QVERIFY(instance);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->exitCode(), 0);
    QCOMPARE(receivedCodes(), QList<int>{8});
    // The controller starts recording activity.
    QVERIFY(logContains(QStringLiteral("[INFO] [recorder.listener.Device] Starting recorder.")));
}

void tst_quillmaren::mediaLibrariesWaitForTheFirstSound()
{
    QProcess *instance = startInstance({QStringLiteral("-enable")});
    QVERIFY(instance);
    waitForStartupCompletion();
    const QByteArray mapped = test::processMaps(instance->processId());
    QVERIFY(!mapped.isEmpty());
    QVERIFY(mapped.contains("libQt6Widgets"));
    for (const char *library : {"quillmaren_media", "libQt6Multimedia", "libpulse"})
        QVERIFY2(!mapped.contains(library), library);
}

void tst_quillmaren::shortRunsLoadNoCryptography()
{
    // The dynamic loader's own account of every object it opens.
    const auto loaded = [this](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = this->environment();
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        test::endWithTest(process);
        process.start(kExecutable, arguments);
        if (!process.waitForFinished(15000) || process.exitCode() != 0)
            return QByteArray();
        return process.readAllStandardError();
    };
    QCOMPARE(run({QStringLiteral("-quit")}), 0);   // the profile exists from here on

    const QByteArray quit = loaded({QStringLiteral("-quit")});
    QVERIFY(quit.contains("libQt6Core"));
    QVERIFY(!quit.contains("libcrypto"));

    QVERIFY(startInstance({QStringLiteral("-enable")}));
    waitForStartupCompletion();
    const QByteArray forwarded = loaded({QStringLiteral("-sync")});
    QVERIFY(forwarded.contains("libQt6Core"));
    QVERIFY(!forwarded.contains("libcrypto"));
}

// Many systems point SSL_CERT_FILE at their bundle, and reading it takes its time on the GUI
// thread: a client with no service to talk to has no use for it. The file here is empty, so
// that reading it shows in the log: the client warns that it found no certificate there.
void tst_quillmaren::certificatesWaitForAConfiguredService()
{
    const QString certificates = profile()->filePath(QStringLiteral("certificates.pem"));
    QFile empty(certificates);
    QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    const QByteArray trusted = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificates));
    const auto restore = qScopeGuard([&trusted] {
        if (trusted.isNull())
            qunsetenv("SSL_CERT_FILE");
        else
            qputenv("SSL_CERT_FILE", trusted);
    });
    const QString read = QStringLiteral("No certificate read from SSL_CERT_FILE");

    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    // The first synchronisation found no address.
    QTRY_VERIFY_WITH_TIMEOUT(logContains(QStringLiteral("No SyncURL, cancelling sync.")), 30000);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(!logContains(read));

    // With a service address, the first request to it reads the file (nothing answers there).
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_URL, QStringLiteral("https://127.0.0.1:9/"));
    HbDataStore_::instance()->close();
    instance = startInstance({});
    QVERIFY(instance);
    QTRY_VERIFY_WITH_TIMEOUT(logContains(read), 30000);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
}

void tst_quillmaren::launchesAreForwarded()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-SYNC")}), 0);
    QCOMPARE(run({QStringLiteral("--sync")}), 0);
    QCOMPARE(run({QStringLiteral("-enable")}), 0);
    QCOMPARE(run({}), 0);
    QCOMPARE(instance->state(), QProcess::Running);

    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->exitCode(), 0);
    QCOMPARE(receivedCodes(), (QList<int>{7, 2, 2, 2, 8}));
    QVERIFY(logContains(QStringLiteral("[gui.Controller] Application message received => SYNC.")));
    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Action => Synchronize")));
}

void tst_quillmaren::uninstallWithoutInstance()
{
    QCOMPARE(run({QStringLiteral("-uninstall")}), 0);
    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Action => QuitNow")));
    QVERIFY(logContains(QStringLiteral("[INFO] [gui.Controller] Preparing to shut down application for uninstall.")));
    QVERIFY(logContains(QStringLiteral("[SYSTEM] [core.Application] Shutting down application process => ")));
}

void tst_quillmaren::remoteDesktopOnTriggersAction()
{
    QProcess *instance = startInstance({QStringLiteral("-remote-desktop-on")});
    QVERIFY(instance);
    // The action follows the start by a millisecond; a quit read before it disables it.
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Action => RemoteDesktopOn")));
}

void tst_quillmaren::startWritesCurrentState()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    test::ScratchDatabase file(databaseFile(), false);
    const auto state = [&file](int id) {
        return file.value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = :Id"), {{QStringLiteral(":Id"), id}});
    };
    QCOMPARE(state(30).toString().size(), 36);                      // DEVICE_ID
    QCOMPARE(state(36).toString(), QStringLiteral("2.11.0.10717"));  // VERSION
    QVERIFY(QStringList({QStringLiteral("true"), QStringLiteral("1")}).contains(state(3).toString()));   // BREAK_ALERTS_ENABLED
    // CONFIGURATION_HASH: no synchronisation address yet
    QCOMPARE(state(14).toString(), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    QCOMPARE(test::storedMachineIds(state(5).toByteArray()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

void tst_quillmaren::commandsAfterStartup()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-reset-micropause")}), 0);
    QCOMPARE(run({QStringLiteral("-test-dnd")}), 0);
    // Break events are stored one per second: the end of the period gets its own.
    QTest::qWait(1100);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Application message received => RESET_MICROPAUSE.")));
    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Action => ResetMicropause")));
    // Quit ends the do-not-disturb period first: both ends are recorded.
    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> events =
        file.rows(QStringLiteral("SELECT EventType FROM BreaksUse WHERE BreakType = 7 ORDER BY Timestamp"));
    QCOMPARE(events, (QList<QVariantList>{{6}, {7}}));
}

void tst_quillmaren::archiveLeavesDatedCopy()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-archive-datastore")}), 0);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    const QStringList copies = QDir(profile()->dataFolder())
                                   .entryList({QStringLiteral("quillmaren.hbd_*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^quillmaren\\.hbd_\\d{14}")).match(copies.first()).hasMatch(),
             qPrintable(copies.first()));
    // What start wrote stays in the copy; the fresh database holds only what came after.
    const QString hashQuery = QStringLiteral("SELECT COUNT(*) FROM CurrentState WHERE Id = 14 AND Value <> ''");
    {
        test::ScratchDatabase copy(profile()->dataFolder() + copies.first(), false);
        QCOMPARE(copy.value(hashQuery).toInt(), 1);
    }
    test::ScratchDatabase fresh(databaseFile(), false);
    QCOMPARE(fresh.value(hashQuery).toInt(), 0);
    QFile::remove(profile()->dataFolder() + copies.first());
}

void tst_quillmaren::killedInstanceIsReplaced_data()
{
    QTest::addColumn<bool>("runtimeEmptied");
    QTest::newRow("files left behind") << false;
    // A logout empties the runtime folder, but the crashed instance's segment can outlive it,
    // and a key file made afresh may get the old one's inode, and so its key.
    QTest::newRow("runtime folder emptied") << true;
}

void tst_quillmaren::killedInstanceIsReplaced()
{
    QFETCH(bool, runtimeEmptied);
    QProcess *crashed = startInstance({});
    QVERIFY(crashed);
    crashed->kill();
    QVERIFY(crashed->waitForFinished(10000));
    const QString server = storedLocalServerAddress();
    QVERIFY(QFile::exists(server));   // left behind
    const QString keyFile = server + QStringLiteral(".shm");
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &before), 0);
    if (runtimeEmptied) {
        QVERIFY(QFile::remove(server));
        QVERIFY(QFile::remove(keyFile));
    }

    QProcess *replacement = startInstance({});
    QVERIFY2(replacement, "the launch after the crash must become the running instance");
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &after), 0);

    QCOMPARE(run({QStringLiteral("-sync")}), 0);
    QCOMPARE(replacement->state(), QProcess::Running);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(replacement->waitForFinished(10000));
    QCOMPARE(replacement->exitCode(), 0);
    QCOMPARE(receivedCodes(), (QList<int>{7, 8}));
    // Read once the replacement has ended: a running instance keeps lines in its buffer.
    if (!runtimeEmptied)
        QVERIFY(logContains(QStringLiteral("Removing stale local server file")));
    // The segment's key is the key file's device and the low 16 bits of its inode: a key file
    // made afresh with the old key (a file system that reuses inodes) meets the old segment.
    if (!runtimeEmptied || (before.st_dev == after.st_dev && (before.st_ino & 0xFFFF) == (after.st_ino & 0xFFFF)))
        QVERIFY(logContains(QStringLiteral("Removing stale shared memory.")));
}

void tst_quillmaren::startingInstanceKeepsItsChannelName()
{
    // An instance that holds the marker but does not answer yet (it is about to listen):
    // a launch in that moment must leave what lies at the channel's name alone.
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const QString address = storedLocalServerAddress();
    QVERIFY(!address.isEmpty());
    QSharedMemory marker;
    marker.setNativeKey(address + QStringLiteral(".shm"));
    QVERIFY2(marker.create(25), qPrintable(marker.errorString()));
    QFile channel(address);
    QVERIFY(channel.open(QIODevice::WriteOnly));
    channel.close();

    QCOMPARE(run({QStringLiteral("-sync")}), 0);
    const bool kept = QFile::exists(address);
    marker.detach();
    QFile::remove(address);
    QVERIFY(logContains(QStringLiteral("Previous instance detected.")));
    QVERIFY(!logContains(QStringLiteral("Removing stale local server file")));
    QVERIFY(kept);
}

void tst_quillmaren::requireOtherUser()
{
    if (QFileInfo(profile()->root()).ownerId() != 0)
        QSKIP("A second user account needs root to switch to.");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("setpriv and socat are needed to act as another user.");
}

QProcess *tst_quillmaren::startAsOtherUser(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + kOtherUser,
                                                          QStringLiteral("--regid=") + kOtherUser,
                                                          QStringLiteral("--clear-groups"), QStringLiteral("socat")}
                                                  + arguments);
    if (!process->waitForStarted(10000))
        return nullptr;
    return adopt(std::move(process));
}

void tst_quillmaren::openPathToOtherUsers()
{
    // As if every folder on the way were world-accessible: only the client's own checks remain.
    QVERIFY(QFile::setPermissions(profile()->root(), kOwnerOnly | QFileDevice::ExeOther | QFileDevice::ExeGroup));
    QVERIFY(QFile::setPermissions(profile()->runtimeFolder(), kEveryone));
}

void tst_quillmaren::otherUserCannotTalk()
{
    requireOtherUser();
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    const QString address = storedLocalServerAddress();
    const QStringList sendQuit{QStringLiteral("-u"), QStringLiteral("STDIN"), QStringLiteral("UNIX-CONNECT:") + address};

    // The private folder keeps the other user out.
    QProcess *blocked = startAsOtherUser(sendQuit);
    QVERIFY(blocked);
    blocked->write("8");
    blocked->closeWriteChannel();
    QVERIFY(blocked->waitForFinished(10000));
    QVERIFY2(blocked->exitCode() != 0, blocked->readAll().constData());

    // With the folders and the socket open, the server still turns the peer away.
    openPathToOtherUsers();
    QVERIFY(QFile::setPermissions(address, kEveryone));
    QProcess *connected = startAsOtherUser(sendQuit);
    QVERIFY(connected);
    connected->write("8");
    connected->closeWriteChannel();
    QVERIFY(connected->waitForFinished(10000));
    // Its exit code tells nothing: the server may drop it before or after it writes. That
    // it got through to the server shows in the refusal logged below.
    QTest::qWait(1500);   // more than the server's read wait
    QCOMPARE(instance->state(), QProcess::Running);

    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("[WARNING] [core.Application] Refused a connection from another user (uid 65534).")));
    QCOMPARE(receivedCodes(), QList<int>{8});
}

void tst_quillmaren::otherUserCannotSquat()
{
    requireOtherUser();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const QString address = storedLocalServerAddress();
    QVERIFY(!address.isEmpty());
    QVERIFY(!QFile::exists(address));

    // The other user sets up a server at our name before we start.
    openPathToOtherUsers();
    const QString capture = profile()->filePath(QStringLiteral("captured"));
    QFile captured(capture);
    QVERIFY(captured.open(QIODevice::WriteOnly));
    captured.close();
    QVERIFY(QFile::setPermissions(capture, kEveryone));
    QProcess *squatter = startAsOtherUser({QStringLiteral("-u"), QStringLiteral("UNIX-LISTEN:") + address
                                                                     + QStringLiteral(",fork"),
                                           QStringLiteral("OPEN:") + capture + QStringLiteral(",append")});
    QVERIFY(squatter);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(address), 10000);
    QCOMPARE(QFileInfo(address).ownerId(), kOtherUser.toUInt());

    QProcess *instance = startInstance({});
    QVERIFY2(instance, "our launch must become the running instance");
    // A runtime folder open to others is not the client's to change: it goes elsewhere.
    QCOMPARE(QFileInfo(profile()->runtimeFolder()).permissions(), kEveryone);
    QCOMPARE(QFileInfo(storedLocalServerAddress()).absolutePath(), fallbackRuntimeFolder());
    QCOMPARE(run({QStringLiteral("-sync")}), 0);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    QCOMPARE(receivedCodes(), (QList<int>{7, 8}));
    QVERIFY(logContains(QStringLiteral("not a server of this user")));
    QCOMPARE(QFileInfo(capture).size(), 0);
}

void tst_quillmaren::terminationQuitsInOrder_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("kill -TERM") << int(SIGTERM) << QStringLiteral("SIGTERM");
    QTest::newRow("Ctrl+C") << int(SIGINT) << QStringLiteral("SIGINT");
    QTest::newRow("hang-up") << int(SIGHUP) << QStringLiteral("SIGHUP");
}

// A logout or a stopped session: the normal quit, with every line written.
void tst_quillmaren::terminationQuitsInOrder()
{
    QFETCH(int, number);
    QFETCH(QString, name);

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    const qint64 pid = instance->processId();
    QCOMPARE(::kill(pid_t(pid), number), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->exitCode(), 0);

    QVERIFY(logContains(QStringLiteral("[SYSTEM] [core.Application] Quillmaren App version 2.11.0.10717 starting...")));
    QVERIFY(logContains(QStringLiteral("%1 received, quitting.").arg(name)));
    QVERIFY(logContains(QStringLiteral("[SYSTEM] [core.Application] Shutting down application process => %1").arg(pid)));
    // The channel is closed as on "-quit".
    QVERIFY(QDir(profile()->runtimeFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    for (const QString &line : logLines())
        QVERIFY2(kStampedLine.match(line).hasMatch(), qPrintable(line));
}

// A write to a peer that went away (the X server at a session's end) raises SIGPIPE: the
// client lives on, to save and quit in order once it notices the loss.
void tst_quillmaren::brokenPipeEndsNothing()
{
    QProcess *instance = startInstance({QStringLiteral("-enable")});
    QVERIFY(instance);
    QCOMPARE(::kill(pid_t(instance->processId()), SIGPIPE), 0);
    QVERIFY(!instance->waitForFinished(1000));
    QCOMPARE(::kill(pid_t(instance->processId()), SIGTERM), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->exitCode(), 0);
    QVERIFY(logContains(QStringLiteral("SIGTERM received, quitting.")));
}

// The break engine runs with the built-in presets, records them, and saves every machine.
void tst_quillmaren::engineSavedAtQuit()
{
    QProcess *instance = startInstance({QStringLiteral("-enable")});
    QVERIFY(instance);
    QCOMPARE(::kill(pid_t(instance->processId()), SIGTERM), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    test::ScratchDatabase file(databaseFile(), false);
    QCOMPARE(test::storedMachineIds(
                 file.value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = 5")).toByteArray()),
             (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    const QList<QVariantList> settings =
        file.rows(QStringLiteral("SELECT Id, Value FROM Settings WHERE Id BETWEEN 100 AND 113 ORDER BY Id"));
    QCOMPARE(settings.size(), 14);
    // The default frequency's micropause interval
    QCOMPARE(settings.at(1).value(0).toInt(), 101);
    QCOMPARE(settings.at(1).value(1).toInt(), 360);
}

void tst_quillmaren::restartCountsTheSavedBreakSettings_data()
{
    QTest::addColumn<int>("savedFrequency");
    QTest::addColumn<int>("changedFrequency");
    // Frequency 3: a wellbeing break every 2400 s, a micro-break every 300 s; 1: 3300 s and 360 s.
    QTest::newRow("40 to 55 minutes") << 3 << 1;
    QTest::newRow("55 to 40 minutes") << 1 << 3;
}

// The breaks page writes the frequency's rows at once; the machines are saved only at the next
// save. Killed in between, the next start must count what the page shows, and so must what a
// clean quit then saves.
void tst_quillmaren::restartCountsTheSavedBreakSettings()
{
    QFETCH(int, savedFrequency);
    QFETCH(int, changedFrequency);
    const QMap<int, QList<int>> intervals{{1, {3300, 360}}, {3, {2400, 300}}};   // rest break, micro-break

    // The timer the machine counts down to its prompt, as the last save left it.
    const auto savedTimeout = [this](int machine) {
        const QJsonArray machines =
            QJsonDocument::fromJson(storedCurrentState(HbCurrentState::STATE_MACHINES_DATA).toUtf8()).array();
        for (const QJsonValue &entry : machines) {
            if (entry.toObject().value(QStringLiteral("Id")).toInt() != machine)
                continue;
            for (const QJsonValue &timer : entry.toObject().value(QStringLiteral("Timers")).toArray()) {
                if (timer.toObject().value(QStringLiteral("Id")).toInt() == HbBreakTimer::ACTIVITY)
                    return timer.toObject().value(QStringLiteral("Timeout")).toInt();
            }
        }
        return -1;
    };
    const auto quit = [this](QProcess *instance) {
        return run({QStringLiteral("-quit")}) == 0 && instance->waitForFinished(10000) && instance->exitCode() == 0;
    };

    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS));
    store->setSetting(HbSetting::BREAKS_FREQUENCY, savedFrequency);
    store->close();
    QProcess *first = startInstance({QStringLiteral("-enable")});
    QVERIFY(first);
    waitForStartupCompletion();
    QVERIFY(quit(first));
    QCOMPARE(savedTimeout(HbStateMachineType::RESTBREAK), intervals[savedFrequency][0]);

    // The page's change in the running client: its rows are written at once. Then a kill.
    QProcess *changed = startInstance({});
    QVERIFY(changed);
    waitForStartupCompletion();
    {
        test::ScratchDatabase file(databaseFile(), false);
        const QList<QPair<int, int>> rows{{HbSetting::BREAKS_FREQUENCY, changedFrequency},
                                          {HbSetting::RESTBREAK_INTERVAL, intervals[changedFrequency][0]},
                                          {HbSetting::MICROPAUSE_INTERVAL, intervals[changedFrequency][1]}};
        for (const auto &[id, value] : rows) {
            QVERIFY2(file.exec(QStringLiteral("UPDATE Settings SET Value = :Value WHERE Id = :Id"),
                               {{QStringLiteral(":Id"), id}, {QStringLiteral(":Value"), QString::number(value)}}),
                     qPrintable(file.lastError()));
        }
        QCOMPARE(file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = 105")).toInt(),
                 intervals[changedFrequency][0]);
    }
    QCOMPARE(::kill(pid_t(changed->processId()), SIGKILL), 0);
    QVERIFY(changed->waitForFinished(10000));
    QCOMPARE(savedTimeout(HbStateMachineType::RESTBREAK), intervals[savedFrequency][0]);

    // The next start counts what the page shows; a clean quit saves it.
    QProcess *restarted = startInstance({});
    QVERIFY(restarted);
    waitForStartupCompletion();
    QVERIFY(quit(restarted));
    QCOMPARE(savedTimeout(HbStateMachineType::RESTBREAK), intervals[changedFrequency][0]);
    QCOMPARE(savedTimeout(HbStateMachineType::MICROPAUSE), intervals[changedFrequency][1]);

    // And so does every start after it.
    QProcess *again = startInstance({});
    QVERIFY(again);
    waitForStartupCompletion();
    QVERIFY(quit(again));
    QCOMPARE(savedTimeout(HbStateMachineType::RESTBREAK), intervals[changedFrequency][0]);
}

void tst_quillmaren::lostDisplayEndsTheRunSaved_data()
{
    QTest::addColumn<bool>("hangUp");
    QTest::newRow("display gone") << false;
    QTest::newRow("hang-up as the display goes") << true;
}

// The X server goes away (a session ended without a session manager, or the server died), on
// its own or with the session's hang-up, whichever the client sees first: Qt ends the process
// at once after it notices, and the use and the machines must be stored by then.
void tst_quillmaren::lostDisplayEndsTheRunSaved()
{
    QFETCH(bool, hangUp);
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({QStringLiteral("-enable")});
    QVERIFY(instance);
    waitForStartupCompletion();
    // Some use: xdotool's relative moves come from a device, as the user's would.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                         QLatin1String(i % 2 ? "-5" : "5"), QStringLiteral("3")}));
        QTest::qWait(50);
    }
    QTest::qWait(500);
    const QDateTime end = QDateTime::currentDateTimeUtc();
    if (hangUp)
        QCOMPARE(::kill(pid_t(instance->processId()), SIGHUP), 0);
    endXServer();
    QVERIFY(instance->waitForFinished(15000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QVERIFY2(logContains(QStringLiteral("Display connection lost => \"The X11 connection broke"))
                 || (hangUp && logContains(QStringLiteral("SIGHUP received, quitting."))),
             qPrintable(logLines().mid(logLines().size() - 5).join(QLatin1Char('\n'))));

    test::ScratchDatabase file(databaseFile(), false);
    QVERIFY(file.value(QStringLiteral("SELECT COUNT(*) FROM ComputerUse")).toInt() >= 1);
    const QJsonArray machines =
        QJsonDocument::fromJson(file.value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = 5")).toByteArray())
            .array();
    QVERIFY(!machines.isEmpty());
    for (const QJsonValue &machine : machines) {
        const QDateTime saved = QDateTime::fromString(machine[QStringLiteral("Timestamp")].toString(), Qt::ISODateWithMs);
        QVERIFY2(saved >= end.addMSecs(-1), qPrintable(saved.toString(Qt::ISODateWithMs)));
    }
}

// Also what is written at exit, the last roll-over included, carries its time.
void tst_quillmaren::everyLineHasItsTimestamp()
{
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(!logLines().isEmpty());
    for (const QString &line : logLines())
        QVERIFY2(kStampedLine.match(line).hasMatch(), qPrintable(line));

    // A limit the log is already over: the flush at exit rolls it over.
    QFile configuration(profile()->dataFolder() + QStringLiteral("hblog.xml"));
    QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
    configuration.write("<logging level=\"DEBUG\" sizelimit=\"10\"/>\n");
    configuration.close();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const QStringList rolled =
        QDir(profile()->dataFolder()).entryList({QStringLiteral("hblog.txt_*")}, QDir::Files, QDir::Name);
    QVERIFY(!rolled.isEmpty());
    for (const QString &name : rolled) {
        QVERIFY2(QRegularExpression(QStringLiteral("^hblog\\.txt_\\d{14}(_\\d+)?$")).match(name).hasMatch(),
                 qPrintable(name));
        QFile::remove(profile()->dataFolder() + name);
    }
    for (const QString &line : logLines())
        QVERIFY2(kStampedLine.match(line).hasMatch(), qPrintable(line));
}

void tst_quillmaren::damagedFileIsReplaced()
{
    {
        test::ScratchDatabase file(databaseFile());
        QVERIFY(file.buildTo(32));
        QVERIFY(file.exec(QStringLiteral("DROP TABLE Settings")));
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(logContains(QStringLiteral("Verification failed: Error loading data [Settings] from data store")));
    const QStringList backups = QDir(profile()->dataFolder()).entryList({QStringLiteral("quillmaren.hbd_*")}, QDir::Files);
    QCOMPARE(backups.size(), 1);
    {
        test::ScratchDatabase file(databaseFile(), false);
        QVERIFY(file.tables().contains(QStringLiteral("Settings")));
        QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
    }
    // The next start finds a sound file: nothing is checked again.
    QVERIFY(QFile::remove(logFile()));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(!logContains(QStringLiteral("Verifying data store.")));
    QFile::remove(profile()->dataFolder() + backups.constFirst());
}

// Five launches at once on a fresh profile: one running instance, one sound file, no errors
// from making the file twice.
void tst_quillmaren::simultaneousFirstStarts()
{
    std::vector<std::unique_ptr<QProcess>> launches;
    for (int i = 0; i < 5; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        launches.push_back(std::move(process));
    }
    for (const auto &process : launches)
        process->start(kExecutable, {});
    for (const auto &process : launches)
        QVERIFY(process->waitForStarted(10000));
    const auto finished = [&launches] {
        return std::count_if(launches.cbegin(), launches.cend(),
                             [](const auto &process) { return process->state() == QProcess::NotRunning; });
    };
    // Four hand their code to the fifth and end; the fifth runs on.
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 4, 20000);
    QTest::qWait(200);
    QCOMPARE(finished(), 4);
    for (const auto &process : launches) {
        if (process->state() == QProcess::NotRunning)
            QCOMPARE(process->exitCode(), 0);
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    for (const auto &process : launches)
        QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(10000));

    const QStringList errors = logLines().filter(QStringLiteral("[ERROR]"));
    QVERIFY2(errors.filter(QStringLiteral("already exists")).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    test::ScratchDatabase file(databaseFile(), false);
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
    QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM DeviceIds")).toInt(), 1);
}

// The upgrade that moves the old sync token protects it at once, even in a run that quits.
void tst_quillmaren::upgradedTokenIsNowhereInTheFile()
{
    {
        test::ScratchDatabase file(databaseFile());
        QVERIFY(file.buildTo(26));
        QVERIFY(file.exec(QStringLiteral("UPDATE SyncSettings SET Token = :token"), {{QStringLiteral(":token"), kToken}}));
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QFile file(databaseFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains(kToken.toUtf8()));
    QVERIFY(logContains(QStringLiteral("CurrentState ACCESS_TOKEN was stored unprotected and is now protected.")));
    for (const QString &line : logLines())
        QVERIFY2(!line.contains(kToken), qPrintable(line));
}

// Another local user reads neither the activity record nor the log; what an earlier version
// left open is closed.
void tst_quillmaren::filesAreOwnerOnly()
{
    const QString data = profile()->dataFolder();
    // The build puts the theme bundles beside the executable; an earlier build's client may
    // have left an empty folder there.
    const QString themes = QFileInfo(kExecutable).absolutePath() + QStringLiteral("/themes");
    QDir().rmdir(themes);
    const bool hadThemes = QFileInfo::exists(themes);
    const QStringList bundles = QDir(themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    const auto check = [&data] {
        QVERIFY(test::isOwnerOnly(data));
        const QStringList files = QDir(data).entryList(QDir::Files | QDir::System);
        QVERIFY(files.contains(QStringLiteral("quillmaren.hbd")));
        QVERIFY(files.contains(QStringLiteral("hblog.txt")));
        QVERIFY(files.contains(QStringLiteral("device.dat")));
        for (const QString &name : files) {
            if (name == QLatin1String("hblog.xml"))   // this test's, not the client's
                continue;
            QVERIFY2(test::isOwnerOnly(data + name), qPrintable(name));
        }
    };
    check();
    if (QTest::currentTestFailed())
        return;

    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(data, open | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    for (const QString &name : {QStringLiteral("quillmaren.hbd"), QStringLiteral("hblog.txt"), QStringLiteral("device.dat")})
        QVERIFY(QFile::setPermissions(data + name, open));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    check();
    // Nothing is made beside the executable.
    QCOMPARE(QFileInfo::exists(themes), hadThemes);
    QCOMPARE(QDir(themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), bundles);
}

QString tst_quillmaren::makeOrdinaryProfile(int dataFolderMode)
{
    const QString root = ordinaryProfile();
    QDir(root).removeRecursively();
    const QString data = root + QStringLiteral("/home/.local/share/Quillmaren");
    for (const QString &folder : {data, root + QStringLiteral("/run"), root + QStringLiteral("/tmp")})
        QDir().mkpath(folder);
    ::chmod(QFile::encodeName(root + QStringLiteral("/run")).constData(), 0700);
    if (::geteuid() == 0) {
        if (QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), kOtherUser + QLatin1Char(':') + kOtherUser,
                                                        root})
            != 0)
            return {};
        openPathToOtherUsers();
    }
    ::chmod(QFile::encodeName(data).constData(), mode_t(dataFolderMode));
    return data;
}

QProcess *tst_quillmaren::launchAsOrdinaryUser(const QStringList &arguments)
{
    const QString root = ordinaryProfile();
    QProcessEnvironment environment = this->environment();
    for (const auto &[name, relative] : {std::pair{"HOME", "/home"}, {"XDG_DATA_HOME", "/home/.local/share"},
                                         {"XDG_CONFIG_HOME", "/home/.config"}, {"XDG_CACHE_HOME", "/home/.cache"},
                                         {"XDG_STATE_HOME", "/home/.local/state"}, {"XDG_RUNTIME_DIR", "/run"},
                                         {"TMPDIR", "/tmp"}})
        environment.insert(QLatin1String(name), root + QLatin1String(relative));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    test::endWithTest(*process);
    if (::geteuid() == 0) {
        process->start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + kOtherUser,
                                                              QStringLiteral("--regid=") + kOtherUser,
                                                              QStringLiteral("--clear-groups"), kExecutable}
                                                      + arguments);
    } else {
        process->start(kExecutable, arguments);
    }
    if (!process->waitForStarted(10000))
        return nullptr;
    return adopt(std::move(process));
}

void tst_quillmaren::unwritableDataFolderIsReported_data()
{
    QTest::addColumn<int>("mode");   // of the data folder
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("read-only, plain launch") << 0500 << QStringList();
    QTest::newRow("read-only, -enable") << 0500 << QStringList{QStringLiteral("-enable")};
    QTest::newRow("no access, plain launch") << 0000 << QStringList();
    QTest::newRow("no access, -enable") << 0000 << QStringList{QStringLiteral("-enable")};
}

// A client that cannot keep its data says so and ends, with neither a silent exit nor a
// client running half-started without its database.
void tst_quillmaren::unwritableDataFolderIsReported()
{
    QFETCH(int, mode);
    QFETCH(QStringList, arguments);
    if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is needed to launch the client as an ordinary user.");

    const QString data = makeOrdinaryProfile(mode);
    QVERIFY(!data.isEmpty());
    QProcess *client = launchAsOrdinaryUser(arguments);
    QVERIFY(client);
    QVERIFY2(client->waitForFinished(15000), "a client without its data folder must not run");
    const QString errors = QString::fromLocal8Bit(client->readAllStandardError());
    QCOMPARE(client->exitStatus(), QProcess::NormalExit);
    QVERIFY2(client->exitCode() != 0, qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("cannot write to its data folder %1 (Permission denied)").arg(data)),
             qPrintable(errors));
}

// Where there is a display, the reason is also shown: the box waits for the user, and the
// launch ends once it is closed.
void tst_quillmaren::unwritableDataFolderShownInABox()
{
    if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is needed to launch the client as an ordinary user.");
    QVERIFY(startDesktop());
    QVERIFY(!makeOrdinaryProfile(0500).isEmpty());
    QProcess *client = launchAsOrdinaryUser({});
    QVERIFY(client);
    QStringList windows;
    for (int i = 0; i < 150 && windows.isEmpty() && client->state() == QProcess::Running; ++i) {
        QTest::qWait(100);
        windows = shownWindows();
    }
    QCOMPARE(windows.size(), 1);
    QVERIFY(!client->waitForFinished(500));
    // OK has the focus. xdotool may fail after the key: the window can be gone at once.
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), windows.constFirst(), QStringLiteral("Return")});
    QVERIFY(client->waitForFinished(10000));
    QCOMPARE(client->exitStatus(), QProcess::NormalExit);
    QVERIFY(client->exitCode() != 0);
}

// Connections that send nothing are read without waiting: a "-quit" after twenty of them
// ends the instance at once.
void tst_quillmaren::idleConnectionsDoNotDelayQuit()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(storedLocalServerAddress());
        QVERIFY(idle.back()->waitForConnected(5000));
    }
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(instance->exitCode(), 0);
    QCOMPARE(receivedCodes(), QList<int>{8});
}

void tst_quillmaren::diagnosticsTraceShowsAToastBottomRight()
{
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    const QList<QRect> before = clientWindowsOnScreen();
    QCOMPARE(run({QStringLiteral("-diagnostics-trace")}), 0);

    // Real processes: poll until the toast has been placed. The test server's only screen
    // is 1280 x 1024 without panels, so the corner is (1279, 1023) and the newest toast's
    // top-left corner is at (1279 - w, 1023 - h - 3).
    QRect toast;
    for (int i = 0; i < 100 && toast.isNull(); ++i) {
        QTest::qWait(100);
        for (const QRect &window : clientWindowsOnScreen()) {
            if (!before.contains(window) && window.x() + window.width() == 1279
                && window.y() + window.height() == 1023 - 3)
                toast = window;
        }
    }
    QStringList seen;
    for (const QRect &window : clientWindowsOnScreen())
        seen << QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
    QVERIFY2(!toast.isNull(), qPrintable(QStringLiteral("client windows: %1").arg(seen.join(QStringLiteral("; ")))));
    QVERIFY(toast.width() >= 300);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
}

void tst_quillmaren::testMicropauseShowsThePromptBottomRight()
{
    QVERIFY(startDesktop());
    test::WindowMaps maps;
    QVERIFY(maps.isValid());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    const QList<QRect> before = clientWindowsOnScreen();
    const auto findPrompt = [&before, this] {
        for (const QRect &window : clientWindowsOnScreen()) {
            if (!before.contains(window) && window.width() == 320)
                return window;
        }
        return QRect();
    };
    const auto describe = [](const QList<test::WindowMaps::Map> &mapped) {
        QStringList places;
        for (const test::WindowMaps::Map &map : mapped)
            places << QStringLiteral("%1,%2 %3x%4")
                          .arg(map.frame.x())
                          .arg(map.frame.y())
                          .arg(map.frame.width())
                          .arg(map.frame.height());
        return places.join(QStringLiteral("; "));
    };
    // Five seconds of work are left before the micro-break; the user keeps moving the mouse
    // until the prompt comes on screen, as the X server tells it at once.
    // It wanders on rather than back and forth: on a loaded machine the client may read the
    // pointer only after a move and its reverse, and a pointer back where it was is no motion.
    QCOMPARE(run({QStringLiteral("-test-micropause")}), 0);
    QList<test::WindowMaps::Map> shown;
    for (int i = 0; i < 100 && shown.isEmpty(); ++i) {
        const char *step = (i / 25) % 2 == 0 ? "3" : "-3";
        for (int move = 0; move < 2; ++move)
            xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                                          QLatin1String(step), QStringLiteral("0")});
        QTest::qWait(100);
        shown = maps.maps(QStringLiteral("quillmaren"), 320);
    }
    QStringList seen;
    for (const QRect &window : clientWindowsOnScreen())
        seen << QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
    if (shown.isEmpty())
        run({QStringLiteral("-quit")});   // its log complete for the failure
    QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("client windows: %1").arg(seen.join(QStringLiteral("; ")))));
    // In the bottom-right corner of the test server's 1280 x 1024 screen from the moment it
    // came on screen (placed before it was shown, however late a loaded machine runs), and
    // there once its size has settled.
    const QPoint corner(1279, 1023);
    QVERIFY2(shown.first().frame.bottomRight() == corner,
             qPrintable(QStringLiteral("mapped at %1").arg(describe(shown))));
    QRect prompt;
    for (int i = 0; i < 50 && prompt.bottomRight() != corner; ++i) {
        prompt = findPrompt();
        if (prompt.bottomRight() != corner)
            QTest::qWait(100);
    }
    QCOMPARE(prompt.bottomRight(), corner);

    // Hands off: the break is taken, and the prompt closes when it is over (a loaded machine
    // may take well over the break's own length to see the user idle and count it down).
    for (int i = 0; i < 600 && !findPrompt().isNull(); ++i)
        QTest::qWait(100);
    QVERIFY(findPrompt().isNull());
    // Shown again (insisting, where a loaded machine counted the user's work on), it came
    // where it went: the centre.
    shown = maps.maps(QStringLiteral("quillmaren"), 320);
    for (const test::WindowMaps::Map &map : std::as_const(shown)) {
        const QPoint offCentre = map.frame.center() - QPoint(639, 511);
        QVERIFY2(map.frame.bottomRight() == corner || offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("mapped at %1").arg(describe(shown))));
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("MICROPAUSE state change => 3 to 4")));
    QVERIFY(logContains(QStringLiteral("playEffect (MICROPAUSE_END)")));
}

void tst_quillmaren::testRestBreakPromptTakenByAClick()
{
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    const QList<QRect> before = clientWindowsOnScreen();
    const auto newWindows = [&before, this] {
        QList<QRect> windows;
        for (const QRect &window : clientWindowsOnScreen()) {
            if (!before.contains(window))
                windows << window;
        }
        return windows;
    };
    const auto describe = [this] {
        QStringList seen;
        for (const QRect &window : clientWindowsOnScreen())
            seen << QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
        return seen.join(QStringLiteral("; "));
    };

    QCOMPARE(run({QStringLiteral("-test-restbreak")}), 0);
    QRect prompt;
    for (int i = 0; i < 100 && prompt.isNull(); ++i) {
        for (const char *step : {"3", "-3"})
            xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                                          QLatin1String(step), QStringLiteral("0")});
        QTest::qWait(100);
        for (const QRect &window : newWindows()) {
            if (window.width() == 320)
                prompt = window;
        }
    }
    if (prompt.isNull())
        run({QStringLiteral("-quit")});
    QVERIFY2(!prompt.isNull(), qPrintable(describe()));

    // A click on the prompt takes the break: the large window comes, centred over the screen.
    const QPoint middle = prompt.center();
    xdotool({QStringLiteral("mousemove"), QString::number(middle.x()),
                                                  QString::number(middle.y()), QStringLiteral("click"),
                                                  QStringLiteral("1")});
    QRect window;
    for (int i = 0; i < 100 && window.isNull(); ++i) {
        QTest::qWait(100);
        for (const QRect &shown : newWindows()) {
            // Not the main window (850 x 600), which may settle a few pixels after start-up.
            if (shown.width() >= 800 && shown.size() != QSize(850, 600))
                window = shown;
        }
    }
    if (window.isNull())
        run({QStringLiteral("-quit")});
    QVERIFY2(!window.isNull(), qPrintable(describe()));
    QVERIFY2(qAbs(window.center().x() - 640) <= 2 && qAbs(window.center().y() - 512) <= 2, qPrintable(describe()));

    // Quitting waits while the break insists; Escape postpones it, and then quit works.
    for (int i = 0; i < 40 && newWindows().contains(window); ++i) {
        // Again while the window manager has not yet given it the focus.
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTest::qWait(500);
    }
    QVERIFY2(!newWindows().contains(window), qPrintable(describe()));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("RESTBREAK state change => 3 to 5")));
    QVERIFY(logContains(QStringLiteral("Action => RestbreakPostpone")));
}

void tst_quillmaren::moduleAttributesAtStartupCompletion_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("all off: usage data emptied") << 0 << false;
    QTest::newRow("everything: kept") << 63 << true;
}

void tst_quillmaren::moduleAttributesAtStartupCompletion()
{
    QFETCH(int, attributes);
    QFETCH(bool, kept);

    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    auto mouse = HbDataStore_::createRecord<HbMouseUseRecord>();
    mouse->setDateStart(start);
    mouse->setDateStop(start.addSecs(60));
    store->insertRecord(mouse);
    auto keyboard = HbDataStore_::createRecord<HbKeyboardUseRecord>();
    keyboard->setDateStart(start);
    keyboard->setDateStop(start.addSecs(60));
    store->insertRecord(keyboard);
    store->close();

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    test::ScratchDatabase file(databaseFile(), false);
    for (const QString &table : {QStringLiteral("MouseUse"), QStringLiteral("KeyboardUse")}) {
        const QVariant rows = file.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        QVERIFY2(rows.isValid(), qPrintable(file.lastError()));
        QVERIFY2((rows.toInt() > 0) == kept, qPrintable(table));
    }
}

void tst_quillmaren::remoteDesktopSuspendsReminders()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    // BREAK_ALERTS_ENABLED as the running client stored it: "1"/"true", "0"/"false"
    const auto alertsEnabled = [this] {
        test::ScratchDatabase file(databaseFile(), false);
        const QString text = file.value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = 3")).toString();
        return text == QLatin1String("1") || text == QLatin1String("true");
    };
    const auto waitForAlerts = [&alertsEnabled](bool enabled) {
        for (int i = 0; i < 50 && alertsEnabled() != enabled; ++i)
            QTest::qWait(100);
        return alertsEnabled() == enabled;
    };
    QCOMPARE(run({QStringLiteral("-remote-desktop-on")}), 0);
    QVERIFY(waitForAlerts(false));
    QTest::qWait(1100);   // the end in another second than the start
    QCOMPARE(run({QStringLiteral("-remote-desktop-off")}), 0);
    QVERIFY(waitForAlerts(true));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("[INFO] [gui.Controller] Running on a remote desktop.")));
    QVERIFY(logContains(QStringLiteral("[INFO] [gui.Controller] Running on a local desktop.")));

    // The period's start and end are recorded as break events.
    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> events = file.rows(QStringLiteral("SELECT EventType FROM BreaksUse ORDER BY Timestamp"));
    QList<int> types;
    for (const QVariantList &row : events)
        types << row.first().toInt();
    QVERIFY2(types.contains(6) && types.contains(7), qPrintable(file.lastError()));
}

void tst_quillmaren::mainWindowClosesToTheBackground()
{
    // The tour taken: no welcome balloon among the client windows activated below.
    HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    HbDataStore_::instance()->close();
    QFile configuration(profile()->dataFolder() + QStringLiteral("hblog.xml"));
    QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
    configuration.write("<logging level=\"DEBUG_VERBOSE\"/>\n");
    configuration.close();
    QVERIFY(startDesktop());

    // A fresh profile has no account yet: the main window shows on the account screen.
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QVERIFY(waitForMainWindow(true));
    QStringList screens;
    for (const QString &line : logLines()) {
        if (line.contains(QLatin1String("Show screen => ")))
            screens << line.section(QStringLiteral("Show screen => "), 1);
    }
    QVERIFY(!screens.isEmpty());
    QCOMPARE(screens.constLast(), QStringLiteral("ACCOUNT."));

    // The window manager's close (Alt+F4 in openbox) only hides it.
    // The key goes through XTEST, so the window manager's own binding sees it.
    QVERIFY(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                     QStringLiteral("quillmaren"), QStringLiteral("windowactivate"), QStringLiteral("--sync")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QVERIFY(waitForMainWindow(false));
    QTest::qWait(500);
    QCOMPARE(instance->state(), QProcess::Running);
    QVERIFY(instanceAnswers());

    // A plain second launch shows it again.
    QCOMPARE(run({}), 0);
    QVERIFY(waitForMainWindow(true));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
}

void tst_quillmaren::dueSurveyShowsAndWindowManagerClosePostpones()
{
    // The surveys file lives beside the executable: a copy of the client gets its own.
    const QString folder = profile()->filePath(QStringLiteral("client"));
    QVERIFY(QDir().mkpath(folder));
    const QString executable = folder + QStringLiteral("/quillmaren");
    QFile::remove(executable);
    QVERIFY(QFile::copy(kExecutable, executable));
    QFile::link(QFileInfo(kExecutable).absolutePath() + QStringLiteral("/themes"), folder + QStringLiteral("/themes"));
    QFile surveys(folder + QStringLiteral("/surveys.xml"));
    QVERIFY(surveys.open(QIODevice::WriteOnly | QIODevice::Truncate));
    surveys.write("<surveys><survey id=\"due\" trigger=\"INSTALL\" days=\"0\"><title>A short survey</title>"
                  "<description>Two minutes about the client.</description>"
                  "<url>https://surveys.example.com/?u=$user</url></survey></surveys>\n");
    surveys.close();

    QVERIFY(startDesktop());
    QElapsedTimer started;
    started.start();
    QProcess *instance = startInstance({}, executable);
    QVERIFY(instance);
    const auto shownWindows = [] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--classname"), QStringLiteral("quillmaren")});
        search.waitForFinished(5000);
        return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // What start-up shows (the main window on a fresh profile) is not the survey.
    waitForStartupCompletion();
    QVERIFY(waitForMainWindow(true));
    const QStringList atStart = shownWindows();

    // The first check comes ten seconds after start-up; the dialog is the client's one new
    // shown window at least 450 pixels wide.
    QString window;
    for (int i = 0; i < 300 && window.isEmpty(); ++i) {
        QTest::qWait(100);
        for (const QString &id : shownWindows()) {
            if (atStart.contains(id))
                continue;
            QProcess geometry;
            geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id});
            geometry.waitForFinished(5000);
            const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)"))
                                                     .match(QString::fromLatin1(geometry.readAllStandardOutput()));
            if (size.hasMatch() && size.captured(1).toInt() >= 450)
                window = id;
        }
    }
    QVERIFY2(!window.isEmpty(), "no survey dialog");
    QVERIFY2(started.elapsed() >= 9000 && started.elapsed() < 25000, qPrintable(QString::number(started.elapsed())));

    // Closed by the window manager: postponed one hour.
    const QDateTime closedAt = QDateTime::currentDateTime();
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"),
                     QStringLiteral("alt+F4")}));
    // The answer is stored at once (the log may still be in the client's buffer).
    const auto storedState = [this] {
        const QJsonArray states = QJsonDocument::fromJson(storedCurrentState(HbCurrentState::SURVEYS_DATA).toUtf8()).array();
        return states.size() == 1 ? states.first().toObject() : QJsonObject();
    };
    const auto nextReminder = [&storedState] {
        return QDateTime::fromString(storedState().value(QLatin1String("NextReminderTime")).toString(),
                                     Qt::ISODateWithMs);
    };
    QTRY_VERIFY_WITH_TIMEOUT(nextReminder() > closedAt.addSecs(1800), 10000);
    QVERIFY2(qAbs(closedAt.secsTo(nextReminder()) - 3600) < 60, qPrintable(nextReminder().toString(Qt::ISODate)));
    QCOMPARE(storedState().value(QLatin1String("Id")).toString(), QStringLiteral("due"));
    QCOMPARE(storedState().value(QLatin1String("IsCompleted")).toBool(), false);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("[DEBUG] [surveys.Controller] Postpone survey => due until")));
}

// The panel windows: frameless, under 200 px high, centred on the test server's 1280 px wide
// screen near its top.
int tst_quillmaren::panelGeometryRows() const
{
    test::ScratchDatabase file(databaseFile(), false);
    const QVariant rows =
        file.value(QStringLiteral("SELECT COUNT(*) FROM WidgetGeometry WHERE Name = 'DialogStatusPanel'"));
    if (!rows.isValid())
        qWarning("%s", qPrintable(file.lastError()));
    return rows.isValid() ? rows.toInt() : -1;
}

QPair<QString, QRect> tst_quillmaren::findPanel() const
{
    QString found;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
             QStringLiteral("quillmaren")},
            &found);
    const QStringList ids = found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression shellLine(QStringLiteral("^(X|Y|WIDTH|HEIGHT)=(-?\\d+)$"),
                                              QRegularExpression::MultilineOption);
    for (const QString &id : ids) {
        QHash<QString, int> values;
        QString geometry;
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &geometry);
        auto it = shellLine.globalMatch(geometry);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            values.insert(match.captured(1), match.captured(2).toInt());
        }
        const QRect window(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                           values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
        if (values.size() == 4 && window.top() < 50 && window.height() < 200)
            return qMakePair(id, window);
    }
    return qMakePair(QString(), QRect());
}

QPair<QString, QRect> tst_quillmaren::settledPanel() const
{
    QPair<QString, QRect> panel;
    for (int i = 0; i < 30; ++i) {
        QTest::qWait(500);
        const QPair<QString, QRect> seen = findPanel();
        if (!seen.first.isEmpty() && seen == panel)
            return panel;
        panel = seen;
    }
    return qMakePair(QString(), QRect());
}

void tst_quillmaren::statusPanelAtTheTopCentre()
{
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();

    // The panel: a client window under 200 px high at the top of the screen; on a fresh
    // profile centred on the test server's 1280 px wide screen, also while its width follows
    // the bars that start-up shows and hides.
    const QPair<QString, QRect> panel = settledPanel();
    const bool centred = !panel.first.isEmpty() && qAbs(panel.second.center().x() - 640) <= 1;
    QStringList seen;
    for (const QRect &window : clientWindowsOnScreen())
        seen << QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
    if (!centred)
        run({QStringLiteral("-quit")});
    QVERIFY2(centred, qPrintable(QStringLiteral("client windows: %1").arg(seen.join(QStringLiteral("; ")))));

    // The window manager's close (Alt+F4 in openbox, to the activated panel) leaves it on the
    // desktop where it was.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), panel.first}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QTest::qWait(1000);
    const QPair<QString, QRect> after = findPanel();
    QCOMPARE(after.first, panel.first);
    QCOMPARE(after.second.top(), 0);
    QVERIFY2(qAbs(after.second.center().x() - 640) <= 1, qPrintable(QString::number(after.second.x())));
    QCOMPARE(instance->state(), QProcess::Running);

    // A place the user never chose is not saved: the next run places it anew, at the same
    // place once its bars have settled, not at the left edge of the first run's first width.
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(panelGeometryRows(), 0);
    instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    const QPair<QString, QRect> restarted = settledPanel();
    QVERIFY(!restarted.first.isEmpty());
    QCOMPARE(restarted.second.top(), 0);
    QVERIFY2(qAbs(restarted.second.center().x() - 640) <= 1, qPrintable(QString::number(restarted.second.x())));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
}

void tst_quillmaren::statusPanelAbsentWhenNotWanted()
{
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, false);
    HbDataStore_::instance()->close();
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QTest::qWait(1500);   // past the second after which the panel would come
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    // A panel that was never shown saved no geometry.
    QCOMPARE(panelGeometryRows(), 0);
}

// A desktop without a tray (openbox alone): the status panel's menu ends with the tray menu's
// Exit, which quits the client as the tray's would, taken from the keyboard or by a click.
void tst_quillmaren::statusPanelMenuQuitsWithoutATray_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("keyboard") << false;
    QTest::newRow("click") << true;
}

void tst_quillmaren::statusPanelMenuQuitsWithoutATray()
{
    QFETCH(bool, click);
    // The tour taken: no welcome balloon over the panel.
    HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    HbDataStore_::instance()->close();
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QPair<QString, QRect> panel;
    for (int i = 0; i < 50 && panel.first.isEmpty(); ++i) {
        QTest::qWait(100);
        panel = findPanel();
    }
    QVERIFY(!panel.first.isEmpty());

    // A right click on the panel opens its menu; the last entry is taken from the keyboard,
    // through XTEST as a user's.
    const QPoint point = panel.second.center();
    const QList<QRect> before = clientWindowsOnScreen();
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                     QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(500);
    if (click) {
        // The menu: the new window; Exit its last entry, a few pixels above its lower edge.
        QRect menu;
        for (int i = 0; i < 50 && menu.isNull(); ++i) {
            for (const QRect &window : clientWindowsOnScreen()) {
                if (!before.contains(window) && window.height() > 100)
                    menu = window;
            }
            if (menu.isNull())
                QTest::qWait(100);
        }
        QVERIFY(!menu.isNull());
        const QPoint exit(menu.left() + 40, menu.bottom() - 12);
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(exit.x()), QString::number(exit.y())}));
        QTest::qWait(300);
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    } else {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Up")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    }
    QVERIFY(instance->waitForFinished(15000));
    QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->exitCode(), 0);
    QVERIFY(logContains(
        QStringLiteral("[INFO] [app.SystemTrayIcon] No system tray: the tray menu's actions are in the status panel's menu.")));
    QVERIFY(logContains(QStringLiteral("[DEBUG] [gui.Controller] Action => Quit")));
}

// Another theme chosen on the preferences screen: the client restarts as a new process, with
// the new theme stored.
void tst_quillmaren::otherThemeRestartsTheClient()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, false);
    store->setSetting(HbSetting::THEME, int(HbTheme::LIGHT));
    store->setCurrentState(HbCurrentState::RESTORE_SCREEN, 4);   // the preferences screen
    // The tour taken: no welcome balloon among the windows activated below.
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    store->close();
    QVERIFY(startDesktop());

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QVERIFY(waitForMainWindow(true));
    // The keyboard, through XTEST as a user's: Tab on until Down on the theme combo picks the
    // theme after the light one. Down on the other controls changes no theme.
    QVERIFY(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                     QStringLiteral("quillmaren"), QStringLiteral("windowactivate"), QStringLiteral("--sync")}));
    bool restarted = false;
    for (int i = 0; i < 8 && !restarted; ++i) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
        restarted = instance->waitForFinished(1500);
    }
    // The first process ends; a new one answers in its place.
    QVERIFY(restarted);
    QTRY_VERIFY_WITH_TIMEOUT(instanceAnswers(), 15000);
    QVERIFY(waitForMainWindow(true));
    {
        test::ScratchDatabase file(databaseFile(), false);
        QVERIFY(file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = 34")).toInt() != HbTheme::LIGHT);
        QCOMPARE(file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = 30")).toInt(), 0);
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!instanceAnswers(), 10000);
    const QStringList lines = logLines();
    const auto count = [&lines](const QString &text) {
        return std::count_if(lines.cbegin(), lines.cend(), [&text](const QString &line) { return line.contains(text); });
    };
    QCOMPARE(count(QStringLiteral("[INFO] [gui.Controller] Initializing gui controller.")), 2);
    QCOMPARE(count(QStringLiteral("[DEBUG] [gui.Controller] Action => Restart")), 1);
}

void tst_quillmaren::diagnosticsTraceEndsInTheSupportDraft()
{
    // The desktop hands files to xdg-open: a stand-in first on the client's PATH records
    // what it is given. Only a real window system has that opener, so the client runs on X.
    const QString folder = profile()->filePath(QStringLiteral("opener"));
    QVERIFY(QDir().mkpath(folder));
    const QString record = profile()->filePath(QStringLiteral("opened.txt"));
    QFile::remove(record);
    QFile opener(folder + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(record).toUtf8());
    opener.close();
    QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder) + ':' + path);
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });

    test::XServer xserver;
    QVERIFY(xserver.isRunning());
    showOnXServer();
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-diagnostics-trace")}), 0);

    // Real processes: poll until the opener has been asked for the draft.
    const auto openedDraft = [&record] {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1String("/hbsendlogs.eml")))
                return QUrl(line).toLocalFile();
        }
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!openedDraft().isEmpty(), 15000);
    QFile draft(openedDraft());
    QVERIFY(draft.open(QIODevice::ReadOnly));
    const QByteArray mail = draft.readAll();
    QVERIFY2(mail.contains("Subject: Diagnostics Trace ("), mail.left(400).constData());
    QVERIFY(mail.contains("Attached is a diagnostics trace."));
    QVERIFY(mail.contains("Content-Disposition: attachment; filename=\"hblog.txt\""));
    QCOMPARE(draft.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(logContains(QStringLiteral("Diagnostics trace complete")));
}

QM_TEST_GUILESS_MAIN(tst_quillmaren)
#include "tst_quillmaren.moc"
