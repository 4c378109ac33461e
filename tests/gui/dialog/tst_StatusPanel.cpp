// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "app/HbSystemTrayIcon.h"
#include "common/SitStandActivation.h"
#include "common/StatusPanelMachines.h"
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
#include "gui/dialog/EasterEgg.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/easteregg/GameShooter.h"
#include "gui/easteregg/GameWorm.h"
#include "gui/framework/HbBalloonToolTip.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/widget/ButtonProgressBar.h"
#include "rvt/SitStandController.h"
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
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <functional>
#include <memory>

using gui::dialog::StatusPanel;
using gui::widget::ButtonProgressBar;

// Tests the status panel, a small window of break readouts with a menu, against machines that live
// for the whole run. init puts settings, actions, machines and pointer back to a known start
// before each row. A test usually sets a machine's timer or state, builds a panel or calls its
// matching update method, and reads the result through bar(), button() and text(). Delayed actions
// and menu delays run on a manual clock, while layout, painting and deferred deletion need the
// real event loop. Modal menus and games are examined from inside their own loops with
// whenShown().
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
    void unchangedReadoutsCostNothing();
    void layoutByOrientationAndCollapse();
    void windowFollowsItsFrame();
    void opacityFollowsThePointer();
    void closeAndPointer();
    void menuContent_data();
    void menuContent();
    void menuEntries_data();
    void menuEntries();
    void resetLayoutKeepsCollapseAndDisplay();
    void hideEntry();
    void trayMenuWithoutATray();
    void menuOpensAfterRestingOnTheButton();
    void menuClosesAfterThePointerLeaves();
    void rightClickMenuClosesToo();
    void pressOnThePanelClosesTheMenu();
    void gameByOrientation_data();
    void gameByOrientation();
    void panelRemovedWhileAGameIsOpen();
    void oneWrongKeyOpensNothing();
    void welcomeOncePerRun();

private:
    static ButtonProgressBar *bar(const StatusPanel &panel, const char *name)
    {
        // Null when no bar has that name; most callers use the result unchecked, so a renamed bar
        // ends the test hard.
        return panel.findChild<ButtonProgressBar *>(QLatin1String(name));
    }
    static QString text(const ButtonProgressBar *bar)
    {
        // The label is looked up below the progress bar, so both the bar and its label must exist.
        return bar->progressBar()->findChild<QLabel *>(QStringLiteral("Text"))->text();
    }
    static QPushButton *button(const StatusPanel &panel, const char *name)
    {
        return panel.findChild<QPushButton *>(QLatin1String(name));
    }
    void setDoNotDisturb(bool on, int secondsLeft = 0);
    // The menu as text: entries by "|", submenus in brackets, checked entries with "*".
    static QString describe(const QMenu *menu)
    {
        QStringList entries;
        for (QAction *action : menu->actions()) {
            // Hidden entries are left out like separators, so the text holds what a user would
            // see.
            if (action->isSeparator() || !action->isVisible())
                continue;
            // Recurses into submenus, giving for example "Display[Micro-break*|Sit-stand]" for one
            // checked and one unchecked entry.
            if (action->menu())
                entries << action->text() + QLatin1Char('[') + describe(action->menu()) + QLatin1Char(']');
            else
                entries << action->text() + QLatin1String(action->isChecked() ? "*" : "");
        }
        return entries.join(QLatin1Char('|'));
    }
    // The entry of a freshly built menu, by its path of texts.
    static QAction *entry(StatusPanel &panel, const QStringList &path)
    {
        // Building a new menu drops the panel's previous one, so entries obtained by an earlier
        // call must not be used any more.
        panel.createMenu();
        const QMenu *menu = panel.menu();
        QAction *found = nullptr;
        // Walks one level per text: {"Options", "Reset layout"} first finds the submenu's entry
        // and then searches that submenu. A text that is not found leaves no menu to search, so
        // the result is null.
        for (const QString &text : path) {
            found = nullptr;
            for (QAction *action : menu ? menu->actions() : QList<QAction *>())
                found = !found && action->text() == text ? action : found;
            // An entry without a submenu gives null here, which is the wanted end after the last
            // text and a failed search before it.
            menu = found ? found->menu() : nullptr;
        }
        return found;
    }
    // Types keys into the panel's window, as the keyboard does.
    static void type(StatusPanel &panel, const QList<int> &keys)
    {
        // Sent to the window and not to the widget, so that Qt routes each key to whatever has the
        // focus.
        for (const int key : keys)
            QTest::keyClick(panel.windowHandle(), Qt::Key(key));
    }
    // Where the pointer waits when it should touch neither the panel nor its menus.
    static QPoint away() { return QPoint(5, 590); }
    // Acts once the window is up: modal windows and menus run loops of their own.
    static void whenShown(QObject *context, const std::function<QWidget *()> &window,
                          const std::function<void(QWidget *)> &act)
    {
        // Owned by the context: when that object goes, polling stops with it.
        auto *poll = new QTimer(context);
        // An interval of 0 fires whenever the running event loop has nothing else to do, in nested
        // loops of menus and dialogs too.
        poll->setInterval(0);
        // Captured by value, because the timer fires after this function has returned.
        QObject::connect(poll, &QTimer::timeout, context, [poll, window, act] {
            if (QWidget *shown = window()) {
                // Stopped before acting, as the action may run events and would otherwise be
                // entered again. The timer is in the middle of its own signal, so it is deleted
                // later and not at once.
                poll->stop();
                poll->deleteLater();
                act(shown);
            }
        });
        poll->start();
    }

    // Shared by the delayed actions and the menu timers of a row; declared before the actions so
    // that it outlives them.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_StatusPanel::initTestCase()
{
    // The machines are single instances for the whole run; each row only resets their state and
    // never creates them anew.
    test::initializeStatusPanelMachines();
}

void tst_StatusPanel::init()
{
    // The clock comes first, since setDoNotDisturb below already reads the time from it.
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // Each action is named after its id, "Action 76" for id 76, which is how the menu tests
    // recognise the entries.
    for (int id : {HbAction::DOVETREL_MICROPAUSE_TAKE, HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::SITSTAND_TAKE,
                   HbAction::SITSTAND_TAKE_AUTOADJUSTDESK,
                   HbAction::DO_NOT_DISTURB_RESTORE, HbAction::VIEW_WELLBEING_REPORT_ONLINE,
                   HbAction::SHOW_DIALOG_MAIN, HbAction::SEND_SUPPORT_EMAIL, HbAction::HIDE_STATUSPANEL_REQUEST,
                   HbAction::SHOW_ONBOARDING, HbAction::SHOW_SETTINGS_FEATURES, HbAction::SHOW_HELP,
                   HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                   HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY,
                   HbAction::DISPLAY_STATUSPANEL, HbAction::DOVETREL_EXERCISE_START, HbAction::QUIT_USER})
        m_actions->add(id, QStringLiteral("Action %1").arg(id));
    // A desktop with a tray, unless a test says otherwise.
    HbSystemTrayIcon_::setAvailabilityProbe([] { return true; });
    // Only a checkable action can be checked, and both setDoNotDisturb and several tests check
    // this one.
    m_actions->add(HbAction::DO_NOT_DISTURB)->setCheckable(true);
    // The store keeps its values between rows, so whatever a row may change is written again here.
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, int(HbStatusPanelDisplay::DEFAULT));
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::HORIZONTAL));
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, false);
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    store->setSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, true);
    store->setSetting(HbSetting::DO_NOT_DISTURB, int(HbSettingDoNotDisturb::ALL));
    store->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, true);   // no welcome balloon in the way
    // When init fails, Qt Test skips the test function, so no test runs with an inactive sit-stand
    // controller.
    QVERIFY(test::prepareSitStandActivation());
    // Also undoes the deactivation that some menuContent rows leave behind.
    SitStandController_::instance()->onActivate();
    QVERIFY(SitStandController_::instance()->isActive());
    // Parked away from the panel, so that no new panel finds the pointer over itself: hovering
    // changes the opacity and can open the menu.
    QCursor::setPos(away());
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    // Rows switch machines off to see the "Disabled" text, so all five are enabled again.
    for (HbStateMachine *machine : std::initializer_list<HbStateMachine *>{
             state::MachineMicropause_::instance(), state::MachineRestBreak_::instance(),
             state::MachineDailyLimit_::instance(), state::MachineDoNotDisturb_::instance(),
             state::SitStandMachine_::instance()})
        machine->setEnabled(true);
    // Set directly, without pulses: the panel tests need the states and not the way that leads
    // there.
    state::MachineMicropause_::instance()->setCurrentStateId(HbBreakState::INTERVAL);
    state::MachineRestBreak_::instance()->setCurrentStateId(HbBreakState::INTERVAL);
    setDoNotDisturb(false);
    state::SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::SITTING);
}

