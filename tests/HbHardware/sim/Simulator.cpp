// SPDX-License-Identifier: MIT
#include "Simulator.h"

#include <QCryptographicHash>

#include <QHostAddress>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

// A legacy gadget names a few parameters the old way; behaviours are keyed by the new names.
const QHash<QString, QString> &legacyNames()
{
    // Read both ways: canonical() finds the new name by the old one, sendEvent() the old name by
    // the new one. Each new name may therefore appear once here, or the reverse lookup becomes
    // ambiguous.
    static const QHash<QString, QString> names {
        {QStringLiteral("gadget_id_i_str17"), QStringLiteral("CoreGadgetID")},
        {QStringLiteral("modules_present_str"), QStringLiteral("CoreModules")},
        {QStringLiteral("time_str"), QStringLiteral("CoreTime")},
        {QStringLiteral("desk_position_mm_uint16"), QStringLiteral("DeskHeight")},
        {QStringLiteral("desk_motion_str"), QStringLiteral("DeskMotion")},
        {QStringLiteral("desk_connection_status_str_str32"), QStringLiteral("DeskStatus")},
        {QStringLiteral("temperature_humidity"), QStringLiteral("TemperatureHumidity")},
        {QStringLiteral("lightsensor"), QStringLiteral("LightLevel")},
    };
    return names;
}

// The state a gadget has when the scenario gives none. The desk values agree with each other:
// height 720 equals the sitting height, hence position "sitting" and the offered move
// "to_standing". Change them together.
QJsonObject defaultParameters()
{
    return {
        {QStringLiteral("CoreGadgetID"), QStringLiteral("C0:FF:EE:00:00:01")},
        {QStringLiteral("CoreFirmwareVersion"),
         QJsonObject {{QStringLiteral("number"), 120}, {QStringLiteral("branch"), QStringLiteral("release")},
                      {QStringLiteral("bootloader"), 3}}},
        {QStringLiteral("CoreModules"),
         QJsonArray {QStringLiteral("Core"), QStringLiteral("Desk"), QStringLiteral("Recorder"), QStringLiteral("DFU")}},
        {QStringLiteral("CoreManufactureCertificate"), QJsonObject {{QStringLiteral("model"), 0}}},
        {QStringLiteral("CoreTime"), QString()},
        {QStringLiteral("DeskStatus"),
         QJsonObject {{QStringLiteral("connected"), true}, {QStringLiteral("controller"), QStringLiteral("SimDesk")},
                      {QStringLiteral("max_height"), 1250}, {QStringLiteral("min_height"), 620}}},
        {QStringLiteral("DeskHeight"), 720},
        {QStringLiteral("DeskPosition"), QStringLiteral("sitting")},
        {QStringLiteral("DeskMotion"), QStringLiteral("stop")},
        {QStringLiteral("DeskErrors"), QJsonArray()},
        {QStringLiteral("DeskSitstandAction"), QStringLiteral("to_standing")},
        {QStringLiteral("DeskCollision"), QStringLiteral("none")},
        {QStringLiteral("DeskHeightsSavable"),
         QJsonObject {{QStringLiteral("standing"), true}, {QStringLiteral("sitting"), true},
                      {QStringLiteral("standing_reason"), QStringLiteral("none")},
                      {QStringLiteral("sitting_reason"), QStringLiteral("none")}}},
        {QStringLiteral("DeskSittingHeight"), 720},
        {QStringLiteral("DeskStandingHeight"), 1100},
        {QStringLiteral("DeskDisplayUnits"), QStringLiteral("cm")},
        {QStringLiteral("TemperatureHumidity"),
         QJsonObject {{QStringLiteral("temperature"), 21.5}, {QStringLiteral("humidity"), 40}}},
        {QStringLiteral("LightLevel"),
         QJsonObject {{QStringLiteral("lux"), 300}, {QStringLiteral("cct"), 4000}, {QStringLiteral("duv"), 0.001}}},
    };
}

// A name without an entry comes back unchanged, so new names and unknown ones pass through.
QString canonical(const QString &argument)
{
    return legacyNames().value(argument, argument);
}

// Status 0 means success; a null value still yields a result object, with "value" set to null.
QJsonObject ok(const QJsonValue &value)
{
    return {{QStringLiteral("status"), 0}, {QStringLiteral("result"), QJsonObject {{QStringLiteral("value"), value}}}};
}

QJsonObject refused(const QString &error)
{
    return {{QStringLiteral("status"), 1}, {QStringLiteral("result"), QJsonObject {{QStringLiteral("error"), error}}}};
}

} // namespace

