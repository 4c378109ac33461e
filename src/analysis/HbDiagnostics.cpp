// SPDX-License-Identifier: MIT
#include "analysis/HbDiagnostics.h"

#include "analysis/HbAnalysisListener.h"
#include "analysis/HbDiagnosticsEventType.h"
#include "analysis/HbDiagnosticsSystemEvent.h"
#include "analysis/handler/DiagnosticsUse.h"
#include "analysis/handler/HandlerDiagnosticsUsageDaily.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDiagnostics.h"

namespace {
// Feeds diagnostics into the same event stream as the user's input. Environment signals and the
// action hook end in recordEventWithText, which passes them to the recorder's diagnostics
// listener; the handlers registered here receive them from the analysis listener. The map of
// action names is shared with the daily handler, so it must exist before the handlers are created.
const QString kCategory = QStringLiteral("analysis.Diagnostics");
} // namespace

HbDiagnostics_ *HbDiagnostics_::instance()
{
    // The null recorder defers the lookup of HbRecorder_::instance() until an event is recorded.
    static HbDiagnostics_ *diagnostics = new HbDiagnostics_(HbAnalysisListener_::instance(), nullptr);
    return diagnostics;
}

HbDiagnostics_::HbDiagnostics_(HbAnalysisListener_ *listener, HbRecorder_ *recorder, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
    , m_ownRecorder(recorder != nullptr)
    , m_actionNames(QSharedPointer<QMap<int, QString>>::create())
{
    // Registered before any signal or hook is connected, so the handlers are in place when the
    // first event can occur.
    registerHandlers(listener);
    HbEnvironment_ *environment = HbEnvironment_::instance();
    connect(environment, &HbEnvironment_::desktopLocal, this, &HbDiagnostics_::onDesktopLocal);
    connect(environment, &HbEnvironment_::desktopRemote, this, &HbDiagnostics_::onDesktopRemote);
    connect(environment, &HbEnvironment_::shutdown, this, &HbDiagnostics_::onSystemSignalsShutdown);
    connect(environment, &HbEnvironment_::suspend, this, &HbDiagnostics_::onSystemSignalSuspend);
    connect(environment, &HbEnvironment_::resume, this, &HbDiagnostics_::onSystemSignalResume);
    // The hook captures a bare this, so it must not outlive the object; the destructor removes it.
    setActionDiagnosticsHook([this](int id) { recordEvent(HbDiagnosticsEventType::ACTION, id); });
}

HbDiagnostics_::~HbDiagnostics_()
{
    // Qt drops the signal connections of a destroyed QObject by itself, but knows nothing of this
    // hook.
    setActionDiagnosticsHook(nullptr);
}

void HbDiagnostics_::registerHandlers(HbAnalysisListener_ *listener)
{
    HB_TRACE(kCategory, QStringLiteral("HbDiagnostics_::registerHandlers ()"));
    listener->registerHandler(HbAnalysisHandlerPtr(new analysis::handler::DiagnosticsUse()));
    listener->registerHandler(HbAnalysisHandlerPtr(new analysis::handler::HandlerDiagnosticsUsageDaily(m_actionNames)));
    // Has to follow both registrations: handlers start disabled, and the call reaches only those
    // already in the list.
    listener->setCategoryEnabled(HbAnalysisCategory::DIAGNOSTICS, true);
}

void HbDiagnostics_::recordEvent(int eventType, int event)
{
    recordEventWithText(eventType, event, QString());
}

void HbDiagnostics_::recordEventWithText(int eventType, int event, const QString &text)
{
    // Tests the flag rather than the pointer: a given recorder that has since been destroyed
    // leaves the QPointer null, and the event is then dropped instead of going to the process's
    // recorder.
    HbRecorder_ *recorder = m_ownRecorder ? m_recorder.data() : HbRecorder_::instance();
    if (recorder && recorder->diagnosticsListener())
        recorder->diagnosticsListener()->recordDiagnostics(eventType, event, text);
}

// Replaces the contents of the shared map, not the pointer, so the daily handler sees the new
// names without being told.
void HbDiagnostics_::setActionNames(const QMap<int, QString> &names)
{
    *m_actionNames = names;
}

QString HbDiagnostics_::actionName(int id) const
{
    return m_actionNames->value(id);
}

// Recorded as type 2 (SYSTEM), event 1. The number means something only together with its type,
// since action ids are passed in the same argument.
void HbDiagnostics_::onDesktopLocal()
{
    recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::DESKTOP_LOCAL);
}

void HbDiagnostics_::onDesktopRemote()
{
    recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::DESKTOP_REMOTE);
}

void HbDiagnostics_::onSystemSignalsShutdown()
{
    recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::SHUTDOWN);
}

void HbDiagnostics_::onSystemSignalSuspend()
{
    recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::SUSPEND);
}

// Recorded as type 2, event 5, with an empty text like the other system events.
void HbDiagnostics_::onSystemSignalResume()
{
    recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::RESUME);
}