void tst_StatusPanel::cleanup()
{
    // trayMenuWithoutATray leaves a probe that refers to one of its local variables, so the probe
    // must be gone before anybody asks again.
    HbSystemTrayIcon_::setAvailabilityProbe(nullptr);
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Do-not-disturb shows in two places that have to agree here: the machine's state with its restore
// time, and the check on the action. A negative secondsLeft puts the restore time in the past.
void tst_StatusPanel::setDoNotDisturb(bool on, int secondsLeft)
{
    state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    machine->setCurrentStateId(on ? StateMachineDoNotDisturbState::DO_NOT_DISTURB
                                  : StateMachineDoNotDisturbState::USAGE);
    machine->setRestoreTimestamp(m_clock->now().addSecs(secondsLeft));
    // Works without the action too: then only the machine is changed.
    if (QAction *action = actionById(HbAction::DO_NOT_DISTURB))
        action->setChecked(on);
}

// Checks the icon button with its progress bar on its own, outside a panel.
void tst_StatusPanel::buttonProgressBar()
{
    QWidget parent;
    ButtonProgressBar known(HbAction::DOVETREL_MICROPAUSE_TAKE, &parent);
    // Set before the next widget is built, which has to pick up the action's tip during
    // construction.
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
    // An id without a registered action leaves the button with action 0 instead of the unknown
    // number.
    QVERIFY(unknown.button()->toolTip().isEmpty());
    QCOMPARE(unknown.button()->actionId(), 0);

    // Hiding the bar keeps the button.
    parent.show();
    withTip.setProgressVisible(false);
    QVERIFY(withTip.button()->isVisible());
    QCOMPARE(withTip.button()->size(), QSize(27, 27));
    // Hidden on its own: the button beside it keeps its 27 by 27 size.
    QVERIFY(!withTip.progressBar()->isVisible());
}

void tst_StatusPanel::construction()
{
    // 80 is neither the opaque 100 nor the 50 of the menu, so the 0.8 checked below can only come
    // from the setting.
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
    // The close button exists from the start but is hidden.
    QVERIFY(button(panel, "ButtonClose")->isHidden());
    QCOMPARE(button(panel, "ButtonWellbeingScore")->size(), QSize(27, 27));
    // One line per bar: object name, the action behind its button and the tip of its progress bar.
    // Daily usage has action 0, since there is nothing to take.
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
        // Names the missing bar in the message, as all rows of the table share this line.
        QVERIFY2(shown, expected.name);
        QCOMPARE(shown->button()->actionId(), expected.action);
        QCOMPARE(shown->progressBar()->toolTip(), QLatin1String(expected.tip));
    }
    QCOMPARE(bar(panel, "ProgressDailyLimit")->toolTip(), QStringLiteral("Daily usage"));
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    // The frame type is changed on the living panel, and the background frame gives way to one
    // named FrameNone.
    panel.updateFrameType();
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("FrameNone")));
}

// The rows agree with adding 60 s before formatting: 90 s gives 150 s, shown as 2 minutes, and 30
// s past gives 30 s, shown as 0. The change to hours lies between 3540 s, which makes 3600, and
// 3541 s, which makes 3601.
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

// The panel reads the remaining time while it is being built; the later cases refresh it
// explicitly.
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
    // Off but enabled shows no text at all, in contrast to a disabled machine, which says so.
    QVERIFY(text(dnd).isEmpty());
    state::MachineDoNotDisturb_::instance()->setEnabled(false);
    panel.onDoNotDisturbUpdated();
    QCOMPARE(text(dnd), QStringLiteral("Disabled"));
}

// Text and rating round differently. 1.99 is shown as "2" but is still rated below 2, and 7.99 is
// shown as "8" but rated "good", so the class follows the exact score. -1 stands for no data.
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
    // Stored before the panel is built, because the score button is checked without any further
    // refresh.
    HbDataStore_::instance()->saveCategoryRatings(ratings);
    StatusPanel panel(nullptr);
    const QPushButton *scoreButton = button(panel, "ButtonWellbeingScore");
    // The fetched column hides the static helper text(), so the button's own text is read here.
    QCOMPARE(scoreButton->text(), text);
    QCOMPARE(scoreButton->property("score").toString(), property);
    QCOMPARE(scoreButton->toolTip(), tip);
}

// The two timed rows show what is left: 1800 - 300 = 1500 s sitting and 600 - 0 = 600 s standing.
// The other states show a word, and START shows nothing. For ERROR the word depends on whether the
// reset action is visible.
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
    // Both timers are filled in every row, so a state that reads the wrong one shows a wrong
    // number and not an empty text.
    machine->setTimer(HbSitStandTimer::SITTING_ACTIVITY, 300, 1800, true);
    machine->setTimer(HbSitStandTimer::STANDING_ACTIVITY, 0, 600, false);
    machine->setCurrentStateId(state);
    // init does not register this action, so it is added here, visible only in the row that
    // expects "Reset".
    m_actions->add(HbAction::SITSTAND_RESET_DESK)->setVisible(resetVisible);
    StatusPanel panel(nullptr);
    // The computed text and the label on the bar must be the same.
    QCOMPARE(panel.sitStandText(), expected);
    QCOMPARE(text(bar(panel, "ProgressSitStand")), expected);
}

// Icon and bar are judged apart: the "state" property greys the bar, while the button can remain
// enabled.
void tst_StatusPanel::sitStandLooks()
{
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    machine->setTimer(HbSitStandTimer::SITTING_ACTIVITY, 300, 1800, true);
    setDoNotDisturb(true, 600);
    StatusPanel panel(nullptr);
    ButtonProgressBar *sitStand = bar(panel, "ProgressSitStand");
    // Sitting during do-not-disturb: the icon (showing the standing picture) stays enabled.
    QVERIFY(sitStand->button()->isEnabled());
    // Do-not-disturb greys the bar although its icon stays usable.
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
    // Without the reset there is nothing to click for, so the text changes to "No desk" and the
    // bar is greyed.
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
    // The masks work on the option bits: noBars clears the four break and position flags and
    // leaves the others set.
    const int all = HbStatusPanelDisplay::DEFAULT;
    const int noBars = all & ~(HbStatusPanelDisplay::MICROPAUSE | HbStatusPanelDisplay::RESTBREAK
                               | HbStatusPanelDisplay::DAILYLIMIT | HbStatusPanelDisplay::SITSTAND);
    // Do-not-disturb has a bar only while it is on. The collapse button needs at least one visible
    // bar: without bars it is hidden, but the do-not-disturb bar alone brings it back.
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
    // Hiding the two take actions removes their bars and daily usage with them, while sit-stand
    // stays.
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
    // Done before the panel is built, so that it starts with the actions already hidden.
    if (hideBreakActions) {
        actionById(HbAction::DOVETREL_MICROPAUSE_TAKE)->setVisible(false);
        actionById(HbAction::DOVETREL_RESTBREAK_TAKE)->setVisible(false);
    }
    StatusPanel panel(nullptr);
    // Must keep the order of the expected column, since the lists are compared position by
    // position.
    const QList<bool> shown{button(panel, "ButtonWellbeingScore")->isVisible(),
                            bar(panel, "ProgressMicropause")->isVisible(),
                            bar(panel, "ProgressRestBreak")->isVisible(),
                            bar(panel, "ProgressDailyLimit")->isVisible(),
                            bar(panel, "ProgressSitStand")->isVisible(),
                            bar(panel, "ProgressDoNotDisturb")->isVisible(),
                            button(panel, "ButtonCollapse")->isVisible()};
    QCOMPARE(shown, expected);
}

