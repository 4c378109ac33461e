// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbInputScripted.h"
#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerBreaks.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "recorder/HbRecorderListenerDiagnostics.h"
#include "recorder/HbRecorderListenerGadgetDiagnosticsDaily.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int Up = HbRecorderEventButtonState::UP;
constexpr int Down = HbRecorderEventButtonState::DOWN;

// No class makes touch events; receivers must still get them generically.
class TouchEvent : public HbRecorderEvent
{
public:
    TouchEvent()
        : HbRecorderEvent(HbRecorderEventType::TOUCH, 1)
    {
    }
};

// Writes down every emission of the recorder by signal name, and whether a typed argument
// is the very object that was dispatched.
class Emissions : public QObject
{
public:
    Emissions(HbRecorder_ *recorder, const HbRecorderEvent *const *expected)
        : m_expected(expected)
    {
        add(recorder, qOverload<>(&HbRecorder_::event), "event()");
        add(recorder, qOverload<const HbRecorderEventPtr &>(&HbRecorder_::event), "event(evt)");
        add(recorder, qOverload<>(&HbRecorder_::eventDevice), "eventDevice()");
        add(recorder, qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice), "eventDevice(evt)");
        add(recorder, &HbRecorder_::eventKeyboard, "eventKeyboard(evt)");
        add(recorder, &HbRecorder_::eventMouse, "eventMouse(evt)");
        add(recorder, &HbRecorder_::eventHid, "eventHid(evt)");
        add(recorder, qOverload<>(&HbRecorder_::eventDesk), "eventDesk()");
        add(recorder, qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), "eventDesk(evt)");
        add(recorder, qOverload<>(&HbRecorder_::eventBreak), "eventBreak()");
        add(recorder, qOverload<const HbRecorderEventBreakPtr &>(&HbRecorder_::eventBreak), "eventBreak(evt)");
        add(recorder, qOverload<>(&HbRecorder_::eventDiagnostics), "eventDiagnostics()");
        add(recorder, qOverload<const HbRecorderEventDiagnosticsPtr &>(&HbRecorder_::eventDiagnostics),
            "eventDiagnostics(evt)");
        add(recorder, qOverload<>(&HbRecorder_::eventGadgetDiagnosticsDaily), "eventGadgetDiagnosticsDaily()");
        add(recorder,
            qOverload<const HbRecorderEventGadgetDiagnosticsDailyPtr &>(&HbRecorder_::eventGadgetDiagnosticsDaily),
            "eventGadgetDiagnosticsDaily(evt)");
    }

    QStringList names;
    QList<HbRecorderEventPtr> events;   // the argument of every generic emission
    bool sameObject = true;

private:
    template<class Signal>
    void add(HbRecorder_ *recorder, Signal signal, const char *name)
    {
        connect(recorder, signal, this, [this, name](auto &&...evt) {
            names.append(QString::fromLatin1(name));
            (check(evt), ...);
        });
    }
    template<class Ptr>
    void check(const Ptr &evt)
    {
        sameObject = sameObject && evt && evt.data() == *m_expected;
        if constexpr (std::is_same_v<Ptr, HbRecorderEventPtr>)
            events.append(evt);
    }

    const HbRecorderEvent *const *m_expected;
};

} // namespace

// The recorder's dispatch, its listeners' gate and the four listeners that do not watch a device.
class tst_HbRecorder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emissionOrder_data();
    void emissionOrder();
    void filteredEventsVanish();
    void listenersStartDisabled();
    void startEnablesEveryListener();
    void startTwiceStartsCaptureOnce();
    void disablingDeviceListenerStopsCapture();
    void disabledListenerEmitsNothing();
    void breakEvents_data();
    void breakEvents();
    void deskPositionTravelsWithInput();
    void deskEvents();
    void diagnosticsEvents_data();
    void diagnosticsEvents();
    void gadgetDiagnosticsEvents_data();
    void gadgetDiagnosticsEvents();
    // Uses the process's recorder: last, as it keeps capture.
    void singletonConnections();

private:
    std::unique_ptr<HbRecorder_> m_recorder;
    HbInputScripted *m_input = nullptr;   // owned by the recorder's device listener
    int m_x = 100;                        // every mouse input a fresh place, past the filter
};

void tst_HbRecorder::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbRecorder::init()
{
    auto input = std::make_unique<HbInputScripted>();
    m_input = input.get();
    m_recorder = std::make_unique<HbRecorder_>(std::move(input));
}

