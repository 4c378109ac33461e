// SPDX-License-Identifier: MIT
#include "rvt/state/SitStandMachine.h"

#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "rvt/state/HbSitStandState.h"

#include <QMetaEnum>
#include <QTest>

using state::SitStandMachine_;

class tst_SitStandMachine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void startsDisabledInStart();
    void canTake_data();
    void canTake();
    void restartAndRestore();
};

void tst_SitStandMachine::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandMachine::startsDisabledInStart()
{
    SitStandMachine_ machine;
    machine.initialize();
    QCOMPARE(machine.id(), int(HbStateMachineType::SITSTAND));
    QCOMPARE(machine.currentStateId(), int(HbSitStandState::START));
    QVERIFY(!machine.isEnabled());
}

void tst_SitStandMachine::canTake_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("result");

    const QMetaEnum states = QMetaEnum::fromType<HbSitStandState::Flag>();
    const QList<int> takeable{HbSitStandState::SITTING, HbSitStandState::STANDING, HbSitStandState::WRONG,
                              HbSitStandState::WARNING, HbSitStandState::WRONG_STANDBY};
    for (int state = HbSitStandState::START; state <= HbSitStandState::DESK_CONFIGURATION; ++state) {
        if (state == HbSitStandState::MAIN)
            continue;
        QTest::addRow("%s", states.valueToKey(state)) << state << true << takeable.contains(state);
        QTest::addRow("%s, disabled", states.valueToKey(state)) << state << false << false;
    }
}

void tst_SitStandMachine::canTake()
{
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(bool, result);

    test::ManualClock clock;
    SitStandMachine_ machine;
    machine.initialize();
    machine.setCurrentStateId(state);
    machine.setEnabled(enabled);
    QCOMPARE(machine.canTake(), result);
}

void tst_SitStandMachine::restartAndRestore()
{
    test::ManualClock clock;
    SitStandMachine_ stored;
    stored.initialize();
    stored.setCurrentStateId(HbSitStandState::STANDING);

    SitStandMachine_ machine;
    machine.initialize();
    machine.deserialize(stored.serialize());
    QCOMPARE(machine.currentStateId(), int(HbSitStandState::STANDING));

    machine.setEnabled(true);
    machine.restart();
    QCOMPARE(machine.currentStateId(), int(HbSitStandState::START));
}

QM_TEST_GUILESS_MAIN(tst_SitStandMachine)
#include "tst_SitStandMachine.moc"