// Moves one micro-break bar through its texts and looks by setting the timer and calling the
// update, without any pulse.
void tst_StatusPanel::breakTexts()
{
    state::MachineMicropause_ *machine = state::MachineMicropause_::instance();
    machine->setInterval(600);
    // Timers count ticks, whereas the texts are in seconds; the machine itself converts, so no
    // rate is assumed here.
    const auto ticks = [machine](int seconds) { return machine->secondsToTicks(seconds); };
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(100), ticks(600), true);
    StatusPanel panel(nullptr);
    ButtonProgressBar *micropause = bar(panel, "ProgressMicropause");
    panel.onMicropauseUpdated();
    // 100 of 600 s used leaves 500 s.
    QCOMPARE(text(micropause), formatDuration(500));
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("active"));

    // Past due with alerts off: the time past due, growing.
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(650), ticks(600), true);
    panel.onMicropauseUpdated();
    // 650 s against 600 s is 50 s past due, and one second more of use gives 51.
    QCOMPARE(text(micropause), formatDuration(50));
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(651), ticks(600), false);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), formatDuration(51));
    // The timer was set as disabled in the step before, and that alone turns the look from
    // "active" to "idle".
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("idle"));

    // A restored machine whose timeout is below its interval never shows a negative time.
    machine->setTimer(HbBreakTimer::ACTIVITY, ticks(300), ticks(300), true);
    panel.onMicropauseUpdated();
    // Timer and timeout are both 300 s while the interval is still 600 s; the text must be that of
    // 0 s.
    QCOMPARE(text(micropause), formatDuration(0));

    // Do-not-disturb greys it; other states show the pause so far; off shows "Disabled".
    actionById(HbAction::DO_NOT_DISTURB)->setChecked(true);
    panel.onMicropauseUpdated();
    // Only the action was checked and the machine left alone, so the greying follows the action.
    QCOMPARE(micropause->property("state").toString(), QStringLiteral("disabled"));
    machine->setCurrentStateId(HbBreakState::TAKING);
    machine->setTimer(HbBreakTimer::IDLE, ticks(12), ticks(20), true);
    panel.onMicropauseUpdated();
    // In TAKING the IDLE timer counts, so the text is the 12 s of pause and not the 20 s aimed
    // for.
    QCOMPARE(text(micropause), formatDuration(12));
    machine->setEnabled(false);
    panel.onMicropauseUpdated();
    QCOMPARE(text(micropause), QStringLiteral("Disabled"));
}

// After a break the icon shows the taken picture until more than 30 s of new use have gathered,
// then returns to the look that fits the moment.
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
    // Up to and including 30 s the taken look holds; 31 s, below, is the first value that ends it.
    for (int seconds : {0, 10, 30}) {
        machine->setTimer(HbBreakTimer::ACTIVITY, machine->secondsToTicks(seconds), machine->secondsToTicks(3000), true);
        panel.onRestBreakUpdated();
        QCOMPARE(icon->state(), int(HbSvgButtonState::BREAK_TAKEN));
    }
    machine->setTimer(HbBreakTimer::ACTIVITY, machine->secondsToTicks(31), machine->secondsToTicks(3000), true);
    panel.onRestBreakUpdated();
    // Do-not-disturb is on, so the look after the taken one is the greyed one.
    QCOMPARE(icon->state(), int(HbSvgButtonState::DISABLED));
    QVERIFY(!panel.isRestBreakTaken());

    // Without do-not-disturb it returns to its default look; an ignored break clears the flag.
    setDoNotDisturb(false);
    panel.onRestBreakSignal(HbBreakSignal::TAKEN_NATURAL);
    panel.onRestBreakUpdated();
    // The activity timer still stands at the 31 s set above, so this update ends the taken look at
    // once.
    QCOMPARE(icon->state(), int(HbSvgButtonState::DEFAULT));
    panel.onRestBreakSignal(HbBreakSignal::TAKEN);
    panel.onRestBreakSignal(HbBreakSignal::IGNORED);
    // No update is needed for this: the signal of an ignored break clears the flag directly.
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
    // Compares the whole set of pictures for the states, not just the one now shown.
    const auto pictures = [](const HbSvgButton *icon) { return icon->stateSet(0); };
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    QCOMPARE(pictures(restBreak), StatusPanel::restBreakIgnoredSet());
    panel.onMicropauseSignal(HbBreakSignal::POSTPONED);
    // Postponing a break does not make up for the ignored one, so the pictures stay.
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    panel.onRestBreakSignal(HbBreakSignal::TAKEN);
    // A wellbeing break that was taken counts for the micro-break as well, and both icons get
    // their usual pictures back.
    QCOMPARE(pictures(micropause), StatusPanel::micropauseSet());
    QCOMPARE(pictures(restBreak), StatusPanel::restBreakSet());
    QCOMPARE(pictures(restBreak).value(HbSvgButtonState::BREAK_TAKEN),
             QStringLiteral(":/images/button-restbreak-taken.svg"));
    panel.onMicropauseSignal(HbBreakSignal::IGNORED);
    QCOMPARE(pictures(micropause), StatusPanel::micropauseIgnoredSet());
    panel.onMicropauseSignal(HbBreakSignal::TAKEN_NATURAL);
    // A natural pause clears the ignored look just as a taken break does.
    QCOMPARE(pictures(micropause), StatusPanel::micropauseSet());
}

// The text comes from the USAGE timer, which has a timeout of 0 and only counts up, and not from
// the ACTIVITY timer beside it.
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
    // The tip says why the bar is grey, and its button is disabled too.
    QCOMPARE(daily->toolTip(), QStringLiteral("Daily usage (Do not disturb on)"));
    QVERIFY(!daily->button()->isEnabled());
    machine->setEnabled(false);
    panel.onDailyLimitUpdated();
    QCOMPARE(text(daily), QStringLiteral("Disabled"));
    QVERIFY(!daily->progressBar()->isEnabled());

    // Enabled again, with or without do-not-disturb: no longer greyed.
    machine->setEnabled(true);
    panel.onDailyLimitUpdated();
    QVERIFY(daily->progressBar()->isEnabled());
    // The progress bar is usable again, but do-not-disturb is still checked, so the look remains
    // greyed until that is cleared.
    QCOMPARE(daily->property("state").toString(), QStringLiteral("disabled"));
    actionById(HbAction::DO_NOT_DISTURB)->setChecked(false);
    panel.onDailyLimitUpdated();
    QVERIFY(daily->progressBar()->isEnabled());
    QVERIFY(daily->button()->isEnabled());
}

