// SPDX-License-Identifier: MIT
#include "rvt/desk/driver/Base.h"

#include "common/TemporaryProfile.h"

#include <QMetaEnum>
#include <QTest>

using namespace desk;

namespace {
// The least driver: what the base itself holds.
class Bare : public driver::Base
{
public:
    // Fails without side effects, so a test that calls load() on this driver sees what the base
    // keeps across a failed load.
    bool load() override { return false; }
    void unload() override {}
    HbHeightDisplayUnits::Flag displayUnits() const override { return HbHeightDisplayUnits::INVALID_VALUE; }
    bool standingHeightSavable() const override { return false; }
    bool sittingHeightSavable() const override { return false; }
    HbSitStandSaveReason::Flag standingHeightSaveReason() const override { return HbSitStandSaveReason::DISCONNECTED; }
    HbSitStandSaveReason::Flag sittingHeightSaveReason() const override { return HbSitStandSaveReason::DISCONNECTED; }
    int height() const override { return -1; }
    HbMotion::Flag motion() const override { return HbMotion::INVALID_VALUE; }
    HbPosition::Flag position() const override { return HbPosition::INVALID_VALUE; }
    int standingHeight() const override { return -1; }
    int sittingHeight() const override { return -1; }
    HbSitStandAction::Flag sitStandAction() const override { return HbSitStandAction::INVALID_VALUE; }
    HbCollision::Flag collisionDetected() const override { return HbCollision::INVALID_VALUE; }

protected:
    // Each command runs the failure callback before it returns and leaves the success callback
    // unnamed, so a caller gets its answer within the call and needs no event loop.
    void doMoveUp(Callback, Callback failure) override { failure(); }
    void doMoveDown(Callback, Callback failure) override { failure(); }
    void doMoveReset(Callback, Callback failure) override { failure(); }
    void doMoveToStanding(Callback, Callback failure) override { failure(); }
    void doMoveToSitting(Callback, Callback failure) override { failure(); }
    void doStop(Callback, Callback failure) override { failure(); }
    void doSetSittingHeight(int, Callback, Callback failure) override { failure(); }
    void doSetStandingHeight(int, Callback, Callback failure) override { failure(); }
    void doShowUpdownControls(bool, Callback, Callback failure) override { failure(); }
    void doSetDisplayUnits(HbHeightDisplayUnits::Flag, Callback, Callback failure) override { failure(); }
    void doRespondToSave(HbSitStandSaveResponse::Flag, Callback, Callback failure) override { failure(); }
};

// Turns an enumeration into "NAME=value" texts in the order of the meta-object, for example
// "STOP=0" for HbMotion. Since the result is compared as a list, a renamed, renumbered, added or
// moved key each makes a comparison fail.
QStringList keys(const QMetaEnum &meta)
{
    QStringList result;
    for (int i = 0; i < meta.keyCount(); ++i)
        result.append(QStringLiteral("%1=%2").arg(QLatin1String(meta.key(i))).arg(meta.value(i)));
    return result;
}
} // namespace

// Pins down what the desk code shares with its drivers: names, numbers and order of the
// enumerations, and the state a driver has before a subclass adds anything. The enumeration tests
// need no driver; the other two build a Bare one on the stack, so no state passes between them.
class tst_DeskDriverBase : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void enumerations_data();
    void enumerations();
    void featureKeys();
    void construction();
    void moveMethodStays();
};

