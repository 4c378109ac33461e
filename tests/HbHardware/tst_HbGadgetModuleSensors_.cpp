// SPDX-License-Identifier: MIT
// The sensor and auxiliary modules against our simulated gadget over TCP: event decoding,
// the motion stream's triples and bound, and the two blocking queries.
#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"

#include "GadgetLink.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QSignalSpy>
#include <QTest>

using namespace detail::modules;

namespace {

QJsonObject gadgetEvent(int after, const QString &argument, const QJsonValue &value)
{
    return {{"after", after}, {"argument", argument}, {"value", value}};
}

} // namespace

class tst_HbGadgetModuleSensors_ : public QObject
{
    Q_OBJECT
private slots:
    void motionStream_data();
    void motionStream();
    void streamKeepsNewest();
    void orientation_data();
    void orientation();
    void otherEventModules();
    void temperatureHumidity_data();
    void temperatureHumidity();
    void lightLevel_data();
    void lightLevel();
    void unansweredQueryFails();
};

void tst_HbGadgetModuleSensors_::motionStream_data()
{
    QTest::addColumn<QJsonArray>("values");
    QTest::addColumn<int>("samples");

    QTest::newRow("seven integers: two samples") << QJsonArray {1, 2, 3, 4, 5, 6, 7} << 2;
    QTest::newRow("empty") << QJsonArray() << 0;
    QTest::newRow("two integers") << QJsonArray {1, 2} << 0;
    QTest::newRow("six") << QJsonArray {1, 2, 3, 4, 5, 6} << 2;
}

void tst_HbGadgetModuleSensors_::motionStream()
{
    QFETCH(QJsonArray, values);
    QFETCH(int, samples);

    test::GadgetLink link;
    QVERIFY(link.start({{"events", QJsonArray {gadgetEvent(300, "MotionStream", values)}}}));
    HbGadgetModuleMotion_ motion(link.link.get());
    QSignalSpy streams(&motion, &HbGadgetModuleMotion_::streamEvent);
    QSignalSpy orientations(&motion, &HbGadgetModuleMotion_::orientationEvent);
    QTRY_COMPARE(streams.count(), 1);
    QCOMPARE(orientations.count(), 0);
    QCOMPARE(motion.stream().size(), samples);
    if (samples == 2) {
        QCOMPARE(motion.stream().at(1).first, 4);
        QCOMPARE(motion.stream().at(1).third, 6);
    }
}

void tst_HbGadgetModuleSensors_::streamKeepsNewest()
{
    QJsonArray values;
    for (int i = 0; i < 3 * 700; ++i)
        values.append(i);
    test::GadgetLink link;
    QVERIFY(link.start({{"events", QJsonArray {gadgetEvent(300, "MotionStream", values), gadgetEvent(310, "MotionStream", values)}}}));
    HbGadgetModuleMotion_ motion(link.link.get());
    QSignalSpy streams(&motion, &HbGadgetModuleMotion_::streamEvent);
    QTRY_COMPARE(streams.count(), 2);
    QCOMPARE(motion.stream().size(), HbGadgetModuleMotion_::kStreamLimit);
    // 1400 samples came: the oldest 400 are gone.
    QCOMPARE(motion.stream().first().first, 400 * 3);
    QCOMPARE(motion.stream().last().third, 3 * 700 - 1);
}

void tst_HbGadgetModuleSensors_::orientation_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("three") << QJsonValue(QJsonArray {10, -20, 30}) << QList<int> {10, -20, 30};
    QTest::newRow("two: third is 0") << QJsonValue(QJsonArray {10, 20}) << QList<int> {10, 20, 0};
    QTest::newRow("not whole: 0") << QJsonValue(QJsonArray {1.5, "x", 3}) << QList<int> {0, 0, 3};
    QTest::newRow("not an array") << QJsonValue("up") << QList<int> {0, 0, 0};
}

void tst_HbGadgetModuleSensors_::orientation()
{
    QFETCH(QJsonValue, value);
    QFETCH(QList<int>, expected);

    test::GadgetLink link;
    QVERIFY(link.start({{"events", QJsonArray {gadgetEvent(300, "MotionOrientation", value)}}}));
    HbGadgetModuleMotion_ motion(link.link.get());
    QSignalSpy orientations(&motion, &HbGadgetModuleMotion_::orientationEvent);
    QTRY_COMPARE(orientations.count(), 1);
    const auto sample = orientations.at(0).at(0).value<HbGadgetModuleMotion::Orientation>();
    QCOMPARE((QList<int> {sample.first, sample.second, sample.third}), expected);
    QVERIFY(motion.stream().isEmpty());
}