namespace {
// Counts, by type, the events the panel and every widget in it receive.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QWidget *window)
    {
        // Covers the window and the widgets below it at this moment; widgets created later are not
        // watched.
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    // A type that never occurred gives 0.
    int count(QEvent::Type type) const { return m_counts.value(type); }
    // Layout requests to widgets with a layout: each is a layout pass.
    int layoutPasses() const { return m_layoutPasses; }
    void clear()
    {
        // Lets a test start counting afresh without installing the filters again.
        m_counts.clear();
        m_layoutPasses = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counted before the widget handles the event, and counted once for each widget that
        // receives it.
        ++m_counts[event->type()];
        // The cast holds because the filter was installed on widgets only. Requests to widgets
        // without a layout are counted by type but cause no pass.
        if (event->type() == QEvent::LayoutRequest && static_cast<QWidget *>(watched)->layout())
            ++m_layoutPasses;
        // The base class returns false, so the event is delivered as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<int, int> m_counts;
    int m_layoutPasses = 0;
};
} // namespace

// The panel is refreshed with each pulse, so a refresh that changes nothing must not paint,
// restyle or lay out anything. The steps go from no change, to a new number, to a longer text, to
// a new state.
void tst_StatusPanel::unchangedReadoutsCostNothing()
{
    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    micropause->setTimer(HbBreakTimer::ACTIVITY, micropause->secondsToTicks(100), micropause->secondsToTicks(600), true);
    state::MachineDailyLimit_::instance()->setTimer(HbBreakTimer::USAGE, 3725, 0, true);
    StatusPanel panel(nullptr);
    panel.show();
    // A window that is not exposed gets no paint events, and the checks for none would then prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // One pulse as the panel sees it: all five readouts updated, then the events they posted
    // handled.
    const auto pulse = [&panel] {
        panel.onDoNotDisturbUpdated();
        panel.onMicropauseUpdated();
        panel.onRestBreakUpdated();
        panel.onDailyLimitUpdated();
        panel.onSitStandUpdated();
        QApplication::processEvents();
    };
    pulse();
    // Must end before the counter is installed, or the first painting would be counted.
    QTest::qWait(100);   // the first readouts painted and laid out

    // Pulses that change no text and no state: nothing painted, polished or laid out.
    EventCounter events(&panel);
    for (int i = 0; i < 3; ++i)
        pulse();
    // Gives delayed painting and layout the time to show up before the counts are read.
    QTest::qWait(50);
    QCOMPARE(events.layoutPasses(), 0);
    for (const QEvent::Type type : {QEvent::Paint, QEvent::UpdateRequest, QEvent::LayoutRequest, QEvent::StyleChange,
                                    QEvent::PaletteChange, QEvent::FontChange, QEvent::DynamicPropertyChange,
                                    QEvent::ToolTipChange})
        QVERIFY2(events.count(type) == 0, qPrintable(QStringLiteral("event %1: %2").arg(type).arg(events.count(type))));

    // A new time of the same width repaints, but polishes nothing, sets no property and
    // moves nothing, so nothing is laid out again.
    const QRect before = bar(panel, "ProgressMicropause")->geometry();
    // 600 - 101 leaves 499 s, a text as wide as the one for 500 s. The counter need not be
    // cleared, as the counts compared below were just found to be 0.
    micropause->setTimerTicks(HbBreakTimer::ACTIVITY, micropause->secondsToTicks(101));
    pulse();
    QTest::qWait(50);
    QCOMPARE(text(bar(panel, "ProgressMicropause")), formatDuration(499));
    QVERIFY(events.count(QEvent::Paint) > 0);
    QCOMPARE(events.count(QEvent::DynamicPropertyChange), 0);
    QCOMPARE(events.count(QEvent::FontChange), 0);
    QCOMPARE(events.layoutPasses(), 0);
    QCOMPARE(bar(panel, "ProgressMicropause")->geometry(), before);

    // A longer text still makes room for itself.
    micropause->setTimer(HbBreakTimer::ACTIVITY, 0, micropause->secondsToTicks(30000), true);
    pulse();
    QTest::qWait(50);
    QLabel *label = bar(panel, "ProgressMicropause")->findChild<QLabel *>(QStringLiteral("Text"));
    // A label narrower than its size hint would cut the text off.
    QVERIFY(label->width() >= label->sizeHint().width());

    // A new state sets the bar's property once, and again only when it changes.
    events.clear();
    micropause->setTimerEnabled(HbBreakTimer::ACTIVITY, false);
    // Two pulses after one change: the first sets the property and the second must find it already
    // right, which gives a count of 1.
    pulse();
    pulse();
    QCOMPARE(events.count(QEvent::DynamicPropertyChange), 1);
    QCOMPARE(bar(panel, "ProgressMicropause")->property("state").toString(), QStringLiteral("idle"));
}

// Follows one panel from horizontal and expanded to collapsed, then vertical, then expanded again.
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

    // Collapsing is stored at once and hides the progress bars, while the icon buttons remain.
    panel.onButtonCollapseClicked();
    QVERIFY(HbDataStore_::instance()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED));
    QCOMPARE(panel.property("collapsed").toBool(), true);
    QVERIFY(!micropause->progressBar()->isVisible());
    QVERIFY(micropause->button()->isVisible());
    // Layouts are redone by posted events, so the geometry is out of date until these are handled.
    QApplication::processEvents();
    // Collapsed, the distance to the score button drops from 25 to 10 px.
    QCOMPARE(micropause->geometry().left() - score->geometry().right() - 1, 10);

    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_ORIENTATION,
                                         int(HbSettingStatusPanelOrientation::VERTICAL));
    // The setting was written straight to the store, so the panel has to be told to read it again.
    panel.refresh();
    QCOMPARE(panel.property("orientation").toString(), QStringLiteral("vertical"));
    panel.onButtonCollapseClicked();
    QVERIFY(micropause->progressBar()->isVisible());
    QApplication::processEvents();
    // In the vertical layout the bars lie below the score and no longer beside it.
    QVERIFY(micropause->geometry().top() > score->geometry().bottom());
    // The collapse and menu buttons sit in the score row, right of the score.
    QVERIFY(collapse->geometry().bottom() < micropause->geometry().top());
    QVERIFY(collapse->geometry().left() > score->geometry().right());
    QVERIFY(menu->geometry().left() > collapse->geometry().right());
}

// The window is as large as the frame it shows, as bars come and go, collapse and change
// direction: a window left wider than its frame shows a block beside it, black where no
// compositor runs.
void tst_StatusPanel::windowFollowsItsFrame()
{
    StatusPanel panel(nullptr);
    const QFrame *frame = panel.findChild<QFrame *>(QStringLiteral("FrameBackground"));
    QVERIFY(frame);
    // Lets pending layout events run first and then compares; window and frame must match in both
    // directions.
    const auto fits = [&panel, frame] {
        QApplication::processEvents();
        return panel.size() == frame->size();
    };
    // Gives both sizes in the failure message, evaluated after fits() has settled the layout.
    const auto sizes = [&panel, frame] {
        return QStringLiteral("window %1 x %2, frame %3 x %4")
            .arg(panel.width())
            .arg(panel.height())
            .arg(frame->width())
            .arg(frame->height());
    };
    // Shown with every bar, then without those the settings leave out.
    QVERIFY2(fits(), qPrintable(sizes()));
    // The width with all bars, kept to prove that the window shrinks when one goes.
    const int wide = panel.width();
    // Toggles the micro-break option, which is on by default, so its bar disappears.
    panel.onMenuDisplayOptionMicropause();
    QVERIFY2(fits(), qPrintable(sizes()));
    QVERIFY(panel.width() < wide);
    // The panel is still horizontal here; it collapses, turns vertical while collapsed and then
    // expands, and has to fit after each step.
    panel.onButtonCollapseClicked();
    QVERIFY2(fits(), qPrintable(sizes()));
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_ORIENTATION,
                                         int(HbSettingStatusPanelOrientation::VERTICAL));
    panel.refresh();
    QVERIFY2(fits(), qPrintable(sizes()));
    panel.onButtonCollapseClicked();
    QVERIFY2(fits(), qPrintable(sizes()));
}

