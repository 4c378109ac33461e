// SPDX-License-Identifier: MIT
// The client's protocol and encryption against our simulated gadget, over real sockets.
#include "HbHardware/detail/HbHardwareProtocol.h"

#include "GadgetSimulator.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

using detail::HbHardwareProtocol;

namespace {

// The log category the tests read the protocol's messages from; replayedAndReflectedDropped also
// builds its warning filter from it.
const QString kCategory = QStringLiteral("hardware.detail.HardwareProtocol");

// A minimal local-TCP link for the test: frames out as given, lines in.
class TcpLink : public HbHardwareProtocol
{
public:
    explicit TcpLink(quint16 port)
        : m_port(port)
    {
        // withheldAnswerTimesOut depends on this value: it moves its clock by exactly 1000 ms and
        // expects the link to close. Tests that wait for an answer to stay away use less, such as
        // 300 or 500 ms, so that ask() gives up first.
        setTimeout(1000);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            // One readyRead may bring several messages or part of one. The loop takes the complete
            // lines, less their newline, and leaves an unfinished one in the socket until more
            // bytes come.
            while (m_socket.canReadLine())
                processMessage(m_socket.readLine().chopped(1));
        });
    }
    void open() override
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
        // Blocks until the connection stands, so a test may send right after open() returns. If it
        // fails, connected() is not emitted and the test fails at its first exchange.
        if (m_socket.waitForConnected(5000))
            emit connected();
    }
    void close() override
    {
        // Counted so that a test can tell a link given up by the protocol (1 after a timeout) from
        // one that merely dropped a bad message (0).
        ++closed;
        m_socket.disconnectFromHost();
        // Emitted at once, without waiting for the socket to finish disconnecting.
        emit disconnected();
    }
    void send(const QByteArray &frame) override { m_socket.write(frame); }

    int closed = 0;

private:
    const quint16 m_port;
    QTcpSocket m_socket;
};

// The same over one end of a pty pair, zero bytes ending messages both ways.
class PtyLink : public HbHardwareProtocol
{
public:
    explicit PtyLink(const QString &path)
        : m_path(path)
    {
        setTimeout(5000);
    }
    ~PtyLink() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void open() override
    {
        // O_NONBLOCK lets the read loop below end with -1 once the pty is drained; a blocking read
        // would hang the test there. O_NOCTTY keeps the pty from becoming the process's
        // controlling terminal.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
            char chunk[512];
            ssize_t n;
            // Reads until nothing is left. Chunk borders mean nothing here: a message may span
            // several chunks, and one chunk may hold several messages.
            while ((n = ::read(m_fd, chunk, sizeof chunk)) > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    // Bytes gather until a zero byte ends the message. A chunk "ab", zero, "cd"
                    // hands over "ab" and keeps "cd" for the next read.
                    if (chunk[i] != '\0') {
                        m_buffer.append(chunk[i]);
                        continue;
                    }
                    // The buffer is emptied before the message is handled, so whatever the handler
                    // sets off finds it ready for the next message.
                    const QByteArray message = std::exchange(m_buffer, {});
                    processMessage(message);
                }
            }
        });
        emit connected();
    }
    // Reports the end of the link but keeps the descriptor open; the destructor closes it.
    void close() override { emit disconnected(); }
    void send(const QByteArray &frame) override
    {
        // A non-blocking write may take fewer bytes than asked. That counts as a failure here and
        // is not retried; the warning explains the missing answer that follows.
        if (m_fd >= 0 && ::write(m_fd, frame.constData(), size_t(frame.size())) != ssize_t(frame.size()))
            qWarning("short write to the pty");
    }

private:
    const QString m_path;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_buffer;
};

// `arrived` tells no answer at all from an answer with an error status: a refused command still
// arrives, with a status other than 0.
struct Reply
{
    bool arrived = false;
    HbGadgetResponsePacket packet;
};

