// SPDX-License-Identifier: MIT
// The Core module's initialisation chain and clock against our simulated gadget over TCP.
#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"

#include "HbHardware/detail/tcp/HbTcpProtocol.h"

#include "GadgetSimulator.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using detail::modules::HbGadgetModuleCore_;
using detail::tcp::HbTcpProtocol;

namespace {

// Rows that expect the chain to get past the id step pass this address, so it has to equal the id
// the simulator reports when the scenario doesn't override it.
const QString kSimulatorId = QStringLiteral("C0:FF:EE:00:00:01");

// One entry of a scenario's fault list. The simulator is to misbehave in the given way when this
// command arrives with this argument; the tests use the kinds refuse, badKey and withhold.
QJsonObject fault(const QString &command, const QString &argument, const QString &kind)
{
    return {{QStringLiteral("command"), command}, {QStringLiteral("argument"), argument}, {QStringLiteral("kind"), kind}};
}

// Wraps a single fault into the array form the scenario expects. The interface version stays at
// the simulator's own setting, and the rows with a fault expect that to be 1.
QJsonObject withFault(const QJsonObject &fault)
{
    return {{QStringLiteral("faults"), QJsonArray {fault}}};
}

// Overrides the answer to one parameter. The interface version is a separate scenario key: 0 there
// makes the gadget refuse the version request, while a CoreInterfaceVersion parameter of 0 makes
// it answer with the number 0.
QJsonObject withParameter(const QString &name, const QJsonValue &value, int interfaceVersion = 1)
{
    return {{QStringLiteral("interfaceVersion"), interfaceVersion},
            {QStringLiteral("parameters"), QJsonObject {{name, value}}}};
}

// One gadget connection of the test: the simulator, a socket to it and the transport.
struct Connection
{
    // The order of these members matters: they are destroyed in reverse, so the transport goes
    // before the socket it points to, and the socket before the simulator it is connected to.
    test::GadgetSimulator simulator;
    QTcpSocket socket;
    std::unique_ptr<HbTcpProtocol> link;

    // Brings the connection up from the gadget's side to ours. On false, link is still null, so a
    // test has to verify the result before it hands link.get() to a module.
    bool start(const QJsonObject &scenario)
    {
        if (!simulator.startTcp(scenario))
            return false;
        // The port can be asked for only now, after startTcp() has succeeded.
        socket.connectToHost(QHostAddress::LocalHost, simulator.port());
        if (!socket.waitForConnected(5000))
            return false;
        // The transport is given a socket that is already connected, and is opened before any
        // module uses it.
        link = std::make_unique<HbTcpProtocol>(&socket);
        link->open();
        return true;
    }

    // The plain texts the gadget received, joined for searching.
    QString received() const { return simulator.plain(QStringLiteral("rx")).join(QLatin1Char('\n')); }
};

// Counts callbacks instead of keeping a flag, so that a chain which reports twice, or reports both
// success and failure, shows up as a total of 2.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    int total() const { return successes + failures; }
};

} // namespace

// The class is declared in a source file, so the .moc include at the end is needed for its slots
// to be found. Qt Test feeds a slot from the slot of the same name ending in _data.
class tst_HbGadgetModuleCore_ : public QObject
{
    Q_OBJECT
private slots:
    void chain_data();
    void chain();
    void legacyGadget();
    void modulesAndFirmware();
    void unansweredStepClosesLink();
    void otherGadgetsIdIsWarned();
    void setTime_data();
    void setTime();
    void setTimeWithoutCallbacks();
};

