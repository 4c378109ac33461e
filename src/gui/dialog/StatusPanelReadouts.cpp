// SPDX-License-Identifier: MIT
// What the status panel's bars show: texts, the "state" and "score" style properties and
// the icons' pictures, fed by the machines' signals.
#include "gui/dialog/StatusPanel.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakStateMachine.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbDuration.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbSvgButtonStateSetId.h"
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
#include <QtGlobal>

namespace gui::dialog {

namespace {
// Turns the states and timers of the break, daily-limit, sit-stand and do-not-disturb machines
// into texts, style states and icons for the panel's bars. The update slots read their machine
// afresh and skip writes of unchanged style states and tool tips. The signal slots swap an icon's
// whole picture set, and m_restBreakTaken carries the taken look from onRestBreakSignal() to later
// onRestBreakUpdated() calls, which end it. Do not disturb is read in two ways: from the action's
// check mark and from the machine's state.
const QString kCategory = QStringLiteral("gui.dialog.StatusPanel");
// Seconds of activity after which the rest break's taken picture gives way. The comparison is
// strict, so the picture still shows at 30 and goes at 31.
constexpr int kTakenLookSeconds = 30;

// Builds a set keyed by button state. BREAK_TAKEN gets a key only when a fifth path is given, so
// other sets hold no picture for that state.
StatusPanel::StatePictures pictures(const QString &normal, const QString &disabled, const QString &hover,
                                    const QString &down, const QString &taken = QString())
{
    StatusPanel::StatePictures set{{HbSvgButtonState::DEFAULT, normal},
                                   {HbSvgButtonState::DISABLED, disabled},
                                   {HbSvgButtonState::HOVER, hover},
                                   {HbSvgButtonState::DOWN, down}};
    if (!taken.isEmpty())
        set.insert(HbSvgButtonState::BREAK_TAKEN, taken);
    return set;
}

// Reads the action's check mark; a missing action counts as off.
bool isDoNotDisturbChecked()
{
    const QAction *action = actionById(HbAction::DO_NOT_DISTURB);
    return action && action->isChecked();
}

// A missing action counts as not enabled. onSitStandUpdated() uses the result to let a desk reset
// take precedence over the normal take action.
bool isResetDeskEnabled()
{
    const QAction *action = actionById(HbAction::SITSTAND_RESET_DESK);
    return action && action->isEnabled();
}

// Asks the machine rather than the action, so it reflects the state entered and not the check
// mark.
bool isDoNotDisturbActive()
{
    return state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
}

// The style sheet colours a bar's text by its "state": a new value polishes the bar's
// widgets again; the value it already has costs nothing.
void setState(widget::ButtonProgressBar *bar, const char *value)
{
    const QString text = QLatin1String(value);
    if (bar->property("state").toString() == text)
        return;
    bar->setProperty("state", text);
    bar->repolish();
}

// The update slots call this again and again with the same text, and QWidget::setToolTip() sends a
// change event each time.
void setToolTipText(QWidget *widget, const QString &text)
{
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}
} // namespace

// Built on the first call and kept until the process ends, like the other sets below; callers get
// a reference to the one shared copy.
const StatusPanel::StatePictures &StatusPanel::doNotDisturbSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-dnd.svg"),
                                              QStringLiteral(":/images/button-dnd-disabled.svg"),
                                              QStringLiteral(":/images/button-dnd-hover.svg"),
                                              QStringLiteral(":/images/button-dnd-pressed.svg"));
    return set;
}

const StatusPanel::StatePictures &StatusPanel::micropauseSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-micropause.svg"),
                                              QStringLiteral(":/images/button-micropause-disabled.svg"),
                                              QStringLiteral(":/images/button-micropause-hover.svg"),
                                              QStringLiteral(":/images/button-micropause-pressed.svg"));
    return set;
}