void tst_HbRecorder::cleanup()
{
    m_recorder.reset();
    m_input = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbRecorder::emissionOrder_data()
{
    QTest::addColumn<HbRecorderEventPtr>("event");
    QTest::addColumn<QStringList>("emissions");

    const QStringList generic = {QStringLiteral("event()"), QStringLiteral("event(evt)")};
    const QStringList device = {QStringLiteral("eventDevice()"), QStringLiteral("eventDevice(evt)")};
    QTest::newRow("mouse") << HbRecorderEventPtr(new HbRecorderEventMouse(1, 1, 1, -3000, -3000, Up, Up, 0))
                           << generic + QStringList{QStringLiteral("eventMouse(evt)")} + device;
    QTest::newRow("keyboard") << HbRecorderEventPtr(new HbRecorderEventKeyboard(1, 1, 1, 0x41, Down))
                              << generic + QStringList{QStringLiteral("eventKeyboard(evt)")} + device;
    QTest::newRow("hid") << HbRecorderEventPtr(new HbRecorderEventHid(1, 1, 1))
                         << generic + QStringList{QStringLiteral("eventHid(evt)")} + device;
    QTest::newRow("desk") << HbRecorderEventPtr(new HbRecorderEventDesk(1, 120, 1, 2, 2, 1100))
                          << generic + QStringList{QStringLiteral("eventDesk()"), QStringLiteral("eventDesk(evt)")};
    QTest::newRow("break") << HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 2))
                           << generic + QStringList{QStringLiteral("eventBreak()"), QStringLiteral("eventBreak(evt)")};
    QTest::newRow("diagnostics") << HbRecorderEventPtr(new HbRecorderEventDiagnostics(1, 2, 5, QString()))
                                 << generic
                                        + QStringList{QStringLiteral("eventDiagnostics()"),
                                                      QStringLiteral("eventDiagnostics(evt)")};
    QTest::newRow("gadget diagnostics")
        << HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(QDate(2025, 5, 5), 1,
                                                                        QStringLiteral("aa:bb:cc:dd:ee:ff"), "{}"))
        << generic
               + QStringList{QStringLiteral("eventGadgetDiagnosticsDaily()"),
                             QStringLiteral("eventGadgetDiagnosticsDaily(evt)")};
    QTest::newRow("setting change") << HbRecorderEventPtr(new HbRecorderEventSettingChange(1, 34, 1, 2)) << generic;
    QTest::newRow("touch") << HbRecorderEventPtr(new TouchEvent) << generic;
}

void tst_HbRecorder::emissionOrder()
{
    QFETCH(HbRecorderEventPtr, event);
    QFETCH(QStringList, emissions);

    const HbRecorderEvent *expected = event.data();
    Emissions seen(m_recorder.get(), &expected);
    m_recorder->onListenerEvent(event);
    QCOMPARE(seen.names, emissions);
    QVERIFY(seen.sameObject);
}

void tst_HbRecorder::filteredEventsVanish()
{
    const HbRecorderEvent *expected = nullptr;
    Emissions seen(m_recorder.get(), &expected);
    const HbRecorderEventPtr first(new HbRecorderEventMouse(1, 1, 1, -2000, -2000, Up, Up, 0));
    expected = first.data();
    m_recorder->onListenerEvent(first);
    QCOMPARE(seen.names.size(), 5);

    seen.names.clear();
    m_recorder->onListenerEvent(HbRecorderEventPtr(new HbRecorderEventMouse(1, 1, 1, -2001, -2000, Up, Up, 0)));
    m_recorder->onListenerEvent(HbRecorderEventPtr());
    m_recorder->onListenerEvent(
        HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(QDate(), 1, QStringLiteral("aa:bb:cc:dd"), "")));
    QVERIFY(seen.names.isEmpty());
}

void tst_HbRecorder::listenersStartDisabled()
{
    const QList<HbRecorderListener *> listeners = {
        m_recorder->deviceListener(), m_recorder->deskListener(), m_recorder->breaksListener(),
        m_recorder->diagnosticsListener(), m_recorder->gadgetDiagnosticsDailyListener()};
    for (const HbRecorderListener *listener : listeners) {
        QVERIFY(listener);
        QCOMPARE(listener->parent(), m_recorder.get());
        QVERIFY(!listener->isEnabled());
    }
    QCOMPARE(m_input->startCount(), 0);

    QSignalSpy events(m_recorder.get(), qOverload<const HbRecorderEventPtr &>(&HbRecorder_::event));
    m_recorder->breaksListener()->recordBreak(3, 1);
    m_recorder->diagnosticsListener()->recordDiagnostics(1, 2, QString());
    QVERIFY(events.isEmpty());
}

