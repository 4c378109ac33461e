// SPDX-License-Identifier: MIT
#include "rvt/desk/driver/Manual.h"

#include "common/TemporaryProfile.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace desk;

namespace {
// The commands as the desk controller reaches them.
class Driver : public driver::Manual
{
public:
    using Manual::doMoveDown;
    using Manual::doMoveReset;
    using Manual::doMoveToSitting;
    using Manual::doMoveToStanding;
    using Manual::doMoveUp;
    using Manual::doRespondToSave;
    using Manual::doSetDisplayUnits;
    using Manual::doSetSittingHeight;
    using Manual::doSetStandingHeight;
    using Manual::doShowUpdownControls;
    using Manual::doStop;
};

// Counts the callbacks; both must run before the command returns.
struct Answers {
    // Two separate counts, so that a test can tell a command answered twice, or answered both
    // ways, from one answered once.
    int success = 0;
    int failure = 0;
    // The callback holds a pointer to this object, so the Answers must stay alive and in place for
    // as long as a driver may call it.
    driver::Base::Callback onSuccess() { return [this] { ++success; }; }
    driver::Base::Callback onFailure() { return [this] { ++failure; }; }
};

using Command = std::function<void(Driver &, Answers &)>;
} // namespace

// Lets QTest::addColumn and QFETCH carry the std::function in a QVariant. The macro specializes a
// Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class tst_DeskDriverManual : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void construction();
    void loadAndUnload();
    void commandsSucceedAtOnce_data();
    void commandsSucceedAtOnce();
    void movesToSavedHeights();
    void moveTwiceAnnouncesOnce();
    void newSittingHeightWaitsForNextMove();
    void displayUnits();
};

void tst_DeskDriverManual::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Checks the values of a driver that was never loaded. They are usable already: in between, with
// standing as the next step, and not the invalid values of a missing desk.
void tst_DeskDriverManual::construction()
{
    Driver driver;
    QCOMPARE(driver.driverType(), HbDeskDrivers::MANUAL);
    QCOMPARE(driver.displayName(), QStringLiteral("Manual desk"));
    // The flag is wrapped in Options because QCOMPARE wants both sides to have the same type.
    QCOMPARE(driver.features(), HbFeature::Options(HbFeature::POSITION_DISPLAY));
    QVERIFY(!driver.hasFeature(HbFeature::POSITION_CONTROL));
    QCOMPARE(driver.moveMethod(), HbMoveMethod::HARDWARE);
    QVERIFY(!driver.isLoaded());
    QVERIFY(!driver.isConnected());

    QCOMPARE(driver.position(), HbPosition::INBETWEEN);
    QCOMPARE(driver.sitStandAction(), HbSitStandAction::TO_STANDING);
    // Zero stands for heights nobody has set yet; the driver does not make up defaults for them.
    QCOMPARE(driver.height(), 0);
    QCOMPARE(driver.sittingHeight(), 0);
    QCOMPARE(driver.standingHeight(), 0);
    QCOMPARE(driver.motion(), HbMotion::STOP);
    QCOMPARE(driver.collisionDetected(), HbCollision::NONE);
    // With no hardware limits to check against, both heights can be saved from the start, and the
    // reasons agree with that: NONE.
    QVERIFY(driver.sittingHeightSavable());
    QVERIFY(driver.standingHeightSavable());
    QCOMPARE(driver.sittingHeightSaveReason(), HbSitStandSaveReason::NONE);
    QCOMPARE(driver.standingHeightSaveReason(), HbSitStandSaveReason::NONE);
}

void tst_DeskDriverManual::loadAndUnload()
{
    Driver driver;
    QSignalSpy connected(&driver, &driver::Base::connected);
    QSignalSpy disconnected(&driver, &driver::Base::disconnected);
    Answers answers;
    // The move comes before load() on purpose: commands work on an unloaded driver, and the
    // position they leave must still be there after load, unload and load again.
    driver.doMoveToStanding(answers.onSuccess(), answers.onFailure());

    QVERIFY(driver.load());
    QVERIFY(driver.isLoaded());
    QVERIFY(driver.isConnected());
    driver.unload();
    QVERIFY(!driver.isLoaded());
    QVERIFY(!driver.isConnected());
    QVERIFY(driver.load());
    // Being connected simply follows being loaded here, and none of the three calls announces it.
    // A listener that waits for these signals would hear nothing from the manual driver.
    QVERIFY(connected.isEmpty());
    QVERIFY(disconnected.isEmpty());
    // The position lives as long as the driver.
    QCOMPARE(driver.position(), HbPosition::STANDING);
}

