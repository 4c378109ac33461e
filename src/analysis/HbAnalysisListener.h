// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisCategory.h"
#include "analysis/HbAnalysisHandler.h"
#include "recorder/HbRecorderEvent.h"

#include <QList>
#include <QObject>

class HbSignal;

// Hands every recorder event to the enabled handlers whose mask selects its type, and asks
// the enabled handlers to persist: every 600000 ms and whenever the client asks.
class HbAnalysisListener_ : public QObject
{
    Q_OBJECT
public:
    static HbAnalysisListener_ *instance();

    // The process uses instance(); tests make their own. Starts the persist timer.
    explicit HbAnalysisListener_(QObject *parent = nullptr);

    // Appends the handler (no check for duplicates); its enabled flag is left as it is.
    void registerHandler(const HbAnalysisHandlerPtr &handler);
    // Connects the sender's signal, given by its SIGNAL() text and carrying an
    // HbRecorderEventPtr, to onEvent.
    bool listenTo(const QObject *sender, const char *signal);
    // How a pass treats the event loop. A daily pass lets it run between days, so a long first
    // pass does not freeze the interface; the save before a quit, a suspend or a session end
    // runs in one go instead, because a turn of the event loop then may be the process's last
    // (once the display is gone, Qt ends the process inside it) or may start another quit.
    enum class Yield { BetweenDays, Never };
    // Persists every enabled handler in registration order.
    void persist(Yield yield = Yield::BetweenDays);
    // Switches every handler of the category registered so far.
    void setCategoryEnabled(HbAnalysisCategory::Flag category, bool enabled);
    const QList<HbAnalysisHandlerPtr> &handlers() const { return m_handlers; }

public slots:
    void onEvent(const HbRecorderEventPtr &event);
    // Counts the next interval from the end of this pass.
    void onAutoPersist();

private:
    QList<HbAnalysisHandlerPtr> m_handlers;   // in registration order; only grows
    HbSignal *m_persistTimer = nullptr;       // the timed persist pass
};
