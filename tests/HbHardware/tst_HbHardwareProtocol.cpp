// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbHardwareProtocol.h"

#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbConfiguration.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using detail::HbGadgetEncryption;
using detail::HbHardwareProtocol;

namespace {

const QString kCategory = QStringLiteral("hardware.detail.HardwareProtocol");

// A transport that keeps what would go on the wire.
class RecordingProtocol : public HbHardwareProtocol
{
public:
    using HbHardwareProtocol::HbHardwareProtocol;
    void open() override { ++opened; }
    void close() override { ++closed; }
    void send(const QByteArray &frame) override { frames.append(frame); }

    QList<QByteArray> frames;
    int opened = 0;
    int closed = 0;
};

// Runs queued deliveries (responses and events reach callbacks through the event queue).
void deliver()
{
    QCoreApplication::sendPostedEvents();
}

QByteArray frameText(const QByteArray &frame)
{
    return frame.endsWith('\0') ? frame.chopped(1) : frame;
}

struct Answers
{
    QList<HbGadgetResponsePacket> packets;
    HbGadgetResponseCallback callback()
    {
        return [this](const HbGadgetResponsePacket &packet) { packets.append(packet); };
    }
};

} // namespace

class tst_HbHardwareProtocol : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void firstFrame();
    void commandFrames_data();
    void commandFrames();
    void responses_data();
    void responses();
    void resultPassedWhole();
    void nextCommandWaitsForAnswer();
    void mismatchResendsOnceWithFreshTimer();
    void repeatedMismatchClosesLink();
    void repeatOfMatchedAnswerDropped();
    void unnamedParameterMatchedByCommand();
    void responseWithoutQueueIgnored();
    void ignoredMessages_data();
    void ignoredMessages();
    void events_data();
    void events();
    void responseWinsOverEvent();
    void timeoutClosesKeepingQueue();
    void keyExchangeSwitchesToEncryption();
    void sealedMessageBeforeExchangeHandled();
    void failedKeyExchangeHoldsQueue();
    void sealedMessageBoundAsksForFreshKey_data();
    void sealedMessageBoundAsksForFreshKey();
    void freshKeyAtQuietMoment_data();
    void freshKeyAtQuietMoment();
    void sealedEmptyTextChecked();
    void blockingSendAnswered();
    void blockingSendTimesOut();
    void blockingSendOnClosedLinkReturns();
    void destroyedDuringBlockingWait();
    void destroyedDropsCallbacks();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbHardwareProtocol::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbHardwareProtocol::cleanup()
{
    m_clock.reset();
    deliver();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbHardwareProtocol::firstFrame()
{
    RecordingProtocol protocol;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_INTERFACE_VERSION, QJsonValue(),
                         nullptr);
    QCOMPARE(protocol.frames.size(), 1);
    QCOMPARE(protocol.frames.first(), QByteArray(R"({"argument":"CoreInterfaceVersion","command":"get_parameter"})")
                                          + QByteArray(1, '\0'));
    QCOMPARE(protocol.frames.first().count('\0'), 1);
}

