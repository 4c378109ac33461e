// SPDX-License-Identifier: MIT
// The daily- and weekly-limit dialogs.
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "common/CompleteTheme.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbDuration.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "gui/dialog/DailyLimit.h"
#include "gui/dialog/WeeklyLimit.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineWeeklyLimit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Indexes of the built-in enforcement presets: the limits are QUIET, LOW, then MEDIUM_LOW.
constexpr int kQuietPreset = 0;
constexpr int kLowPreset = 1;
constexpr int kEnforcedPreset = 2;

QString text(const QWidget &dialog, const char *name)
{
    const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// False for a hidden widget and for one that does not exist, so a negative check does not tell the
// two apart. A visible result also needs the dialog itself to be shown.
bool visible(const QWidget &dialog, const char *name)
{
    const auto *widget = dialog.findChild<QWidget *>(QLatin1String(name));
    return widget && widget->isVisible();
}
} // namespace

// Each case has its own two limit machines, and the dialogs work on plain pointers to them, so a
// dialog must be gone before cleanup() destroys the machines; as locals of the cases they are.
// Cases put a machine into a state, build a dialog on it and call one of its show methods, then
// read texts, sounds and triggered actions. Enforcement and presets come from the shared data
// store and are set before the dialog is built.
class tst_LimitDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dailyTitle_data();
    void dailyTitle();
    void dailyWarning_data();
    void dailyWarning();
    void dailyShowsNothingUnlessEnforcedWithAlerts_data();
    void dailyShowsNothingUnlessEnforcedWithAlerts();
    void dailyInsisting();
    void dailyCloseIgnoresAndCloses();
    void dailyBuiltInLook();
    void dailyTextsNameTheAllowanceInForce_data();
    void dailyTextsNameTheAllowanceInForce();

    void weeklyTexts_data();
    void weeklyTexts();
    void weeklyPrewarning();
    void weeklyWarningCannotBeDismissed();
    void weeklyInsisting();
    void weeklyIgnoreHides();

private:
    // The requested effects in the order of the requests, so comparing with a list of one also
    // rules out a second sound.
    QList<int> sounds() const;

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    std::unique_ptr<state::MachineDailyLimit_> m_daily;
    std::unique_ptr<state::MachineWeeklyLimit_> m_weekly;
    std::unique_ptr<QSignalSpy> m_sounds;
};

void tst_LimitDialogs::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
}

void tst_LimitDialogs::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    m_actions->add(HbAction::DOVETREL_DAILYLIMIT_IGNORE, QStringLiteral("Ignore"));
    m_actions->add(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE, QStringLiteral("Ignore"));
    m_daily = std::make_unique<state::MachineDailyLimit_>();
    m_daily->initialize();
    // 7200 seconds is the "2:00 hours" in the daily texts. The weekly machine keeps the interval
    // it starts with, which its texts give as 40:00 hours.
    m_daily->setInterval(7200);
    m_weekly = std::make_unique<state::MachineWeeklyLimit_>();
    m_weekly->initialize();
    // Made anew for each case, so the count starts at zero although the sound manager is shared.
    m_sounds = std::make_unique<QSignalSpy>(HbSoundManager_::instance(), &HbSoundManager_::effectRequested);
    // Empty presets select the built-in ones, which the preset indexes above refer to.
    // dailyTitle() stores others, so they are cleared here.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_PRESETS, QByteArray());
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, kEnforcedPreset);
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_FREQUENCY, 1);
}

void tst_LimitDialogs::cleanup()
{
    m_sounds.reset();
    m_weekly.reset();
    m_daily.reset();
    m_actions.reset();
    // Done while the clock still exists, so a blackout released by a case's dialog does not reach
    // into the next case.
    m_clock->advance(2000);   // blackouts fade out
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

QList<int> tst_LimitDialogs::sounds() const
{
    QList<int> effects;
    // Each recorded request is a list of signal arguments, the first being the effect.
    for (const QList<QVariant> &arguments : std::as_const(*m_sounds))
        effects.append(arguments.first().toInt());
    return effects;
}

void tst_LimitDialogs::dailyTitle_data()
{
    QTest::addColumn<QByteArray>("presets");
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<QString>("title");

    QTest::newRow("built-in, enforced") << QByteArray() << kEnforcedPreset << "Daily limit";
    QTest::newRow("built-in, low") << QByteArray() << kLowPreset << "High daily usage";
    // The closing brace is missing, so the text is not valid JSON, and the title must be the same
    // as with no presets stored.
    QTest::newRow("unreadable presets: built-in") << QByteArray("{\"EnforcementPresets\": 3") << kEnforcedPreset
                                                  << "Daily limit";
}

void tst_LimitDialogs::dailyTitle()
{
    QFETCH(QByteArray, presets);
    QFETCH(int, enforcement);
    QFETCH(QString, title);

    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_PRESETS, presets);
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, enforcement);
    // The presets and the enforcement are stored before this, because the title is already set
    // after construction, without a show call.
    gui::dialog::DailyLimit dialog(nullptr, m_daily.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogDailyLimit"));
    QCOMPARE(text(dialog, "TitleBarText"), title);
}

