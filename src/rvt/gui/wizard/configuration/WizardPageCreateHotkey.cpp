// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/WizardPageCreateHotkey.h"

#include "rvt/gui/widget/CreateHotkey.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Lets the user record a hotkey and holds the wizard until it is valid. The capture widget reports
// valid or invalid, setCaptureValid() turns that into the page's completeness, and validatePage()
// saves the result on leaving forwards.
WizardPageCreateHotkey::WizardPageCreateHotkey(QWidget *wizard)
    : PageBase(wizard)
    , m_capture(new widget::CreateHotkey(this))
{
    m_capture->setWizardMode(true);
    connect(m_capture, &widget::CreateHotkey::hotkeyValid, this, &WizardPageCreateHotkey::onHotkeyValid);
    connect(m_capture, &widget::CreateHotkey::hotkeyInvalid, this, &WizardPageCreateHotkey::onHotkeyInvalid);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(m_capture);
    setLayout(layout);
}

WizardPageCreateHotkey::~WizardPageCreateHotkey() = default;

void WizardPageCreateHotkey::setCaptureValid(bool valid)
{
    // Repeated reports of the same verdict stop here, so completeChanged() is emitted for real
    // changes alone.
    if (valid == m_captureValid)
        return;
    m_captureValid = valid;
    emit completeChanged();
}

void WizardPageCreateHotkey::onHotkeyValid()
{
    setCaptureValid(true);
}

void WizardPageCreateHotkey::onHotkeyInvalid()
{
    setCaptureValid(false);
}

void WizardPageCreateHotkey::initializePage()
{
    // Runs when the page is entered with Next, so recording starts without a further click.
    m_capture->setCapturing(true);
}

void WizardPageCreateHotkey::cleanupPage()
{
    // Back without a valid capture: the next save keeps the previous hotkey.
    if (!m_captureValid)
        m_capture->clearHotkey();
}

bool WizardPageCreateHotkey::validatePage()
{
    // The wizard enables Next once isComplete() is true, so a valid capture exists by then.
    m_capture->saveHotkey();
    return true;
}

bool WizardPageCreateHotkey::isComplete() const
{
    return m_captureValid;
}

int WizardPageCreateHotkey::nextId() const
{
    return isWizardType(Base::CONFIGURATION) ? 23 : -1;
}

} // namespace rvt::gui::wizard::configuration
