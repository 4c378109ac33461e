// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HandlerDeviceUse.h"
#include "analysis/HandlerKeyboardUse.h"
#include "analysis/HandlerKeyboardUseDynamic.h"
#include "analysis/HandlerMouseUse.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbAnalysisListener.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "platform/HbInputScripted.h"
#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using test::PeriodRow;

namespace {

// Drives HbAnalysisListener_ with probe handlers that write each call into one shared journal, so
// a single list comparison checks who was called, with what and in which order. Events come in by
// onEvent() or through a recorder's signal, and persist passes by a direct call or by the timer
// under a manual clock. The last test replaces the probes with four real handlers and follows
// scripted input through recorder and listener into the database. init() removes the database and
// empties the journal, so tests do not see each other's data.
const QString kCategory = QStringLiteral("analysis.Listener");

// An event of any type number, such as none of the recorder's classes has.
class OddEvent : public HbRecorderEvent
{
public:
    explicit OddEvent(int type)
        : HbRecorderEvent(type, 1)
    {
    }
};

// Writes what reaches it into a journal shared by all probes: "name type" per event,
// "name persist" per pass.
class Probe : public HbAnalysisHandler
{
public:
    // The journal is borrowed, not owned: it has to outlive the probe and whatever listener still
    // holds the probe.
    Probe(const QString &name, HbAnalysisCategory::Flag category, int mask, QStringList *journal)
        : HbAnalysisHandler(category, mask)
        , m_name(name)
        , m_journal(journal)
    {
    }

    void takeEvent(const HbRecorderEventPtr &event) override
    {
        // The base call stores the event for lastEvent(). Without it the null check in
        // disabledHandlerGetsNothing() would pass whether or not an event arrived.
        HbAnalysisHandler::takeEvent(event);
        m_journal->append(QStringLiteral("%1 %2").arg(m_name).arg(event->type()));
    }
    void persist() override
    {
        // The entry is written before the hook runs, so the journal shows the pass even while the
        // hook registers handlers or moves the clock.
        m_journal->append(m_name + QStringLiteral(" persist"));
        if (onPersist)
            onPersist();
    }

    // Runs inside the persist pass, which lets a test change the listener or the clock in the
    // middle of it. Empty means no extra step.
    std::function<void()> onPersist;

private:
    const QString m_name;
    QStringList *m_journal;
};

// Builds an event whose type() is the given number, so the dispatch tests can loop over types or
// take them from a data row. The field values are arbitrary, as dispatch looks only at the type.
HbRecorderEventPtr eventOfType(int type)
{
    switch (type) {
    case HbRecorderEventType::MOUSE:
        return test::mouseEvent(10, 10);
    case HbRecorderEventType::KEYBOARD:
        return test::keyEvent(test::Down);
    case HbRecorderEventType::HID:
        return HbRecorderEventPtr(new HbRecorderEventHid(1, 0, 1));
    case HbRecorderEventType::DESK:
        return HbRecorderEventPtr(new HbRecorderEventDesk(1, 100, 0, 0, 1, 720));
    case HbRecorderEventType::BREAK:
        return HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 2));
    case HbRecorderEventType::SETTING_CHANGE:
        return HbRecorderEventPtr(new HbRecorderEventSettingChange(1, 34, 1, 2));
    case HbRecorderEventType::DIAGNOSTICS:
        return HbRecorderEventPtr(new HbRecorderEventDiagnostics(1, 1, 2, QString()));
    case HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY:
        return HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(QDate(2025, 5, 6), 1,
                                                                            QStringLiteral("00:11:22:33:44:55"), {}));
    // TOUCH has no case of its own and lands here too, as do numbers outside the known types.
    // OddEvent then carries just the number.
    default:
        return HbRecorderEventPtr(new OddEvent(type));
    }
}

} // namespace

// Dispatch by mask, the enabled flags and categories, the persist passes, and the road
// from scripted input to stored periods.
class tst_HbAnalysisListener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dispatchFollowsMask_data();
    void dispatchFollowsMask();
    void disabledHandlerGetsNothing();
    void maskNoneIsOnlyPersisted();
    void registrationOrder();
    void registrationKeepsEnabledFlag();
    void handlerRegisteredDuringDispatch();
    void setCategoryEnabled();
    void persistLogs();
    void timedPersist();
    void listenToRecorder();
    void recordedInputBecomesPeriods();

