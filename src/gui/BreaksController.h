// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace gui {

// Turns the break machines' state changes into dialogs and carries out the break commands.
// NOTE: stand-in until the break dialogs are built: it registers the break actions and
// applies the break settings; its commands only log.
class BreaksController_ : public QObject
{
    Q_OBJECT
public:
    static BreaksController_ *instance();

    void initializeActions();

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

signals:
    void breakDialogClosed();

private:
    BreaksController_();
};

} // namespace gui
