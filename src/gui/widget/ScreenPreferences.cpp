// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenPreferences.h"

#include "app/HbApplication.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLanguageManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbSettingCheckBox.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/detail/FormRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Shows the display preferences and writes each change at once. Controls bound to a setting store
// themselves, while saveData() writes the language, the theme and the presentation check together,
// whichever control set it off. loadData() fills those three with their signals blocked, since a
// signal during loading would start a save, and for the language a restart too. Changes to the way
// notifications appear refresh the notification manager and then reload the page.
const QString kCategory = QStringLiteral("gui.widget.ScreenPreferences");
// Shares the number range of the theme ids, so it stands for "no fixed theme" both in the combo
// data and in appThemeChanged().
constexpr int kFollowSystemTheme = 0;   // theme combo data
constexpr int kActionDelay = 1;         // ms

// Label and combo side by side, each taking half the width.
QWidget *comboRow(QLabel *label, QComboBox *combo, QWidget *parent)
{
    QWidget *row = HbWidgetFactory::createWidgetUnnamed(parent);
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(label, 1);
    layout->addWidget(combo, 1);
    row->setLayout(layout);
    return row;
}
} // namespace

ScreenPreferences::ScreenPreferences(QWidget *parent)
    : Screen(QStringLiteral("ScreenPreferences"), tr("Preferences"), true, true, parent)
{
    QWidget *frame = content();

    // Language and theme
    m_comboLanguage = HbWidgetFactory::createEmptyComboBox(QStringLiteral("ComboLanguage"), frame);
    m_languageRow = comboRow(HbWidgetFactory::createLabel(QStringLiteral("LabelLanguage"), tr("Language"), frame),
                             m_comboLanguage, frame);
    m_comboThemes = HbWidgetFactory::createEmptyComboBox(QStringLiteral("ComboThemes"), frame);
    m_themeRow = comboRow(HbWidgetFactory::createLabel(QStringLiteral("LabelThemes"), tr("Theme"), frame),
                          m_comboThemes, frame);

    // Notifications
    m_comboPosition = HbWidgetFactory::createSettingComboBoxUnnamed(HbSetting::NOTIFICATION_ALERT_POSITION, frame);
    QLabel *positionLabel = HbWidgetFactory::createLabel(QStringLiteral("LabelNotificationPosition"),
                                                         tr("Show notifications"), frame);
    positionLabel->setWordWrap(true);
    QWidget *positionRow = HbWidgetFactory::createPositionComboRow(m_comboPosition, frame, positionLabel);

    m_comboNotificationScreen = HbWidgetFactory::createSettingComboBoxUnnamed(HbSetting::NOTIFICATION_SCREEN_POLICY,
                                                                              frame);
    m_comboNotificationScreen->setOptions({{1, tr("Current")}, {2, tr("Primary")}});
    QLabel *screenLabel = HbWidgetFactory::createLabelUnnamed(tr("Notification screen"), frame);
    screenLabel->setWordWrap(true);
    QWidget *screenRow = HbWidgetFactory::createWidgetUnnamed(frame);
    QHBoxLayout *screenLayout = HbWidgetFactory::createHBoxLayout(0);
    screenLayout->addWidget(screenLabel);
    screenLayout->addWidget(m_comboNotificationScreen);
    screenRow->setLayout(screenLayout);

    m_checkSounds = HbWidgetFactory::createSettingCheckBox(QStringLiteral("PlayNotificationSoundsCheckbox"),
                                                           HbSetting::NOTIFICATION_SOUNDS_ENABLED,
                                                           tr("Play notification sounds"), frame);
    m_checkAnimated = HbWidgetFactory::createSettingCheckBox(QStringLiteral("CheckboxUseNewNotificationSystem"),
                                                             HbSetting::USE_NEW_NOTIFICATION_SYSTEM,
                                                             tr("Animated notifications"), frame);
    m_checkAnimated->setToolTip(tr("Enable for animated notifications."));

    // Status panel and suspension
    m_checkStatusPanel = HbWidgetFactory::createSettingCheckBox(
        QStringLiteral("CheckBoxPreferences"), HbSetting::DISPLAY_STATUS_PANEL, tr("Display status panel"), frame);
    m_checkRemoteSession = HbWidgetFactory::createSettingCheckBox(QStringLiteral("CheckBoxPreferences"),
                                                                  HbSetting::SUSPEND_IN_REMOTE_SESSION,
                                                                  tr("Suspend in remote session"), frame);
    const QString applicationName = HbDataStore_::instance()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
    // One arg() call replaces both occurrences of %1. The name is read when the page is built, so
    // a later change of it does not reach this tooltip.
    m_checkRemoteSession->setToolTip(HbWidgetFactory::plainToolTip(
        tr("Enable if you're running %1 on both your local computer and a remote computer at the same time.\n"
           "Avoids your use being double-counted and you seeing reminders on both computers at the same time.\n"
           "Disable if you have %1 running only on remote computer")
            .arg(applicationName)));
    m_checkPresentation = HbWidgetFactory::createCheckBox(
        QStringLiteral("CheckBoxPreferences"), tr("Suspend alerts when giving a Powerpoint presentation"), frame);
    // Stays out of sight but takes part in saving: loadData() clears it, so saveData() writes
    // false for SUSPEND_IN_PRESENTATION unless code checks it through presentationCheck().
    m_checkPresentation->hide();

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addSpacing(10);
    column->addWidget(m_languageRow);
    column->addWidget(m_themeRow);
    column->addWidget(positionRow);
    column->addWidget(screenRow);
    column->addSpacing(10);
    for (QWidget *check : {static_cast<QWidget *>(m_checkSounds), static_cast<QWidget *>(m_checkAnimated),
                           static_cast<QWidget *>(m_checkStatusPanel), static_cast<QWidget *>(m_checkRemoteSession)})
        column->addLayout(detail::leftAlignedRow(check));
    column->addWidget(m_checkPresentation);
    column->addStretch(1);
    setContentLayout(column);

    // Setting widgets connected to their own signals when made: their settings are stored
    // before these slots run.
    connect(m_comboLanguage, &QComboBox::currentIndexChanged, this, &ScreenPreferences::onComboLanguageIndexChanged);
    connect(m_comboThemes, &QComboBox::currentIndexChanged, this, &ScreenPreferences::onComboThemesIndexChanged);
    // The casts give the list a single element type, which it needs because m_checkPresentation is
    // a plain QCheckBox pointer. The sounds check is left out: it stores its own setting and
    // nothing else has to follow.
    for (QCheckBox *check : {static_cast<QCheckBox *>(m_checkStatusPanel), static_cast<QCheckBox *>(m_checkRemoteSession),
                             m_checkPresentation})
        connect(check, &QCheckBox::stateChanged, this, &ScreenPreferences::onCheckBoxStateChanged);
    // A second slot on the same signal. Qt calls slots in the order they were connected, so
    // saveData() has run by the time this one starts.
    connect(m_checkRemoteSession, &QCheckBox::stateChanged, this,
            &ScreenPreferences::onCheckBoxSuspendInRemoteSessionStateChanged);
    connect(m_comboPosition, &QComboBox::currentIndexChanged, this, &ScreenPreferences::onChangeRequiringNotifRefresh);
    connect(m_comboNotificationScreen, &QComboBox::currentIndexChanged, this,
            &ScreenPreferences::onChangeRequiringNotifRefresh);
    connect(m_checkAnimated, &QCheckBox::stateChanged, this, &ScreenPreferences::onChangeRequiringNotifRefresh);
}