private:
    // Makes a probe tied to this object's journal. It is enabled by default here, unlike a plain
    // handler, because most tests want it to be called.
    QSharedPointer<Probe> probe(const QString &name, int mask,
                                HbAnalysisCategory::Flag category = HbAnalysisCategory::DEVICE, bool enabled = true)
    {
        const auto handler = QSharedPointer<Probe>::create(name, category, mask, &m_journal);
        // Has to be set explicitly, since registering a handler does not enable it.
        handler->setEnabled(enabled);
        return handler;
    }

    // Shared by the probes of one test through a raw pointer, and emptied by init().
    QStringList m_journal;
};

void tst_HbAnalysisListener::initTestCase()
{
    // persistLogs() expects a message of level DEBUG, which a higher threshold would hold back.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

// Qt Test calls this before each test function and, for data-driven ones, before each row.
void tst_HbAnalysisListener::init()
{
    // Closed first, because an open database file cannot be removed on some platforms, and on
    // others the open connection would go on using the removed file.
    HbDataStore_::instance()->close();
    QFile::remove(HbDataStore_::instance()->databasePath());
    m_journal.clear();
}

void tst_HbAnalysisListener::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbAnalysisListener::dispatchFollowsMask_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("reached");

    // Probes: "device" DEVICE, "keyboard" KEYBOARD, "breaks" BREAK | DESK, "all" every bit.
    QTest::newRow("mouse") << int(HbRecorderEventType::MOUSE) << QStringList({"device 1", "all 1"});
    // Each entry is probe name and event type, in the order of registration. Type 2 is within
    // DEVICE, is KEYBOARD itself and is in the mask with every bit, so three probes get it;
    // "breaks" has neither of the matching bits.
    QTest::newRow("keyboard") << int(HbRecorderEventType::KEYBOARD) << QStringList({"device 2", "keyboard 2", "all 2"});
    QTest::newRow("hid") << int(HbRecorderEventType::HID) << QStringList({"device 3", "all 3"});
    QTest::newRow("touch") << int(HbRecorderEventType::TOUCH) << QStringList({"device 4", "all 4"});
    QTest::newRow("desk") << int(HbRecorderEventType::DESK) << QStringList({"breaks 5", "all 5"});
    QTest::newRow("break") << int(HbRecorderEventType::BREAK) << QStringList({"breaks 6", "all 6"});
    QTest::newRow("setting change") << int(HbRecorderEventType::SETTING_CHANGE) << QStringList({"all 7"});
    QTest::newRow("diagnostics") << int(HbRecorderEventType::DIAGNOSTICS) << QStringList({"all 8"});
    QTest::newRow("gadget diagnostics") << int(HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY)
                                        << QStringList({"all 9"});
    QTest::newRow("type 0 reaches nobody") << 0 << QStringList();
    QTest::newRow("type 10 reaches nobody") << 10 << QStringList();
    // Type 33 would need a shift by 32, too far for a 32-bit int. Many processors wrap that count
    // to 0, which is the bit of type 1, so an unchecked shift could pass it off as a mouse event.
    QTest::newRow("type 33 reaches nobody") << 33 << QStringList();
    QTest::newRow("invalid type reaches nobody") << int(HbRecorderEventType::INVALID_VALUE) << QStringList();
}

void tst_HbAnalysisListener::dispatchFollowsMask()
{
    QFETCH(int, type);
    QFETCH(QStringList, reached);

    HbAnalysisListener_ listener;
    listener.registerHandler(probe(QStringLiteral("device"), HbAnalysisEventFilter::DEVICE));
    listener.registerHandler(probe(QStringLiteral("keyboard"), HbAnalysisEventFilter::KEYBOARD));
    listener.registerHandler(probe(QStringLiteral("breaks"), HbAnalysisEventFilter::BREAK | HbAnalysisEventFilter::DESK));
    listener.registerHandler(probe(QStringLiteral("all"), -1));
    listener.onEvent(eventOfType(type));
    QCOMPARE(m_journal, reached);
}

void tst_HbAnalysisListener::disabledHandlerGetsNothing()
{
    HbAnalysisListener_ listener;
    // The mask does cover keyboard events, so the disabled flag is the only thing that keeps the
    // event away. The same flag also shuts the handler out of the persist pass.
    const auto handler = probe(QStringLiteral("off"), HbAnalysisEventFilter::DEVICE, HbAnalysisCategory::DEVICE, false);
    listener.registerHandler(handler);
    listener.onEvent(test::keyEvent(test::Down));
    listener.persist();
    QVERIFY(m_journal.isEmpty());
    QVERIFY(handler->lastEvent().isNull());
}