void tst_HbGadgetModuleSensors_::otherEventModules()
{
    test::GadgetLink link;
    QVERIFY(link.start({{"events", QJsonArray {gadgetEvent(300, "BluetoothConfirmed", true),
                                               gadgetEvent(305, "BluetoothConfirmed", "yes"),
                                               gadgetEvent(310, "HardwareTestResult", QJsonObject {{"component", "lcd"}, {"passed", true}}),
                                               gadgetEvent(315, "AmbientSound", QJsonObject {{"dBA", 42}}),
                                               gadgetEvent(320, "Rfid", QJsonArray {4, 250, "x"}),
                                               gadgetEvent(325, "Rfid", QJsonArray())}}}));
    HbGadgetModuleBluetooth_ bluetooth(link.link.get());
    HbGadgetModuleHardwareTest_ hardwareTest(link.link.get());
    HbGadgetModuleAmbientSound_ sound(link.link.get());
    HbGadgetModuleRFID_ rfid(link.link.get());
    HbGadgetModuleNFC_ nfc(link.link.get());
    HbGadgetModuleCompass_ compass(link.link.get());
    HbGadgetModuleLED_ led(link.link.get());
    HbGadgetModuleResourceFile_ resourceFile(link.link.get());
    resourceFile.initialise();
    QSignalSpy confirmed(&bluetooth, &HbGadgetModuleBluetooth_::confirmedEvent);
    QSignalSpy results(&hardwareTest, &HbGadgetModuleHardwareTest_::resultEvent);
    QSignalSpy sounds(&sound, &HbGadgetModuleAmbientSound_::ambientSoundEvent);
    QSignalSpy uids(&rfid, &HbGadgetModuleRFID_::uidEvent);
    QTRY_COMPARE(uids.count(), 2);
    QCOMPARE(confirmed.count(), 2);
    QCOMPARE(confirmed.at(0).at(0).toBool(), true);
    QCOMPARE(confirmed.at(1).at(0).toBool(), false);   // not a bool
    QCOMPARE(results.count(), 1);
    const auto result = results.at(0).at(0).value<HbGadgetModuleHardwareTest::Result>();
    QCOMPARE(result.component, QStringLiteral("lcd"));
    QVERIFY(!result.present && !result.run && result.passed);
    QCOMPARE(sounds.count(), 1);
    const auto measurement = sounds.at(0).at(0).value<HbGadgetModuleAmbientSound::AmbientSound>();
    QCOMPARE(measurement.dBA, 42);
    QCOMPARE(measurement.dBC, 0);   // missing
    QCOMPARE(uids.at(0).at(0).value<QList<int>>(), (QList<int> {4, 250, 0}));
    QCOMPARE(uids.at(1).at(0).value<QList<int>>(), QList<int>());
}

void tst_HbGadgetModuleSensors_::temperatureHumidity_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("error");

    const auto refuse = [](const QString &text) {
        return QJsonObject {{"faults", QJsonArray {test::fault("get_parameter", "TemperatureHumidity", "refuse", {{"error", text}})}}};
    };
    QTest::newRow("answered") << QJsonObject() << true << 0;
    QTest::newRow("module_disabled") << refuse("module_disabled") << false << int(HbGadgetModuleTemperatureHumidityError::MODULE_DISABLED);
    QTest::newRow("hardware_failure") << refuse("hardware_failure") << false << int(HbGadgetModuleTemperatureHumidityError::HARDWARE_FAILURE);
    QTest::newRow("upper case: command error") << refuse("HARDWARE_FAILURE") << false << int(HbGadgetModuleTemperatureHumidityError::COMMAND_ERROR);
    QTest::newRow("empty: command error") << refuse("") << false << int(HbGadgetModuleTemperatureHumidityError::COMMAND_ERROR);
}

void tst_HbGadgetModuleSensors_::temperatureHumidity()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(bool, valid);
    QFETCH(int, error);

    test::GadgetLink link;
    QVERIFY(link.start(scenario));
    HbGadgetModuleTemperatureHumidity_ module(link.link.get());
    const auto reading = module.getTemperatureHumidity();
    QCOMPARE(reading.valid, valid);
    if (valid) {
        QCOMPARE(reading.temperature, 21.5);
        QCOMPARE(reading.humidity, 40);
    } else {
        QCOMPARE(int(reading.error), error);
    }
}

void tst_HbGadgetModuleSensors_::lightLevel_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("error");

    const auto refuse = [](const QString &text) {
        return QJsonObject {{"faults", QJsonArray {test::fault("get_parameter", "LightLevel", "refuse", {{"error", text}})}}};
    };
    QTest::newRow("answered") << QJsonObject() << true << 0;
    QTest::newRow("hardware_failure") << refuse("hardware_failure") << false << int(HbGadgetModuleLightLevelError::HARDWARE_FAILURE);
    QTest::newRow("upper case: command error") << refuse("HARDWARE_FAILURE") << false << int(HbGadgetModuleLightLevelError::COMMAND_ERROR);
}

void tst_HbGadgetModuleSensors_::lightLevel()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(bool, valid);
    QFETCH(int, error);

    test::GadgetLink link;
    QVERIFY(link.start(scenario));
    HbGadgetModuleLightLevel_ module(link.link.get());
    const auto reading = module.getLightLevel();
    QCOMPARE(reading.valid, valid);
    if (valid) {
        QCOMPARE(reading.lux, 300);
        QCOMPARE(reading.cct, 4000);
        QCOMPARE(reading.duv, 0.001);
    } else {
        QCOMPARE(int(reading.error), error);
    }
}

void tst_HbGadgetModuleSensors_::unansweredQueryFails()
{
    test::GadgetLink link;
    QVERIFY(link.start({{"faults", QJsonArray {test::fault("get_parameter", "TemperatureHumidity", "withhold")}}}));
    HbGadgetModuleTemperatureHumidity_ module(link.link.get());
    QSignalSpy closed(link.link.get(), &detail::HbHardwareProtocol::disconnected);
    test::ManualClock clock;
    // The clock moves once the query has gone out, from inside the blocking wait.
    QTimer::singleShot(200, [&clock] { clock.advance(1000); });
    const auto reading = module.getTemperatureHumidity();
    QVERIFY(!reading.valid);
    QCOMPARE(reading.error, HbGadgetModuleTemperatureHumidityError::COMMAND_ERROR);
    QVERIFY(closed.count() >= 1);
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleSensors_)
#include "tst_HbGadgetModuleSensors_.moc"
