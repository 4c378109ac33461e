// SPDX-License-Identifier: MIT
#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "app/detail/StoredState.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbActionManager.h"
#include "core/HbCommandLine.h"
#include "core/HbEnvironment.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
// Drives one HbApplication object through its life: construction, first initialization, messages
// over its local socket, SIGTERM and shutdown. main() creates it once and Qt Test runs the slots
// in the order they are declared, so state carries over: the construction checks need an
// uninitialized application, and the channel tests need the server that
// initializeMakesTheFirstInstance() starts. The termination test leaves the application shutting
// down, and the last test closes the server. Most outcomes are checked twice, by the application's
// state or signals and by its log lines in this category.
const QString kCategory = QStringLiteral("core.Application");
// main() passes this key to the application and the expected server name is built from it, so both
// must use the same constant.
const QString kKey = QStringLiteral("{00000000-1111-2222-3333-444444444444}");
// Qt reports the owner's rights and the current user's rights as separate flags. For a file this
// user owns with mode 0700 both sets are present, so a comparison for equality needs both.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
} // namespace

// The application object of this test process is an HbApplication, as in the client.
class tst_HbApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void construction();
    void initializeMakesTheFirstInstance();
    void secondInitializeDoesNothing();
    void ownServerIsAvailable();
    void emptyNameAborts();
    void serverOfAnotherUserIsRefused();
    void receivedText_data();
    void receivedText();
    void codeOverTheChannel();
    void sendMessageReachesTheRunningInstance();
    void terminationSignalQuits();
    void shutdownClosesAndDisablesEverything();

private:
    // Null when the process's application object is of another type; construction() checks that
    // before the other tests use it.
    HbApplication *application() const { return qobject_cast<HbApplication *>(QCoreApplication::instance()); }
};

// Several tests look for messages in the log, so the level is set before the first of them runs.
void tst_HbApplication::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbApplication::cleanup()
{
    // secondInitializeDoesNothing() raises the level to TRACE; restoring it here works even when a
    // test stops at a failed check.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    test::TemporaryProfile::current()->noteTestResult();
}

// Has to run before initialize(): afterwards the server name is no longer empty.
void tst_HbApplication::construction()
{
    QVERIFY(application());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quillmaren"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.11.0.10717"));
    QCOMPARE(application()->applicationMessage(), int(HbGuiApplicationMessage::NONE));
    QVERIFY(!application()->isRunning());
    QVERIFY(!application()->isShuttingDown());
    QVERIFY(application()->serverName().isEmpty());
    // The application's start line must be the first in the entire log, so nothing may log before
    // the constructor does. Matching the end leaves out whatever prefix the line carries.
    QVERIFY(test::LogReader::allLines().constFirst().endsWith(
        QLatin1String("[SYSTEM] [core.Application] Quillmaren App version 2.11.0.10717 starting...")));
    // The built-in style sheets are registered.
    QVERIFY(QFile::exists(QStringLiteral(":/styles/quillmaren.windows.qss")));
}

void tst_HbApplication::initializeMakesTheFirstInstance()
{
    // A stored theme that is not installed: the first installed one stands in and is stored.
    detail::storeTheme(HbTheme::DARK);
    // Created just before the call, so that newMessages() returns what initialize() logs and not
    // the construction messages.
    const test::LogReader log;
    application()->initialize();
    QCOMPARE(HbThemeManager_::instance()->availableThemes(), QList<int>{HbTheme::LIGHT});
    QCOMPARE(HbThemeManager_::instance()->currentTheme(), int(HbTheme::LIGHT));
    QCOMPARE(detail::storedTheme(), int(HbTheme::LIGHT));

    const QString runtime = test::TemporaryProfile::current()->runtimeFolder();
    // The form is folder/key.user. The three-argument arg() fills the places in one pass, so a
    // percent sign followed by a digit in the folder's path is not taken for another place.
    const QString name = QStringLiteral("%1/%2.%3").arg(runtime, kKey, HbEnvironment_::instance()->qualifiedUserName());
    // False although this process is now listening: being the first instance does not count as
    // finding one running.
    QVERIFY(!application()->isRunning());
    // With no other instance the default name, the server name, the shared memory key and the
    // stored address are the same string. Other processes find the server by the stored address,
    // so it must match the real one.
    QCOMPARE(application()->defaultName(), name);
    QCOMPARE(application()->serverName(), name);
    QCOMPARE(application()->sharedMemoryKey(), name);
    QCOMPARE(detail::storedLocalServerAddress(), name);
    // Both the folder and the socket in it must be closed to other users.
    QCOMPARE(QFileInfo(runtime).permissions(), kOwnerOnly);
    QCOMPARE(QFileInfo(name).permissions(), kOwnerOnly);
    QVERIFY(QFile::exists(application()->markerFile()));

    const QStringList messages = log.newMessages(kCategory);
    QVERIFY(messages.contains(QStringLiteral("[%1] Initializing application server.").arg(QCoreApplication::applicationPid())));
    QVERIFY(messages.contains(QStringLiteral("... Application server listening at %1").arg(name)));
    QVERIFY(messages.contains(QStringLiteral("[%1] Shared memory successfully created").arg(QCoreApplication::applicationPid())));
    // The language was applied and stored.
    QCOMPARE(detail::storedLanguage(), QStringLiteral("en_US"));
}

