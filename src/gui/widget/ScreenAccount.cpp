// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenAccount.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "dv/FeatureUpdates.h"
#include "gui/detail/SupportEmail.h"
#include "gui/framework/HbCard.h"
#include "gui/framework/HbDialog.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "network/HbSyncController.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Shows either the progress of signing in or the details of the signed-in user, depending on
// whether the stored access token is empty. Signals from the sync controller move m_phase along or
// ask for a redraw; loadData then picks the view, and updateWorkingView turns the phase into a
// message, a spinner and a retry button. Both views are built once in the constructor, share one
// layout and are swapped by hiding one of them. Retry triggers the settings synchronisation again,
// and the links inside the failure messages lead to onIssueLinkActivated, which offers to mail
// support.
const QString kCategory = QStringLiteral("gui.widget.ScreenUser");

// Section ids of the account view.
enum Section { PROFILE = 1, ABOUT = 4 };

// One support prompt at a time in the whole process.
bool supportPromptOpen = false;

// Fixes the value type to QString, so it suits only flags that hold text.
QString currentState(HbCurrentState::Flag id)
{
    return HbDataStore_::instance()->currentState<QString>(id);
}

// The year of this build: the last four characters of the compiler's date ("Mmm dd yyyy").
QString buildYear()
{
    // The year changes only when this source file is compiled again, since __DATE__ is fixed at
    // that moment.
    return QString::fromLatin1(__DATE__).right(4);
}
} // namespace

// Builds both views without user data. Names, link targets and the phase message are filled in
// later by loadData and updateWorkingView, so a new field needs its widget here and its value
// there.
ScreenAccount::ScreenAccount(QWidget *parent)
    : Screen(QStringLiteral("ScreenUser"), tr("Account"), true, true, parent)
{
    // Each text sits at the index of its Phase value, because updateWorkingView reads
    // m_phaseTexts[m_phase]; a new phase needs a larger array and a text here. The href names are
    // keys into the table in onIssueLinkActivated, and a name missing from that table makes the
    // link do nothing.
    m_phaseTexts[CONFIGURATION] =
        tr("The Quillmaren App appears to have a configuration issue.<br><br>Please <a "
           "href=\"contactSupportConfig\">contact support</a> for assistance.");
    m_phaseTexts[CONNECTING] = tr("Establishing communication with server, please wait.");
    m_phaseTexts[CONNECTION_FAILED] =
        tr("Communication with server unsuccessful.<br><br>Check you have a working internet connection.<br><br>If "
           "this issue continues please <a href=\"contactSupportAuth\">contact support</a> for assistance.");
    m_phaseTexts[BROWSER] =
        tr("Look for a browser window or tab opening to authenticate your Quillmaren account.<br><br>Switch to the "
           "browser window to log in and complete authentication if needed.");
    m_phaseTexts[AUTHENTICATION_FAILED] =
        tr("Authentication failed.<br><br>Check your account details are correct.<br><br><a "
           "href='contactSupportAuthFail'>Contact support</a> if you need further assistance.");
    // Not part of the phase array: it is shown when a token already exists but the working view is
    // still up.
    m_successText = tr("Authentication successful.<br><br>Application being initialized.");
    m_supportPromptText = tr("This will send an email to Quillmaren support with a copy of the application logs to "
                             "help us diagnose your issue.");

    QWidget *frame = content();
    QLayout *profile = createProfileLayout();
    m_workingView = createWorkingView();

    HbSyncController_ *sync = HbSyncController_::instance();
    connect(sync, &HbSyncController_::synchronizeStart, this, &ScreenAccount::onSynchronizeStart);
    connect(sync, &HbSyncController_::authenticateComplete, this, &ScreenAccount::onSynchronizeAuthenticateComplete);
    connect(sync, &HbSyncController_::synchronizeComplete, this, &ScreenAccount::onSynchronizeComplete);
    // A cancelled sign-in needs the same step as a completed one: a load, which chooses the view
    // from the token.
    connect(sync, &HbSyncController_::authenticateCancel, this, &ScreenAccount::onSynchronizeComplete);
    connect(sync, &HbSyncController_::authenticateStart, this, &ScreenAccount::onAuthenticateStart);
    connect(sync, &HbSyncController_::synchronizeError, this, &ScreenAccount::onSynchronizeError);

    auto *sections = new HbSectionWidget(frame);
    sections->addSectionLayout(PROFILE, tr("Profile"), profile);
    sections->toggleSection(PROFILE);
    sections->addSectionLayout(ABOUT, tr("About"), createAboutLayout());
    sections->toggleSection(ABOUT);
    m_accountView = HbWidgetFactory::createWidget(QStringLiteral("WidgetAccount"), frame);
    QVBoxLayout *accountLayout = HbWidgetFactory::createVBoxLayout(0);
    accountLayout->addWidget(sections);
    m_accountView->setLayout(accountLayout);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(m_accountView);
    layout->addWidget(m_workingView);
    // The stretch takes the spare height, which keeps whichever view is visible at the top.
    layout->addStretch(1);
    setContentLayout(layout);

    // Both ends are this object, so the slot runs directly and the links are up to date before the
    // emit in loadData returns.
    connect(this, &ScreenAccount::updateAboutSection, this, &ScreenAccount::onUpdateAboutSection);
}

