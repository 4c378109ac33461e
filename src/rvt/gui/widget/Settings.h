// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class HbComboBox;
class HbLabelTextValue;
class HbSectionWidget;
class HbSettingComboBox;
class HbSignal;
class HbSpinBox;
class HbToggleButton;
QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace rvt::gui::widget {

class ChooseHotkey;
class SettingsPresets;

// The sit-stand settings page of the main window's sit-stand screen. Edits are written two
// seconds after the last one and then applied to the desk controller and the sit-stand
// machine; hiding the page writes them at once. Each show reloads the page.
class Settings : public QFrame
{
    Q_OBJECT
public:
    // Ids of the page's sections.
    enum Section { REMINDERS = 1, WORKSTATION_HEIGHT = 2, MOVE_WORKSTATION = 3, TESSARON_CONNECTION = 4, OPTIONS = 5 };

    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    // Fills the controls from the data store.
    void loadSettings();

    HbSectionWidget *sections() const { return m_sections; }
    HbLabelTextValue *standingValue() const { return m_standing; }
    HbLabelTextValue *sittingValue() const { return m_sitting; }
    QPushButton *editButton() const { return m_editButton; }
    HbToggleButton *connectedDeskToggle() const { return m_connectedDesk; }
    HbToggleButton *alwaysIgnoreToggle() const { return m_alwaysIgnore; }
    HbComboBox *deskAutoAdjustCombo() const { return m_deskAutoAdjust; }
    HbSettingComboBox *screenEffectCombo() const { return m_screenEffect; }
    HbSpinBox *postponeDurationSpin() const { return m_postponeDuration; }
    HbSpinBox *postponesSpin() const { return m_postpones; }
    HbComboBox *displayUnitCombo() const { return m_displayUnit; }
    HbComboBox *startPositionCombo() const { return m_startPosition; }
    SettingsPresets *presets() const { return m_presets; }
    ChooseHotkey *hotkey() const { return m_hotkey; }
    HbSignal *saveTimer() const { return m_saveTimer; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onComboDisplayUnitIndexChanged(int index);
    void onButtonEditDeskHeightClicked();
    void onWidgetValueChanged(int value);
    void onCheckStateChanged();
    void onCheckConnectedDeskStateChanged();
    void onSettingsPresetsChanged();
    void onDeskDriverChanged();
    void onSaveData();
    void onUpdateDeskHeight();
    void onCreateHotkeyRequested();

private:
    void saveSettings();
    void updateHeightLabels();
    void updateWidgetStates();
    // Ticks the always-ignore toggle and locks it when the configuration says so.
    void applyAlwaysIgnoreLock();
    void selectDeskAutoAdjust(int value);

    HbSectionWidget *m_sections = nullptr;
    SettingsPresets *m_presets = nullptr;
    HbLabelTextValue *m_standing = nullptr;
    HbLabelTextValue *m_sitting = nullptr;
    QPushButton *m_editButton = nullptr;
    ChooseHotkey *m_hotkey = nullptr;
    HbToggleButton *m_connectedDesk = nullptr;
    HbToggleButton *m_alwaysIgnore = nullptr;
    HbComboBox *m_deskAutoAdjust = nullptr;
    HbSettingComboBox *m_screenEffect = nullptr;
    HbSpinBox *m_postponeDuration = nullptr;
    HbSpinBox *m_postpones = nullptr;
    HbComboBox *m_displayUnit = nullptr;
    HbComboBox *m_startPosition = nullptr;
    HbSignal *m_saveTimer = nullptr;
    // DESK_AUTO_ADJUST as the page last loaded or saved it: a load may store 2 in place of
    // a 0 it shows, so the stored value cannot tell that automatic moves are being switched on.
    int m_shownDeskAutoAdjust = 0;
};

} // namespace rvt::gui::widget