void tst_HbApplication::secondInitializeDoesNothing()
{
    // The entry line of initialize() shows up at TRACE. Comparing the complete list, rather than
    // looking for one line, proves that the second call logs nothing further in this category,
    // such as a second server start.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    const test::LogReader log;
    application()->initialize();
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("HbApplication::initialize ()")});
}

void tst_HbApplication::ownServerIsAvailable()
{
    const test::LogReader log;
    QVERIFY(application()->isServerAvailable(application()->serverName()));
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("[%1] ... Server available").arg(QCoreApplication::applicationPid())));
}

void tst_HbApplication::emptyNameAborts()
{
    // An empty name must end in its own log message, which tells this refusal apart from a server
    // that does not answer.
    const test::LogReader log;
    QVERIFY(!application()->isServerAvailable(QString()));
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("[%1] ... Aborting, no socket or server name given").arg(QCoreApplication::applicationPid())));
}

void tst_HbApplication::serverOfAnotherUserIsRefused()
{
    // The profile's folder belongs to the user running the test, so its owner id tells whether
    // this is root. Without root the chown below would fail.
    if (QFileInfo(test::TemporaryProfile::current()->root()).ownerId() != 0)
        QSKIP("Handing a socket to another user needs root.");
    // A real listening server, so the refusal cannot come from a dead socket. The chown changes
    // the owner of the socket file while this process goes on listening.
    QLocalServer intruder;
    const QString path = test::TemporaryProfile::current()->filePath(QStringLiteral("intruder.sock"));
    QVERIFY(intruder.listen(path));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), path}), 0);
    const test::LogReader log;
    QVERIFY(!application()->isServerAvailable(path));
    QVERIFY(!intruder.hasPendingConnections());
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("[%1] ... Refusing %2: not a server of this user")
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(path)));
}

// An empty list means that no signal is expected. Positive numbers are passed on even when no
// command line option produces them, while zero, negative numbers and other text are swallowed.
void tst_HbApplication::receivedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("emitted");

    QTest::newRow("a code") << QStringLiteral("7") << QList<int>{7};
    QTest::newRow("a code no option produces") << QStringLiteral("117") << QList<int>{117};
    QTest::newRow("zero") << QStringLiteral("0") << QList<int>{};
    QTest::newRow("negative") << QStringLiteral("-3") << QList<int>{};
    QTest::newRow("not a number") << QStringLiteral("abc") << QList<int>{};
}

void tst_HbApplication::receivedText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, emitted);

    QSignalSpy received(application(), &HbApplication::messageReceived);
    const test::LogReader log;
    // Calls the slot directly, without a socket, so the signal has been recorded by the time the
    // call returns and no waiting is needed.
    application()->onDataReceived(text);
    QList<int> codes;
    for (const QList<QVariant> &arguments : std::as_const(received))
        codes.append(arguments.constFirst().toInt());
    QCOMPARE(codes, emitted);
    // The raw text is logged for refused input too, so "abc" appears in the log although nothing
    // is emitted.
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Receiving application message => id %1.").arg(text)));
}

