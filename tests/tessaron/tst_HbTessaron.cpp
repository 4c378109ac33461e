// SPDX-License-Identifier: MIT
// The gadget link manager with USB gadgets simulated on ptys and the cloud service of a test
// server, timers on the test clock: links allowed or not, take-over, a second gadget, the
// connection time-out, the cloud link status, known-gadget records and daily diagnostics.
#include "tessaron/HbTessaron.h"

#include "HbHardware/HbGadgetManager.h"
#include "analysis/HbAnalysisListener.h"
#include "core/HbLogger.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "data/HbGadgetRecord.h"
#include "network/HbSyncController.h"
#include "recorder/HbRecorder.h"

#include "TessaronRig.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"

#include <QSignalSpy>

namespace {
const QString kA = QStringLiteral("11:22:33:44:55:66");   // 18838586676582
const QString kB = QStringLiteral("C0:FF:EE:00:00:02");
const QString kC = QStringLiteral("C0:FF:EE:00:00:03");
const QString kD = QStringLiteral("C0:FF:EE:00:00:04");
const QString kE = QStringLiteral("C0:FF:EE:00:00:05");
const QString kF = QStringLiteral("C0:FF:EE:00:00:06");   // no other test reads its records
const QString kG = QStringLiteral("C0:FF:EE:00:00:07");
const QString kCategory = QStringLiteral("tessaron.Tessaron");

HbTessaron_ *tessaron()
{
    return HbTessaron_::instance();
}

HbGadgetManager_ *gadgets()
{
    return HbGadgetManager_::instance();
}

bool waitLinked(const test::UsbGadget &gadget)
{
    return QTest::qWaitFor([&gadget] { return tessaron()->linkedAddress() == gadget.address(); }, 15000);
}

HbGadgetInformation stored(const QString &address)
{
    return detail::HbGadgetUpdate().readGadgetInformation(test::addressOf(address));
}

// The connection of a gadget ends, as when its cable is pulled.
void pull(const test::UsbGadget &gadget)
{
    gadget.unplug();
    gadgets()->disconnectFromGadget(gadget.address());
}
} // namespace

class tst_HbTessaron : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void linksNotAllowed();
    void linksAllowedLater();
    void linkingWithTheCloud();
    void linkStatusAnswers_data();
    void linkStatusAnswers();
    void deskErrorsShift();
    void secondGadgetAfterTheFirstIsGone();
    void stillPluggedGadgetIsLinkedAgain();
    void connectionTimeout();
    void linksDisallowedWhileLinked();
    void diagnostics_data();
    void diagnostics();
    void setAutoConnectWritesOnce();
    void timedOutGadgetIsLinkedAgainOnce();
    void refusedKeyExchangeIsTriedAgainLater();
    void endlessRecorderIsBounded();
    void noCloudApiNoLink();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::RecordedLinks> m_links;
    std::unique_ptr<test::UsbGadget> m_a;
    std::unique_ptr<test::UsbGadget> m_b;
};

void tst_HbTessaron::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    m_links = std::make_unique<test::RecordedLinks>();
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    m_server->setRules({test::answerEverything()});
    test::signIn(*m_server, false);
    test::installSerialPorts();
    // The application's wiring of the recorder to the analysis.
    HbRecorder_::instance()->start();
    HbAnalysisListener_::instance()->listenTo(HbRecorder_::instance(), SIGNAL(event(HbRecorderEventPtr)));
    QVERIFY(!tessaron()->isAllowed());
    QVERIFY(!tessaron()->hasGadgets());
}

void tst_HbTessaron::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

void tst_HbTessaron::linksNotAllowed()
{
    m_a = std::make_unique<test::UsbGadget>();
    QVERIFY(m_a->start(kA));
    QSignalSpy notAllowed(tessaron(), &HbTessaron_::tessaronsNotAllowed);
    const test::LogReader log;
    m_a->plug();
    m_clock->advance(2000);   // the next serial poll
    QCOMPARE(notAllowed.count(), 1);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Discovered gadget 18838586676582")));
    QVERIFY(tessaron()->hasGadgets());
    QTest::qWait(100);
    QVERIFY(m_a->steps().isEmpty());   // never connected
    QCOMPARE(tessaron()->desiredAddress(), HbGadgetInfo::Address(0));
}

