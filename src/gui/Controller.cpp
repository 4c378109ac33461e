// SPDX-License-Identifier: MIT
#include "gui/Controller.h"
#include "analysis/HbAnalysisListener.h"
#include "analysis/HbDiagnostics.h"
#include "analysis/MaintenanceHandlers.h"
#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLogger.h"
#include "HbState/HbStateMachineManager.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbThemeManager.h"
#include "recorder/HbRecorder.h"
#include "state/HbBreaks.h"
#include "state/StateMachines.h"

#include <QAction>
#include <QMetaEnum>
#include <QStyle>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");

// The key text of every action id from 1 up to the first id without one.
QMap<int, QString> actionNames()
{
    QMap<int, QString> names;
    const QMetaEnum actions = QMetaEnum::fromType<HbAction::Flag>();
    for (int id = 1; const char *key = actions.valueToKey(id); ++id)
        names.insert(id, QString::fromLatin1(key));
    return names;
}
} // namespace

Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

Controller_::Controller_()
{
    // First, so that every later action trigger and system event is recorded.
    HbDiagnostics_::instance()->setActionNames(actionNames());
    if (HbApplication *application = HbApplication::instance())
        connect(application, &HbApplication::messageReceived, this, &Controller_::onApplicationMessageReceived);
    HbActionManager::instance()->insert(HbAction::LOAD_STYLESHEET,
                                        createUntitledAction(this, SLOT(onActionLoadStylesheet())));
    // The break engine first: its machines and handlers attach to the recorder before it records.
    HbBreaks_::instance();
    HbRecorder_::instance()->start();
    HbAnalysisListener_::instance()->listenTo(HbRecorder_::instance(), SIGNAL(event(HbRecorderEventPtr)));
    state::StateMachines_::instance()->initialize(this);
    HbBreaks_::instance()->applySettings();
    analysis::registerMaintenanceAnalysisHandlers(HbAnalysisListener_::instance());
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Controller_::onAboutToQuit);
    connect(HbEnvironment_::instance(), &HbEnvironment_::suspend, this, &Controller_::onSystemSuspend);
    connect(HbEnvironment_::instance(), &HbEnvironment_::shutdown, this, &Controller_::onSystemSuspend);
    connect(HbEnvironment_::instance(), &HbEnvironment_::resume, this, &Controller_::onSystemResume);
}

void Controller_::start()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::start ()"));
    // After the theme: the sounds are files of the loaded theme.
    HbSoundManager_::instance();
    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();
    if (tray->icon().isNull())
        tray->setIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    tray->setToolTip(QCoreApplication::applicationName());
    // Without a tray (a bare session, the offscreen platform) the client runs on unseen.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray->show();
    else
        HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("No system tray available."));
}

void Controller_::onApplicationMessageReceived(const int code)
{
    const char *key = QMetaEnum::fromType<HbGuiApplicationMessage::Flag>().valueToKey(code);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Application message received => %1.")
               .arg(key ? QString::fromLatin1(key) : QString::number(code)));
    if (code == HbGuiApplicationMessage::QUIT)
        onActionQuit();
}

void Controller_::onActionLoadStylesheet()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => LoadStylesheet"));
    HbThemeManager_::instance()->reloadTheme();
}

void Controller_::onActionQuit()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => Quit"));
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Preparing to shut down application."));
    m_quitting = true;
    HbSystemTrayIcon_::instance()->deleteLater();
    closeAndQuit();
}

void Controller_::onActionQuitNow()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => QuitNow"));
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory,
                               QStringLiteral("Preparing to shut down application for uninstall."));
    m_quitting = true;
    closeAndQuit();
}

void Controller_::onAboutToQuit()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onAboutToQuit ()"));
    HbAnalysisListener_::instance()->persist();
    state::StateMachines_::instance()->save();
}

void Controller_::onSystemSuspend()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemSuspend ()"));
    HbAnalysisListener_::instance()->persist();
    state::StateMachines_::instance()->save();
}

void Controller_::onSystemResume()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemResume ()"));
    HbStateMachineManager_::instance()->deserialize(
        HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA));
}

// NOTE: the synchronisation display and the do-not-disturb actions are not built yet.
void Controller_::onSynchronizeStatusStateChanged()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSynchronizeStatusStateChanged ()"));
}

void Controller_::onDoNotDisturbStateChanged()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDoNotDisturbStateChanged ()"));
}

void Controller_::closeAndQuit()
{
    if (HbApplication *application = HbApplication::instance())
        application->shutdown();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace gui