void tst_HbRecorder::startEnablesEveryListener()
{
    m_recorder->start();
    for (const HbRecorderListener *listener :
         QList<HbRecorderListener *>{m_recorder->deviceListener(), m_recorder->deskListener(),
                                     m_recorder->breaksListener(), m_recorder->diagnosticsListener(),
                                     m_recorder->gadgetDiagnosticsDailyListener()})
        QVERIFY(listener->isEnabled());
    QVERIFY(m_input->isStarted());
}

void tst_HbRecorder::startTwiceStartsCaptureOnce()
{
    m_recorder->start();
    m_recorder->start();
    QCOMPARE(m_input->startCount(), 1);
    QCOMPARE(m_input->stopCount(), 0);
}

void tst_HbRecorder::disablingDeviceListenerStopsCapture()
{
    m_recorder->start();
    m_recorder->deviceListener()->setEnabled(false);
    QCOMPARE(m_input->stopCount(), 1);
    QVERIFY(!m_input->isStarted());
    QVERIFY(m_recorder->breaksListener()->isEnabled());

    m_recorder->deviceListener()->setEnabled(true);
    QCOMPARE(m_input->startCount(), 2);
}

void tst_HbRecorder::disabledListenerEmitsNothing()
{
    m_recorder->start();
    m_recorder->breaksListener()->setEnabled(false);
    QSignalSpy breaks(m_recorder.get(), qOverload<const HbRecorderEventBreakPtr &>(&HbRecorder_::eventBreak));
    m_recorder->breaksListener()->recordBreak(3, 2);
    QVERIFY(breaks.isEmpty());

    m_recorder->breaksListener()->setEnabled(true);
    m_recorder->breaksListener()->recordBreak(3, 2);
    QCOMPARE(breaks.size(), 1);
}

void tst_HbRecorder::breakEvents_data()
{
    QTest::addColumn<int>("breakType");
    QTest::addColumn<int>("eventType");

    QTest::newRow("micropause taken") << 3 << 2;
    QTest::newRow("rest break postponed") << 4 << 4;
    QTest::newRow("do-not-disturb start") << 7 << 6;
    QTest::newRow("do-not-disturb finish") << 7 << 7;
}

void tst_HbRecorder::breakEvents()
{
    QFETCH(int, breakType);
    QFETCH(int, eventType);

    m_recorder->start();
    QSignalSpy breaks(m_recorder.get(), qOverload<const HbRecorderEventBreakPtr &>(&HbRecorder_::eventBreak));
    m_recorder->breaksListener()->recordBreak(breakType, eventType);
    QCOMPARE(breaks.size(), 1);
    const auto evt = breaks.first().first().value<HbRecorderEventBreakPtr>();
    QCOMPARE(evt->breakType(), breakType);
    QCOMPARE(evt->eventType(), eventType);
    QVERIFY(evt->deviceId() > 0);
    QCOMPARE(evt->deviceId(), m_recorder->deviceListener()->deviceId());
}

void tst_HbRecorder::deskPositionTravelsWithInput()
{
    m_recorder->start();
    QSignalSpy inputs(m_recorder.get(), qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice));
    const auto lastPosition = [&inputs] {
        return inputs.constLast().first().value<HbRecorderEventDevicePtr>()->deskPosition();
    };

    m_input->sendKey(0x41, false);
    QCOMPARE(lastPosition(), int(HbDeskPosition::SITTING));

    // Kept even while the desk listener is off.
    m_recorder->deskListener()->setEnabled(false);
    m_recorder->deskListener()->recordDesk(121, 1, 2, HbDeskPosition::STANDING, 1150);
    QCOMPARE(m_recorder->deskListener()->position(), int(HbDeskPosition::STANDING));
    m_input->setCursorPosition({m_x += 10, 0});
    m_input->sendMouse(0);
    QCOMPARE(lastPosition(), int(HbDeskPosition::STANDING));

    // A desk event without a position leaves input without one.
    m_recorder->deskListener()->recordDesk(100, 1, 0, 0, 0);
    m_input->sendKey(0x41, true);
    QCOMPARE(lastPosition(), int(HbDeskPosition::UNKNOWN));
}

