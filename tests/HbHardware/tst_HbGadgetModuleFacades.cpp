// SPDX-License-Identifier: MIT
// The module facades: forwarding while their module lives, fixed answers once it is gone,
// DISCONNECTED given before the call returns.
#include "HbHardware/HbGadgetModuleCore.h"
#include "HbHardware/HbGadgetModuleDesk.h"
#include "HbHardware/HbGadgetModuleRecorder.h"
#include "HbHardware/HbGadgetModuleSensors.h"
#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"
#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"
#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"

#include "GadgetLink.h"
#include "common/TemporaryProfile.h"

#include <QDateTime>
#include <QTest>

using namespace detail::modules;

namespace {

// Counts the callbacks of desk commands and when they came.
struct DeskCalls
{
    int successes = 0;
    QList<int> failures;
    HbGadgetModuleDesk::Success success()
    {
        return [this] { ++successes; };
    }
    HbGadgetModuleDesk::Failure failure()
    {
        return [this](HbGadgetModuleDeskError::Flag error) { failures << int(error); };
    }
};

// Every desk command once, as a table of calls.
QList<std::function<void(const HbGadgetModuleDesk &, DeskCalls &)>> deskCommands()
{
    return {
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) { desk.goToSitting(calls.success(), calls.failure()); },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) { desk.goToStanding(calls.success(), calls.failure()); },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) { desk.setSittingHeight(700, calls.success(), calls.failure()); },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) { desk.setStandingHeight(1100, calls.success(), calls.failure()); },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) {
            desk.setMotion(HbGadgetModuleDeskMotion::STOP, calls.success(), calls.failure());
        },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) {
            desk.respondToSave(HbGadgetModuleDeskSave::CANCEL, calls.success(), calls.failure());
        },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) {
            desk.setDisplayUnits(HbGadgetModuleDeskDisplayUnits::CM, calls.success(), calls.failure());
        },
        [](const HbGadgetModuleDesk &desk, DeskCalls &calls) { desk.setShowUpdownControls(false, calls.success(), calls.failure()); },
    };
}

class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void onInt(int) {}
};

// The gone behaviour, the same for a default facade and one whose module went.
void verifyGoneDesk(const HbGadgetModuleDesk &desk)
{
    QVERIFY(!desk.isValid());
    QCOMPARE(desk.height(), -1);
    QCOMPARE(desk.standingHeight(), -1);
    QCOMPARE(desk.sittingHeight(), -1);
    QCOMPARE(desk.position(), HbGadgetModuleDeskPosition::INVALID_VALUE);
    QCOMPARE(desk.motion(), HbGadgetModuleDeskMotion::INVALID_VALUE);
    QCOMPARE(desk.action(), HbGadgetModuleDeskAction::INVALID_VALUE);
    QCOMPARE(desk.collisionDetected(), HbGadgetModuleDeskCollision::INVALID_VALUE);
    QCOMPARE(desk.displayUnits(), HbGadgetModuleDeskDisplayUnits::INVALID_VALUE);
    QVERIFY(desk.deskErrors().isEmpty());
    QVERIFY(!desk.status().connected);
    QVERIFY(desk.status().controller.isEmpty());
    const HbGadgetModuleDesk::HeightsSavable savable = desk.heightsSavable();
    QVERIFY(!savable.standing && !savable.sitting);
    QCOMPARE(savable.standingReason, HbGadgetModuleDeskSavableReason::DISCONNECTED);
    QCOMPARE(savable.sittingReason, HbGadgetModuleDeskSavableReason::DISCONNECTED);
    Receiver receiver;
    QVERIFY(!desk.connectToHeightEvent(&receiver, SLOT(onInt(int))));
    QVERIFY(!desk.connectToStandingHeightEvent(&receiver, SLOT(onInt(int))));
    QVERIFY(!desk.connectToStatusEvent(&receiver, SLOT(onInt(int))));
    for (const auto &command : deskCommands()) {
        DeskCalls calls;
        command(desk, calls);
        // At once, before the call returned.
        QCOMPARE(calls.failures, QList<int> {int(HbGadgetModuleDeskError::DISCONNECTED)});
        QCOMPARE(calls.successes, 0);
    }
    desk.goToSitting(nullptr, nullptr);   // nothing to call: returns normally
}

} // namespace

class tst_HbGadgetModuleFacades : public QObject
{
    Q_OBJECT
private slots:
    void defaultFacades();
    void liveDeskForwardsThenGoes();
    void liveRecorderAndSensorsThenGo();
};