void tst_HbHardwareProtocol::commandFrames_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("expected");

    using C = HbGadgetCommands;
    using P = HbGadgetParameters;
    QTest::newRow("set with text") << 1 << int(C::SET_PARAMETER) << int(P::CORE_ENCRYPTION_KEY) << QJsonValue("KEY")
                                   << QByteArray(R"({"argument":"CoreEncryptionKey","command":"set_parameter","value":"KEY"})");
    QTest::newRow("set with null") << 1 << int(C::SET_PARAMETER) << int(P::DESK_SITTING) << QJsonValue()
                                   << QByteArray(R"({"argument":"DeskSitting","command":"set_parameter"})");
    QTest::newRow("set with object")
        << 1 << int(C::SET_PARAMETER) << int(P::DFU_CONTROL)
        << QJsonValue(QJsonObject {{"version", 7}, {"control", true}})
        << QByteArray(R"({"argument":"DfuControl","command":"set_parameter","value":{"control":true,"version":7}})");
    QTest::newRow("get on a value carries none")
        << 1 << int(C::GET_PARAMETER) << int(P::DESK_HEIGHT) << QJsonValue()
        << QByteArray(R"({"argument":"DeskHeight","command":"get_parameter"})");
    QTest::newRow("legacy name") << 0 << int(C::GET_PARAMETER) << int(P::DESK_HEIGHT) << QJsonValue()
                                 << QByteArray(R"({"argument":"desk_position_mm_uint16","command":"get_parameter"})");
    QTest::newRow("no legacy name") << 0 << int(C::SET_PARAMETER) << int(P::CORE_ENCRYPTION_KEY) << QJsonValue("K")
                                    << QByteArray(R"({"argument":"","command":"set_parameter","value":"K"})");
    QTest::newRow("without parameter") << 1 << int(C::AUTHENTICATE) << int(P::INVALID) << QJsonValue("token")
                                       << QByteArray(R"({"argument":"token","command":"authenticate"})");
}

void tst_HbHardwareProtocol::commandFrames()
{
    QFETCH(int, version);
    QFETCH(int, command);
    QFETCH(int, parameter);
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, expected);
    RecordingProtocol protocol;
    protocol.setInterfaceVersion(HbGadgetInterfaceVersion::Flag(version));
    protocol.sendCommand(HbGadgetCommands::Flag(command), HbGadgetParameters::Flag(parameter), value, nullptr);
    QCOMPARE(protocol.frames.size(), 1);
    QCOMPARE(frameText(protocol.frames.first()), expected);
}

void tst_HbHardwareProtocol::responses_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<int>("status");

    QTest::newRow("lower case") << QByteArray(R"({"response":"get_parameter","argument":"CoreGadgetID","status":0})")
                                << true << 0;
    QTest::newRow("upper case") << QByteArray(R"({"response":"GET_PARAMETER","argument":"CoreGadgetID","status":0})")
                                << true << 0;
    QTest::newRow("no status") << QByteArray(R"({"response":"get_parameter","argument":"CoreGadgetID"})") << true << 1;
    QTest::newRow("status as text") << QByteArray(R"({"response":"get_parameter","argument":"CoreGadgetID","status":"0"})")
                                    << true << 1;
    QTest::newRow("fractional status")
        << QByteArray(R"({"response":"get_parameter","argument":"CoreGadgetID","status":0.5})") << true << 1;
    QTest::newRow("failure status")
        << QByteArray(R"({"response":"get_parameter","argument":"CoreGadgetID","status":4})") << true << 4;
    QTest::newRow("other parameter")
        << QByteArray(R"({"response":"get_parameter","argument":"CoreModules","status":0})") << false << 0;
    QTest::newRow("argument in other case")
        << QByteArray(R"({"response":"get_parameter","argument":"coregadgetid","status":0})") << false << 0;
    QTest::newRow("other command")
        << QByteArray(R"({"response":"set_parameter","argument":"CoreGadgetID","status":0})") << false << 0;
    QTest::newRow("unknown command")
        << QByteArray(R"({"response":"fetch","argument":"CoreGadgetID","status":0})") << false << 0;
}

void tst_HbHardwareProtocol::responses()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, matched);
    QFETCH(int, status);
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         answers.callback());
    protocol.processMessage(message);
    deliver();
    if (matched) {
        QCOMPARE(answers.packets.size(), 1);
        QCOMPARE(answers.packets.first().status, status);
        QCOMPARE(answers.packets.first().command, HbGadgetCommands::GET_PARAMETER);
        QCOMPARE(answers.packets.first().parameter, HbGadgetParameters::CORE_GADGET_ID);
        QCOMPARE(protocol.queuedCommands(), 0);
        QCOMPARE(protocol.frames.size(), 1);
    } else {
        QVERIFY(answers.packets.isEmpty());
        QCOMPARE(protocol.queuedCommands(), 1);
        QCOMPARE(protocol.frames.size(), 2);   // sent once more
        QCOMPARE(protocol.frames.at(1), protocol.frames.at(0));
    }
}