// Sets up the gadget's state, which outlives the sessions: parameters, records and firmware
// transfer carry over when a host links anew. Incoming bytes go through onBytes(), handleMessage()
// and handleCommand(); outgoing frames pass through writeRaw(), which also writes them to the
// transcript. A non-null m_crypto marks a running session.
Simulator::Simulator(const QJsonObject &scenario, const QByteArray &salt, const QString &transcriptPath)
    : m_scenario(scenario)
    , m_salt(salt)
    , m_transcript(transcriptPath)
    , m_moveTimer(new QTimer(this))
{
    m_clock.start();
    // Unbuffered, so a test that reads the file while the simulator runs finds each event as soon
    // as it is recorded. Failure to open it is just a warning and the simulator goes on.
    if (!m_transcript.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        qWarning("qm-gadget-sim: cannot write the transcript %s", qPrintable(transcriptPath));

    m_parameters = defaultParameters();
    const QJsonObject given = scenario.value(QStringLiteral("parameters")).toObject();
    // Given values replace the default entry whole, nested objects included: a DeskStatus with
    // nothing but "connected" loses its height limits. Old names are translated first, so
    // "time_str" replaces CoreTime.
    for (auto it = given.begin(); it != given.end(); ++it)
        m_parameters.insert(canonical(it.key()), it.value());
    m_records = scenario.value(QStringLiteral("recorder")).toArray();
    m_dfu = scenario.value(QStringLiteral("dfu")).toObject();
    // Missing fields get definite values, so DfuControl and DfuData can be read before a transfer
    // has begun.
    if (!m_dfu.contains(QStringLiteral("control")))
        m_dfu.insert(QStringLiteral("control"), false);
    if (!m_dfu.contains(QStringLiteral("version")))
        m_dfu.insert(QStringLiteral("version"), 0);
    if (!m_dfu.contains(QStringLiteral("offset")))
        m_dfu.insert(QStringLiteral("offset"), 0);
    // The part of an unfinished transfer received before.
    m_image = QByteArray::fromBase64(m_dfu.value(QStringLiteral("image")).toString().toLatin1());

    const QJsonObject desk = scenario.value(QStringLiteral("desk")).toObject();
    m_moveTimer->setInterval(desk.value(QStringLiteral("interval")).toInt(20));
    // With "changes", writing a value the gadget already holds causes no event, and a move to the
    // current height stays silent. Otherwise such writes are reported too.
    m_reportChangesOnly = desk.value(QStringLiteral("reportWrites")).toString() == QLatin1String("changes");
    m_reportMotion = desk.value(QStringLiteral("motion")).toBool(true);
    connect(m_moveTimer, &QTimer::timeout, this, &Simulator::moveStep);
}

// The descriptor is closed by hand; the server, the timers and the notifier are children of this
// object and go with it.
Simulator::~Simulator()
{
    if (m_serialFd >= 0)
        ::close(m_serialFd);
}

// Port 0 lets the system choose a free one, which port() then reports.
bool Simulator::listen(quint16 port)
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &Simulator::onNewConnection);
    return true;
}

quint16 Simulator::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

bool Simulator::openSerial(const QString &path)
{
    // Non-blocking mode is what lets the read loop in onSerialReadable() end once the input is
    // drained.
    m_serialFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_serialFd < 0)
        return false;
    m_serialNotifier = new QSocketNotifier(m_serialFd, QSocketNotifier::Read, this);
    connect(m_serialNotifier, &QSocketNotifier::activated, this, &Simulator::onSerialReadable);
    // A serial line has no connection to accept, so the session begins as soon as the port is
    // open.
    startSession();
    return true;
}

void Simulator::onNewConnection()
{
    if (m_socket && m_server->hasPendingConnections() && !m_lookedAgain) {
        // A host that closed its link and connected anew at once: its close may still be on
        // its way here. Look again once it has had time to arrive.
        m_lookedAgain = true;
        QTimer::singleShot(50, this, [this] {
            // The flag stays set during this second look, so it cannot put the decision off again:
            // if the old client is still there, the new one is closed.
            onNewConnection();
            m_lookedAgain = false;
        });
        return;
    }
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_socket) {   // one client at a time, as the gadget's single link
            socket->close();
            socket->deleteLater();
            continue;
        }
        m_socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, &Simulator::onSocketReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A late signal from a socket that is no longer the current one must not end its
            // successor's session.
            if (m_socket == socket)
                endSession(false);
        });
        startSession();
        // What the host sent while its connection waited to be taken has had its readyRead.
        if (socket->bytesAvailable() > 0)
            onSocketReadyRead();
    }
}

// Starts from a clean link: a new key pair, no encryption, no half-received frame. The raised
// session number makes delayed commands of the previous session lapse. The gadget's parameters are
// left as they are.
void Simulator::startSession()
{
    ++m_session;
    m_crypto = std::make_unique<SimCrypto>(m_salt);
    m_encrypted = false;
    m_buffer.clear();
    record("accept", QByteArray(), QByteArray());
    scheduleEvents(QStringLiteral("accept"));
}

