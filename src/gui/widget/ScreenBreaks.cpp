// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenBreaks.h"

#include "app/HbApplication.h"
#include "core/HbAction.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbSettingCheckBox.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbSettingOptionsBox.h"
#include "gui/framework/HbSettingSpinBox.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/BreakSettings.h"
#include "gui/widget/SliderBreak.h"
#include "state/HbBreaks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gui::widget {

namespace {

// Lets the user choose break frequency and enforcement through a preset list or two sliders, and
// edit the exercise, tip and reminder options. The two sliders hold the current choice; the preset
// combo is derived from them, and both kinds of input end in onSliderValueChanged, which matches
// the pair against the presets and updates the preview. Signal blockers around each programmatic
// change keep combo and sliders from calling each other back. loadData brings stored values in
// line with the presets and policy, and saveData writes the slider pair back and applies it.
const QString kCategory = QStringLiteral("gui.widget.ScreenBreaks");

// The custom toggle's two state sets.
constexpr int kCollapsed = 0;
// Also serves as the record of whether the sliders are unfolded; loadData and
// onButtonCustomClicked read it back from the button.
constexpr int kExpanded = 1;

enum Section { BREAKS = 1, EXERCISES = 2, TIPS = 3, OPTIONS = 4 };

// Builds the three picture paths from one word: "down" gives button-down.svg,
// button-down-hover.svg and button-down-pressed.svg. Each direction used needs all three
// resources.
HbSvgButton::StatePictures togglePictures(const QString &direction)
{
    return {{HbSvgButtonState::DEFAULT, QStringLiteral(":/images/button-%1.svg").arg(direction)},
            {HbSvgButtonState::HOVER, QStringLiteral(":/images/button-%1-hover.svg").arg(direction)},
            {HbSvgButtonState::DOWN, QStringLiteral(":/images/button-%1-pressed.svg").arg(direction)}};
}

// Keeps the order of the presets, so combo index i stands for preset i. The combo handlers rely on
// this when they use an index in both lists.
QStringList presetNames(const HbPresets &presets)
{
    QStringList names;
    // The const view avoids detaching the shared list, which a plain range loop over a Qt
    // container may do.
    for (const HbBreakPreset &preset : std::as_const(*presets.breakPresets))
        names << preset.name;
    return names;
}

} // namespace

