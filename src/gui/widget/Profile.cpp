// SPDX-License-Identifier: MIT
#include "gui/widget/Profile.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLinkOpener.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "network/HbSyncController.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Switches between three stacked pages as a sign-in proceeds. Clicking Authenticate shows the
// waiting page, requests a settings synchronisation unless one is already marked as running, and
// starts a timer. Then either the sync controller's authenticateComplete brings back the signed-in
// page, or the timeout shows the page that offers another try. The phase that guards the request
// is shared by all Profile widgets in the process, while the page and the timer belong to each
// widget.
constexpr int kAuthenticateTimeout = 20000;   // ms
// A click sets it to 2 and a timeout to 1. Only the comparison with 2 matters, so -1 and 1 both
// let a new request through.
int authenticationPhase = -1;                 // process-wide: 2 while a sign-in runs

// Centres the rows in the frame: stretches above and below the column, and on both sides of each
// widget. The widgets arrive as children of the Profile and are moved to the frame, so they show
// and hide with their page.
QFrame *page(const QString &name, const QList<QWidget *> &rows, QWidget *parent)
{
    QFrame *frame = HbWidgetFactory::createFrame(name, parent);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addStretch(1);
    for (QWidget *widget : rows) {
        widget->setParent(frame);
        QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
        row->addStretch(1);
        row->addWidget(widget);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    frame->setLayout(layout);
    return frame;
}
} // namespace

Profile::Profile(QWidget *parent)
    : QFrame(parent)
    , m_pages(HbWidgetFactory::createStackedLayout())
    , m_authenticateTimer(new HbSignal(this))
{
    QPushButton *profile = HbWidgetFactory::createPushButton(QStringLiteral("ButtonProfile"), tr("View Dashboard"), this);
    // Pages must be added in the order of the Page enum, whose values are used as stack indices.
    // The first one added becomes current, so a new Profile starts on AUTHENTICATED.
    m_pages->addWidget(page(QStringLiteral("FrameAuthenticated"),
                            {HbWidgetFactory::createSvgWidget(QString(), QStringLiteral(":/images/profile.svg"), this),
                             HbWidgetFactory::createLabelText(
                                 QStringLiteral("LabelText"),
                                 tr("View your Dashboard online by clicking the button below."), this),
                             profile},
                            this));
    QPushButton *authenticate =
        HbWidgetFactory::createPushButton(QStringLiteral("ButtonAuthenticate"), tr("Authenticate"), this);
    m_pages->addWidget(page(QStringLiteral("FrameNotAuthenticated"),
                            {HbWidgetFactory::createLabelTextUnnamed(
                                 tr("Authentication not completed. Press button below to try again."), this),
                             authenticate},
                            this));
    // A single arg call replaces both occurrences of %1 with the application's name.
    HbLabelText *waiting = HbWidgetFactory::createLabelTextUnnamed(
        tr("Account being authenticated. Look for a browser window or tab opening to authenticate your %1 account."
           "\n\nSwitch to your browser window to log in and complete authentication if needed.\n\nIf nothing "
           "happens, check you have a working internet connection or go to Help (?) > Troubleshooting and check for "
           "server connection errors. Contact %1 support if you need further assistance.")
            .arg(QGuiApplication::applicationDisplayName()),
        this);
    waiting->setWordWrap(true);
    m_pages->addWidget(page(QStringLiteral("FrameAuthenticating"),
                            {HbWidgetFactory::createSvgWidget(QStringLiteral("Loading"),
                                                              QStringLiteral(":/images/loading.svg"), this),
                             waiting},
                            this));
    setLayout(m_pages);

    m_authenticateTimer->setInterval(kAuthenticateTimeout);
    m_authenticateTimer->callOnTimeout(this, [this] { onAuthenticateTimeout(); });
    connect(profile, &QPushButton::clicked, this, &Profile::onButtonProfileClicked);
    connect(authenticate, &QPushButton::clicked, this, &Profile::onButtonAuthenticateClicked);
    // A completed sign-in brings the signed-in page back.
    connect(HbSyncController_::instance(), &HbSyncController_::authenticateComplete, this, [this] {
        // Without this a timeout still pending would replace the signed-in page with the one
        // asking to try again.
        m_authenticateTimer->stop();
        m_pages->setCurrentIndex(AUTHENTICATED);
    });
}

Profile::~Profile() = default;

int Profile::currentPage() const
{
    return m_pages->currentIndex();
}

void Profile::onButtonProfileClicked()
{
    HbLinkOpener::openLink(HbDataStore_::instance()->currentState<QString>(HbCurrentState::SERVER_URL));
}

void Profile::onButtonAuthenticateClicked()
{
    m_pages->setCurrentIndex(AUTHENTICATING);
    // Stopping and starting again gives each click the full 20 seconds.
    m_authenticateTimer->stop();
    // While the phase is 2, a click here or in another Profile only shows the waiting page and
    // restarts the timer, without queuing a second synchronisation.
    if (authenticationPhase != 2)
        triggerActionLater(HbAction::SYNCHRONIZE_SETTINGS, 1);
    m_authenticateTimer->start();
    authenticationPhase = 2;
}

// Leaving phase 2 is what lets the next click on Authenticate request a synchronisation again.
void Profile::onAuthenticateTimeout()
{
    m_pages->setCurrentIndex(NOT_AUTHENTICATED);
    m_authenticateTimer->stop();
    authenticationPhase = 1;
}

void Profile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

} // namespace gui::widget