void tst_HbHardwareProtocol::resultPassedWhole()
{
    RecordingProtocol protocol;
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::RECORDER_RECORD, QJsonValue(),
                         answers.callback());
    protocol.processMessage(
        R"({"response":"get_parameter","argument":"RecorderRecord","status":1,"result":{"error":"no_records","x":[1]}})");
    deliver();
    QCOMPARE(answers.packets.size(), 1);
    QCOMPARE(answers.packets.first().value,
             QJsonValue(QJsonObject {{"error", "no_records"}, {"x", QJsonArray {1}}}));
    QCOMPARE(answers.packets.first().status, 1);
}

void tst_HbHardwareProtocol::nextCommandWaitsForAnswer()
{
    RecordingProtocol protocol;
    int framesWhenCalled = -1;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         [&](const HbGadgetResponsePacket &) { framesWhenCalled = int(protocol.frames.size()); });
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES, QJsonValue(), nullptr);
    QCOMPARE(protocol.frames.size(), 1);
    QCOMPARE(protocol.queuedCommands(), 2);
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreGadgetID","status":0})");
    // The next command is on its way before the first callback runs.
    QCOMPARE(protocol.frames.size(), 2);
    QVERIFY(protocol.frames.at(1).contains("CoreModules"));
    deliver();
    QCOMPARE(framesWhenCalled, 2);
}

void tst_HbHardwareProtocol::mismatchResendsOnceWithFreshTimer()
{
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    protocol.setTimeout(1000);
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), nullptr);
    m_clock->advance(800);
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreModules","status":0})");
    QCOMPARE(protocol.frames.size(), 2);
    m_clock->advance(800);
    QCOMPARE(protocol.closed, 0);   // the timer started again with the resend
    m_clock->advance(200);
    QCOMPARE(protocol.closed, 1);
}

void tst_HbHardwareProtocol::repeatedMismatchClosesLink()
{
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         answers.callback());
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreModules","status":0})");
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreTime","status":0})");
    QCOMPARE(protocol.frames.size(), 2);   // sent twice, never a third time
    QCOMPARE(protocol.closed, 1);
    QCOMPARE(protocol.queuedCommands(), 1);
    deliver();
    QVERIFY(answers.packets.isEmpty());
    m_clock->advance(20000);
    QCOMPARE(protocol.closed, 1);   // no time-out after the link was closed
}

void tst_HbHardwareProtocol::repeatOfMatchedAnswerDropped()
{
    RecordingProtocol protocol;
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         answers.callback());
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES, QJsonValue(),
                         answers.callback());
    const QByteArray first = R"({"response":"get_parameter","argument":"CoreGadgetID","status":0})";
    protocol.processMessage(first);
    protocol.processMessage(first);
    protocol.processMessage(first);
    QCOMPARE(protocol.frames.size(), 2);   // no resend for a repeat
    QCOMPARE(protocol.closed, 0);
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreModules","status":0})");
    deliver();
    QCOMPARE(answers.packets.size(), 2);
    QCOMPARE(answers.packets.at(1).parameter, HbGadgetParameters::CORE_MODULES);
}

void tst_HbHardwareProtocol::unnamedParameterMatchedByCommand()
{
    RecordingProtocol protocol;
    protocol.setInterfaceVersion(HbGadgetInterfaceVersion::VERSION_0);
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_FIRMWARE_VERSION, QJsonValue(),
                         answers.callback());
    QCOMPARE(frameText(protocol.frames.first()), QByteArray(R"({"argument":"","command":"get_parameter"})"));
    protocol.processMessage(R"({"response":"get_parameter","argument":"","status":0,"result":{"value":{"number":3}}})");
    deliver();
    QCOMPARE(answers.packets.size(), 1);
    QCOMPARE(answers.packets.first().parameter, HbGadgetParameters::CORE_FIRMWARE_VERSION);
    QCOMPARE(answers.packets.first().status, 0);
}