void Simulator::endSession(bool closeLink)
{
    // Events not yet sent belong to the session that scheduled them; left running, their timers
    // would fire into the next one.
    qDeleteAll(m_eventTimers);
    m_eventTimers.clear();
    m_moveTimer->stop();
    record("close", QByteArray(), QByteArray());
    m_encrypted = false;
    // With m_crypto null, sendEvent() and the pending callbacks that test it do nothing until
    // startSession() makes a new one.
    m_crypto.reset();
    if (m_socket) {
        // m_socket is cleared before the link is closed, since disconnectFromHost() may emit
        // disconnected at once and the handler would then end the session a second time.
        QTcpSocket *socket = m_socket;
        m_socket = nullptr;
        if (closeLink)
            socket->disconnectFromHost();
        socket->deleteLater();
    } else if (m_serialFd >= 0) {
        startSession();   // a rebooted serial gadget is there again at once
    }
}

void Simulator::onSocketReadyRead()
{
    if (m_socket)
        onBytes(m_socket->readAll());
}

void Simulator::onSerialReadable()
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_serialFd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        onBytes(QByteArray(chunk, int(n)));
    }
}

// Splits the stream into messages at NUL bytes. A chunk may hold several messages or part of one:
// for one whole message followed by the first four characters of the next, the first is handled
// and the four wait in m_buffer for the rest.
void Simulator::onBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (c != '\0') {
            m_buffer.append(c);
            continue;
        }
        // Copied and cleared before handling, because the message may end this session and start
        // another, which must find the buffer empty.
        const QByteArray message = m_buffer;
        m_buffer.clear();
        handleMessage(message);
        // On a serial port endSession() starts a new session at once, so m_crypto is set again and
        // the remaining bytes are read as part of that one.
        if (!m_crypto)
            return;   // the session ended while handling it
    }
}