ScreenAccount::~ScreenAccount() = default;

// Creates the three rows with empty values and keeps them as members, so that loadData can fill
// them on each load with a token.
QLayout *ScreenAccount::createProfileLayout()
{
    QWidget *frame = content();
    m_name = HbWidgetFactory::createLabelTextValue(tr("Name"), QString(), frame);
    m_email = HbWidgetFactory::createLabelTextValue(tr("Email"), QString(), frame);
    m_site = HbWidgetFactory::createLabelTextLinkValue(tr("Site"), QString(), frame);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setSpacing(10);
    for (HbLabelTextValue *row : {m_name, m_email, m_site}) {
        // The same factors on every row divide each one 1 to 3 between caption and value, which
        // lines the values up under each other.
        row->setStretchFactors(1, 3);
        layout->addWidget(row);
    }
    return layout;
}

QLayout *ScreenAccount::createAboutLayout()
{
    QWidget *frame = content();
    m_linksFrame = HbWidgetFactory::createFrameUnnamed(frame);
    QVBoxLayout *links = HbWidgetFactory::createVBoxLayout(0);
    links->setSpacing(2);
    for (const QString &text : {tr("Privacy policy"), tr("License agreement"), tr("Third party notices")}) {
        // No target until the server address is known.
        HbLabelLink *link = HbWidgetFactory::createLabelLink(text, QString(), m_linksFrame);
        link->setFocusPolicy(Qt::TabFocus);
        // The order of this list is a contract with onUpdateAboutSection, which pairs entry i with
        // page i.
        m_links << link;
        QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
        row->addWidget(link);
        // The stretch keeps the link as narrow as its text instead of letting it fill the row.
        row->addStretch(1);
        links->addLayout(row);
    }
    m_linksFrame->setLayout(links);

    HbPushButton *featureUpdates =
        HbWidgetFactory::createActionButton(QStringLiteral("ButtonFeatureUpdates"), HbAction::SHOW_FEATURE_UPDATES, frame);
    featureUpdates->setUseActionText(false);
    featureUpdates->setText(tr("New Features"));
    // Checked once, while the screen is being built; with no feature entries the button stays
    // hidden.
    if (dv::FeatureUpdates().data().isEmpty())
        featureUpdates->hide();
    QHBoxLayout *featureRow = HbWidgetFactory::createHBoxLayout(0);
    featureRow->addWidget(featureUpdates);
    featureRow->addStretch(1);

    HbLabelText *version = HbWidgetFactory::createLabelTextUnnamed(
        tr("%1 App %2").arg(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationVersion()), frame);
    // Plain text keeps any markup characters in the display name or version from being
    // interpreted.
    version->setTextFormat(Qt::PlainText);
    HbLabelRich *notice =
        HbWidgetFactory::createLabelRich(tr("&copy; %1 The Quillmaren developers. All rights reserved.").arg(buildYear()), frame);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setSpacing(10);
    layout->addWidget(m_linksFrame);
    layout->addLayout(featureRow);
    layout->addWidget(version);
    layout->addWidget(notice);
    return layout;
}