void tst_HbTessaron::linksAllowedLater()
{
    m_server->setRules({test::envelopeRule("GET", "/gadget/" + kA + "/status", {{"Status", 2}}), test::answerEverything()});
    QSignalSpy allowed(tessaron(), &HbTessaron_::tessaronsAllowed);
    QSignalSpy desks(tessaron(), &HbTessaron_::deskChanged);
    QSignalSpy connected(tessaron(), &HbTessaron_::gadgetConnected);
    QSignalSpy linkStatus(tessaron(), &HbTessaron_::gadgetLinkStatus);
    QSignalSpy interrupted(tessaron(), &HbTessaron_::tessaronLinkingCheckingLinkStatusInterrupted);
    QSignalSpy known(tessaron(), &HbTessaron_::knownInfoUpdate);

    HbDataStore_::instance()->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, true);
    emit HbSyncController_::instance()->settingsUpdated();
    QCOMPARE(allowed.count(), 1);
    QCOMPARE(tessaron()->desiredAddress(), m_a->address());
    QVERIFY(waitLinked(*m_a));

    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().at(0).value<HbGadgetInfo::Address>(), m_a->address());
    QCOMPARE(desks.count(), 1);
    QVERIFY(desks.first().at(0).value<HbGadgetModuleDesk>().isValid());
    QVERIFY(tessaron()->getDeskModule().isValid());
    QVERIFY(!tessaron()->isVirtualGadget());
    QCOMPARE(interrupted.count(), 1);   // the link check starts
    QCOMPARE(tessaron()->gadgetUnderLinkCheck(), m_a->address());
    QCOMPARE(tessaron()->tryConnectRemaining(), -1);
    QVERIFY(gadgets()->getDiscoveredGadgets().isEmpty());   // discovery stopped by the take-over
    // Known now, linked automatically from now on; its clock set in UTC.
    QVERIFY(known.count() >= 1);
    QCOMPARE(tessaron()->knownGadgets().value(m_a->address()).name, kA);
    const HbGadgetInformation information = stored(kA);
    QVERIFY(information.autoConnect);
    QCOMPARE(information.connectedInfo.firmwareVersion, -1);
    QCOMPARE(information.connectedInfo.updateStatus, int(HbGadgetUpdateStatus::DANGER));
    QVERIFY(information.lastSeenDate.isValid());
    QVERIFY(m_a->simulator.waitFor([](const QList<QJsonObject> &lines) {
        for (const QJsonObject &line : lines) {
            if (line.value("plain").toString().contains("CoreTime"))
                return true;
        }
        return false;
    }));

    // The cloud service says it is not linked yet: the dialog's cue.
    QVERIFY(test::finishCloudRun());
    QCOMPARE(linkStatus.count(), 1);
    QCOMPARE(linkStatus.first().at(0).toInt(), 2);

    // Nothing changed: nothing happens.
    emit HbSyncController_::instance()->settingsUpdated();
    QCOMPARE(allowed.count(), 1);
    QCOMPARE(tessaron()->linkedAddress(), m_a->address());
}

void tst_HbTessaron::linkingWithTheCloud()
{
    const QString status = "/gadget/" + kA + "/status";
    m_server->setRules({test::envelopeRule("GET", status, {{"Status", 2}}, 1),
                        test::envelopeRule("GET", "/gadget/" + kA + "/link", {{"Url", "https://cloud.example/link/7"}}),
                        test::envelopeRule("GET", status, {{"Status", 1}}), test::answerEverything()});
    QSignalSpy linkStatus(tessaron(), &HbTessaron_::gadgetLinkStatus);
    m_links->clear();
    tessaron()->linkGadget();
    QVERIFY(test::finishCloudRun());
    // The page opens through the one opener; the confirmation ends it.
    QCOMPARE(m_links->urls(), QList<QUrl> {QUrl("https://cloud.example/link/7")});
    QCOMPARE(linkStatus.count(), 1);
    QCOMPARE(linkStatus.first().at(0).toInt(), 1);

    // A page that is no web page is not opened.
    m_links->clear();
    emit HbSaasApiController_::instance()->gadgetLinkStart(kA, QStringLiteral("file:///etc/passwd"));
    QVERIFY(m_links->urls().isEmpty());
}

