// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class HbComboBox;
class HbSpinBox;
QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
QT_END_NAMESPACE

namespace rvt::gui::widget {

class Slider;

// The sitting and standing minutes, chosen three ways that follow each other: a preset of the
// organisation's, the two numbers, or two sliders for the share of standing and the changes
// of posture per hour. A pair that matches no preset shows as "Custom" when custom values are
// allowed. It stores nothing: its owner saves the minutes on settingsChanged.
class SettingsPresets : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPresets(QWidget *parent = nullptr);
    ~SettingsPresets() override;

    // Reads the minutes from the settings and selects their preset.
    void loadSettings(bool customAllowed);
    int sittingMinutes() const;
    int standingMinutes() const;

    HbComboBox *presetsCombo() const { return m_presets; }
    QWidget *customArea() const { return m_customArea; }
    HbSpinBox *sittingSpin() const { return m_sitting; }
    HbSpinBox *standingSpin() const { return m_standing; }
    Slider *standingShareSlider() const { return m_share; }
    Slider *changesSlider() const { return m_changes; }
    QLabel *standingShareLabel() const { return m_shareValue; }
    QLabel *changesLabel() const { return m_changesValue; }

signals:
    void settingsChanged();

public slots:
    void onSliderValueChanged(int value);
    void onSpinDurationValueChanged(int value);
    void onComboPresetsIndexChanged(int index);
    void onButtonPresetsClicked();

private:
    // The sliders quietly set to the level of the minutes in force.
    void showLevelOfMinutes();
    void updateValueLabels();
    void rebuildPresets();

    HbComboBox *m_presets = nullptr;
    QPushButton *m_custom = nullptr;
    QWidget *m_customArea = nullptr;
    HbSpinBox *m_sitting = nullptr;
    HbSpinBox *m_standing = nullptr;
    Slider *m_share = nullptr;
    Slider *m_changes = nullptr;
    QLabel *m_shareValue = nullptr;
    QLabel *m_changesValue = nullptr;
    bool m_customAllowed = false;
};

} // namespace rvt::gui::widget
