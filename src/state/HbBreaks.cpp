// SPDX-License-Identifier: MIT
#include "state/HbBreaks.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"

#include "HbState/HbAppliedSettings.h"
#include "HbState/HbStateMachineManager.h"
#include "analysis/HandlerApplicationUsageDaily.h"
#include "analysis/HandlerBreaks.h"
#include "analysis/HandlerBreaksDaily.h"
#include "analysis/HandlerDeviceUse.h"
#include "analysis/HandlerDovetrelDaily.h"
#include "analysis/HandlerKeyboardUse.h"
#include "analysis/HandlerKeyboardUseDynamic.h"
#include "analysis/HandlerMouseUse.h"
#include "analysis/HandlerUsageDaily.h"
#include "analysis/HbAnalysisListener.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbDataStore.h"
#include "data/presets/HbPresets.h"
#include "recorder/HbRecorder.h"

#include <initializer_list>
#include <utility>

namespace {

// A machine switched off goes back to START first, so that no prompt stays on screen
// frozen; a disabled machine refuses the switch, so switching on resumes where it was.
void switchEnabled(HbStateMachine *machine, bool enabled)
{
    if (machine->isEnabled() != enabled)
        machine->restart();
    machine->setEnabled(enabled);
}

// The settings that record what was applied to a limit machine.
struct LimitSettings
{
    HbSetting::Flag interval;
    HbSetting::Flag enabled;
    HbSetting::Flag level;
};

// Whether the machine's timers were planned for these values. Applying what is in force (at
// start-up, right after the machines were restored) must leave their timers alone: planning
// them again loses what the restore set, a prompt due again after a few seconds of use.
// The record is the one saved with the timers: the settings rows are written at once, the
// timers only at the next save, so after a kill the rows speak for timers that were never
// saved. Saved state from before the record existed falls back on the rows.
bool plannedFor(const HbStateMachine *machine, const QList<int> &values,
                std::initializer_list<std::pair<HbSetting::Flag, int>> rows)
{
    const QList<int> applied = HbAppliedSettings::of(machine);
    if (!applied.isEmpty())
        return applied == values;
    HbDataStore_ *store = HbDataStore_::instance();
    for (const auto &[setting, value] : rows) {
        if (store->setting<int>(setting) != value)
            return false;
    }
    return true;
}

void applyLimit(HbLimitStateMachine *machine, int allowance, bool enabled, int enforcement,
                const LimitSettings &settings)
{
    const bool unchanged = plannedFor(machine, {allowance}, {{settings.interval, allowance}});
    machine->setInterval(allowance);
    switchEnabled(machine, enabled);
    machine->setDuration(30);
    if (!unchanged)
        machine->scheduleWarnings();
    HbAppliedSettings::set(machine, {allowance});
    machine->setEnforcement(enforcement);
    machine->applyEnforcement();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(settings.interval, allowance);
    store->setSetting(settings.enabled, enabled);
    store->setSetting(settings.level, enforcement);
}

} // namespace

HbBreaks_ *HbBreaks_::instance()
{
    static HbBreaks_ *breaks = new HbBreaks_;
    return breaks;
}

HbBreaks_::HbBreaks_()
{
    HbRecorder_::instance();
    const QList<HbStateMachine *> machines{state::MachineMicropause_::instance(), state::MachineRestBreak_::instance(),
                                           state::MachineDailyLimit_::instance(),
                                           state::MachineWeeklyLimit_::instance()};
    for (HbStateMachine *machine : machines)
        HbRecorder_::connectEventDeviceEvent(machine, &HbStateMachine::onActivity);
    for (HbStateMachine *machine : machines)
        HbStateMachineManager_::instance()->registerMachine(machine);

    HbAnalysisListener_ *analysis = HbAnalysisListener_::instance();
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerDeviceUse));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerKeyboardUse));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerKeyboardUseDynamic));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerMouseUse));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerBreaks));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerUsageDaily));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerApplicationUsageDaily));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerBreaksDaily));
    analysis->registerHandler(HbAnalysisHandlerPtr(new analysis::HandlerDovetrelDaily));

    applyEnabledState();
}

void HbBreaks_::applyEnabledState()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const int attributes = store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    const bool breaks = attributes & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS;
    const bool sitStand = attributes & HbModuleAttribute::SHOW_SITSTANDREMINDERS;

    HbAnalysisListener_ *analysis = HbAnalysisListener_::instance();
    analysis->setCategoryEnabled(HbAnalysisCategory::BREAKS, breaks);
    analysis->setCategoryEnabled(HbAnalysisCategory::DEVICE, breaks || sitStand);

    // The weekly limit follows its preset only.
    switchEnabled(state::MachineMicropause_::instance(), breaks);
    switchEnabled(state::MachineRestBreak_::instance(), breaks);
    switchEnabled(state::MachineDailyLimit_::instance(), breaks);

    if (!breaks) {
        store->deleteRecords<HbBreaksDailyUsageRecord>(QString());
        store->deleteRecords<HbBreaksUseRecord>(QString());
    }
}