void tst_HbTessaron::linkStatusAnswers_data()
{
    QTest::addColumn<bool>("completion");   // else a status answer
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("emitted");

    QTest::newRow("status LINKED: nothing") << false << kA << 1 << QList<int>();
    QTest::newRow("status UNLINKED") << false << kA << 2 << QList<int> {2};
    QTest::newRow("status NOT_EXIST") << false << kA << 0 << QList<int> {0};
    QTest::newRow("status of another gadget") << false << kB << 2 << QList<int>();
    QTest::newRow("status of no address") << false << "11:22:33" << 2 << QList<int>();
    QTest::newRow("completion LINKED") << true << kA << 1 << QList<int> {1};
    QTest::newRow("completion 4: a linking error") << true << kA << 4 << QList<int> {200};
    QTest::newRow("completion of another gadget") << true << kB << 1 << QList<int>();
}

void tst_HbTessaron::linkStatusAnswers()
{
    QFETCH(bool, completion);
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QList<int>, emitted);
    QSignalSpy linkStatus(tessaron(), &HbTessaron_::gadgetLinkStatus);
    if (completion)
        emit HbSaasApiController_::instance()->gadgetLinkComplete(address, status);
    else
        emit HbSaasApiController_::instance()->gadgetStatus(address, status);
    QList<int> seen;
    for (const QList<QVariant> &arguments : linkStatus)
        seen << arguments.at(0).toInt();
    QCOMPARE(seen, emitted);
}

void tst_HbTessaron::deskErrorsShift()
{
    using Errors = HbGadgetModuleDesk::DeskErrors;
    tessaron()->onDeskErrors(Errors {{5, QStringLiteral("E05")}});
    tessaron()->onDeskErrors(Errors {{3, QStringLiteral("E03")}, {9, QStringLiteral("E09")}});
    HbConnectedGadgetInfo live = tessaron()->connectedInfo();
    QCOMPARE(live.value("ErrorNow").toInt(), 3);
    QCOMPARE(live.value("ErrorDescriptionNow").toString(), QStringLiteral("E03"));
    QCOMPARE(live.value("ErrorLast").toInt(), 5);
    QCOMPARE(live.value("ErrorDescriptionLast").toString(), QStringLiteral("E05"));

    tessaron()->onDeskErrors(Errors());
    live = tessaron()->connectedInfo();
    QVERIFY(!live.has("ErrorNow") && !live.has("ErrorDescriptionNow"));
    QCOMPARE(live.value("ErrorLast").toInt(), 3);
    QCOMPARE(live.value("ErrorDescriptionLast").toString(), QStringLiteral("E03"));
    // The linked gadget's record carries the same four fields.
    const HbConnectedGadgetInfo record = stored(kA).connectedInfo;
    QVERIFY(!record.has("ErrorNow"));
    QCOMPARE(record.value("ErrorLast").toInt(), 3);
    QCOMPARE(record.toJson().value("ErrorDescriptionLast").toString(), QStringLiteral("E03"));
}

void tst_HbTessaron::secondGadgetAfterTheFirstIsGone()
{
    m_b = std::make_unique<test::UsbGadget>();
    QVERIFY(m_b->start(kB));
    m_b->plug();
    m_clock->advance(4000);   // no discovery while a gadget is linked
    QTest::qWait(100);
    QVERIFY(m_b->steps().isEmpty());

    QSignalSpy desks(tessaron(), &HbTessaron_::deskChanged);
    QSignalSpy disconnected(tessaron(), &HbTessaron_::gadgetDisconnected);
    QSignalSpy interrupted(tessaron(), &HbTessaron_::tessaronLinkingCheckingLinkStatusInterrupted);
    pull(*m_a);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.first().at(0).value<HbGadgetInfo::Address>(), m_a->address());
    QCOMPARE(desks.count(), 1);
    QVERIFY(!desks.first().at(0).value<HbGadgetModuleDesk>().isValid());
    QCOMPARE(interrupted.count(), 1);
    // The restarted discovery found the second one at once.
    QCOMPARE(tessaron()->desiredAddress(), m_b->address());
    QVERIFY(waitLinked(*m_b));
    QCOMPARE(desks.count(), 2);
    QCOMPARE(tessaron()->knownGadgets().keys(), (QList<HbGadgetInfo::Address> {m_a->address(), m_b->address()}));
    QVERIFY(test::finishCloudRun());
}