void tst_HbHardwareProtocol::responseWithoutQueueIgnored()
{
    RecordingProtocol protocol;
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreGadgetID","status":0})");
    deliver();
    QVERIFY(protocol.frames.isEmpty());
    QCOMPARE(protocol.closed, 0);
}

void tst_HbHardwareProtocol::ignoredMessages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("hello gadget");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("array") << QByteArray(R"([{"response":"get_parameter"}])");
    QTest::newRow("neither response nor event") << QByteArray(R"({"argument":"CoreGadgetID","status":0})");
    QTest::newRow("cut short") << QByteArray(R"({"response":"get_parameter","argument":"CoreGad)");
}

void tst_HbHardwareProtocol::ignoredMessages()
{
    QFETCH(QByteArray, message);
    RecordingProtocol protocol;
    Answers answers;
    QSignalSpy events(&protocol, &HbHardwareProtocol::eventReceived);
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         answers.callback());
    const test::LogReader log;
    protocol.processMessage(message);
    deliver();
    QVERIFY(answers.packets.isEmpty());
    QCOMPARE(events.size(), 0);
    QCOMPARE(protocol.frames.size(), 1);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Received from gadget: %1").arg(QString::fromUtf8(message))));
}

void tst_HbHardwareProtocol::events_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QJsonValue>("value");

    QTest::newRow("parameter_changed") << QByteArray(R"({"event":"parameter_changed","argument":"DeskHeight","value":720})")
                                       << true << int(HbGadgetParameters::DESK_HEIGHT) << QJsonValue(720);
    QTest::newRow("mixed case") << QByteArray(R"({"event":"Parameter_Changed","argument":"DeskMotion","value":"up"})")
                                << true << int(HbGadgetParameters::DESK_MOTION) << QJsonValue("up");
    QTest::newRow("unknown argument") << QByteArray(R"({"event":"parameter_changed","argument":"Toaster","value":1})")
                                      << true << -1 << QJsonValue(1);
    QTest::newRow("no value") << QByteArray(R"({"event":"parameter_changed","argument":"DeskHeight"})") << true
                              << int(HbGadgetParameters::DESK_HEIGHT) << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("other event") << QByteArray(R"({"event":"parameter_added","argument":"DeskHeight","value":1})")
                                 << false << 0 << QJsonValue();
    QTest::newRow("event not text") << QByteArray(R"({"event":0,"argument":"DeskHeight","value":1})") << false << 0
                                    << QJsonValue();
}

void tst_HbHardwareProtocol::events()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, accepted);
    QFETCH(int, parameter);
    QFETCH(QJsonValue, value);
    RecordingProtocol protocol;
    QSignalSpy spy(&protocol, &HbHardwareProtocol::eventReceived);
    protocol.processMessage(message);
    QCOMPARE(spy.size(), 0);   // delivered through the event queue
    deliver();
    QCOMPARE(spy.size(), accepted ? 1 : 0);
    if (!accepted)
        return;
    const auto packet = spy.first().first().value<HbGadgetEventPacket>();
    QCOMPARE(packet.event, HbGadgetEvents::PARAMETER_CHANGED);
    QCOMPARE(int(packet.parameter), parameter);
    QCOMPARE(packet.value, value);
}

void tst_HbHardwareProtocol::responseWinsOverEvent()
{
    RecordingProtocol protocol;
    Answers answers;
    QSignalSpy events(&protocol, &HbHardwareProtocol::eventReceived);
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_HEIGHT, QJsonValue(),
                         answers.callback());
    protocol.processMessage(
        R"({"response":"get_parameter","event":"parameter_changed","argument":"DeskHeight","status":0})");
    deliver();
    QCOMPARE(answers.packets.size(), 1);
    QCOMPARE(events.size(), 0);
}