// Creates the widgets and wires them up; stored break values are read in loadData. Ranges and
// combo entries are set before their signals are connected, so filling them does not run the
// handlers on a half-built screen.
ScreenBreaks::ScreenBreaks(QWidget *parent)
    : Screen(QStringLiteral("ScreenBreaks"), tr("Breaks and exercises"), true, true, parent)
{
    QWidget *frame = content();

    // Comes first because its presets supply the combo entries and the slider ranges below.
    m_breakSettings = new BreakSettings(frame);
    const HbPresets presets = m_breakSettings->presets();
    m_comboPresets = HbWidgetFactory::createComboBox(QStringLiteral("ComboPresets"), presetNames(presets), frame);
    connect(m_comboPresets, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ScreenBreaks::onComboBreakPresetsIndexChanged);

    m_buttonCustom = HbWidgetFactory::createSvgButton(QStringLiteral("ButtonCustom"), frame);
    m_buttonCustom->setFixedSize(24, 24);
    m_buttonCustom->setStateSet(kCollapsed, togglePictures(QStringLiteral("down")));
    m_buttonCustom->setStateSet(kExpanded, togglePictures(QStringLiteral("up")));
    // Starts folded, in step with the slider frame being hidden further down.
    m_buttonCustom->setCurrentStateSet(kCollapsed);
    connect(m_buttonCustom, &HbSvgButton::clicked, this, &ScreenBreaks::onButtonCustomClicked);

    m_sliderFrequency = new SliderBreak(tr("Frequency & duration"), frame);
    m_sliderEnforcement = new SliderBreak(tr("Enforcement"), frame);
    m_sliderFrequency->setRange(presets.lowestFrequencyIndex, presets.highestFrequencyIndex);
    m_sliderEnforcement->setRange(presets.lowestEnforcementIndex, presets.highestEnforcementIndex);
    connect(m_sliderFrequency, &SliderBreak::valueChanged, this, &ScreenBreaks::onSliderValueChanged);
    connect(m_sliderEnforcement, &SliderBreak::valueChanged, this, &ScreenBreaks::onSliderValueChanged);

    m_framePresets = HbWidgetFactory::createFrame(QStringLiteral("FramePresets"), frame);
    QHBoxLayout *presetsRow = HbWidgetFactory::createHBoxLayout(0);
    presetsRow->addWidget(m_comboPresets);
    presetsRow->addSpacing(10);
    presetsRow->addWidget(m_buttonCustom);
    // The toggle belongs to this frame, so hiding the frame for a single preset hides the toggle
    // too.
    m_framePresets->setLayout(presetsRow);

    m_frameSliders = HbWidgetFactory::createFrame(QStringLiteral("FrameSliders"), frame);
    QVBoxLayout *slidersColumn = HbWidgetFactory::createVBoxLayoutMargins(10, 0, 64, 10);
    slidersColumn->addWidget(m_sliderFrequency);
    slidersColumn->addWidget(m_sliderEnforcement);
    m_frameSliders->setLayout(slidersColumn);
    m_frameSliders->hide();

    QVBoxLayout *breaks = HbWidgetFactory::createVBoxLayout(0);
    breaks->addWidget(m_framePresets);
    breaks->addSpacing(10);
    breaks->addWidget(m_frameSliders);
    breaks->addWidget(m_breakSettings);

    // Exercises
    m_checkExercises = HbWidgetFactory::createSettingCheckBox(
        QStringLiteral("CheckBoxPreferences"), HbSetting::EXERCISE_DISPLAY, tr("Display exercises during breaks"), frame);
    m_spinExerciseCount =
        HbWidgetFactory::createSettingSpinBox(QStringLiteral("SpinExerciseCount"), HbSetting::EXERCISE_DISPLAY_COUNT, frame);
    m_rowExerciseCount = HbWidgetFactory::createWidgetUnnamed(frame);
    QHBoxLayout *countRow = HbWidgetFactory::createHBoxLayout(0);
    countRow->addWidget(HbWidgetFactory::createLabel(QStringLiteral("LabelSpinBox"), tr("Number of exercises per break"),
                                                     m_rowExerciseCount),
                        3);
    countRow->addSpacing(14);
    countRow->addWidget(m_spinExerciseCount, 2);
    // An empty widget as the third column. With stretches 3, 2 and 3 the spin box gets 2 of 8
    // parts, a quarter of the width left after the spacing.
    countRow->addWidget(HbWidgetFactory::createWidgetUnnamed(m_rowExerciseCount), 3);
    m_rowExerciseCount->setLayout(countRow);

    m_boxExercises = HbWidgetFactory::createSettingOptionsBox(HbSetting::EXERCISES, frame);
    m_boxExercises->setOptions({{HbSettingExercise::NECK, tr("Neck")},
                                {HbSettingExercise::SHOULDERS, tr("Shoulders")},
                                {HbSettingExercise::ARMS, tr("Arms")},
                                {HbSettingExercise::HANDS, tr("Hands")},
                                {HbSettingExercise::TORSO, tr("Torso")},
                                {HbSettingExercise::LEGS, tr("Legs")}});
    HbPushButton *beginExercises = HbWidgetFactory::createActionButton(QStringLiteral("ButtonExercisesBegin"),
                                                                       HbAction::DOVETREL_EXERCISE_START, frame);

    QVBoxLayout *exercises = HbWidgetFactory::createVBoxLayout(0);
    exercises->setSpacing(5);
    exercises->addWidget(m_checkExercises, 0, Qt::AlignLeft);
    exercises->addWidget(m_rowExerciseCount);
    exercises->addWidget(HbWidgetFactory::createLabelUnnamed(tr("Body areas"), frame));
    QHBoxLayout *areasRow = HbWidgetFactory::createHBoxLayout(0);
    // Indents the body areas below their caption.
    areasRow->addSpacing(28);
    areasRow->addWidget(m_boxExercises);
    exercises->addLayout(areasRow);
    exercises->addSpacing(5);
    exercises->addWidget(beginExercises, 0, Qt::AlignLeft);

    // Tips
    m_boxTips = HbWidgetFactory::createSettingOptionsBox(HbSetting::TIPS, frame);
    m_boxTips->setOptions({{HbSettingTip::ERGONOMICS, tr("Ergonomics")},
                           {HbSettingTip::KEYBOARD_SHORTCUTS, tr("Keyboard shortcuts")},
                           {HbSettingTip::HEALTHY_LIVING, tr("Healthy living")},
                           {HbSettingTip::MENTAL_VITALITY, tr("Mental vitality")},
                           {HbSettingTip::FAMILY, tr("Family")},
                           {HbSettingTip::HOME_WORKING, tr("Home working")}});
    QVBoxLayout *tips = HbWidgetFactory::createVBoxLayout(0);
    tips->addWidget(m_boxTips);

    // Options
    m_comboMicropauseEffect = createEffectCombo(HbSetting::SCREEN_EFFECT_MICROPAUSE, frame);
    m_comboRestBreakEffect = createEffectCombo(HbSetting::SCREEN_EFFECT_RESTBREAK, frame);
    m_comboPosition =
        HbWidgetFactory::createSettingComboBox(QStringLiteral("ComboBreakPosition"), HbSetting::BREAK_ALERT_POSITION, frame);
    QLabel *positionLabel =
        HbWidgetFactory::createLabel(QStringLiteral("LabelDialogPositionBreaks"), tr("Reminders appear"), frame);
    m_checkSound = HbWidgetFactory::createSettingCheckBox(
        QStringLiteral("CheckBoxPreferences"), HbSetting::THEME_SOUND_ENABLED, tr("Play sound with reminders"), frame);
    QVBoxLayout *options = HbWidgetFactory::createVBoxLayout(0);
    options->addWidget(createLabelledRow(QStringLiteral("LabelBlackout"), tr("Micro-break screen effect"),
                                         m_comboMicropauseEffect, frame));
    options->addWidget(createLabelledRow(QStringLiteral("LabelBlackout"), tr("Wellbeing break screen effect"),
                                         m_comboRestBreakEffect, frame));
    options->addWidget(HbWidgetFactory::createPositionComboRow(m_comboPosition, frame, positionLabel));
    options->addWidget(m_checkSound, 0, Qt::AlignLeft);

    m_sections = new HbSectionWidget(frame);
    m_sections->addSectionLayout(BREAKS, tr("Breaks"), breaks);
    m_sections->addSectionLayout(EXERCISES, tr("Exercises"), exercises);
    m_sections->addSectionLayout(TIPS, tr("Tips"), tips);
    m_sections->addSectionLayout(OPTIONS, tr("Options"), options);
    m_sections->toggleSection(BREAKS);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(m_sections);
    setContentLayout(layout);

    // Each call places its second widget after its first, so the calls must stay in chain order:
    // sound, presets, exercises, count, body areas.
    setTabOrder(m_checkSound, m_comboPresets);
    setTabOrder(m_comboPresets, m_checkExercises);
    setTabOrder(m_checkExercises, m_spinExerciseCount);
    setTabOrder(m_spinExerciseCount, m_boxExercises);

    // Qt 6.4 has no checkStateChanged.
    connect(m_checkExercises, &QCheckBox::stateChanged, this, &ScreenBreaks::onCheckBoxStateChanged);
    connect(m_checkSound, &QCheckBox::stateChanged, this, &ScreenBreaks::onCheckBoxStateChanged);
}

