// SPDX-License-Identifier: MIT
// Black-box tests of the client executable: start-up decisions and the single-instance
// channel, each launch a real process in this test's private profile.
#include "data/HbDataStore.h"
#include "common/TemporaryProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <vector>

namespace {
const QString kExecutable = QStringLiteral(QUILLMAREN_EXE);
constexpr int kRunTimeoutMsecs = 30000;
const QString kOtherUser = QStringLiteral("65534");
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
const QFileDevice::Permissions kEveryone = QFileDevice::Permissions(0x7777);
} // namespace

class tst_quillmaren : public QObject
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
    void launchesAreForwarded();
    void uninstallWithoutInstance();
    void remoteDesktopOnTriggersAction();
    void killedInstanceIsReplaced();
    void startingInstanceKeepsItsChannelName();
    void otherUserCannotTalk();
    void otherUserCannotSquat();

private:
    test::TemporaryProfile *profile() const { return test::TemporaryProfile::current(); }
    QProcessEnvironment environment() const;
    int run(const QStringList &arguments, int timeout = kRunTimeoutMsecs);
    QProcess *startInstance(const QStringList &arguments);
    bool instanceAnswers() const;
    QStringList logLines() const;
    QList<int> receivedCodes() const;
    bool logContains(const QString &text) const;
    void requireOtherUser();
    QProcess *startAsOtherUser(const QStringList &arguments);
    QString storedLocalServerAddress() const;
    void storeEnabled(bool enabled);
    void openPathToOtherUsers();

    std::vector<std::unique_ptr<QProcess>> m_processes;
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
}

void tst_quillmaren::cleanup()
{
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    m_processes.clear();
    QFile::setPermissions(profile()->root(), kOwnerOnly);
    QFile::setPermissions(profile()->runtimeFolder(), kOwnerOnly);
    profile()->noteTestResult();
}

QProcessEnvironment tst_quillmaren::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

int tst_quillmaren::run(const QStringList &arguments, int timeout)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(kExecutable, arguments);
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

QString tst_quillmaren::storedLocalServerAddress() const
{
    // Read straight from the file: the running instance writes it, and the store's own
    // cache in this process would not see that.
    const QString connection = QStringLiteral("probe");
    QString address;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(profile()->dataFolder() + QStringLiteral("quillmaren.hbd"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = 43")) && query.next())
                address = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return address;
}

void tst_quillmaren::storeEnabled(bool enabled)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::ENABLED, enabled);
    HbDataStore_::instance()->close();
}

bool tst_quillmaren::instanceAnswers() const
{
    const QString address = storedLocalServerAddress();
    // Only a server of our own counts; an intruder's socket may sit at the same place.
    if (address.isEmpty() || QFileInfo(address).ownerId() != QFileInfo(profile()->root()).ownerId())
        return false;
    QLocalSocket probe;
    probe.connectToServer(address);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

QProcess *tst_quillmaren::startInstance(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(kExecutable, arguments);
    if (!process->waitForStarted(10000))
        return nullptr;
    // Real start-up of another process: poll until its server answers.
    for (int i = 0; i < 200 && process->state() == QProcess::Running && !instanceAnswers(); ++i)
        QTest::qWait(50);
    if (process->state() != QProcess::Running || !instanceAnswers())
        return nullptr;
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QStringList tst_quillmaren::logLines() const
{
    QFile file(profile()->dataFolder() + QStringLiteral("hblog.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<int> tst_quillmaren::receivedCodes() const
{
    static const QRegularExpression received(
        QStringLiteral("\\[DEBUG\\] \\[core\\.Application\\] Receiving application message => id (-?\\d+)\\.$"));
    QList<int> codes;
    for (const QString &line : logLines()) {
        const QRegularExpressionMatch match = received.match(line);
        if (match.hasMatch())
            codes.append(match.captured(1).toInt());
    }
    return codes;
}

bool tst_quillmaren::logContains(const QString &text) const
{
    for (const QString &line : logLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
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

void tst_quillmaren::launchesAreForwarded()
{
    QProcess *instance = startInstance({});
    QVERIFY(instance);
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
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    // No controller action is registered yet, so the registry reports the id.
    QVERIFY(logContains(QStringLiteral("[gui.ActionManager] Action manager does not have an action id [74]")));
}

void tst_quillmaren::killedInstanceIsReplaced()
{
    QProcess *crashed = startInstance({});
    QVERIFY(crashed);
    crashed->kill();
    QVERIFY(crashed->waitForFinished(10000));
    QVERIFY(QFile::exists(storedLocalServerAddress()));   // left behind

    QProcess *replacement = startInstance({});
    QVERIFY2(replacement, "the launch after the crash must become the running instance");

    QCOMPARE(run({QStringLiteral("-sync")}), 0);
    QCOMPARE(replacement->state(), QProcess::Running);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(replacement->waitForFinished(10000));
    QCOMPARE(replacement->exitCode(), 0);
    // Read once the replacement has ended: a running instance keeps lines in its buffer.
    QVERIFY(logContains(QStringLiteral("Removing stale local server file")));
    QVERIFY(logContains(QStringLiteral("Removing stale shared memory.")));
    QCOMPARE(receivedCodes(), (QList<int>{7, 8}));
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
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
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
    QCOMPARE(QFileInfo(profile()->runtimeFolder()).permissions(), kOwnerOnly);
    QCOMPARE(run({QStringLiteral("-sync")}), 0);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QCOMPARE(instance->exitCode(), 0);

    QCOMPARE(receivedCodes(), (QList<int>{7, 8}));
    QVERIFY(logContains(QStringLiteral("not a server of this user")));
    QCOMPARE(QFileInfo(capture).size(), 0);
}

QM_TEST_GUILESS_MAIN(tst_quillmaren)
#include "tst_quillmaren.moc"