// Appends one event as one row. Compact JSON escapes line breaks inside strings, so splitting the
// file at newlines is enough to read it back. The time is in milliseconds since the simulator was
// made.
void Simulator::record(const char *direction, const QByteArray &raw, const QByteArray &plain)
{
    const QJsonObject line {
        {QStringLiteral("t"), double(m_clock.elapsed())},
        {QStringLiteral("dir"), QString::fromLatin1(direction)},
        {QStringLiteral("raw"), QString::fromUtf8(raw)},
        {QStringLiteral("plain"), QString::fromUtf8(plain)},
    };
    m_transcript.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

void Simulator::handleMessage(const QByteArray &raw)
{
    // Sent back as it came, before decryption and fault lookup, even while the session is
    // encrypted.
    if (raw.startsWith("{\"echo\"")) {   // the link benchmark's plain baseline
        record("rx", raw, raw);
        writeFrame(raw, false);
        return;
    }
    // A frame that does not verify opens as empty text; unless the serial case below applies, it
    // is recorded with an empty "plain" and then ignored.
    QByteArray plain = m_encrypted ? m_crypto->open(raw) : raw;
    // A sealed frame is Base64 text and cannot parse as a JSON object, so this test does not
    // mistake a damaged sealed frame for a host speaking in the clear.
    if (m_encrypted && m_serialFd >= 0 && plain.isEmpty() && QJsonDocument::fromJson(raw).isObject()) {
        // A host that opened the port anew speaks in the clear again: on USB the gadget sees
        // the line drop, so it starts a new session.
        record("close", QByteArray(), QByteArray());
        ++m_session;
        m_crypto = std::make_unique<SimCrypto>(m_salt);
        m_encrypted = false;
        record("accept", QByteArray(), QByteArray());
        plain = raw;
    }
    record("rx", raw, plain);
    // Kept as received so that the "reflect" fault can send back the very same frame.
    m_lastRaw = raw;
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    if (!document.isObject())
        return;   // a gadget ignores what it cannot read
    handleCommand(document.object(), m_encrypted);
}

// Returns the first fault in scenario order that fits, or an empty object. Occurrences are counted
// per pair of command and argument and are not reset between sessions. With "occurrence" 2 the
// first request is answered normally, the second gets the fault and the third is normal again; 0
// or none means each time.
QJsonObject Simulator::findFault(const QString &command, const QString &argument)
{
    const QString key = command + QLatin1Char(' ') + argument;
    const int seen = ++m_seen[key];
    const QJsonArray faults = m_scenario.value(QStringLiteral("faults")).toArray();
    for (const QJsonValue &entry : faults) {
        const QJsonObject fault = entry.toObject();
        // A field left out of the fault matches anything. The argument is compared as the host
        // sent it, so a fault for a legacy gadget must use the old name.
        if (fault.contains(QStringLiteral("command")) && fault.value(QStringLiteral("command")).toString() != command)
            continue;
        if (fault.contains(QStringLiteral("argument")) && fault.value(QStringLiteral("argument")).toString() != argument)
            continue;
        const int occurrence = fault.value(QStringLiteral("occurrence")).toInt(0);
        if (occurrence > 0 && occurrence != seen)
            continue;
        return fault;
    }
    return QJsonObject();
}

// Runs in stages: faults that stop or postpone the command, then the key exchange, then the
// ordinary reads and writes, whose answer may still be altered in answer(). A delayed command
// comes through here a second time without a fault lookup, or it would be counted twice and could
// be delayed again.
void Simulator::handleCommand(const QJsonObject &message, bool encrypted, bool delayed)
{
    const QString command = message.value(QStringLiteral("command")).toString();
    const QJsonValue argumentValue = message.value(QStringLiteral("argument"));
    const QString argument = argumentValue.toString();
    const QJsonValue value = message.value(QStringLiteral("value"));
    const QJsonObject fault = delayed ? QJsonObject() : findFault(command, argument);
    const QString kind = fault.value(QStringLiteral("kind")).toString();
    // Returns before anything is carried out, so a withheld write leaves the parameters unchanged
    // as well.
    if (kind == QLatin1String("withhold"))
        return;
    if (kind == QLatin1String("delay")) {
        // Only into the session that asked: a host that gave up and linked anew gets nothing.
        const int session = m_session;
        QTimer::singleShot(fault.value(QStringLiteral("after")).toInt(0), this, [this, message, encrypted, session] {
            // Both tests are needed: m_crypto is null between sessions while the number is still
            // the old one, and the number differs once a new session has begun.
            if (m_crypto && m_session == session)
                handleCommand(message, encrypted, true);
        });
        return;
    }
    if (kind == QLatin1String("close")) {
        endSession(true);
        return;
    }
    // The reflected frame comes in addition: the command is then carried out and answered as
    // usual.
    if (kind == QLatin1String("reflect"))
        writeRaw(m_lastRaw, QJsonDocument(message).toJson(QJsonDocument::Compact));

    // Carries the argument as the host wrote it, so a legacy host gets its old name back although
    // the lookup uses the new one.
    QJsonObject response {{QStringLiteral("response"), command}, {QStringLiteral("argument"), argumentValue}};
    const int version = m_scenario.value(QStringLiteral("interfaceVersion")).toInt(1);
    // An exchange is recognised while the link is still in the clear. At interface version 0 it
    // has no argument name, just a string value; from version 1 on it needs the name.
    const bool keyExchange = command == QLatin1String("set_parameter") && !encrypted
                             && (argument == QLatin1String("CoreEncryptionKey")
                                 || (version == 0 && argument.isEmpty() && value.isString()));
    if (keyExchange) {
        if (kind == QLatin1String("refuse")) {
            answer(response, fault);
            return;
        }
        if (kind == QLatin1String("badKey")) {
            const QJsonValue bad = fault.value(QStringLiteral("value"));
            // Without a value of its own the fault answers success with a 64-byte key, one byte
            // short of an uncompressed P-256 point. No key is agreed and the link stays in the
            // clear.
            response.insert(QStringLiteral("status"), 0);
            response.insert(QStringLiteral("result"),
                            QJsonObject {{QStringLiteral("value"),
                                          bad.isUndefined() ? QJsonValue(QString::fromLatin1(QByteArray(64, '\x04').toBase64()))
                                                            : bad}});
            writeFrame(QJsonDocument(response).toJson(QJsonDocument::Compact), false);
            return;
        }
        // A key that cannot be used is refused in the clear, and the session stays open and
        // unencrypted, so the host may try again.
        if (!m_crypto->agree(value.toString().toLatin1())) {
            const QJsonObject failed = refused(QStringLiteral("key"));
            for (auto it = failed.begin(); it != failed.end(); ++it)
                response.insert(it.key(), it.value());
            writeFrame(QJsonDocument(response).toJson(QJsonDocument::Compact), false);
            return;
        }
        const QJsonObject answered = ok(QString::fromLatin1(m_crypto->publicKeyText()));
        for (auto it = answered.begin(); it != answered.end(); ++it)
            response.insert(it.key(), it.value());
        // This answer must go out in the clear, as the host needs the public key in it to derive
        // the session key. m_encrypted is therefore set after the frame is written, and what
        // follows is sealed.
        writeFrame(QJsonDocument(response).toJson(QJsonDocument::Compact), false);
        m_encrypted = true;
        scheduleEvents(QStringLiteral("exchange"));
        return;
    }

    QJsonObject outcome;
    bool withheld = false;
    if (command == QLatin1String("get_parameter") && version == 0 && argument.isEmpty())
        outcome = answerGet(QStringLiteral("CoreFirmwareVersion"), &withheld);   // its one unnamed read
    else if (command == QLatin1String("get_parameter"))
        outcome = answerGet(canonical(argument), &withheld);
    else if (command == QLatin1String("set_parameter"))
        outcome = answerSet(canonical(argument), value);
    else
        outcome = refused(QStringLiteral("unknown_command"));
    if (withheld)
        return;
    // Adds "status" and "result" beside the "response" and "argument" already there.
    for (auto it = outcome.begin(); it != outcome.end(); ++it)
        response.insert(it.key(), it.value());
    answer(response, fault);
}

// Applies the faults that spoil the answer and not the command. For an ordinary write the value
// has already been stored by now, so a "refuse" here reports an error although a later read shows
// the new value.
void Simulator::answer(const QJsonObject &given, const QJsonObject &fault)
{
    QJsonObject response = given;
    const QString kind = fault.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("refuse")) {
        response.insert(QStringLiteral("status"), fault.value(QStringLiteral("status")).toInt(1));
        response.insert(QStringLiteral("result"),
                        QJsonObject {{QStringLiteral("error"),
                                      fault.value(QStringLiteral("error")).toString(QStringLiteral("refused"))}});
    } else if (kind == QLatin1String("wrongArgument")) {
        response.insert(QStringLiteral("argument"),
                        fault.value(QStringLiteral("argumentName")).toString(QStringLiteral("WrongArgument")));
    } else if (kind == QLatin1String("badStatus")) {
        // A given status is passed on in whatever JSON type the scenario uses; without one the
        // field is left out altogether.
        if (fault.contains(QStringLiteral("status")))
            response.insert(QStringLiteral("status"), fault.value(QStringLiteral("status")));
        else
            response.remove(QStringLiteral("status"));
    }
    const QByteArray text = QJsonDocument(response).toJson(QJsonDocument::Compact);
    const bool plainText = kind == QLatin1String("plainText");
    writeFrame(text, m_encrypted && !plainText, kind == QLatin1String("badTag"));
    // The text is sealed anew, so on an encrypted link the second frame carries the same answer
    // under another IV. An exact copy of a frame is what writeRaw() is for.
    if (kind == QLatin1String("repeat"))
        writeFrame(text, m_encrypted);
}

