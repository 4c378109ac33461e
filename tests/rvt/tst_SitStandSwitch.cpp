// SPDX-License-Identifier: MIT
// The sit-stand module switch: the analysis handlers it registers, the machine, analysis
// category and stored data following the module attribute, and activation through the
// sit-stand GUI controller, declined or not.
#include "rvt/SitStandController.h"

#include "analysis/HbAnalysisListener.h"
#include "common/Configuration.h"
#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "rvt/analysis/handler/BreaksDaily.h"
#include "rvt/analysis/handler/DeskUse.h"
#include "rvt/analysis/handler/SettingChange.h"
#include "rvt/analysis/handler/UsageDaily.h"
#include "rvt/gui/Controller.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using S = HbSitStandState;

namespace {

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

void setModuleFlag(bool on)
{
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES,
                             on ? int(HbModuleAttribute::ALL_SHOW) : int(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS));
}

// Every sit-stand handler is enabled (true) or every one disabled (false); -1 when mixed.
int sitStandCategory()
{
    int enabled = 0;
    int count = 0;
    for (const HbAnalysisHandlerPtr &handler : HbAnalysisListener_::instance()->handlers()) {
        if (handler->category() != HbAnalysisCategory::SITSTAND)
            continue;
        ++count;
        enabled += handler->isEnabled() ? 1 : 0;
    }
    return enabled == 0 ? 0 : enabled == count ? 1 : -1;
}

void storeSitStandRows()
{
    auto use = HbDataStore_::createRecord<HbDeskUseRecord>();
    use->setTimestamp(QDateTime::currentDateTime());
    use->setEventType(152);
    store()->insertRecord(use);
    auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    usage->setDate(QDate::currentDate());
    store()->insertRecord(usage);
    auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    breaks->setDate(QDate::currentDate());
    store()->insertRecord(breaks);
}

int sitStandRows()
{
    return store()->countRecords<HbDeskUseRecord>(QString()) + store()->countRecords<HbSitStandDailyUsageRecord>(QString())
           + store()->countRecords<HbSitStandDailyBreaksRecord>(QString());
}

} // namespace

class tst_SitStandSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handlersRegisteredInOrder();
    void moduleFlagOffAtStart();
    void moduleFlagOnWhileInactive();
    void activateAndDeactivateOnce();
    void declinedActivation();
    void moduleFlagOffDuringWarning();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    SitStandController_ *m_switch = nullptr;
    state::SitStandMachine_ *m_machine = nullptr;
};

void tst_SitStandSwitch::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    HbEnvironment_::instance()->checkDesktopType();
    QVERIFY(test::declineSitStandWizard());
    m_machine = state::SitStandMachine_::instance();
    m_machine->initialize();
    m_switch = SitStandController_::instance();
}

void tst_SitStandSwitch::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_desk = std::make_unique<test::FakeDeskOnController>();
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store()->setSetting(HbSetting::SITTING_POSITION, 700);
    store()->setSetting(HbSetting::STANDING_POSITION, 1100);
    setModuleFlag(true);
}

void tst_SitStandSwitch::cleanup()
{
    m_switch->deactivate();
    m_clock->advance(200);
    m_desk.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandSwitch::handlersRegisteredInOrder()
{
    QList<HbAnalysisHandlerPtr> handlers;
    for (const HbAnalysisHandlerPtr &handler : HbAnalysisListener_::instance()->handlers()) {
        if (handler->category() == HbAnalysisCategory::SITSTAND)
            handlers << handler;
    }
    QCOMPARE(handlers.size(), 4);
    QVERIFY(handlers.at(0).dynamicCast<rvt::analysis::handler::DeskUse>());
    QVERIFY(handlers.at(1).dynamicCast<rvt::analysis::handler::SettingChange>());
    QVERIFY(handlers.at(2).dynamicCast<rvt::analysis::handler::UsageDaily>());
    QVERIFY(handlers.at(3).dynamicCast<rvt::analysis::handler::BreaksDaily>());
}

void tst_SitStandSwitch::moduleFlagOffAtStart()
{
    storeSitStandRows();
    QCOMPARE(sitStandRows(), 3);
    m_machine->setEnabled(true);
    QAction *setup = actionById(HbAction::SITSTAND_TAKE_DESKERROR);
    QVERIFY(setup);
    setup->setVisible(true);
    setModuleFlag(false);
    m_switch->initialize();
    QVERIFY(!setup->isVisible());
    QVERIFY(!m_machine->isEnabled());
    QCOMPARE(sitStandCategory(), 0);
    QCOMPARE(sitStandRows(), 0);
}

void tst_SitStandSwitch::moduleFlagOnWhileInactive()
{
    m_machine->setEnabled(false);
    storeSitStandRows();
    m_switch->applyEnabledState();
    QVERIFY(m_machine->isEnabled());
    QCOMPARE(sitStandCategory(), 0);
    QCOMPARE(sitStandRows(), 3);
    QVERIFY(m_switch->activate());
    QCOMPARE(sitStandCategory(), 1);
    store()->deleteRecords<HbDeskUseRecord>(QString());
    store()->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    store()->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
}

void tst_SitStandSwitch::activateAndDeactivateOnce()
{
    QSignalSpy changed(m_switch, &SitStandController_::stateChanged);
    QVERIFY(m_switch->activate());
    QVERIFY(m_switch->isActive());
    QVERIFY(rvt::gui::Controller_::instance()->isActive());
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_switch->activate());
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_switch->deactivate());
    QVERIFY(!m_switch->isActive());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(sitStandCategory(), 0);
    // The machine runs again with the module flag, although the GUI controller stopped it.
    QVERIFY(m_machine->isEnabled());
    QVERIFY(m_switch->deactivate());
    QCOMPARE(changed.count(), 2);
}

void tst_SitStandSwitch::declinedActivation()
{
    // The configuration is needed and not forced.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 0);
    m_machine->setEnabled(false);
    QSignalSpy changed(m_switch, &SitStandController_::stateChanged);
    QVERIFY(!m_switch->activate());
    QVERIFY(!m_switch->isActive());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(sitStandCategory(), 0);
    // The module flag is applied all the same.
    QVERIFY(m_machine->isEnabled());
}

void tst_SitStandSwitch::moduleFlagOffDuringWarning()
{
    m_machine->setEnabled(true);
    m_machine->setCurrentStateId(S::SITTING);
    m_machine->switchTo(S::WARNING);
    QCOMPARE(m_machine->currentStateId(), int(S::WARNING));
    setModuleFlag(false);
    m_switch->applyEnabledState();
    QCOMPARE(m_machine->currentStateId(), int(S::START));
    QVERIFY(!m_machine->isEnabled());
    setModuleFlag(true);
    m_switch->applyEnabledState();
    QVERIFY(m_machine->isEnabled());
    QCOMPARE(m_machine->currentStateId(), int(S::START));
}

QM_TEST_WIDGETS_MAIN(tst_SitStandSwitch)
#include "tst_SitStandSwitch.moc"