void tst_HbAnalysisListener::maskNoneIsOnlyPersisted()
{
    HbAnalysisListener_ listener;
    listener.registerHandler(probe(QStringLiteral("daily"), HbAnalysisEventFilter::NONE));
    // Relies on the known types being consecutive numbers, from MOUSE as 1 to
    // GADGET_DIAGNOSTICS_DAILY as 9.
    for (int type = HbRecorderEventType::MOUSE; type <= HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY; ++type)
        listener.onEvent(eventOfType(type));
    // A null event must be survived too, and reach nobody.
    listener.onEvent(HbRecorderEventPtr());
    listener.persist();
    QCOMPARE(m_journal, QStringList({"daily persist"}));
}

void tst_HbAnalysisListener::registrationOrder()
{
    HbAnalysisListener_ listener;
    // Created before "second" but registered after it: the order of registration counts, not that
    // of creation.
    const auto first = probe(QStringLiteral("first"), HbAnalysisEventFilter::KEYBOARD);
    listener.registerHandler(probe(QStringLiteral("second"), HbAnalysisEventFilter::DEVICE));
    listener.registerHandler(first);
    listener.registerHandler(probe(QStringLiteral("third"), HbAnalysisEventFilter::NONE));
    listener.registerHandler(first);   // no check for duplicates
    listener.onEvent(test::keyEvent(test::Down));
    listener.persist();
    // The key event reaches "second" and then "first" twice, once per registration; "third" has no
    // mask bit and appears only in the persist pass. That makes three events and four persist
    // calls.
    QCOMPARE(m_journal, QStringList({"second 2", "first 2", "first 2", "second persist", "first persist",
                                     "third persist", "first persist"}));
}

void tst_HbAnalysisListener::registrationKeepsEnabledFlag()
{
    HbAnalysisListener_ listener;
    const auto on = probe(QStringLiteral("on"), HbAnalysisEventFilter::NONE, HbAnalysisCategory::MAINTENANCE, true);
    const auto off = probe(QStringLiteral("off"), HbAnalysisEventFilter::NONE, HbAnalysisCategory::MAINTENANCE, false);
    // Two handlers of one category with different flags: registering must neither switch the
    // second on nor the first off to match.
    listener.registerHandler(on);
    listener.registerHandler(off);
    QVERIFY(on->isEnabled());
    QVERIFY(!off->isEnabled());
    listener.persist();
    QCOMPARE(m_journal, QStringList({"on persist"}));
}

void tst_HbAnalysisListener::handlerRegisteredDuringDispatch()
{
    HbAnalysisListener_ listener;
    const auto late = probe(QStringLiteral("late"), HbAnalysisEventFilter::KEYBOARD);
    auto early = probe(QStringLiteral("early"), HbAnalysisEventFilter::NONE);
    // Registers from inside the running pass, so the listener's collection grows while it is being
    // walked. The listener must not break its iteration over this, nor call the newcomer yet.
    early->onPersist = [&listener, late] { listener.registerHandler(late); };
    listener.registerHandler(early);
    listener.persist();
    // The handler registered during the pass takes part from the next one on.
    QCOMPARE(m_journal, QStringList({"early persist"}));
    // Another pass with the hook in place would register "late" a second time, as duplicates are
    // not refused.
    early->onPersist = nullptr;
    // "early" has mask NONE, so the one new entry comes from "late" and proves that it was
    // registered during the pass.
    listener.onEvent(test::keyEvent(test::Down));
    QCOMPARE(m_journal, QStringList({"early persist", "late 2"}));
}

void tst_HbAnalysisListener::setCategoryEnabled()
{
    HbAnalysisListener_ listener;
    const auto synchronize = probe(QStringLiteral("synchronize"), HbAnalysisEventFilter::DEVICE,
                                   HbAnalysisCategory::MAINTENANCE, true);
    const auto keyboard = probe(QStringLiteral("keyboard"), HbAnalysisEventFilter::KEYBOARD,
                                HbAnalysisCategory::DEVICE, false);
    listener.registerHandler(synchronize);
    listener.registerHandler(keyboard);

    // Both flags are turned round: the enabled handler goes off and the disabled one on. The mask
    // of "synchronize" includes keyboard events, so its absence from the journal below is due to
    // the flag alone.
    listener.setCategoryEnabled(HbAnalysisCategory::MAINTENANCE, false);
    listener.setCategoryEnabled(HbAnalysisCategory::DEVICE, true);
    QVERIFY(!synchronize->isEnabled());
    QVERIFY(keyboard->isEnabled());
    listener.onEvent(test::keyEvent(test::Down));
    QCOMPARE(m_journal, QStringList({"keyboard 2"}));

    // A handler registered later keeps its own flag.
    const auto later = probe(QStringLiteral("later"), HbAnalysisEventFilter::NONE, HbAnalysisCategory::MAINTENANCE,
                             true);
    listener.registerHandler(later);
    QVERIFY(later->isEnabled());
    // No handler here belongs to BREAKS; the call must leave the other two categories as they are.
    listener.setCategoryEnabled(HbAnalysisCategory::BREAKS, false);
    QVERIFY(keyboard->isEnabled());
    QVERIFY(later->isEnabled());
}