QJsonObject Simulator::answerGet(const QString &argument, bool *withheld)
{
    *withheld = false;
    if (argument == QLatin1String("CoreInterfaceVersion")) {
        const int version = m_scenario.value(QStringLiteral("interfaceVersion")).toInt(1);
        // A legacy gadget knows no such parameter.
        if (version == 0)
            return refused(QStringLiteral("unknown_parameter"));
        // A gadget of the new names may still report an odd number ("parameters").
        return ok(m_parameters.contains(argument) ? m_parameters.value(argument) : QJsonValue(version));
    }
    if (argument == QLatin1String("RecorderRecord")) {
        // Reading shows the oldest record and leaves it in place; it is removed when the host
        // writes its key to the same parameter.
        if (m_records.isEmpty())
            return refused(QStringLiteral("no_records"));
        return ok(m_records.first());
    }
    if (argument == QLatin1String("DfuControl")) {
        return ok(QJsonObject {{QStringLiteral("control"), m_dfu.value(QStringLiteral("control"))},
                               {QStringLiteral("version"), m_dfu.value(QStringLiteral("version"))}});
    }
    // The number of bytes received so far, which is where a host resumes an interrupted transfer.
    if (argument == QLatin1String("DfuData"))
        return ok(m_dfu.value(QStringLiteral("offset")));
    if (!m_parameters.contains(argument))
        return refused(QStringLiteral("unknown_parameter"));
    return ok(m_parameters.value(argument));
}

