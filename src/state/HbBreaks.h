// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The break engine: feeds the recorder's input to the micropause, rest-break, daily-limit
// and weekly-limit machines, registers them and the analysis handlers that condense the
// recorded events, and applies the breaks module flag and the chosen break presets to the
// machines. The parts are the singletons of their classes; this object keeps none.
class HbBreaks_ : public QObject
{
    Q_OBJECT
public:
    // The first call builds and wires the engine.
    static HbBreaks_ *instance();

    // Switches the break machines and the analysis of breaks and device use after the
    // module attributes; without the breaks module the break tables are emptied.
    void applyEnabledState();
    // Sets the four machines from the chosen frequency and enforcement presets and records
    // what was applied in the settings MICROPAUSE_ENABLED to WEEKLYLIMIT_WARNING_LEVEL.
    void applySettings();

private:
    HbBreaks_();
};