void tst_HbAnalysisListener::persistLogs()
{
    test::LogReader log;
    HbAnalysisListener_ listener;
    // The message is written once per pass, even with no handler registered.
    listener.persist();
    QCOMPARE(log.newMessages(kCategory), QStringList({"Persisting analysis handlers."}));
    QVERIFY(log.contains(QStringLiteral("[DEBUG] [analysis.Listener] Persisting analysis handlers.")));
}

void tst_HbAnalysisListener::timedPersist()
{
    // Declared before the listener and so destroyed after it, which keeps the manual clock in
    // place for the timer's whole life.
    test::ManualClock clock;
    HbAnalysisListener_ listener;
    const auto handler = probe(QStringLiteral("timed"), HbAnalysisEventFilter::NONE);
    listener.registerHandler(handler);

    // The interval is 600000 ms, ten minutes. One millisecond short of it nothing may have run,
    // and the next millisecond brings the first pass.
    clock.advance(599999);
    QVERIFY(m_journal.isEmpty());
    clock.advance(1);
    QCOMPARE(m_journal.size(), 1);

    // A pass asked for in between leaves the timer alone.
    clock.advance(300000);
    listener.persist();
    QCOMPARE(m_journal.size(), 2);
    // The next timed pass lasts a second: the interval after it counts from its end.
    QDateTime passEnd;
    QDateTime nextStart;
    // The first call makes the pass last a second and notes when it ended; a later call notes when
    // the next pass began, and only the first such start is kept.
    handler->onPersist = [&] {
        if (passEnd.isValid()) {
            if (!nextStart.isValid())
                nextStart = clock.now();
            return;
        }
        clock.set(clock.now().addMSecs(1000));
        passEnd = clock.now();
    };
    // Completes the interval: the timed pass came at 600000, the requested one at 900000, and this
    // one is due at 1200000. Had the requested pass restarted the timer, there would be only two
    // entries here.
    clock.advance(300000);
    QCOMPARE(m_journal.size(), 3);
    // Goes on in steps of a second until the next pass has begun. About 600 steps are needed; the
    // limit of 700 ends the loop if the timer never fires again.
    for (int second = 0; second < 700 && !nextStart.isValid(); ++second)
        clock.advance(1000);
    // Measured from the end of the slow pass. If the interval counted from its start, the result
    // would be 599000.
    QCOMPARE(passEnd.msecsTo(nextStart), qint64(600000));
}

void tst_HbAnalysisListener::listenToRecorder()
{
    HbRecorder_ recorder(nullptr);
    HbAnalysisListener_ listener;
    listener.registerHandler(probe(QStringLiteral("breaks"), HbAnalysisEventFilter::BREAK));
    // SIGNAL() makes a string that is only matched at run time, so a wrong signature shows up as a
    // false result and not as a compile error.
    QVERIFY(listener.listenTo(&recorder, SIGNAL(event(HbRecorderEventPtr))));
    // Handing the event straight to the recorder's slot makes the signal go out without start()
    // and without an input backend.
    recorder.onListenerEvent(HbRecorderEventPtr(new HbRecorderEventBreak(1, 4, 1)));
    QCOMPARE(m_journal, QStringList({"breaks 6"}));
}

