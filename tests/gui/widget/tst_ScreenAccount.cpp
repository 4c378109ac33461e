// SPDX-License-Identifier: MIT
// The account screen: the sign-in it follows, the account it shows, its links and the
// support prompt (offscreen).
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "dv/FeatureUpdates.h"
#include "gui/detail/SupportEmail.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbPushButton.h"
#include "gui/widget/ScreenAccount.h"
#include "network/HbSyncController.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using gui::widget::ScreenAccount;

namespace {
// The final slash matters, since the legal pages are formed by appending to the address, for
// example "Home/Privacy". The Site row shows only the host part, here "host".
const QString kServer = QStringLiteral("https://host/wellbeing/");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// Stores the token and sends no signal. A screen built afterwards finds it; for one that is
// already open the test emits authenticateComplete() itself.
void signIn()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("token"));
}

// The sign-in message (the label adds its link style around the text).
HbLabelRich *messageLabel(const ScreenAccount &screen)
{
    // The label is told apart from other rich labels only by being centred both ways, so a second
    // centred HbLabelRich ahead of it would be taken instead.
    for (HbLabelRich *label : screen.findChildren<HbLabelRich *>()) {
        if (label->alignment() == Qt::AlignCenter)
            return label;
    }
    return nullptr;
}

QString message(const ScreenAccount &screen)
{
    // A missing label gives an empty text, so the contains() checks fail instead of dereferencing
    // null.
    const HbLabelRich *label = messageLabel(screen);
    return label ? label->text() : QString();
}

// isVisibleTo() asks whether the widget would be seen if the screen were, so the answer does not
// depend on the window itself. A name that is not found gives false as well.
bool shows(const ScreenAccount &screen, const QString &name)
{
    const auto *widget = screen.findChild<QWidget *>(name);
    return widget && widget->isVisibleTo(&screen);
}

// The value of the row with this caption.
QLabel *valueLabel(const ScreenAccount &screen, const QString &caption)
{
    // Every row uses the same inner names, "Label" and "Value", so the caption has to pick the row
    // first.
    for (HbLabelTextValue *row : screen.findChildren<HbLabelTextValue *>()) {
        const auto *label = row->findChild<QLabel *>(QStringLiteral("Label"));
        if (label && label->text() == caption)
            return row->findChild<QLabel *>(QStringLiteral("Value"));
    }
    return nullptr;
}

QString valueOf(const ScreenAccount &screen, const QString &caption)
{
    const QLabel *value = valueLabel(screen, caption);
    // The placeholder tells a missing row from a row with an empty value when a comparison fails.
    return value ? value->text() : QStringLiteral("<no row>");
}

// A closed box can remain a child of the screen for a while, so only the visible ones count as
// open.
QList<QWidget *> openBoxes(const QWidget &parent)
{
    QList<QWidget *> boxes;
    for (QWidget *box : parent.findChildren<QWidget *>(QStringLiteral("HbMessageBox"))) {
        if (box->isVisible())
            boxes << box;
    }
    return boxes;
}

// Finds the button by its caption, which works only because initTestCase() has set the captions
// up. The return after the click is what keeps a successful press from reaching QFAIL.
void press(QWidget *box, const QString &caption)
{
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    QFAIL("no such button");
}