ScreenBreaks::~ScreenBreaks() = default;

// Translated once, on first use. The same string is added to the combo and later searched for, so
// it has to stay identical for the entry to be found again.
QString ScreenBreaks::customText()
{
    static const QString text = tr("Custom");
    return text;
}

// Shared by the micro-break and wellbeing break rows, which differ only in the setting they edit,
// so a new effect added here appears in both.
HbSettingComboBox *ScreenBreaks::createEffectCombo(int settingId, QWidget *parent)
{
    HbSettingComboBox *combo = HbWidgetFactory::createSettingComboBox(QStringLiteral("ComboBlackout"), settingId, parent);
    combo->setOptions({{HbScreenBlackoutEffect::NONE, tr("None")},
                       {HbScreenBlackoutEffect::FADE, tr("Fade")},
                       {HbScreenBlackoutEffect::BLUR, tr("Blur")}});
    return combo;
}

QWidget *ScreenBreaks::createLabelledRow(const QString &labelName, const QString &text, QWidget *field, QWidget *parent)
{
    QWidget *row = HbWidgetFactory::createWidgetUnnamed(parent);
    QLabel *label = HbWidgetFactory::createLabel(labelName, text, row);
    label->setWordWrap(true);
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(label);
    layout->addWidget(field);
    row->setLayout(layout);
    return row;
}