ScreenPreferences::~ScreenPreferences() = default;

// Also called by onChangeRequiringNotifRefresh(), so it runs while the page is in use and has to
// be repeatable: the combos are emptied and filled again each time.
bool ScreenPreferences::loadData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading data."));
    HbDataStore_ *store = HbDataStore_::instance();

    m_checkSounds->refresh();
    m_comboNotificationScreen->refresh();
    m_checkAnimated->refresh();
    // The two follow the animated check, yet a control locked by policy stays locked.
    const bool animated = m_checkAnimated->isChecked();
    // isEnabled() has to be read after refresh(), or the false written by an earlier load with
    // animation off would be read back and keep the control disabled. With animation on and the
    // control locked, true && false leaves it disabled.
    m_comboNotificationScreen->setEnabledCustom(animated && m_comboNotificationScreen->isEnabled());
    m_checkSounds->setEnabled(animated && m_checkSounds->isEnabled());

    m_checkStatusPanel->refresh();
    const int attributes = store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    // A bit test: the check is shown when the module attributes include the breaks and exercise
    // reminders flag, whatever other bits are set.
    m_checkRemoteSession->setVisible(attributes & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS);
    m_checkRemoteSession->refresh();

    {
        // Unchecking would otherwise call saveData() halfway through the load, on a first load
        // even before the language and theme combos have entries. The inner scope ends the block
        // as soon as the box is cleared.
        const QSignalBlocker blocker(m_checkPresentation);
        m_checkPresentation->setChecked(false);
    }

    loadLanguages();
    m_comboPosition->refresh();
    loadThemes();
    return true;
}

