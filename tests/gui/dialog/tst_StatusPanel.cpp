// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbDuration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/widget/ButtonProgressBar.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using gui::dialog::StatusPanel;
using gui::widget::ButtonProgressBar;

class tst_StatusPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonProgressBar();
    void construction();
    void doNotDisturbText_data();
    void doNotDisturbText();
    void score_data();
    void score();
    void sitStandText_data();
    void sitStandText();
    void sitStandLooks();
    void visibility_data();
    void visibility();
    void breakTexts();
    void takenLook();
    void takenWellbeingBreakEndsIgnoredMicroBreak();
    void dailyUsage();
    void layoutByOrientationAndCollapse();
    void opacityFollowsThePointer();
    void closeAndPointer();

private:
    static ButtonProgressBar *bar(const StatusPanel &panel, const char *name)
    {
        return panel.findChild<ButtonProgressBar *>(QLatin1String(name));
    }
    static QString text(const ButtonProgressBar *bar)
    {
        return bar->progressBar()->findChild<QLabel *>(QStringLiteral("Text"))->text();
    }
    static QPushButton *button(const StatusPanel &panel, const char *name)
    {
        return panel.findChild<QPushButton *>(QLatin1String(name));
    }
    void setDoNotDisturb(bool on, int secondsLeft = 0);

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_StatusPanel::initTestCase()
{
    state::MachineMicropause_::instance()->initialize();
    state::MachineRestBreak_::instance()->initialize();
    state::MachineDailyLimit_::instance()->initialize();
    state::MachineDoNotDisturb_::instance()->initialize();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    sitStand->initialize();
    sitStand->addTimer(HbSitStandTimer::SITTING_ACTIVITY);
    sitStand->addTimer(HbSitStandTimer::STANDING_ACTIVITY);
}

void tst_StatusPanel::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    for (int id : {HbAction::DOVETREL_MICROPAUSE_TAKE, HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::SITSTAND_TAKE,
                   HbAction::SITSTAND_TAKE_AUTOADJUSTDESK,
                   HbAction::DO_NOT_DISTURB_RESTORE, HbAction::VIEW_WELLBEING_REPORT_ONLINE,
                   HbAction::SHOW_DIALOG_MAIN, HbAction::SEND_SUPPORT_EMAIL, HbAction::HIDE_STATUSPANEL_REQUEST,
                   HbAction::SHOW_ONBOARDING})
        m_actions->add(id, QStringLiteral("Action %1").arg(id));
    m_actions->add(HbAction::DO_NOT_DISTURB)->setCheckable(true);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, int(HbStatusPanelDisplay::DEFAULT));
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::HORIZONTAL));
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, false);
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    for (HbStateMachine *machine : std::initializer_list<HbStateMachine *>{
             state::MachineMicropause_::instance(), state::MachineRestBreak_::instance(),
             state::MachineDailyLimit_::instance(), state::MachineDoNotDisturb_::instance(),
             state::SitStandMachine_::instance()})
        machine->setEnabled(true);
    state::MachineMicropause_::instance()->setCurrentStateId(HbBreakState::INTERVAL);
    state::MachineRestBreak_::instance()->setCurrentStateId(HbBreakState::INTERVAL);
    setDoNotDisturb(false);
    state::SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::SITTING);
}

