// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/Base.h"

#include "core/HbEnvironment.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/wizard/PageBase.h"

#include <QAbstractButton>
#include <QFrame>

namespace rvt::gui::wizard {

namespace {
// Wires signals from the environment, the desk controller and the wizard itself to slots that
// close the wizard, publish the desk state or step past a page. The constructor makes the
// connections and then runs the driver slot once by hand, so the stored state doesn't wait for the
// first driver change. After that, each page change shows or hides the custom button, and a click
// on it moves on under the page's skipping flag.
constexpr int kResolvedCloseDelay = 1500;
} // namespace

Base::Base(int wizardType, QWidget *parent)
    : HbWizard(parent)
    , m_wizardType(wizardType)
{
    // Qt knows no wizard style beyond its four; the modern one draws least of its own.
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::HaveHelpButton, false);
    setOption(QWizard::HelpButtonOnRight, false);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    // Derived wizards that want Cancel on their last page switch this off again in their own
    // constructors.
    setOption(QWizard::NoCancelButtonOnLastPage, true);

    connect(HbEnvironment_::instance(), &HbEnvironment_::desktopRemote, this, &Base::onDesktopRemote);
    connect(desk::Controller_::instance(), &desk::Controller_::driverChanged, this, &Base::onDeskDriverChanged);
    connect(this, &QWizard::customButtonClicked, this, &Base::onCustomButtonClicked);
    connect(this, &QWizard::currentIdChanged, this, &Base::onCurrentIdChanged);

    setButtonText(QWizard::CustomButton1, tr("Skip"));
    setButtonText(QWizard::NextButton, tr("Next"));
    setButtonText(QWizard::BackButton, tr("Back"));
    setButtonText(QWizard::FinishButton, tr("Finish"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    setButtonText(QWizard::HelpButton, tr("Help"));

    // The slot reads m_wizardType, which the initializer list has already set.
    onDeskDriverChanged();
}

Base::~Base() = default;

void Base::showEvent(QShowEvent *event)
{
    useWindowBackground();
    HbWizard::showEvent(event);
}

// The modern style fills the page area with the text-field colour, which the dark themes
// make light: the pages take the dialog's own background instead.
void Base::useWindowBackground()
{
    const QList<QFrame *> frames = findChildren<QFrame *>();
    for (QFrame *frame : frames) {
        if (frame->autoFillBackground() && frame->backgroundRole() == QPalette::Base)
            frame->setAutoFillBackground(false);
    }
}

void Base::onDesktopRemote()
{
    close();
}

void Base::onDeskDriverChanged()
{
    desk::Controller_ *controller = desk::Controller_::instance();
    const bool manual = controller->isManualDriver();
    // A manual driver leaves the other wizard types nothing to work on, so type 7, for example,
    // closes here before the state below is written. Set-up and repair stay open.
    if (m_wizardType != CONFIGURATION && m_wizardType != DESK_ERROR && manual) {
        close();
        return;
    }
    // A manual driver counts as no connected desk, even while the controller reports a connection.
    const bool connectedDesk = controller->isConnected() && !manual;
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, connectedDesk);
    if (m_wizardType == DESK_ERROR && connectedDesk) {
        // The desk came back by itself: nothing left to repair.
        setOption(QWizard::DisabledBackButtonOnLastPage, true);
        if (QAbstractButton *cancel = button(QWizard::CancelButton))
            cancel->setEnabled(false);
        // The delay leaves the page on show for a moment before it closes; Cancel is disabled for
        // that time.
        HbSignal::singleShot(kResolvedCloseDelay, this, [this] { close(); });
    }
}

void Base::onCustomButtonClicked(int which)
{
    if (which != QWizard::CustomButton1)
        return;
    auto *page = qobject_cast<PageBase *>(currentPage());
    if (!page)
        return;
    if (page->isSkippable()) {
        // The flag is up only during next(), where QWizard calls the page's validatePage() and
        // nextId(), so these can tell a skip from an ordinary Next.
        page->setSkipping(true);
        next();
        page->setSkipping(false);
    }
    // This still tests the page that was clicked on, not the one next() may have moved to. On a
    // final page there is nowhere to go, so the button closes the wizard.
    if (page->isFinalPage())
        close();
}

void Base::onCurrentIdChanged(int id)
{
    // Repeated on page changes, so that frames given the fill since the last show are cleared too.
    useWindowBackground();
    // The id is -1 when the wizard has no current page; the lookup then gives null and the button
    // keeps its state.
    if (auto *page = qobject_cast<PageBase *>(this->page(id)))
        setOption(QWizard::HaveCustomButton1, page->isSkippable());
}

} // namespace rvt::gui::wizard
