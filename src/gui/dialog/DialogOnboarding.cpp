// SPDX-License-Identifier: MIT
#include "gui/dialog/DialogOnboarding.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/dialog/NavigatorOnboarding.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbPushButton.h"
#include "recorder/HbRecorder.h"

#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Runs the welcome tour as a window that deletes itself when closed, by the user, by the last
// button or after a time without input. The navigator owns the page position; the button handlers
// move it and then bring the page number and button text into line with it. The recorder's device
// events restart the inactivity timer while the tour is the active window. Completion is stored on
// reaching the last page, not on finishing.
const QString kCategory = QStringLiteral("gui.dialog.DialogOnboarding");
// In milliseconds: 300000 / 1000 / 60 = 5 minutes.
constexpr int kInactivityClose = 300000;
const QString kNext = QStringLiteral("Next >");
} // namespace

DialogOnboarding::DialogOnboarding(QWidget *parent)
    : HbDialog(QStringLiteral("GuiDialogOnboarding"), false, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(HbRecorder_::instance(), qOverload<>(&HbRecorder_::eventDevice), this, &DialogOnboarding::onDeviceUse);
    setAutoCloseAfterInactivity(kInactivityClose);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(30);
    resize(550, 600);

    layout->addWidget(new HbLabelTitle(QStringLiteral("Welcome to the Quillmaren App"), this));
    m_navigator = new NavigatorOnboarding(this);
    layout->addWidget(m_navigator, 1);
    // Connected after the navigator is built, so signals from its constructor are missed; the
    // Previous button is therefore hidden by hand below.
    connect(m_navigator, &NavigatorOnboarding::backButtonsVisible, this,
            &DialogOnboarding::onBackButtonVisibilityChange);

    auto *buttons = new HbButtonBox(this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    buttons->setSpacing(10);
    m_prevButton = new HbPushButton(this);
    m_prevButton->setObjectName(QStringLiteral("OnboardingPrevBtn"));
    m_prevButton->setText(QStringLiteral("< %1").arg(QStringLiteral("Previous")));
    m_prevButton->hide();
    connect(m_prevButton, &QPushButton::clicked, this, &DialogOnboarding::onPrevBtnClicked);
    m_progress = new ProgressText(m_navigator->pageCount(), this);
    // Page numbers shown to the user start at 1, while the navigator's index starts at 0.
    m_progress->setPage(1);
    m_nextButton = new HbPushButton(this);
    m_nextButton->setObjectName(QStringLiteral("OnboardingNextBtn"));
    m_nextButton->setText(kNext);
    connect(m_nextButton, &QPushButton::clicked, this, &DialogOnboarding::onNextBtnClicked);
    buttons->addWidget(m_prevButton);
    buttons->addWidget(m_progress);
    buttons->addWidget(m_nextButton);
    layout->addWidget(buttons);
    setContentLayout(layout);
}

DialogOnboarding::~DialogOnboarding() = default;

// The argument must be null or a live dialog. A closed tour is deleted, so the caller has to
// forget the returned pointer by then. A new tour has no parent, and closing it is what frees it.
DialogOnboarding *DialogOnboarding::showTour(DialogOnboarding *open)
{
    if (open) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *tour = new DialogOnboarding(nullptr);
    tour->show();
    return tour;
}

void DialogOnboarding::setAutoCloseAfterInactivity(int msecs)
{
    m_inactivityTimer = new HbSignal(this);
    m_inactivityTimer->setInterval(msecs);
    m_inactivityTimer->callOnTimeout(this, [this] {
        HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Closing the tour after a time without input."));
        close();
    });
}

void DialogOnboarding::onNextBtnClicked()
{
    // Asked before moving, so this is the click on a last page already shown. With three pages,
    // two clicks lead to page 3 and the third opens the help and closes.
    if (m_navigator->isLastPage()) {
        triggerActionLater(HbAction::SHOW_HELP, 1);
        close();
        return;
    }
    m_navigator->showNextPage();
    m_progress->setPage(m_navigator->currentIndex() + 1);
    if (m_navigator->isLastPage()) {
        m_nextButton->setText(QStringLiteral("Finish"));
        // From here on the tour counts as completed even if the inactivity timer closes it; closed
        // on an earlier page, it doesn't.
        HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    }
}

void DialogOnboarding::onPrevBtnClicked()
{
    // Has to be tested before going back, because afterwards the navigator is no longer on the
    // last page and "Finish" would remain.
    if (m_navigator->isLastPage())
        m_nextButton->setText(kNext);
    m_navigator->onBackClicked();
    m_progress->setPage(m_navigator->currentIndex() + 1);
}

void DialogOnboarding::onBackButtonVisibilityChange(bool visible)
{
    m_prevButton->setVisible(visible);
}

void DialogOnboarding::onDeviceUse()
{
    // The recorder is connected before the timer exists, hence the null test. Input while another
    // window is active doesn't extend the tour's time.
    if (m_inactivityTimer && isActiveWindow())
        m_inactivityTimer->start();
}

void DialogOnboarding::showEvent(QShowEvent *event)
{
    // Counting starts when the tour is shown, so it also closes if no input ever arrives.
    m_inactivityTimer->start();
    HbDialog::showEvent(event);
}

} // namespace gui::dialog