void tst_HbGadgetModuleCore_::chain_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QString>("expectedId");
    QTest::addColumn<bool>("succeeds");
    // Tells failures before the key exchange from those after it: false means the chain has to
    // stop without having sent the key.
    QTest::addColumn<bool>("exchangeSent");
    QTest::addColumn<int>("interfaceVersion");
    // The model number is requested after the other steps and only from interface version 1 on, so
    // this is false both for early failures and for version 0.
    QTest::addColumn<bool>("modelStepSent");
    QTest::addColumn<int>("modelName");

    const QString get = QStringLiteral("get_parameter");
    const QString set = QStringLiteral("set_parameter");
    // The certificate answer that has to come out as KRN300.
    const QJsonObject krn300 {{QStringLiteral("model"), 815726337}};

    // Success paths
    QTest::newRow("all answered") << withParameter(QStringLiteral("CoreManufactureCertificate"), krn300) << kSimulatorId
                                  << true << true << 1 << true << int(HbGadgetModelName::KRN300);
    QTest::newRow("interface version 2: model step runs")
        << withParameter(QStringLiteral("CoreManufactureCertificate"), krn300, 2) << kSimulatorId << true << true << 2
        << true << int(HbGadgetModelName::KRN300);
    // The version step succeeds here and reports 0. The result must be the same as for a refused
    // version: the chain succeeds but leaves the model step out.
    QTest::newRow("interface version 0 answered: no model step")
        << withParameter(QStringLiteral("CoreInterfaceVersion"), 0) << kSimulatorId << true << true << 0 << false << 0;
    // 4026531840 is greater than 2147483647, the largest signed 32-bit value. The step still
    // counts as answered, so the chain succeeds with an unknown model.
    QTest::newRow("model above the signed range reads as 0")
        << withParameter(QStringLiteral("CoreManufactureCertificate"), QJsonObject {{QStringLiteral("model"), 4026531840.0}})
        << kSimulatorId << true << true << 1 << true << int(HbGadgetModelName::UNKNOWN);

    // The failure table, a row per line
    QTest::newRow("interface version: failure status goes on")
        << QJsonObject {{QStringLiteral("interfaceVersion"), 0}} << kSimulatorId << true << true << 0 << false << 0;
    // The refusals and mismatches of the id step all expect exchangeSent to be false: no key goes
    // to a gadget whose id has not been confirmed.
    QTest::newRow("gadget id: failure status") << withFault(fault(get, QStringLiteral("CoreGadgetID"), QStringLiteral("refuse")))
                                               << kSimulatorId << false << false << 1 << false << 0;
    QTest::newRow("gadget id: no address") << withParameter(QStringLiteral("CoreGadgetID"), QStringLiteral("desk gadget"))
                                           << kSimulatorId << false << false << 1 << false << 0;
    QTest::newRow("gadget id: all-zero address")
        << withParameter(QStringLiteral("CoreGadgetID"), QStringLiteral("00:00:00:00:00:00")) << kSimulatorId << false
        << false << 1 << false << 0;
    // The empty scenario lets the simulator answer with its usual id ending in 01, while the
    // module expects 02.
    QTest::newRow("gadget id: another gadget's address")
        << QJsonObject() << QStringLiteral("C0:FF:EE:00:00:02") << false << false << 1 << false << 0;
    // The command does reach the gadget before it is refused, so exchangeSent is true although the
    // chain fails.
    QTest::newRow("key exchange: failure status")
        << withFault(fault(set, QStringLiteral("CoreEncryptionKey"), QStringLiteral("refuse"))) << kSimulatorId << false
        << true << 1 << false << 0;
    QTest::newRow("key exchange: unusable gadget key")
        << withFault(fault(set, QStringLiteral("CoreEncryptionKey"), QStringLiteral("badKey"))) << kSimulatorId << false
        << true << 1 << false << 0;
    QTest::newRow("firmware version: failure status")
        << withFault(fault(get, QStringLiteral("CoreFirmwareVersion"), QStringLiteral("refuse"))) << kSimulatorId << false
        << true << 1 << false << 0;
    QTest::newRow("module list: failure status")
        << withFault(fault(get, QStringLiteral("CoreModules"), QStringLiteral("refuse"))) << kSimulatorId << false << true
        << 1 << false << 0;
    // As with the refused key exchange, the request was sent and then failed. The model name keeps
    // its initial 0.
    QTest::newRow("model number: failure status")
        << withFault(fault(get, QStringLiteral("CoreManufactureCertificate"), QStringLiteral("refuse"))) << kSimulatorId
        << false << true << 1 << true << 0;
}