void tst_HbTessaron::stillPluggedGadgetIsLinkedAgain()
{
    // The connection ends, the cable stays: discovery reports it again and it is taken back.
    QSignalSpy connected(tessaron(), &HbTessaron_::gadgetConnected);
    gadgets()->disconnectFromGadget(m_b->address());
    QCOMPARE(tessaron()->linkedAddress(), HbGadgetInfo::Address(0));
    QCOMPARE(tessaron()->desiredAddress(), m_b->address());
    // The port is still held by the ended connection until the next turn: the next poll
    // takes it.
    QTest::qWait(50);
    m_clock->advance(2000);
    QVERIFY(waitLinked(*m_b));
    QCOMPARE(connected.count(), 1);
    QVERIFY(test::finishCloudRun());
}

void tst_HbTessaron::connectionTimeout()
{
    // A gadget that never finishes its initialisation, known with a current update.
    test::UsbGadget c;
    QVERIFY(c.start(kC, {{"faults", QJsonArray {QJsonObject {{"command", "get_parameter"},
                                                             {"argument", "CoreModules"},
                                                             {"kind", "withhold"}}}}}));
    tessaron()->addKnownGadget(c.address(), kC);
    tessaron()->updateLastUpdatedDateAndStatus(c.address(), HbClock::currentDateTime());
    QCOMPARE(tessaron()->knownGadgets().value(c.address()).updateStatus, int(HbGadgetUpdateStatus::OK));
    c.plug();
    pull(*m_b);
    QCOMPARE(tessaron()->desiredAddress(), c.address());
    QCOMPARE(tessaron()->tryConnectRemaining(), HbTessaron_::kConnectTimeout);
    QVERIFY(c.simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("CoreModules");
    }, 15000));
    c.unplug();   // gone for good, so that no poll finds it again

    QSignalSpy timeout(tessaron(), &HbTessaron_::tessaronConnectionTimeout);
    const test::LogReader log;
    m_clock->advance(5000);   // the serial command time-out ends that connection
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Disconnected from %1").arg(c.address())));
    QCOMPARE(tessaron()->linkedAddress(), HbGadgetInfo::Address(0));
    m_clock->advance(HbTessaron_::kConnectTimeout - 5000 - 1);
    QCOMPARE(timeout.count(), 0);
    m_clock->advance(1);
    QCOMPARE(timeout.count(), 1);
    QCOMPARE(tessaron()->knownGadgets().value(c.address()).updateStatus, int(HbGadgetUpdateStatus::DANGER));
    const HbGadgetInformation information = stored(kC);
    QVERIFY(information.lastUpdatedDate.isNull());
    QVERIFY(information.connectedInfo.has("LastUpdated"));
    QVERIFY(information.connectedInfo.toJson().value("LastUpdated").isNull());
}

void tst_HbTessaron::linksDisallowedWhileLinked()
{
    m_b->plug();
    m_clock->advance(2000);
    QVERIFY(waitLinked(*m_b));
    QVERIFY(test::finishCloudRun());

    QSignalSpy allowed(tessaron(), &HbTessaron_::tessaronsAllowed);
    QSignalSpy notAllowed(tessaron(), &HbTessaron_::tessaronsNotAllowed);
    QSignalSpy disconnected(tessaron(), &HbTessaron_::gadgetDisconnected);
    HbDataStore_::instance()->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, false);
    emit HbSyncController_::instance()->settingsUpdated();
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(allowed.count(), 0);
    QVERIFY(notAllowed.count() >= 1);   // the still-plugged gadget, found again
    QCOMPARE(tessaron()->linkedAddress(), HbGadgetInfo::Address(0));
    QCOMPARE(tessaron()->desiredAddress(), HbGadgetInfo::Address(0));
    QVERIFY(gadgets()->isDiscovered(m_b->address()));

    // With nothing under link check, giving up logs no interruption.
    QSignalSpy interrupted(tessaron(), &HbTessaron_::tessaronLinkingCheckingLinkStatusInterrupted);
    const test::LogReader log;
    tessaron()->disconnect();
    QCOMPARE(interrupted.count(), 0);
    QVERIFY(!log.newMessages(kCategory).contains(QStringLiteral("Tessaron link status check interrupted")));

    m_b->unplug();
    m_clock->advance(HbTessaron_::kConnectTimeout);
    HbDataStore_::instance()->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, true);
    emit HbSyncController_::instance()->settingsUpdated();
    QCOMPARE(allowed.count(), 1);
}