// Carries out a write and returns its outcome. The names treated specially have side effects or
// limits; any other name is stored as given, even one unknown before, and can be read back
// afterwards.
QJsonObject Simulator::answerSet(const QString &argument, const QJsonValue &value)
{
    // A status without "connected" counts as a connected desk.
    const bool deskConnected =
        m_parameters.value(QStringLiteral("DeskStatus")).toObject().value(QStringLiteral("connected")).toBool(true);
    if (argument == QLatin1String("RecorderRecord")) {
        // The value must be the key of the oldest record: with 7 in front, writing 7 removes it
        // and writing 8 is refused. A value that is no whole number reads as -1.
        if (m_records.isEmpty()
            || m_records.first().toObject().value(QStringLiteral("key")).toInt() != value.toInt(-1)) {
            return refused(QStringLiteral("wrong_key"));
        }
        const QJsonValue taken = m_records.takeAt(0);
        // An endless recorder puts the record at the back instead of dropping it: keys 7, 8 become
        // 8, 7.
        if (m_scenario.value(QStringLiteral("recorderEndless")).toBool())
            m_records.append(taken);
        return ok(QJsonValue());
    }
    if (argument == QLatin1String("DfuControl")) {
        const QJsonObject control = value.toObject();
        const bool starting = control.value(QStringLiteral("control")).toBool();
        // Control true announces a new image and drops whatever was received before; control false
        // asks to check the finished image and install it.
        if (starting) {
            m_dfu.insert(QStringLiteral("control"), true);
            m_dfu.insert(QStringLiteral("version"), control.value(QStringLiteral("version")));
            m_dfu.insert(QStringLiteral("hash"), control.value(QStringLiteral("hash")));
            m_dfu.insert(QStringLiteral("offset"), 0);
            m_image.clear();
            return ok(QJsonValue());
        }
        if (!m_dfu.value(QStringLiteral("control")).toBool())
            return refused(QStringLiteral("control"));
        // The image must be the one announced, byte for byte.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(m_image, QCryptographicHash::Sha256).toBase64());
        // On a mismatch "control" stays true and the received pages are kept, so the transfer is
        // still open after the refusal.
        if (hash != m_dfu.value(QStringLiteral("hash")).toString())
            return refused(QStringLiteral("verify"));
        m_dfu.insert(QStringLiteral("control"), false);
        // The new firmware starts after a reboot, which ends the link.
        QJsonObject firmware = m_parameters.value(QStringLiteral("CoreFirmwareVersion")).toObject();
        firmware.insert(QStringLiteral("number"), m_dfu.value(QStringLiteral("version")));
        m_parameters.insert(QStringLiteral("CoreFirmwareVersion"), firmware);
        // Postponed so that the answer below still reaches the host before the link closes.
        QTimer::singleShot(m_dfu.value(QStringLiteral("rebootDelay")).toInt(100), this, [this] {
            if (m_crypto)
                endSession(true);
        });
        return ok(QJsonValue());
    }
    if (argument == QLatin1String("DfuData")) {
        if (!m_dfu.value(QStringLiteral("control")).toBool())
            return refused(QStringLiteral("control"));
        const QByteArray page = QByteArray::fromBase64(value.toString().toLatin1());
        const int offset = m_dfu.value(QStringLiteral("offset")).toInt();
        // The image is cut to the offset before the page is added, so the two stay in step. With
        // 512 bytes received, a page of 256 moves the offset to 768, and the answer tells the host
        // where the next page starts.
        m_image.resize(offset);
        m_image.append(page);
        m_dfu.insert(QStringLiteral("offset"), offset + int(page.size()));
        return ok(offset + int(page.size()));
    }
    if (argument == QLatin1String("DeskSitting") || argument == QLatin1String("DeskStanding")) {
        if (!deskConnected)
            return refused(QStringLiteral("desk_not_connected"));
        const bool sitting = argument == QLatin1String("DeskSitting");
        const QJsonValue target =
            m_parameters.value(sitting ? QStringLiteral("DeskSittingHeight") : QStringLiteral("DeskStandingHeight"));
        // A saved height that is not a number, such as null in the scenario, stands for one never
        // set.
        if (!target.isDouble())
            return refused(QStringLiteral("not_set"));
        // While a commanded move runs, the step offered is to pause it.
        startMove(target.toInt(), QStringLiteral("pause"));
        return ok(true);
    }
    if (argument == QLatin1String("DeskMotion")) {
        if (!deskConnected)
            return refused(QStringLiteral("desk_not_connected"));
        const QString motion = value.toString().toLower();
        // "up" and "down" run towards the desk's limits until a stop arrives or the limit is
        // reached; "reset" also goes to the lowest height but announces its own action.
        const QJsonObject status = m_parameters.value(QStringLiteral("DeskStatus")).toObject();
        if (motion == QLatin1String("stop"))
            stopMove();
        else if (motion == QLatin1String("up"))
            startMove(status.value(QStringLiteral("max_height")).toInt(1250), QStringLiteral("manual_control"));
        else if (motion == QLatin1String("down"))
            startMove(status.value(QStringLiteral("min_height")).toInt(620), QStringLiteral("manual_control"));
        else if (motion == QLatin1String("reset"))
            startMove(status.value(QStringLiteral("min_height")).toInt(620), QStringLiteral("reset_desk"));
        else
            return refused(QStringLiteral("out_of_range"));
        return ok(motion);
    }
    if (argument == QLatin1String("DeskSittingHeight") || argument == QLatin1String("DeskStandingHeight")) {
        const QJsonObject status = m_parameters.value(QStringLiteral("DeskStatus")).toObject();
        // Anything but a whole number becomes -1, which lies below the lower limit used when none
        // is given. With the default desk 620 to 1250 are accepted, both ends included, and 1251
        // is refused.
        const int height = value.toInt(-1);
        if (height < status.value(QStringLiteral("min_height")).toInt(0)
            || height > status.value(QStringLiteral("max_height")).toInt(100000)) {
            return refused(QStringLiteral("out_of_range"));
        }
        // Compared before the insert below, after which old and new would be equal.
        const bool changed = m_parameters.value(argument) != QJsonValue(height);
        m_parameters.insert(argument, height);
        if (changed || !m_reportChangesOnly) {
            sendEventLater(argument, height);
            // Moving a saved height can change what the present height counts as: at 720, lowering
            // the sitting height from 720 to 700 turns "sitting" into "in_between".
            sendEventLater(QStringLiteral("DeskPosition"), positionOf(deskHeight()));
        }
        return ok(height);
    }
    if (argument == QLatin1String("DeskDisplayUnits")) {
        const bool changed = m_parameters.value(argument) != value;
        m_parameters.insert(argument, value);
        if (changed || !m_reportChangesOnly)
            sendEventLater(argument, value);
        return ok(value);
    }
    m_parameters.insert(argument, value);
    return ok(value);
}

int Simulator::deskHeight() const
{
    return m_parameters.value(QStringLiteral("DeskHeight")).toInt();
}