// Sends one command and waits (real I/O) for its answer.
Reply ask(HbHardwareProtocol &link, HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter,
          const QJsonValue &value = QJsonValue(), int msecs = 5000)
{
    // On the heap and shared with the callback, because an answer may still come after ask() has
    // given up and returned. A reference to a local would dangle then.
    auto reply = std::make_shared<Reply>();
    link.sendCommand(command, parameter, value, [reply](const HbGadgetResponsePacket &packet) {
        reply->arrived = true;
        reply->packet = packet;
        reply->packet.callback = nullptr;   // it holds this reply: no cycle
    });
    const QDeadlineTimer deadline(msecs);
    // The socket's signals and the callback run inside processEvents(), so no answer can arrive
    // unless this loop turns. On a timeout the reply is returned with `arrived` still false.
    while (!reply->arrived && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return *reply;
}

// An answer's result is an object that holds the value under "value": {"value":1} gives 1. A
// refusal, or a reply that never arrived, has no such member and gives an undefined value, which
// toString() turns into an empty string and toInt() into 0.
QJsonValue valueOf(const Reply &reply)
{
    return reply.packet.value.toObject().value(QStringLiteral("value"));
}

// Interface version and key exchange, as the Core module runs them: the exchange happens in
// the answer's callback, before anything queued behind it may leave.
bool exchangeKeys(HbHardwareProtocol &link)
{
    // Goes out in the clear, before there is any key. A gadget that refuses the query still counts
    // as having answered; silence ends the exchange here.
    const Reply version = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_INTERFACE_VERSION);
    if (!version.arrived)
        return false;
    // A refused version query is how a legacy gadget is recognised. The version must be set before
    // the key is sent, since it decides the names the commands go out under.
    if (version.packet.status != 0)
        link.setInterfaceVersion(HbGadgetInterfaceVersion::VERSION_0);
    // Three states: -1 while waiting, 0 when the gadget refused or its key was not accepted, 1
    // when the keys stand. A plain bool could not tell failure from waiting, and a failed exchange
    // would sit out the full five seconds. Shared, as in ask(), because the callback may come
    // after the deadline.
    auto exchanged = std::make_shared<int>(-1);
    link.sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_ENCRYPTION_KEY,
                     QString::fromLatin1(link.encryption()->publicKey()),
                     [&link, exchanged](const HbGadgetResponsePacket &packet) {
                         *exchanged = packet.status == 0
                                      && link.encryption()->keyExchange(
                                          packet.value.toObject().value(QStringLiteral("value")).toString().toLatin1());
                     });
    const QDeadlineTimer deadline(5000);
    while (*exchanged < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A timeout leaves -1 and so also counts as failure.
    return *exchanged == 1;
}

// What a desk's move reported, by kind of event.
struct DeskMove
{
    QList<int> heights;
    QStringList motions;
    QStringList actions;
};

// Sorts the events into one list per kind, keeping the order within a kind but not between kinds.
// A test can then compare whole lists without fixing how heights and actions interleave. Other
// events, such as DeskPosition, are passed over.
DeskMove deskMove(const QList<HbGadgetEventPacket> &events)
{
    DeskMove move;
    for (const HbGadgetEventPacket &event : events) {
        if (event.parameter == HbGadgetParameters::DESK_HEIGHT)
            move.heights << event.value.toInt();
        if (event.parameter == HbGadgetParameters::DESK_MOTION)
            move.motions << event.value.toString();
        if (event.parameter == HbGadgetParameters::DESK_SITSTAND_ACTION)
            move.actions << event.value.toString();
    }
    return move;
}

} // namespace

// Most tests here follow one path: start a simulator with a small scenario, open a link to it, run
// exchangeKeys(), then ask() for parameters. They judge from two sides, by what the client's
// protocol hands back or logs and by the simulator's transcript, which holds the raw and the
// opened form of the messages. Counts of "rx" lines therefore include the version query and the
// key command, so the first command after the exchange is at index 2. serialFraming leaves the
// protocol class out and talks to the pty directly.
class tst_GadgetSimulator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void encryptedGetAndSet();
    void legacyGadgetExchangesKeys();
    void saltsMustAgree();
    void faultyAnswers_data();
    void faultyAnswers();
    void keyExchangeFaults_data();
    void keyExchangeFaults();
    void scheduledEvents();
    void wrongArgumentIsAskedAgain();
    void repeatedAnswerDropped();
    void replayedAndReflectedDropped();
    void badTagAndPlainTextDropped_data();
    void badTagAndPlainTextDropped();
    void withheldAnswerTimesOut();
    void delayedKeyExchange();
    void newLinkWhileTheOldOneCloses();
    void deskMoveSendsEvents();
    void deskMovedWithItsOwnControls();
    void recorderAndFirmwareTransfer();
    void encryptedOverSerial();
    void exampleScenario();
    void serialFraming();
};