// Creates the spinner, the message and the retry button together; updateWorkingView decides which
// of them are visible for the current phase.
QWidget *ScreenAccount::createWorkingView()
{
    QWidget *view = HbWidgetFactory::createWidgetUnnamed(content());
    m_loading = HbWidgetFactory::createSvgWidget(QStringLiteral("Loading"), QStringLiteral(":/images/loading.svg"), view);
    m_loading->setFixedSize(80, 80);
    m_message = HbWidgetFactory::createEmptyLabelRich(view);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // The message is rich text, and its links carry key names instead of web targets, so they are
    // handled here and not opened in a browser.
    connect(m_message, &QLabel::linkActivated, this, &ScreenAccount::onIssueLinkActivated);
    m_retry = HbWidgetFactory::createPushButton(QStringLiteral("ButtonAuthenticate"), tr("Retry"), view);
    connect(m_retry, &QPushButton::clicked, this, &ScreenAccount::onButtonAuthenticateClicked);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayoutMargins(100, 175, 100, 0);
    layout->addLayout(centredRow(m_loading));
    layout->addWidget(m_message);
    layout->addSpacing(20);
    layout->addLayout(centredRow(m_retry));
    view->setLayout(layout);
    return view;
}

// Rebuilds the link targets from the stored server address. With no address the whole frame is
// hidden, so the incomplete targets written below are not on view.
void ScreenAccount::onUpdateAboutSection()
{
    // Stored with its closing slash; the server's pages hang below it.
    const QString server = currentState(HbCurrentState::SERVER_URL);
    m_linksFrame->setVisible(!server.isEmpty());
    // One page for each entry of m_links, in the same order; a fourth link without a fourth page
    // would index past the end of this list. A server value ending in "/" turns the first entry
    // into that value followed by "Home/Privacy".
    const QStringList pages = {QStringLiteral("%1Home/Privacy"), QStringLiteral("%1Home/Agreement"),
                               QStringLiteral("%1Home/About")};
    for (int i = 0; i < m_links.size(); ++i)
        m_links.at(i)->setUrl(pages.at(i).arg(server));
}

// The access token alone decides the view: empty gives the sign-in progress, anything else the
// account details. The "state" property is set in both branches and takes visual effect through
// repolishContent at the end.
bool ScreenAccount::loadData()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading data."));
    emit updateAboutSection();
    const QString token = currentState(HbCurrentState::ACCESS_TOKEN);
    const QString server = currentState(HbCurrentState::SERVER_URL);
    if (token.isEmpty()) {
        setProperty("state", QStringLiteral("working"));
        card()->setBottomWidgetVisible(false);
        // Fills the view before it is shown, so it appears with the message of the current phase.
        updateWorkingView(true);
        m_accountView->hide();
        m_workingView->show();
    } else {
        setProperty("state", QStringLiteral("account"));
        // Clearing the flag makes a later onSynchronizeError record its phase without touching the
        // widgets of the hidden working view.
        m_working = false;
        m_workingView->hide();
        card()->setBottomWidgetVisible(true);
        setTitle(tr("Account"));
        // Only the displayed text is shortened; the link keeps the full address. A host followed
        // by "/wellbeing/" is shown as the bare host, while an address with another path loses
        // just its scheme.
        QString site = server;
        for (const QString &part : {QStringLiteral("https://"), QStringLiteral("http://"), QStringLiteral("/wellbeing/")})
            site.remove(part, Qt::CaseSensitive);
        m_site->setValue(site);
        m_site->setValueUrl(server);
        m_email->setValue(currentState(HbCurrentState::USER_EMAIL));
        // Passing both names in one arg call substitutes them together, so a "%2" typed in a first
        // name is left as it is.
        m_name->setValue(QStringLiteral("%1 %2").arg(currentState(HbCurrentState::USER_FIRST_NAME),
                                                     currentState(HbCurrentState::USER_LAST_NAME)));
        m_accountView->show();
    }
    repolishContent();
    return true;
}

// Qt does not re-evaluate style sheet rules when a dynamic property changes, so setting "state"
// alone would leave the old look. Call this after the property is set; if the frame is not found,
// nothing happens.
void ScreenAccount::repolishContent()
{
    // The style sheet selects on this screen's "state": the content takes it on a new polish.
    if (auto *frame = card()->findChild<QFrame *>(QStringLiteral("FrameContent"))) {
        // The old style is taken off first so that polish applies the rules for the new state from
        // scratch.
        frame->style()->unpolish(frame);
        frame->style()->polish(frame);
    }
}

