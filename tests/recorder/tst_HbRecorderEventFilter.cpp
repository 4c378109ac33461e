// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventFilter.h"
#include "recorder/HbRecorderEventType.h"

#include <QTest>

namespace {

constexpr int Up = HbRecorderEventButtonState::UP;
constexpr int Down = HbRecorderEventButtonState::DOWN;

// One mouse input: position, button states, wheel.
struct Mouse
{
    int x = 0;
    int y = 0;
    int left = Up;
    int right = Up;
    int wheel = 0;
};

HbRecorderEventPtr mouse(const Mouse &m)
{
    return HbRecorderEventPtr(new HbRecorderEventMouse(1, 1, 1, m.x, m.y, m.left, m.right, m.wheel));
}

HbRecorderEventPtr gadget(const QString &date, const QString &address)
{
    return HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(date, 1, address, QByteArray("{}")));
}

} // namespace

Q_DECLARE_METATYPE(QList<Mouse>)

// Which listener events the recorder passes on.
class tst_HbRecorderEventFilter : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test::TemporaryProfile::current()->noteTestResult(); }

    // Runs first: the last passed mouse values are the process's and never reset.
    void firstMouseEvent();
    void mouseRule_data();
    void mouseRule();
    void gadgetDiagnosticsRule_data();
    void gadgetDiagnosticsRule();
    void otherTypesAlwaysPass_data();
    void otherTypesAlwaysPass();
    void nullEventIsRejected();
    void stateIsSharedByFilters();

private:
    int m_base = 1000;   // each mouse row starts far from where the one before ended
};

void tst_HbRecorderEventFilter::firstMouseEvent()
{
    HbRecorderEventFilter filter;
    QVERIFY(!filter.accept(mouse({-9, -11})));   // within 1 pixel of the start values
    QVERIFY(filter.accept(mouse({-8, -10})));
}

void tst_HbRecorderEventFilter::mouseRule_data()
{
    QTest::addColumn<QList<Mouse>>("inputs");      // offsets from a fresh position
    QTest::addColumn<QList<bool>>("accepted");     // after the first, which is always passed

    QTest::newRow("creeping pointer") << QList<Mouse>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}
                                      << QList<bool>{false, true, false, true};
    QTest::newRow("diagonal jitter") << QList<Mouse>{{0, 0}, {1, 1}, {0, 1}, {-1, -1}}
                                     << QList<bool>{false, false, false};
    QTest::newRow("vertical move") << QList<Mouse>{{0, 0}, {0, -2}} << QList<bool>{true};
    QTest::newRow("wheel at rest") << QList<Mouse>{{0, 0}, {0, 0, Up, Up, 120}, {0, 0, Up, Up, -120}}
                                   << QList<bool>{true, true};
    QTest::newRow("button down then repeat") << QList<Mouse>{{0, 0}, {0, 0, Down}, {0, 0, Down}, {1, 0, Down}}
                                             << QList<bool>{true, false, false};
    QTest::newRow("right button down and up")
        << QList<Mouse>{{0, 0}, {0, 0, Up, Down}, {0, 0, Up, Down}, {0, 0, Up, Up}}
        << QList<bool>{true, false, true};
    QTest::newRow("rejected move is not remembered") << QList<Mouse>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}
                                                     << QList<bool>{false, false, true};
}

void tst_HbRecorderEventFilter::mouseRule()
{
    QFETCH(QList<Mouse>, inputs);
    QFETCH(QList<bool>, accepted);

    HbRecorderEventFilter filter;
    m_base += 1000;
    QList<bool> results;
    for (Mouse input : std::as_const(inputs)) {
        input.x += m_base;
        input.y += m_base;
        results.append(filter.accept(mouse(input)));
    }
    QVERIFY(results.takeFirst());
    QCOMPARE(results, accepted);
}

void tst_HbRecorderEventFilter::gadgetDiagnosticsRule_data()
{
    QTest::addColumn<QString>("date");   // as the gadget gave it
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");

    const QString day = QStringLiteral("2025-05-05");
    QTest::newRow("11 characters") << day << QStringLiteral("aabbccddeef") << true;
    QTest::newRow("10 characters") << day << QStringLiteral("aabbccddee") << true;
    QTest::newRow("9 characters") << day << QStringLiteral("aabbccdde") << false;
    QTest::newRow("no date") << QString() << QStringLiteral("aa:bb:cc:dd:ee:ff") << false;
    // Kept as the gadget gave it, so that the record can be acknowledged.
    QTest::newRow("a day that does not exist") << QStringLiteral("2025-02-30") << QStringLiteral("aa:bb:cc:dd:ee:ff")
                                               << true;
}

void tst_HbRecorderEventFilter::gadgetDiagnosticsRule()
{
    QFETCH(QString, date);
    QFETCH(QString, address);
    QFETCH(bool, accepted);

    QCOMPARE(HbRecorderEventFilter().accept(gadget(date, address)), accepted);
}

void tst_HbRecorderEventFilter::otherTypesAlwaysPass_data()
{
    QTest::addColumn<HbRecorderEventPtr>("event");

    QTest::newRow("keyboard") << HbRecorderEventPtr(new HbRecorderEventKeyboard(1, 1, 1, 0x41, Down));
    QTest::newRow("hid") << HbRecorderEventPtr(new HbRecorderEventHid(1, 1, 1));
    QTest::newRow("desk") << HbRecorderEventPtr(new HbRecorderEventDesk(1, 120, 0, 0, 0, 0));
    QTest::newRow("break") << HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 1));
    QTest::newRow("setting change") << HbRecorderEventPtr(new HbRecorderEventSettingChange(1, 34, 1, 2));
    QTest::newRow("diagnostics") << HbRecorderEventPtr(new HbRecorderEventDiagnostics(1, 1, 2, QString()));
}

void tst_HbRecorderEventFilter::otherTypesAlwaysPass()
{
    QFETCH(HbRecorderEventPtr, event);

    HbRecorderEventFilter filter;
    QVERIFY(filter.accept(event));
    QVERIFY(filter.accept(event));
}

void tst_HbRecorderEventFilter::nullEventIsRejected()
{
    QVERIFY(!HbRecorderEventFilter().accept(HbRecorderEventPtr()));
}

void tst_HbRecorderEventFilter::stateIsSharedByFilters()
{
    HbRecorderEventFilter first;
    HbRecorderEventFilter second;
    QVERIFY(first.accept(mouse({-5000, -5000})));
    QVERIFY(!second.accept(mouse({-5001, -5000})));
}

QM_TEST_GUILESS_MAIN(tst_HbRecorderEventFilter)
#include "tst_HbRecorderEventFilter.moc"