// Shares the disabled picture with micropauseSet(), so an ignored micro-break can be told apart
// only while the button is not disabled.
const StatusPanel::StatePictures &StatusPanel::micropauseIgnoredSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-micropause-ignored.svg"),
                                              QStringLiteral(":/images/button-micropause-disabled.svg"),
                                              QStringLiteral(":/images/button-micropause-ignored-hover.svg"),
                                              QStringLiteral(":/images/button-micropause-ignored-pressed.svg"));
    return set;
}

// The only set with a BREAK_TAKEN picture, so it must be installed before the button is put in
// that state.
const StatusPanel::StatePictures &StatusPanel::restBreakSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-restbreak.svg"),
                                              QStringLiteral(":/images/button-restbreak-disabled.svg"),
                                              QStringLiteral(":/images/button-restbreak-hover.svg"),
                                              QStringLiteral(":/images/button-restbreak-pressed.svg"),
                                              QStringLiteral(":/images/button-restbreak-taken.svg"));
    return set;
}

// Holds no BREAK_TAKEN picture, so m_restBreakTaken must be false while this set is installed;
// onRestBreakSignal() sees to that.
const StatusPanel::StatePictures &StatusPanel::restBreakIgnoredSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-restbreak-ignored.svg"),
                                              QStringLiteral(":/images/button-restbreak-disabled.svg"),
                                              QStringLiteral(":/images/button-restbreak-ignored-hover.svg"),
                                              QStringLiteral(":/images/button-restbreak-ignored-pressed.svg"));
    return set;
}

// Hover and down repeat the normal picture, so the icon changes only when the button is disabled.
const StatusPanel::StatePictures &StatusPanel::dailyLimitSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-dailylimit.svg"),
                                              QStringLiteral(":/images/button-dailylimit-disabled.svg"),
                                              QStringLiteral(":/images/button-dailylimit.svg"),
                                              QStringLiteral(":/images/button-dailylimit.svg"));
    return set;
}

// One picture for all four states, so the overdue look survives when onDailyLimitUpdated()
// disables the button under do not disturb.
const StatusPanel::StatePictures &StatusPanel::dailyLimitOverdueSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-dailylimit-ignored.svg"),
                                              QStringLiteral(":/images/button-dailylimit-ignored.svg"),
                                              QStringLiteral(":/images/button-dailylimit-ignored.svg"),
                                              QStringLiteral(":/images/button-dailylimit-ignored.svg"));
    return set;
}

// Shows the position to change to, not the current one: onSitStandUpdated() picks this set in the
// STANDING state.
const StatusPanel::StatePictures &StatusPanel::sitSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-sitstand-sit.svg"),
                                              QStringLiteral(":/images/button-sitstand-sit-disabled.svg"),
                                              QStringLiteral(":/images/button-sitstand-sit-hover.svg"),
                                              QStringLiteral(":/images/button-sitstand-sit-pressed.svg"));
    return set;
}

const StatusPanel::StatePictures &StatusPanel::standSet()
{
    static const StatePictures set = pictures(QStringLiteral(":/images/button-sitstand-stand.svg"),
                                              QStringLiteral(":/images/button-sitstand-stand-disabled.svg"),
                                              QStringLiteral(":/images/button-sitstand-stand-hover.svg"),
                                              QStringLiteral(":/images/button-sitstand-stand-pressed.svg"));
    return set;
}

void StatusPanel::onDoNotDisturbUpdated()
{
    const state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    HbDoubleProgressBar *progress = m_doNotDisturb->progressBar();
    if (!machine->isEnabled()) {
        progress->setText(tr("Disabled"));
        return;
    }
    if (machine->currentStateId() != StateMachineDoNotDisturbState::DO_NOT_DISTURB) {
        progress->setText(QString());
        return;
    }
    // The extra minute makes up for the truncating division: 30 seconds left give 90 / 60 = 1 min
    // instead of 0. With 3541 to 3600 seconds left the sum is 3601 to 3660 and the text is the
    // fixed "1 hr". From 3601 left, formatDuration() gets the sum, added minute included.
    const qint64 seconds = HbClock::currentDateTime().secsTo(machine->restoreTimestamp()) + 60;
    if (seconds > 3660)
        progress->setText(formatDuration(int(seconds)));
    else if (seconds > 3600)
        progress->setText(tr("1 hr"));
    else
        progress->setText(tr("%n min(s)", nullptr, int(seconds / 60)));
}

