// SPDX-License-Identifier: MIT
#include "gui/dialog/Main.h"

#include "app/HbApplication.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/detail/SupportEmail.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/HelpNavigator.h"
#include "gui/widget/Screen.h"
#include "gui/widget/ScreenAccount.h"
#include "gui/widget/ScreenBreaks.h"
#include "gui/widget/ScreenDashboard.h"
#include "gui/widget/ScreenPreferences.h"
#include "gui/widget/SitStandNavigator.h"
#include "network/HbSyncController.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/SynchronizeStatusState.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMetaEnum>
#include <QShortcut>
#include <QVBoxLayout>

#include <iterator>

namespace gui::dialog {

namespace {
// Runs the main window: a toolbar above a frame that shows one screen at a time. showScreen()
// hides the screens, resets the one being left, has screenWidget() make the wanted one on first
// use and marks its toolbar button, with m_currentScreen as the shared key. The two synchronise
// buttons take turns according to the sync controller's signals, and the do-not-disturb button
// opens a menu or restores the reminders. Closing only hides the window until the application
// shuts down, so the screens keep their state.
const QString kCategory = QStringLiteral("gui.dialog.Main");

constexpr int kMinimumWidth = 550;
constexpr int kMinimumHeight = 320;
constexpr int kWidth = 850;
constexpr int kHeight = 600;
constexpr int kMaximumHeight = 16777214;

using Pictures = HbSvgButton::StatePictures;

const Pictures kDoNotDisturbPictures = {
    {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/standby.svg")},
    {HbSvgButtonState::HOVER, QStringLiteral(":/images/standby-hover.svg")},
    {HbSvgButtonState::DOWN, QStringLiteral(":/images/standby-hover.svg")},
    {HbSvgButtonState::DISABLED, QStringLiteral(":/images/standby-disabled.svg")}};
const Pictures kDoNotDisturbCheckedPictures = {
    {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/standby-checked.svg")},
    {HbSvgButtonState::HOVER, QStringLiteral(":/images/standby-checked-hover.svg")},
    {HbSvgButtonState::DOWN, QStringLiteral(":/images/standby-checked-hover.svg")},
    {HbSvgButtonState::DISABLED, QStringLiteral(":/images/standby-checked-disabled.svg")}};
const Pictures kSynchronizePictures = {
    {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/sync.svg")},
    {HbSvgButtonState::HOVER, QStringLiteral(":/images/sync-hover.svg")},
    {HbSvgButtonState::DOWN, QStringLiteral(":/images/sync.svg")},
    {HbSvgButtonState::BUSY, QStringLiteral(":/images/sync-busy.svg")},
    {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
    {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")}};
// Differs from the plain set in the default, hover and pressed pictures only; busy, success and
// failure look the same on both buttons.
const Pictures kSynchronizeErrorPictures = {
    {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/sync-failed.svg")},
    {HbSvgButtonState::HOVER, QStringLiteral(":/images/sync-failed-hover.svg")},
    {HbSvgButtonState::DOWN, QStringLiteral(":/images/sync-failed.svg")},
    {HbSvgButtonState::BUSY, QStringLiteral(":/images/sync-busy.svg")},
    {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
    {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")}};

// One four-day warning at a time in the whole process.
bool promptOpen = false;

QString screenName(int screen)
{
    // A value that is no key of the enum gives a null key and so an empty name, which is harmless
    // in a log line.
    return QString::fromLatin1(QMetaEnum::fromType<MainScreen::Flag>().valueToKey(screen));
}
} // namespace

Main::Main(QWidget *parent)
    : HbDialog(QStringLiteral("DialogMain"), false, parent)
{
    setMinimizeButtonVisible(false);
    setMaximizeButtonVisible(false);
    setAdjustSizePolicy(HbDialogAdjustSizePolicy::NONE);
    setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);

    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), this), &QShortcut::activated, this,
            &Main::onShortcutTroubleshootActivated);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), this), &QShortcut::activated, this,
            &Main::onShortcutReloadStylesActivated);

    QFrame *toolBar = HbWidgetFactory::createFrame(QStringLiteral("ToolBar"), this);

    // Buttons in a Qt dialog are auto-default, so Enter pressed in a screen could click one of
    // these and change the screen; both default flags are therefore turned off. The map filled
    // here is how the rest of the class finds the button of a screen.
    const auto addScreenButton = [this](int screen, HbPushButton *button) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setCheckable(true);
        button->setProperty("screen", screen);
        m_toolbarButtons.insert(screen, button);
    };
    addScreenButton(MainScreen::DASHBOARD,
                    HbWidgetFactory::createActionButton(QStringLiteral("ButtonDashboardToolbar"), HbAction::SHOW_DASHBOARD, toolBar));
    addScreenButton(MainScreen::BREAKS_AND_EXERCISES,
                    HbWidgetFactory::createActionButton(QStringLiteral("ButtonBreaks"), HbAction::SHOW_BREAKS, toolBar));
    addScreenButton(MainScreen::SITSTAND,
                    HbWidgetFactory::createActionButton(QStringLiteral("ButtonSitStand"), HbAction::SHOW_SITSTAND, toolBar));

    m_doNotDisturbButton = HbWidgetFactory::createSvgButton(QStringLiteral("ButtonDoNotDisturb"), toolBar);
    m_doNotDisturbButton->setFixedSize(27, 27);
    m_doNotDisturbButton->setDefaultStateSet(kDoNotDisturbPictures);
    m_doNotDisturbButton->setCheckedStateSet(kDoNotDisturbCheckedPictures);
    resetDoNotDisturbToolTip();
    connect(m_doNotDisturbButton, &HbSvgButton::clicked, this, &Main::onButtonDoNotDisturbPressed);

    const auto addIconButton = [&](int screen, const QString &name, int actionId) {
        HbPushButton *button = HbWidgetFactory::createActionButton(name, actionId, toolBar);
        // These buttons show an icon only: the action's text is switched off before the button's
        // own is emptied. The action's tooltip is then what tells the user their purpose.
        button->setUseActionText(false);
        button->setText(QString());
        addScreenButton(screen, button);
        button->setFocusPolicy(Qt::NoFocus);
        button->setUseActionToolTip(true);
    };
    addIconButton(MainScreen::HELP, QStringLiteral("ButtonHelp"), HbAction::SHOW_HELP);
    addIconButton(MainScreen::PREFERENCES, QStringLiteral("ButtonPreferences"), HbAction::SHOW_SETTINGS);
    addIconButton(MainScreen::ACCOUNT, QStringLiteral("ButtonAccount"), HbAction::SHOW_ACCOUNT);

    m_synchronizeButton = new HbSvgButton(HbAction::SYNCHRONIZE, toolBar, QStringLiteral("ButtonSynchronize"), 0);
    m_synchronizeButton->setFixedSize(28, 28);
    m_synchronizeButton->setDefaultStateSet(kSynchronizePictures);
    m_synchronizeButton->setToolTip(tr("Synchronize"));
    connect(m_synchronizeButton, &HbSvgButton::clicked, this, &Main::onButtonSynchronizeClicked);

    m_synchronizeErrorButton = new HbSvgButton(HbAction::SYNCHRONIZE, toolBar, QStringLiteral("ButtonSynchronizeError"), 0);
    m_synchronizeErrorButton->setFixedSize(28, 28);
    m_synchronizeErrorButton->setDefaultStateSet(kSynchronizeErrorPictures);
    m_synchronizeErrorButton->setToolTip(QStringLiteral("Data sync not working"));
    connect(m_synchronizeErrorButton, &HbSvgButton::clicked, this, &Main::onButtonSynchronizeClicked);

    // A button group is exclusive by default, so checking the button of the new screen unchecks
    // the previous one. markCurrentButton() relies on this and unchecks nothing itself.
    m_buttonGroup = new QButtonGroup(this);
    for (HbPushButton *button : std::as_const(m_toolbarButtons))
        m_buttonGroup->addButton(button);

    QHBoxLayout *toolBarLayout = HbWidgetFactory::createHBoxLayout(0);
    for (int screen : {MainScreen::DASHBOARD, MainScreen::BREAKS_AND_EXERCISES, MainScreen::SITSTAND}) {
        // The duration is in milliseconds, so the tooltip of these labelled buttons is gone
        // practically at once.
        m_toolbarButtons.value(screen)->setToolTipDuration(1);
        toolBarLayout->addWidget(m_toolbarButtons.value(screen));
    }
    // The spacer takes all spare width and pushes the buttons after it to the far end.
    toolBarLayout->addWidget(HbWidgetFactory::createWidget(QStringLiteral("ToolBarSpacer"), toolBar), 1);
    toolBarLayout->addWidget(m_synchronizeButton);
    toolBarLayout->addWidget(m_synchronizeErrorButton);
    toolBarLayout->addWidget(m_doNotDisturbButton);
    for (int screen : {MainScreen::HELP, MainScreen::PREFERENCES, MainScreen::ACCOUNT})
        toolBarLayout->addWidget(m_toolbarButtons.value(screen));
    toolBar->setLayout(toolBarLayout);
    m_synchronizeErrorButton->hide();
    // Both buttons follow the synchronise action, which knows nothing of the pair: after
    // each change of it only the chosen one of the two stays shown.
    if (QAction *synchronize = actionById(HbAction::SYNCHRONIZE))
        connect(synchronize, &QAction::changed, this, [this] { showSynchronizeButtons(); });

    // The screens are made the first time they are asked for (showScreen makes the account
    // screen now): a window that may never be opened, or only on one screen, holds no
    // widgets and style-sheet caches for the others all day.
    QWidget *frame = HbWidgetFactory::createWidget(QStringLiteral("Frame"), this);
    m_frameLayout = HbWidgetFactory::createVBoxLayout(0);
    frame->setLayout(m_frameLayout);

    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    content->addWidget(toolBar, 0);
    content->addWidget(frame, 1);
    setContentLayout(content);

    // Has to follow the toolbar and frame set-up, since it inserts a screen into m_frameLayout and
    // checks a button from m_toolbarButtons. It also gives the window a current screen from the
    // start, which reload() depends on.
    showScreen(MainScreen::ACCOUNT);
    triggerActionLater(HbAction::UPDATE, 1);

    HbSyncController_ *sync = HbSyncController_::instance();
    connect(sync, &HbSyncController_::synchronizeStart, this, &Main::onSynchronizeStart);
    connect(sync, &HbSyncController_::synchronizeComplete, this, &Main::onSynchronizeComplete);
    // A cancelled sign-in ends the run too; without this connection the button would stay busy
    // with its signals blocked.
    connect(sync, &HbSyncController_::authenticateCancel, this, &Main::onSynchronizeComplete);
    // The busy look shows at once, before the command runs.
    connect(m_synchronizeButton, &HbSvgButton::clicked, this, &Main::onSynchronizeStart);
    // Qt calls the slots of one signal in the order they were connected, so a click on the error
    // button first clears the stored status in onButtonSynchronizeClicked() and then comes here.
    connect(m_synchronizeErrorButton, &HbSvgButton::clicked, this, &Main::onSyncStatusActivated);
}

Main::~Main() = default;

// Returns the screen for a key, made on the first request and kept in m_screens from then on. A
// key without a screen gives nullptr and stores nothing, which showScreen() uses to fall back to
// the account screen.
HbNavigable *Main::screenWidget(int screen)
{
    if (HbNavigable *made = m_screens.value(screen))
        return made;
    HbNavigable *made = nullptr;
    switch (screen) {
    case MainScreen::DASHBOARD:
        made = new widget::ScreenDashboard(this);
        break;
    case MainScreen::BREAKS_AND_EXERCISES:
        made = new widget::ScreenBreaks(this);
        break;
    case MainScreen::SITSTAND:
        // Kept under its own type as well, because showScreenCreateHotkey() has to turn its pages.
        made = m_sitStandNavigator = new widget::SitStandNavigator(this);
        break;
    case MainScreen::HELP:
        made = new widget::HelpNavigator(this);
        break;
    case MainScreen::PREFERENCES: {
        auto *preferences = new widget::ScreenPreferences(this);
        // Connected at creation, as the screen does not exist when the constructor wires up the
        // other signals.
        connect(preferences, &widget::ScreenPreferences::appThemeChanged, this, &Main::appThemeChanged);
        made = preferences;
        break;
    }
    case MainScreen::ACCOUNT:
        made = new widget::ScreenAccount(this);
        break;
    default:
        return nullptr;
    }
    // Hidden until shown as the current screen; in the frame in key order, whatever the
    // order they were made in.
    made->hide();
    // The layout holds the made screens in the order of the map, so a key's rank in the map is its
    // place in the layout. If keys 2 and 5 exist and 3 is added, the lower bound is 5 at distance
    // 1, and the new screen goes between them. Adding anything else to m_frameLayout would break
    // this.
    const auto before = std::distance(m_screens.cbegin(), std::as_const(m_screens).lowerBound(screen));
    m_frameLayout->insertWidget(int(before), made);
    m_screens.insert(screen, made);
    return made;
}

void Main::showScreen(int screen)
{
    HB_TRACE(kCategory, QStringLiteral("Main::showScreen ()"));
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Show screen => %1.").arg(screenName(screen)));
    hideScreens();
    // Looks in the map instead of calling screenWidget(), so leaving a screen never makes one. On
    // the call from the constructor the map is empty and nothing is reset. Showing the current
    // screen again resets it too.
    if (HbNavigable *previous = m_screens.value(m_currentScreen))
        previous->reset();
    // The first call makes the screen if needed. An unknown key ends at the account screen, so
    // m_currentScreen always names a screen that exists and has a button.
    m_currentScreen = screenWidget(screen) ? screen : int(MainScreen::ACCOUNT);
    screenWidget(m_currentScreen)->show();
    markCurrentButton();
    // Paints at once instead of waiting for the event loop.
    repaint();
}

void Main::reload(bool fullRefresh)
{
    HB_TRACE(kCategory, QStringLiteral("Main::reload ()"));
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("Reload dialog => fullRefresh %1.").arg(fullRefresh ? 1 : 0));
    for (HbPushButton *button : std::as_const(m_toolbarButtons))
        button->setCheckable(true);
    markCurrentButton();
    // Only the current screen is loaded again. It is used without a null check because
    // showScreen() has run in the constructor and leaves a made screen behind.
    m_screens.value(m_currentScreen)->load();
    // Hiding and showing sends the window through showEvent(), which also puts it back to its
    // standard size. A hidden window is left hidden.
    if (fullRefresh && isVisible()) {
        hide();
        show();
    }
}

void Main::markCurrentButton()
{
    // Every change of a bound action applies its flags to the button, and the show-screen
    // actions are not checkable: make it checkable again, or it could not show as current.
    HbPushButton *button = m_toolbarButtons.value(m_currentScreen);
    button->setCheckable(true);
    button->setChecked(true);
}

void Main::hideScreens()
{
    for (HbNavigable *screen : std::as_const(m_screens))
        screen->hide();
}

void Main::showScreenCreateHotkey()
{
    // Must come first: the navigator may be made only by this call, and its pointer is null until
    // then.
    showScreen(MainScreen::SITSTAND);
    m_sitStandNavigator->showPage(1);
}

bool Main::isDoNotDisturbChecked() const
{
    return m_doNotDisturbButton->isChecked();
}

void Main::setDoNotDisturbChecked(bool checked)
{
    // Only unchecking resets the tooltip; while checked, the text with the remaining time comes
    // from onDndTimestampUpdated().
    if (!checked)
        resetDoNotDisturbToolTip();
    m_doNotDisturbButton->setChecked(checked);
}

void Main::setDoNotDisturbEnabled(bool enabled)
{
    // Set before the tooltip, whose text depends on the enabled state: with 0 minutes a disabled
    // button reads as suspended indefinitely, an enabled one offers to suspend.
    m_doNotDisturbButton->setEnabled(enabled);
    if (!enabled)
        resetDoNotDisturbToolTip();
}

bool Main::isDoNotDisturbEnabled() const
{
    return m_doNotDisturbButton->isEnabled();
}

void Main::setDoNotDisturbVisible(bool visible)
{
    m_doNotDisturbButton->setVisible(visible);
}

bool Main::isDoNotDisturbVisible() const
{
    // isHidden() reports the button's own flag, whereas isVisible() would also be false whenever
    // the window is hidden. isSynchronizeButtonVisible() asks in the same way.
    return !m_doNotDisturbButton->isHidden();
}

void Main::setSynchronizeButtonVisible(bool visible)
{
    // The choice is stored apart from what is shown, so it survives while the action is invisible
    // and applies again once the action returns.
    m_synchronizeButtonChosen = visible;
    showSynchronizeButtons();
}

bool Main::isSynchronizeButtonVisible() const
{
    return !m_synchronizeButton->isHidden();
}

void Main::showSynchronizeButtons()
{
    const QAction *synchronize = actionById(HbAction::SYNCHRONIZE);
    // A missing action counts as visible. If it is invisible both buttons go; otherwise exactly
    // one of the two shows.
    const bool shown = !synchronize || synchronize->isVisible();
    m_synchronizeButton->setVisible(shown && m_synchronizeButtonChosen);
    m_synchronizeErrorButton->setVisible(shown && !m_synchronizeButtonChosen);
}

// Words the minutes left until reminders resume. 121 to 1439 minutes count as tomorrow, more than
// 1440 as indefinitely, and 0 means that no time is running, where the enabled flag picks the
// text. The shorter times are spelled out below.
QString Main::doNotDisturbToolTip(int minutes, bool enabled)
{
    if (minutes > 120 && minutes < 1440)
        return tr("On-screen reminders will resume tomorrow");
    if (minutes > 1440)
        return tr("On-screen reminders are suspended indefinitely");
    if (minutes == 0)
        return enabled ? tr("Suspend on-screen reminders") : tr("On-screen reminders are suspended indefinitely");
    // 45 gives only the minutes, 120 only the hours, and 90 gives both parts, 1 hour and 30
    // minutes. Each part is translated by itself so that %n can choose its own plural form.
    const QString hours = tr("%n hr(s)", nullptr, minutes / 60);
    const QString rest = tr("%n min(s)", nullptr, minutes % 60);
    if (minutes >= 60 && minutes % 60 != 0)
        return tr("On-screen reminders will resume in %1 and %2").arg(hours, rest);
    return tr("On-screen reminders will resume in %1").arg(minutes < 60 ? rest : hours);
}

void Main::resetDoNotDisturbToolTip()
{
    m_doNotDisturbButton->setToolTip(doNotDisturbToolTip(0, m_doNotDisturbButton->isEnabled()));
}

void Main::reject()
{
    // Qt dialogs turn Escape into reject(). The base version is not called, so the window
    // disappears without finishing as a dialog.
    hide();
}

void Main::onButtonDoNotDisturbPressed()
{
    // A checked button means reminders are suspended, so a click lifts that without opening the
    // menu. UPDATE is queued after it to follow the change.
    if (m_doNotDisturbButton->isChecked()) {
        triggerActionLater(HbAction::DO_NOT_DISTURB_RESTORE, 1);
        triggerActionLater(HbAction::UPDATE, 1);
        return;
    }
    // Keeps the button highlighted while its menu is open; onMenuDoNotDisturbAboutToHide()
    // releases it.
    m_doNotDisturbButton->setLockedState(HbSvgButtonState::HOVER);
    if (!m_doNotDisturbMenu) {
        m_doNotDisturbMenu = new QMenu(this);
        m_doNotDisturbMenu->setObjectName(QStringLiteral("ContextMenuDoNotDisturb"));
        // The menu is made once and kept, so this connection is too. Whichever entry is chosen,
        // UPDATE is triggered as well.
        connect(m_doNotDisturbMenu, &QMenu::triggered, this, [] { triggerAction(HbAction::UPDATE); });
        connect(m_doNotDisturbMenu, &QMenu::aboutToHide, this, &Main::onMenuDoNotDisturbAboutToHide);
    }
    // The actions are looked up for every opening, and one that the action manager does not have
    // is left out of the menu.
    for (int id : {HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                   HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY}) {
        if (QAction *action = actionById(id))
            m_doNotDisturbMenu->addAction(action);
    }
    // exec() runs its own event loop, in which this window and its menu can be deleted. The local
    // QPointer then turns null, and nothing after exec() touches a member.
    QPointer<QMenu> menu = m_doNotDisturbMenu;
    menu->exec(m_doNotDisturbButton->mapToGlobal(QPoint(0, m_doNotDisturbButton->height())));
    if (menu)
        menu->clear();
}

void Main::onDndTimestampUpdated(int minutes)
{
    m_doNotDisturbButton->setToolTip(doNotDisturbToolTip(minutes, m_doNotDisturbButton->isEnabled()));
}

void Main::onShortcutTroubleshootActivated()
{
    triggerActionLater(HbAction::SEND_SUPPORT_EMAIL, 1);
}

void Main::onShortcutReloadStylesActivated()
{
    triggerActionLater(HbAction::LOAD_STYLESHEET, 1);
}

void Main::onSyncStatusActivated()
{
    // Only the failed state brings up the warning; in other states the stored status is cleared
    // after a short delay.
    if (state::MachineSynchronizeStatus_::instance()->currentStateId() == SynchronizeStatusState_::STATUS_NOTOK) {
        // Shown as the log has it: user info, query and fragment may carry secrets.
        const QString address = loggableUrl(HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL));
        // arg() replaces both places marked %1, so the address appears in the first sentence and
        // again in the quoted error.
        HbNotificationManager_::instance()->showWarning(
            HbNotificationType::SYNCHRONIZE_ERROR,
            tr("Data sync to %1 is currently not working.\nThis may be a temporary internet connection issue or "
               "there may be a problem with the server.\n\nContact Quillmaren support for further assistance "
               "stating error\n\"Sync server %1 not responding\".")
                .arg(address),
            HbNotificationCustom::OK_BUTTON | HbNotificationCustom::SYNC_BUTTON | HbNotificationCustom::CLOSE_BUTTON);
        return;
    }
    HbSignal::singleShot(1, this, [this] { onButtonSynchronizeClicked(); });
}

void Main::onSynchronizeStart()
{
    // The plain button carries the busy look, so it replaces the error button even if the last run
    // failed.
    setSynchronizeButtonVisible(true);
    // Keeps further clicks from being reported during a run; onSynchronizeComplete() lifts it. A
    // click and the controller's start signal can both lead here for one run, which does no harm
    // because blocking is a flag and not a count.
    m_synchronizeButton->blockSignals(true);
    m_synchronizeButton->setState(HbSvgButtonState::BUSY);
}

void Main::onSynchronizeComplete()
{
    // Done before the outcome is looked at, because each early return below must leave a button
    // that works again.
    m_synchronizeButton->blockSignals(false);
    // A cancelled run neither succeeded nor failed: the button only stops being busy.
    if (HbSyncController_::instance()->wasCancelled()) {
        m_synchronizeButton->setState(HbSvgButtonState::DEFAULT);
        return;
    }
    if (!HbSyncController_::instance()->hasErrors()) {
        m_synchronizeButton->setState(HbSvgButtonState::SUCCESS);
        return;
    }
    const state::MachineSynchronizeStatus_ *status = state::MachineSynchronizeStatus_::instance();
    const int stateId = status->currentStateId();
    // In these two states the error button takes over. With other states the plain button stays in
    // view and shows the failure itself.
    if (stateId == SynchronizeStatusState_::STATUS_NOTOK || stateId == SynchronizeStatusState_::STATUS_WARNING) {
        setSynchronizeButtonVisible(false);
        m_synchronizeErrorButton->setState(HbSvgButtonState::FAIL);
    }
    // What gets past this is a warning the user has not acknowledged yet, the one case that leads
    // to the prompt. An acknowledged warning ends here with the failure picture.
    if (stateId != SynchronizeStatusState_::STATUS_WARNING || status->isWarningStateAcknowledged()) {
        m_synchronizeButton->setState(HbSvgButtonState::FAIL);
        return;
    }
    if (!promptOpen)
        showSyncWarningPrompt();
}

void Main::onButtonSynchronizeClicked()
{
    // Starts no sync; it only empties the stored status data, so that an old message does not
    // stand beside a new attempt.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, QString());
}

void Main::onMenuDoNotDisturbAboutToHide()
{
    // The menu sends this signal whether an entry was chosen or not, so the highlight cannot
    // stick.
    m_doNotDisturbButton->setLocked(false);
}

void Main::showSyncWarningPrompt()
{
    // The box is not modal and this method returns while it is still open, so the flag alone keeps
    // the next failed sync from opening a second one. It is cleared by a button, by closing and by
    // destruction; if one of these ways were missed, no prompt would appear again in this process.
    promptOpen = true;
    QWidget *box = HbMessageBox::showNonModal(
        this, 3,
        tr("The Quillmaren app hasn't successfully synced with the server for at least 4 days now. This suggests a "
           "technical issue that needs attention.\n\nIt's recommended you send a copy of the application logs to "
           "Quillmaren support so they can investigate and resolve the issue."),
        HbMessageBox::Button::OK | HbMessageBox::Button::CANCEL);
    m_syncWarningPrompt = box;
    HbMessageBox::connectButtonClicked(box, [](HbMessageBox::Button::Option button) {
        // OK mails the logs and marks the warning as acknowledged, which silences the prompt in
        // onSynchronizeComplete(). Cancel leaves it unacknowledged, so the next failed sync in
        // that state asks again.
        if (button == HbMessageBox::Button::OK) {
            detail::SupportEmail::send(QStringLiteral("Sync connection lost"), QString());
            state::MachineSynchronizeStatus_::instance()->setWarningStateAcknowledged(true);
        }
        promptOpen = false;
    });
    // Closing the box without a button also ends it; the box goes once closed.
    if (auto *dialog = qobject_cast<HbDialog *>(box)) {
        dialog->connectClosed([dialog] {
            promptOpen = false;
            // This runs inside the dialog's own close notification, where deleting it directly
            // would pull the object from under its caller.
            dialog->deleteLater();
        });
    }
    // Covers a box that is deleted without ever having been closed.
    connect(box, &QObject::destroyed, this, [] { promptOpen = false; });
}

void Main::closeEvent(QCloseEvent *event)
{
    const HbApplication *application = HbApplication::instance();
    // During shutdown the close must really go through. Without an application object the window
    // is treated as in normal running and only hidden.
    if (application && application->isShuttingDown()) {
        HbDialog::closeEvent(event);
        return;
    }
    // An accepted close event would let Qt close the window; ignoring it leaves hide() as the only
    // effect.
    event->ignore();
    hide();
}

void Main::showEvent(QShowEvent *event)
{
    // Runs at every showing, so a size the user dragged lasts only until the window is hidden. The
    // width can shrink from 850 to 550 but not grow, while the height may grow beyond 600. All
    // this comes before the base class handles the event, which then finds the final size.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setMaximumSize(kWidth, kMaximumHeight);
    resize(kWidth, kHeight);
    HbDialog::showEvent(event);
}

void Main::hideEvent(QHideEvent *event)
{
    HbDialog::hideEvent(event);
}

void Main::changeEvent(QEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("Main::changeEvent ()"));
    HbDialog::changeEvent(event);
}

} // namespace gui::dialog