void ScreenPreferences::loadLanguages()
{
    // Clearing the combo and adding its first entry both change the current index. Unblocked, that
    // would store a language nobody chose and request a restart.
    const QSignalBlocker blocker(m_comboLanguage);
    m_comboLanguage->clear();
    const QString current = HbDataStore_::instance()->setting<QString>(HbSetting::LANGUAGE);
    const QList<HbLanguage> languages = HbLanguageManager_::instance()->languages();
    for (const HbLanguage &language : languages) {
        // A language with native name "Deutsch" and display name "German" reads "Deutsch" when it
        // is the current one and "Deutsch (German)" otherwise, so users can recognise languages
        // they don't read.
        const QString text = language.code() == current
                                 ? language.nativeName()
                                 : QStringLiteral("%1 (%2)").arg(language.nativeName(), language.displayName());
        m_comboLanguage->addItem(text, language.code());
    }
    // With one language or none there is no choice to offer, so the whole row goes, label
    // included.
    m_languageRow->setVisible(m_comboLanguage->count() > 1);
    // The whole code must match: "en" does not select "en_US". A code that is not in the list
    // gives -1, which leaves the combo without a selection.
    m_comboLanguage->setCurrentIndex(m_comboLanguage->findData(current, Qt::UserRole, Qt::MatchExactly));
}

void ScreenPreferences::loadThemes()
{
    HbDataStore_ *store = HbDataStore_::instance();
    HbThemeManager_ *themes = HbThemeManager_::instance();
    // Needed for the same reason as in loadLanguages(): refilling moves the index, and each move
    // would save a theme.
    const QSignalBlocker blocker(m_comboThemes);
    m_comboThemes->clear();
    m_comboThemes->addItem(tr("Follow System Theme"), kFollowSystemTheme);
    const QList<int> available = themes->availableThemes();
    for (const int id : available)
        m_comboThemes->addItem(themes->themeName(id), id);

    // Three sources in order of precedence: following the system, the stored theme if it is
    // available, and otherwise the theme now in use. With theme 3 stored, 1 and 2 available and 1
    // in use, entry 1 is selected.
    int selected = themes->currentTheme();
    if (store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME))
        selected = kFollowSystemTheme;
    else if (themes->isThemeAvailable(store->setting<int>(HbSetting::THEME)))
        selected = store->setting<int>(HbSetting::THEME);
    m_comboThemes->setCurrentIndex(m_comboThemes->findData(selected));
    // The system entry already counts as one, so a single available theme is enough to show the
    // row (1 + 1 > 1); it is hidden when there are none.
    m_themeRow->setVisible(m_comboThemes->count() > 1);
}

// Writes all its values on every call, not just the changed one, so the combos must be filled
// before anything can trigger it.
bool ScreenPreferences::saveData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Saving data."));
    HbDataStore_ *store = HbDataStore_::instance();
    // Without a selection the data is an invalid QVariant and toInt() gives 0, which is saved as
    // following the system.
    const int theme = m_comboThemes->currentData().toInt();
    store->setSetting(HbSetting::SUSPEND_IN_PRESENTATION, m_checkPresentation->isChecked());
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, theme == kFollowSystemTheme);
    store->setSetting(HbSetting::LANGUAGE, m_comboLanguage->currentData().toString());
    // While the system theme is followed, THEME is left alone and keeps the last theme picked by
    // id.
    if (theme != kFollowSystemTheme)
        store->setSetting(HbSetting::THEME, theme);
    // Requested on every save, so a change of language or theme also repeats the request that fits
    // the panel check.
    triggerActionLater(m_checkStatusPanel->isChecked() ? HbAction::SHOW_STATUSPANEL_REQUEST
                                                       : HbAction::HIDE_STATUSPANEL_REQUEST,
                       kActionDelay);
    // Emitted after the settings are stored, and also when the theme is the same as before; a
    // listener that cares about a real change has to compare.
    emit appThemeChanged(theme);
    return true;
}

void ScreenPreferences::onComboLanguageIndexChanged(int)
{
    // Saving comes first, so the new language is in the store before the restart is requested.
    saveData();
    triggerActionLater(HbAction::RESTART, kActionDelay);
}

void ScreenPreferences::onComboThemesIndexChanged(int)
{
    saveData();
}

void ScreenPreferences::onCheckBoxStateChanged()
{
    saveData();
}

void ScreenPreferences::onCheckBoxSuspendInRemoteSessionStateChanged()
{
    const HbApplication *application = HbApplication::instance();
    // A missing application object counts as not shutting down. During shutdown neither the
    // session check nor the status panel action is started.
    if (application && application->isShuttingDown())
        return;
    HbEnvironment_ *environment = HbEnvironment_::instance();
    // Listeners hear the session type again, now under the new setting.
    if (environment->isDesktopRemote())
        environment->checkDesktopType();
    // Requested for local sessions too, since it stands outside the test for a remote desktop.
    triggerActionLater(HbAction::DISPLAY_STATUSPANEL, kActionDelay);
}

void ScreenPreferences::onChangeRequiringNotifRefresh()
{
    // The notification manager is refreshed before the page reloads. The reload is what makes the
    // sounds check and the screen combo follow a toggled animation check.
    HbNotificationManager_::instance()->refresh();
    loadData();
}

} // namespace gui::widget
