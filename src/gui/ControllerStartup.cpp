// SPDX-License-Identifier: MIT
// Start, the start-up checks and start-up completion.
#include "gui/Controller.h"

#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbSoundManager.h"
#include "network/HbDownloadManager.h"
#include "platform/HbRegistry.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/SynchronizeStatusState.h"
#include "tessaron/HbTessaron.h"

#include <QCryptographicHash>
#include <QGuiApplication>

namespace gui {

namespace {
// Brings the controller up in two stages. First start settles whether the client may run, then
// creates the shared services and connects their signals; a second later onStartupComplete
// refreshes the feature state and picks the first screen. The checks come first because a conflict
// or a changed configuration can end in a quit or restart, and start then returns before the tray,
// the gadgets and the timer are set up. Both stages read persisted values from the data store, so
// one run's outcome steers the next.
const QString kCategory = QStringLiteral("gui.Controller");

// Programs that must not run beside the client, by the registry key that lists them and a
// fragment of their display name.
const QString kUninstallKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
const QString kPackagesKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages");

// The first display name under the key's subkeys that contains the fragment (case-sensitive).
QString findInstalledDisplayName(const QString &key, const QString &fragment)
{
    const HbRegistry registry;
    for (const QString &subkey : registry.childKeys(key)) {
        const QString path = key + QLatin1Char('\\') + subkey;
        for (const QString &name : registry.valueNames(path)) {
            // The match is exact, so a value name in another case is passed over.
            if (name != QLatin1String("DisplayName"))
                continue;
            const QString displayName = registry.value(path, name).toString();
            if (displayName.contains(fragment))
                return displayName;
        }
    }
    // An empty result means nothing was found; checkConflictingInstallation tests for it with
    // isEmpty.
    return QString();
}

QString sha256Hex(const QString &text)
{
    // Gives 64 hex digits even for empty text, so the hash of an empty address differs from an
    // empty stored value. checkConfigurationHash needs that difference to tell "address was empty"
    // from "nothing stored yet".
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha256).toHex());
}
} // namespace

void Controller_::start()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::start ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    // With the skip setting on, the second operand is not evaluated: no registry lookup and no
    // message box.
    if (!store->setting<bool>(HbSetting::SKIP_STARTUP_CHECKS) && !checkConflictingInstallation()) {
        triggerActionLater(HbAction::QUIT_NOW, 1);
        return;
    }
    if (checkAndInstallUpdate()) {
        triggerActionLater(HbAction::QUIT_NOW, 1);
        return;
    }
    checkConfigurationHash();
    // The configuration check may just have asked for a logout and restart. Going on would set up
    // services and schedule onStartupComplete for a client that is about to go away.
    if (m_restarting || m_quitting)
        return;

    // After the theme: the sounds are files of the loaded theme.
    HbSoundManager_::instance();
    HbDownloadManager_::instance();

    // On X11 shown with or without a tray: Qt docks the icon once a tray appears (a panel
    // that starts after us). Until then the status panel's menu offers the tray menu's actions.
    if (HbSystemTrayIcon_::isSystemTrayAvailable()
        || QGuiApplication::platformName().compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
        HbSystemTrayIcon_::instance()->show();

    connect(state::MachineDoNotDisturb_::instance(), &state::MachineDoNotDisturb_::doNotDisturbUpdateTimestamp, this,
            &Controller_::onActionDoNotDisturbUpdateTimestamp);
    connect(this, &Controller_::dndTimestampUpdated, m_mainDialog, &dialog::Main::onDndTimestampUpdated);

    HbEnvironment_ *environment = HbEnvironment_::instance();
    environment->checkDesktopType();
    environment->logEnvironment();

    HbTessaron_ *gadgets = HbTessaron_::instance();
    connect(gadgets, &HbTessaron_::tessaronsNotAllowed, this, &Controller_::onTessaronsNotAllowed);
    connect(gadgets, &HbTessaron_::tessaronsAllowed, this, &Controller_::onTessaronsAllowed);
    connect(gadgets, &HbTessaron_::gadgetLinkStatus, this, &Controller_::onGadgetLinkStatus);

    // Sets the button from the present state once, without waiting for a first state change.
    onSynchronizeStatusStateChanged();
    HbSignal::singleShot(1000, this, SLOT(onStartupComplete()));
    emit newVersionDetected();
}

bool Controller_::checkConflictingInstallation()
{
    const QString companion = findInstalledDisplayName(kUninstallKey, QStringLiteral("Dovetrel"));
    const QString edition = findInstalledDisplayName(kPackagesKey, QStringLiteral("KX Fenmarle"));
    if (companion.isEmpty() && edition.isEmpty())
        return true;
    // When both are installed only the companion is named; the other is reported at the next
    // start, if it is still there.
    const QString found = companion.isEmpty() ? edition : companion;
    HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                               QStringLiteral("Conflicting installation found => %1").arg(found));
    // Both names go in through a single arg call, so a "%2" inside the installed program's name is
    // not taken for the second placeholder.
    HbMessageBox::critical(nullptr,
                           QWidget::tr("Please uninstall %1 before running %2.")
                               .arg(found, QGuiApplication::applicationDisplayName()),
                           HbMessageBox::Button::OK);
    return false;
}