void tst_HbHardwareProtocol::timeoutClosesKeepingQueue()
{
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    protocol.setTimeout(1000);
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                         answers.callback());
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_MODULES, QJsonValue(),
                         answers.callback());
    const test::LogReader log;
    m_clock->advance(999);
    QCOMPARE(protocol.closed, 0);
    m_clock->advance(1);
    QCOMPARE(protocol.closed, 1);
    QCOMPARE(protocol.queuedCommands(), 2);
    QCOMPARE(protocol.frames.size(), 1);
    deliver();
    QVERIFY(answers.packets.isEmpty());
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("HbHardwareProtocol::onTimeout ()")));
}

void tst_HbHardwareProtocol::keyExchangeSwitchesToEncryption()
{
    RecordingProtocol protocol;
    HbGadgetEncryption gadget(HbConfiguration_::instance()->gadgetKeySalt());
    Answers answers;
    bool exchanged = false;
    protocol.sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_ENCRYPTION_KEY,
                         QString::fromLatin1(protocol.encryption()->publicKey()),
                         [&](const HbGadgetResponsePacket &packet) {
                             exchanged = protocol.encryption()->keyExchange(
                                 packet.value.toObject().value("value").toString().toLatin1());
                         });
    // Queued behind the exchange: it must not leave in plain text.
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_FIRMWARE_VERSION, QJsonValue(),
                         answers.callback());
    QVERIFY(gadget.keyExchange(QByteArray::fromStdString(
        QJsonDocument::fromJson(frameText(protocol.frames.first())).object().value("value").toString().toStdString())));

    const test::LogReader log;
    protocol.processMessage(QJsonDocument(QJsonObject {{"response", "set_parameter"},
                                                       {"argument", "CoreEncryptionKey"},
                                                       {"status", 0},
                                                       {"result", QJsonObject {{"value", QString::fromLatin1(gadget.publicKey())}}}})
                                .toJson(QJsonDocument::Compact));
    QCOMPARE(protocol.frames.size(), 1);
    deliver();
    QVERIFY(exchanged);
    QCOMPARE(protocol.frames.size(), 2);

    const QByteArray sealed = protocol.frames.at(1);
    QVERIFY(sealed.endsWith('\0'));
    QCOMPARE(sealed.count('\0'), 1);
    QVERIFY(QJsonDocument::fromJson(frameText(sealed)).isNull());
    const QByteArray plain = R"({"argument":"CoreFirmwareVersion","command":"get_parameter"})";
    QCOMPARE(gadget.decryptMessage(frameText(sealed)), plain);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Sending to gadget: %1").arg(QString::fromUtf8(plain))));

    // Plain text is no longer heard; the sealed answer is.
    const QByteArray answer = R"({"response":"get_parameter","argument":"CoreFirmwareVersion","status":0,"result":{"value":{"number":5}}})";
    protocol.processMessage(answer);
    deliver();
    QVERIFY(answers.packets.isEmpty());
    QCOMPARE(protocol.frames.size(), 2);
    protocol.processMessage(gadget.encryptMessage(answer));
    deliver();
    QCOMPARE(answers.packets.size(), 1);
    QCOMPARE(answers.packets.first().value.toObject().value("value").toObject().value("number").toInt(), 5);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Received from gadget: %1").arg(QString::fromUtf8(answer))));
}