// Works in a fixed order: reload presets, choose what is visible, correct values that policy no
// longer permits, then fill combo and sliders. The combo selection comes last, from
// onSliderValueChanged.
bool ScreenBreaks::loadData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading data."));
    HbDataStore_ *store = HbDataStore_::instance();
    {
        // Held for the whole block, because clearing the combo and changing ranges would otherwise
        // run the handlers with new presets and old slider values. They are released before the
        // explicit call below.
        const QSignalBlocker blockFrequency(m_sliderFrequency);
        const QSignalBlocker blockEnforcement(m_sliderEnforcement);
        const QSignalBlocker blockPresets(m_comboPresets);

        // Must come before presets() is read, so that a changed preset list takes effect in this
        // load.
        m_breakSettings->reloadPresets();
        const HbPresets presets = m_breakSettings->presets();
        const bool customAllowed = store->setting<bool>(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS);
        const QStringList names = presetNames(presets);

        bool policyTest = !customAllowed;
        // With a single preset there is nothing to choose, so the combo, the toggle and the
        // sliders all go.
        if (names.size() == 1) {
            m_framePresets->hide();
            m_frameSliders->hide();
        } else {
            m_framePresets->show();
            m_buttonCustom->setVisible(customAllowed);
            // Both conditions are needed: a toggle left expanded must not bring the sliders back
            // once custom values are disallowed.
            m_frameSliders->setVisible(customAllowed && m_buttonCustom->currentStateSet() == kExpanded);
        }
        // Only a stored pair that matches no preset is reset, and only when custom values are
        // disallowed. A user whose pair is still a preset keeps it and sees no notice.
        if (policyTest
            && !presets.containsBreakPreset(store->setting<int>(HbSetting::BREAKS_FREQUENCY),
                                            store->setting<int>(HbSetting::BREAKS_ENFORCEMENT))) {
            // Written to the store before the sliders read it further down, so they pick up the
            // defaults in this same load.
            store->setSetting(HbSetting::BREAKS_FREQUENCY, presets.defaultFrequencyIndex);
            store->setSetting(HbSetting::BREAKS_ENFORCEMENT, presets.defaultEnforcementIndex);
            HbNotificationManager_::instance()->showInformation(
                HbNotificationType::MODULE_ATTRIBUTE_CHANGE,
                tr("The policies for Quillmaren have been changed to disable custom break settings. This means your "
                   "custom break settings have been reset to the default. Edit your break settings to choose a "
                   "suitable preset."),
                HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON);
        }

        // Clearing also drops a "Custom" entry from earlier; onSliderValueChanged adds it again if
        // the loaded pair needs it.
        m_comboPresets->clear();
        m_comboPresets->addItems(names);

        // Ranges go first, so that a value valid only in the new range can be set.
        m_sliderFrequency->setRange(presets.lowestFrequencyIndex, presets.highestFrequencyIndex);
        m_sliderEnforcement->setRange(presets.lowestEnforcementIndex, presets.highestEnforcementIndex);
        const int frequency = store->setting<int>(HbSetting::BREAKS_FREQUENCY);
        const int enforcement = store->setting<int>(HbSetting::BREAKS_ENFORCEMENT);
        // Each value is checked on its own: a frequency outside the presets' limits falls back to
        // its default while a valid enforcement is kept. The pair as a whole may still match no
        // preset.
        m_sliderFrequency->setValue(presets.isValidFrequency(frequency) ? frequency : presets.defaultFrequencyIndex);
        m_sliderEnforcement->setValue(presets.isValidEnforcement(enforcement) ? enforcement
                                                                              : presets.defaultEnforcementIndex);
    }
    // Runs once with both sliders settled, to select the matching entry or "Custom" and refresh
    // the preview.
    onSliderValueChanged();

    // The setting widgets are refreshed after the sliders, since a check box that changes state
    // here can reach saveData, which stores the slider values.
    m_boxExercises->refresh();
    m_boxTips->refresh();
    m_checkExercises->refresh();
    m_checkSound->refresh();
    m_comboMicropauseEffect->refresh();
    m_comboRestBreakEffect->refresh();
    m_comboPosition->refresh();
    // The count matters only while exercises are displayed, the same rule that
    // onCheckBoxStateChanged applies on a click.
    m_rowExerciseCount->setVisible(store->setting<bool>(HbSetting::EXERCISE_DISPLAY));
    m_spinExerciseCount->refresh();
    return true;
}

