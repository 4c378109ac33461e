// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HbAnalysisListener.h"
#include "analysis/HbDiagnostics.h"
#include "analysis/HbDiagnosticsEventType.h"
#include "analysis/HbDiagnosticsSystemEvent.h"
#include "analysis/handler/DiagnosticsUse.h"
#include "common/RegisteredActions.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/HbDiagnosticsUseRecord.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace {

// "type event data" per stored row, in time order; the time as seconds after the origin.
QStringList storedEvents(const QDateTime &origin)
{
    QStringList rows;
    // An empty condition selects the whole table. Rows with equal timestamps have no fixed order
    // among themselves, so tests that compare several rows move the clock between events.
    const auto records = HbDataStore_::instance()->selectRecords<HbDiagnosticsUseRecord>(
        QString(), {}, QStringLiteral("Timestamp"));
    for (const auto &record : std::as_const(*records)) {
        // The data is filled in last, so a percent sign in it cannot be taken for a placeholder.
        // Without data the text would end in a space, which trimmed() removes: "0s 2 5".
        rows.append(QStringLiteral("%1s %2 %3 %4")
                        .arg(origin.secsTo(record->timestamp()))
                        .arg(record->eventType())
                        .arg(record->eventCode())
                        .arg(QString::fromUtf8(record->data()))
                        .trimmed());
    }
    return rows;
}

} // namespace

// The diagnostics service and the handler that stores one row per event, wired as in the
// client: recorder -> listener -> handlers -> DiagnosticsUse.
class tst_HbDiagnostics : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void registersBothHandlersEnabled();
    void triggeredActionsAreRecorded();
    void systemSignalsAreRecorded_data();
    void systemSignalsAreRecorded();
    void textIsStoredAsUtf8();
    void nothingIsRecordedBeforeTheRecorderStarts();
    void pendingRowsAreDroppedAfterAFailedPersist();
    void actionNames();

private:
    // The objects below are listed in the order they depend on each other. The diagnostics service
    // holds plain pointers to the listener and the recorder, so both must outlive it.
    test::PeriodClock m_clock;
    std::unique_ptr<HbRecorder_> m_recorder;
    std::unique_ptr<HbAnalysisListener_> m_listener;
    std::unique_ptr<HbDiagnostics_> m_diagnostics;
    QDateTime m_origin;
};

void tst_HbDiagnostics::init()
{
    m_clock.start();
    // Taken before anything can be recorded, so an event sent without moving the clock reads as
    // "0s".
    m_origin = m_clock.now();
    m_recorder = std::make_unique<HbRecorder_>(nullptr);
    m_listener = std::make_unique<HbAnalysisListener_>();
    m_listener->listenTo(m_recorder.get(), SIGNAL(event(HbRecorderEventPtr)));
    // Creating the service also registers its handlers with the listener; no test here registers
    // one itself. The listener must therefore exist first.
    m_diagnostics = std::make_unique<HbDiagnostics_>(m_listener.get(), m_recorder.get());
    m_recorder->start();
}

// Takes the objects down in the reverse order of init(), users before what they point to, and
// stops the clock last.
void tst_HbDiagnostics::cleanup()
{
    m_diagnostics.reset();
    m_listener.reset();
    m_recorder.reset();
    m_clock.stop();
}

void tst_HbDiagnostics::registersBothHandlersEnabled()
{
    // A fresh listener with a probe of each category would say the same; here the proof is
    // that an event reaches a row and that switching the category off stops it.
    m_diagnostics->recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::RESUME);
    m_listener->persist();
    // SYSTEM is stored as type 2 and RESUME as code 5, zero seconds after the origin.
    QCOMPARE(storedEvents(m_origin), QStringList({"0s 2 5"}));

    m_listener->setCategoryEnabled(HbAnalysisCategory::DIAGNOSTICS, false);
    m_diagnostics->recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::SUSPEND);
    m_listener->persist();
    // Still the one row from before: with its category off, the handler neither takes the second
    // event nor stores it in the pass.
    QCOMPARE(storedEvents(m_origin).size(), 1);
}

void tst_HbDiagnostics::triggeredActionsAreRecorded()
{
    test::RegisteredActions actions;
    actions.add(2);
    QAction *disabled = actions.add(3);
    disabled->setEnabled(false);

    triggerAction(2);
    m_clock.advance(1000);
    triggerAction(3);                  // disabled: neither run nor recorded
    triggerAction(99);                 // not registered
    // Scheduled at 1 s, to run within the second that the next advance covers.
    triggerActionLater(2, 1);          // recorded when scheduled
    m_clock.advance(1000);
    // One direct run and one delayed run. The delayed one has a single row, at the time of
    // scheduling, so its actual run must not be recorded again.
    QCOMPARE(actions.triggered(2), 2);
    QCOMPARE(actions.triggered(3), 0);

    m_listener->persist();
    // Type 1 stands for a triggered action and the code is the action's number, 2 in both rows.
    // The disabled 3 and the unregistered 99 leave none.
    QCOMPARE(storedEvents(m_origin), QStringList({"0s 1 2", "1s 1 2"}));
}