// The micro-break's and the wellbeing break's common readout.
void StatusPanel::updateBreakBar(widget::ButtonProgressBar *bar, const QObject *object, bool restBreak)
{
    // The cast is unchecked: object must point to an HbBreakStateMachine, as the singletons passed
    // by both callers do.
    const auto *machine = static_cast<const HbBreakStateMachine *>(object);
    if (!machine->isEnabled()) {
        setState(bar, "disabled");
        bar->progressBar()->setText(tr("Disabled"));
        return;
    }
    switch (machine->currentStateId()) {
    // START leaves the text, style and icon of the previous update in place.
    case HbBreakState::START:
        break;
    case HbBreakState::INTERVAL: {
        // Do not disturb overrides the timer's style, but the time below is still written.
        if (isDoNotDisturbChecked())
            setState(bar, "disabled");
        else
            setState(bar, machine->isTimerEnabled(HbBreakTimer::ACTIVITY) ? "active" : "idle");
        // A restored machine may hold a timeout below its interval: never a negative time.
        const int seconds = machine->isTimerExpired(HbBreakTimer::ACTIVITY)
                                ? qMax(0, machine->timerTicksSeconds(HbBreakTimer::ACTIVITY) - machine->interval())
                                : qMax(0, machine->timerRemainingSeconds(HbBreakTimer::ACTIVITY));
        // Counts down to the break, then up again once it is overdue: with an interval of 3600, an
        // expired timer at 3700 ticks shows 100 seconds.
        bar->progressBar()->setText(formatDuration(seconds));
        if (restBreak && m_restBreakTaken) {
            // Checked on each update while the flag holds, in case the button has left the taken
            // state since the signal.
            if (bar->button()->state() != HbSvgButtonState::BREAK_TAKEN)
                bar->button()->setState(HbSvgButtonState::BREAK_TAKEN);
            if (machine->timerTicksSeconds(HbBreakTimer::ACTIVITY) > kTakenLookSeconds) {
                // The taken look ends here. The button goes to the state that fits do not disturb,
                // and clearing the flag keeps later updates from setting the button again.
                bar->button()->setState(isDoNotDisturbActive() ? HbSvgButtonState::DISABLED
                                                               : HbSvgButtonState::DEFAULT);
                m_restBreakTaken = false;
            }
        }
        break;
    }
    default:
        // States other than START and INTERVAL show the idle timer's ticks, and the style state
        // stays as it last was.
        bar->progressBar()->setText(formatDuration(machine->timerTicksSeconds(HbBreakTimer::IDLE)));
        break;
    }
}

void StatusPanel::onMicropauseUpdated()
{
    updateBreakBar(m_micropause, state::MachineMicropause_::instance(), false);
}

void StatusPanel::onRestBreakUpdated()
{
    // Passing true lets the shared code handle m_restBreakTaken; the micro-break has no taken
    // look.
    updateBreakBar(m_restBreak, state::MachineRestBreak_::instance(), true);
}

// Signals other than taken and ignored are only traced. The ignored look therefore lasts until a
// micro-break is taken or onRestBreakSignal() reports a taken rest break.
void StatusPanel::onMicropauseSignal(int id)
{
    HB_TRACE(kCategory, QStringLiteral("StatusPanel::onMicropauseSignal (%1)").arg(id));
    if (id == HbBreakSignal::TAKEN || id == HbBreakSignal::TAKEN_NATURAL)
        m_micropause->button()->setDefaultStateSet(micropauseSet());
    else if (id == HbBreakSignal::IGNORED)
        m_micropause->button()->setDefaultStateSet(micropauseIgnoredSet());
}

