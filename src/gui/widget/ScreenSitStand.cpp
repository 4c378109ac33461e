// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenSitStand.h"

#include "core/HbAction.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/detail/FormRows.h"
#include "rvt/SitStandController.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/widget/Settings.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Keeps two radio buttons, the sit-stand controller and the settings panel in step. A click runs
// applyWorkstationKind(), which switches the controller and then reads the radios again, because a
// failed activation moves the choice back to fixed height. Loading copies the controller's state
// into the radios and takes the same path. Saving asks the controller, not the radios, and writes
// the setting and the progress value to the data store. The panel also reloads when the GUI
// controller reports updated settings.
const QString kCategory = QStringLiteral("gui.widget.ScreenSitStand");
constexpr int kWorkstationSection = 1;

// SIT_STAND_CONFIGURATION_PROGRESS as this screen stores it; 101 and 102 keep the
// sit-stand feature off at the next sit-stand update.
constexpr int kProgressSitStand = 100;
constexpr int kProgressFixedHeight = 101;
constexpr int kProgressFixedHeightAfterSitStand = 102;
} // namespace

ScreenSitStand::ScreenSitStand(QWidget *parent)
    : Screen(QStringLiteral("ScreenSitStand"), tr("Sit-stand"), true, true, parent)
{
    // The sit-stand GUI controller registers the setup button's action.
    rvt::gui::Controller_ *sitStandGui = rvt::gui::Controller_::instance();
    QWidget *frame = content();
    m_radioFixedHeight = HbWidgetFactory::createRadioButtonUnnamed(tr("Fixed height workstation"), frame);
    m_radioSitStand = HbWidgetFactory::createRadioButtonUnnamed(tr("Sit-stand workstation"), frame);
    // Must stay below the controller's instance() call, which puts this action in place.
    m_setupButton = HbWidgetFactory::createActionButton(QStringLiteral("ButtonSetupConnection"),
                                                        HbAction::SITSTAND_TAKE_DESKERROR, frame);
    m_settings = new rvt::gui::widget::Settings(frame);
    m_section = new HbSectionWidget(frame);
    m_section->setObjectName(QStringLiteral("SectionWorkstationType"));

    // One parent for both radios (the section's content), so one unchecks the other.
    QVBoxLayout *workstation = HbWidgetFactory::createVBoxLayout(0);
    workstation->addWidget(HbWidgetFactory::createLabelUnnamed(tr("I'm currently using a:"), frame));
    workstation->addSpacing(5);
    workstation->addLayout(detail::leftAlignedRow(m_radioFixedHeight));
    workstation->addLayout(detail::leftAlignedRow(m_radioSitStand));
    workstation->addSpacing(10);
    workstation->addLayout(detail::leftAlignedRow(m_setupButton));
    m_section->addSectionLayout(kWorkstationSection, tr("Workstation type"), workstation);
    m_section->toggleSection(kWorkstationSection);
    setTabOrder(m_radioSitStand, m_setupButton);

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(m_section);
    column->addWidget(m_settings);
    column->addStretch(1);
    setContentLayout(column);

    // clicked rather than toggled: setChecked() does not emit clicked, so loadData() and the
    // fallback in applyWorkstationKind() can move the radios without entering these slots.
    connect(m_radioFixedHeight, &QRadioButton::clicked, this, &ScreenSitStand::onRadioFixedHeightButtonClicked);
    connect(m_radioSitStand, &QRadioButton::clicked, this, &ScreenSitStand::onRadioSitStandButtonClicked);
    connect(sitStandGui, &rvt::gui::Controller_::settingsUpdated, this, &ScreenSitStand::onSettingsUpdated);
}

ScreenSitStand::~ScreenSitStand() = default;

// Takes the checked radio as its input, so callers set the radios first.
void ScreenSitStand::applyWorkstationKind()
{
    SitStandController_ *sitStand = SitStandController_::instance();
    if (!m_radioSitStand->isChecked())
        sitStand->deactivate();
    else if (!sitStand->activate())
        m_radioFixedHeight->setChecked(true);

    // Read again after the switch: when activate() returned false the fixed-height radio is now
    // checked, and the panel must follow that instead of the choice first made.
    const bool sitStandDesk = m_radioSitStand->isChecked();
    m_settings->setVisible(sitStandDesk);
    m_settings->setEnabled(sitStandDesk);
    if (sitStandDesk)
        m_settings->loadSettings();
    markModified();
}

// Setting a radio runs no slot, so applyWorkstationKind() is called by hand to bring the panel in
// line with it.
bool ScreenSitStand::loadData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading data."));
    if (SitStandController_::instance()->isActive())
        m_radioSitStand->setChecked(true);
    else
        m_radioFixedHeight->setChecked(true);
    applyWorkstationKind();
    return true;
}

bool ScreenSitStand::saveData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Saving data."));
    HbDataStore_ *store = HbDataStore_::instance();
    // The controller's state is what gets stored, so a failed activation is saved as disabled.
    const bool enabled = SitStandController_::instance()->isActive();
    store->setSetting(HbSetting::SITSTAND_ENABLED, enabled);
    const int progress = store->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
    // Enabled gives 100. Disabled gives 102 when the stored value is 100 or 102, and 101
    // otherwise. So 100 becomes 102 and stays 102 on later saves, while a desk that never reached
    // 100 stays at 101.
    int next = kProgressFixedHeight;
    if (enabled)
        next = kProgressSitStand;
    else if (progress == kProgressSitStand || progress == kProgressFixedHeightAfterSitStand)
        next = kProgressFixedHeightAfterSitStand;
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, next);
    return true;
}

void ScreenSitStand::onRadioFixedHeightButtonClicked()
{
    {
        // A second click cannot start another change in between.
        const QSignalBlocker fixedHeight(m_radioFixedHeight);
        const QSignalBlocker sitStand(m_radioSitStand);
        // Disabled as well as blocked: with its signals blocked alone, the radio could still take
        // a click and move the check mark without its slot running.
        m_radioSitStand->setEnabled(false);
        m_settings->setEnabled(false);
        applyWorkstationKind();
    }
    // The blockers end with the inner scope, so the radio can emit again before it accepts clicks.
    m_radioSitStand->setEnabled(true);
    m_setupButton->hide();
}

void ScreenSitStand::onRadioSitStandButtonClicked()
{
    {
        const QSignalBlocker fixedHeight(m_radioFixedHeight);
        const QSignalBlocker sitStand(m_radioSitStand);
        // Only user clicks are held off; the fallback to fixed height can still check this radio
        // from code while it is disabled.
        m_radioFixedHeight->setEnabled(false);
        applyWorkstationKind();
    }
    m_radioFixedHeight->setEnabled(true);
}

// Reloads whichever radio is checked, so a hidden panel is refreshed too.
void ScreenSitStand::onSettingsUpdated()
{
    m_settings->loadSettings();
}

} // namespace gui::widget