void tst_HbHardwareProtocol::sealedMessageBeforeExchangeHandled()
{
    RecordingProtocol protocol;
    HbGadgetEncryption gadget(HbConfiguration_::instance()->gadgetKeySalt());
    QVERIFY(gadget.keyExchange(protocol.encryption()->publicKey()));
    protocol.sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_ENCRYPTION_KEY,
                         QString::fromLatin1(protocol.encryption()->publicKey()),
                         [&](const HbGadgetResponsePacket &packet) {
                             protocol.encryption()->keyExchange(
                                 packet.value.toObject().value("value").toString().toLatin1());
                         });
    QSignalSpy events(&protocol, &HbHardwareProtocol::eventReceived);
    protocol.processMessage(QJsonDocument(QJsonObject {{"response", "set_parameter"},
                                                       {"argument", "CoreEncryptionKey"},
                                                       {"status", 0},
                                                       {"result", QJsonObject {{"value", QString::fromLatin1(gadget.publicKey())}}}})
                                .toJson(QJsonDocument::Compact));
    // Sealed by the gadget at once, before our side has derived the key.
    protocol.processMessage(gadget.encryptMessage(R"({"event":"parameter_changed","argument":"DeskHeight","value":810})"));
    deliver();
    deliver();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().first().value<HbGadgetEventPacket>().value, QJsonValue(810));
}

void tst_HbHardwareProtocol::sealedMessageBoundAsksForFreshKey_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::newRow("the next command") << false;
    QTest::newRow("the next event") << true;
}

void tst_HbHardwareProtocol::sealedMessageBoundAsksForFreshKey()
{
    QFETCH(bool, incoming);
    QCOMPARE(HbHardwareProtocol::kSealedMessageLimit, 1 << 20);
    RecordingProtocol protocol;
    // Incoming, a fifth goes out first and waits for its answer.
    const int limit = incoming ? 5 : 4;
    protocol.setSealedMessageLimit(limit);
    HbGadgetEncryption gadget(HbConfiguration_::instance()->gadgetKeySalt());
    QVERIFY(gadget.keyExchange(protocol.encryption()->publicKey()));
    QVERIFY(protocol.encryption()->keyExchange(gadget.publicKey()));
    QSignalSpy events(&protocol, &HbHardwareProtocol::eventReceived);
    Answers answers;
    const QByteArray answer = R"({"response":"get_parameter","argument":"CoreTime","status":0})";
    const test::LogReader log;
    for (int i = 0; i < 2; ++i) {   // four sealed messages: two each way
        protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                             answers.callback());
        protocol.processMessage(gadget.encryptMessage(answer));
        deliver();
    }
    QCOMPARE(answers.packets.size(), 2);
    QCOMPARE(protocol.frames.size(), 2);
    QCOMPARE(protocol.closed, 0);

    // One more would need one more IV remembered: the link closes instead, so that the
    // connection is set up anew with a fresh key. The message goes nowhere; a command that
    // cannot be sent, and one waiting for its answer, fail through their callbacks.
    if (incoming) {
        protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                             answers.callback());
        QCOMPARE(protocol.frames.size(), 3);
        protocol.processMessage(gadget.encryptMessage(R"({"event":"parameter_changed","argument":"DeskHeight","value":810})"));
        deliver();
        QCOMPARE(events.size(), 0);
    } else {
        protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                             answers.callback());
        QCOMPARE(protocol.frames.size(), 2);
        deliver();
    }
    QCOMPARE(answers.packets.size(), 3);
    QCOMPARE(answers.packets.last().status, 1);
    QCOMPARE(answers.packets.last().parameter, HbGadgetParameters::CORE_TIME);
    QCOMPARE(protocol.queuedCommands(), 0);
    QCOMPARE(protocol.closed, 1);
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("%1 sealed messages on this link; closing it to connect again with a fresh key.").arg(limit)));
}

void tst_HbHardwareProtocol::freshKeyAtQuietMoment_data()
{
    QTest::addColumn<bool>("held");       // a module holds the link (a desk moving, a transfer)
    QTest::addColumn<bool>("queued");     // the answer's callback queues the next command
    QTest::newRow("quiet: at the answer") << false << false;
    QTest::newRow("held: when let go") << true << false;
    QTest::newRow("a command waiting: after its answer") << false << true;
}