void tst_HbGadgetModuleCore_::chain()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QString, expectedId);
    QFETCH(bool, succeeds);
    QFETCH(bool, exchangeSent);
    QFETCH(int, interfaceVersion);
    QFETCH(bool, modelStepSent);
    QFETCH(int, modelName);

    Connection connection;
    QVERIFY(connection.start(scenario));
    // The parsed address is dereferenced without a check, so expectedId must be a well-formed
    // address in each row, even where the row expects failure.
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(expectedId));
    Outcome outcome;
    core.initialise([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(outcome.total(), 1);
    // Keeps the event loop running a little longer, so that a surplus callback arriving late would
    // still be counted by the next comparison.
    QTest::qWait(50);
    QCOMPARE(outcome.total(), 1);   // exactly one callback
    QCOMPARE(outcome.successes == 1, succeeds);

    const QString received = connection.received();
    // The exchange is recognised by its argument name or by a second serialised form of the
    // command, so the check doesn't depend on which of the two was sent.
    QCOMPARE(received.contains(QStringLiteral("CoreEncryptionKey")) || received.contains(QStringLiteral("\"argument\":\"\",\"command\":\"set_parameter\"")),
             exchangeSent);
    // A step that must be skipped is checked on the gadget's side, because the module's own state
    // can't show a request whose answer was ignored.
    QCOMPARE(received.contains(QStringLiteral("CoreManufactureCertificate")), modelStepSent);
    QCOMPARE(core.interfaceVersion(), interfaceVersion);
    QCOMPARE(core.modelNumber().modelName, modelName);
    if (succeeds)
        QCOMPARE(core.modules(), quint32(HbGadgetModules::CORE | HbGadgetModules::DESK | HbGadgetModules::RECORDER
                                         | HbGadgetModules::DFU));
}

// A gadget that refuses the version request is treated as version 0. The chain must then use the
// older argument names throughout and still succeed.
void tst_HbGadgetModuleCore_::legacyGadget()
{
    Connection connection;
    QVERIFY(connection.start(QJsonObject {{QStringLiteral("interfaceVersion"), 0}}));
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(kSimulatorId));
    Outcome outcome;
    core.initialise([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(outcome.successes, 1);
    // The module passes the version on to the transport as well, so both have to agree.
    QCOMPARE(connection.link->interfaceVersion(), HbGadgetInterfaceVersion::VERSION_0);
    QCOMPARE(core.modelNumber(), HbGadgetModelNumber());
    const QString received = connection.received();
    // The searched text relies on compact JSON with its closing quote, so a longer argument name
    // would not match.
    QVERIFY(received.contains(QStringLiteral("\"argument\":\"gadget_id_i_str17\"")));
    QVERIFY(received.contains(QStringLiteral("\"argument\":\"modules_present_str\"")));
    QVERIFY(!received.contains(QStringLiteral("CoreGadgetID")));
    QVERIFY(!received.contains(QStringLiteral("CoreManufactureCertificate")));
    QCOMPARE(core.firmwareVersion().number, 120);
}

void tst_HbGadgetModuleCore_::modulesAndFirmware()
{
    Connection connection;
    // Mixes upper and lower case, a name that isn't known and NONE. The last two must add no bit
    // to the mask and must not make the chain fail.
    QJsonObject scenario = withParameter(
        QStringLiteral("CoreModules"),
        QJsonArray {QStringLiteral("desk"), QStringLiteral("Core"), QStringLiteral("recorder"), QStringLiteral("speaker"),
                    QStringLiteral("Teleporter"), QStringLiteral("NONE")});
    // QJsonObject hands out copies, so the nested object is taken out, extended and put back;
    // inserting into the copy alone would leave the scenario unchanged.
    QJsonObject parameters = scenario.value(QStringLiteral("parameters")).toObject();
    parameters.insert(QStringLiteral("CoreFirmwareVersion"),
                      QJsonObject {{QStringLiteral("number"), 321}, {QStringLiteral("branch"), QStringLiteral("beta")}});
    scenario.insert(QStringLiteral("parameters"), parameters);
    QVERIFY(connection.start(scenario));
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(kSimulatorId));
    Outcome outcome;
    core.initialise([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(outcome.successes, 1);
    // DFU is absent because this answer replaces the simulator's usual list, which chain() expects
    // to contain it.
    QCOMPARE(core.modules(), quint32(HbGadgetModules::DESK | HbGadgetModules::CORE | HbGadgetModules::RECORDER
                                     | HbGadgetModules::SPEAKER));
    QCOMPARE(core.firmwareVersion().number, 321);
    QCOMPARE(core.firmwareVersion().branch, QStringLiteral("beta"));
    QCOMPARE(core.firmwareVersion().bootloader, 0);   // missing: 0
    // Everything after the exchange went sealed.
    const QList<QJsonObject> lines = connection.simulator.transcript();
    bool afterExchange = false;
    for (const QJsonObject &line : lines) {
        // Directions are seen from the gadget: rx is what it received from us.
        if (line.value(QStringLiteral("dir")).toString() != QLatin1String("rx"))
            continue;
        // A sealed message differs on the wire from its plain text. The test comes before the flag
        // is updated, so the exchange command itself is exempt and checking starts with the
        // message after it.
        if (afterExchange)
            QVERIFY(line.value(QStringLiteral("raw")).toString() != line.value(QStringLiteral("plain")).toString());
        afterExchange = afterExchange || line.value(QStringLiteral("plain")).toString().contains(QStringLiteral("CoreEncryptionKey"));
    }
    // Without this the loop would also pass if no exchange had been found, having compared
    // nothing.
    QVERIFY(afterExchange);
}

// Silence differs from refusal: the link is closed and neither callback is called, so a caller has
// to watch the link to learn of it.
void tst_HbGadgetModuleCore_::unansweredStepClosesLink()
{
    Connection connection;
    QVERIFY(connection.start(withFault(fault(QStringLiteral("get_parameter"), QStringLiteral("CoreModules"),
                                             QStringLiteral("withhold")))));
    QSignalSpy disconnected(connection.link.get(), &HbTcpProtocol::disconnected);
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(kSimulatorId));
    Outcome outcome;
    core.initialise([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_VERIFY_WITH_TIMEOUT(disconnected.count() >= 1, 5000);   // the TCP command time-out, 1000 ms
    QTest::qWait(50);
    QCOMPARE(outcome.total(), 0);
}

void tst_HbGadgetModuleCore_::otherGadgetsIdIsWarned()
{
    // Created before the chain starts, so that the warning falls among the lines it returns.
    const test::LogReader log;
    Connection connection;
    QVERIFY(connection.start(QJsonObject()));
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(QStringLiteral("11:22:33:44:55:66")));
    Outcome outcome;
    core.initialise([&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(outcome.failures, 1);
    const QStringList warnings = log.newLines().filter(QStringLiteral("[WARNING] [hardware.GadgetModuleCore_]"));
    // Exactly one line is allowed; it must name both the id the gadget gave and the id that was
    // expected.
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.at(0).contains(kSimulatorId));
    QVERIFY(warnings.at(0).contains(QStringLiteral("11:22:33:44:55:66")));
}

void tst_HbGadgetModuleCore_::setTime_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    QTest::newRow("UTC afternoon") << QDateTime(QDate(2025, 5, 6), QTime(14, 3, 9), Qt::UTC) << "2025-05-06T14:03:09Z"
                                   << false;
    // 23:59:59 at an offset of 3600 seconds is 22:59:59 UTC. The row itself calls toUTC(), so
    // setTime() is given a UTC time here too.
    QTest::newRow("local time converted by the caller")
        << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 3600).toUTC() << "2025-12-31T22:59:59Z"
        << false;
    QTest::newRow("refused") << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC) << "2026-01-02T03:04:05Z" << true;
}

void tst_HbGadgetModuleCore_::setTime()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QFETCH(bool, refused);

    Connection connection;
    QVERIFY(connection.start(refused ? withFault(fault(QStringLiteral("set_parameter"), QStringLiteral("CoreTime"),
                                                       QStringLiteral("refuse")))
                                     : QJsonObject()));
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(kSimulatorId));
    Outcome init;
    core.initialise([&init] { ++init.successes; }, [&init] { ++init.failures; });
    // The clock is set only after the chain has succeeded, and its callbacks are counted in a
    // separate Outcome so that the two results don't mix.
    QTRY_COMPARE(init.successes, 1);

    Outcome outcome;
    core.setTime(time, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(outcome.total(), 1);
    QCOMPARE(outcome.failures, refused ? 1 : 0);
    // Compares the whole command, which works because QJsonObject writes its keys in sorted order.
    // It holds for the refused row too, since the text is sent before the refusal.
    QVERIFY2(connection.received().contains(
                 QStringLiteral("{\"argument\":\"CoreTime\",\"command\":\"set_parameter\",\"value\":\"%1\"}").arg(text)),
             qPrintable(connection.received()));
}