void tst_HbTessaron::diagnostics_data()
{
    QTest::addColumn<QJsonArray>("records");
    QTest::addColumn<QJsonArray>("faults");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("rows");            // stored before any acknowledgement
    QTest::addColumn<QStringList>("steps");   // recorder commands
    QTest::addColumn<QString>("line");

    const QJsonObject data {{"resets", 2}, {"uptime", 86400}};
    const QJsonArray three {QJsonObject {{"type", "sensors_daily"}, {"date", "2025-05-04"}, {"key", 11}},
                            QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-05"}, {"key", 12}, {"record", data}},
                            QJsonObject {{"type", "raw_temperature"}, {"date", "2025-05-05"}, {"key", 13}}};
    const QStringList readAll {"get RecorderRecord", "set RecorderRecord", "get RecorderRecord", "set RecorderRecord",
                               "get RecorderRecord", "set RecorderRecord", "get RecorderRecord"};
    // However the reading ends, what it stored is uploaded.
    QTest::newRow("three types: one signal, three acknowledgements, one upload")
        << three << QJsonArray() << 1 << 1 << readAll << QString();
    QTest::newRow("no record: one upload") << QJsonArray() << QJsonArray() << 0 << 0
                                           << QStringList {"get RecorderRecord"} << QString();
    QTest::newRow("wrong_key: reading ends, what it stored is uploaded")
        << three
        << QJsonArray {QJsonObject {{"command", "set_parameter"}, {"argument", "RecorderRecord"}, {"kind", "refuse"},
                                    {"error", "wrong_key"}, {"occurrence", 2}}}
        << 1 << 1 << readAll.mid(0, 4)
        << QStringLiteral("Error acknowledging diagnostics from Tessaron %1 (WRONG_KEY).").arg(kA);
    QTest::newRow("time_not_set: nothing to upload")
        << three
        << QJsonArray {QJsonObject {{"command", "get_parameter"}, {"argument", "RecorderRecord"}, {"kind", "refuse"},
                                    {"error", "time_not_set"}}}
        << 0 << 0 << QStringList {"get RecorderRecord"}
        << QStringLiteral("Error extracting diagnostics from Tessaron %1 (TIME_NOT_SET).").arg(kA);
    // A day that does not exist is stored as the gadget gave it and acknowledged: it holds
    // back none of the records after it.
    QTest::newRow("a day that does not exist: stored, acknowledged, the next one read")
        << QJsonArray {QJsonObject {{"type", "diagnostics"}, {"date", "2025-02-30"}, {"key", 21}, {"record", data}},
                       QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-07"}, {"key", 22}, {"record", data}}}
        << QJsonArray() << 2 << 2 << readAll.mid(2) << QString();
    QTest::newRow("no day at all: acknowledged without being kept, the next one read")
        << QJsonArray {QJsonObject {{"type", "diagnostics"}, {"key", 23}, {"record", data}},
                       QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-08"}, {"key", 24}, {"record", data}}}
        << QJsonArray() << 1 << 1 << readAll.mid(2)
        << QStringLiteral("Diagnostics from Tessaron %1 (key 23) name no day; acknowledged without being kept.").arg(kA);
}

void tst_HbTessaron::diagnostics()
{
    QFETCH(QJsonArray, records);
    QFETCH(QJsonArray, faults);
    QFETCH(int, emitted);
    QFETCH(int, rows);
    QFETCH(QStringList, steps);
    QFETCH(QString, line);

    const QString path = "/gadget/" + kA + "/diagnostics";
    m_server->setRules({test::envelopeRule("POST", path, {}), test::answerEverything()});
    m_server->clearRequests();
    HbDataStore_::instance()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString());
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kA, {{"recorder", records}, {"faults", faults}}));
    QSignalSpy received(tessaron(), &HbTessaron_::gadgetDiagnosticsDailyReceived);
    const test::LogReader log;
    gadget.plug();
    m_clock->advance(2000);
    QVERIFY(waitLinked(gadget));
    const auto recorderSteps = [&gadget] { return gadget.steps().filter(QStringLiteral("RecorderRecord")); };
    QVERIFY(QTest::qWaitFor([&] { return recorderSteps().size() >= steps.size(); }, 10000));
    QTest::qWait(100);
    QCOMPARE(recorderSteps(), steps);
    QCOMPARE(received.count(), emitted);
    QList<QJsonObject> diagnostics;   // the diagnostics records, in the gadget's order
    for (const QJsonValue &record : std::as_const(records)) {
        // Those that name a day: the others are not kept.
        if (record.toObject().value("type").toString() == QLatin1String("diagnostics")
            && record.toObject().contains("date"))
            diagnostics << record.toObject();
    }
    const QJsonObject first = diagnostics.value(0);
    if (emitted > 0) {
        QCOMPARE(received.first().at(0).toString(), first.value("date").toString());
        QCOMPARE(received.first().at(1).toString(), kA);
        QCOMPARE(QJsonDocument::fromJson(received.first().at(2).toByteArray()).object(), first.value("record").toObject());
    }
    // Stored before it was acknowledged; what is not stored is not acknowledged.
    QCOMPARE(HbDataStore_::instance()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString()), rows);
    if (!line.isEmpty())
        QVERIFY2(log.newMessages(kCategory).contains(line), qPrintable(line));
    QCOMPARE(HbSaasApiController_::instance()->queue().contains(HbSaasApiFeatureId::POST_GADGET_DIAGNOSTICS_DAILY)
                 || HbSaasApiController_::instance()->isRunning(),
             true);   // at least the link status check
    QVERIFY(test::finishCloudRun());
    QList<QJsonObject> posts;
    for (const QJsonObject &request : m_server->requests()) {
        if (request.value("method").toString() == "POST")
            posts << request;
    }
    if (emitted > 0) {
        QCOMPARE(posts.size(), diagnostics.size());
        for (int i = 0; i < posts.size(); ++i) {
            QCOMPARE(posts.at(i).value("target").toString(), path);
            const QJsonObject body = QJsonDocument::fromJson(posts.at(i).value("body").toString().toUtf8()).object();
            QCOMPARE(body.keys(), (QStringList {"Data", "DataDate"}));
            QCOMPARE(body.value("DataDate").toString(), diagnostics.at(i).value("date").toString());
            QCOMPARE(body.value("Data").toObject(), diagnostics.at(i).value("record").toObject());
        }
        QCOMPARE(HbDataStore_::instance()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString()), 0);
    } else {
        QVERIFY(posts.isEmpty());
    }
    pull(gadget);
    m_clock->advance(HbTessaron_::kConnectTimeout);
}