void tst_StatusPanel::cleanup()
{
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_StatusPanel::setDoNotDisturb(bool on, int secondsLeft)
{
    state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    machine->setCurrentStateId(on ? StateMachineDoNotDisturbState::DO_NOT_DISTURB
                                  : StateMachineDoNotDisturbState::USAGE);
    machine->setRestoreTimestamp(m_clock->now().addSecs(secondsLeft));
    if (QAction *action = actionById(HbAction::DO_NOT_DISTURB))
        action->setChecked(on);
}

void tst_StatusPanel::buttonProgressBar()
{
    QWidget parent;
    ButtonProgressBar known(HbAction::DOVETREL_MICROPAUSE_TAKE, &parent);
    actionById(HbAction::DOVETREL_MICROPAUSE_TAKE)->setToolTip(QStringLiteral("Take a micro-break"));
    ButtonProgressBar withTip(HbAction::DOVETREL_MICROPAUSE_TAKE, &parent);
    QCOMPARE(withTip.button()->toolTip(), QStringLiteral("Take a micro-break"));
    QCOMPARE(withTip.button()->size(), QSize(27, 27));
    QCOMPARE(withTip.progressBar()->objectName(), QStringLiteral("ProgressBar"));
    QCOMPARE(withTip.button()->actionId(), int(HbAction::DOVETREL_MICROPAUSE_TAKE));
    QCOMPARE(withTip.progressBar()->actionId(), int(HbAction::DOVETREL_MICROPAUSE_TAKE));
    QCOMPARE(withTip.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);

    // An unknown id: no tip, no action.
    ButtonProgressBar unknown(9999, &parent);
    QVERIFY(unknown.button()->toolTip().isEmpty());
    QCOMPARE(unknown.button()->actionId(), 0);

    // Hiding the bar keeps the button.
    parent.show();
    withTip.setProgressVisible(false);
    QVERIFY(withTip.button()->isVisible());
    QCOMPARE(withTip.button()->size(), QSize(27, 27));
    QVERIFY(!withTip.progressBar()->isVisible());
}

void tst_StatusPanel::construction()
{
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 80);
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    StatusPanel panel(nullptr);
    QCOMPARE(panel.objectName(), QStringLiteral("DialogStatusPanel"));
    QVERIFY(panel.isVisible());
    QVERIFY(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(panel.testAttribute(Qt::WA_MouseTracking));
    QCOMPARE(panel.windowOpacity(), 0.8);
    QCOMPARE(panel.positionPolicy(), HbDialogPositionPolicy::RESTORE);
    QCOMPARE(panel.fallbackPositionPolicy(), HbDialogPositionPolicy::TOP_CENTER);
    QCOMPARE(panel.stickyEdgePolicy(), HbDialogStickyEdgePolicy::ENABLE);
    QCOMPARE(panel.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("FrameBackground")));
    QVERIFY(button(panel, "ButtonClose")->isHidden());
    QCOMPARE(button(panel, "ButtonWellbeingScore")->size(), QSize(27, 27));
    const struct {
        const char *name;
        int action;
        const char *tip;
    } bars[] = {
        {"ProgressDoNotDisturb", HbAction::DO_NOT_DISTURB_RESTORE, "Time left until on-screen reminders resume"},
        {"ProgressMicropause", HbAction::DOVETREL_MICROPAUSE_TAKE, "Computer use left until next Micro-break"},
        {"ProgressRestBreak", HbAction::DOVETREL_RESTBREAK_TAKE, "Computer use left until next Wellbeing break"},
        {"ProgressDailyLimit", 0, "Computer use so far today"},
        {"ProgressSitStand", HbAction::SITSTAND_TAKE, "Computer use left until next position change"},
    };
    for (const auto &expected : bars) {
        const ButtonProgressBar *shown = bar(panel, expected.name);
        QVERIFY2(shown, expected.name);
        QCOMPARE(shown->button()->actionId(), expected.action);
        QCOMPARE(shown->progressBar()->toolTip(), QLatin1String(expected.tip));
    }
    QCOMPARE(bar(panel, "ProgressDailyLimit")->toolTip(), QStringLiteral("Daily usage"));
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    panel.updateFrameType();
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("FrameNone")));
}

void tst_StatusPanel::doNotDisturbText_data()
{
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3540 s") << 3540 << QStringLiteral("60 min(s)");
    QTest::newRow("3541 s") << 3541 << QStringLiteral("1 hr");
    QTest::newRow("3600 s") << 3600 << QStringLiteral("1 hr");
    QTest::newRow("3601 s") << 3601 << formatDuration(3661);
    QTest::newRow("90 s") << 90 << QStringLiteral("2 min(s)");
    QTest::newRow("30 s past") << -30 << QStringLiteral("0 min(s)");
}

void tst_StatusPanel::doNotDisturbText()
{
    QFETCH(int, secondsLeft);
    QFETCH(QString, expected);
    setDoNotDisturb(true, secondsLeft);
    StatusPanel panel(nullptr);
    const ButtonProgressBar *dnd = bar(panel, "ProgressDoNotDisturb");
    QVERIFY(dnd->isVisible());
    QCOMPARE(text(dnd), expected);

    setDoNotDisturb(false);
    panel.onDoNotDisturbUpdated();
    QVERIFY(text(dnd).isEmpty());
    state::MachineDoNotDisturb_::instance()->setEnabled(false);
    panel.onDoNotDisturbUpdated();
    QCOMPARE(text(dnd), QStringLiteral("Disabled"));
}