// Qt Test calls this after each test function and after each row of a data-driven one, also when
// the test has failed.
void tst_DeskDriverBase::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DeskDriverBase::enumerations_data()
{
    QTest::addColumn<QMetaEnum>("meta");
    QTest::addColumn<QStringList>("expected");

    // In the order the meta-object lists them: the text form other parts parse.
    QTest::newRow("HbPosition") << QMetaEnum::fromType<HbPosition::Flag>()
                                << QStringList{"INVALID_VALUE=-1", "SITTING=1", "STANDING=2", "INBETWEEN=3",
                                               "BELOWSITTING=4", "ABOVESTANDING=5"};
    QTest::newRow("HbMotion") << QMetaEnum::fromType<HbMotion::Flag>()
                              << QStringList{"INVALID_VALUE=-1", "STOP=0", "UP=1", "DOWN=2", "RESET=3"};
    QTest::newRow("HbSitStandAction")
        << QMetaEnum::fromType<HbSitStandAction::Flag>()
        << QStringList{"INVALID_VALUE=-1", "NONE=0", "TO_SITTING=1", "TO_STANDING=2", "PAUSE=3", "SAVE_SITTING=4",
                       "SAVE_STANDING=5", "SHOW_SITTING_INFO=6", "SHOW_STANDING_INFO=7", "MANUAL_CONTROL=8",
                       "RESET_DESK=9"};
    // Down comes before up here, while HbMotion has UP=1 and DOWN=2. A cast between the two would
    // turn the direction round: HbMotion::UP is 1, which here means GOING_DOWN.
    QTest::newRow("HbCollision") << QMetaEnum::fromType<HbCollision::Flag>()
                                 << QStringList{"INVALID_VALUE=-1", "NONE=0", "GOING_DOWN=1", "GOING_UP=2"};
    QTest::newRow("HbHeightDisplayUnits") << QMetaEnum::fromType<HbHeightDisplayUnits::Flag>()
                                          << QStringList{"INVALID_VALUE=-1", "CM=0", "INCH=1"};
    QTest::newRow("HbSitStandSaveReason")
        << QMetaEnum::fromType<HbSitStandSaveReason::Flag>()
        << QStringList{"INVALID_VALUE=-1", "NONE=0", "ABOVE_MAX=1", "BELOW_MIN=2", "WRONG_SIDE=3", "TOO_CLOSE=4",
                       "DISCONNECTED=5"};
    // Zero is a real answer here, SAVE_SITTING, so a zeroed value cannot stand for "no answer";
    // that is -1. The numbers also differ from the actions of the same names, where SAVE_SITTING
    // is 4.
    QTest::newRow("HbSitStandSaveResponse")
        << QMetaEnum::fromType<HbSitStandSaveResponse::Flag>()
        << QStringList{"INVALID_VALUE=-1", "SAVE_SITTING=0", "SAVE_STANDING=1", "CANCEL_SAVE=2", "TOGGLE_SETTING=3"};
    QTest::newRow("HbMoveMethod") << QMetaEnum::fromType<HbMoveMethod::Flag>()
                                  << QStringList{"INVALID_VALUE=-1", "NONE=0", "HARDWARE=1", "SOFTWARE=2"};
    // The keys are not in numeric order: NONE is 101 and comes before MANUAL, which is 0. Sorting
    // the enumeration by number would break this row.
    QTest::newRow("HbDeskDrivers")
        << QMetaEnum::fromType<HbDeskDrivers::Flag>()
        << QStringList{"INVALID_VALUE=-1", "NONE=101", "MANUAL=0", "QUILLMAREN_DESK=3", "VIRTUAL_DESK=99"};
}

void tst_DeskDriverBase::enumerations()
{
    QFETCH(QMetaEnum, meta);
    QFETCH(QStringList, expected);
    QCOMPARE(keys(meta), expected);
}

void tst_DeskDriverBase::featureKeys()
{
    // The type is the flag set, not a plain enumeration, which is why isFlag() must hold. Its
    // values are single bits, from 1 up to 32, so that features can be combined by OR.
    const QMetaEnum meta = QMetaEnum::fromType<HbFeature::Options>();
    QVERIFY(meta.isFlag());
    QCOMPARE(keys(meta), (QStringList{"POSITION_CONTROL=1", "POSITION_TRACK=2", "POSITION_DISPLAY=4",
                                      "MOTION_TRACK=8", "CALIBRATED=16", "SPEED_CONTROL=32"}));
    // The text follows the order of declaration, not the order of the operands: 4 | 1 gives 5,
    // which is written with POSITION_CONTROL (1) first.
    QCOMPARE(meta.valueToKeys(HbFeature::POSITION_DISPLAY | HbFeature::POSITION_CONTROL),
             QByteArray("POSITION_CONTROL|POSITION_DISPLAY"));
}

void tst_DeskDriverBase::construction()
{
    Bare driver;
    // Type 0 is the manual driver, not the absence of one.
    QCOMPARE(driver.driverType(), HbDeskDrivers::MANUAL);
    // NONE is 101, so code that tests the type for zero to find out whether there is a driver
    // would take the manual one for none.
    QVERIFY(driver.driverType() != HbDeskDrivers::NONE);
    QVERIFY(driver.displayName().isEmpty());
    QVERIFY(!driver.isLoaded());
    QVERIFY(!driver.isConnected());
    // No features and no move method: a subclass has to set both itself, as the base claims no
    // ability on its behalf.
    QCOMPARE(int(driver.features()), 0);
    QCOMPARE(driver.moveMethod(), HbMoveMethod::NONE);
}

void tst_DeskDriverBase::moveMethodStays()
{
    // The move method is set from outside and belongs to the driver object, not to a loaded state.
    // It must survive a load that fails and an unload without a load before it; Bare does nothing
    // in either, so the value checked at the end is the base's own.
    Bare driver;
    driver.setMoveMethod(HbMoveMethod::SOFTWARE);
    QVERIFY(!driver.load());
    driver.unload();
    QCOMPARE(driver.moveMethod(), HbMoveMethod::SOFTWARE);
}

QM_TEST_GUILESS_MAIN(tst_DeskDriverBase)
#include "tst_DeskDriverBase.moc"