void tst_LimitDialogs::dailyWarning_data()
{
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<QString>("text");

    QTest::newRow("approaching") << false << "Approaching daily limit of 2:00 hours";
    QTest::newRow("overdue") << true << "Daily limit of 2:00 hours exceeded";
}

void tst_LimitDialogs::dailyWarning()
{
    QFETCH(bool, overdue);
    QFETCH(QString, text);

    m_daily->setCurrentStateId(HbBreakState::WARNING);
    // The state is WARNING in both rows; this flag alone switches the text from approaching to
    // exceeded.
    m_daily->setOverdue(overdue);
    gui::dialog::DailyLimit dialog(nullptr, m_daily.get());
    dialog.showWarning();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("warning"));
    // The leading colons are needed: the local variable "text" from the row hides the helper of
    // the same name.
    QCOMPARE(::text(dialog, "LabelDailyLimitText"), text);
    QCOMPARE(sounds(), QList<int>{HbSoundEffect::DAILYLIMIT_START});
    QVERIFY(!visible(dialog, "ProgressContent"));
    QVERIFY(!visible(dialog, "ButtonBox"));
    // isHidden() shows that the button itself is hidden and not just the box around it.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("ButtonIgnore"))->isHidden());
    QVERIFY(visible(dialog, "windowsos-close"));   // the machine can postpone this warning
}

void tst_LimitDialogs::dailyShowsNothingUnlessEnforcedWithAlerts_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("alerts");

    QTest::newRow("quiet") << kQuietPreset << true;
    QTest::newRow("low") << kLowPreset << true;
    QTest::newRow("alerts off") << kEnforcedPreset << false;
}

// Either condition is enough to keep the dialog away: a preset below the enforced one, or alerts
// switched off. The show calls are still made, and must then leave no window, no blackout and no
// sound.
void tst_LimitDialogs::dailyShowsNothingUnlessEnforcedWithAlerts()
{
    QFETCH(int, enforcement);
    QFETCH(bool, alerts);

    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, enforcement);
    m_daily->setAlertsEnabled(alerts);
    m_daily->setCurrentStateId(HbBreakState::WARNING);
    gui::dialog::DailyLimit warning(nullptr, m_daily.get());
    warning.showWarning();
    // The state is changed before the second dialog is built, so that one starts out on an
    // insisting machine.
    m_daily->setCurrentStateId(HbBreakState::INSISTING);
    gui::dialog::DailyLimit insisting(nullptr, m_daily.get());
    insisting.showInsisting();
    QVERIFY(!warning.isVisible());
    QVERIFY(!insisting.isVisible());
    QVERIFY(!insisting.holdsBlackout());
    QVERIFY(sounds().isEmpty());
}

void tst_LimitDialogs::dailyInsisting()
{
    // Set before the dialog is made, so that there is a blackout to hold at the end of this case.
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, 1);
    m_daily->setCurrentStateId(HbBreakState::INSISTING);
    gui::dialog::DailyLimit dialog(nullptr, m_daily.get());
    dialog.showInsisting();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("insisting"));
    QCOMPARE(text(dialog, "LabelDailyLimitText"), QStringLiteral("Daily limit of 2:00 hours exceeded"));
    QCOMPARE(sounds(), QList<int>{HbSoundEffect::DAILYLIMIT_INSIST});
    QVERIFY(visible(dialog, "ButtonIgnore"));
    // The title bar offers no way to close while insisting; the ignore button takes that place.
    QVERIFY(!visible(dialog, "windowsos-close"));
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    QCOMPARE(dialog.adjustSizePolicy(), HbDialogAdjustSizePolicy::NONE);
    QVERIFY(!dialog.isGeometrySaveEnabled());
    QVERIFY(dialog.holdsBlackout());
}