// A draft that does not exist or cannot be opened reads as empty, so a contains() check on it
// simply fails.
QByteArray draft()
{
    QFile file(gui::detail::SupportEmail::emailFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Most tests play the part of the sync controller: they emit its signals and look at the phase,
// the message and the buttons the screen answers with. What the screen reads from the data store
// has to be written before the screen is built.
class tst_ScreenAccount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void phasesFollowTheSignIn();
    void errorOffersRetry_data();
    void errorOffersRetry();
    void errorWithoutAddressAsksForSupport();
    void accountFace();
    void namesAreShownAsTyped();
    void legalLinksNeedAServer();
    void serverAddressOpensOnlyAsAWebPage_data();
    void serverAddressOpensOnlyAsAWebPage();
    void newFeaturesFollowTheTable();
    void dashboardButtonHiddenWithoutToken();
    void supportLinkPreparesTheDraft_data();
    void supportLinkPreparesTheDraft();
    void oneSupportPromptAtATime();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_ScreenAccount::initTestCase()
{
    HbMessageBox::initializeButtonCaptions();
}

void tst_ScreenAccount::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // The dashboard action is also read back through actionById(), for its visibility and tool
    // tip, so it has to be registered before a screen or main window is created.
    for (int id : {HbAction::SHOW_DASHBOARD, HbAction::SHOW_BREAKS, HbAction::SHOW_SITSTAND, HbAction::SHOW_HELP,
                   HbAction::SHOW_SETTINGS, HbAction::SHOW_ACCOUNT, HbAction::SYNCHRONIZE, HbAction::UPDATE,
                   HbAction::SYNCHRONIZE_SETTINGS, HbAction::SHOW_FEATURE_UPDATES, HbAction::SEND_SUPPORT_EMAIL,
                   HbAction::VIEW_WELLBEING_REPORT_ONLINE})
        m_actions->add(id);
    // The store is shared by the tests, so each one starts signed out, with no server and no user
    // details left from the one before.
    for (HbCurrentState::Flag id : {HbCurrentState::ACCESS_TOKEN, HbCurrentState::SERVER_URL, HbCurrentState::USER_FIRST_NAME,
                   HbCurrentState::USER_LAST_NAME, HbCurrentState::USER_EMAIL})
        store()->setCurrentState(id, QString());
    // With this address present a failed connection offers Retry.
    // errorWithoutAddressAsksForSupport empties it again to get the other outcome.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QStringLiteral("https://sync.example.com/api/"));
}

void tst_ScreenAccount::cleanup()
{
    // The reverse of init(): the actions go while the clock still exists.
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Walks one screen through a whole sign-in, from signed out to the account, by emitting the
// signals in the order a successful one sends them. Each step checks the message and whether the
// busy sign and the retry button are shown.
void tst_ScreenAccount::phasesFollowTheSignIn()
{
    ScreenAccount screen;
    QCOMPARE(screen.objectName(), QStringLiteral("ScreenUser"));
    screen.show();
    QCOMPARE(screen.property("state").toString(), QStringLiteral("working"));
    QVERIFY(!shows(screen, QStringLiteral("WidgetAccount")));
    QVERIFY(!shows(screen, QStringLiteral("FrameBottomWidget")));
    // Before any signal a screen without a token starts in CONFIGURATION, even though init() has
    // stored a synchronisation address.
    QCOMPARE(screen.phase(), int(ScreenAccount::CONFIGURATION));
    QVERIFY(message(screen).contains(QLatin1String("appears to have a configuration issue")));
    QVERIFY(!shows(screen, QStringLiteral("Loading")));
    QVERIFY(!shows(screen, QStringLiteral("ButtonAuthenticate")));

    HbSyncController_ *sync = HbSyncController_::instance();
    emit sync->synchronizeStart();
    QVERIFY(message(screen).contains(QLatin1String("Establishing communication with server, please wait.")));
    QVERIFY(shows(screen, QStringLiteral("Loading")));
    QVERIFY(!shows(screen, QStringLiteral("ButtonAuthenticate")));

    emit sync->authenticateStart(QStringLiteral("https://login.example.com/"));
    QCOMPARE(screen.phase(), int(ScreenAccount::BROWSER));
    QVERIFY(message(screen).contains(QLatin1String("Look for a browser window or tab opening")));
    QVERIFY(shows(screen, QStringLiteral("Loading")));

    // The token is stored, then the facade reports the sign-in complete.
    signIn();
    emit sync->authenticateComplete();
    QVERIFY(message(screen).contains(QLatin1String("Authentication successful.<br><br>Application being initialized.")));
    QVERIFY(shows(screen, QStringLiteral("Loading")));
    QVERIFY(!shows(screen, QStringLiteral("ButtonAuthenticate")));
    QVERIFY(actionById(HbAction::SHOW_DASHBOARD)->isVisible());
    QCOMPARE(actionById(HbAction::SHOW_DASHBOARD)->toolTip(), QStringLiteral("Dashboard"));

    // Completing the authentication only changes the message. The account face appears when the
    // synchronisation that follows is complete.
    emit sync->synchronizeComplete();
    QCOMPARE(screen.property("state").toString(), QStringLiteral("account"));
    QVERIFY(shows(screen, QStringLiteral("WidgetAccount")));
}

void tst_ScreenAccount::errorOffersRetry_data()
{
    QTest::addColumn<bool>("inBrowser");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("text");
    // The same error signal leads to different phases, depending on whether the browser step had
    // begun when it arrived.
    QTest::newRow("connecting") << false << int(ScreenAccount::CONNECTION_FAILED)
                                << QStringLiteral("Communication with server unsuccessful.");
    QTest::newRow("browser") << true << int(ScreenAccount::AUTHENTICATION_FAILED)
                             << QStringLiteral("Authentication failed.");
}

void tst_ScreenAccount::errorOffersRetry()
{
    QFETCH(bool, inBrowser);
    QFETCH(int, phase);
    QFETCH(QString, text);
    ScreenAccount screen;
    screen.show();
    HbSyncController_ *sync = HbSyncController_::instance();
    emit sync->synchronizeStart();
    // This one signal is all that separates the rows: it moves the screen into the BROWSER phase
    // before the error comes.
    if (inBrowser)
        emit sync->authenticateStart(QStringLiteral("https://login.example.com/"));
    emit sync->synchronizeError();
    QCOMPARE(screen.phase(), phase);
    QVERIFY(message(screen).contains(text));
    QVERIFY(!shows(screen, QStringLiteral("Loading")));
    QVERIFY(shows(screen, QStringLiteral("ButtonAuthenticate")));

    // Retry starts a new settings synchronisation a moment later.
    screen.findChild<QPushButton *>(QStringLiteral("ButtonAuthenticate"))->click();
    // The click only requests the action; it is triggered once the clock moves on.
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 1);
}

// The same two signals as in the "connecting" row, but without an address to connect to. Trying
// again could not help, so the screen goes to CONFIGURATION with a support link instead of a retry
// button.
void tst_ScreenAccount::errorWithoutAddressAsksForSupport()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    ScreenAccount screen;
    screen.show();
    emit HbSyncController_::instance()->synchronizeStart();
    emit HbSyncController_::instance()->synchronizeError();
    QCOMPARE(screen.phase(), int(ScreenAccount::CONFIGURATION));
    // Looks for the link's name inside the label's markup. It is one of the names
    // onIssueLinkActivated() accepts.
    QVERIFY(message(screen).contains(QLatin1String("contactSupportConfig")));
    QVERIFY(!shows(screen, QStringLiteral("ButtonAuthenticate")));
    QVERIFY(!shows(screen, QStringLiteral("Loading")));
}