void tst_HbHardwareProtocol::freshKeyAtQuietMoment()
{
    QFETCH(bool, held);
    QFETCH(bool, queued);
    QCOMPARE(HbHardwareProtocol::kFreshKeyMark, 1 << 16);
    RecordingProtocol protocol;
    protocol.setFreshKeyMark(2);
    HbGadgetEncryption gadget(HbConfiguration_::instance()->gadgetKeySalt());
    QVERIFY(gadget.keyExchange(protocol.encryption()->publicKey()));
    QVERIFY(protocol.encryption()->keyExchange(gadget.publicKey()));
    QObject holder;
    if (held)
        protocol.holdFreshKey(&holder, true);
    const QByteArray answer = R"({"response":"get_parameter","argument":"CoreTime","status":0})";
    Answers answers;
    bool again = queued;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                         [&](const HbGadgetResponsePacket &packet) {
                             answers.packets << packet;
                             if (std::exchange(again, false)) {
                                 protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME,
                                                      QJsonValue(), answers.callback());
                             }
                         });
    // The mark is passed with the command in flight: nothing is cut.
    QCOMPARE(protocol.sealedMessages(), 1);
    protocol.processMessage(gadget.encryptMessage(answer));
    QCOMPARE(protocol.closed, 0);
    deliver();
    QCOMPARE(answers.packets.size(), 1);
    QVERIFY(protocol.freshKeyDue());
    if (queued) {
        QCOMPARE(protocol.closed, 0);   // the next command is under way
        QCOMPARE(protocol.frames.size(), 2);
        protocol.processMessage(gadget.encryptMessage(answer));
        deliver();
        QCOMPARE(answers.packets.size(), 2);
    }
    if (held) {
        QCOMPARE(protocol.closed, 0);
        protocol.holdFreshKey(&holder, false);
        QCOMPARE(protocol.closed, 0);   // not from within the holder's call
        deliver();
    }
    QCOMPARE(protocol.closed, 1);
    // Asked once: what follows does not close it again.
    protocol.processMessage(gadget.encryptMessage(R"({"event":"parameter_changed","argument":"DeskHeight","value":810})"));
    deliver();
    QCOMPARE(protocol.closed, 1);
}

void tst_HbHardwareProtocol::sealedEmptyTextChecked()
{
    RecordingProtocol protocol;
    HbGadgetEncryption gadget(HbConfiguration_::instance()->gadgetKeySalt());
    QVERIFY(gadget.keyExchange(protocol.encryption()->publicKey()));
    QVERIFY(protocol.encryption()->keyExchange(gadget.publicKey()));
    const QByteArray empty = gadget.encryptMessage(QByteArray());
    QCOMPARE(QByteArray::fromBase64(empty).size(), 28);
    const test::LogReader log;
    protocol.processMessage(empty);
    QCOMPARE(protocol.sealedMessages(), 1);
    protocol.processMessage(empty);   // the same IV again
    QCOMPARE(protocol.sealedMessages(), 1);
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Sealed message seen before on this link dropped (replayed or sent back).")));
    // A message that does not open is no sealed message of the link's: not counted.
    QByteArray broken = QByteArray::fromBase64(gadget.encryptMessage(QByteArray()));
    broken[20] = char(broken.at(20) ^ 1);
    protocol.processMessage(broken.toBase64());
    QCOMPARE(protocol.sealedMessages(), 1);
}

void tst_HbHardwareProtocol::failedKeyExchangeHoldsQueue()
{
    RecordingProtocol protocol;
    protocol.sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_ENCRYPTION_KEY,
                         QString::fromLatin1(protocol.encryption()->publicKey()),
                         [&](const HbGadgetResponsePacket &packet) {
                             protocol.encryption()->keyExchange(
                                 packet.value.toObject().value("value").toString().toLatin1());
                         });
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_FIRMWARE_VERSION, QJsonValue(),
                         nullptr);
    const test::LogReader log;
    protocol.processMessage(R"({"response":"set_parameter","argument":"CoreEncryptionKey","status":0,"result":{"value":"AAAA"}})");
    deliver();
    QVERIFY(!protocol.encryption()->isReady());
    QCOMPARE(protocol.frames.size(), 1);
    QCOMPARE(protocol.queuedCommands(), 1);
    QVERIFY(log.contains(QStringLiteral("Key exchange failed; queued commands held back.")));
}