// Stores only the slider pair; the check boxes and setting boxes are bound to their own settings.
// The store is written before the break state is told to apply its settings.
bool ScreenBreaks::saveData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Saving data."));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::BREAKS_FREQUENCY, m_sliderFrequency->value());
    store->setSetting(HbSetting::BREAKS_ENFORCEMENT, m_sliderEnforcement->value());
    const HbApplication *application = HbApplication::instance();
    // During shutdown the values are stored but not applied. Without an application object the
    // settings are applied as usual.
    if (!application || !application->isShuttingDown())
        HbBreaks_::instance()->applySettings();
    HbSoundManager_::instance()->setEnabled(m_checkSound->isChecked());
    return true;
}

// Copies the chosen preset into the sliders and lets onSliderValueChanged do the rest. An index of
// -1, as from an empty combo, also leaves the sliders alone.
void ScreenBreaks::onComboBreakPresetsIndexChanged(int index)
{
    // Without the blockers the first setValue would report a mixed pair, new frequency with old
    // enforcement, and could make "Custom" flash up before the second value arrives.
    const QSignalBlocker blockFrequency(m_sliderFrequency);
    const QSignalBlocker blockEnforcement(m_sliderEnforcement);
    const HbPresets presets = m_breakSettings->presets();
    // The "Custom" entry, after the last preset, leaves the sliders where they are.
    if (index >= 0 && index < presets.breakPresets->size()) {
        const HbBreakPreset &preset = presets.breakPresets->at(index);
        m_sliderFrequency->setValue(preset.frequencyIndex);
        m_sliderEnforcement->setValue(preset.enforcementIndex);
    }
    onSliderValueChanged();
}

// Reads both sliders itself and ignores the argument, so either slider, the combo handler and
// loadData can all call it. It keeps one rule: "Custom" is in the combo exactly when the pair
// matches no preset.
void ScreenBreaks::onSliderValueChanged(int)
{
    const int enforcement = m_sliderEnforcement->value();
    const int frequency = m_sliderFrequency->value();
    const HbPresets presets = m_breakSettings->presets();
    {
        // Changing the selection here would otherwise call onComboBreakPresetsIndexChanged, which
        // calls back into this method.
        const QSignalBlocker blockPresets(m_comboPresets);
        int matched = -1;
        // Both indices must agree. The first match wins, so of two presets with the same pair the
        // earlier one is selected.
        for (int i = 0; i < presets.breakPresets->size(); ++i) {
            const HbBreakPreset &preset = presets.breakPresets->at(i);
            if (preset.frequencyIndex == frequency && preset.enforcementIndex == enforcement) {
                matched = i;
                break;
            }
        }
        if (matched >= 0)
            m_comboPresets->setCurrentIndex(matched);

        // Looks the entry up by its text, since its position depends on the number of presets; -1
        // means it is not there.
        int custom = -1;
        for (int i = 0; i < m_comboPresets->count() && custom < 0; ++i) {
            if (m_comboPresets->itemText(i) == customText())
                custom = i;
        }
        // With three presets at 0 to 2, an unmatched pair appends "Custom" at index 3 and selects
        // it. Moving a slider so that preset 1 matches selects 1 and then removes entry 3.
        if (matched < 0) {
            if (custom < 0) {
                m_comboPresets->addItem(customText());
                custom = m_comboPresets->count() - 1;
            }
            m_comboPresets->setCurrentIndex(custom);
        } else if (custom >= 0) {
            // The matching preset is already selected, so removing this later entry does not shift
            // the current index.
            m_comboPresets->removeItem(custom);
        }
    }
    // Outside the combo's blocker and run for matched and custom pairs alike, so the preview
    // follows each change.
    m_breakSettings->showPresets(frequency, enforcement);
    markModified();
}

// Flips the picture set and then derives the visibility from it, which keeps arrow and sliders in
// step. Policy needs no test here, because loadData hides the button when custom values are
// disallowed.
void ScreenBreaks::onButtonCustomClicked()
{
    m_buttonCustom->setCurrentStateSet(m_buttonCustom->currentStateSet() == kExpanded ? kCollapsed : kExpanded);
    m_frameSliders->setVisible(m_buttonCustom->currentStateSet() == kExpanded);
}

// Serves both the exercise and the sound box. It saves at once, so the sound manager hears of the
// change without waiting for a later save, and the current slider pair is written along with it.
void ScreenBreaks::onCheckBoxStateChanged()
{
    // The check box has stored its own setting already.
    m_rowExerciseCount->setVisible(m_checkExercises->isChecked());
    saveData();
}

void ScreenBreaks::onComboBoxIndexChanged(int)
{
    saveData();
}

} // namespace gui::widget