// Installers are not run on this platform: a pending one from an older run is dropped with
// its file, and start goes on.
bool Controller_::checkAndInstallUpdate()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::checkAndInstallUpdate ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const QString url = store->currentState<QString>(HbCurrentState::UPDATE_URL);
    if (url.isEmpty())
        return false;
    HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                               QStringLiteral("Installing downloaded updates is not supported on this platform."));
    // Cleared even when the download manager does not know the address, so the next start leaves
    // at the isEmpty test above. The local copy in url still serves the removal below.
    store->setCurrentState(HbCurrentState::UPDATE_URL, QString());
    HbDownloadManager_ *downloads = HbDownloadManager_::instance();
    if (downloads->contains(url)) {
        downloads->remove(url);
        downloads->saveData();
    }
    return false;
}

void Controller_::checkConfigurationHash()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::checkConfigurationHash ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const QString current = sha256Hex(store->setting<QString>(HbSetting::SYNCHRONIZE_URL));
    const QString empty = sha256Hex(QString());
    const QString stored = store->currentState<QString>(HbCurrentState::CONFIGURATION_HASH);
    // Saved before the comparison and whatever its outcome. If it were saved only after a match,
    // the restart requested below would find the old hash again and restart once more.
    store->setCurrentState(HbCurrentState::CONFIGURATION_HASH, current);
    // Nothing stored means there is no earlier address to compare with, so the current one is
    // simply adopted.
    if (stored.isEmpty() || stored == current)
        return;
    // The address was empty before and is set now, so there is no earlier server to log out from
    // and a synchronization is enough. A change from one address to another, or from an address to
    // none, falls through to the logout and restart.
    if (stored == empty) {
        triggerActionLater(HbAction::SYNCHRONIZE, 1000);
        return;
    }
    // Logout is triggered ahead of the restart, so that the new run does not begin with the old
    // server's login.
    triggerAction(HbAction::LOGOUT);
    triggerAction(HbAction::RESTART);
}

void Controller_::onStartupComplete()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onStartupComplete ()"));
    m_starting = false;
    refreshFeatureState();
    triggerAction(HbAction::SITSTAND_UPDATE);

    HbDataStore_ *store = HbDataStore_::instance();
    const QString accessToken = store->currentState<QString>(HbCurrentState::ACCESS_TOKEN);
    const int restoreScreen = store->currentState<int>(HbCurrentState::RESTORE_SCREEN);
    const HbApplication *application = HbApplication::instance();
    const bool showDashboard =
        application && application->applicationMessage() == HbGuiApplicationMessage::SHOW_DASHBOARD;
    // Without a token the user has to log in, so the account screen comes up. A request to show
    // the dashboard takes the same path, even with a token present.
    if (accessToken.isEmpty() || showDashboard) {
        triggerActionLater(HbAction::SHOW_ACCOUNT, 1);
        triggerActionLater(HbAction::SYNCHRONIZE_SETTINGS, 1);
    } else {
        // The dashboard is selected before the dialog is hidden, so it is the screen in place when
        // the dialog is next opened.
        m_mainDialog->showScreen(dialog::MainScreen::DASHBOARD);
        triggerActionLater(HbAction::HIDE_DIALOG_MAIN, 1);
    }
    // The longer delay, 100 against 1 above, lets the settings open after the account or hide
    // action rather than be covered or hidden by it. The stored request is reset as soon as it is
    // used.
    if (restoreScreen == dialog::MainScreen::PREFERENCES) {
        triggerActionLater(HbAction::SHOW_SETTINGS, 100);
        store->setCurrentState(HbCurrentState::RESTORE_SCREEN, QString());
    }

    // The state is checked directly as well as through the signals connected in start, which cover
    // only changes after that point.
    HbTessaron_ *gadgets = HbTessaron_::instance();
    if (!gadgets->isAllowed() && gadgets->hasGadgets())
        onTessaronsNotAllowed();
}

void Controller_::onSynchronizeStatusStateChanged()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSynchronizeStatusStateChanged ()"));
    if (!m_mainDialog)
        return;
    // A quit or restart under way shows the button whatever the synchronize state; otherwise
    // STATUS_OK is required.
    m_mainDialog->setSynchronizeButtonVisible(
        m_quitting || m_restarting
        || state::MachineSynchronizeStatus_::instance()->currentStateId() == SynchronizeStatusState_::STATUS_OK);
}

} // namespace gui