void tst_ScreenAccount::accountFace()
{
    // The token is there before the screen is built, so the screen opens on the account without
    // any signal.
    signIn();
    store()->setCurrentState(HbCurrentState::SERVER_URL, kServer);
    store()->setCurrentState(HbCurrentState::USER_FIRST_NAME, QStringLiteral("Ada"));
    store()->setCurrentState(HbCurrentState::USER_LAST_NAME, QStringLiteral("Lovelace"));
    store()->setCurrentState(HbCurrentState::USER_EMAIL, QStringLiteral("ada@example.com"));
    ScreenAccount screen;
    screen.show();
    QCOMPARE(screen.property("state").toString(), QStringLiteral("account"));
    QVERIFY(shows(screen, QStringLiteral("WidgetAccount")));
    QVERIFY(shows(screen, QStringLiteral("FrameBottomWidget")));
    // The message label still exists on the account face, so it is checked for being hidden and
    // not for being absent.
    QVERIFY(!messageLabel(screen)->isVisibleTo(&screen));
    QCOMPARE(screen.findChild<QFrame *>(QStringLiteral("FrameHeader"))->findChild<QLabel *>(QStringLiteral("LabelTitle"))->text(),
             QStringLiteral("Account"));
    QCOMPARE(valueOf(screen, QStringLiteral("Name")), QStringLiteral("Ada Lovelace"));
    QCOMPARE(valueOf(screen, QStringLiteral("Email")), QStringLiteral("ada@example.com"));
    QCOMPARE(valueOf(screen, QStringLiteral("Site")), QStringLiteral("host"));
    auto *site = qobject_cast<HbLabelLink *>(valueLabel(screen, QStringLiteral("Site")));
    QVERIFY(site);
    // The row displays "host" but its link keeps the full stored address.
    QCOMPARE(site->url(), kServer);

    // The legal pages hang below the stored address.
    QStringList targets;
    for (HbLabelLink *link : screen.findChildren<HbLabelLink *>()) {
        // The Site value is a link of the same class and is left out, which leaves the three legal
        // links to compare in order.
        if (link != site) {
            QVERIFY(link->isVisibleTo(&screen));
            targets << link->url();
        }
    }
    QCOMPARE(targets, QStringList({kServer + QStringLiteral("Home/Privacy"), kServer + QStringLiteral("Home/Agreement"),
                                   kServer + QStringLiteral("Home/About")}));
}