void tst_HbTessaron::setAutoConnectWritesOnce()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    const HbGadgetInfo::Address address = test::addressOf(kB);
    tessaron()->setAutoConnect(address, false);
    QVERIFY(!stored(kB).autoConnect);
    test::LogReader log;
    tessaron()->setAutoConnect(address, true);
    tessaron()->setAutoConnect(address, true);
    QCOMPARE(log.newMessages(QStringLiteral("data.DataStore")).filter(QStringLiteral("upsertRecord")).size(), 1);
    QVERIFY(stored(kB).autoConnect);
    // An unknown gadget is not written at all.
    log.mark();
    tessaron()->setAutoConnect(test::addressOf(QStringLiteral("01:02:03:04:05:06")), true);
    QVERIFY(log.newMessages(QStringLiteral("data.DataStore")).filter(QStringLiteral("upsertRecord")).isEmpty());
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbTessaron::timedOutGadgetIsLinkedAgainOnce()
{
    // The first recorder read goes unanswered: the command times out, the port stays listed.
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kD, {{"faults", QJsonArray {QJsonObject {{"command", "get_parameter"},
                                                                  {"argument", "RecorderRecord"},
                                                                  {"kind", "withhold"},
                                                                  {"occurrence", 1}}}}}));
    gadget.plug();
    m_clock->advance(2000);
    QVERIFY(waitLinked(gadget));
    QVERIFY(gadget.simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("RecorderRecord");
    }));

    QSignalSpy ended(gadgets(), &HbGadgetManager_::gadgetDisconnected);
    QSignalSpy disconnected(tessaron(), &HbTessaron_::gadgetDisconnected);
    QSignalSpy connected(tessaron(), &HbTessaron_::gadgetConnected);
    m_clock->advance(5000);   // the serial command time-out
    QCOMPARE(disconnected.count(), 1);
    // The time-out let go of the port, so the restarted discovery takes it back at once,
    // without waiting for the next poll; the old connection's end does not touch the new one.
    QVERIFY(waitLinked(gadget));
    QTest::qWait(200);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(gadgets()->isConnected(gadget.address()));
    QCOMPARE(tessaron()->linkedAddress(), gadget.address());
    QVERIFY(test::finishCloudRun());
    pull(gadget);
    m_clock->advance(HbTessaron_::kConnectTimeout);
}

