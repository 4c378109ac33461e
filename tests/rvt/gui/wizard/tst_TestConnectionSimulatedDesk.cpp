// SPDX-License-Identifier: MIT
// The wizards' connection test page on a desk behind our simulated USB gadget: the link
// manager links it, the client's desk controller loads the gadget desk driver on its next
// tick, and the page completes by itself; pulling the cable takes it back.
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/gui/wizard/DeskError.h"
#include "rvt/gui/wizard/configuration/TestConnection.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbLabelText.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "network/SyncRun.h"
#include "rvt/desk/SimulatedDesk.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

using rvt::gui::wizard::configuration::TestConnection;

namespace {

const QString kNotWorking = QStringLiteral("Connection not working. Check plugs are inserted correctly.");

bool connectedDeskState()
{
    return HbDataStore_::instance()->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK);
}

// Next through the pages, with the answers each page starts with, to the connection test.
TestConnection *walkTo(QWizard &wizard, const QList<int> &ids)
{
    for (const int id : ids) {
        wizard.next();
        if (wizard.currentId() != id)
            return nullptr;
    }
    return qobject_cast<TestConnection *>(wizard.currentPage());
}

} // namespace

class tst_TestConnectionSimulatedDesk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void configurationCompletesWhenDeskLinks();
    void deskErrorWizardEndsWhenDeskLinks();

private:
    // Links the gadget and lets the desk controller's tick and its signals pass.
    bool link(test::SimulatedDesk &desk);

    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_TestConnectionSimulatedDesk::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::SimulatedDesk::prepare());
    // The sit-stand GUI registers the client's own desk drivers; the desk controller's tick
    // then loads the manual desk until a gadget desk is there.
    rvt::gui::Controller_::instance();
    desk::Controller_ *controller = desk::Controller_::instance();
    controller->activate();
    m_clock->advance(250);
    QVERIFY(controller->isManualDriver());
}

void tst_TestConnectionSimulatedDesk::cleanupTestCase()
{
    desk::Controller_::instance()->deactivate();
    QVERIFY(test::finishCloudRun());
}

void tst_TestConnectionSimulatedDesk::cleanup()
{
    QVERIFY(!test::SimulatedDesk::desk().isValid());
    // Back to the manual desk before the next test.
    m_clock->advance(750);
    test::TemporaryProfile::current()->noteTestResult();
}

bool tst_TestConnectionSimulatedDesk::link(test::SimulatedDesk &desk)
{
    if (!desk.start() || !desk.link(*m_clock))
        return false;
    // The next tick, within 500 ms, loads the gadget desk; the listeners hear 250 ms later.
    m_clock->advance(750);
    return desk::Controller_::instance()->driverType() == desk::HbDeskDrivers::QUILLMAREN_DESK;
}

void tst_TestConnectionSimulatedDesk::configurationCompletesWhenDeskLinks()
{
    QPointer<rvt::gui::wizard::Configuration> wizard = new rvt::gui::wizard::Configuration;
    wizard->show();
    // No gadget discovered yet: the workstation questions lead to the cable pages.
    TestConnection *page = walkTo(*wizard, {2, 4, 9, 12, 13});
    QVERIFY(page);
    QVERIFY(!page->isComplete());
    QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
    QCOMPARE(page->statusLabel()->text(), kNotWorking);
    QCOMPARE(page->statusIconFile(), QStringLiteral(":/images/no.svg"));
    QVERIFY(!connectedDeskState());

    test::SimulatedDesk desk;
    QVERIFY(link(desk));
    QVERIFY(page->isComplete());
    QVERIFY(wizard->button(QWizard::NextButton)->isEnabled());
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Connection successful"));
    QCOMPARE(page->statusIconFile(), QStringLiteral(":/images/yes.svg"));
    QVERIFY(page->detailLabel()->text().isEmpty());
    QVERIFY(connectedDeskState());

    // The cable is pulled: the gadget desk says so at once, and the page waits again.
    desk.unlink();
    QVERIFY(!page->isComplete());
    QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
    QCOMPARE(page->statusLabel()->text(), kNotWorking);
    QVERIFY(!connectedDeskState());
    // The manual desk that the next tick loads does not complete it either.
    m_clock->advance(750);
    QVERIFY(desk::Controller_::instance()->isManualDriver());
    QVERIFY(!page->isComplete());
    QCOMPARE(page->statusLabel()->text(), kNotWorking);

    delete wizard;
}

void tst_TestConnectionSimulatedDesk::deskErrorWizardEndsWhenDeskLinks()
{
    rvt::gui::wizard::DeskError wizard;
    wizard.show();
    TestConnection *page = walkTo(wizard, {9, 12, 13});
    QVERIFY(page);
    QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled());

    test::SimulatedDesk desk;
    QVERIFY(link(desk));
    QVERIFY(page->isComplete());
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Connection successful"));
    // Nothing is left to repair: the wizard closes by itself 1500 ms after the desk came.
    QVERIFY(!wizard.button(QWizard::CancelButton)->isEnabled());
    QVERIFY(wizard.isVisible());
    m_clock->advance(1250);
    QVERIFY(!wizard.isVisible());
}

QM_TEST_WIDGETS_MAIN(tst_TestConnectionSimulatedDesk)
#include "tst_TestConnectionSimulatedDesk.moc"