void tst_GadgetSimulator::initTestCase()
{
    // Some tests look for the protocol's "Sending to gadget" and "Received from gadget" lines,
    // which are logged at DEBUG.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_GadgetSimulator::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Follows a get, a set and a get of the value just set through an encrypted session, then checks
// the same messages on the gadget's side and in the client's log.
void tst_GadgetSimulator::encryptedGetAndSet()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {{"parameters", QJsonObject {{"CoreGadgetID", "AB:CD:EF:01:02:03"}}}}));
    TcpLink link(simulator.port());
    const test::LogReader log;
    link.open();
    QVERIFY(exchangeKeys(link));

    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID);
    QVERIFY(id.arrived);
    QCOMPARE(id.packet.status, 0);
    QCOMPARE(valueOf(id).toString(), QStringLiteral("AB:CD:EF:01:02:03"));
    const Reply set = ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_TIME,
                          QStringLiteral("2025-05-06T09:30:12Z"));
    QVERIFY(set.arrived);
    QCOMPARE(set.packet.status, 0);
    const Reply time = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME);
    QCOMPARE(valueOf(time).toString(), QStringLiteral("2025-05-06T09:30:12Z"));

    // The gadget saw plain text up to the exchange, sealed text after it.
    const QList<QJsonObject> lines = simulator.transcript();
    // Filled in the same pass, so an index names the same message in both lists: rawIn as it
    // crossed the link, plainIn as the gadget read it.
    QStringList rawIn, plainIn;
    for (const QJsonObject &line : lines) {
        if (line.value("dir").toString() == QLatin1String("rx")) {
            rawIn << line.value("raw").toString();
            plainIn << line.value("plain").toString();
        }
    }
    // Version query, key command, get of the id, set of the time, get of the time.
    QCOMPARE(plainIn.size(), 5);
    QCOMPARE(plainIn.first(), QStringLiteral(R"({"argument":"CoreInterfaceVersion","command":"get_parameter"})"));
    // Raw equals plain for the first two messages. The key command has to go in the clear, because
    // the keys exist only once its answer is in.
    QCOMPARE(rawIn.at(0), plainIn.at(0));
    QCOMPARE(rawIn.at(1), plainIn.at(1));
    QCOMPARE(plainIn.at(2), QStringLiteral(R"({"argument":"CoreGadgetID","command":"get_parameter"})"));
    QVERIFY(rawIn.at(2) != plainIn.at(2));
    QVERIFY(!QByteArray::fromBase64(rawIn.at(2).toLatin1()).isEmpty());
    // A sealed frame is Base64 text, so it doesn't parse as JSON.
    QVERIFY(QJsonDocument::fromJson(rawIn.at(3).toUtf8()).isNull());

    // The DEBUG lines show the plain JSON, never the sealed text.
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY(messages.contains(QStringLiteral("Sending to gadget: ") + plainIn.at(2)));
    QVERIFY(messages.contains(QStringLiteral("Sending to gadget: ") + plainIn.at(3)));
    const QString allLog = log.newLines().join(QLatin1Char('\n'));
    // Searched in the whole log and not just in the protocol's category, so sealed text written by
    // another part would show up too.
    QVERIFY(!allLog.contains(rawIn.at(2)));
    QVERIFY(messages.contains(QStringLiteral(
        R"(Received from gadget: {"argument":"CoreGadgetID","response":"get_parameter","result":{"value":"AB:CD:EF:01:02:03"},"status":0})")));
}

// Reaches the legacy path through the gadget's refusal of the version query, not by setting the
// version in the test: exchangeKeys() makes the switch, and the version is checked afterwards.
void tst_GadgetSimulator::legacyGadgetExchangesKeys()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {{"interfaceVersion", 0}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    QCOMPARE(link.interfaceVersion(), HbGadgetInterfaceVersion::VERSION_0);
    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID);
    QCOMPARE(valueOf(id).toString(), QStringLiteral("C0:FF:EE:00:00:01"));
    // The caller asked for the same CORE_GADGET_ID as in the other tests; the interface version
    // alone changed the name on the wire.
    QVERIFY(simulator.plain("rx").contains(QStringLiteral(R"({"argument":"gadget_id_i_str17","command":"get_parameter"})")));
}

void tst_GadgetSimulator::saltsMustAgree()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject(), {QStringLiteral("--salt"), QStringLiteral("00112233445566778899aabbccddeeff")}));
    TcpLink link(simulator.port());
    link.open();
    // The exchange succeeds even so: the public keys are valid, and no message of the exchange
    // compares the salts. The mismatch shows with the first sealed command.
    QVERIFY(exchangeKeys(link));
    // Both sides have keys, but not the same: the gadget cannot read us.
    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), 500);
    QVERIFY(!id.arrived);
    // No answer will tell that the command has arrived, so the transcript is awaited: version
    // query, key command, then the sealed get as the third line.
    QVERIFY(simulator.waitForLines(QStringLiteral("rx"), 3));
    // The simulator records an empty plain text for a message it could not open.
    QCOMPARE(simulator.plain("rx").at(2), QString());
}