// Names and addresses come from stored data and may contain markup, which must appear as typed
// characters and not as formatting, pictures or links.
void tst_ScreenAccount::namesAreShownAsTyped()
{
    signIn();
    store()->setCurrentState(HbCurrentState::SERVER_URL, QStringLiteral("https://<b>host</b>/"));
    store()->setCurrentState(HbCurrentState::USER_FIRST_NAME, QStringLiteral("<img src=x>"));
    store()->setCurrentState(HbCurrentState::USER_LAST_NAME, QStringLiteral("<b>Lovelace</b>"));
    store()->setCurrentState(HbCurrentState::USER_EMAIL, QStringLiteral("<a href='https://evil'>ada</a>"));
    ScreenAccount screen;
    screen.show();
    QCOMPARE(valueOf(screen, QStringLiteral("Name")), QStringLiteral("<img src=x> <b>Lovelace</b>"));
    // Comparing text() is not enough, since a label returns the same string whether or not it
    // renders it as rich text. The format settles it, and it is checked for every value on the
    // screen.
    for (QLabel *value : screen.findChildren<QLabel *>(QStringLiteral("Value")))
        QCOMPARE(value->textFormat(), Qt::PlainText);
}

// Signed in but without a server address, the legal pages have nothing to hang below, so their
// links are hidden.
void tst_ScreenAccount::legalLinksNeedAServer()
{
    signIn();
    ScreenAccount screen;
    screen.show();
    QCOMPARE(screen.property("state").toString(), QStringLiteral("account"));
    for (HbLabelLink *link : screen.findChildren<HbLabelLink *>()) {
        // The Site value is a link too; its object name, "Value", keeps it out of the check.
        if (link->objectName() != QLatin1String("Value"))
            QVERIFY(!link->isVisibleTo(&screen));
    }
}

// The local file and the script test the address's scheme: neither may reach the desktop, although
// both are stored just like a web address.
void tst_ScreenAccount::serverAddressOpensOnlyAsAWebPage_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web page") << kServer << true;
    QTest::newRow("local file") << QStringLiteral("file:///etc/") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)//") << false;
}

void tst_ScreenAccount::serverAddressOpensOnlyAsAWebPage()
{
    QFETCH(QString, server);
    QFETCH(bool, opened);
    test::RecordedLinks links;
    signIn();
    store()->setCurrentState(HbCurrentState::SERVER_URL, server);
    ScreenAccount screen;
    screen.show();
    const QList<HbLabelLink *> all = screen.findChildren<HbLabelLink *>();
    // Return is pressed on the links directly, so the Site link and the legal links are tried
    // alike, by the keyboard.
    for (HbLabelLink *link : all)
        QTest::keyClick(link, Qt::Key_Return);
    // With a web address every link opens exactly once; with another kind none does, including the
    // legal links built from it.
    QCOMPARE(links.urls().size(), opened ? all.size() : 0);
}

void tst_ScreenAccount::newFeaturesFollowTheTable()
{
    {
        ScreenAccount screen;
        // Neither screen in this test is shown, so isHidden() is used: it reports the button's own
        // state and not that of its window.
        QVERIFY(screen.findChild<HbPushButton *>(QStringLiteral("ButtonFeatureUpdates"))->isHidden());
    }
    dv::FeatureUpdates::setPages({{QStringLiteral("FEA00101"), QStringLiteral("Title")},
                                  {QStringLiteral("FEA00102"), QStringLiteral("Text")}});
    ScreenAccount screen;
    // Emptied as soon as the screen is built. The button stays available, so the table is read
    // during construction, and no page is left for later tests even if a check below fails.
    dv::FeatureUpdates::setPages({});
    auto *button = screen.findChild<HbPushButton *>(QStringLiteral("ButtonFeatureUpdates"));
    QVERIFY(!button->isHidden());
    QCOMPARE(button->text(), QStringLiteral("New Features"));
}