// Below 100 % the panel turns opaque while the pointer is over it and goes back when it leaves.
void tst_StatusPanel::opacityFollowsThePointer()
{
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 60);
    StatusPanel panel(nullptr);
    QCOMPARE(panel.windowOpacity(), 0.6);
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&panel, &enter);
    QCOMPARE(panel.windowOpacity(), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    QCOMPARE(panel.windowOpacity(), 0.6);
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    panel.updateOpacity();
    QCOMPARE(panel.windowOpacity(), 1.0);
    // At full opacity there is nothing to follow, so mouse tracking is switched off.
    QVERIFY(!panel.testAttribute(Qt::WA_MouseTracking));
}

void tst_StatusPanel::closeAndPointer()
{
    StatusPanel panel(nullptr);
    // The window system's close is refused.
    // The window system's close, spontaneous (sendEvent would clear that flag).
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // notify() leaves the spontaneous flag as set above, and that flag is what separates the
    // window system's close from the program's.
    QApplication::instance()->notify(&panel, &close);
    QVERIFY(!close.isAccepted());
    QVERIFY(panel.isVisible());

    // A double click near the corner, off the buttons, asks for the main dialog, which is
    // triggered one millisecond later on the clock.
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(2, 2));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_DIALOG_MAIN), 1);
    QApplication::setActiveWindow(&panel);   // shortcuts need their window active
    QTest::keyClick(&panel, Qt::Key_L, Qt::ControlModifier);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SEND_SUPPORT_EMAIL), 1);
    // The close button does not close the panel; it triggers the request to hide it.
    panel.onButtonCloseClicked();
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::HIDE_STATUSPANEL_REQUEST), 1);

    // The welcome balloon's tour button asks for the tour.
    HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, false);
    panel.onShowTooltip();
    QPushButton *tour = nullptr;
    // The balloon is a window of its own and not a child of the panel, so all top-level widgets
    // are searched and the first hit is kept.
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

void tst_StatusPanel::menuContent_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("doNotDisturbSetting");
    QTest::addColumn<bool>("doNotDisturbActive");
    QTest::addColumn<bool>("sitStandActive");
    QTest::addColumn<int>("displayOptions");
    QTest::addColumn<QString>("expected");

    // The numbers are action ids, by way of the names given in init: changing an id in HbAction
    // changes these texts.
    const QString head = QStringLiteral("Action 76|Action 9|");
    const QString suspend =
        QStringLiteral("Suspend on-screen reminders[Action 21|Action 22|Action 23|Action 24]|");
    const QString actions = QStringLiteral("Action 28|Action 81|");
    // The options are those of the defaults from init: on top and checked, horizontal, opaque,
    // with background. Other settings would swap some of these texts.
    const QString tail = QStringLiteral(
        "Options[Always on top*|Vertical layout|Transparent|Hide background|Reset layout]|Hide status panel");
    const int all = HbModuleAttribute::ALL;
    const int sitStandOnly = HbModuleAttribute::SHOW_SITSTANDREMINDERS;
    const int defaults = HbStatusPanelDisplay::DEFAULT;
    // The full menu in its order: head, suspension, further actions, display options, panel
    // options and hiding.
    QTest::newRow("everything") << all << 15 << false << true << defaults
                                << head + suspend + actions
                                       + "Display[Micro-break*|Wellbeing Break*|Daily usage*|Sit-stand*]|" + tail;
    QTest::newRow("unchecked options")
        << all << 15 << false << true << (defaults & ~int(HbStatusPanelDisplay::MICROPAUSE | HbStatusPanelDisplay::SITSTAND))
        << head + suspend + actions + "Display[Micro-break|Wellbeing Break*|Daily usage*|Sit-stand]|" + tail;
    // With do-not-disturb on, only the suspension submenu goes, since there is nothing left to
    // suspend.
    QTest::newRow("do-not-disturb active") << all << 15 << true << true << defaults
                                           << head + actions
                                                  + "Display[Micro-break*|Wellbeing Break*|Daily usage*|Sit-stand*]|"
                                                  + tail;
    // A do-not-disturb setting of 0 takes away the suspension, the further actions and the display
    // submenu together.
    QTest::newRow("no suspension offered") << all << 0 << false << true << defaults << head + tail;
    QTest::newRow("sit-stand alone") << sitStandOnly << 15 << false << true << defaults
                                     << head + suspend + actions + "Display[Sit-stand*]|" + tail;
    // With sit-stand as the only module and its controller inactive, nothing is left to show, so
    // the menu equals that of the row without any module.
    QTest::newRow("sit-stand alone, controller inactive") << sitStandOnly << 15 << false << false << defaults
                                                           << head + tail;
    // Only the sit-stand entry is missing from the display submenu; the rest does not need the
    // controller.
    QTest::newRow("controller inactive") << all << 15 << false << false << defaults
                                         << head + suspend + actions
                                                + "Display[Micro-break*|Wellbeing Break*|Daily usage*]|" + tail;
    QTest::newRow("nothing shown") << 0 << 15 << false << true << defaults << head + tail;
}

// Compares the whole menu as one text, then checks that menus are replaced and removed and do not
// pile up.
void tst_StatusPanel::menuContent()
{
    QFETCH(int, attributes);
    QFETCH(int, doNotDisturbSetting);
    QFETCH(bool, doNotDisturbActive);
    QFETCH(bool, sitStandActive);
    QFETCH(int, displayOptions);
    QFETCH(QString, expected);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    store->setSetting(HbSetting::DO_NOT_DISTURB, doNotDisturbSetting);
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, displayOptions);
    setDoNotDisturb(doNotDisturbActive);
    // Left inactive at the end of the row; the next init activates it again.
    if (!sitStandActive)
        SitStandController_::instance()->onDeactivate();
    StatusPanel panel(nullptr);
    panel.createMenu();
    QVERIFY(panel.menu());
    QCOMPARE(describe(panel.menu()), expected);

    // Each opening builds a fresh menu; the old one goes.
    QPointer<QMenu> first = panel.menu();
    panel.createMenu();
    QVERIFY(panel.menu() != first.data());
    // Deletions asked for with deleteLater wait for the event loop, so they are carried out here
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // The panel takes an open menu with it.
    auto *doomed = new StatusPanel(nullptr);
    doomed->createMenu();
    QPointer<QMenu> open = doomed->menu();
    // popup() returns at once, unlike exec(), so the panel can be deleted with the menu still on
    // the screen.
    open->popup(QPoint(10, 10));
    delete doomed;
    QVERIFY(!open);
}