void tst_GadgetSimulator::faultyAnswers_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    // A refusal's status and error text reach the caller unchanged, here 7 and "busy".
    QTest::newRow("refusal") << QJsonObject {{"kind", "refuse"}, {"error", "busy"}, {"status", 7}} << 7 << "busy";
    QTest::newRow("status as text") << QJsonObject {{"kind", "badStatus"}, {"status", "ok"}} << 1 << "";
    QTest::newRow("no status") << QJsonObject {{"kind", "badStatus"}} << 1 << "";
    // A status that is no whole number is reported as 1. This row guards against plain truncation,
    // which would turn 0.25 into 0 and pass a faulty answer off as success.
    QTest::newRow("fractional status") << QJsonObject {{"kind", "badStatus"}, {"status", 0.25}} << 1 << "";
}

void tst_GadgetSimulator::faultyAnswers()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, status);
    QFETCH(QString, error);
    // Added here to spare the rows from repeating it. The fault names no occurrence, so it applies
    // each time CoreModules is asked for, and the key exchange before it stays untouched.
    fault.insert("argument", "CoreModules");
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {{"faults", QJsonArray {fault}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    const Reply modules = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES);
    QVERIFY(modules.arrived);
    QCOMPARE(modules.packet.status, status);
    // A missing "error" member reads as an empty string, which is what the rows without an error
    // text expect.
    QCOMPARE(modules.packet.value.toObject().value("error").toString(), error);
}

void tst_GadgetSimulator::keyExchangeFaults_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::newRow("refused") << QJsonObject {{"kind", "refuse"}, {"error", "key"}};
    QTest::newRow("64-byte key") << QJsonObject {{"kind", "badKey"}};
    // 1 + 64 = 65 bytes, with the leading 4 that marks an uncompressed point. Length and prefix
    // are right, so a check of the form alone would let this key through; it has to be refused as
    // a point.
    QTest::newRow("key off the curve")
        << QJsonObject {{"kind", "badKey"}, {"value", QString::fromLatin1((QByteArray(1, 4) + QByteArray(64, 1)).toBase64())}};
}

void tst_GadgetSimulator::keyExchangeFaults()
{
    QFETCH(QJsonObject, fault);
    fault.insert("argument", "CoreEncryptionKey");
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {{"faults", QJsonArray {fault}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(!exchangeKeys(link));
    // Tested apart from the result of the exchange: a failed one must not leave encryption marked
    // as ready.
    QVERIFY(!link.encryption()->isReady());
    // Nothing queued behind the failed exchange leaves in plain text.
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), nullptr);
    // Something that must not happen can't be awaited, so the test gives a stray command 100 ms to
    // show up.
    QTest::qWait(100);
    // The version query and the key command; the get of the id is not among them.
    QCOMPARE(simulator.plain("rx").size(), 2);
}

void tst_GadgetSimulator::scheduledEvents()
{
    test::GadgetSimulator simulator;
    // The times count from the key exchange. The event in the clear is placed between two sealed
    // ones on purpose: one connection keeps the order, so once the last has arrived the middle one
    // has been received and dropped.
    QVERIFY(simulator.startTcp(QJsonObject {
        {"events", QJsonArray {QJsonObject {{"after", 0}, {"argument", "DeskHeight"}, {"value", 800}},
                               QJsonObject {{"after", 10}, {"argument", "DeskHeight"}, {"value", 900}, {"plain", true}},
                               QJsonObject {{"after", 20}, {"argument", "DeskCollision"}, {"value", "up"}}}}}));
    TcpLink link(simulator.port());
    QList<HbGadgetEventPacket> events;
    // Connected before open(), because the first event is due 0 ms after the exchange.
    QObject::connect(&link, &HbHardwareProtocol::eventReceived, &link,
                     [&events](const HbGadgetEventPacket &packet) { events.append(packet); });
    link.open();
    QVERIFY(exchangeKeys(link));
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events.at(0).parameter, HbGadgetParameters::DESK_HEIGHT);
    QCOMPARE(events.at(0).value, QJsonValue(800));
    QCOMPARE(events.at(1).parameter, HbGadgetParameters::DESK_COLLISION);
    QCOMPARE(simulator.plain("tx").size(), 5);   // two answers and three events, the plain one dropped by us
}