void tst_LimitDialogs::dailyCloseIgnoresAndCloses()
{
    m_daily->setCurrentStateId(HbBreakState::INSISTING);
    gui::dialog::DailyLimit dialog(nullptr, m_daily.get());
    dialog.showInsisting();
    dialog.findChild<QPushButton *>(QStringLiteral("ButtonIgnore"))->click();
    QVERIFY(!dialog.isVisible());
    // The action is triggered after the click has returned, so it takes a step of the clock and a
    // run of the event loop before it can be counted.
    m_clock->advance(1);
    QCoreApplication::processEvents();
    // Once through the button's binding, once through the close handling.
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_DAILYLIMIT_IGNORE), 2);
    QVERIFY(!dialog.holdsBlackout());
}

void tst_LimitDialogs::dailyBuiltInLook()
{
    const test::CompleteTheme theme(QStringLiteral(QM_TEST_COMPLETE_BUNDLE));
    QVERIFY(theme.isLoaded());
    m_daily->setCurrentStateId(HbBreakState::WARNING);
    gui::dialog::DailyLimit dialog(nullptr, m_daily.get());
    dialog.showWarning();
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("LabelDailyLimitText"))->font().pixelSize(), 14);
    int shown = 0;
    // Several children share the name "Icon". Those hidden for the present state are skipped, and
    // exactly one must remain.
    for (const QWidget *icon : dialog.findChildren<QWidget *>(QStringLiteral("Icon"))) {
        if (!icon->isVisibleTo(&dialog))
            continue;
        ++shown;
        QCOMPARE(icon->size(), QSize(28, 28));
    }
    QCOMPARE(shown, 1);
}

// The first row changes 6 hours to 3 after one hour of use, the second 3 hours to 4 after two.
// Both changes come before the old allowance is used up.
void tst_LimitDialogs::dailyTextsNameTheAllowanceInForce_data()
{
    QTest::addColumn<int>("allowance");   // when the day began
    QTest::addColumn<int>("changedTo");   // during the day
    QTest::addColumn<int>("changedAt");   // seconds of use

    QTest::newRow("lowered from 6 to 3 hours") << 21600 << 10800 << 3600;
    QTest::newRow("raised from 3 to 4 hours") << 10800 << 14400 << 7200;
}

// A changed limit ends the day only from the next day on: every prompt until then names the
// allowance the day counts against, and the limit is exceeded when that is used up.
void tst_LimitDialogs::dailyTextsNameTheAllowanceInForce()
{
    QFETCH(int, allowance);
    QFETCH(int, changedTo);
    QFETCH(int, changedAt);

    m_daily->setInterval(allowance);
    m_daily->setEnabled(true);
    test::PulseDriver driver(m_daily.get());
    // The day has to begin under the old allowance, before the change, or there would be nothing
    // for the change to leave untouched.
    QVERIFY(driver.pulse(true));   // the day begins
    QCOMPARE(m_daily->currentStateId(), int(HbBreakState::INTERVAL));
    driver.runSeconds(changedAt, true);
    // No prompt may have come yet, otherwise its text would be missing from the list collected
    // below.
    QVERIFY(driver.signalIds().isEmpty());
    // As a settings change applies it.
    m_daily->setInterval(changedTo);
    // Works out the warnings again after the new interval; for the day already begun they must
    // still follow the old allowance.
    m_daily->scheduleWarnings();

    // Each prompt as the breaks controller shows it: one dialog per state.
    std::unique_ptr<gui::dialog::DailyLimit> dialog;
    QStringList texts;
    // Stays at -1 if the machine does not get as far as insisting, which cannot equal an
    // allowance.
    int exceededAt = -1;
    const QMetaObject::Connection shown = connect(m_daily.get(), &HbStateMachine::stateChanged, this, [&] {
        // The old prompt goes before the next is made, so no two exist at once; a state without a
        // prompt leaves none.
        dialog.reset();
        const int state = m_daily->currentStateId();
        if (state != HbBreakState::WARNING && state != HbBreakState::INSISTING)
            return;
        dialog = std::make_unique<gui::dialog::DailyLimit>(nullptr, m_daily.get());
        if (state == HbBreakState::WARNING) {
            dialog->showWarning();
        } else {
            dialog->showInsisting();
            // The usage is read at the moment of the change, since the machine may count on
            // afterwards.
            exceededAt = m_daily->timerTicksSeconds(HbBreakTimer::USAGE);
        }
        texts << text(*dialog, "LabelDailyLimitText");
    });
    // The bound is sufficient: part of the allowance is already used, so in the first row 21600 -
    // 3600 = 18000 seconds remain, and at most 21600 pulses are given.
    const int pulses = driver.pulseUntilState(HbBreakState::INSISTING, allowance, true);
    // The lambda refers to locals of this case, so it must not run once they are gone.
    disconnect(shown);
    dialog.reset();
    QVERIFY(pulses > 0);
    // In the first row the limit is reached at 21600 seconds and not at the new 10800.
    QCOMPARE(exceededAt, allowance);

    const QString limit = formatDuration(allowance);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.last(), QStringLiteral("Daily limit of %1 exceeded").arg(limit));
    // The last text belongs to the insisting prompt; what remains are the warnings, and they must
    // name the old allowance too.
    texts.removeLast();
    for (const QString &warning : std::as_const(texts))
        QCOMPARE(warning, QStringLiteral("Approaching daily limit of %1").arg(limit));
}

