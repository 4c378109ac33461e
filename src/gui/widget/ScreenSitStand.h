// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

class HbPushButton;
class HbSectionWidget;

QT_BEGIN_NAMESPACE
class QRadioButton;
QT_END_NAMESPACE

namespace rvt::gui::widget {
class Settings;
}

namespace gui::widget {

// Where the user says whether the workstation is a fixed-height or a sit-stand desk. The
// choice switches the sit-stand feature on or off at once; the setting and the
// configuration progress follow with the screen's save.
class ScreenSitStand : public Screen
{
    Q_OBJECT
public:
    explicit ScreenSitStand(QWidget *parent = nullptr);
    ~ScreenSitStand() override;

    QRadioButton *fixedHeightRadio() const { return m_radioFixedHeight; }
    QRadioButton *sitStandRadio() const { return m_radioSitStand; }
    HbPushButton *setupButton() const { return m_setupButton; }
    rvt::gui::widget::Settings *settingsWidget() const { return m_settings; }

public slots:
    void onRadioFixedHeightButtonClicked();
    void onRadioSitStandButtonClicked();
    void onSettingsUpdated();

protected:
    bool loadData() override;
    bool saveData() override;

private:
    // Activates or deactivates sit-stand as the radios say, falling back to fixed height
    // when the activation fails, and shows the settings for a sit-stand desk.
    void applyWorkstationKind();

    QRadioButton *m_radioFixedHeight = nullptr;
    QRadioButton *m_radioSitStand = nullptr;
    HbPushButton *m_setupButton = nullptr;          // "ButtonSetupConnection", follows its action
    rvt::gui::widget::Settings *m_settings = nullptr;
    HbSectionWidget *m_section = nullptr;           // "SectionWorkstationType"
};

} // namespace gui::widget
