// SPDX-License-Identifier: MIT
// The break dialogs in each of their looks, as the breaks controller shows them.
#include "GalleryPage.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/DailyLimit.h"
#include "gui/dialog/Micropause.h"
#include "gui/dialog/RestBreak.h"
#include "gui/dialog/WeeklyLimit.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"

#include <QBoxLayout>
#include <QAction>

#include <functional>
#include <memory>

namespace {
// The dialog as it looks after the look was called, with a caption below.
QWidget *snapshot(gui::dialog::Break *dialog, const std::function<void()> &look, const QString &caption,
                  const std::function<void()> &after = {})
{
    look();
    if (after)
        after();
    return captionedGrab(dialog, caption);
}

void finishRow(QBoxLayout *row)
{
    row->addStretch(1);
}
} // namespace

QWidget *createBreakDialogsPage()
{
    // Repeatable tips, enforced limits and no blackout over the gallery's screen.
    HbRandom::seed(29);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::BREAKS_ENFORCEMENT, 2);
    store->setSetting(HbSetting::SCREEN_EFFECT_MICROPAUSE, int(HbSettingBlankScreenEffect::NONE));
    store->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, int(HbSettingBlankScreenEffect::NONE));

    // The buttons take their captions from the actions, as the controller registers them.
    QObject actions;
    const auto addAction = [&actions](int id, const QString &text) {
        HbActionManager::instance()->insert(id, new QAction(text, &actions));
    };
    addAction(HbAction::DOVETREL_MICROPAUSE_IGNORE, QStringLiteral("Ignore"));
    addAction(HbAction::DOVETREL_DAILYLIMIT_IGNORE, QStringLiteral("Acknowledge"));
    addAction(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE, QStringLiteral("Acknowledge"));

    GallerySheet sheet(QStringLiteral("Break dialogs"));

    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    initializeOnce(micropause);
    micropause->setEnforcement(HbBreakEnforcement::LOW);
    micropause->setCurrentStateId(HbBreakState::WARNING);
    micropause->setTimer(HbBreakTimer::ACTIVITY, 150, 375, true);
    micropause->setTimer(HbBreakTimer::IDLE, 60, 200, true);
    QBoxLayout *row = sheet.addRow(QStringLiteral("Micro-break"));
    {
        const std::unique_ptr<gui::dialog::Micropause> dialog = std::make_unique<gui::dialog::Micropause>();
        row->addWidget(snapshot(dialog.get(), [&] { dialog->showWarning(); }, QStringLiteral("warning")));
        micropause->setCurrentStateId(HbBreakState::TAKING);
        micropause->setTimer(HbBreakTimer::IDLE, 140, 200, true);
        row->addWidget(snapshot(dialog.get(), [&] { dialog->showTaking(); }, QStringLiteral("taking")));
        finishRow(row);
        row = sheet.addRow(QStringLiteral("Micro-break, insisting"));
        micropause->setCurrentStateId(HbBreakState::INSISTING);
        micropause->setTimer(HbBreakTimer::IDLE, 30, 200, true);
        row->addWidget(snapshot(dialog.get(), [&] { dialog->showInsisting(); }, QStringLiteral("insisting")));
        dialog->hide();
    }
    {
        const std::unique_ptr<gui::dialog::Micropause> dialog = std::make_unique<gui::dialog::Micropause>();
        row->addWidget(snapshot(
            dialog.get(), [&] { dialog->showInsisting(); }, QStringLiteral("insisting, alert"), [&] {
                // As after the last flash: "alert" stays on.
                dialog->onAlertAnimationValueChanged(1);
                dialog->onStateMachineUpdated();
            }));
        dialog->hide();
    }
    finishRow(row);

    state::MachineDailyLimit_ *daily = state::MachineDailyLimit_::instance();
    initializeOnce(daily);
    daily->setInterval(7200);
    daily->setEnforcement(HbBreakEnforcement::MEDIUM_LOW);
    row = sheet.addRow(QStringLiteral("Daily limit"));
    for (const bool overdue : {false, true}) {
        daily->setCurrentStateId(HbBreakState::WARNING);
        daily->setOverdue(overdue);
        gui::dialog::DailyLimit dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showWarning(); },
                                overdue ? QStringLiteral("warning, exceeded") : QStringLiteral("warning")));
        dialog.hide();
    }
    finishRow(row);
    row = sheet.addRow(QStringLiteral("Daily limit, insisting"));
    {
        daily->setCurrentStateId(HbBreakState::INSISTING);
        gui::dialog::DailyLimit dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showInsisting(); }, QStringLiteral("insisting")));
        dialog.hide();
    }
    finishRow(row);

    state::MachineWeeklyLimit_ *weekly = state::MachineWeeklyLimit_::instance();
    initializeOnce(weekly);
    weekly->setInterval(144000);
    weekly->setTimer(HbBreakTimer::USAGE, 147600, 0, true);
    row = sheet.addRow(QStringLiteral("Weekly limit"));
    {
        gui::dialog::WeeklyLimit dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showPrewarning(); }, QStringLiteral("prewarning")));
        dialog.hide();
    }
    {
        gui::dialog::WeeklyLimit dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showWarning(); }, QStringLiteral("warning")));
        dialog.hide();
    }
    finishRow(row);
    row = sheet.addRow(QStringLiteral("Weekly limit, insisting"));
    {
        gui::dialog::WeeklyLimit dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showInsisting(); }, QStringLiteral("insisting")));
        dialog.hide();
    }
    finishRow(row);
    return sheet.take();
}

