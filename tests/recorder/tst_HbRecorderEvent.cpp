// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventType.h"

#include <QMetaEnum>
#include <QTest>

// The typed events every receiver of the recorder sees.
class tst_HbRecorderEvent : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test::TemporaryProfile::current()->noteTestResult(); }

    void enumerationValues_data();
    void enumerationValues();
    void constructors_data();
    void constructors();
    void deviceFields();
    void casts_data();
    void casts();
    void castSharesOwnership();
};

void tst_HbRecorderEvent::enumerationValues_data()
{
    QTest::addColumn<QMetaEnum>("enumeration");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    const QMetaEnum type = QMetaEnum::fromType<HbRecorderEventType::Flag>();
    const QMetaEnum button = QMetaEnum::fromType<HbRecorderEventButtonState::Flag>();
    const QMetaEnum breakEvent = QMetaEnum::fromType<HbBreakEventType::Flag>();
    QTest::newRow("type invalid") << type << QByteArray("INVALID_VALUE") << -1;
    QTest::newRow("type mouse") << type << QByteArray("MOUSE") << 1;
    QTest::newRow("type touch") << type << QByteArray("TOUCH") << 4;
    QTest::newRow("type setting change") << type << QByteArray("SETTING_CHANGE") << 7;
    QTest::newRow("type gadget diagnostics") << type << QByteArray("GADGET_DIAGNOSTICS_DAILY") << 9;
    QTest::newRow("button up") << button << QByteArray("UP") << 0;
    QTest::newRow("button down") << button << QByteArray("DOWN") << 1;
    QTest::newRow("break none") << breakEvent << QByteArray("NONE") << 0;
    QTest::newRow("break taken natural") << breakEvent << QByteArray("TAKEN_NATURAL") << 3;
    QTest::newRow("break ignored") << breakEvent << QByteArray("IGNORED") << 5;
}

void tst_HbRecorderEvent::enumerationValues()
{
    QFETCH(QMetaEnum, enumeration);
    QFETCH(QByteArray, key);
    QFETCH(int, value);

    QCOMPARE(enumeration.keyToValue(key.constData()), value);
    QCOMPARE(QByteArray(enumeration.valueToKey(value)), key);
}

void tst_HbRecorderEvent::constructors_data()
{
    QTest::addColumn<HbRecorderEventPtr>("event");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("deviceId");

    QTest::newRow("mouse") << HbRecorderEventPtr(new HbRecorderEventMouse(7, 1, 2, 3, 4, 1, 0, -120))
                           << int(HbRecorderEventType::MOUSE) << 7;
    QTest::newRow("keyboard") << HbRecorderEventPtr(new HbRecorderEventKeyboard(8, 1, 2, 0x41, 1))
                              << int(HbRecorderEventType::KEYBOARD) << 8;
    QTest::newRow("hid") << HbRecorderEventPtr(new HbRecorderEventHid(9, 1, 2)) << int(HbRecorderEventType::HID) << 9;
    QTest::newRow("desk") << HbRecorderEventPtr(new HbRecorderEventDesk(10, 120, 1, 2, 3, 740))
                          << int(HbRecorderEventType::DESK) << 10;
    QTest::newRow("break") << HbRecorderEventPtr(new HbRecorderEventBreak(11, 3, 2)) << int(HbRecorderEventType::BREAK)
                           << 11;
    QTest::newRow("setting change") << HbRecorderEventPtr(new HbRecorderEventSettingChange(12, 34, 1, 2))
                                    << int(HbRecorderEventType::SETTING_CHANGE) << 12;
    QTest::newRow("diagnostics") << HbRecorderEventPtr(new HbRecorderEventDiagnostics(13, 1, 57, QStringLiteral("x")))
                                 << int(HbRecorderEventType::DIAGNOSTICS) << 13;
    QTest::newRow("gadget diagnostics")
        << HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(QDate(2025, 5, 5), 14, QStringLiteral("aa:bb"),
                                                                        QByteArray("{}")))
        << int(HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY) << 14;
}

void tst_HbRecorderEvent::constructors()
{
    QFETCH(HbRecorderEventPtr, event);
    QFETCH(int, type);
    QFETCH(int, deviceId);

    QCOMPARE(event->type(), type);
    QCOMPARE(event->deviceId(), deviceId);
}