void tst_GadgetSimulator::wrongArgumentIsAskedAgain()
{
    test::GadgetSimulator simulator;
    // With "occurrence" 1 the fault spoils the first answer and the second is true. Without it
    // each answer would name the wrong argument and asking again could not succeed.
    QVERIFY(simulator.startTcp(QJsonObject {
        {"faults", QJsonArray {QJsonObject {{"argument", "CoreModules"}, {"kind", "wrongArgument"}, {"occurrence", 1}}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    const Reply modules = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES);
    QVERIFY(modules.arrived);
    QCOMPARE(modules.packet.status, 0);
    // The names are turned into flags before comparing, so their order in the answer doesn't
    // matter.
    QCOMPARE(int(HbGadgetModules::fromNames(valueOf(modules).toArray())),
             int(HbGadgetModules::CORE | HbGadgetModules::DESK | HbGadgetModules::RECORDER | HbGadgetModules::DFU));
    // The caller saw one answer with status 0, while the gadget was asked twice: the protocol
    // repeated the command by itself.
    QCOMPARE(simulator.plain("rx").count(QStringLiteral(R"({"argument":"CoreModules","command":"get_parameter"})")), 2);
}

void tst_GadgetSimulator::repeatedAnswerDropped()
{
    test::GadgetSimulator simulator;
    // The second copy is sealed anew, so it opens correctly and can't be refused as a replay. It
    // has to be dropped because the command it answers is already done.
    QVERIFY(simulator.startTcp(QJsonObject {
        {"faults", QJsonArray {QJsonObject {{"argument", "CoreGadgetID"}, {"kind", "repeat"}}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    QVERIFY(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID).arrived);
    // The spare copy may come in while this command waits. It must neither be taken for its answer
    // nor cause the command to be sent again.
    const Reply modules = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES);
    QVERIFY(modules.arrived);
    QCOMPARE(modules.packet.status, 0);
    QCOMPARE(link.closed, 0);
    // Version query, key command, id and modules.
    QCOMPARE(simulator.plain("rx").size(), 4);   // nothing was asked twice
}

void tst_GadgetSimulator::replayedAndReflectedDropped()
{
    // The very same sealed event three times, and our own sealed command sent back to us.
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {
        {"events", QJsonArray {QJsonObject {{"after", 0}, {"argument", "DeskHeight"}, {"value", 800}, {"times", 3}}}},
        {"faults", QJsonArray {QJsonObject {{"argument", "CoreGadgetID"}, {"kind", "reflect"}}}}}));
    TcpLink link(simulator.port());
    QList<HbGadgetEventPacket> events;
    QObject::connect(&link, &HbHardwareProtocol::eventReceived, &link,
                     [&events](const HbGadgetEventPacket &packet) { events.append(packet); });
    const test::LogReader log;
    link.open();
    QVERIFY(exchangeKeys(link));
    // Waits until the transcript holds the three identical frames before the next command goes
    // out. They are then ahead of its answer on the same connection and have been handled when
    // that answer arrives.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return std::count_if(lines.cbegin(), lines.cend(), [](const QJsonObject &line) {
                   return line.value("plain").toString().contains("DeskHeight");
               }) == 3;
    }));
    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID);
    QVERIFY(id.arrived);
    QCOMPARE(valueOf(id).toString(), QStringLiteral("C0:FF:EE:00:00:01"));
    QTest::qWait(100);

    // The replayed event is taken once.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().value, QJsonValue(800));
    // The reflected command never opens: its IV went out from here.
    const QStringList messages = log.newMessages(kCategory);
    // The protocol logs what it opens, so this line would stand in the log if the reflected
    // command had been accepted.
    QVERIFY(!messages.contains(QStringLiteral(R"(Received from gadget: {"argument":"CoreGadgetID","command":"get_parameter"})")));
    // One warning for the connection, however many were dropped.
    QCOMPARE(log.newLines().filter(QStringLiteral("[WARNING] [") + kCategory).size(), 1);
    // Dropped messages don't cost the connection.
    QCOMPARE(link.closed, 0);
}

void tst_GadgetSimulator::badTagAndPlainTextDropped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("bad tag") << "badTag";
    QTest::newRow("plain text after the exchange") << "plainText";
}

// Both kinds spoil the one answer to CoreGadgetID after a good exchange: one frame with a broken
// tag, one in the clear. Either way the caller must see no answer, not a wrong one.
void tst_GadgetSimulator::badTagAndPlainTextDropped()
{
    QFETCH(QString, kind);
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {
        {"faults", QJsonArray {QJsonObject {{"argument", "CoreGadgetID"}, {"kind", kind}}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    const test::LogReader log;
    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), 300);
    QVERIFY(!id.arrived);
    // A message that could not be opened is logged with nothing after the colon.
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Received from gadget: ")));
}

void tst_GadgetSimulator::withheldAnswerTimesOut()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {
        {"faults", QJsonArray {QJsonObject {{"argument", "CoreFirmwareVersion"}, {"kind", "withhold"}}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    // From here on the test decides how time passes for the protocol, so the timeout needs no real
    // second of waiting.
    test::ManualClock clock;
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_FIRMWARE_VERSION, QJsonValue(), nullptr);
    // The command has to be out before the clock moves, otherwise the step would not measure the
    // wait for its answer.
    QVERIFY(simulator.waitForLines(QStringLiteral("rx"), 3));
    QCOMPARE(link.closed, 0);
    // Exactly the timeout set in TcpLink. The checks on either side show that the link is still
    // open before this step and closed once after it.
    clock.advance(1000);
    QCOMPARE(link.closed, 1);
    // The unanswered command stays in the queue when the link closes.
    QCOMPARE(link.queuedCommands(), 1);
    // The gadget notices the close on its side as well, a moment later, hence the wait.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("dir").toString() == QLatin1String("close");
    }));
}