// Passing false only stores the flag and leaves the widgets alone. Passing true redraws them:
// without a token from m_phase, with one as a success message while the rest of the
// synchronisation runs.
void ScreenAccount::updateWorkingView(bool working)
{
    m_working = working;
    if (!working)
        return;
    if (currentState(HbCurrentState::ACCESS_TOKEN).isEmpty()) {
        hideAction(HbAction::SHOW_DASHBOARD);
        m_message->show();
        m_message->setText(m_phaseTexts[m_phase]);
        // Spinner and retry exclude each other: CONNECTING and BROWSER spin, the two failed phases
        // offer retry. CONFIGURATION shows neither, only its message with the support link.
        m_loading->setVisible(m_phase == CONNECTING || m_phase == BROWSER);
        m_retry->setVisible(m_phase == CONNECTION_FAILED || m_phase == AUTHENTICATION_FAILED);
        return;
    }
    m_loading->show();
    m_message->show();
    m_message->setText(m_successText);
    m_retry->hide();
    showAction(HbAction::SHOW_DASHBOARD);
    // The lookup can come back null, in which case the tooltip is skipped.
    if (QAction *dashboard = actionById(HbAction::SHOW_DASHBOARD))
        dashboard->setToolTip(tr("Dashboard"));
}

void ScreenAccount::onSynchronizeStart()
{
    m_phase = CONNECTING;
    load();
}

void ScreenAccount::onAuthenticateStart()
{
    m_phase = BROWSER;
    load();
}

// Redraws without a load, because a load would find the token and switch to the account view at
// once. The success message stays until synchronizeComplete triggers that load.
void ScreenAccount::onSynchronizeAuthenticateComplete()
{
    updateWorkingView(true);
}

void ScreenAccount::onSynchronizeComplete()
{
    load();
}

// Derives the failure from the phase that was under way. For example, CONNECTING then BROWSER then
// an error gives AUTHENTICATION_FAILED, while an error straight after CONNECTING gives
// CONNECTION_FAILED. A phase that has already failed stays as it is.
void ScreenAccount::onSynchronizeError()
{
    // Tested first, since without a synchronisation address the phase says nothing about the
    // cause.
    if (HbSyncController_::instance()->synchronizeUrl().isEmpty())
        m_phase = CONFIGURATION;
    else if (m_phase == CONNECTING)
        m_phase = CONNECTION_FAILED;
    else if (m_phase == BROWSER)
        m_phase = AUTHENTICATION_FAILED;
    // Passes the current flag back in, so the message is redrawn only if the working view is in
    // use; with the account view up, the error does not disturb it.
    updateWorkingView(m_working);
}

void ScreenAccount::onButtonAuthenticateClicked()
{
    triggerActionLater(HbAction::SYNCHRONIZE_SETTINGS, 1);
}

void ScreenAccount::onIssueLinkActivated(const QString &link)
{
    // The keys match the href names in the phase texts. The titles are handed to the support mail
    // and are not translated, unlike the text on screen.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("contactSupportConfig"), QStringLiteral("App Configuration Issue")},
        {QStringLiteral("contactSupportAuth"), QStringLiteral("App Communication Issue")},
        {QStringLiteral("contactSupportAuthFail"), QStringLiteral("App Authentication Failure")}};
    // An unknown link gives an empty title and ends the call below.
    const QString title = titles.value(link);
    if (title.isEmpty() || supportPromptOpen)
        return;
    // Set before the box is shown: the box is not modal, so the links stay clickable while it is
    // open.
    supportPromptOpen = true;
    QWidget *box = HbMessageBox::showNonModal(this, 1, m_supportPromptText,
                                              HbMessageBox::Button::OK | HbMessageBox::Button::CANCEL);
    // The title is captured by value because the answer comes after this method has returned.
    // CANCEL sends nothing.
    HbMessageBox::connectButtonClicked(box, [title](HbMessageBox::Button::Option button) {
        if (button == HbMessageBox::Button::OK)
            detail::SupportEmail::send(title, QString());
    });
    // However the box ends, the next link may ask again; the box goes once closed.
    if (auto *dialog = qobject_cast<HbDialog *>(box)) {
        dialog->connectClosed([dialog] {
            supportPromptOpen = false;
            dialog->deleteLater();
        });
    }
    // Also releases the flag for a box that is destroyed without being closed, or that is not an
    // HbDialog and so skipped the branch above.
    connect(box, &QObject::destroyed, this, [] { supportPromptOpen = false; });
}

} // namespace gui::widget