void StatusPanel::onRestBreakSignal(int id)
{
    if (id == HbBreakSignal::TAKEN || id == HbBreakSignal::TAKEN_NATURAL) {
        // The set goes first: the installed one may be restBreakIgnoredSet(), which has no picture
        // for the BREAK_TAKEN state set below.
        m_restBreak->button()->setDefaultStateSet(restBreakSet());
        // A taken rest break also clears the micro-break's ignored look.
        m_micropause->button()->setDefaultStateSet(micropauseSet());
        m_restBreak->button()->setState(HbSvgButtonState::BREAK_TAKEN);
        // Holds until updateBreakBar() sees more than kTakenLookSeconds of activity or an ignored
        // break clears it.
        m_restBreakTaken = true;
    } else if (id == HbBreakSignal::IGNORED) {
        m_restBreak->button()->setDefaultStateSet(restBreakIgnoredSet());
        m_restBreakTaken = false;
    }
}

// The picture set is chosen here alone; onDailyLimitUpdated() changes text, style, tool tip and
// enabled state but leaves the pictures as they are.
void StatusPanel::onDailyLimitStateChanged()
{
    m_dailyLimit->button()->setDefaultStateSet(state::MachineDailyLimit_::instance()->isOverdue()
                                                   ? dailyLimitOverdueSet()
                                                   : dailyLimitSet());
}

void StatusPanel::onDailyLimitUpdated()
{
    const state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    if (!machine->isEnabled()) {
        setState(m_dailyLimit, "disabled");
        m_dailyLimit->progressBar()->setEnabled(false);
        m_dailyLimit->progressBar()->setText(tr("Disabled"));
        return;
    }
    m_dailyLimit->progressBar()->setEnabled(true);   // greyed while the machine was off
    if (isDoNotDisturbChecked()) {
        setState(m_dailyLimit, "disabled");
        setToolTipText(m_dailyLimit, tr("Daily usage (Do not disturb on)"));
        m_dailyLimit->button()->setEnabled(false);
    } else {
        setState(m_dailyLimit, machine->isTimerEnabled(HbBreakTimer::ACTIVITY) ? "active" : "idle");
        setToolTipText(m_dailyLimit, tr("Daily usage"));
        m_dailyLimit->button()->setEnabled(true);
    }
    // This is time used, not time left, and it is shown under do not disturb as well.
    m_dailyLimit->progressBar()->setText(formatDuration(machine->timerTicksSeconds(HbBreakTimer::USAGE)));
}

void StatusPanel::onSitStandUpdated()
{
    // isVisibleTo() does not ask whether the panel itself is shown, so a hidden panel stays up to
    // date. Only a bar hidden within the panel skips the work.
    if (!m_sitStand->isVisibleTo(this))
        return;
    const state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    const bool reset = isResetDeskEnabled();
    const bool doNotDisturb = isDoNotDisturbChecked();
    // A possible reset enables the button whatever canTake() and do not disturb say.
    m_sitStand->button()->setEnabled((machine->canTake() && !doNotDisturb) || reset);
    const int autoAdjust = HbDataStore_::instance()->setting<int>(HbSetting::DESK_AUTO_ADJUST);
    // m_deskAutoAdjust remembers the setting last applied. While a reset is possible neither it
    // nor the button's action is touched, so a setting changed meanwhile is applied on the first
    // update after the reset is no longer enabled.
    if (autoAdjust != m_deskAutoAdjust && !reset) {
        m_deskAutoAdjust = autoAdjust;
        // Only the value 1 selects the auto-adjusting action; any other value gives the plain one.
        m_sitStand->button()->setAction(autoAdjust == 1 ? HbAction::SITSTAND_TAKE_AUTOADJUSTDESK
                                                        : HbAction::SITSTAND_TAKE);
    }
    const int current = machine->currentStateId();
    switch (current) {
    case HbSitStandState::SITTING:
    case HbSitStandState::STANDING: {
        const bool sitting = current == HbSitStandState::SITTING;
        // A new picture set loads its picture: only when it changes.
        const StatePictures &pictures = sitting ? standSet() : sitSet();
        // Compares the sets by content. The local name hides the pictures() helper in this block.
        if (m_sitStand->button()->stateSet(HbSvgButtonStateSetId::DEFAULT) != pictures)
            m_sitStand->button()->setDefaultStateSet(pictures);
        m_sitStand->button()->setEnabled(true);
        // Each position has its own activity timer, and the running one decides between active and
        // idle unless do not disturb overrides both.
        const int timer = sitting ? HbSitStandTimer::SITTING_ACTIVITY : HbSitStandTimer::STANDING_ACTIVITY;
        setState(m_sitStand, doNotDisturb ? "disabled" : machine->isTimerEnabled(timer) ? "active" : "idle");
        break;
    }
    case HbSitStandState::ERROR:
    case HbSitStandState::ERROR_STANDBY:
        // With a reset possible the style state keeps its last value, so a bar whose button can be
        // used is not newly marked disabled.
        if (!reset)
            setState(m_sitStand, "disabled");
        break;
    // WRONG, WARNING, TAKING, REMOTE_DESKTOP and the like all look disabled; the word from
    // sitStandText() tells them apart.
    default:
        setState(m_sitStand, "disabled");
        break;
    }
    m_sitStand->progressBar()->setText(sitStandText());
}