// A gadget slow to answer its key exchange: the answer comes, late, to the session that asked.
void tst_GadgetSimulator::delayedKeyExchange()
{
    test::GadgetSimulator simulator;
    // 400 ms is well within the link's timeout of 1000 ms, so the late answer must still be taken.
    QVERIFY(simulator.startTcp(QJsonObject {{"faults", QJsonArray {QJsonObject {{"argument", "CoreEncryptionKey"},
                                                                                 {"kind", "delay"},
                                                                                 {"after", 400}}}}}));
    TcpLink link(simulator.port());
    link.open();
    QElapsedTimer asked;
    asked.start();
    QVERIFY(exchangeKeys(link));
    // Without this check the test would also pass if the fault had not applied and the answer had
    // come at once.
    QVERIFY2(asked.elapsed() >= 400, qPrintable(QString::number(asked.elapsed())));
    // 720 is the simulator's built-in height. Reading it shows that the keys from the late answer
    // work for a sealed command.
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_HEIGHT)), QJsonValue(720));
}

// A host that closes its link and links anew at once: the simulator takes the new link once
// the old one has gone, and answers what the host sent on it meanwhile.
void tst_GadgetSimulator::newLinkWhileTheOldOneCloses()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject()));
    QTcpSocket old;
    old.connectToHost(QStringLiteral("127.0.0.1"), simulator.port());
    QVERIFY(old.waitForConnected(5000));
    // The first transcript line shows that the simulator has taken the old link. Without the wait
    // the new one might be accepted first, and the test would miss its case.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) { return !lines.isEmpty(); }));
    TcpLink link(simulator.port());
    // Opened before the old link is let go, so that the two do overlap.
    link.open();
    old.disconnectFromHost();
    // The version query needs no keys, so this one command is enough to show that the new link is
    // served.
    const Reply version = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_INTERFACE_VERSION);
    QVERIFY(version.arrived);
    QCOMPARE(valueOf(version), QJsonValue(1));
}

void tst_GadgetSimulator::deskMoveSendsEvents()
{
    test::GadgetSimulator simulator;
    // From 720 in steps of 100 the desk passes 820 and 920; the next step would reach 1020 and is
    // cut off at the target, 1000.
    QVERIFY(simulator.startTcp(QJsonObject {{"desk", QJsonObject {{"step", 100}, {"interval", 5}}},
                                            {"parameters", QJsonObject {{"DeskHeight", 720}, {"DeskStandingHeight", 1000}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    QList<HbGadgetEventPacket> events;
    QObject::connect(&link, &HbHardwareProtocol::eventReceived, &link,
                     [&events](const HbGadgetEventPacket &packet) { events.append(packet); });
    const Reply asked = ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DESK_STANDING, true);
    QCOMPARE(asked.packet.status, 0);
    // The action offered at rest is the last event of a move. Waiting for "to_sitting" and not for
    // any action skips the "pause" sent at the start.
    QTRY_VERIFY(!events.isEmpty() && events.last().parameter == HbGadgetParameters::DESK_SITSTAND_ACTION
                && events.last().value == QJsonValue("to_sitting"));
    const DeskMove move = deskMove(events);
    QCOMPARE(move.heights, (QList<int> {820, 920, 1000}));
    QCOMPARE(move.motions, (QStringList {"up", "stop"}));
    // The step offered next: pause while moving, then back down to sitting.
    QCOMPARE(move.actions, (QStringList {"pause", "to_sitting"}));
    // Asks for the position, not the height: at 1000, the saved standing height, the desk reports
    // "standing".
    const Reply height = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_POSITION);
    QCOMPARE(valueOf(height).toString(), QStringLiteral("standing"));
}

// Moved with its own controls after the key exchange: the desk offers manual control while
// it runs, then, at rest between its saved heights, the move to the nearer one.
void tst_GadgetSimulator::deskMovedWithItsOwnControls()
{
    test::GadgetSimulator simulator;
    // The desk starts at 1100 and moves down to 900 by itself, 50 ms after the exchange: 1000,
    // then 900.
    QVERIFY(simulator.startTcp(QJsonObject {
        {"desk", QJsonObject {{"step", 100}, {"interval", 5}, {"moves", QJsonArray {QJsonObject {{"after", 50}, {"to", 900}}}}}},
        {"parameters", QJsonObject {{"DeskHeight", 1100}, {"DeskSittingHeight", 700}, {"DeskStandingHeight", 1100}}}}));
    TcpLink link(simulator.port());
    // Connected before the link opens, since no command starts this move and its first events
    // could otherwise be missed.
    QList<HbGadgetEventPacket> events;
    QObject::connect(&link, &HbHardwareProtocol::eventReceived, &link,
                     [&events](const HbGadgetEventPacket &packet) { events.append(packet); });
    link.open();
    QVERIFY(exchangeKeys(link));
    // Waits for the first action that is no longer "manual_control", which marks the desk at rest
    // again.
    QTRY_VERIFY(!events.isEmpty() && events.last().parameter == HbGadgetParameters::DESK_SITSTAND_ACTION
                && events.last().value != QJsonValue("manual_control"));
    const DeskMove move = deskMove(events);
    QCOMPARE(move.heights, (QList<int> {1000, 900}));
    QCOMPARE(move.motions, (QStringList {"down", "stop"}));
    // 900 is the exact middle of 700 and 1100. The middle counts as the upper half, so the step
    // offered is "to_sitting".
    QCOMPARE(move.actions, (QStringList {"manual_control", "to_sitting"}));
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_POSITION)).toString(),
             QStringLiteral("in_between"));
}