void tst_HbRecorder::deskEvents()
{
    m_recorder->start();
    QSignalSpy desks(m_recorder.get(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk));
    m_recorder->deskListener()->recordDesk(121, 1, 2, HbDeskPosition::STANDING, 1150);
    QCOMPARE(desks.size(), 1);
    const auto evt = desks.first().first().value<HbRecorderEventDeskPtr>();
    QCOMPARE(evt->eventType(), 121);
    QCOMPARE(evt->controller(), 1);
    QCOMPARE(evt->method(), 2);
    QCOMPARE(evt->position(), int(HbDeskPosition::STANDING));
    QCOMPARE(evt->positionHeight(), 1150);
    QCOMPARE(evt->deviceId(), m_recorder->deviceListener()->deviceId());
}

void tst_HbRecorder::diagnosticsEvents_data()
{
    QTest::addColumn<QString>("data");

    QTest::newRow("without text") << QString();
    QTest::newRow("with text") << QStringLiteral("Notice shown: ÄÖÜ");
}

void tst_HbRecorder::diagnosticsEvents()
{
    QFETCH(QString, data);

    m_recorder->start();
    QSignalSpy records(m_recorder.get(),
                       qOverload<const HbRecorderEventDiagnosticsPtr &>(&HbRecorder_::eventDiagnostics));
    m_recorder->diagnosticsListener()->recordDiagnostics(3, 12, data);
    QCOMPARE(records.size(), 1);
    const auto evt = records.first().first().value<HbRecorderEventDiagnosticsPtr>();
    QCOMPARE(evt->eventType(), 3);
    QCOMPARE(evt->event(), 12);
    QCOMPARE(evt->data(), data);
    QVERIFY(!evt->data().isNull() || data.isNull());
    QCOMPARE(evt->deviceId(), m_recorder->deviceListener()->deviceId());
}

void tst_HbRecorder::gadgetDiagnosticsEvents_data()
{
    QTest::addColumn<QString>("date");   // as the gadget gave it
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("passed");

    QTest::newRow("valid") << QStringLiteral("2025-05-05") << QStringLiteral("aa:bb:cc:dd:ee:ff") << true;
    QTest::newRow("short address") << QStringLiteral("2025-05-05") << QStringLiteral("aa:bb:cc") << false;
    QTest::newRow("no date") << QString() << QStringLiteral("aa:bb:cc:dd:ee:ff") << false;
    QTest::newRow("a day that does not exist") << QStringLiteral("2025-02-30") << QStringLiteral("aa:bb:cc:dd:ee:ff")
                                               << true;
}

void tst_HbRecorder::gadgetDiagnosticsEvents()
{
    QFETCH(QString, date);
    QFETCH(QString, address);
    QFETCH(bool, passed);

    m_recorder->start();
    QSignalSpy gadgets(m_recorder.get(), qOverload<const HbRecorderEventGadgetDiagnosticsDailyPtr &>(
                                             &HbRecorder_::eventGadgetDiagnosticsDaily));
    m_recorder->gadgetDiagnosticsDailyListener()->onGadgetDiagnosticsDailyReceived(date, address, "{\"a\":1}");
    QCOMPARE(gadgets.size(), passed ? 1 : 0);
    if (passed) {
        const auto evt = gadgets.first().first().value<HbRecorderEventGadgetDiagnosticsDailyPtr>();
        QCOMPARE(evt->dateText(), date);
        QCOMPARE(evt->date(), QDate::fromString(date, Qt::ISODate));
        QCOMPARE(evt->macAddress(), address);
        QCOMPARE(evt->data(), QByteArray("{\"a\":1}"));
    }
}

void tst_HbRecorder::singletonConnections()
{
    m_recorder.reset();
    HbInputScripted *input = nullptr;
    HbInputBackend::setFactory([&input] {
        auto backend = std::make_unique<HbInputScripted>();
        input = backend.get();
        return backend;
    });
    HbRecorder_ *recorder = HbRecorder_::instance();
    QCOMPARE(HbRecorder_::instance(), recorder);
    QVERIFY(input);
    recorder->start();

    QObject receiver;
    int bare = 0;
    QList<HbRecorderEventDevicePtr> received;
    QVERIFY(HbRecorder_::connectEventDevice(&receiver, [&bare] { ++bare; }));
    QVERIFY(HbRecorder_::connectEventDeviceEvent(&receiver, [&received](const HbRecorderEventDevicePtr &evt) {
        received.append(evt);
    }));
    input->sendKey(0x20, false);
    QCOMPARE(bare, 1);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first()->type(), int(HbRecorderEventType::KEYBOARD));

    recorder->deviceListener()->setEnabled(false);
    HbInputBackend::setFactory(nullptr);
}

QM_TEST_GUILESS_MAIN(tst_HbRecorder)
#include "tst_HbRecorder.moc"