// The rows share one set of expectations: success at once, no signal and no change of position.
// doMoveToSitting and doMoveToStanding are left out because they do change the position and
// announce a height; movesToSavedHeights covers them. Lambdas wrap the calls because the commands
// take different arguments.
void tst_DeskDriverManual::commandsSucceedAtOnce_data()
{
    QTest::addColumn<Command>("command");

    QTest::newRow("doMoveUp") << Command([](Driver &d, Answers &a) { d.doMoveUp(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveDown") << Command([](Driver &d, Answers &a) { d.doMoveDown(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveReset")
        << Command([](Driver &d, Answers &a) { d.doMoveReset(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doStop") << Command([](Driver &d, Answers &a) { d.doStop(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doShowUpdownControls")
        << Command([](Driver &d, Answers &a) { d.doShowUpdownControls(true, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doRespondToSave") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::SAVE_SITTING, a.onSuccess(), a.onFailure());
    });
    QTest::newRow("doSetSittingHeight")
        << Command([](Driver &d, Answers &a) { d.doSetSittingHeight(720, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doSetStandingHeight")
        << Command([](Driver &d, Answers &a) { d.doSetStandingHeight(1100, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doSetDisplayUnits") << Command([](Driver &d, Answers &a) {
        d.doSetDisplayUnits(HbHeightDisplayUnits::CM, a.onSuccess(), a.onFailure());
    });
}

void tst_DeskDriverManual::commandsSucceedAtOnce()
{
    QFETCH(Command, command);

    Driver driver;
    QVERIFY(driver.load());
    QSignalSpy height(&driver, &driver::Base::heightChanged);
    QSignalSpy sitting(&driver, &driver::Base::sittingHeightChanged);
    QSignalSpy standing(&driver, &driver::Base::standingHeightChanged);
    QSignalSpy action(&driver, &driver::Base::sitStandActionChanged);
    QSignalSpy units(&driver, &driver::Base::displayUnitsChanged);

    Answers answers;
    command(driver, answers);
    // Checked straight after the call with no event loop in between, so a callback that was queued
    // for later would fail here.
    QCOMPARE(answers.success, 1);
    QCOMPARE(answers.failure, 0);
    // Nothing announced: the stored values are read when needed.
    QVERIFY(height.isEmpty());
    QVERIFY(sitting.isEmpty());
    QVERIFY(standing.isEmpty());
    QVERIFY(action.isEmpty());
    QVERIFY(units.isEmpty());
    // Holds for the up, down and reset rows too: the driver accepts the command but moves nothing.
    // After doSetSittingHeight(720) the height is likewise still 0, since a saved height counts
    // only from a move on.
    QCOMPARE(driver.position(), HbPosition::INBETWEEN);
    QCOMPARE(driver.height(), 0);
    QCOMPARE(driver.motion(), HbMotion::STOP);
}

// Walks the desk up and down once: with 720 and 1100 saved, the move to standing gives height 1100
// and the move to sitting gives 720, each with one heightChanged.
void tst_DeskDriverManual::movesToSavedHeights()
{
    Driver driver;
    Answers answers;
    driver.doSetSittingHeight(720, answers.onSuccess(), answers.onFailure());
    driver.doSetStandingHeight(1100, answers.onSuccess(), answers.onFailure());
    QSignalSpy height(&driver, &driver::Base::heightChanged);
    QSignalSpy action(&driver, &driver::Base::sitStandActionChanged);

    driver.doMoveToStanding(answers.onSuccess(), answers.onFailure());
    QCOMPARE(height.size(), 1);
    QCOMPARE(driver.position(), HbPosition::STANDING);
    QCOMPARE(driver.height(), 1100);
    // The action offered is the opposite of the position reached. It changes with the move, yet
    // sitStandActionChanged stays silent, so a listener has to read it again on heightChanged.
    QCOMPARE(driver.sitStandAction(), HbSitStandAction::TO_SITTING);

    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(height.size(), 2);
    QCOMPARE(driver.position(), HbPosition::SITTING);
    QCOMPARE(driver.height(), 720);
    QCOMPARE(driver.sitStandAction(), HbSitStandAction::TO_STANDING);

    QVERIFY(action.isEmpty());
    // Two saved heights and two moves, each answered once.
    QCOMPARE(answers.success, 4);
    QCOMPARE(answers.failure, 0);
}

// No height is saved, so the height is 0 before and after the first move, yet heightChanged comes
// once: the change of position from INBETWEEN to SITTING triggers it, not a different number. The
// second move finds the desk sitting already, announces nothing and still succeeds.
void tst_DeskDriverManual::moveTwiceAnnouncesOnce()
{
    Driver driver;
    Answers answers;
    QSignalSpy height(&driver, &driver::Base::heightChanged);
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(height.size(), 1);
    QCOMPARE(answers.success, 2);
}

void tst_DeskDriverManual::newSittingHeightWaitsForNextMove()
{
    Driver driver;
    Answers answers;
    driver.doSetSittingHeight(700, answers.onSuccess(), answers.onFailure());
    driver.doSetStandingHeight(1050, answers.onSuccess(), answers.onFailure());
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(driver.height(), 700);

    // Saving stores 740 but does not move a desk that already sits at 700.
    driver.doSetSittingHeight(740, answers.onSuccess(), answers.onFailure());
    QCOMPARE(driver.sittingHeight(), 740);
    QCOMPARE(driver.height(), 700);
    // Asking for the position the desk is in does nothing, so even this does not pick up the 740.
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(driver.height(), 700);

    // Leaving the position and coming back makes the driver read the saved height again: 700
    // becomes 1050, then 740.
    driver.doMoveToStanding(answers.onSuccess(), answers.onFailure());
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(driver.height(), 740);
}

void tst_DeskDriverManual::displayUnits()
{
    Driver driver;
    // The driver starts in inches although CM is the enumeration's zero, so a zeroed member would
    // not pass. Setting CM afterwards is therefore a visible change.
    QCOMPARE(driver.displayUnits(), HbHeightDisplayUnits::INCH);
    Answers answers;
    driver.doSetDisplayUnits(HbHeightDisplayUnits::CM, answers.onSuccess(), answers.onFailure());
    QCOMPARE(driver.displayUnits(), HbHeightDisplayUnits::CM);
}

QM_TEST_GUILESS_MAIN(tst_DeskDriverManual)
#include "tst_DeskDriverManual.moc"
