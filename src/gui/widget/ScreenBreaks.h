// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

class HbComboBox;
class HbSectionWidget;
class HbSettingCheckBox;
class HbSettingComboBox;
class HbSettingOptionsBox;
class HbSettingSpinBox;
class HbSvgButton;

QT_BEGIN_NAMESPACE
class QFrame;
QT_END_NAMESPACE

namespace gui::widget {

class BreakSettings;
class SliderBreak;

// "Breaks and exercises": a named break preset, or where policy allows any pair of a
// frequency and an enforcement preset on two sliders, what that choice means, and the
// exercise, tip and reminder options. The pair is stored as BREAKS_FREQUENCY and
// BREAKS_ENFORCEMENT and applied to the break machines on save; every other control stores
// its own setting the moment it changes.
class ScreenBreaks : public Screen
{
    Q_OBJECT
public:
    explicit ScreenBreaks(QWidget *parent = nullptr);
    ~ScreenBreaks() override;

    // The combo entry shown for a pair that is no named preset.
    static QString customText();

public slots:
    void onComboBreakPresetsIndexChanged(int index);
    void onSliderValueChanged(int value = 0);
    void onButtonCustomClicked();
    void onCheckBoxStateChanged();
    void onComboBoxIndexChanged(int index);

protected:
    bool loadData() override;
    bool saveData() override;

private:
    HbSettingComboBox *createEffectCombo(int settingId, QWidget *parent);
    QWidget *createLabelledRow(const QString &labelName, const QString &text, QWidget *field, QWidget *parent);

    HbComboBox *m_comboPresets = nullptr;           // "ComboPresets"
    HbSvgButton *m_buttonCustom = nullptr;          // "ButtonCustom": shows or hides the sliders
    QFrame *m_framePresets = nullptr;               // "FramePresets"
    QFrame *m_frameSliders = nullptr;               // "FrameSliders"
    SliderBreak *m_sliderFrequency = nullptr;
    SliderBreak *m_sliderEnforcement = nullptr;
    BreakSettings *m_breakSettings = nullptr;       // owns the presets the screen uses
    HbSettingCheckBox *m_checkExercises = nullptr;  // EXERCISE_DISPLAY
    QWidget *m_rowExerciseCount = nullptr;          // label and EXERCISE_DISPLAY_COUNT
    HbSettingSpinBox *m_spinExerciseCount = nullptr;
    HbSettingOptionsBox *m_boxExercises = nullptr;  // EXERCISES
    HbSettingOptionsBox *m_boxTips = nullptr;       // TIPS
    HbSettingComboBox *m_comboMicropauseEffect = nullptr;
    HbSettingComboBox *m_comboRestBreakEffect = nullptr;
    HbSettingComboBox *m_comboPosition = nullptr;   // BREAK_ALERT_POSITION
    HbSettingCheckBox *m_checkSound = nullptr;      // THEME_SOUND_ENABLED
    HbSectionWidget *m_sections = nullptr;
};

} // namespace gui::widget