QString StatusPanel::sitStandText() const
{
    const state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    switch (machine->currentStateId()) {
    case HbSitStandState::SITTING:
        return formatDuration(machine->timerRemaining(HbSitStandTimer::SITTING_ACTIVITY));
    case HbSitStandState::STANDING:
        return formatDuration(machine->timerRemaining(HbSitStandTimer::STANDING_ACTIVITY));
    case HbSitStandState::WRONG:
    case HbSitStandState::WRONG_STANDBY:
        return tr("Position");
    case HbSitStandState::WARNING:
        return tr("Change");
    case HbSitStandState::TAKING:
        return tr("Adjusting");
    case HbSitStandState::ERROR:
    case HbSitStandState::ERROR_STANDBY: {
        const QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK);
        // Visibility of the action picks the word here, while isResetDeskEnabled() asks whether it
        // is enabled; the two can differ.
        return reset && reset->isVisible() ? tr("Reset") : tr("No desk");
    }
    case HbSitStandState::REMOTE_DESKTOP:
        return tr("Suspended");
    case HbSitStandState::DESK_CONFIGURATION:
        return tr("Setup");
    default:
        return QString();
    }
}

void StatusPanel::updateWellbeingScore(double score)
{
    // These defaults serve any score below 0, and also NaN, which fails the comparison.
    QString text = QStringLiteral("-");
    QString property = QStringLiteral("no-data");
    QString toolTip = tr("Waiting for more data to calculate Wellbeing Score");
    if (score >= 0) {
        struct Class {
            double minimum;
            const char *property;
            QString word;
        };
        // Sorted from the highest minimum down because the loop stops at the first match: 6.5
        // fails 8, meets 6 and becomes "good". The property strings are style sheet keys and stay
        // untranslated, unlike the words.
        const Class classes[] = {
            {8, "excellent", tr("Excellent")}, {6, "good", tr("Good")},       {4, "fair", tr("Fair")},
            {2, "improve", tr("Improve")},     {-1, "improve-asap", tr("Improve ASAP")},
        };
        // Gives the pointer a valid start; a score of 0 or more meets the last row's -1 in any
        // case.
        const Class *found = &classes[4];
        for (const Class &candidate : classes) {
            if (score >= candidate.minimum) {
                found = &candidate;
                break;
            }
        }
        // Two significant digits: 7.96 reads 8 but is still classed "good", because the class
        // comes from the unrounded score.
        text = QString::number(score, 'g', 2);
        property = QLatin1String(found->property);
        toolTip = tr("%1 (current wellbeing rating)").arg(found->word);
    }
    m_buttonScore->setText(text);
    setToolTipText(m_buttonScore, toolTip);
    if (m_buttonScore->property("score").toString() != property) {
        m_buttonScore->setProperty("score", property);
        // A style sheet does not look at a changed property by itself, so the button has to be
        // polished again.
        repolish(m_buttonScore);
    }
}

} // namespace gui::dialog