void tst_StatusPanel::score_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("tip");
    QTest::newRow("-1") << -1.0 << "-" << "no-data" << "Waiting for more data to calculate Wellbeing Score";
    QTest::newRow("1.99") << 1.99 << "2" << "improve-asap" << "Improve ASAP (current wellbeing rating)";
    QTest::newRow("2") << 2.0 << "2" << "improve" << "Improve (current wellbeing rating)";
    QTest::newRow("4.5") << 4.5 << "4.5" << "fair" << "Fair (current wellbeing rating)";
    QTest::newRow("7.99") << 7.99 << "8" << "good" << "Good (current wellbeing rating)";
    QTest::newRow("8.0") << 8.0 << "8" << "excellent" << "Excellent (current wellbeing rating)";
    QTest::newRow("9.14") << 9.14 << "9.1" << "excellent" << "Excellent (current wellbeing rating)";
    QTest::newRow("10") << 10.0 << "10" << "excellent" << "Excellent (current wellbeing rating)";
}

void tst_StatusPanel::score()
{
    QFETCH(double, score);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QString, tip);
    // Through the stored ratings, as the panel reads them.
    auto ratings = QSharedPointer<HbCategoryRatings>::create();
    ratings->overallScore = score;
    HbDataStore_::instance()->saveCategoryRatings(ratings);
    StatusPanel panel(nullptr);
    const QPushButton *scoreButton = button(panel, "ButtonWellbeingScore");
    QCOMPARE(scoreButton->text(), text);
    QCOMPARE(scoreButton->property("score").toString(), property);
    QCOMPARE(scoreButton->toolTip(), tip);
}

void tst_StatusPanel::sitStandText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("resetVisible");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sitting") << int(HbSitStandState::SITTING) << false << formatDuration(1500);
    QTest::newRow("standing") << int(HbSitStandState::STANDING) << false << formatDuration(600);
    QTest::newRow("wrong") << int(HbSitStandState::WRONG) << false << "Position";
    QTest::newRow("wrong standby") << int(HbSitStandState::WRONG_STANDBY) << false << "Position";
    QTest::newRow("warning") << int(HbSitStandState::WARNING) << false << "Change";
    QTest::newRow("taking") << int(HbSitStandState::TAKING) << false << "Adjusting";
    QTest::newRow("error, reset") << int(HbSitStandState::ERROR) << true << "Reset";
    QTest::newRow("error") << int(HbSitStandState::ERROR) << false << "No desk";
    QTest::newRow("error standby") << int(HbSitStandState::ERROR_STANDBY) << false << "No desk";
    QTest::newRow("remote") << int(HbSitStandState::REMOTE_DESKTOP) << false << "Suspended";
    QTest::newRow("configuration") << int(HbSitStandState::DESK_CONFIGURATION) << false << "Setup";
    QTest::newRow("start") << int(HbSitStandState::START) << false << "";
}

void tst_StatusPanel::sitStandText()
{
    QFETCH(int, state);
    QFETCH(bool, resetVisible);
    QFETCH(QString, expected);
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    machine->setTimer(HbSitStandTimer::SITTING_ACTIVITY, 300, 1800, true);
    machine->setTimer(HbSitStandTimer::STANDING_ACTIVITY, 0, 600, false);
    machine->setCurrentStateId(state);
    m_actions->add(HbAction::SITSTAND_RESET_DESK)->setVisible(resetVisible);
    StatusPanel panel(nullptr);
    QCOMPARE(panel.sitStandText(), expected);
    QCOMPARE(text(bar(panel, "ProgressSitStand")), expected);
}