void tst_HbDiagnostics::systemSignalsAreRecorded_data()
{
    QTest::addColumn<int>("event");

    QTest::newRow("desktop local") << int(HbDiagnosticsSystemEvent::DESKTOP_LOCAL);
    QTest::newRow("desktop remote") << int(HbDiagnosticsSystemEvent::DESKTOP_REMOTE);
    QTest::newRow("shutdown") << int(HbDiagnosticsSystemEvent::SHUTDOWN);
    QTest::newRow("suspend") << int(HbDiagnosticsSystemEvent::SUSPEND);
    QTest::newRow("resume") << int(HbDiagnosticsSystemEvent::RESUME);
}

void tst_HbDiagnostics::systemSignalsAreRecorded()
{
    QFETCH(int, event);

    // The environment is one object shared by the rows of this test. cleanup() destroys the
    // service after each row, so a signal finds a single service connected and yields a single
    // record.
    HbEnvironment_ *environment = HbEnvironment_::instance();
    switch (event) {
    case HbDiagnosticsSystemEvent::DESKTOP_LOCAL:
        emit environment->desktopLocal();
        break;
    case HbDiagnosticsSystemEvent::DESKTOP_REMOTE:
        emit environment->desktopRemote();
        break;
    case HbDiagnosticsSystemEvent::SHUTDOWN:
        emit environment->shutdown();
        break;
    case HbDiagnosticsSystemEvent::SUSPEND:
        emit environment->suspend();
        break;
    // Takes the one remaining data row, RESUME.
    default:
        emit environment->resume();
        break;
    }
    m_listener->persist();
    QCOMPARE(storedEvents(m_origin), QStringList({QStringLiteral("0s 2 %1").arg(event)}));
    const auto record = HbDataStore_::instance()->selectRecord<HbDiagnosticsUseRecord>(QString());
    // The record has to carry the recorder's device number, which shows that the event went
    // through the recorder.
    QCOMPARE(record->deviceId(), m_recorder->deviceListener()->deviceId());
}

void tst_HbDiagnostics::textIsStoredAsUtf8()
{
    // Contains an umlaut, a dash and Japanese characters, so a conversion through Latin-1 or ASCII
    // would lose something and fail the byte comparison below.
    const QString text = QStringLiteral("Zeit für eine Pause – 休憩");
    m_diagnostics->recordEventWithText(HbDiagnosticsEventType::NOTIFICATION, 12, text);
    m_listener->persist();
    const auto record = HbDataStore_::instance()->selectRecord<HbDiagnosticsUseRecord>(QString());
    QCOMPARE(record->eventType(), int(HbDiagnosticsEventType::NOTIFICATION));
    QCOMPARE(record->eventCode(), 12);
    QCOMPARE(record->data(), text.toUtf8());
}

void tst_HbDiagnostics::nothingIsRecordedBeforeTheRecorderStarts()
{
    HbRecorder_ stopped(nullptr);
    // Declared after the recorder it points to and so destroyed before it. It shares the listener
    // of the fixture, but its events go to the recorder that was not started.
    HbDiagnostics_ diagnostics(m_listener.get(), &stopped);
    diagnostics.recordEvent(HbDiagnosticsEventType::SYSTEM, HbDiagnosticsSystemEvent::RESUME);
    m_listener->persist();
    QVERIFY(storedEvents(m_origin).isEmpty());
}

void tst_HbDiagnostics::pendingRowsAreDroppedAfterAFailedPersist()
{
    analysis::handler::DiagnosticsUse handler;
    QCOMPARE(handler.category(), HbAnalysisCategory::DIAGNOSTICS);
    // DIAGNOSTICS is event type 8, and 1 shifted left by 7 is 128: the handler asks for this type
    // alone.
    QCOMPARE(handler.eventMask(), 128);
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventDiagnostics(1, 1, 2, QString())));
    // Calling takeEvent() directly bypasses the mask check of the listener, so the handler has to
    // sort out foreign events itself. The count stays at 1.
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 1)));   // not diagnostics
    QCOMPARE(handler.pendingCount(), 1);

    // A table that cannot take the row: the insert fails, and the row is not kept for later.
    QVERIFY(HbDataStore_::instance()->transaction([] {
        // Dropping the table is the means to make the insert fail. The result of exec() is handed
        // on, so the test stops here if the table could not be dropped.
        const auto query = HbDataStore_::instance()->prepareQuery(HbDataStore_::instance()->databasePath(),
                                                                  QStringLiteral("DROP TABLE DiagnosticsUse"));
        return query->exec();
    }));
    handler.persist();
    // The pending list is emptied whether or not the insert worked. A row that cannot be stored is
    // lost, but the list does not grow with each failed pass.
    QCOMPARE(handler.pendingCount(), 0);
}

void tst_HbDiagnostics::actionNames()
{
    // Without names set, as for an unknown number later on, the answer is an empty string and not
    // an error.
    QCOMPARE(m_diagnostics->actionName(2), QString());
    m_diagnostics->setActionNames({{1, QStringLiteral("LOAD_STYLESHEET")}, {2, QStringLiteral("SHOW_DIALOG_MAIN")}});
    QCOMPARE(m_diagnostics->actionName(2), QStringLiteral("SHOW_DIALOG_MAIN"));
    QCOMPARE(m_diagnostics->actionName(3), QString());
}

QM_TEST_WIDGETS_MAIN(tst_HbDiagnostics)   // actions need a GUI application
#include "tst_HbDiagnostics.moc"
