// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

namespace gui {

namespace dialog {
class DailyLimit;
class Exercise;
class Micropause;
class RestBreak;
class WeeklyLimit;
} // namespace dialog

// Turns the state changes of the micropause, rest-break, daily- and weekly-limit machines
// into dialogs, sounds and notices, and carries out the break commands the dialogs, the
// tray menu and the status panel send as actions. While a prompt is up it holds toast
// notices back; while a break insists it locks the main window, quit and do-not-disturb.
class BreaksController_ : public QObject
{
    Q_OBJECT
public:
    // Made, with its actions and connections, on first use.
    static BreaksController_ *instance();
    ~BreaksController_() override;

    // The break actions 37 and 40 to 46, with this controller as receiver.
    void initializeActions();

    // The dialogs on screen (null when none)
    dialog::Micropause *micropauseDialog() const;
    dialog::RestBreak *restBreakDialog() const;
    dialog::DailyLimit *dailyLimitDialog() const;
    dialog::WeeklyLimit *weeklyLimitDialog() const;
    dialog::Exercise *exerciseDialog() const;

signals:
    // A break or exercise dialog was closed by this controller.
    void breakDialogClosed();

public slots:
    void onActionUpdateState();
    void onActionMicropauseTake();
    void onActionMicropauseIgnore();
    void onActionRestBreakTake();
    void onActionRestBreakPostpone();
    void onActionRestBreakIgnore();
    void onActionExerciseStart();
    void onActionDailyLimitIgnore();
    void onActionWeeklyLimitIgnore();
    void onBreakStateMachineSignal(int id);
    void onMicropauseStateChanged();
    void onRestBreakStateChanged();
    void onDailyLimitStateChanged();
    void onWeeklyLimitStateChanged();
    void onExercisesClosed();

private:
    BreaksController_();
    void initialize();
    // Pauses notices when a machine enters WARNING..INSISTING, resumes them when it leaves.
    void updateNotificationPause(int previous, int current);
    // No main window, quit or do-not-disturb duration while a break insists.
    void lockCommands();
    template<class Dialog>
    void closeDialog(QPointer<Dialog> &dialog);

    QPointer<dialog::Micropause> m_micropauseDialog;     // one for every look of a prompt
    QPointer<dialog::RestBreak> m_restBreakDialog;       // one per machine state
    QPointer<dialog::DailyLimit> m_dailyLimitDialog;     // one per machine state
    QPointer<dialog::WeeklyLimit> m_weeklyLimitDialog;   // one per machine state
    QPointer<dialog::Exercise> m_exerciseDialog;         // while it is open
};

} // namespace gui