void tst_GadgetSimulator::recorderAndFirmwareTransfer()
{
    const QJsonObject record {{"type", "diagnostics"}, {"date", "2025-05-05"}, {"key", 41}, {"record", QJsonObject {{"n", 1}}}};
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject {{"recorder", QJsonArray {record}}, {"dfu", QJsonObject {{"rebootDelay", 10}}}}));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));

    // Reading hands the record out but doesn't remove it; it leaves the list when its key is
    // written back.
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::RECORDER_RECORD)), QJsonValue(record));
    // A wrong key is refused and leaves the record in place, or the right key in the next write
    // would find nothing to acknowledge.
    const Reply wrongKey = ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::RECORDER_RECORD, 40);
    QCOMPARE(wrongKey.packet.value.toObject().value("error").toString(), QStringLiteral("wrong_key"));
    QCOMPARE(ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::RECORDER_RECORD, 41).packet.status, 0);
    const Reply none = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::RECORDER_RECORD);
    QCOMPARE(none.packet.value.toObject().value("error").toString(), QStringLiteral("no_records"));

    // The closing write is taken only for the image announced by its SHA-256.
    const QByteArray page(512, 'f');
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(page, QCryptographicHash::Sha256).toBase64());
    QCOMPARE(ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DFU_CONTROL,
                 QJsonObject {{"control", true}, {"version", 130}, {"hash", hash}}).packet.status, 0);
    // A data write is answered with the number of bytes received so far, and reading DfuData gives
    // the same count: 512 after this one page.
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DFU_DATA,
                         QString::fromLatin1(page.toBase64()))).toInt(), 512);
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DFU_DATA)).toInt(), 512);
    // The announced hash is not part of what is read back.
    QCOMPARE(valueOf(ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DFU_CONTROL)),
             QJsonValue(QJsonObject {{"control", true}, {"version", 130}}));
    // The same hash as at the start, with "control" now false: this write ends the transfer and
    // sets off the check of the image.
    QCOMPARE(ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DFU_CONTROL,
                 QJsonObject {{"control", false}, {"version", 130}, {"hash", hash}}).packet.status, 0);
    // The gadget reboots into the new firmware, ending the link.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return lines.last().value("dir").toString() == QLatin1String("close");
    }));
    // A new link with a new key exchange, because the reboot ended the session and its keys.
    TcpLink again(simulator.port());
    again.open();
    QVERIFY(exchangeKeys(again));
    const Reply firmware = ask(again, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_FIRMWARE_VERSION);
    // The new number outlives the session that wrote it: the simulator keeps its parameters from
    // one session to the next.
    QCOMPARE(valueOf(firmware).toObject().value("number").toInt(), 130);
}

