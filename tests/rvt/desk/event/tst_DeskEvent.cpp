// SPDX-License-Identifier: MIT
// The desk's height as a position class, and desk events as the recorder gets them: the
// method of a change, the zeros of the status codes and the silence while remote.
#include "rvt/desk/DeskEvent.h"

#include "common/FakeDeskDriver.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbSystemSignals.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "rvt/desk/Controller.h"

#include <QSignalSpy>
#include <QTest>

using desk::HbPosition;

namespace {

struct Recorded
{
    int code, controller, method, position, height;
};

} // namespace

class tst_DeskEvent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void classification_data();
    void classification();
    void bandBetweenBeyondTheBoundary_data();
    void bandBetweenBeyondTheBoundary();
    void manualDeskBetweenIsUnknown();
    void noDeskIsUnknown();
    void unlearntHeightsAreUnknown_data();
    void unlearntHeightsAreUnknown();
    void changeMethod_data();
    void changeMethod();
    void handMoveAfterOursIsHardware();
    void statusCodesCarryZeros();
    void remoteDesktopRecordsOnlyStatus();
    void noDriverRecordsZeros();

private:
    QList<Recorded> record(int code);

    std::unique_ptr<desk::Controller_> m_controller;
    QSharedPointer<test::FakeDeskDriver> m_desk;
};

void tst_DeskEvent::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
}

void tst_DeskEvent::init()
{
    m_controller = std::make_unique<desk::Controller_>();
    m_desk = QSharedPointer<test::FakeDeskDriver>::create();
    m_controller->addDriver(desk::HbDeskDrivers::MANUAL, m_desk);
    m_controller->activate();
    QVERIFY(m_controller->isConnected());
}

void tst_DeskEvent::cleanup()
{
    m_controller.reset();
    m_desk.reset();
    HbSystemSignals_::instance()->setForcedDesktopRemote(false);
    HbEnvironment_::instance()->checkDesktopType();
    test::TemporaryProfile::current()->noteTestResult();
}

QList<Recorded> tst_DeskEvent::record(int code)
{
    QList<Recorded> events;
    const auto connection = connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk),
                                    this, [&events](const HbRecorderEventDeskPtr &e) {
                                        events.append({e->eventType(), e->controller(), e->method(), e->position(),
                                                       e->positionHeight()});
                                    });
    desk::recordDeskEvent(code, *m_controller);
    disconnect(connection);
    return events;
}

void tst_DeskEvent::classification_data()
{
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");

    const QList<QPair<int, int>> wide = {
        {720, HbDeskPosition::SITTING},        {721, HbDeskPosition::ABOVESITTING},
        {820, HbDeskPosition::ABOVESITTING},   {821, HbDeskPosition::INBETWEEN},
        {979, HbDeskPosition::INBETWEEN},      {980, HbDeskPosition::BELOWSTANDING},
        {1079, HbDeskPosition::BELOWSTANDING}, {1080, HbDeskPosition::STANDING},
        {1120, HbDeskPosition::STANDING},      {1121, HbDeskPosition::ABOVESTANDING},
        {680, HbDeskPosition::SITTING},        {679, HbDeskPosition::BELOWSITTING},
    };
    for (const auto &[height, expected] : wide)
        QTest::addRow("700/1100 at %d", height) << 700 << 1100 << height << expected;
    QTest::newRow("700/900 at 800") << 700 << 900 << 800 << int(HbDeskPosition::ABOVESITTING);
    QTest::newRow("700/900 at 801") << 700 << 900 << 801 << int(HbDeskPosition::BELOWSTANDING);
    QTest::newRow("700/900 at 879") << 700 << 900 << 879 << int(HbDeskPosition::BELOWSTANDING);
    QTest::newRow("700/940 at 820: no band between") << 700 << 940 << 820 << int(HbDeskPosition::ABOVESITTING);
    QTest::newRow("700/960 at 830: a band between") << 700 << 960 << 830 << int(HbDeskPosition::INBETWEEN);
    QTest::newRow("700/730 at 715: sitting first") << 700 << 730 << 715 << int(HbDeskPosition::SITTING);
    QTest::newRow("standing below sitting, above") << 1100 << 700 << 1200 << int(HbDeskPosition::ABOVESTANDING);
    QTest::newRow("standing below sitting, below") << 1100 << 700 << 900 << int(HbDeskPosition::BELOWSITTING);
}

