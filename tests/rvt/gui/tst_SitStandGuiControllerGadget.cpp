// SPDX-License-Identifier: MIT
// The sit-stand GUI controller with the desk behind our simulated gadget, linked as the
// client links one: a gadget desk without saved heights needs the configuration, and an
// activation pushes the saved heights to the desk.
#include "rvt/gui/Controller.h"

#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "recorder/HbRecorder.h"
#include "rvt/desk/Controller.h"
#include "rvt/common/SitStandOnSimulatedDesk.h"
#include "rvt/desk/SimulatedDesk.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QTest>

using rvt::gui::Controller_;

class tst_SitStandGuiControllerGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gadgetDeskNeedsItsHeights();

private:
    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_SitStandGuiControllerGadget::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::prepareSitStandOnSimulatedDesk());
    // After prepare(), which starts from an empty file.
    QVERIFY(test::declineSitStandWizard());
}

void tst_SitStandGuiControllerGadget::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

void tst_SitStandGuiControllerGadget::gadgetDeskNeedsItsHeights()
{
    test::SimulatedDesk desk;
    QVERIFY(desk.start());
    QVERIFY(desk.link(*m_clock));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store->setSetting(HbSetting::CONNECTED_DESK, false);
    store->setSetting(HbSetting::SITTING_POSITION, 700);
    store->setSetting(HbSetting::STANDING_POSITION, 0);
    Controller_ *controller = Controller_::instance();
    desk::Controller_ *deskController = desk::Controller_::instance();

    // The activation's first tick chooses the linked desk, which has no standing height yet.
    QVERIFY(!controller->activate());
    QVERIFY(!controller->isActive());
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::QUILLMAREN_DESK);

    store->setSetting(HbSetting::STANDING_POSITION, 1100);
    QVERIFY(controller->activate());
    QVERIFY(controller->isActive());
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskSittingHeight","command":"set_parameter","value":700})")));
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskStandingHeight","command":"set_parameter","value":1100})")));
    // The start completion finds the desk connected.
    QList<int> codes;
    connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), this,
            [&codes](const HbRecorderEventDeskPtr &e) { codes << e->eventType(); });
    m_clock->advance(100);
    QVERIFY(codes.contains(131));

    QVERIFY(controller->deactivate());
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::NONE);
    desk.unlink();
}

QM_TEST_WIDGETS_MAIN(tst_SitStandGuiControllerGadget)
#include "tst_SitStandGuiControllerGadget.moc"