QWidget *createRestBreakPage()
{
    HbRandom::seed(30);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::BREAKS_ENFORCEMENT, 2);
    store->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, int(HbSettingBlankScreenEffect::NONE));
    store->setSetting(HbSetting::EXERCISE_DISPLAY, false);

    QObject actions;
    const auto addAction = [&actions](int id, const QString &text) {
        HbActionManager::instance()->insert(id, new QAction(text, &actions));
    };
    addAction(HbAction::DOVETREL_RESTBREAK_TAKE, QStringLiteral("Wellbeing break"));
    addAction(HbAction::DOVETREL_RESTBREAK_POSTPONE, QStringLiteral("Postpone"));
    addAction(HbAction::DOVETREL_RESTBREAK_IGNORE, QStringLiteral("Ignore"));

    GallerySheet sheet(QStringLiteral("Wellbeing break"));
    state::MachineRestBreak_ *machine = state::MachineRestBreak_::instance();
    initializeOnce(machine);
    machine->setEnforcement(HbBreakEnforcement::MEDIUM_LOW);
    machine->applyWarningLevel();
    machine->setTimer(HbBreakTimer::ACTIVITY, 2900, 3000, true);
    machine->setTimer(HbBreakTimer::IDLE, 40, 300, true);

    QBoxLayout *row = sheet.addRow(QStringLiteral("Prompt"));
    {
        machine->setCurrentStateId(HbBreakState::WARNING);
        gui::dialog::RestBreak dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showWarning(); }, QStringLiteral("warning"), [&] {
            dialog.onStateMachineUpdated();
        }));
        dialog.hide();
    }
    finishRow(row);
    row = sheet.addRow(QStringLiteral("Taking, with tips"));
    {
        machine->setCurrentStateId(HbBreakState::TAKING);
        machine->setTimer(HbBreakTimer::IDLE, 120, 300, true);
        gui::dialog::RestBreak dialog;
        row->addWidget(snapshot(&dialog, [&] { dialog.showTaking(); }, QStringLiteral("taking"), [&] {
            dialog.onStateMachineUpdated();
        }));
        dialog.hide();
    }
    finishRow(row);
    machine->setCurrentStateId(HbBreakState::START);
    return sheet.take();
}