// Exact matches come first, standing before sitting, so two equal saved heights count as
// "standing". With 720 and 1100 saved, 900 is "in_between", 1110 "above_standing" and 700
// "below_sitting".
QString Simulator::positionOf(int height) const
{
    const int sitting = m_parameters.value(QStringLiteral("DeskSittingHeight")).toInt();
    const int standing = m_parameters.value(QStringLiteral("DeskStandingHeight")).toInt();
    if (height == standing)
        return QStringLiteral("standing");
    if (height == sitting)
        return QStringLiteral("sitting");
    if (height > standing)
        return QStringLiteral("above_standing");
    if (height < sitting)
        return QStringLiteral("below_sitting");
    return QStringLiteral("in_between");
}

QString Simulator::offeredAction() const
{
    // At rest the desk offers the move to the other saved height.
    const int sitting = m_parameters.value(QStringLiteral("DeskSittingHeight")).toInt();
    const int standing = m_parameters.value(QStringLiteral("DeskStandingHeight")).toInt();
    // Compares with the midpoint of the saved heights without dividing. For 720 and 1100 the sum
    // is 1820: at 720, 1440 is less, so the offer is "to_standing"; at the midpoint 910 it is
    // already "to_sitting".
    return deskHeight() * 2 < sitting + standing ? QStringLiteral("to_standing") : QStringLiteral("to_sitting");
}