void tst_StatusPanel::menuEntries_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("look");       // what the panel shows of it
    QTest::addColumn<QString>("expected");

    // Each row stores a value before the panel is built, triggers one entry and expects the other
    // value in the store.
    const int options = HbSetting::STATUS_PANEL_DISPLAY_OPTIONS;
    const int defaults = HbStatusPanelDisplay::DEFAULT;
    const auto display = [](const char *text) { return QStringList{"Display", text}; };
    const auto layout = [](const char *text) { return QStringList{"Options", text}; };
    // XOR flips one option bit: the default has 16 set, so default ^ 16 is the default without the
    // micro-break, and the row after it goes the opposite way.
    QTest::newRow("micro-break off") << display("Micro-break") << options << defaults << (defaults ^ 16)
                                     << "ProgressMicropause" << "hidden";
    QTest::newRow("micro-break on") << display("Micro-break") << options << (defaults ^ 16) << defaults
                                    << "ProgressMicropause" << "shown";
    QTest::newRow("wellbeing break off") << display("Wellbeing Break") << options << defaults << (defaults ^ 32)
                                         << "ProgressRestBreak" << "hidden";
    QTest::newRow("daily usage off") << display("Daily usage") << options << defaults << (defaults ^ 64)
                                     << "ProgressDailyLimit" << "hidden";
    QTest::newRow("sit-stand off") << display("Sit-stand") << options << defaults << (defaults ^ 256)
                                   << "ProgressSitStand" << "hidden";
    QTest::newRow("sit-stand on") << display("Sit-stand") << options << (defaults ^ 256) << defaults
                                  << "ProgressSitStand" << "shown";
    QTest::newRow("not on top") << layout("Always on top") << int(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP) << 1 << 0
                                << "on top" << "no";
    QTest::newRow("on top") << layout("Always on top") << int(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP) << 0 << 1
                            << "on top" << "yes";
    // The entry names the layout it leads to, so it reads "Vertical layout" at 0 and "Horizontal
    // layout" at 1.
    QTest::newRow("vertical") << layout("Vertical layout") << int(HbSetting::STATUS_PANEL_ORIENTATION) << 0 << 1
                              << "orientation" << "vertical";
    QTest::newRow("horizontal") << layout("Horizontal layout") << int(HbSetting::STATUS_PANEL_ORIENTATION) << 1
                                << 0 << "orientation" << "horizontal";
    QTest::newRow("transparent") << layout("Transparent") << int(HbSetting::STATUS_PANEL_OPACITY) << 100 << 50
                                 << "opacity" << "0.5";
    QTest::newRow("opaque") << layout("Opaque") << int(HbSetting::STATUS_PANEL_OPACITY) << 50 << 100 << "opacity"
                            << "1";
    // Anything below 100 offers "Opaque" and leads to 100; from 100 the entry is "Transparent" and
    // leads to 50, not back to 80.
    QTest::newRow("opaque from 80") << layout("Opaque") << int(HbSetting::STATUS_PANEL_OPACITY) << 80 << 100
                                    << "opacity" << "1";
    QTest::newRow("hide background") << layout("Hide background") << int(HbSetting::STATUS_PANEL_TYPE) << 1 << 0
                                     << "frame" << "FrameNone";
    QTest::newRow("show background") << layout("Show background") << int(HbSetting::STATUS_PANEL_TYPE) << 0 << 1
                                     << "frame" << "FrameBackground";
}

// Triggers one entry and checks the store, the menu, the panel and finally what can be seen.
void tst_StatusPanel::menuEntries()
{
    QFETCH(QStringList, path);
    QFETCH(int, setting);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, look);
    QFETCH(QString, expected);
    HbDataStore_ *store = HbDataStore_::instance();
    // The table holds plain integers, so the setting is turned back into its flag type for the
    // store.
    const auto id = HbSetting::Flag(setting);
    store->setSetting(id, before);
    StatusPanel panel(nullptr);
    // Null if the entry is not offered under that text, which already tells that the stored value
    // did not reach the menu.
    QAction *chosen = entry(panel, path);
    QVERIFY(chosen);
    chosen->trigger();
    // Written at once, and the menu is gone.
    QCOMPARE(store->setting<int>(id), after);
    // Choosing an entry drops the menu, so chosen must not be used after this.
    QVERIFY(!panel.menu());
    QVERIFY(panel.isVisible());

    QString shown;
    // Some changes have no bar to look at, so fixed words select what is examined; any other look
    // is taken as the name of a bar.
    if (look == QLatin1String("on top"))
        shown = panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? "yes" : "no";
    else if (look == QLatin1String("orientation"))
        shown = panel.property("orientation").toString();
    else if (look == QLatin1String("opacity"))
        shown = QString::number(panel.opacity());
    else if (look == QLatin1String("frame"))
        shown = panel.findChild<QFrame *>(QStringLiteral("FrameBackground")) ? "FrameBackground" : "FrameNone";
    else
        shown = bar(panel, look.toLatin1().constData())->isVisible() ? "shown" : "hidden";
    QCOMPARE(shown, expected);
}

// Every setting starts away from its default, so each one that reset restores is a visible change,
// and the two it must leave alone can be told apart.
void tst_StatusPanel::resetLayoutKeepsCollapseAndDisplay()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // The default options without the wellbeing break, a value that reset would destroy if it
    // wrote the defaults.
    const int display = int(HbStatusPanelDisplay::DEFAULT) & ~int(HbStatusPanelDisplay::RESTBREAK);
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, true);
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::VERTICAL));
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 50);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    store->setSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, false);
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, display);
    StatusPanel panel(nullptr);
    // Confirms that the panel really started from the stored values before they are reset.
    QCOMPARE(panel.property("orientation").toString(), QStringLiteral("vertical"));
    QVERIFY(!panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QAction *reset = entry(panel, {"Options", "Reset layout"});
    QVERIFY(reset);
    reset->trigger();
    QVERIFY(store->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED));
    QCOMPARE(store->setting<int>(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS), display);
    QCOMPARE(store->setting<int>(HbSetting::STATUS_PANEL_ORIENTATION), int(HbSettingStatusPanelOrientation::HORIZONTAL));
    QCOMPARE(store->setting<int>(HbSetting::STATUS_PANEL_OPACITY), 100);
    QCOMPARE(store->setting<int>(HbSetting::STATUS_PANEL_TYPE), int(HbSettingStatusPanelType::TOOLWINDOW));
    QVERIFY(store->setting<bool>(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP));
    QVERIFY(panel.isVisible());
    // Changing window flags hides a widget in Qt, so visibility is checked together with the
    // restored flag.
    QVERIFY(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(panel.property("orientation").toString(), QStringLiteral("horizontal"));
    QCOMPARE(panel.property("collapsed").toBool(), true);
    QCOMPARE(panel.windowOpacity(), 1.0);
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("FrameBackground")));
    // The kept settings also still show: no wellbeing bar and, being collapsed, no progress part
    // on the micro-break.
    QVERIFY(!bar(panel, "ProgressRestBreak")->isVisible());
    QVERIFY(!bar(panel, "ProgressMicropause")->progressBar()->isVisible());
}

// The entry only triggers the request to hide; onMenuHide is the step that stores the choice.
void tst_StatusPanel::hideEntry()
{
    StatusPanel panel(nullptr);
    QAction *hide = entry(panel, {"Hide status panel"});
    QVERIFY(hide);
    hide->trigger();
    // The menu is gone at once, while the request waits for the clock.
    QVERIFY(!panel.menu());
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::HIDE_STATUSPANEL_REQUEST), 1);

    panel.onMenuHide();
    // The setting is written first and the action that makes it take effect follows one
    // millisecond later.
    QVERIFY(!HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::DISPLAY_STATUSPANEL), 1);
}