void HbBreaks_::applySettings()
{
    HbDataStore_ *store = HbDataStore_::instance();
    HbPresets presets;
    presets.fromJson(store->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS));
    const HbFrequencyPreset frequency = presets.frequencyPreset(store->setting<int>(HbSetting::BREAKS_FREQUENCY));
    const HbEnforcementPreset enforcement =
        presets.enforcementPreset(store->setting<int>(HbSetting::BREAKS_ENFORCEMENT));

    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    const QList<int> micropausePlan{frequency.micropauseInterval, frequency.micropauseDuration};
    const bool micropauseUnchanged =
        plannedFor(micropause, micropausePlan,
                   {{HbSetting::MICROPAUSE_INTERVAL, frequency.micropauseInterval},
                    {HbSetting::MICROPAUSE_DURATION, frequency.micropauseDuration}});
    micropause->setInterval(frequency.micropauseInterval);
    micropause->setDuration(frequency.micropauseDuration);
    micropause->setDurationNatural(frequency.micropauseDuration);
    switchEnabled(micropause, frequency.micropauseEnabled);
    if (!micropauseUnchanged)
        micropause->applyTimers();
    HbAppliedSettings::set(micropause, micropausePlan);
    micropause->setEnforcement(enforcement.micropauseEnforcement);
    micropause->applyWarningLevel();
    store->setSetting(HbSetting::MICROPAUSE_INTERVAL, frequency.micropauseInterval);
    store->setSetting(HbSetting::MICROPAUSE_DURATION, frequency.micropauseDuration);
    store->setSetting(HbSetting::MICROPAUSE_ENABLED, frequency.micropauseEnabled);
    store->setSetting(HbSetting::MICROPAUSE_WARNING_LEVEL, enforcement.micropauseEnforcement);

    state::MachineRestBreak_ *restBreak = state::MachineRestBreak_::instance();
    const QList<int> restBreakPlan{frequency.restBreakInterval, frequency.restBreakDuration};
    const bool restBreakUnchanged =
        plannedFor(restBreak, restBreakPlan,
                   {{HbSetting::RESTBREAK_INTERVAL, frequency.restBreakInterval},
                    {HbSetting::RESTBREAK_DURATION, frequency.restBreakDuration}});
    restBreak->setInterval(frequency.restBreakInterval);
    restBreak->setDuration(frequency.restBreakDuration);
    restBreak->setDurationNatural(frequency.restBreakDuration);
    restBreak->setDurationPostpone(300);
    switchEnabled(restBreak, frequency.restBreakEnabled);
    if (!restBreakUnchanged)
        restBreak->applyTimers();
    HbAppliedSettings::set(restBreak, restBreakPlan);
    restBreak->setNumberOfAlerts(enforcement.restBreakAlertsCount);
    restBreak->setEnforcement(enforcement.restBreakEnforcement);
    restBreak->applyWarningLevel();
    store->setSetting(HbSetting::RESTBREAK_INTERVAL, frequency.restBreakInterval);
    store->setSetting(HbSetting::RESTBREAK_DURATION, frequency.restBreakDuration);
    store->setSetting(HbSetting::RESTBREAK_ENABLED, frequency.restBreakEnabled);
    store->setSetting(HbSetting::RESTBREAK_WARNING_LEVEL, enforcement.restBreakEnforcement);

    // The enforcement preset's alert counts of the limits are not applied.
    applyLimit(state::MachineDailyLimit_::instance(), frequency.dailyLimitInterval, frequency.dailyLimitEnabled,
               enforcement.dailyLimitEnforcement,
               {HbSetting::DAILYLIMIT_INTERVAL, HbSetting::DAILYLIMIT_ENABLED, HbSetting::DAILYLIMIT_WARNING_LEVEL});
    applyLimit(state::MachineWeeklyLimit_::instance(), frequency.weeklyLimitInterval, frequency.weeklyLimitEnabled,
               enforcement.weeklyLimitEnforcement,
               {HbSetting::WEEKLYLIMIT_INTERVAL, HbSetting::WEEKLYLIMIT_ENABLED, HbSetting::WEEKLYLIMIT_WARNING_LEVEL});
}