void tst_GadgetSimulator::encryptedOverSerial()
{
    test::PtyPair pty;
    if (!pty.start())
        QSKIP("socat could not make a pty pair");
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startSerial(QJsonObject(), pty.first()));
    // The simulator holds one end of the pair and the client the other.
    PtyLink link(pty.second());
    link.open();
    QVERIFY(exchangeKeys(link));
    const Reply id = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID);
    QVERIFY(id.arrived);
    QCOMPARE(valueOf(id).toString(), QStringLiteral("C0:FF:EE:00:00:01"));
    const Reply set = ask(link, HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DESK_DISPLAY_UNITS, "inch");
    QCOMPARE(set.packet.status, 0);
    // Four answers (version, key, id, set) and the event that reports the new units. ask() returns
    // at the fourth, so the fifth has to be awaited.
    QVERIFY(simulator.waitForLines(QStringLiteral("tx"), 5));
    const QList<QJsonObject> lines = simulator.transcript();
    QCOMPARE(lines.first().value("dir").toString(), QStringLiteral("accept"));
    const QJsonObject last = lines.last();   // the sealed event that follows the answer
    QCOMPARE(last.value("dir").toString(), QStringLiteral("tx"));
    QCOMPARE(last.value("plain").toString(), QStringLiteral(R"({"argument":"DeskDisplayUnits","event":"parameter_changed","value":"inch"})"));
    // Raw and plain differ, so events are sealed on the serial link just as answers are.
    QVERIFY(last.value("raw").toString() != last.value("plain").toString());
}

// Runs the example scenario kept with the simulator, so that a change which breaks the file fails
// here.
void tst_GadgetSimulator::exampleScenario()
{
    QFile file(QStringLiteral(QM_GADGET_SIM_EXAMPLE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonDocument scenario = QJsonDocument::fromJson(file.readAll());
    QVERIFY(scenario.isObject());
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(scenario.object()));
    TcpLink link(simulator.port());
    link.open();
    QVERIFY(exchangeKeys(link));
    const Reply modules = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES);
    // Compared as combined flags, so the order of the modules in the example file is free.
    QCOMPARE(int(HbGadgetModules::fromNames(valueOf(modules).toArray())), 32 | 512 | 131072 | 32768 | 4 | 8);
    const Reply light = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL);
    QCOMPARE(light.packet.value.toObject().value("error").toString(), QStringLiteral("hardware_failure"));
    // The same question again succeeds: the example's failure applies to the first reading and not
    // to later ones. Asking in between, or in another order, would break this test.
    const Reply again = ask(link, HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL);
    QCOMPARE(valueOf(again).toObject().value("lux").toInt(), 300);
}

void tst_GadgetSimulator::serialFraming()
{
    test::PtyPair pty;
    if (!pty.start())
        QSKIP("socat could not make a pty pair");
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startSerial(QJsonObject(), pty.first()));

    // A bare descriptor, so the test sees the bytes as the simulator wrote them, before any
    // protocol code has split or opened them.
    const int fd = ::open(QFile::encodeName(pty.second()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    // The zero byte is added as a char and is part of the message sent; on the serial link it is
    // what ends a message.
    const QByteArray command = QByteArray(R"({"argument":"CoreInterfaceVersion","command":"get_parameter"})") + '\0';
    QCOMPARE(::write(fd, command.constData(), size_t(command.size())), ssize_t(command.size()));

    QByteArray received;
    const QDeadlineTimer deadline(5000);
    // Polls by itself, since no event loop is involved here. An empty pty makes the non-blocking
    // read return -1, and the loop then sleeps 5 ms.
    while (!received.contains('\0') && !deadline.hasExpired()) {
        char chunk[256];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0)
            received.append(chunk, int(n));
        else
            QThread::msleep(5);
    }
    ::close(fd);
    // Ends with the zero byte and, by the next check, holds no newline: the line ending of the TCP
    // link must not slip into the serial framing.
    QVERIFY(received.endsWith('\0'));
    QVERIFY(!received.contains('\n'));
    const QJsonObject answer = QJsonDocument::fromJson(received.chopped(1)).object();
    QCOMPARE(answer.value("response").toString(), QStringLiteral("get_parameter"));
    QCOMPARE(answer.value("argument").toString(), QStringLiteral("CoreInterfaceVersion"));
    // The default of -1 makes a missing status fail the comparison; a plain toInt() would read it
    // as 0, success.
    QCOMPARE(answer.value("status").toInt(-1), 0);
    QCOMPARE(answer.value("result").toObject().value("value").toInt(), 1);
    // The transcript holds the command without the zero byte that ended it.
    QCOMPARE(simulator.plain("rx"), QStringList {QString::fromLatin1(command.chopped(1))});
}

QM_TEST_GUILESS_MAIN(tst_GadgetSimulator)
#include "tst_GadgetSimulator.moc"