void tst_HbGadgetModuleFacades::defaultFacades()
{
    verifyGoneDesk(HbGadgetModuleDesk());

    const HbGadgetModuleCore core;
    QVERIFY(!core.isValid());
    QCOMPARE(core.getFirmwareVersion().number, 0);
    QVERIFY(core.getFirmwareVersion().branch.isEmpty());
    QCOMPARE(core.getModelNumber(), HbGadgetModelNumber());
    int coreCalls = 0;
    core.setTime(QDateTime::currentDateTimeUtc(), [&coreCalls] { ++coreCalls; }, [&coreCalls] { ++coreCalls; });
    QCOMPARE(coreCalls, 0);

    const HbGadgetModuleRecorder recorder;
    QVERIFY(!recorder.isValid());
    QList<int> errors;
    int successes = 0;
    recorder.getRecord([&successes](const HbGadgetModuleRecorder::Record &) { ++successes; },
                       [&errors](HbGadgetModuleRecorderError::Flag error) { errors << int(error); });
    recorder.acknowledgeRecord(1, [&successes] { ++successes; },
                               [&errors](HbGadgetModuleRecorderError::Flag error) { errors << int(error); });
    QCOMPARE(errors, (QList<int> {0, 0}));
    QCOMPARE(successes, 0);
    recorder.getRecord(nullptr, nullptr);

    const HbGadgetModuleTemperatureHumidity temperature;
    QVERIFY(!temperature.isValid());
    QVERIFY(!temperature.getTemperatureHumidity().valid);
    QCOMPARE(temperature.getTemperatureHumidity().error, HbGadgetModuleTemperatureHumidityError::DISCONNECTED);
    const HbGadgetModuleLightLevel light;
    QVERIFY(!light.isValid());
    QVERIFY(!light.getLightLevel().valid);
    QCOMPARE(light.getLightLevel().error, HbGadgetModuleLightLevelError::DISCONNECTED);
}

void tst_HbGadgetModuleFacades::liveDeskForwardsThenGoes()
{
    test::GadgetLink link;
    QVERIFY(link.start(QJsonObject()));
    auto module = QSharedPointer<HbGadgetModuleDesk_>::create(link.link.get());
    int initialised = 0;
    module->initialise([&initialised] { initialised = 1; }, [&initialised] { initialised = -1; });
    QTRY_COMPARE(initialised, 1);

    const HbGadgetModuleDesk desk(module.toWeakRef());
    const HbGadgetModuleDesk copy = desk;
    QVERIFY(copy.isValid());
    QCOMPARE(copy.height(), 720);
    QCOMPARE(copy.position(), HbGadgetModuleDeskPosition::SITTING);
    Receiver receiver;
    QVERIFY(copy.connectToHeightEvent(&receiver, SLOT(onInt(int))));
    for (const auto &command : deskCommands()) {
        DeskCalls calls;
        command(copy, calls);
        QCOMPARE(calls.successes + calls.failures.size(), 0);   // only once the gadget answers
        QTRY_COMPARE(calls.successes + calls.failures.size(), 1);
        QCOMPARE(calls.successes, 1);
    }

    module.reset();   // the connection let its module go
    verifyGoneDesk(copy);
    verifyGoneDesk(desk);
}

void tst_HbGadgetModuleFacades::liveRecorderAndSensorsThenGo()
{
    test::GadgetLink link;
    QVERIFY(link.start({{"recorder", QJsonArray {QJsonObject {{"date", "2025-05-05"}, {"key", 9}}}}}));
    auto recorderModule = QSharedPointer<HbGadgetModuleRecorder_>::create(link.link.get());
    auto temperatureModule = QSharedPointer<HbGadgetModuleTemperatureHumidity_>::create(link.link.get());
    const HbGadgetModuleRecorder recorder(recorderModule.toWeakRef());
    const HbGadgetModuleTemperatureHumidity temperature(temperatureModule.toWeakRef());
    QVERIFY(recorder.isValid());
    int key = -1;
    recorder.getRecord([&key](const HbGadgetModuleRecorder::Record &record) { key = record.key; },
                       [](HbGadgetModuleRecorderError::Flag) {});
    QTRY_COMPARE(key, 9);
    QCOMPARE(temperature.getTemperatureHumidity().humidity, 40);

    recorderModule.reset();
    temperatureModule.reset();
    QVERIFY(!recorder.isValid());
    QList<int> errors;
    recorder.getRecord([](const HbGadgetModuleRecorder::Record &) { QFAIL("no record from a gone module"); },
                       [&errors](HbGadgetModuleRecorderError::Flag error) { errors << int(error); });
    QCOMPARE(errors, QList<int> {int(HbGadgetModuleRecorderError::DISCONNECTED)});
    QCOMPARE(temperature.getTemperatureHumidity().error, HbGadgetModuleTemperatureHumidityError::DISCONNECTED);
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleFacades)
#include "tst_HbGadgetModuleFacades.moc"