void tst_StatusPanel::sitStandLooks()
{
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    machine->setTimer(HbSitStandTimer::SITTING_ACTIVITY, 300, 1800, true);
    setDoNotDisturb(true, 600);
    StatusPanel panel(nullptr);
    ButtonProgressBar *sitStand = bar(panel, "ProgressSitStand");
    // Sitting during do-not-disturb: the icon (showing the standing picture) stays enabled.
    QVERIFY(sitStand->button()->isEnabled());
    QCOMPARE(sitStand->property("state").toString(), QStringLiteral("disabled"));
    setDoNotDisturb(false);
    panel.onSitStandUpdated();
    QCOMPARE(sitStand->property("state").toString(), QStringLiteral("active"));

    // A desk error with the reset action: text "Reset", icon enabled, state kept.
    QAction *reset = m_actions->add(HbAction::SITSTAND_RESET_DESK);
    machine->setCurrentStateId(HbSitStandState::ERROR);
    panel.onSitStandUpdated();
    QCOMPARE(text(sitStand), QStringLiteral("Reset"));
    QVERIFY(sitStand->button()->isEnabled());
    QCOMPARE(sitStand->property("state").toString(), QStringLiteral("active"));
    reset->setEnabled(false);
    reset->setVisible(false);
    panel.onSitStandUpdated();
    QCOMPARE(text(sitStand), QStringLiteral("No desk"));
    QCOMPARE(sitStand->property("state").toString(), QStringLiteral("disabled"));
}

void tst_StatusPanel::visibility_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("doNotDisturb");
    QTest::addColumn<bool>("hideBreakActions");
    // score, micro-break, wellbeing break, daily usage, sit-stand, do-not-disturb, collapse
    QTest::addColumn<QList<bool>>("expected");
    const int all = HbStatusPanelDisplay::DEFAULT;
    const int noBars = all & ~(HbStatusPanelDisplay::MICROPAUSE | HbStatusPanelDisplay::RESTBREAK
                               | HbStatusPanelDisplay::DAILYLIMIT | HbStatusPanelDisplay::SITSTAND);
    QTest::newRow("default") << all << int(HbModuleAttribute::ALL) << false << false
                             << QList<bool>{true, true, true, true, true, false, true};
    QTest::newRow("default, do not disturb") << all << int(HbModuleAttribute::ALL) << true << false
                                             << QList<bool>{true, true, true, true, true, true, true};
    QTest::newRow("no bars") << noBars << int(HbModuleAttribute::ALL) << false << false
                             << QList<bool>{true, false, false, false, false, false, false};
    QTest::newRow("no bars, do not disturb") << noBars << int(HbModuleAttribute::ALL) << true << false
                                             << QList<bool>{true, false, false, false, false, true, true};
    QTest::newRow("no dashboard") << (all & ~HbStatusPanelDisplay::DASHBOARD) << int(HbModuleAttribute::ALL) << false
                                  << false << QList<bool>{false, true, true, true, true, false, true};
    QTest::newRow("break actions hidden") << all << int(HbModuleAttribute::ALL) << false << true
                                          << QList<bool>{true, false, false, false, true, false, true};
}

void tst_StatusPanel::visibility()
{
    QFETCH(int, options);
    QFETCH(int, attributes);
    QFETCH(bool, doNotDisturb);
    QFETCH(bool, hideBreakActions);
    QFETCH(QList<bool>, expected);
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, options);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    setDoNotDisturb(doNotDisturb, 600);
    if (hideBreakActions) {
        actionById(HbAction::DOVETREL_MICROPAUSE_TAKE)->setVisible(false);
        actionById(HbAction::DOVETREL_RESTBREAK_TAKE)->setVisible(false);
    }
    StatusPanel panel(nullptr);
    const QList<bool> shown{button(panel, "ButtonWellbeingScore")->isVisible(),
                            bar(panel, "ProgressMicropause")->isVisible(),
                            bar(panel, "ProgressRestBreak")->isVisible(),
                            bar(panel, "ProgressDailyLimit")->isVisible(),
                            bar(panel, "ProgressSitStand")->isVisible(),
                            bar(panel, "ProgressDoNotDisturb")->isVisible(),
                            button(panel, "ButtonCollapse")->isVisible()};
    QCOMPARE(shown, expected);
}

void tst_StatusPanel::breakTexts()
{
    state::MachineMicropause_ *machine = state::MachineMicropause_::instance();
    machine->setInterval(600);
    const auto ticks = [machine](int seconds) { return machine->secondsToTicks(seconds); };
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(100), ticks(600), true);
    StatusPanel panel(nullptr);
    ButtonProgressBar *micropause = bar(panel, "ProgressMicropause");
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(500));
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("active"));

    // Past due with alerts off: the time past due, growing.
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(650), ticks(600), true);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(50));
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(651), ticks(600), false);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(51));
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("idle"));

    // A restored machine whose timeout is below its interval never shows a negative time.
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(300), ticks(300), true);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(0));

    // Do-not-disturb greys it; other states show the pause so far; off shows "Disabled".
    actionById(HbAction::DO_NOT_DISTURB)->setChecked(true);
    panel.onMicropauseUpdated();
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("disabled"));
    machine->setCurrentStateId(HbBreakState::TAKING);
    machine->setTimer(HbBreakTimer::IDLE, ticks(12), ticks(20), true);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(12));
    machine->setEnabled(false);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), QStringLiteral("Disabled"));
}