void tst_DeskEvent::classification()
{
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(int, height);
    QFETCH(int, expected);
    m_desk->setHeights(sitting, standing);
    m_desk->setHeight(height, HbPosition::INBETWEEN);
    QCOMPARE(int(desk::currentDeskPosition(*m_controller)), expected);
}

void tst_DeskEvent::bandBetweenBeyondTheBoundary_data()
{
    QTest::addColumn<int>("standing");           // over a sitting height of 700
    QTest::addColumn<int>("lastAboveSitting");   // the highest height still ABOVESITTING
    QTest::addColumn<QList<int>>("between");     // the heights classed INBETWEEN

    QTest::newRow("200 apart: halfway") << 900 << 800 << QList<int>{};
    QTest::newRow("240 apart: halfway, no band") << 940 << 820 << QList<int>{};
    QTest::newRow("241 apart: no whole millimetre between") << 941 << 820 << QList<int>{};
    QTest::newRow("242 apart: a band of one") << 942 << 820 << QList<int>{821};
    QTest::newRow("250 apart") << 950 << 820 << QList<int>{821, 822, 823, 824, 825, 826, 827, 828, 829};
}

void tst_DeskEvent::bandBetweenBeyondTheBoundary()
{
    QFETCH(int, standing);
    QFETCH(int, lastAboveSitting);
    QFETCH(QList<int>, between);
    const int sitting = 700;
    m_desk->setHeights(sitting, standing);
    // Every height between the two saved ones, beyond their 20 mm.
    for (int height = sitting + 21; height < standing - 20; ++height) {
        m_desk->setHeight(height, HbPosition::INBETWEEN);
        const int expected = height <= lastAboveSitting ? HbDeskPosition::ABOVESITTING
                             : between.contains(height) ? HbDeskPosition::INBETWEEN
                                                        : HbDeskPosition::BELOWSTANDING;
        QVERIFY2(int(desk::currentDeskPosition(*m_controller)) == expected,
                 qPrintable(QStringLiteral("%1 mm: %2").arg(height).arg(int(desk::currentDeskPosition(*m_controller)))));
    }
}

void tst_DeskEvent::manualDeskBetweenIsUnknown()
{
    m_desk->setType(desk::HbDeskDrivers::MANUAL);
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(900, HbPosition::INBETWEEN);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::UNKNOWN);
    // A manual desk's heights are not consulted.
    m_desk->setHeight(0, HbPosition::STANDING);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::STANDING);
    m_desk->setHeight(0, HbPosition::SITTING);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::SITTING);
}

void tst_DeskEvent::noDeskIsUnknown()
{
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(700, HbPosition::INVALID_VALUE);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::UNKNOWN);
    m_desk->setHeight(700, HbPosition::SITTING);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::SITTING);
    m_desk->unload();
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::UNKNOWN);
}

void tst_DeskEvent::unlearntHeightsAreUnknown_data()
{
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("height");

    // A desk driver answers a height it has not learnt as -1, a saved one not set as 0.
    QTest::newRow("sitting height not learnt") << -1 << 1100 << 700;
    QTest::newRow("standing height not learnt") << 700 << -1 << 700;
    QTest::newRow("no saved heights") << 0 << 0 << 700;
    QTest::newRow("height not learnt") << 700 << 1100 << -1;
}

// No class is worked out from a height that is not known: the desk at its sitting height
// is not above a standing height of nothing.
void tst_DeskEvent::unlearntHeightsAreUnknown()
{
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(int, height);
    m_desk->setHeights(sitting, standing);
    m_desk->setHeight(height, HbPosition::SITTING);
    QCOMPARE(m_controller->heightsKnown(), false);
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::UNKNOWN);
    QCOMPARE(record(152).value(0).position, int(HbDeskPosition::UNKNOWN));
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(700, HbPosition::SITTING);
    QVERIFY(m_controller->heightsKnown());
    QCOMPARE(desk::currentDeskPosition(*m_controller), HbDeskPosition::SITTING);
}

void tst_DeskEvent::changeMethod_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("moveMethod");
    QTest::addColumn<int>("method");

    QTest::newRow("155 after our move") << 155 << int(desk::HbMoveMethod::SOFTWARE) << 1;
    QTest::newRow("155 after the desk's controls") << 155 << int(desk::HbMoveMethod::HARDWARE) << 2;
    QTest::newRow("152 after our move") << 152 << int(desk::HbMoveMethod::SOFTWARE) << 1;
    QTest::newRow("152 after the desk's controls") << 152 << int(desk::HbMoveMethod::HARDWARE) << 2;
    QTest::newRow("152 never moved") << 152 << int(desk::HbMoveMethod::NONE) << 0;
    QTest::newRow("156 carries none") << 156 << int(desk::HbMoveMethod::SOFTWARE) << 0;
    QTest::newRow("150 carries none") << 150 << int(desk::HbMoveMethod::HARDWARE) << 0;
}

