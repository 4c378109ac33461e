// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/Break.h"

#include <QDateTime>

QT_BEGIN_NAMESPACE
class QVBoxLayout;
QT_END_NAMESPACE

class HbBreakStateMachine;
class HbPushButton;

namespace gui::widget {
class Exercises;
}

namespace gui::dialog {

// The longer wellbeing break. Warning: a small prompt taken by a click. Taking and insisting:
// a centred, modal window over the screen effect with exercises, then tips rotating every
// 15 s. While insisting it beeps and flashes on input and, after a minute of computer use,
// postpones or ignores the break for the user, or blurs the screen when neither is allowed.
// One dialog serves one state of the machine.
class RestBreak : public Break
{
    Q_OBJECT
public:
    // Follows the process's rest-break machine unless given another (tests).
    explicit RestBreak(QWidget *parent = nullptr, HbBreakStateMachine *machine = nullptr);
    ~RestBreak() override;

    void closeClickedEvent() override;
    void adjustToScreen() override;
    void showWarning() override;
    void showTaking() override;
    void showInsisting() override;

    widget::Exercises *exercises() const { return m_exercises; }
    bool isExerciseDisplay() const { return m_exerciseDisplay; }
    int activeTime() const { return m_activeTime; }

public slots:
    void onStateMachineUpdated();
    void onRefreshTips();
    void onButtonClicked();
    void onExercisesFinished();
    void onComputerUse(const HbRecorderEventDevicePtr &event) override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    HbBreakStateMachine *machine() const;
    bool isTakingOrInsisting() const;
    void insistingTakingSetup();
    void loadExercises();
    void unloadExercises();
    void updateIcons();
    void showTipsVariant();
    void enforce();

    widget::Exercises *m_exercises = nullptr;   // "WidgetExercises", until the clips end
    bool m_exerciseDisplay = false;
    QDateTime m_activityUntil;                  // input seen while insisting keeps this ahead
    int m_activeTime = 0;                       // ms of pulses with input while insisting
    HbPushButton *m_ignoreButton = nullptr;     // "ButtonIgnore"
    HbPushButton *m_postponeButton = nullptr;   // "ButtonPostpone"
    bool m_reposition = false;                  // the next resize moves back to the policy position
    QVBoxLayout *m_layout = nullptr;            // of "BreakContent"
    int m_stateAtConstruction = 0;              // the machine's state: the one this dialog shows
    HbSignal *m_tipsTimer = nullptr;            // the next tip
};

} // namespace gui::dialog