void tst_LimitDialogs::weeklyTexts_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("limitText");

    QTest::newRow("enforced") << kEnforcedPreset << "Weekly limit" << "Weekly limit of 40:00 hours exceeded";
    QTest::newRow("low") << kLowPreset << "High usage warning" << "High usage threshold of 40:00 hours exceeded";
}

void tst_LimitDialogs::weeklyTexts()
{
    QFETCH(int, enforcement);
    QFETCH(QString, title);
    QFETCH(QString, limitText);

    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, enforcement);
    // 150000 seconds are 41 hours and 40 minutes, the "41:40" expected below, which is past the 40
    // hours of the limit.
    m_weekly->setTimer(HbBreakTimer::USAGE, 150000, 0, true);
    gui::dialog::WeeklyLimit dialog(nullptr, m_weekly.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogWeeklyLimit"));
    QCOMPARE(text(dialog, "TitleBarText"), title);
    QCOMPARE(text(dialog, "LabelWeeklyLimitText"), limitText);
    QCOMPARE(text(dialog, "LabelWeeklyLimit"), QStringLiteral("40:00 hours exceeded"));
    QCOMPARE(text(dialog, "LabelWeeklyUsageText"), QStringLiteral("Usage this week 41:40 hours"));
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::BOTTOM_RIGHT);
}

void tst_LimitDialogs::weeklyPrewarning()
{
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, kLowPreset);
    // 126000 / 3600 = 35, so the text must follow the machine's interval and not a fixed 40 hours.
    m_weekly->setInterval(126000);
    gui::dialog::WeeklyLimit dialog(nullptr, m_weekly.get());
    dialog.showPrewarning();
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("prewarning"));
    QCOMPARE(text(dialog, "LabelWeeklyLimit"), QStringLiteral("Approaching high usage limit of 35:00 hours"));
    QVERIFY(!visible(dialog, "FrameTakingContent"));
    QVERIFY(!visible(dialog, "ButtonBox"));
}

void tst_LimitDialogs::weeklyWarningCannotBeDismissed()
{
    gui::dialog::WeeklyLimit dialog(nullptr, m_weekly.get());
    dialog.showWarning();
    m_clock->advance(1000);   // placement settles
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("warning"));
    QCOMPARE(dialog.size(), QSize(385, 120));
    // Compared by the frame, so window decorations, if there are any, lie inside the target area
    // as well.
    QCOMPARE(dialog.frameGeometry().bottomRight(), dialog.targetRect().bottomRight());
    QVERIFY(!visible(dialog, "windowsos-close"));
    QVERIFY(!visible(dialog, "ButtonIgnore"));
    QVERIFY(!visible(dialog, "FrameTakingContent"));
    QVERIFY(visible(dialog, "LabelWeeklyLimit"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // The ignore action is triggered with a delay, as weeklyIgnoreHides() shows; without this step
    // a count of zero could simply be too early.
    m_clock->advance(10);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE), 0);
}

void tst_LimitDialogs::weeklyInsisting()
{
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, 1);
    gui::dialog::WeeklyLimit dialog(nullptr, m_weekly.get());
    // showTaking() leads to the state "insisting": for this dialog taking and insisting share one
    // look.
    dialog.showTaking();
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("insisting"));
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    QVERIFY(dialog.width() >= 500 && dialog.height() >= 250);
    QVERIFY(visible(dialog, "ButtonIgnore"));
    QVERIFY(visible(dialog, "FrameTakingContent"));
    QVERIFY(!visible(dialog, "LabelWeeklyLimit"));
    QVERIFY(dialog.holdsBlackout());
}

void tst_LimitDialogs::weeklyIgnoreHides()
{
    gui::dialog::WeeklyLimit dialog(nullptr, m_weekly.get());
    dialog.showInsisting();
    dialog.findChild<QPushButton *>(QStringLiteral("ButtonIgnore"))->click();
    QVERIFY(!dialog.isVisible());
    m_clock->advance(1);
    QCoreApplication::processEvents();
    // Once, where the daily dialog triggers its action twice for the same click.
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE), 1);
}

QM_TEST_WIDGETS_MAIN(tst_LimitDialogs)
#include "tst_LimitDialogs.moc"