void tst_HbRecorderEvent::deviceFields()
{
    // Every argument lands in its own field, in constructor order, and the timestamp is
    // the clock's at construction.
    test::ManualClock clock;
    const auto mouse = HbRecorderEventMousePtr::create(1, 2, 3, 640, 480, HbRecorderEventButtonState::DOWN,
                                                       HbRecorderEventButtonState::UP, 0);
    QCOMPARE(mouse->timestamp(), clock.now());
    QCOMPARE(mouse->deskPosition(), 2);
    QCOMPARE(mouse->applicationId(), 3);
    QCOMPARE(mouse->x(), 640);
    QCOMPARE(mouse->y(), 480);
    QCOMPARE(mouse->leftButton(), int(HbRecorderEventButtonState::DOWN));
    QCOMPARE(mouse->rightButton(), int(HbRecorderEventButtonState::UP));
    QCOMPARE(mouse->wheelDelta(), 0);

    clock.advance(1500);
    const auto key = HbRecorderEventKeyboardPtr::create(1, 2, 3, 0x1B, HbRecorderEventButtonState::UP);
    QCOMPARE(key->timestamp(), clock.now());
    QCOMPARE(key->virtualKey(), 0x1B);
    QCOMPARE(key->keyState(), int(HbRecorderEventButtonState::UP));

    const auto desk = HbRecorderEventDeskPtr::create(1, 121, 4, 5, 6, 1050);
    QCOMPARE(desk->eventType(), 121);
    QCOMPARE(desk->controller(), 4);
    QCOMPARE(desk->method(), 5);
    QCOMPARE(desk->position(), 6);
    QCOMPARE(desk->positionHeight(), 1050);

    const auto breakEvent = HbRecorderEventBreakPtr::create(1, 7, 6);
    QCOMPARE(breakEvent->breakType(), 7);
    QCOMPARE(breakEvent->eventType(), 6);

    const auto change = HbRecorderEventSettingChangePtr::create(1, 34, QVariant(1), QVariant(QStringLiteral("2")));
    QCOMPARE(change->setting(), 34);
    QCOMPARE(change->oldValue(), QVariant(1));
    QCOMPARE(change->newValue(), QVariant(QStringLiteral("2")));

    const auto diagnostics = HbRecorderEventDiagnosticsPtr::create(1, 2, 3, QStringLiteral("text"));
    QCOMPARE(diagnostics->eventType(), 2);
    QCOMPARE(diagnostics->event(), 3);
    QCOMPARE(diagnostics->data(), QStringLiteral("text"));

    const auto gadget = HbRecorderEventGadgetDiagnosticsDailyPtr::create(QDate(2025, 5, 4), 1, QStringLiteral("m"),
                                                                         QByteArray("d"));
    QCOMPARE(gadget->date(), QDate(2025, 5, 4));
    QCOMPARE(gadget->deviceId(), 1);
    QCOMPARE(gadget->macAddress(), QStringLiteral("m"));
    QCOMPARE(gadget->data(), QByteArray("d"));
}

void tst_HbRecorderEvent::casts_data()
{
    QTest::addColumn<HbRecorderEventPtr>("event");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<bool>("keyboard");

    QTest::newRow("keyboard") << HbRecorderEventPtr(new HbRecorderEventKeyboard(1, 0, 1, 0x41, 1)) << true << false
                              << true;
    QTest::newRow("mouse") << HbRecorderEventPtr(new HbRecorderEventMouse(1, 0, 1, 0, 0, 0, 0, 0)) << true << true
                           << false;
    QTest::newRow("hid") << HbRecorderEventPtr(new HbRecorderEventHid(1, 0, 1)) << true << false << false;
    QTest::newRow("break") << HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 1)) << false << false << false;
}

void tst_HbRecorderEvent::casts()
{
    QFETCH(HbRecorderEventPtr, event);
    QFETCH(bool, device);
    QFETCH(bool, mouse);
    QFETCH(bool, keyboard);

    QCOMPARE(!qSharedPointerDynamicCast<HbRecorderEventDevice>(event).isNull(), device);
    QCOMPARE(!qSharedPointerDynamicCast<HbRecorderEventMouse>(event).isNull(), mouse);
    QCOMPARE(!qSharedPointerDynamicCast<HbRecorderEventKeyboard>(event).isNull(), keyboard);
}

void tst_HbRecorderEvent::castSharesOwnership()
{
    HbRecorderEventPtr event(new HbRecorderEventKeyboard(1, 0, 1, 0x41, 1));
    const QWeakPointer<HbRecorderEvent> watch = event;
    const HbRecorderEventDevicePtr device = qSharedPointerDynamicCast<HbRecorderEventDevice>(event);
    event.reset();
    QVERIFY(!watch.isNull());   // the narrower pointer keeps it alive
    QCOMPARE(device->type(), int(HbRecorderEventType::KEYBOARD));
}

QM_TEST_GUILESS_MAIN(tst_HbRecorderEvent)
#include "tst_HbRecorderEvent.moc"