void tst_DeskEvent::changeMethod()
{
    QFETCH(int, code);
    QFETCH(int, moveMethod);
    QFETCH(int, method);
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(1100, HbPosition::STANDING);
    m_desk->setMoveMethod(desk::HbMoveMethod::Flag(moveMethod));

    const QList<Recorded> events = record(code);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].code, code);
    QCOMPARE(events[0].controller, int(desk::HbDeskDrivers::QUILLMAREN_DESK));
    QCOMPARE(events[0].method, method);
    QCOMPARE(events[0].position, int(HbDeskPosition::STANDING));
    QCOMPARE(events[0].height, 1100);
    // The recorded position tags the input that follows.
    QCOMPARE(HbRecorder_::instance()->deskListener()->position(), int(HbDeskPosition::STANDING));
}

void tst_DeskEvent::handMoveAfterOursIsHardware()
{
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(700, HbPosition::SITTING);
    m_desk->setAction(desk::HbSitStandAction::TO_STANDING);
    m_desk->setMoveMethod(desk::HbMoveMethod::HARDWARE);
    // The stop the sit-stand start sends moves nothing.
    m_controller->stop({}, {});
    QCOMPARE(m_controller->moveMethod(), desk::HbMoveMethod::HARDWARE);

    // The client stands the desk up: the change it made is ours.
    m_controller->moveToStanding({}, {});
    m_desk->arriveStanding();
    QCOMPARE(record(155).value(0).method, 1);
    m_controller->stop({}, {});
    QCOMPARE(record(152).value(0).method, 1);

    // The desk's own controls take it down again.
    m_desk->setMotion(desk::HbMotion::DOWN);
    m_desk->setAction(desk::HbSitStandAction::MANUAL_CONTROL);
    m_desk->setHeight(900, HbPosition::INBETWEEN);
    m_desk->arriveSitting();
    QCOMPARE(m_controller->moveMethod(), desk::HbMoveMethod::HARDWARE);
    const QList<Recorded> events = record(152);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].method, 2);
    QCOMPARE(events[0].position, int(HbDeskPosition::SITTING));
    QCOMPARE(events[0].height, 700);
}

void tst_DeskEvent::statusCodesCarryZeros()
{
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(1100, HbPosition::STANDING);
    m_desk->setMoveMethod(desk::HbMoveMethod::SOFTWARE);
    for (const int code : {100, 101, 110, 120, 121, 130, 140}) {
        const QList<Recorded> events = record(code);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].code, code);
        QCOMPARE(events[0].controller, int(desk::HbDeskDrivers::QUILLMAREN_DESK));
        QCOMPARE(events[0].method, 0);
        QCOMPARE(events[0].position, 0);
        QCOMPARE(events[0].height, 0);
    }
    // Not a status code: it carries the desk.
    QCOMPARE(record(131).value(0).position, int(HbDeskPosition::STANDING));
}

void tst_DeskEvent::remoteDesktopRecordsOnlyStatus()
{
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(700, HbPosition::SITTING);
    HbSystemSignals_::instance()->setForcedDesktopRemote(true);
    HbEnvironment_::instance()->checkDesktopType();
    QVERIFY(HbEnvironment_::instance()->isDesktopRemote());

    for (const int code : {100, 101, 110, 120, 121, 130, 140})
        QCOMPARE(record(code).size(), 1);
    for (const int code : {131, 141, 150, 152, 153, 154, 155, 156, 157, 158, 159})
        QVERIFY2(record(code).isEmpty(), qPrintable(QString::number(code)));
}

void tst_DeskEvent::noDriverRecordsZeros()
{
    m_controller->deactivate();
    const QList<Recorded> events = record(152);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].controller, int(desk::HbDeskDrivers::NONE));
    QCOMPARE(events[0].method, 0);
    QCOMPARE(events[0].position, 0);
    QCOMPARE(events[0].height, 0);
}

QM_TEST_GUILESS_MAIN(tst_DeskEvent)
#include "tst_DeskEvent.moc"