// Where the desktop has no tray, its menu is out of reach: the panel's menu carries what it
// lacks of it, Exit last, for as long as there is none.
void tst_StatusPanel::trayMenuWithoutATray()
{
    bool tray = false;
    // The probe refers to the local variable, so changing tray switches the desktop's answer in
    // the middle of the test.
    HbSystemTrayIcon_::setAvailabilityProbe([&tray] { return tray; });
    // Lists the menu from "Hide status panel" to the end with separators as "-", so both the added
    // entries and their grouping are compared. A menu without that entry gives an empty list.
    const auto tail = [](const QMenu *menu) {
        QStringList entries;
        const QList<QAction *> actions = menu->actions();
        for (auto it = std::find_if(actions.cbegin(), actions.cend(),
                                    [](const QAction *action) { return action->text() == "Hide status panel"; });
             it != actions.cend(); ++it)
            entries << ((*it)->isSeparator() ? QStringLiteral("-") : (*it)->text());
        return entries;
    };
    StatusPanel panel(nullptr);
    panel.createMenu();
    // Three actions of the tray menu follow after a separator, then another separator and Exit, id
    // 60.
    QCOMPARE(tail(panel.menu()), (QStringList{"Hide status panel", "-", "Action 37", "Action 42", "Action 40", "-",
                                              "Action 60"}));
    // The menu's other entries stay as they are.
    QVERIFY(describe(panel.menu()).startsWith(QStringLiteral("Action 76|Action 9|Suspend on-screen reminders[")));

    // Exit runs the tray's own action, from the event loop once the menu has delivered the
    // click: the menu, deleted after each use, never holds the registry's actions.
    QAction *exit = panel.menu()->actions().constLast();
    QVERIFY(exit != actionById(HbAction::QUIT_USER));
    // Holds for every entry and not only for Exit: each must be an action of the menu's own.
    for (QAction *action : panel.menu()->actions()) {
        for (const int id : HbActionManager::instance()->ids())
            QVERIFY2(action != actionById(id), qPrintable(action->text()));
    }
    exit->trigger();
    // Read before the clock moves: the menu is already gone when the action runs.
    QVERIFY(!panel.menu());
    // Compared with a count taken here, so only the trigger that comes with the clock is judged.
    const int quits = m_actions->triggered(HbAction::QUIT_USER);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::QUIT_USER), quits + 1);

    // Its entries show what the registered actions show: a break that cannot be taken (the
    // reminders suspended) has its entry disabled, and a click on it does nothing.
    QAction *restBreak = actionById(HbAction::DOVETREL_RESTBREAK_TAKE);
    restBreak->setEnabled(false);
    panel.createMenu();
    // Counted from the end: Exit is size - 1, the separator - 2, id 40 is - 3 and the wellbeing
    // break, id 42, - 4. The text comparison confirms it.
    QAction *restBreakEntry = panel.menu()->actions().at(panel.menu()->actions().size() - 4);
    QCOMPARE(restBreakEntry->text(), restBreak->text());
    QVERIFY(!restBreakEntry->isEnabled());
    restBreak->setEnabled(true);
    // The same open menu follows the registered action when it is enabled, hidden or shown,
    // without being built again.
    QVERIFY(restBreakEntry->isEnabled());
    restBreak->setVisible(false);
    QVERIFY(!restBreakEntry->isVisible());
    restBreak->setVisible(true);
    const int taken = m_actions->triggered(HbAction::DOVETREL_RESTBREAK_TAKE);
    // Triggered while still enabled and then disabled before the clock runs: the action is judged
    // when it is due, so nothing is counted.
    restBreakEntry->trigger();
    restBreak->setEnabled(false);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_RESTBREAK_TAKE), taken);
    restBreak->setEnabled(true);

    // A tray that appears takes its menu back at the next opening, and gives it up again.
    tray = true;
    // Whether there is a tray is asked each time the menu is built, so the change shows only in a
    // new menu.
    panel.createMenu();
    QCOMPARE(tail(panel.menu()), QStringList{"Hide status panel"});
    tray = false;
    panel.createMenu();
    QCOMPARE(tail(panel.menu()).constLast(), QStringLiteral("Action 60"));
}

// Hovering and clicking both open the button's menu; the clock decides between passing over and
// resting.
void tst_StatusPanel::menuOpensAfterRestingOnTheButton()
{
    StatusPanel panel(nullptr);
    // Its place and size settled first: the button stays where the pointer goes.
    m_clock->advance(2000);
    QApplication::processEvents();
    const QPushButton *menuButton = button(panel, "ButtonMenu");
    // In screen coordinates, since that is what the cursor position uses.
    const QPoint onButton = menuButton->mapToGlobal(menuButton->rect().center());
    // Setting the position alone tells the panel nothing; the enter and leave events arrive when
    // events are processed.
    const auto moveTo = [](const QPoint &point) {
        QCursor::setPos(point);
        QApplication::processEvents();
    };

    // Passing over the button opens nothing.
    moveTo(onButton);
    QVERIFY(panel.isCursorOverMenuButton());
    // 199 ms on the button and 100 ms away make 299 ms in all. Leaving must cancel the wait, or
    // the menu would have opened at 200.
    m_clock->advance(199);
    moveTo(away());
    m_clock->advance(100);
    QVERIFY(!panel.menu());

    // Resting 200 ms does.
    moveTo(onButton);
    // One millisecond short of the delay there is still no menu; the next one opens it.
    m_clock->advance(199);
    QVERIFY(!panel.menu());
    m_clock->advance(1);
    QVERIFY(panel.menu());
    QVERIFY(panel.menu()->isVisible());
    // The menu is also set on the button and has to be taken off it when it closes, as checked
    // below.
    QCOMPARE(menuButton->menu(), panel.menu());

    // A click while it is open keeps the same menu.
    QPointer<QMenu> open = panel.menu();
    // Reported as a click while the menu is open: it must neither close it nor build another.
    panel.onButtonMenuClicked();
    QCOMPARE(panel.menu(), open.data());
    panel.onContextMenuButtonMenuClose();
    QVERIFY(!panel.menu());
    QVERIFY(!menuButton->menu());

    // A click on the button opens it at once; away from the button the click only disables it.
    panel.onButtonMenuClicked();
    QVERIFY(panel.menu());
    panel.onContextMenuButtonMenuClose();
    // The pointer leaves before the click is reported, which then opens nothing and disables the
    // button. Only the pointer's return enables it again.
    moveTo(away());
    panel.onButtonMenuClicked();
    QVERIFY(!panel.menu());
    QVERIFY(!menuButton->isEnabled());
    moveTo(onButton);
    QVERIFY(menuButton->isEnabled());
    moveTo(away());
}

// An open menu closes by itself once the pointer has been outside menu, submenus and button for
// long enough.
void tst_StatusPanel::menuClosesAfterThePointerLeaves()
{
    StatusPanel panel(nullptr);
    // Its place and size settled first: the button stays where the pointer goes.
    m_clock->advance(2000);
    QApplication::processEvents();
    const QPushButton *menuButton = button(panel, "ButtonMenu");
    const auto moveTo = [](const QPoint &point) {
        QCursor::setPos(point);
        QApplication::processEvents();
    };
    moveTo(menuButton->mapToGlobal(menuButton->rect().center()));
    panel.onButtonMenuClicked();
    QPointer<QMenu> menu = panel.menu();
    QVERIFY(menu && menu->isVisible());

    // Into a submenu: it stays open.
    QMenu *submenu = nullptr;
    for (QAction *action : menu->actions())
        submenu = action->text() == QLatin1String("Options") ? action->menu() : submenu;
    QVERIFY(submenu);
    // Placed by hand away from the main menu and checked not to overlap it, so that a pointer in
    // the submenu is certainly outside the main menu.
    submenu->popup(QPoint(40, 300));
    QVERIFY(!menu->geometry().intersects(submenu->geometry()));
    moveTo(submenu->geometry().center());
    // Twice the closing delay of 500 ms: staying open here is no matter of timing.
    m_clock->advance(1000);
    QVERIFY(panel.menu());
    moveTo(menu->geometry().center());
    m_clock->advance(1000);
    QVERIFY(panel.menu());

    // Out of menu and button: closed 500 ms after the next check saw it.
    moveTo(away());
    // The first 100 ms cover the check that notices the pointer has left. After that the 500 ms
    // run: at 499 the menu is still there and at 500 it is gone, 600 ms in all.
    m_clock->advance(100);
    m_clock->advance(499);
    QVERIFY(panel.menu());
    m_clock->advance(1);
    QVERIFY(!panel.menu());
    // The panel lets go of the menu at once, but the object itself is deleted later, so that
    // deletion is carried out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!menu);
    QVERIFY(!menuButton->menu());

    // Back within time: it stays.
    moveTo(menuButton->mapToGlobal(menuButton->rect().center()));
    panel.onButtonMenuClicked();
    moveTo(away());
    // 400 ms away is less than the 600 needed; after the return, even 1000 ms more must not close
    // the menu, so the wait was cancelled.
    m_clock->advance(400);
    moveTo(panel.menu()->geometry().center());
    m_clock->advance(1000);
    QVERIFY(panel.menu());
    // Closed by hand and the pointer moved away, so that nothing stays open for the next test.
    panel.onContextMenuButtonMenuClose();
    moveTo(away());
}