// Server and client share this thread. The client's blocking waits do not run the event loop, so
// the server reads the bytes inside received.wait() and the signal cannot slip by before the spy
// waits for it.
void tst_HbApplication::codeOverTheChannel()
{
    QSignalSpy received(application(), &HbApplication::messageReceived);
    QLocalSocket client;
    client.connectToServer(application()->serverName());
    QVERIFY(client.waitForConnected(5000));
    client.write("12");
    QVERIFY(client.waitForBytesWritten(5000));
    client.disconnectFromServer();
    QVERIFY(received.wait(5000));
    QCOMPARE(received.constFirst().constFirst().toInt(), 12);
}

// The application is its own receiver here: the message goes out through its channel and comes
// back as messageReceived once the event loop runs.
void tst_HbApplication::sendMessageReachesTheRunningInstance()
{
    QSignalSpy received(application(), &HbApplication::messageReceived);
    application()->sendMessage(HbGuiApplicationMessage::SYNC);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.constFirst().constFirst().toInt(), int(HbGuiApplicationMessage::SYNC));
}

// SIGTERM (a logout, a stopped session) is the system's shutdown and then the quit command,
// never an abrupt end.
void tst_HbApplication::terminationSignalQuits()
{
    // Past the system signals' first 3 seconds, which drop a shutdown.
    test::ManualClock clock(QDateTime::currentDateTime().addSecs(60));
    QSignalSpy received(application(), &HbApplication::messageReceived);
    QSignalSpy shutdown(HbEnvironment_::instance(), &HbEnvironment_::shutdown);
    const test::LogReader log;

    // raise() returns after the signal handler has run, but the application reacts later from the
    // event loop, so the next check has to poll.
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.constFirst().constFirst().toInt(), int(HbGuiApplicationMessage::QUIT));
    QCOMPARE(shutdown.count(), 1);
    QVERIFY(application()->isShuttingDown());   // no controller here: the application did it
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY(messages.contains(QStringLiteral("[%1] SIGTERM received, quitting.").arg(QCoreApplication::applicationPid())));
    QVERIFY(messages.contains(QStringLiteral("Shutting down application process => %1").arg(QCoreApplication::applicationPid())));

    // A second one while shutting down asks for nothing more.
    QCOMPARE(::raise(SIGTERM), 0);
    // Waits until the second signal has been handled; checking the count straight after raise()
    // would prove nothing. The log then holds two SIGTERM lines, while the count of messages stays
    // at 1.
    QTRY_VERIFY(log.newMessages(kCategory).filter(QStringLiteral("SIGTERM received")).size() == 2);
    QCOMPARE(received.count(), 1);
}

// Runs last because it takes down the server the other tests use. The termination test has already
// set the shutting-down state, and shutdown() must still do its work when called again.
void tst_HbApplication::shutdownClosesAndDisablesEverything()
{
    QObject receiver;
    for (const int id : {3, 55, 74}) {
        QAction *action = createAction(QStringLiteral("Action %1").arg(id), &receiver, nullptr);
        HbActionManager::instance()->insert(id, action);
    }
    // Both paths are taken before the call, so the checks below look for the original files
    // whatever the application returns afterwards.
    const QString server = application()->serverName();
    const QString marker = application()->markerFile();
    const test::LogReader log;

    application()->shutdown();

    QVERIFY(application()->isShuttingDown());
    // Being disabled is not enough: the actions must also be hidden.
    for (const int id : {3, 55, 74}) {
        QVERIFY(!actionById(id)->isEnabled());
        QVERIFY(!actionById(id)->isVisible());
    }
    QVERIFY(!HbSystemTrayIcon_::instance()->isVisible());
    QVERIFY(!QFile::exists(server));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Shutting down application process => %1").arg(QCoreApplication::applicationPid())));
    // The receiver is local to this test, so the entries are replaced with null before it goes out
    // of scope.
    for (const int id : {3, 55, 74})
        HbActionManager::instance()->insert(id, nullptr);
}

// The profile is created before the application, whose constructor already logs, and is destroyed
// after it. The application object must be an HbApplication built with this test's key, hence a
// main() written out here.
int main(int argc, char *argv[])
{
    test::TemporaryProfile profile;
    HbApplication app(argc, argv, kKey, HbCommandLine::optionTable());
    tst_HbApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_HbApplication.moc"