// Both callbacks are null, and the chain has not been run, so the command goes out on a link that
// is merely open.
void tst_HbGadgetModuleCore_::setTimeWithoutCallbacks()
{
    Connection connection;
    QVERIFY(connection.start(QJsonObject()));
    HbGadgetModuleCore_ core(connection.link.get(), *HbGadgetInfo::addressFromString(kSimulatorId));
    core.setTime(QDateTime(QDate(2025, 5, 6), QTime(1, 2, 3), Qt::UTC), nullptr, nullptr);
    // With no callback to wait for, the test waits until the simulator has sent its answer, a tx
    // line that mentions CoreTime.
    QVERIFY(connection.simulator.waitFor([](const QList<QJsonObject> &lines) {
        for (const QJsonObject &line : lines) {
            if (line.value(QStringLiteral("dir")).toString() == QLatin1String("tx")
                && line.value(QStringLiteral("plain")).toString().contains(QStringLiteral("CoreTime")))
                return true;
        }
        return false;
    }));
    QTest::qWait(50);   // the answer arrives and is ignored
    // An empty queue shows that the answer was matched to its command and the command removed,
    // although nobody was told.
    QCOMPARE(connection.link->queuedCommands(), 0);
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleCore_)
#include "tst_HbGadgetModuleCore_.moc"