void tst_StatusPanel::takenLook()
{
    state::MachineRestBreak_ *machine = state::MachineRestBreak_::instance();
    machine->setInterval(3000);
    setDoNotDisturb(true, 1200);
    StatusPanel panel(nullptr);
    HbSvgButton *icon = bar(panel, "ProgressRestBreak")->button();
    panel.onRestBreakSignal(HbBreakSignal::TAKEN);
    QVERIFY(panel.isRestBreakTaken());
    QCOMPARE(icon->state(), int(HbSvgButtonState::BREAK_TAKEN));
    for (int seconds : {0, 10, 30}) {
        machine->setTimer(HbBreakTimer::ACTIVITY, machine->secondsToTicks(seconds), machine->secondsToTicks(3000), true);
        panel.onRestBreakUpdated();
        QCOMPARE(icon->state(), int(HbSvgButtonState::BREAK_TAKEN));
    }
    machine->setTimer(HbBreakTimer::ACTIVITY, machine->secondsToTicks(31), machine->secondsToTicks(3000), true);
    panel.onRestBreakUpdated();
    QCOMPARE(icon->state(), int(HbSvgButtonState::DISABLED));
    QVERIFY(!panel.isRestBreakTaken());

    // Without do-not-disturb it returns to its default look; an ignored break clears the flag.
    setDoNotDisturb(false);
    panel.onRestBreakSignal(HbBreakSignal::TAKEN_NATURAL);
    panel.onRestBreakUpdated();
    QCOMPARE(icon->state(), int(HbSvgButtonState::DEFAULT));
    panel.onRestBreakSignal(HbBreakSignal::TAKEN);
    panel.onRestBreakSignal(HbBreakSignal::IGNORED);
    QVERIFY(!panel.isRestBreakTaken());
}

void tst_StatusPanel::takenWellbeingBreakEndsIgnoredMicroBreak()
{
    // Overdue at construction: the ignored looks.
    state::MachineMicropause_::instance()->setOverdue(true);
    state::MachineRestBreak_::instance()->setOverdue(true);
    StatusPanel panel(nullptr);
    state::MachineMicropause_::instance()->setOverdue(false);
    state::MachineRestBreak_::instance()->setOverdue(false);
    const HbSvgButton *micropause = bar(panel, "ProgressMicropause")->button();
    const HbSvgButton *restBreak = bar(panel, "ProgressRestBreak")->button();
    const auto pictures = [](const HbSvgButton *icon) { return icon->stateSet(0); };
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    QCOMPARE(pictures(restBreak), StatusPanel::restBreakIgnoredSet());
    panel.onMicropauseSignal(HbBreakSignal::POSTPONED);
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    panel.onRestBreakSignal(HbBreakSignal::TAKEN);
    QCOMPARE(pictures(micropause), StatusPanel::micropauseSet());
    QCOMPARE(pictures(restBreak), StatusPanel::restBreakSet());
    QCOMPARE(pictures(restBreak).value(HbSvgButtonState::BREAK_TAKEN),
             QStringLiteral(":/images/button-restbreak-taken.svg"));
    panel.onMicropauseSignal(HbBreakSignal::IGNORED);
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    panel.onMicropauseSignal(HbBreakSignal::TAKEN_NATURAL);
    QCOMPARE(pictures(micropause), StatusPanel::micropauseSet());
}

void tst_StatusPanel::dailyUsage()
{
    state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    machine->setTimer(HbBreakTimer::USAGE, machine->secondsToTicks(3725), 0, true);
    machine->setTimer(HbBreakTimer::ACTIVITY, 10, 100, true);
    StatusPanel panel(nullptr);
    ButtonProgressBar *daily = bar(panel, "ProgressDailyLimit");
    panel.onDailyLimitUpdated();
    QCOMPARE(text(daily), formatDuration(3725));
    QCOMPARE(daily->property("state").toString(), QStringLiteral("active"));
    QVERIFY(daily->button()->isEnabled());
    actionById(HbAction::DO_NOT_DISTURB)->setChecked(true);
    panel.onDailyLimitUpdated();
    QCOMPARE(daily->property("state").toString(), QStringLiteral("disabled"));
    QCOMPARE(daily->toolTip(), QStringLiteral("Daily usage (Do not disturb on)"));
    QVERIFY(!daily->button()->isEnabled());
    machine->setEnabled(false);
    panel.onDailyLimitUpdated();
    QCOMPARE(text(daily), QStringLiteral("Disabled"));
    QVERIFY(!daily->progressBar()->isEnabled());
}

