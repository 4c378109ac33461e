// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace gui {

// The GUI controller: creates and wires the client's services and carries out its
// commands.
// NOTE: first cut for start-up: it starts the recorder, shows the tray icon and ends the
// process cleanly on the quit message; the full controller replaces it.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    static Controller_ *instance();

    // Creates the sound manager and shows the tray icon; returns at once, the caller runs
    // the event loop.
    void start();
    bool isQuitting() const { return m_quitting; }

public slots:
    void onActionLoadStylesheet();
    void onActionQuit();
    void onActionQuitNow();
    void onApplicationMessageReceived(const int code);
    // The analysis handlers write what they hold, and the machines are saved, before the
    // process ends or sleeps.
    void onAboutToQuit();
    void onSystemSuspend();
    // The machines take up the state saved before sleep.
    void onSystemResume();
    // From the sync-status and do-not-disturb machines.
    void onSynchronizeStatusStateChanged();
    void onDoNotDisturbStateChanged();

private:
    Controller_();
    void closeAndQuit();

    bool m_quitting = false;
};

} // namespace gui