void tst_HbHardwareProtocol::blockingSendAnswered()
{
    RecordingProtocol protocol;
    QTimer::singleShot(0, &protocol, [&] {
        protocol.processMessage(R"({"response":"get_parameter","argument":"LightLevel","status":0,"result":{"value":{"lux":12}}})");
    });
    const HbGadgetResponsePacket packet = protocol.sendCommandBlocking(
        HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL, QJsonValue());
    QCOMPARE(packet.status, 0);
    QCOMPARE(packet.parameter, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL);
    QCOMPARE(packet.value.toObject().value("value").toObject().value("lux").toInt(), 12);
    QCOMPARE(protocol.queuedCommands(), 0);
}

void tst_HbHardwareProtocol::blockingSendTimesOut()
{
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    protocol.setTimeout(1000);
    QTimer::singleShot(0, &protocol, [&] { m_clock->advance(1000); });
    const HbGadgetResponsePacket packet = protocol.sendCommandBlocking(
        HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::TEMPHUMID_TEMPERATURE_HUMIDITY, QJsonValue());
    QCOMPARE(packet.command, HbGadgetCommands::INVALID);
    QCOMPARE(packet.parameter, HbGadgetParameters::INVALID);
    QCOMPARE(packet.value, QJsonValue(0));
    QCOMPARE(packet.status, 1);
    QVERIFY(!packet.callback);
    QCOMPARE(protocol.closed, 1);
    QCOMPARE(protocol.queuedCommands(), 1);

    // A late answer finds the ended wait harmless, and the queue goes on.
    Answers answers;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                         answers.callback());
    protocol.processMessage(R"({"response":"get_parameter","argument":"TemperatureHumidity","status":0})");
    deliver();
    QCOMPARE(protocol.frames.size(), 2);
    protocol.processMessage(R"({"response":"get_parameter","argument":"CoreTime","status":0})");
    deliver();
    QCOMPARE(answers.packets.size(), 1);
}

void tst_HbHardwareProtocol::blockingSendOnClosedLinkReturns()
{
    m_clock = std::make_unique<test::ManualClock>();
    RecordingProtocol protocol;
    protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(), nullptr);
    m_clock->advance(20000);
    QCOMPARE(protocol.closed, 1);
    // Nothing will answer or time out any more: the call must not wait for ever.
    const HbGadgetResponsePacket packet = protocol.sendCommandBlocking(
        HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL, QJsonValue());
    QCOMPARE(packet.status, 1);
    QCOMPARE(packet.command, HbGadgetCommands::INVALID);
}

void tst_HbHardwareProtocol::destroyedDuringBlockingWait()
{
    QPointer<RecordingProtocol> protocol = new RecordingProtocol;
    QTimer::singleShot(0, this, [&] { delete protocol.data(); });
    const HbGadgetResponsePacket packet = protocol->sendCommandBlocking(
        HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL, QJsonValue());
    QVERIFY(protocol.isNull());
    QCOMPARE(packet.status, 1);
    QCOMPARE(packet.command, HbGadgetCommands::INVALID);
}

void tst_HbHardwareProtocol::destroyedDropsCallbacks()
{
    Answers answers;
    {
        RecordingProtocol protocol;
        protocol.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_TIME, QJsonValue(),
                             answers.callback());
        protocol.processMessage(R"({"response":"get_parameter","argument":"CoreTime","status":0})");
    }
    deliver();
    QVERIFY(answers.packets.isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbHardwareProtocol)
#include "tst_HbHardwareProtocol.moc"
