// SPDX-License-Identifier: MIT
// The desk helper with the desk behind our simulated USB gadget, linked as the client links
// one: input stops a move the helper started, also once its prompt has closed.
#include "rvt/gui/utility/DeskHelper.h"

#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "network/SyncRun.h"
#include "rvt/desk/Controller.h"
#include "rvt/common/SitStandOnSimulatedDesk.h"
#include "rvt/desk/SimulatedDesk.h"
#include "rvt/gui/Controller.h"

#include <QTest>

using rvt::gui::utility::DeskHelper_;
using Action = desk::HbSitStandAction;

class tst_DeskHelperGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void inputAfterClosingWithinGraceStops();

private:
    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_DeskHelperGadget::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::prepareSitStandOnSimulatedDesk());
    // The GUI controller registers the client's drivers; the helper is tested alone.
    rvt::gui::Controller_ *gui = rvt::gui::Controller_::instance();
    QObject::disconnect(desk::Controller_::instance(), nullptr, gui, nullptr);
    QObject::disconnect(DeskHelper_::instance(), nullptr, gui, nullptr);
}

void tst_DeskHelperGadget::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

void tst_DeskHelperGadget::cleanup()
{
    desk::Controller_::instance()->deactivate();
    QVERIFY(!test::SimulatedDesk::desk().isValid());
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DeskHelperGadget::inputAfterClosingWithinGraceStops()
{
    test::SimulatedDesk desk;
    // 10 mm every 100 ms: the move to standing takes seconds.
    QVERIFY(desk.start({}, {}, {{"step", 10}, {"interval", 100}}));
    QVERIFY(desk.link(*m_clock));
    desk::Controller_ *controller = desk::Controller_::instance();
    controller->activate();
    QCOMPARE(controller->driverType(), desk::HbDeskDrivers::QUILLMAREN_DESK);
    DeskHelper_ *helper = DeskHelper_::instance();
    QCOMPARE(helper->sitStandAction(), Action::TO_STANDING);

    // Space or the sit-stand button, then Escape half a second later.
    helper->takeSitStandAction();
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskStanding","command":"set_parameter","value":true})")));
    QTRY_COMPARE(helper->sitStandAction(), Action::PAUSE);
    m_clock->advance(500);
    helper->dialogClosed();

    // A touch of the mouse stops the desk short of its standing height.
    test::scriptedRecorder()->sendMouse(HbInputBackend::LeftDown);
    test::scriptedRecorder()->sendMouse(HbInputBackend::LeftUp);
    QVERIFY2(desk.received(QStringLiteral(R"({"argument":"DeskMotion","command":"set_parameter","value":"stop"})")),
             qPrintable(desk.receivedLines().join(QLatin1Char('\n'))));
    QTRY_VERIFY(helper->sitStandAction() != Action::PAUSE);
    QVERIFY2(controller->height() < 1100, qPrintable(QString::number(controller->height())));
    desk.unlink();
}

QM_TEST_WIDGETS_MAIN(tst_DeskHelperGadget)
#include "tst_DeskHelperGadget.moc"