void tst_HbAnalysisListener::recordedInputBecomesPeriods()
{
    test::ManualClock clock;
    const QDateTime origin = clock.now();
    auto input = std::make_unique<HbInputScripted>();
    // Taken before the move below. The recorder owns the backend from then on, and this pointer is
    // good only as long as the recorder lives.
    HbInputScripted *scripted = input.get();
    HbRecorder_ recorder(std::move(input));
    HbAnalysisListener_ listener;
    listener.registerHandler(QSharedPointer<analysis::HandlerDeviceUse>::create());
    listener.registerHandler(QSharedPointer<analysis::HandlerKeyboardUse>::create());
    listener.registerHandler(QSharedPointer<analysis::HandlerKeyboardUseDynamic>::create());
    listener.registerHandler(QSharedPointer<analysis::HandlerMouseUse>::create());
    // The real handlers are registered without setting their flag, and registration does not
    // enable them, so the whole category is switched on here.
    listener.setCategoryEnabled(HbAnalysisCategory::DEVICE, true);
    QVERIFY(listener.listenTo(&recorder, SIGNAL(event(HbRecorderEventPtr))));
    scripted->setExecutablePath(4100, QStringLiteral("/usr/bin/editor"));
    scripted->setExecutablePath(4200, QStringLiteral("/usr/bin/browser"));
    // Set before start(), so the first key at 0 ms already belongs to a known application.
    scripted->setForeground(4100);
    recorder.start();

    // Moves the clock to an offset from origin, not by a step: at(1000) with the clock at 100
    // advances 900. The offsets must therefore not decrease.
    const auto at = [&clock, origin](qint64 msecs) { clock.advance(msecs - origin.msecsTo(clock.now())); };
    scripted->sendKey(0x41, false);
    at(100);
    scripted->sendKey(0x41, true);
    at(1000);
    scripted->sendKey(0x42, false);
    at(1100);
    scripted->sendKey(0x42, true);
    at(2000);
    scripted->setCursorPosition({500, 500});
    scripted->sendMouse(0);
    at(2100);
    // 30 to the right and 40 down from the first position, so the way is the square root of 900 +
    // 1600, that is 50.
    scripted->setCursorPosition({530, 540});
    scripted->sendMouse(0);
    at(2200);
    scripted->sendMouse(HbInputBackend::LeftDown);
    at(2300);
    scripted->sendMouse(HbInputBackend::LeftUp);
    at(3000);
    // The application changes before the key is sent at the same time, so that key counts for the
    // browser and the editor's periods end at 3000.
    scripted->setForeground(4200);
    scripted->sendKey(0x43, false);
    at(3100);
    scripted->sendKey(0x43, true);
    // A record of no kind the recorder knows reaches no handler.
    listener.onEvent(HbRecorderEventPtr(new OddEvent(12)));
    // The rows are read back only after this pass, which makes the handlers store what they have
    // gathered.
    listener.persist();

    HbDataStore_ *store = HbDataStore_::instance();
    // Applications are stored under the file name of their executable, so "/usr/bin/editor" is
    // looked up as "editor".
    const auto applicationId = [store](const QString &name) {
        return store->selectRecord<HbComputerUseApplicationRecord>(QStringLiteral("Name = :Name"),
                                                                   {{QStringLiteral(":Name"), name}})->id();
    };
    const int editor = applicationId(QStringLiteral("editor"));
    const int browser = applicationId(QStringLiteral("browser"));
    QVERIFY(editor > 0 && browser > 0 && editor != browser);
    const int device = recorder.deviceListener()->deviceId();
    // The desk listener reports sitting until a desk says otherwise.
    const auto period = [device](qint64 start, qint64 stop, int applicationId, const QByteArray &data = {}) {
        return test::period(start, stop, applicationId, HbDeskPosition::SITTING, device, data);
    };

    // The pauses of up to 900 ms do not split the first period; the change of application at 3000
    // does. The second one ends with the last event at 3100.
    QCOMPARE(test::periodRows<HbComputerUseRecord>(origin),
             (QList<PeriodRow>{period(0, 3000, editor), period(3000, 3100, browser)}));
    // Two keys were pressed in the editor and one in the browser. The first period runs on to
    // 3000, past the last editor key at 1100, because the next key event arrives only then.
    QCOMPARE(test::periodRows<HbKeyboardUseRecord>(origin),
             (QList<PeriodRow>{period(0, 3000, editor, "{\n    \"0\": 2\n}\n"),
                               period(3000, 3100, browser, "{\n    \"0\": 1\n}\n")}));
    // Here a period ends 500 ms after its last key event: 100 + 500 = 600 and 1100 + 500 = 1600.
    // The last one is stored at 3100, before its 500 ms have passed, and so ends there.
    QCOMPARE(test::periodRows<HbKeyboardUseDynamicRecord>(origin),
             (QList<PeriodRow>{period(0, 600, editor), period(1000, 1600, editor),
                               period(3000, 3100, browser)}));
    // Runs from the first mouse event at 2000 to the button release at 2300. Pressing and
    // releasing make one click, and the distance is the 50 from the single move.
    QCOMPARE(test::periodRows<HbMouseUseRecord>(origin),
             (QList<PeriodRow>{period(2000, 2300, editor,
                                      "{\n    \"ClicksLeft\": 1,\n    \"Distance\": 50\n}\n")}));
}

QM_TEST_GUILESS_MAIN(tst_HbAnalysisListener)
#include "tst_HbAnalysisListener.moc"
