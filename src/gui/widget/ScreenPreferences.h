// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

class HbComboBox;
class HbSettingCheckBox;
class HbSettingComboBox;

QT_BEGIN_NAMESPACE
class QCheckBox;
class QWidget;
QT_END_NAMESPACE

namespace gui::widget {

// The user's display preferences: language, theme, where and how notifications appear, the
// status panel and the suspension in a remote session. Controls bound to one setting store
// it themselves; the screen stores the rest at once after every change it hears of.
class ScreenPreferences : public Screen
{
    Q_OBJECT
public:
    explicit ScreenPreferences(QWidget *parent = nullptr);
    ~ScreenPreferences() override;

    HbComboBox *languageCombo() const { return m_comboLanguage; }
    HbComboBox *themeCombo() const { return m_comboThemes; }
    QWidget *languageRow() const { return m_languageRow; }
    QWidget *themeRow() const { return m_themeRow; }
    HbSettingComboBox *notificationScreenCombo() const { return m_comboNotificationScreen; }
    HbSettingCheckBox *soundsCheck() const { return m_checkSounds; }
    HbSettingCheckBox *animatedCheck() const { return m_checkAnimated; }
    HbSettingCheckBox *statusPanelCheck() const { return m_checkStatusPanel; }
    HbSettingCheckBox *remoteSessionCheck() const { return m_checkRemoteSession; }
    QCheckBox *presentationCheck() const { return m_checkPresentation; }

signals:
    // The theme chosen at a save (0: follow the system's); the GUI controller decides on a
    // restart.
    void appThemeChanged(int theme);

public slots:
    void onComboLanguageIndexChanged(int index);
    void onComboThemesIndexChanged(int index);
    void onCheckBoxStateChanged();
    void onCheckBoxSuspendInRemoteSessionStateChanged();
    void onChangeRequiringNotifRefresh();

protected:
    bool loadData() override;
    bool saveData() override;

private:
    void loadLanguages();
    void loadThemes();

    QWidget *m_languageRow = nullptr;
    HbComboBox *m_comboLanguage = nullptr;               // "ComboLanguage": item data is the code
    QWidget *m_themeRow = nullptr;
    HbComboBox *m_comboThemes = nullptr;                 // "ComboThemes": item data is the id, 0 follows the system
    HbSettingComboBox *m_comboPosition = nullptr;
    HbSettingComboBox *m_comboNotificationScreen = nullptr;
    HbSettingCheckBox *m_checkSounds = nullptr;
    HbSettingCheckBox *m_checkAnimated = nullptr;
    HbSettingCheckBox *m_checkStatusPanel = nullptr;
    HbSettingCheckBox *m_checkRemoteSession = nullptr;
    QCheckBox *m_checkPresentation = nullptr;            // always hidden
};

} // namespace gui::widget
