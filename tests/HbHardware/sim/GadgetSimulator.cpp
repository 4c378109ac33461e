// SPDX-License-Identifier: MIT
#include "GadgetSimulator.h"

#include "common/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace test {

namespace {
// Drives the simulator, and socat for a pty pair, as child processes of a test. A start writes the
// scenario to a temporary folder, launches the program with the paths and reads its first output
// line for the port. From then on the test learns what happened by rereading the transcript file,
// which the waiting methods poll. Both classes end their child through one helper, which asks
// first, kills after three seconds and nulls the pointer, so ending twice does no harm.
void endProcess(QProcess *&process)
{
    if (!process)
        return;
    process->terminate();
    if (!process->waitForFinished(3000))
        process->kill();
    process->waitForFinished(1000);
    delete process;
    process = nullptr;
}
} // namespace

GadgetSimulator::GadgetSimulator() = default;

// The body runs before the members are destroyed, so the child has ended before the temporary
// folder it uses is removed.
GadgetSimulator::~GadgetSimulator()
{
    stop();
}

QString GadgetSimulator::program()
{
    return QStringLiteral(QM_GADGET_SIM);
}

bool GadgetSimulator::startTcp(const QJsonObject &scenario, const QStringList &arguments, quint16 port)
{
    return start(scenario, QStringList {QStringLiteral("--tcp"), QString::number(port)} + arguments);
}

bool GadgetSimulator::startSerial(const QJsonObject &scenario, const QString &ptyPath, const QStringList &arguments)
{
    return start(scenario, QStringList {QStringLiteral("--serial"), ptyPath} + arguments);
}

bool GadgetSimulator::start(const QJsonObject &scenario, const QStringList &arguments)
{
    // An object can be started again: the old child must be gone first, as both runs use the same
    // file paths.
    stop();
    QFile file(m_dir.filePath(QStringLiteral("scenario.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(scenario).toJson());
    // Closing flushes the scenario to disk before the child is launched to read it.
    file.close();

    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    test::endWithTest(*m_process);
    m_process->start(program(), QStringList {QStringLiteral("--scenario"), file.fileName(), QStringLiteral("--transcript"),
                                             m_dir.filePath(QStringLiteral("transcript.jsonl"))}
                                    + arguments);
    if (!m_process->waitForStarted(5000))
        return false;
    QByteArray output;
    // Output may arrive in pieces, so it is gathered until a newline; all the waits together share
    // these five seconds.
    const QDeadlineTimer deadline(5000);
    while (!output.contains('\n') && !deadline.hasExpired()) {
        if (!m_process->waitForReadyRead(int(deadline.remainingTime())))
            break;
        output += m_process->readAllStandardOutput();
    }
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(output));
    m_port = match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
    return output.startsWith("qm-gadget-sim ");
}

void GadgetSimulator::stop()
{
    endProcess(m_process);
}

QList<QJsonObject> GadgetSimulator::transcript() const
{
    QList<QJsonObject> lines;
    QFile file(m_dir.filePath(QStringLiteral("transcript.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QList<QByteArray> rows = file.readAll().split('\n');
    // A row still being written does not parse yet and is skipped, as is the empty one after the
    // last newline; a later reading picks it up whole.
    for (const QByteArray &row : rows) {
        const QJsonDocument document = QJsonDocument::fromJson(row);
        if (document.isObject())
            lines.append(document.object());
    }
    return lines;
}

QStringList GadgetSimulator::plain(const QString &direction) const
{
    QStringList texts;
    const QList<QJsonObject> lines = transcript();
    for (const QJsonObject &line : lines) {
        if (line.value(QStringLiteral("dir")).toString() == direction)
            texts.append(line.value(QStringLiteral("plain")).toString());
    }
    return texts;
}

bool GadgetSimulator::waitFor(const std::function<bool(const QList<QJsonObject> &)> &condition, int msecs) const
{
    const QDeadlineTimer deadline(msecs);
    // The condition is tested before the deadline, so it gets one look even with msecs 0. Events
    // are handled between looks because the test's own sockets and timers live in this thread.
    while (!condition(transcript())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

bool GadgetSimulator::waitForLines(const QString &direction, int count, int msecs) const
{
    return waitFor([&](const QList<QJsonObject> &) { return plain(direction).size() >= count; }, msecs);
}

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    endProcess(m_process);
}

bool PtyPair::start()
{
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    test::endWithTest(*m_process);
    m_process->start(QStringLiteral("socat"),
                     QStringList {QStringLiteral("pty,raw,echo=0,link=%1").arg(first()),
                                  QStringLiteral("pty,raw,echo=0,link=%1").arg(second())});
    if (!m_process->waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(5000);
    // The links appear some time after socat has started, so wait for both paths, and give up
    // early if socat has ended.
    while (!(QFileInfo::exists(first()) && QFileInfo::exists(second()))) {
        if (deadline.hasExpired() || m_process->state() != QProcess::Running)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace test