// A gadget that refuses its first seven key exchanges and takes the eighth: each failed
// connection is followed by another, after a wait that doubles up to its longest, and the
// eighth links it.
void tst_HbTessaron::refusedKeyExchangeIsTriedAgainLater()
{
    constexpr int refusals = 7;
    QJsonArray faults;
    for (int occurrence = 1; occurrence <= refusals; ++occurrence) {
        faults.append(QJsonObject {{"command", "set_parameter"}, {"argument", "CoreEncryptionKey"},
                                   {"kind", "refuse"}, {"occurrence", occurrence}});
    }
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kG, {{"faults", faults}}));
    QSignalSpy taken(gadgets(), &HbGadgetManager_::gadgetLost);   // a connection takes it from the discovered
    QSignalSpy ended(gadgets(), &HbGadgetManager_::gadgetDisconnected);
    const auto linked = [&gadget] { return tessaron()->linkedAddress() == gadget.address(); };
    gadget.plug();

    QList<qint64> attempts;   // when each began, on the test clock from the plug
    constexpr qint64 step = 250;
    for (qint64 elapsed = step; elapsed <= 150000 && !linked(); elapsed += step) {
        m_clock->advance(step);
        if (taken.count() == attempts.size())
            continue;
        QCOMPARE(taken.count(), attempts.size() + 1);
        attempts.append(elapsed);
        // In real time: refused, or linked. The ended connection lets go of the port on the
        // next turn.
        QVERIFY(QTest::qWaitFor([&] { return ended.count() == attempts.size() || linked(); }, 15000));
        QTest::qWait(50);
    }
    QVERIFY(linked());
    QCOMPARE(attempts.size(), refusals + 1);
    QCOMPARE(gadget.steps().count(QStringLiteral("set CoreEncryptionKey")), refusals + 1);
    // No sooner than the wait after each failure, and no later than the serial poll after it.
    for (int i = 1; i < attempts.size(); ++i) {
        const qint64 wait = qMin(qint64(HbTessaron_::kRetryDelay) << (i - 1), qint64(HbTessaron_::kLongestRetryDelay));
        const qint64 gap = attempts.at(i) - attempts.at(i - 1);
        QVERIFY2(gap >= wait && gap <= wait + 2000, qPrintable(QStringLiteral("attempt %1 after %2 ms").arg(i + 1).arg(gap)));
    }
    QVERIFY(test::finishCloudRun());
    pull(gadget);
    m_clock->advance(HbTessaron_::kConnectTimeout);
}