// Notes the target and direction at once but leaves the events and the timer to the next turn of
// the event loop. The callback reads the members when it runs, so with two calls in the same turn
// the later target and action count. A call during a move simply redirects it.
void Simulator::startMove(int target, const QString &action)
{
    m_moveTarget = target;
    m_moveAction = action;
    const int height = deskHeight();
    m_moveDirection = target > height ? 1 : target < height ? -1 : 0;
    // Events follow the answer, as the gadget sends them once the command is taken.
    QTimer::singleShot(0, this, [this] {
        if (!m_crypto)
            return;
        // A desk at its target does not move: nothing changes that such a gadget would report.
        if (m_moveDirection == 0 && m_reportChangesOnly)
            return;
        sendEvent(QStringLiteral("DeskSitstandAction"), m_moveAction);
        // Already at the target: the action is announced and stopMove() reports the resting state,
        // without starting the timer.
        if (m_moveDirection == 0) {
            stopMove();
            return;
        }
        setMotion(m_moveDirection > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        m_moveTimer->start();
    });
}

// One tick of a running move. With the default step of 10, going from 720 to 1100 takes 38 ticks,
// about 760 ms at the default interval of 20 ms.
void Simulator::moveStep()
{
    const int step = m_scenario.value(QStringLiteral("desk")).toObject().value(QStringLiteral("step")).toInt(10);
    int height = deskHeight() + m_moveDirection * step;
    // Held at the target so that a step cannot pass it: from 720 to 725 the first step would give
    // 730 and is cut to 725. Without this the equality test below would miss the target and the
    // desk would run on.
    if ((m_moveDirection > 0 && height >= m_moveTarget) || (m_moveDirection < 0 && height <= m_moveTarget))
        height = m_moveTarget;
    m_parameters.insert(QStringLiteral("DeskHeight"), height);
    sendEvent(QStringLiteral("DeskHeight"), height);
    if (height == m_moveTarget)
        stopMove();
}

// Ends a move at its target or wherever it was stopped. Position and offered action are worked out
// from the height reached and stored before the first event goes out, so a read prompted by an
// event finds the new values.
void Simulator::stopMove()
{
    m_moveTimer->stop();
    m_moveDirection = 0;
    const QString position = positionOf(deskHeight());
    m_parameters.insert(QStringLiteral("DeskPosition"), position);
    const QString offered = offeredAction();
    m_parameters.insert(QStringLiteral("DeskSitstandAction"), offered);
    setMotion(QStringLiteral("stop"));
    sendEvent(QStringLiteral("DeskPosition"), position);
    sendEvent(QStringLiteral("DeskSitstandAction"), offered);
}

void Simulator::setMotion(const QString &motion)
{
    // Stored even when the scenario turns motion events off, so the host can still read the
    // motion.
    m_parameters.insert(QStringLiteral("DeskMotion"), motion);
    if (m_reportMotion)
        sendEvent(QStringLiteral("DeskMotion"), motion);
}

// Sends a change without storing it; callers update m_parameters themselves where a read should
// agree. Outside a session nothing is sent.
void Simulator::sendEvent(const QString &argument, const QJsonValue &value)
{
    if (!m_crypto)
        return;
    QString name = argument;
    if (m_scenario.value(QStringLiteral("interfaceVersion")).toInt(1) == 0) {
        // The table is searched backwards here: LightLevel goes out as "lightsensor", while
        // DeskPosition has no old name and is dropped.
        name = legacyNames().key(argument);
        if (name.isEmpty())
            return;   // a legacy gadget has no name for it
    }
    const QJsonObject event {{QStringLiteral("event"), QStringLiteral("parameter_changed")},
                             {QStringLiteral("argument"), name},
                             {QStringLiteral("value"), value}};
    writeFrame(QJsonDocument(event).toJson(QJsonDocument::Compact), m_encrypted);
}

void Simulator::sendEventLater(const QString &argument, const QJsonValue &value)
{
    // After the answer, as the gadget reports what a command changed.
    QTimer::singleShot(0, this, [this, argument, value] { sendEvent(argument, value); });
}

// Starts one timer for each scenario entry tied to this point of the session, "accept" or
// "exchange". The timers are kept in m_eventTimers so that endSession() can cancel those still
// waiting.
void Simulator::scheduleEvents(const QString &from)
{
    // Moves by hand at the desk, which begin once the link is encrypted. One without "to" takes
    // the height at the time it fires as its target and so goes nowhere.
    if (from == QLatin1String("exchange")) {
        const QJsonArray moves = m_scenario.value(QStringLiteral("desk")).toObject().value(QStringLiteral("moves")).toArray();
        for (const QJsonValue &entry : moves) {
            const QJsonObject move = entry.toObject();
            auto *timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setInterval(move.value(QStringLiteral("after")).toInt(0));
            connect(timer, &QTimer::timeout, this, [this, move] {
                startMove(move.value(QStringLiteral("to")).toInt(deskHeight()), QStringLiteral("manual_control"));
            });
            m_eventTimers.append(timer);
            timer->start();
        }
    }
    const QJsonArray events = m_scenario.value(QStringLiteral("events")).toArray();
    for (const QJsonValue &entry : events) {
        const QJsonObject event = entry.toObject();
        // An event that does not say where it counts from waits for the key exchange.
        if (event.value(QStringLiteral("from")).toString(QStringLiteral("exchange")) != from)
            continue;
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        // Precise, so events a few milliseconds apart keep their order; a
        // coarse timer may fire the later one first.
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(event.value(QStringLiteral("after")).toInt(0));
        connect(timer, &QTimer::timeout, this, [this, event] {
            const QString argument = event.value(QStringLiteral("argument")).toString();
            const QJsonValue value = event.value(QStringLiteral("value"));
            if (event.contains(QStringLiteral("raw"))) {   // anything at all, as given
                writeFrame(event.value(QStringLiteral("raw")).toString().toUtf8(), m_encrypted);
                return;
            }
            // A known parameter takes the new value, so a later read agrees with the event. An
            // unknown name is sent but not added, and the message keeps the name as the scenario
            // wrote it.
            if (m_parameters.contains(canonical(argument)))
                m_parameters.insert(canonical(argument), value);
            const QJsonObject message {
                {QStringLiteral("event"), event.value(QStringLiteral("event")).toString(QStringLiteral("parameter_changed"))},
                {QStringLiteral("argument"), argument},
                {QStringLiteral("value"), value}};
            // Sends this one event unsealed although the session is encrypted, for testing how a
            // host treats it.
            const bool plain = event.value(QStringLiteral("plain")).toBool(false);
            const QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
            // The sealed frame is kept for the replays: "times" 3 means one frame sealed here and
            // two exact copies of it, with the same IV and tag.
            const QByteArray raw = writeFrame(text, m_encrypted && !plain);
            // Replays: the frame exactly as it went out the first time.
            for (int more = event.value(QStringLiteral("times")).toInt(1) - 1; more > 0; --more)
                writeRaw(raw, text);
        });
        m_eventTimers.append(timer);
        timer->start();
    }
}

// Seals the text if asked to, sends it and returns what went over the link, so the caller can send
// the same frame again.
QByteArray Simulator::writeFrame(const QByteArray &plain, bool encrypt, bool breakTag)
{
    QByteArray raw = plain;
    if (encrypt && m_crypto) {
        raw = m_crypto->seal(plain);
        if (breakTag) {
            // Decoded first so the result is still valid Base64. Flipping one bit of the last byte
            // touches the tag and leaves the IV and ciphertext whole, so the frame fails at
            // verification and not at parsing.
            QByteArray sealed = QByteArray::fromBase64(raw);
            sealed[sealed.size() - 1] = char(sealed.at(sealed.size() - 1) ^ 0x01);
            raw = sealed.toBase64();
        }
    }
    writeRaw(raw, plain);
    return raw;
}

void Simulator::writeRaw(const QByteArray &raw, const QByteArray &plain)
{
    // Recorded before sending and whether or not a link is open, so the transcript shows what the
    // gadget meant to send, with the sealed and the readable form side by side.
    record("tx", raw, plain);
    if (m_socket) {
        m_socket->write(raw + '\n');
    } else if (m_serialFd >= 0) {
        const QByteArray frame = raw + '\0';
        qsizetype written = 0;
        while (written < frame.size()) {
            // The non-blocking port may take part of a frame at a time, so each round goes on
            // after the bytes already taken; the closing NUL counts as one of them.
            const ssize_t n = ::write(m_serialFd, frame.constData() + written, size_t(frame.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
    }
}

} // namespace sim
