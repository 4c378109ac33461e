// SPDX-License-Identifier: MIT
#include "ClientSession.h"

#include "common/ChildProcess.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

namespace test {

namespace {
// Runs the client executable as separate processes and observes it from outside, through its log,
// database file, local socket and windows. startInstance() notes how many completions the log
// already holds, launches the client and polls its socket; waitForStartupCompletion() later
// compares the log with that note. The socket's address is read from the database file, so an
// instance answers once its address is stored there and a connection succeeds. m_onXServer decides
// through environment() whether clients run offscreen, so startDesktop() or showOnXServer() must
// precede the launch. endClients() undoes this and also runs from the destructor.
TemporaryProfile *profile()
{
    return TemporaryProfile::current();
}
} // namespace

QString ClientSession::executable()
{
    return QStringLiteral(QUILLMAREN_EXE);
}

ClientSession::ClientSession() = default;

ClientSession::~ClientSession()
{
    endClients();
}

// Clients go first, then the window manager, then the X server both depend on. Clearing the flag
// puts later launches back offscreen, and pointers handed out by adopt() or startInstance() dangle
// from here on.
void ClientSession::endClients()
{
    m_onXServer = false;
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    m_processes.clear();
    m_windowManager.reset();
    m_xserver.reset();
}

// The flag is set once both the server and the window manager run. If the window manager fails,
// clients stay offscreen and the server lives on until endClients().
bool ClientSession::startDesktop()
{
    m_xserver = std::make_unique<XServer>();
    if (!m_xserver->isRunning())
        return false;
    m_windowManager = std::make_unique<WindowManager>();
    m_onXServer = m_windowManager->isRunning();
    return m_onXServer;
}

void ClientSession::endXServer()
{
    // The server goes before the window manager and m_processes is left alone, so the clients are
    // still running when their display disappears.
    m_xserver.reset();
    m_windowManager.reset();
}

bool ClientSession::xdotool(const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("xdotool"), arguments);
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    // Read even after a failure, so a caller that ignores the result still gets whatever was
    // printed.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return done;
}

QProcessEnvironment ClientSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_onXServer)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

int ClientSession::run(const QStringList &arguments, int timeout)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    endWithTest(process);
    process.start(executable(), arguments);
    // waitForFinished() also returns false when the program could not be started, so -1 covers
    // that case too.
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

QString ClientSession::databaseFile() const
{
    return profile()->dataFolder() + QStringLiteral("quillmaren.hbd");
}

QString ClientSession::logFile() const
{
    return profile()->logFile();
}

QString ClientSession::storedLocalServerAddress() const
{
    return storedCurrentState(43);
}

// Opens the file afresh for each call and returns an empty string when it cannot be opened or has
// no such row. Read-only mode keeps the probe from creating or changing the file, and the busy
// timeout waits up to 2 seconds for a writer's lock.
QString ClientSession::storedCurrentState(int id) const
{
    const QString connection = QStringLiteral("probe");
    QString value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databaseFile());
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (database.open()) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = ?"));
            query.addBindValue(id);
            if (query.exec() && query.next())
                value = query.value(0).toString();
        }
    }
    // The block above has destroyed the database handle and the query by now; removing a
    // connection that is still in use makes Qt warn and leaves the query without a valid
    // connection.
    QSqlDatabase::removeDatabase(connection);
    return value;
}

// A missing socket file has no owner that matches the profile's, so it fails here without a
// connection attempt. The probe connects and aborts without sending a code, so it delivers no
// message.
bool ClientSession::instanceAnswers() const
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

// Counts over the whole log, earlier instances included, which is why callers compare it with
// m_completionsBefore rather than with zero.
int ClientSession::startupCompletions() const
{
    int count = 0;
    for (const QString &line : logLines())
        count += line.endsWith(QLatin1String("[gui.Controller] Action => SitStandUpdate")) ? 1 : 0;
    return count;
}

// Gives up silently after about 30 seconds for the channel and another 30 for the completion; the
// caller learns of a failure from its own checks. With one completion logged before the launch,
// the second loop ends when the count reaches 2.
void ClientSession::waitForStartupCompletion() const
{
    QElapsedTimer waited;
    waited.start();
    while (!instanceAnswers() && waited.elapsed() < 30000)
        QTest::qWait(100);
    // A fixed wait alone lost messages on a loaded machine, where completion came later.
    QElapsedTimer answered;
    answered.start();
    while (startupCompletions() <= m_completionsBefore && answered.elapsed() < 30000)
        QTest::qWait(100);
    // What completion triggers runs right after it: the main window, the account screen.
    QTest::qWait(int(std::max<qint64>(500, 2000 - answered.elapsed())));
}

QProcess *ClientSession::startInstance(const QStringList &arguments, const QString &program)
{
    // Taken before the launch, or a quick client could log its completion first and
    // waitForStartupCompletion() would wait for another one.
    m_completionsBefore = startupCompletions();
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    endWithTest(*process);
    process->start(program, arguments);
    if (!process->waitForStarted(10000))
        return nullptr;
    // Real start-up of another process: poll until its server answers.
    for (int i = 0; i < 200 && process->state() == QProcess::Running && !instanceAnswers(); ++i)
        QTest::qWait(50);
    // The loop can also end by running out of tries or by the process exiting, so both conditions
    // are tested again. Returning null destroys the QProcess, which kills a client that is still
    // running.
    if (process->state() != QProcess::Running || !instanceAnswers())
        return nullptr;
    return adopt(std::move(process));
}

QProcess *ClientSession::adopt(std::unique_ptr<QProcess> process)
{
    m_processes.push_back(std::move(process));
    // The vector owns the process. The pointer survives later additions, since growth moves the
    // unique_ptr and not the QProcess.
    return m_processes.back().get();
}

QStringList ClientSession::logLines() const
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A line ending in "id 12." yields 12, and a minus sign is accepted; a message whose text is not a
// number does not match and is left out.
QList<int> ClientSession::receivedCodes() const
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

bool ClientSession::logContains(const QString &text) const
{
    for (const QString &line : logLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

QList<QRect> ClientSession::clientWindowsOnScreen() const
{
    QProcess xwininfo;
    xwininfo.setProcessEnvironment(environment());
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(5000))
        return {};
    // Captures the size and the absolute position and skips the offset relative to the parent
    // between them. A line ending in 850x600+0+0  +215+84 becomes QRect(215, 84, 850, 600), hence
    // captures 3 and 4 before 1 and 2.
    static const QRegularExpression line(
        QStringLiteral("\\(\"quillmaren\" \"[^\"]*\"\\)\\s+(\\d+)x(\\d+)[+-]-?\\d+[+-]-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    QList<QRect> windows;
    const QStringList lines = QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            windows.append(QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                                 match.captured(2).toInt()));
    }
    return windows;
}

// The result of xdotool() is ignored: a search that prints nothing gives an empty list.
QStringList ClientSession::shownWindows() const
{
    QString found;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
             QStringLiteral("quillmaren")},
            &found);
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Allows 100 pauses of 100 ms, about 10 seconds besides the xdotool calls. With shown false it
// succeeds on the first pass that finds no window of that size, even if other windows are open.
bool ClientSession::waitForMainWindow(bool shown) const
{
    // The tree lists unmapped windows too, so ask for the viewable ones.
    for (int i = 0; i < 100; ++i) {
        bool found = false;
        for (const QString &id : shownWindows()) {
            QString geometry;
            xdotool({QStringLiteral("getwindowgeometry"), id}, &geometry);
            found = found || geometry.contains(QLatin1String("Geometry: 850x600"));
        }
        if (found == shown)
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace test
