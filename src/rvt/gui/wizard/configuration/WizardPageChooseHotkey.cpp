// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/WizardPageChooseHotkey.h"

#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/widget/ChooseHotkey.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Offers a preset shortcut, an own one or none, and stores the choice. Changing the answer writes
// HOTKEY_ENABLED at once, while the key itself is written in validatePage() when the user moves
// on. The combo box is filled in showEvent(), not in the constructor, so its text is usable after
// the page was shown.
constexpr unsigned kShortcut = 0;
constexpr unsigned kOwn = 1;
constexpr unsigned kNone = 2;
} // namespace

WizardPageChooseHotkey::WizardPageChooseHotkey(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    m_combo = HbWidgetFactory::createEmptyComboBox(QStringLiteral("WizardPageChooseHotkeyCombo"), this);
    m_answers->addOption(kShortcut, tr("Shortcut"), m_combo);
    m_answers->addOption(kOwn, tr("Choose my own shortcut"));
    m_answers->addOption(kNone, tr("No shortcut"));
    // The combo box must exist before this connection, because the handler enables or disables it.
    connect(m_answers, &widget::RadioButtonOptions::optionChanged, this,
            [this](const unsigned id) { onRadioOptionChanged(int(id)); });
    m_answers->setCurrentOption(kShortcut);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(m_answers);
    row->addStretch();
    QVBoxLayout *layout = detail::pageLayout();
    layout->setSpacing(20);
    layout->addWidget(detail::textLabel(
        tr("What keyboard shortcut would you like to use to change your workstation position?"), this));
    layout->addLayout(row);
    layout->addWidget(detail::textLabel(tr("Choose a key or key combination you don't use in any other application. "
                                           "You can change it again later in the Settings if you need to."),
                                        this));
    layout->addStretch();
    setLayout(layout);
}

WizardPageChooseHotkey::~WizardPageChooseHotkey() = default;

void WizardPageChooseHotkey::onRadioOptionChanged(int optId)
{
    // Both other answers turn the hotkey on: 0 gives true with the combo box enabled, 1 gives true
    // with it disabled, 2 gives false with it disabled.
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, optId != int(kNone));
    m_combo->setEnabledCustom(optId == int(kShortcut));
}

void WizardPageChooseHotkey::showEvent(QShowEvent *event)
{
    PageBase::showEvent(event);
    widget::ChooseHotkey::populateHotkeyCombo(m_combo);
    // Filling the list does not go through the answer handler, so the current answer is applied
    // again; showing the page therefore writes HOTKEY_ENABLED too.
    onRadioOptionChanged(int(m_answers->currentOption()));
}

bool WizardPageChooseHotkey::validatePage()
{
    const unsigned answer = m_answers->currentOption();
    // An own shortcut is not known yet, so nothing is saved for it here. With no shortcut the
    // combo's key is still stored, but switched off.
    if (answer != kOwn) {
        HbDataStore_ *store = HbDataStore_::instance();
        store->setSetting(HbSetting::HOTKEY, widget::ChooseHotkey::hotkeyFromComboText(m_combo));
        store->setSetting(HbSetting::HOTKEY_ENABLED, answer != kNone);
        // Comes after both settings, so that the tool tips can reflect the new values.
        Controller_::instance()->updateActionToolTips();
    }
    return true;
}

int WizardPageChooseHotkey::nextId() const
{
    if (m_answers->currentOption() == kOwn)
        return 19;
    return isWizardType(Base::CONFIGURATION) ? 23 : -1;
}

} // namespace rvt::gui::wizard::configuration