// The toolbar button follows its action: both are hidden while there is no token and appear
// together after the sign-in.
void tst_ScreenAccount::dashboardButtonHiddenWithoutToken()
{
    gui::dialog::Main main;
    main.show();
    auto *button = main.findChild<HbPushButton *>(QStringLiteral("ButtonDashboardToolbar"));
    QVERIFY(button);
    QVERIFY(!actionById(HbAction::SHOW_DASHBOARD)->isVisible());
    QVERIFY(button->isHidden());

    signIn();
    // The stored token alone tells nobody. This signal makes the action look at it again.
    emit HbSyncController_::instance()->authenticateComplete();
    QVERIFY(actionById(HbAction::SHOW_DASHBOARD)->isVisible());
    QVERIFY(!button->isHidden());
}

void tst_ScreenAccount::supportLinkPreparesTheDraft_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("title");
    QTest::newRow("configuration") << QStringLiteral("contactSupportConfig") << QStringLiteral("App Configuration Issue");
    QTest::newRow("communication") << QStringLiteral("contactSupportAuth") << QStringLiteral("App Communication Issue");
    QTest::newRow("authentication") << QStringLiteral("contactSupportAuthFail")
                                    << QStringLiteral("App Authentication Failure");
}

void tst_ScreenAccount::supportLinkPreparesTheDraft()
{
    QFETCH(QString, link);
    QFETCH(QString, title);
    test::RecordedLinks links;
    // Removes a draft left by an earlier row, so the subject found below was written by this one.
    QFile::remove(gui::detail::SupportEmail::emailFilePath());
    ScreenAccount screen;
    screen.show();
    screen.onIssueLinkActivated(link);
    // The link only opens a question. The draft is written and opened after OK.
    const QList<QWidget *> boxes = openBoxes(screen);
    QCOMPARE(boxes.size(), 1);
    press(boxes.first(), QStringLiteral("OK"));
    QCOMPARE(links.urls().size(), 1);
    QVERIFY(links.urls().first().toLocalFile().endsWith(QLatin1String("/hbsendlogs.eml")));
    // The subject is compared up to the opening bracket only, which leaves what follows the title
    // free to vary.
    QVERIFY(draft().contains(QStringLiteral("Subject: %1 (").arg(title).toUtf8()));
}

void tst_ScreenAccount::oneSupportPromptAtATime()
{
    test::RecordedLinks links;
    ScreenAccount screen;
    screen.show();
    screen.onIssueLinkActivated(QStringLiteral("somethingElse"));
    // Link names are compared with their case: the capital C makes this an unknown name, which
    // opens nothing.
    screen.onIssueLinkActivated(QStringLiteral("ContactSupportAuth"));
    QVERIFY(openBoxes(screen).isEmpty());

    screen.onIssueLinkActivated(QStringLiteral("contactSupportAuth"));
    // Ignored because the first prompt is still open, so there is one box and not two.
    screen.onIssueLinkActivated(QStringLiteral("contactSupportAuthFail"));
    QList<QWidget *> boxes = openBoxes(screen);
    QCOMPARE(boxes.size(), 1);
    // Cancel prepares nothing and lets the next link ask again.
    press(boxes.first(), QStringLiteral("Cancel"));
    QVERIFY(links.urls().isEmpty());
    QVERIFY(openBoxes(screen).isEmpty());
    screen.onIssueLinkActivated(QStringLiteral("contactSupportAuthFail"));
    boxes = openBoxes(screen);
    QCOMPARE(boxes.size(), 1);
    // Closing the box without pressing a button counts as an answer too: the next link may ask
    // again.
    boxes.first()->close();
    QVERIFY(openBoxes(screen).isEmpty());
    screen.onIssueLinkActivated(QStringLiteral("contactSupportConfig"));
    // This box stays open at the end; as a child of the screen it is destroyed with it.
    QCOMPARE(openBoxes(screen).size(), 1);
    QVERIFY(links.urls().isEmpty());
}

QM_TEST_WIDGETS_MAIN(tst_ScreenAccount)
#include "tst_ScreenAccount.moc"