void tst_StatusPanel::layoutByOrientationAndCollapse()
{
    StatusPanel panel(nullptr);
    QCOMPARE(panel.property("orientation").toString(), QStringLiteral("horizontal"));
    QCOMPARE(panel.property("collapsed").toBool(), false);
    ButtonProgressBar *micropause = bar(panel, "ProgressMicropause");
    QVERIFY(micropause->progressBar()->isVisible());
    QPushButton *score = button(panel, "ButtonWellbeingScore");
    QPushButton *collapse = button(panel, "ButtonCollapse");
    QPushButton *menu = button(panel, "ButtonMenu");
    QApplication::processEvents();   // the layouts follow the hidden do-not-disturb bar
    // Expanded: 25 px after the score button, 10 px before the menu button.
    QCOMPARE(micropause->geometry().left() - score->geometry().right() - 1, 25);
    QCOMPARE(menu->geometry().left() - collapse->geometry().right() - 1, 10);

    panel.onButtonCollapseClicked();
    QVERIFY(HbDataStore_::instance()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED));
    QCOMPARE(panel.property("collapsed").toBool(), true);
    QVERIFY(!micropause->progressBar()->isVisible());
    QVERIFY(micropause->button()->isVisible());
    QApplication::processEvents();
    QCOMPARE(micropause->geometry().left() - score->geometry().right() - 1, 10);

    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_ORIENTATION,
                                         int(HbSettingStatusPanelOrientation::VERTICAL));
    panel.refresh();
    QCOMPARE(panel.property("orientation").toString(), QStringLiteral("vertical"));
    panel.onButtonCollapseClicked();
    QVERIFY(micropause->progressBar()->isVisible());
    QApplication::processEvents();
    QVERIFY(micropause->geometry().top() > score->geometry().bottom());
    // The collapse and menu buttons sit in the score row, right of the score.
    QVERIFY(collapse->geometry().bottom() < micropause->geometry().top());
    QVERIFY(collapse->geometry().left() > score->geometry().right());
    QVERIFY(menu->geometry().left() > collapse->geometry().right());
}

void tst_StatusPanel::opacityFollowsThePointer()
{
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 60);
    StatusPanel panel(nullptr);
    QCOMPARE(panel.windowOpacity(), 0.6);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&panel, &enter);
    QCOMPARE(panel.windowOpacity(), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    QCOMPARE(panel.windowOpacity(), 0.6);
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    panel.updateOpacity();
    QCOMPARE(panel.windowOpacity(), 1.0);
    QVERIFY(!panel.testAttribute(Qt::WA_MouseTracking));
}

void tst_StatusPanel::closeAndPointer()
{
    StatusPanel panel(nullptr);
    // The window system's close is refused.
    // The window system's close, spontaneous (sendEvent would clear that flag).
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(&panel, &close);
    QVERIFY(!close.isAccepted());
    QVERIFY(panel.isVisible());

    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(2, 2));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_DIALOG_MAIN), 1);
    QApplication::setActiveWindow(&panel);   // shortcuts need their window active
    QTest::keyClick(&panel, Qt::Key_L, Qt::ControlModifier);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SEND_SUPPORT_EMAIL), 1);
    panel.onButtonCloseClicked();
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::HIDE_STATUSPANEL_REQUEST), 1);

    // The welcome balloon's tour button asks for the tour.
    panel.onShowTooltip();
    QPushButton *tour = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        tour = tour ? tour : widget->findChild<QPushButton *>(QStringLiteral("StatusPanelTooltipButtonTour"));
    QVERIFY(tour);
    tour->click();
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_ONBOARDING), 1);

    // A close by the program goes through.
    QVERIFY(panel.close());
    QVERIFY(!panel.isVisible());
}

QM_TEST_WIDGETS_MAIN(tst_StatusPanel)
#include "tst_StatusPanel.moc"
