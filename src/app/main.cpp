// SPDX-License-Identifier: MIT
#include "app/HbApplication.h"
#include "app/detail/DataFolder.h"
#include "app/detail/MemoryRelease.h"
#include "app/detail/StoredState.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbCommandLine.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLogger.h"
#include "gui/Controller.h"
#include "platform/HbPlatform.h"

#include <cstdlib>

namespace {
// Names the single-instance channel that every launch of the client meets at.
const QString kApplicationKey = QStringLiteral("{3f6d2c1a-8b47-4e95-a0c3-7d19e5b2f486}");

void startClient(HbApplication &application)
{
    // It runs all day, mostly without a window: what windows leave behind goes back.
    new detail::MemoryRelease(&application);
    gui::Controller_::instance()->start();
}
} // namespace

int main(int argc, char *argv[])
{
    // Linux stand-ins for the platform services, before anything asks for them.
    HbPlatform::installNativeBackends();
    const QMap<int, QString> options = HbCommandLine::optionTable();
    // Must precede the application object.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    HbApplication application(argc, argv, QString(kApplicationKey), options);
    application.initialize();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    using Message = HbGuiApplicationMessage;
    const int code = application.applicationMessage();
    if (application.isRunning()) {
        // Without an option, or with "-enable", the running instance shows its main window.
        application.sendMessage(code == Message::NONE || code == Message::ENABLE ? int(Message::SHOW_DIALOG_MAIN)
                                                                                : code);
        HbLogger_::instance()->flush();
        return 0;
    }

    if (code == Message::QUIT)
        return 0;
    // Nothing starts half-way: a client that cannot keep its data says so and ends.
    const QString problem = detail::dataFolderProblem();
    if (!problem.isEmpty()) {
        detail::reportStartFailure(problem);
        return EXIT_FAILURE;
    }

    switch (code) {
    case Message::UNINSTALL:
        gui::Controller_::instance()->onActionQuitNow();
        return 0;
    case Message::ENABLE:
        startClient(application);
        return QApplication::exec();
    default:
        break;
    }

    if (!detail::storedEnabled())
        return 0;
    startClient(application);
    if (code == Message::REMOTE_DESKTOP_ON)
        triggerActionLater(HbAction::REMOTE_DESKTOP_ON, 1);
    return QApplication::exec();
}