void tst_HbTessaron::endlessRecorderIsBounded()
{
    // A gadget that never runs out of records: it hands the ones it was told to forget out
    // again. Its own address: the day's share is counted per gadget, whatever the
    // connections, and the diagnostics tests read records of kA today.
    const QString path = "/gadget/" + kF + "/diagnostics";
    m_server->setRules({test::envelopeRule("POST", path, {}), test::answerEverything()});
    m_server->clearRequests();
    const QJsonObject data {{"resets", 1}};
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kF, {{"recorder", QJsonArray {QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-05"},
                                                                    {"key", 30}, {"record", data}},
                                                       QJsonObject {{"type", "sensors_daily"}, {"date", "2025-05-05"},
                                                                    {"key", 31}}}},
                              {"recorderEndless", true}}));
    const auto rows = [] {
        return HbDataStore_::instance()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(
            QStringLiteral("MacAddress = :MacAddress"), {{QStringLiteral(":MacAddress"), kF}});
    };
    const auto posts = [this, &path] {
        int count = 0;
        for (const QJsonObject &request : m_server->requests())
            count += request.value("target").toString() == path ? 1 : 0;
        return count;
    };
    test::LogReader log;
    gadget.plug();
    m_clock->advance(2000);
    QVERIFY(waitLinked(gadget));
    const int bound = HbTessaron_::kRecordsPerGadgetAndDay;
    const auto recorderSteps = [&gadget] { return gadget.steps().filter(QStringLiteral("RecorderRecord")); };
    const QString line = QStringLiteral("Read %1 records from Tessaron %2 today; the others wait for another day.")
                             .arg(bound)
                             .arg(kF);
    // The bound's own log line ends the reading; a loaded machine takes minutes to get there.
    // Looked at now and then: the log grows long.
    for (int wait = 0; wait < 800 && !log.newMessages(kCategory).contains(line); ++wait)
        QTest::qWait(250);
    QVERIFY2(log.newMessages(kCategory).contains(line), qPrintable(line));
    // The last acknowledgements follow the line.
    for (int wait = 0; wait < 120 && recorderSteps().size() < 2 * bound; ++wait)
        QTest::qWait(250);
    QTest::qWait(300);
    QCOMPARE(recorderSteps().size(), 2 * bound);   // read and acknowledged, then no more
    // The gadget never ran out of records: what the reading stored is uploaded all the same,
    // and goes.
    QVERIFY(test::finishCloudRun());
    QVERIFY(posts() >= 1);   // an upload another gadget asked for may have taken the row before
    QCOMPARE(rows(), 0);

    // The share is the gadget's for the day: connecting again reads nothing more.
    log.mark();
    pull(gadget);
    m_clock->advance(HbTessaron_::kConnectTimeout);
    gadget.plug();
    m_clock->advance(2000);
    QVERIFY(waitLinked(gadget));
    QVERIFY2(QTest::qWaitFor([&] { return log.newMessages(kCategory).contains(line); }, 10000), qPrintable(line));
    QTest::qWait(300);
    QCOMPARE(recorderSteps().size(), 2 * bound);
    QVERIFY(test::finishCloudRun());
    pull(gadget);
    m_clock->advance(HbTessaron_::kConnectTimeout);
}

void tst_HbTessaron::noCloudApiNoLink()
{
    // The setting allows gadgets, but the server offers no cloud API to link them with.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    HbDataStore_::instance()->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, true);
    emit HbSyncController_::instance()->settingsUpdated();
    QVERIFY(!tessaron()->isAllowed());
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kE));
    QSignalSpy notAllowed(tessaron(), &HbTessaron_::tessaronsNotAllowed);
    gadget.plug();
    m_clock->advance(2000);
    QCOMPARE(notAllowed.count(), 1);
    QTest::qWait(200);
    QVERIFY(gadget.steps().isEmpty());   // never connected
    QCOMPARE(tessaron()->desiredAddress(), HbGadgetInfo::Address(0));
    QCOMPARE(tessaron()->linkedAddress(), HbGadgetInfo::Address(0));

    gadget.unplug();
    m_clock->advance(2000);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 2);
    emit HbSyncController_::instance()->settingsUpdated();
    QVERIFY(tessaron()->isAllowed());
}

QM_TEST_GUILESS_MAIN(tst_HbTessaron)
#include "tst_HbTessaron.moc"