void tst_StatusPanel::rightClickMenuClosesToo()
{
    StatusPanel panel(nullptr);
    bool shown = false;
    // The menu runs modally: look at it from inside, then let the pointer stay away.
    whenShown(&panel, [&panel]() -> QWidget * { return panel.menu(); }, [&](QWidget *menu) {
        shown = menu->isVisible();
        // The same 100 + 500 ms as for the button's menu: still there after 599 and closed by the
        // next one.
        m_clock->advance(599);
        // Both conditions have to hold, so shown is true only if the menu was visible and had
        // lasted until then.
        shown = shown && panel.menu();
        m_clock->advance(1);
    });
    panel.onCustomContextMenuRequested(QPoint(2, 2));
    QVERIFY(shown);
    QVERIFY(!panel.menu());
}

// A press on the panel beside the menu closes it.
void tst_StatusPanel::pressOnThePanelClosesTheMenu()
{
    StatusPanel panel(nullptr);
    panel.createMenu();
    panel.menu()->popup(panel.mapToGlobal(QPoint(2, 2)));
    // Built by hand and sent to the panel directly, because an open popup would otherwise receive
    // the mouse itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), panel.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    QVERIFY(!panel.menu());
    // Ends the press, so the panel is not left with a button held down.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), panel.mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
}

namespace {
// Ten keys that open a game when typed in exactly this order; the tests below also use it with one
// key wrong and in part.
const QList<int> kGameSequence = {Qt::Key_F7, Qt::Key_Q,   Qt::Key_3, Qt::Key_Home, Qt::Key_W,
                                  Qt::Key_K,  Qt::Key_End, Qt::Key_9, Qt::Key_P,    Qt::Key_Tab};
}

// The panel's direction selects the game: vertical the worm, horizontal the shooter.
void tst_StatusPanel::gameByOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("worm");
    QTest::newRow("vertical") << int(HbSettingStatusPanelOrientation::VERTICAL) << true;
    QTest::newRow("horizontal") << int(HbSettingStatusPanelOrientation::HORIZONTAL) << false;
}

// Types the sequence, looks at the game from inside its modal state and closes it again.
void tst_StatusPanel::gameByOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, worm);
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, orientation);
    StatusPanel panel(nullptr);
    // Keys typed after the window was activated and a button clicked still reach the panel.
    QApplication::setActiveWindow(&panel);
    // Clicking a button would often move the focus to it; here the panel must keep it, or the
    // typed keys would go to the button.
    QTest::mouseClick(button(panel, "ButtonWellbeingScore"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), &panel);
    QString game;
    bool escapeKeptIt = false;
    // Set up before typing, because the last key opens the dialog and the test gets at it only
    // through the event loop.
    whenShown(&panel, &QApplication::activeModalWidget, [&](QWidget *dialog) {
        // The words "other" and "none" tell a wrong dialog from a game dialog without a known game
        // when the comparison fails.
        game = !qobject_cast<gui::dialog::EasterEgg *>(dialog)             ? "other"
               : dialog->findChild<gui::easteregg::GameWorm *>()      ? "worm"
               : dialog->findChild<gui::easteregg::GameShooter *>() ? "shooter"
                                                                     : "none";
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Escape must not end the game, unlike an ordinary dialog; it is closed explicitly in the
        // next step.
        escapeKeptIt = dialog->isVisible();
        dialog->close();
    });
    type(panel, kGameSequence);
    // Keeps the event loop running until the callback has named the game or the time is up.
    QTRY_COMPARE(game, QString::fromLatin1(worm ? "worm" : "shooter"));
    QVERIFY(escapeKeptIt);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_StatusPanel::panelRemovedWhileAGameIsOpen()
{
    // A re-evaluation removes the panel while the game is open (do-not-disturb hiding it).
    QPointer<StatusPanel> panel = new StatusPanel(nullptr);
    QApplication::setActiveWindow(panel);
    QPointer<QWidget> game;
    // True while the keys are being sent: the callback copies it and so records whether it ran
    // inside the key handling.
    bool typing = true;
    bool removedWhileTyping = false;
    // The panel cannot be the context here, since the polling must not depend on the object that
    // is deleted.
    QObject context;   // ends the polling with the test
    whenShown(&context, &QApplication::activeModalWidget, [&](QWidget *dialog) {
        game = dialog;
        removedWhileTyping = typing;
        // Asks for the deletion without doing it here, as the panel may still have code running
        // further up the stack.
        panel->deleteLater();
    });
    // Straight to the panel: a key typed into its window would let events run after it.
    for (const int key : kGameSequence) {
        // Stops typing if the panel has already gone, as the next key would use a null pointer.
        if (!panel)
            break;
        QTest::keyClick(panel.data(), Qt::Key(key));
    }
    typing = false;
    // The keys came back with the game open: nothing waits inside the panel's key handling.
    QVERIFY(!removedWhileTyping);
    // The game is open but not blocking, so this loop first lets the callback find it and then
    // lets the panel be deleted.
    QTRY_VERIFY(!panel);
    QVERIFY(!game);   // it goes with the panel
    QVERIFY(!QApplication::activeModalWidget());
}

// A single wrong key spoils the whole sequence.
void tst_StatusPanel::oneWrongKeyOpensNothing()
{
    StatusPanel panel(nullptr);
    QList<int> wrong = kGameSequence;
    // Replaces Home, the fourth key, while the other nine stay right.
    wrong[3] = Qt::Key_W;
    bool opened = false;
    whenShown(&panel, &QApplication::activeModalWidget, [&opened](QWidget *dialog) {
        opened = true;
        dialog->close();
    });
    type(panel, wrong);
    // The rest of the sequence, typed on, does not complete it either.
    type(panel, kGameSequence.mid(4));
    // A game would be opened from the event loop, so it gets its chance before the test looks.
    QApplication::processEvents();
    QVERIFY(!opened);
    QVERIFY(!panel.findChild<gui::dialog::EasterEgg *>());
}

// The invitation to the tour is shown once in a run, and only while the tour has not been taken.
// The order of the three panels matters, since what the second one uses up is missing for the
// third.
void tst_StatusPanel::welcomeOncePerRun()
{
    HbDataStore_ *store = HbDataStore_::instance();
    {
        // Already taken: no invitation, and none used up.
        StatusPanel panel(nullptr);
        // The balloon comes from the event loop and not from the constructor, so without this the
        // check would pass for the wrong reason.
        QApplication::processEvents();
        QVERIFY(!HbBalloonToolTip::isToolTipShown());
    }
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, false);
    {
        StatusPanel panel(nullptr);
        // Straight after construction there is no balloon yet; it needs one round of events.
        QVERIFY(!HbBalloonToolTip::isToolTipShown());
        QApplication::processEvents();
        QVERIFY(HbBalloonToolTip::isToolTipShown());
        QVERIFY(HbBalloonToolTip::current()->findChild<QPushButton *>(QStringLiteral("StatusPanelTooltipButtonTour")));
        // Answering "later" closes the balloon but leaves the setting as it is, so the tour still
        // counts as not taken.
        panel.onStatusPanelTooltipButtonLaterClicked();
        QVERIFY(!HbBalloonToolTip::isToolTipShown());
        // Shown again: not invited again.
        panel.hide();
        // Showing the same panel again posts no second invitation.
        panel.show();
        QApplication::processEvents();
        QVERIFY(!HbBalloonToolTip::isToolTipShown());
    }
    // A new panel with the tour still not taken: that the invitation was given is remembered
    // beyond the single panel.
    StatusPanel another(nullptr);
    QApplication::processEvents();
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
}

// The moc output for the Q_OBJECT class above is included after it, as the class has no header of
// its own.
QM_TEST_WIDGETS_MAIN(tst_StatusPanel)
#include "tst_StatusPanel.moc"
