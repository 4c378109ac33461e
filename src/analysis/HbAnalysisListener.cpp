// SPDX-License-Identifier: MIT
#include "analysis/HbAnalysisListener.h"

#include "analysis/DailyPass.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <optional>

namespace {
// Keeps the list of handlers and drives them from two sides: signals connected through listenTo
// bring events to onEvent, and a timer or a direct call starts a persist pass. Both paths walk the
// list in registration order and skip disabled handlers, so a handler has to be registered and
// enabled before it receives anything.
const QString kCategory = QStringLiteral("analysis.Listener");
// In milliseconds: 600000 / 60000 = 10 minutes.
constexpr int kPersistInterval = 600000;
} // namespace

HbAnalysisListener_ *HbAnalysisListener_::instance()
{
    // Created on the first call and never deleted, so no static destructor runs for it at exit.
    static HbAnalysisListener_ *listener = new HbAnalysisListener_();
    return listener;
}

HbAnalysisListener_::HbAnalysisListener_(QObject *parent)
    : QObject(parent)
    , m_persistTimer(new HbSignal(this))
{
    m_persistTimer->setInterval(kPersistInterval);
    m_persistTimer->connectTimeout(this, SLOT(onAutoPersist()));
    m_persistTimer->start();
}

void HbAnalysisListener_::registerHandler(const HbAnalysisHandlerPtr &handler)
{
    HB_TRACE(kCategory, QStringLiteral("HbAnalysisListener_::registerHandler ()"));
    // Null is dropped here, which lets the loops below dereference every entry unchecked.
    if (handler)
        m_handlers.append(handler);
}

bool HbAnalysisListener_::listenTo(const QObject *sender, const char *signal)
{
    HB_TRACE(kCategory, QStringLiteral("HbAnalysisListener_::listenTo ()"));
    // The signal arrives as text, so this has to be the string-based connect: the argument types
    // are compared by name at run time, and a mismatch gives false instead of a compile error.
    return bool(connect(sender, signal, this, SLOT(onEvent(HbRecorderEventPtr))));
}

void HbAnalysisListener_::persist(Yield yield)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Persisting analysis handlers."));
    // Declared outside the if so that the scope, once emplaced, lasts for the whole loop.
    std::optional<analysis::detail::NoYieldScope> noYield;
    if (yield == Yield::Never)
        noYield.emplace();
    // A copy: a daily handler lets the event loop run, and a handler may be registered then.
    const QList<HbAnalysisHandlerPtr> handlers = m_handlers;
    for (const HbAnalysisHandlerPtr &handler : handlers) {
        // Read at the handler's turn, so one that is switched off earlier in the same pass is
        // skipped.
        if (handler->isEnabled())
            handler->persist();
    }
}

void HbAnalysisListener_::setCategoryEnabled(HbAnalysisCategory::Flag category, bool enabled)
{
    HB_TRACE(kCategory, QStringLiteral("HbAnalysisListener_::setCategoryEnabled ()"));
    for (const HbAnalysisHandlerPtr &handler : std::as_const(m_handlers)) {
        if (handler->category() == category)
            handler->setEnabled(enabled);
    }
}

void HbAnalysisListener_::onEvent(const HbRecorderEventPtr &event)
{
    if (!event)
        return;
    const int type = event->type();
    // The copy keeps the iteration valid if takeEvent leads to a registration; the new handler
    // gets its first event next time.
    const QList<HbAnalysisHandlerPtr> handlers = m_handlers;
    for (const HbAnalysisHandlerPtr &handler : handlers) {
        if (handler->isEnabled() && handler->selects(type))
            handler->takeEvent(event);
    }
}

void HbAnalysisListener_::onAutoPersist()
{
    // Stopped during the pass because a daily handler may run the event loop, where a timeout
    // would start a second pass inside this one.
    m_persistTimer->stop();
    persist();
    m_persistTimer->start();
}
