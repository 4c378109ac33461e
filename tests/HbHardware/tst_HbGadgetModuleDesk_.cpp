// SPDX-License-Identifier: MIT
// The desk module against our simulated gadget over TCP: its initialisation chain, its
// cache kept by events, and its commands as they reach the gadget.
#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"

#include "GadgetLink.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using detail::modules::HbGadgetModuleDesk_;

Q_DECLARE_METATYPE(HbGadgetModuleDeskError::Flag)

namespace {

const QString kGet = QStringLiteral("get_parameter");
const QString kSet = QStringLiteral("set_parameter");

// The order is part of the test: it is compared with the requests as the gadget received them. A
// step added to the module's chain has to be added here at the same place, and chainFailures()
// then gets its row by itself.
const QStringList kChain {QStringLiteral("DeskStatus"),     QStringLiteral("DeskHeight"),
                          QStringLiteral("DeskPosition"),   QStringLiteral("DeskMotion"),
                          QStringLiteral("DeskErrors"),     QStringLiteral("DeskSitstandAction"),
                          QStringLiteral("DeskCollision"),  QStringLiteral("DeskHeightsSavable")};

// Counts the callbacks of one or more commands. The errors are kept as numbers in order of
// arrival, so a test can compare them as a plain list.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    QList<int> errors;
    int total() const { return successes + failures; }
    // The returned callback holds a pointer to this object, so an Outcome must stay where it is
    // while a command is pending; copying it would leave the counts in the original.
    HbGadgetModuleDesk_::Success success()
    {
        return [this] { ++successes; };
    }
    HbGadgetModuleDesk_::Failure failure()
    {
        return [this](HbGadgetModuleDeskError::Flag error) {
            ++failures;
            errors << int(error);
        };
    }
};

// Runs the chain on a fresh link; returns 1 for success, -1 for failure.
int initialise(test::GadgetLink &link, HbGadgetModuleDesk_ &desk)
{
    // Stays 0 if neither callback comes within five seconds, which matches neither expected value
    // and so fails the caller's comparison.
    int outcome = 0;
    desk.initialise([&outcome] { outcome = 1; }, [&outcome] { outcome = -1; });
    QTest::qWaitFor([&outcome] { return outcome != 0; }, 5000);
    return outcome;
}

// Only the named answers are replaced; the simulator keeps its usual ones for the rest.
QJsonObject withParameters(const QJsonObject &parameters)
{
    return {{QStringLiteral("parameters"), parameters}};
}

} // namespace

class tst_HbGadgetModuleDesk_ : public QObject
{
    Q_OBJECT
private slots:
    void chainFillsCache();
    void noDeskAsksOnlyStatus();
    void chainFailures_data();
    void chainFailures();
    void events_data();
    void events();
    void equalEventsEmitTwice();
    void commands_data();
    void commands();
    void commandFailures_data();
    void commandFailures();
    void unansweredCommandClosesLink();
    void freshKeyWaitsForMoveToEnd_data();
    void freshKeyWaitsForMoveToEnd();
    void writtenHeightsBecomeKnown_data();
    void writtenHeightsBecomeKnown();
    void hookUpConnectsByName();
};

void tst_HbGadgetModuleDesk_::chainFillsCache()
{
    test::GadgetLink link;
    // The second error has no number and must be read as 0. Too_Close is in mixed case to show
    // that reason keys are matched without regard to case.
    QVERIFY(link.start(withParameters(
        {{"DeskErrors", QJsonArray {QJsonObject {{"number", 4}, {"code", "E04"}}, QJsonObject {{"code", "HOT"}}}},
         {"DeskHeightsSavable", QJsonObject {{"standing", true}, {"sitting", false}, {"standing_reason", "none"},
                                             {"sitting_reason", "Too_Close"}}}})));
    HbGadgetModuleDesk_ desk(link.link.get());
    // Attached before the chain runs, since a spy sees only what is emitted after it was made.
    QSignalSpy heights(&desk, &HbGadgetModuleDesk_::heightEvent);
    QCOMPARE(initialise(link, desk), 1);
    QCOMPARE(link.argumentsAfterCore(), kChain);
    QCOMPARE(heights.count(), 0);   // the chain emits nothing

    QVERIFY(desk.status().connected);
    // This and the height, position, motion and action below come from the simulator's usual
    // answers, as the scenario replaces only the errors and the savable heights.
    QCOMPARE(desk.status().controller, QStringLiteral("SimDesk"));
    QCOMPARE(desk.height(), 720);
    QCOMPARE(desk.position(), HbGadgetModuleDeskPosition::SITTING);
    QCOMPARE(desk.motion(), HbGadgetModuleDeskMotion::STOP);
    QCOMPARE(desk.deskErrors().size(), 2);
    QCOMPARE(desk.deskErrors().at(0).number, 4);
    QCOMPARE(desk.deskErrors().at(0).code, QStringLiteral("E04"));
    QCOMPARE(desk.deskErrors().at(1).number, 0);
    QCOMPARE(desk.action(), HbGadgetModuleDeskAction::TO_STANDING);
    QCOMPARE(desk.collisionDetected(), HbGadgetModuleDeskCollision::NONE);
    QVERIFY(desk.heightsSavable().standing);
    QVERIFY(!desk.heightsSavable().sitting);
    QCOMPARE(desk.heightsSavable().standingReason, HbGadgetModuleDeskSavableReason::NONE);
    QCOMPARE(desk.heightsSavable().sittingReason, HbGadgetModuleDeskSavableReason::TOO_CLOSE);
    // The display units are not among the requests in kChain, so this is the value the module
    // holds without having asked the gadget.
    QCOMPARE(desk.displayUnits(), HbGadgetModuleDeskDisplayUnits::CM);
}

// A gadget without a desk is not a failure: the chain ends successfully after its first answer and
// leaves the other seven requests out.
void tst_HbGadgetModuleDesk_::noDeskAsksOnlyStatus()
{
    test::GadgetLink link;
    QVERIFY(link.start(withParameters({{"DeskStatus", QJsonObject {{"connected", false}, {"controller", "none"}}}})));
    HbGadgetModuleDesk_ desk(link.link.get());
    QCOMPARE(initialise(link, desk), 1);
    // The success callback alone would not reveal a request sent after it, so the link gets a
    // moment before the requests are compared.
    QTest::qWait(50);
    QCOMPARE(link.argumentsAfterCore(), QStringList {QStringLiteral("DeskStatus")});
    QVERIFY(!desk.status().connected);
}

void tst_HbGadgetModuleDesk_::chainFailures_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("asked");

    // One row for each step. If DeskPosition, at index 2, is refused, the outcome is -1 and the
    // requests are the first three: the refused step itself was still asked, but nothing after it.
    for (int step = 0; step < kChain.size(); ++step) {
        const QString name = kChain.at(step);
        // Only a refused error list is tolerated.
        const bool tolerated = name == QLatin1String("DeskErrors");
        QTest::newRow(qPrintable(name)) << name << (tolerated ? 1 : -1) << (tolerated ? kChain : kChain.mid(0, step + 1));
    }
}

void tst_HbGadgetModuleDesk_::chainFailures()
{
    QFETCH(QString, refused);
    QFETCH(int, outcome);
    QFETCH(QStringList, asked);

    test::GadgetLink link;
    QVERIFY(link.start({{"faults", QJsonArray {test::fault(kGet, refused, QStringLiteral("refuse"))}}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    QCOMPARE(initialise(link, desk), outcome);
    // Gives a chain that wrongly went on after the refusal time to show its next request.
    QTest::qWait(50);
    QCOMPARE(link.argumentsAfterCore(), asked);
    if (refused == QLatin1String("DeskErrors"))
        QVERIFY(desk.deskErrors().isEmpty());
}

// The signal column holds the text made by SIGNAL(), which selects the spy and also decides how
// the expected value is read: a number, an error count, a connected flag or a reason. An empty
// signal means the event must cause no emission.
void tst_HbGadgetModuleDesk_::events_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("height") << "DeskHeight" << QJsonValue(815) << QByteArray(SIGNAL(heightEvent(int))) << QVariant(815);
    // A value that can't be read as a whole number doesn't suppress the signal; it is reported as
    // 0. The same goes for text and for numbers beyond 32 bits.
    QTest::newRow("height not whole: 0") << "DeskHeight" << QJsonValue(81.5) << QByteArray(SIGNAL(heightEvent(int)))
                                         << QVariant(0);
    QTest::newRow("height as text: 0") << "DeskHeight" << QJsonValue("tall") << QByteArray(SIGNAL(heightEvent(int)))
                                       << QVariant(0);
    QTest::newRow("height beyond 32 bits: 0") << "DeskHeight" << QJsonValue(5e10) << QByteArray(SIGNAL(heightEvent(int)))
                                              << QVariant(0);
    // Millimetres in 16 bits on the wire: anything else is held to that range.
    QTest::newRow("height below 0: 0") << "DeskHeight" << QJsonValue(-2147483648.0) << QByteArray(SIGNAL(heightEvent(int)))
                                       << QVariant(0);
    // Reading and limiting are two steps. 2147483647 still fits 32 bits, so it is read and then
    // limited to 65535, whereas 5e10 above can't be read at all and gives 0.
    QTest::newRow("height above 16 bits: 65535") << "DeskHeight" << QJsonValue(2147483647)
                                                 << QByteArray(SIGNAL(heightEvent(int))) << QVariant(65535);
    QTest::newRow("standing height above 16 bits: 65535") << "DeskStandingHeight" << QJsonValue(70000)
                                                          << QByteArray(SIGNAL(standingHeightEvent(int))) << QVariant(65535);
    QTest::newRow("sitting height below 0: 0") << "DeskSittingHeight" << QJsonValue(-1)
                                               << QByteArray(SIGNAL(sittingHeightEvent(int))) << QVariant(0);
    QTest::newRow("position lower case")
        << "DeskPosition" << QJsonValue("in_between")
        << QByteArray(SIGNAL(positionEvent(HbGadgetModuleDeskPosition::Flag))) << QVariant(2);
    QTest::newRow("motion mixed case") << "DeskMotion" << QJsonValue("Down")
                                       << QByteArray(SIGNAL(motionEvent(HbGadgetModuleDeskMotion::Flag))) << QVariant(2);
    // An unknown key still emits, with -1, so receivers have to be ready for a value outside the
    // named ones.
    QTest::newRow("collision unknown key: -1")
        << "DeskCollision" << QJsonValue("sideways")
        << QByteArray(SIGNAL(collisionEvent(HbGadgetModuleDeskCollision::Flag))) << QVariant(-1);
    QTest::newRow("collision not text: -1")
        << "DeskCollision" << QJsonValue(1) << QByteArray(SIGNAL(collisionEvent(HbGadgetModuleDeskCollision::Flag)))
        << QVariant(-1);
    QTest::newRow("action") << "DeskSitstandAction" << QJsonValue("save_standing")
                            << QByteArray(SIGNAL(actionEvent(HbGadgetModuleDeskAction::Flag))) << QVariant(5);
    QTest::newRow("display units") << "DeskDisplayUnits" << QJsonValue("inch")
                                   << QByteArray(SIGNAL(displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag)))
                                   << QVariant(1);
    QTest::newRow("standing height") << "DeskStandingHeight" << QJsonValue(1150)
                                     << QByteArray(SIGNAL(standingHeightEvent(int))) << QVariant(1150);
    QTest::newRow("sitting height") << "DeskSittingHeight" << QJsonValue(700)
                                    << QByteArray(SIGNAL(sittingHeightEvent(int))) << QVariant(700);
    QTest::newRow("errors: empty list") << "DeskErrors" << QJsonValue(QJsonArray())
                                        << QByteArray(SIGNAL(deskErrorsEvent(HbGadgetModuleDesk::DeskErrors)))
                                        << QVariant(0);
    // A value of the wrong type counts as an empty list, so it clears the errors held before.
    QTest::newRow("errors: not an array") << "DeskErrors" << QJsonValue("E04")
                                          << QByteArray(SIGNAL(deskErrorsEvent(HbGadgetModuleDesk::DeskErrors)))
                                          << QVariant(0);
    QTest::newRow("errors: two") << "DeskErrors"
                                 << QJsonValue(QJsonArray {QJsonObject {{"number", 1}}, QJsonObject {{"number", 2}}})
                                 << QByteArray(SIGNAL(deskErrorsEvent(HbGadgetModuleDesk::DeskErrors))) << QVariant(2);
    QTest::newRow("status: desk gone") << "DeskStatus" << QJsonValue(QJsonObject {{"connected", false}})
                                       << QByteArray(SIGNAL(statusEvent(HbGadgetModuleDesk::Status))) << QVariant(false);
    // Here 1 is the number of the standing reason above_max. The sitting reason is left out on
    // purpose, and events() checks that it becomes -1.
    QTest::newRow("heights savable: reasons")
        << "DeskHeightsSavable" << QJsonValue(QJsonObject {{"standing_reason", "above_max"}})
        << QByteArray(SIGNAL(heightsSavableEvent(HbGadgetModuleDesk::HeightsSavable))) << QVariant(1);
    // The two ignored rows give no signal; the marker event that follows shows that the module
    // went on handling events.
    QTest::newRow("sitting command echo: ignored") << "DeskSitting" << QJsonValue(true) << QByteArray() << QVariant();
    QTest::newRow("other module: ignored") << "LightLevel" << QJsonValue(3) << QByteArray() << QVariant();
}

void tst_HbGadgetModuleDesk_::events()
{
    QFETCH(QString, argument);
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, signal);
    QFETCH(QVariant, expected);

    // The row's event is due at 300 and the marker at 400, which leaves time to create the module
    // and the spies and fixes the order of the two.
    const QJsonObject event {{"after", 300}, {"argument", argument}, {"value", value}};
    test::GadgetLink link;
    HbGadgetModuleDesk_ *desk = nullptr;
    // The module exists before the event comes: made on the link while it is being opened.
    QVERIFY(link.start({{"events", QJsonArray {event, QJsonObject {{"after", 400}, {"argument", "DeskHeight"}, {"value", 4321}}}}}));
    // Held by pointer so that it can be deleted explicitly at the end, while the link it was given
    // still exists.
    desk = new HbGadgetModuleDesk_(link.link.get());
    QList<QList<QVariant>> emitted;
    // The spies are created in this order, so an index in this list is also the index of the
    // matching spy. The texts must equal those in events_data() exactly, or the lookup finds
    // nothing.
    const QList<QByteArray> all {SIGNAL(heightEvent(int)),
                                 SIGNAL(positionEvent(HbGadgetModuleDeskPosition::Flag)),
                                 SIGNAL(motionEvent(HbGadgetModuleDeskMotion::Flag)),
                                 SIGNAL(deskErrorsEvent(HbGadgetModuleDesk::DeskErrors)),
                                 SIGNAL(statusEvent(HbGadgetModuleDesk::Status)),
                                 SIGNAL(standingHeightEvent(int)),
                                 SIGNAL(sittingHeightEvent(int)),
                                 SIGNAL(actionEvent(HbGadgetModuleDeskAction::Flag)),
                                 SIGNAL(collisionEvent(HbGadgetModuleDeskCollision::Flag)),
                                 SIGNAL(heightsSavableEvent(HbGadgetModuleDesk::HeightsSavable)),
                                 SIGNAL(displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag))};
    // A QSignalSpy can't be copied, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray &name : all)
        spies.push_back(std::make_unique<QSignalSpy>(desk, name.constData()));
    // The marker event (height 4321) ends every row.
    QTRY_VERIFY(desk->height() == 4321);
    // Counting over all the signals also catches an event that wrongly triggers a second,
    // unrelated one.
    int total = 0;
    for (const auto &spy : spies)
        total += int(spy->count());
    const int own = int(all.indexOf(signal));
    // Handled before the index is used, because an empty name isn't in the list and indexOf()
    // gives -1 for it.
    if (signal.isEmpty()) {
        QCOMPARE(total, 1);   // the marker only
        delete desk;
        return;
    }
    // The row's own signal plus the marker. In a height row both come from heightEvent, so its spy
    // then holds two entries.
    QCOMPARE(total, 2);
    QSignalSpy &spy = *spies.at(size_t(own));
    QVERIFY(spy.count() >= 1);
    // The first entry belongs to the row, as the marker arrives later. For the height rows this is
    // the only place to check the value: by now the cached height is 4321.
    const QVariant argument0 = spy.at(0).at(0);
    // The branches are chosen by the capitalised type name in the signature. Structured values are
    // unpacked here, and what is left can be compared as a plain int.
    if (signal.contains("DeskErrors")) {
        QCOMPARE(int(argument0.value<HbGadgetModuleDesk::DeskErrors>().size()), expected.toInt());
        // The cache has to hold the same as the signal carried, whether the value was usable or
        // not.
        QCOMPARE(int(desk->deskErrors().size()), expected.toInt());
    } else if (signal.contains("Status")) {
        QCOMPARE(argument0.value<HbGadgetModuleDesk::Status>().connected, expected.toBool());
        QCOMPARE(desk->status().connected, expected.toBool());
    } else if (signal.contains("HeightsSavable")) {
        QCOMPARE(int(argument0.value<HbGadgetModuleDesk::HeightsSavable>().standingReason), expected.toInt());
        QCOMPARE(int(argument0.value<HbGadgetModuleDesk::HeightsSavable>().sittingReason), -1);   // missing
    } else {
        QCOMPARE(argument0.toInt(), expected.toInt());
    }
    if (signal.contains("positionEvent"))
        QCOMPARE(int(desk->position()), expected.toInt());
    if (signal.contains("collisionEvent"))
        QCOMPARE(int(desk->collisionDetected()), expected.toInt());
    if (signal.contains("standingHeightEvent"))
        QCOMPARE(desk->standingHeight(), expected.toInt());
    if (signal.contains("sittingHeightEvent"))
        QCOMPARE(desk->sittingHeight(), expected.toInt());
    delete desk;
}

// A repeated height is passed on, not filtered out: receivers get one signal for each event, even
// when the cached value doesn't change.
void tst_HbGadgetModuleDesk_::equalEventsEmitTwice()
{
    const QJsonObject event {{"after", 300}, {"argument", "DeskHeight"}, {"value", 900}};
    test::GadgetLink link;
    QVERIFY(link.start({{"events", QJsonArray {event, event}}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    QSignalSpy heights(&desk, &HbGadgetModuleDesk_::heightEvent);
    QTRY_COMPARE(heights.count(), 2);
    QCOMPARE(heights.at(1).at(0).toInt(), 900);
}

void tst_HbGadgetModuleDesk_::commands_data()
{
    // A key for the chain of comparisons in commands(), not a method looked up by name. Arguments
    // such as 700 and 1120 are written in both places and must be kept equal.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QJsonValue>("sent");

    QTest::newRow("goToSitting") << "goToSitting" << "DeskSitting" << QJsonValue(true);
    QTest::newRow("goToStanding") << "goToStanding" << "DeskStanding" << QJsonValue(true);
    QTest::newRow("setSittingHeight") << "setSittingHeight" << "DeskSittingHeight" << QJsonValue(700);
    QTest::newRow("setStandingHeight") << "setStandingHeight" << "DeskStandingHeight" << QJsonValue(1120);
    QTest::newRow("setMotion stop") << "setMotion STOP" << "DeskMotion" << QJsonValue("stop");
    QTest::newRow("setMotion up") << "setMotion UP" << "DeskMotion" << QJsonValue("up");
    QTest::newRow("respondToSave toggle") << "respondToSave TOGGLE" << "DeskSitstandSave" << QJsonValue("toggle");
    QTest::newRow("respondToSave cancel") << "respondToSave CANCEL" << "DeskSitstandSave" << QJsonValue("cancel");
    QTest::newRow("setShowUpdownControls") << "setShowUpdownControls" << "DeskShowUpdownControls" << QJsonValue(true);
    QTest::newRow("setDisplayUnits inch") << "setDisplayUnits INCH" << "DeskDisplayUnits" << QJsonValue("inch");
}

// The commands are called without running the initialisation chain first, so they must not depend
// on a filled cache.
void tst_HbGadgetModuleDesk_::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(QJsonValue, sent);

    test::GadgetLink link;
    QVERIFY(link.start(QJsonObject()));
    HbGadgetModuleDesk_ desk(link.link.get());
    Outcome outcome;
    // A row whose key matches no branch sends nothing and then fails while waiting for the
    // success.
    if (command == QLatin1String("goToSitting"))
        desk.goToSitting(outcome.success(), outcome.failure());
    else if (command == QLatin1String("goToStanding"))
        desk.goToStanding(outcome.success(), outcome.failure());
    else if (command == QLatin1String("setSittingHeight"))
        desk.setSittingHeight(700, outcome.success(), outcome.failure());
    else if (command == QLatin1String("setStandingHeight"))
        desk.setStandingHeight(1120, outcome.success(), outcome.failure());
    else if (command == QLatin1String("setMotion STOP"))
        desk.setMotion(HbGadgetModuleDeskMotion::STOP, outcome.success(), outcome.failure());
    else if (command == QLatin1String("setMotion UP"))
        desk.setMotion(HbGadgetModuleDeskMotion::UP, outcome.success(), outcome.failure());
    else if (command == QLatin1String("respondToSave TOGGLE"))
        desk.respondToSave(HbGadgetModuleDeskSave::TOGGLE, outcome.success(), outcome.failure());
    else if (command == QLatin1String("respondToSave CANCEL"))
        desk.respondToSave(HbGadgetModuleDeskSave::CANCEL, outcome.success(), outcome.failure());
    else if (command == QLatin1String("setShowUpdownControls"))
        desk.setShowUpdownControls(true, outcome.success(), outcome.failure());
    else if (command == QLatin1String("setDisplayUnits INCH"))
        desk.setDisplayUnits(HbGadgetModuleDeskDisplayUnits::INCH, outcome.success(), outcome.failure());
    QCOMPARE(outcome.total(), 0);   // never before the answer
    QTRY_COMPARE(outcome.successes, 1);
    QCOMPARE(outcome.failures, 0);
    // The command is taken as the last message received, which holds because nothing else is sent
    // between the call and its answer.
    const QJsonObject wire = QJsonDocument::fromJson(link.receivedAfterCore().last().toUtf8()).object();
    QCOMPARE(wire.value("command").toString(), kSet);
    QCOMPARE(wire.value("argument").toString(), argument);
    // Compared as JSON values, so the type counts too: true is not the same as the text "true".
    QCOMPARE(wire.value("value"), sent);
}

void tst_HbGadgetModuleDesk_::commandFailures_data()
{
    QTest::addColumn<QJsonValue>("error");
    QTest::addColumn<int>("flag");

    QTest::newRow("desk_not_connected") << QJsonValue("desk_not_connected") << int(HbGadgetModuleDeskError::DESK_NOT_CONNECTED);
    // Written in upper case, unlike its neighbours, because error keys too must be matched
    // whatever their case.
    QTest::newRow("OUT_OF_RANGE") << QJsonValue("OUT_OF_RANGE") << int(HbGadgetModuleDeskError::OUT_OF_RANGE);
    QTest::newRow("not_set") << QJsonValue("not_set") << int(HbGadgetModuleDeskError::NOT_SET);
    // Text that names no known error must still reach the caller as a failure, under the general
    // flag INVALID_VALUE.
    QTest::newRow("unknown text") << QJsonValue("jammed") << int(HbGadgetModuleDeskError::INVALID_VALUE);
    QTest::newRow("empty text") << QJsonValue("") << int(HbGadgetModuleDeskError::INVALID_VALUE);
    // Undefined is only a sign to commandFailures() to add no error key, so that the simulator
    // refuses with its own text.
    QTest::newRow("the gadget's own text") << QJsonValue(QJsonValue::Undefined) << int(HbGadgetModuleDeskError::INVALID_VALUE);
}

void tst_HbGadgetModuleDesk_::commandFailures()
{
    QFETCH(QJsonValue, error);
    QFETCH(int, flag);

    QJsonObject extra;
    if (!error.isUndefined())
        extra.insert(QStringLiteral("error"), error);
    test::GadgetLink link;
    QVERIFY(link.start({{"faults", QJsonArray {test::fault(kSet, QStringLiteral("DeskStanding"), QStringLiteral("refuse"), extra)}}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    Outcome outcome;
    desk.goToStanding(outcome.success(), outcome.failure());
    // The fault is not used up by the first command, so the second call below is refused as well.
    QTRY_COMPARE(outcome.failures, 1);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(outcome.errors, QList<int> {flag});

    // Without a failure callback nothing is called and nothing breaks.
    desk.goToStanding(outcome.success(), nullptr);
    // Waits for two answers that mention DeskStanding, the one already handled and the one to the
    // call without a failure callback. Each matching line adds 1 to the sum.
    QVERIFY(link.simulator.waitFor([](const QList<QJsonObject> &lines) {
        int sent = 0;
        for (const QJsonObject &line : lines)
            sent += line.value("dir").toString() == QLatin1String("tx") && line.value("plain").toString().contains("DeskStanding");
        return sent >= 2;
    }));
    QTest::qWait(50);
    // Still 1 from the first command: a refusal with no failure callback must not be turned into a
    // success.
    QCOMPARE(outcome.total(), 1);
}

// A command the gadget never answers ends in the loss of the link, not in a failure callback.
void tst_HbGadgetModuleDesk_::unansweredCommandClosesLink()
{
    test::GadgetLink link;
    QVERIFY(link.start({{"faults", QJsonArray {test::fault(kSet, QStringLiteral("DeskMotion"), QStringLiteral("withhold"))}}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    QSignalSpy closed(link.link.get(), &detail::HbHardwareProtocol::disconnected);
    test::ManualClock clock;
    Outcome outcome;
    desk.setMotion(HbGadgetModuleDeskMotion::DOWN, outcome.success(), outcome.failure());
    // Time may be moved on only when the command has arrived; otherwise the clock could jump
    // before the wait for its answer had begun.
    QVERIFY(link.simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("DeskMotion");
    }));
    // Pins the limit exactly: after 999 ms the link is still up, and one more millisecond closes
    // it.
    clock.advance(999);
    QCOMPARE(closed.count(), 0);
    clock.advance(1);
    QVERIFY(closed.count() >= 1);
    QTest::qWait(20);
    QCOMPARE(outcome.total(), 0);
}

// Both ways for a height to become known must lead to the same cache, and a refused write must
// leave the height unknown without affecting the other one.
void tst_HbGadgetModuleDesk_::writtenHeightsBecomeKnown_data()
{
    QTest::addColumn<QString>("reportWrites");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("sitting");    // known afterwards, -1 for not
    QTest::addColumn<int>("standing");

    // The gadget holds 720 and 1100 already.
    QTest::newRow("reported back") << "always" << false << 720 << 1100;
    // Writing the values already held brings no report, so the module can learn them only from the
    // accepted write.
    QTest::newRow("not reported: the gadget held them") << "changes" << false << 720 << 1100;
    QTest::newRow("sitting refused") << "changes" << true << -1 << 1100;
}

// The saved heights are never asked for: unknown until the gadget reports them, or accepts
// a write of them, which a gadget that held them already does without a report.
void tst_HbGadgetModuleDesk_::writtenHeightsBecomeKnown()
{
    QFETCH(QString, reportWrites);
    QFETCH(bool, refused);
    QFETCH(int, sitting);
    QFETCH(int, standing);

    // An empty list is valid here and means that nothing is refused.
    QJsonArray faults;
    if (refused)
        faults.append(test::fault(kSet, QStringLiteral("DeskSittingHeight"), QStringLiteral("refuse")));
    test::GadgetLink link;
    QVERIFY(link.start({{"desk", QJsonObject {{"reportWrites", reportWrites}}}, {"faults", faults}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    QCOMPARE(initialise(link, desk), 1);
    // -1 stands for unknown. It is checked after the chain to show that the initialisation really
    // doesn't fetch these two heights.
    QCOMPARE(desk.sittingHeight(), -1);
    QCOMPARE(desk.standingHeight(), -1);

    Outcome outcome;
    // Both writes are sent without waiting for the first answer, so each result has to be matched
    // to its own height.
    desk.setSittingHeight(720, outcome.success(), outcome.failure());
    desk.setStandingHeight(1100, outcome.success(), outcome.failure());
    QTRY_COMPARE(outcome.total(), 2);
    QCOMPARE(outcome.failures, refused ? 1 : 0);
    QCOMPARE(desk.sittingHeight(), sitting);
    QCOMPARE(desk.standingHeight(), standing);
}

// A receiver of the hook-ups by member text.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Values are kept in order of arrival, so a slot connected twice would show up as an extra
    // entry.
    QList<int> heights;
    QList<int> positions;
public slots:
    // These must be declared as slots: they are looked up at run time by the text of their
    // signature, which includes the parameter type.
    void onHeight(int height) { heights << height; }
    void onPosition(HbGadgetModuleDeskPosition::Flag position) { positions << int(position); }
};

// Each row is a different sign by which the module can tell that the desk is at rest: a reported
// stop, the target position, or no sign at all and then only the passing of time.
void tst_HbGadgetModuleDesk_::freshKeyWaitsForMoveToEnd_data()
{
    QTest::addColumn<QJsonObject>("simulated");   // the desk behind the gadget
    QTest::addColumn<bool>("standing");      // the move: to standing, else to sitting
    QTest::addColumn<int>("heights");        // height events on the way
    QTest::addColumn<bool>("silent");        // nothing reported: only the wait for motion ends the hold

    // The desk stands at its sitting height, 720, and stands up at 1100.
    QTest::newRow("moved, stop reported") << QJsonObject {{"step", 95}, {"interval", 20}} << true << 4 << false;
    QTest::newRow("moved, no motion reported, at rest at its target")
        << QJsonObject {{"step", 95}, {"interval", 20}, {"motion", false}} << true << 4 << false;
    // The desk is sent to the height it already has, so no height event comes; the report that it
    // is sitting is what ends the hold.
    QTest::newRow("already there, at rest reported without motion") << QJsonObject {{"motion", false}} << false << 0
                                                                     << false;
    // Only changes are reported and nothing changes, so after accepting the command the gadget
    // stays silent.
    QTest::newRow("already there, nothing reported") << QJsonObject {{"reportWrites", "changes"}} << false << 0 << true;
}

void tst_HbGadgetModuleDesk_::freshKeyWaitsForMoveToEnd()
{
    QFETCH(QJsonObject, simulated);
    QFETCH(bool, standing);
    QFETCH(int, heights);
    QFETCH(bool, silent);

    test::ManualClock clock;
    test::GadgetLink link;
    QVERIFY(link.start({{"desk", simulated}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    QCOMPARE(initialise(link, desk), 1);
    // Created after the chain, so that it counts only link endings from here on.
    QSignalSpy ended(link.link.get(), &detail::HbHardwareProtocol::disconnected);
    // Past the mark with the move command: the link is due for its fresh key from then on.
    link.link->setFreshKeyMark(link.link->sealedMessages() + 1);
    // What the gadget reports of the move, up to the first report of the desk at rest, reaches
    // a live link.
    int seenHeights = 0;
    // Adds up the endings seen at each height event. It stays 0 only if the link was still up at
    // every one of them.
    int endsOnTheWay = 0;
    // -1 means that no report of rest has come. Otherwise it holds the number of endings at the
    // first such report, which has to be 0.
    int endsAtRest = -1;
    // Only the first report counts: once the desk is known to be at rest the link may end, so a
    // later report could rightly find it closed.
    const auto atRest = [&] {
        if (endsAtRest < 0)
            endsAtRest = int(ended.count());
    };
    // Declared after the counters and so destroyed before them, which cuts the connections before
    // the variables the lambdas refer to are gone.
    QObject receiver;
    QObject::connect(&desk, &HbGadgetModuleDesk_::heightEvent, &receiver, [&](int) {
        // The clock moves on by nearly the full wait at each height. Over four heights that is far
        // more than one wait, so the link survives only if each change of height starts the wait
        // afresh.
        ++seenHeights;
        endsOnTheWay += int(ended.count());
        // However long the move takes, a desk whose height changes is on the move.
        clock.advance(HbGadgetModuleDesk_::kMotionWaitMsecs - 1);
    });
    QObject::connect(&desk, &HbGadgetModuleDesk_::positionEvent, &receiver,
                     [&](HbGadgetModuleDeskPosition::Flag position) {
                         // Only the position this move is heading for counts as rest; other
                         // positions may be reported on the way.
                         if (position == (standing ? HbGadgetModuleDeskPosition::STANDING
                                                   : HbGadgetModuleDeskPosition::SITTING))
                             atRest();
                     });
    // A stop and the target position can both be reported; whichever comes first is recorded.
    QObject::connect(&desk, &HbGadgetModuleDesk_::motionEvent, &receiver, [&](HbGadgetModuleDeskMotion::Flag motion) {
        if (motion == HbGadgetModuleDeskMotion::STOP)
            atRest();
    });
    Outcome outcome;
    if (standing)
        desk.goToStanding(outcome.success(), outcome.failure());
    else
        desk.goToSitting(outcome.success(), outcome.failure());
    // The success means only that the gadget accepted the command, not that the desk has arrived.
    QTRY_COMPARE(outcome.successes, 1);

    if (silent) {
        // The gadget took the move and says nothing more: once no motion has followed for a
        // while, the desk is at rest and the link is renewed at its next quiet moment.
        clock.advance(HbGadgetModuleDesk_::kMotionWaitMsecs - 1);
        // Real time for the event loop to deliver anything pending, so that the link is shown to
        // hold right up to the last millisecond of the wait.
        QTest::qWait(200);
        QCOMPARE(ended.count(), 0);
        clock.advance(1);
    }
    // The link stays while the desk moves, so that input can still stop it; it is renewed
    // once the desk is at rest.
    QTRY_VERIFY(ended.count() >= 1);
    QCOMPARE(endsOnTheWay, 0);
    // In the silent row no rest is reported, so the -1 remains; in the others the link must have
    // been alive when the report came.
    QCOMPARE(endsAtRest, silent ? -1 : 0);
    // From 720 to 1100 is 380, which at a step of 95 makes four height events; the rows without
    // movement expect none.
    QCOMPARE(seenHeights, heights);
    QCOMPARE(desk.height(), standing ? 1100 : 720);
}

void tst_HbGadgetModuleDesk_::hookUpConnectsByName()
{
    test::GadgetLink link;
    // The height is due before the position, so once the position has arrived the height can be
    // compared without waiting.
    QVERIFY(link.start({{"events", QJsonArray {QJsonObject {{"after", 300}, {"argument", "DeskHeight"}, {"value", 640}},
                                               QJsonObject {{"after", 310}, {"argument", "DeskPosition"}, {"value", "below_sitting"}}}}}));
    HbGadgetModuleDesk_ desk(link.link.get());
    Receiver receiver;
    // The connection is made from text, so a wrong signature would not stop the build; it would
    // show only as a value that never arrives.
    desk.connectToDeskHeightEvent(&receiver, SLOT(onHeight(int)));
    desk.connectToDeskPositionEvent(&receiver, SLOT(onPosition(HbGadgetModuleDeskPosition::Flag)));
    // The key below_sitting has to arrive as the number 4.
    QTRY_COMPARE(receiver.positions, QList<int> {4});
    QCOMPARE(receiver.heights, QList<int> {640});
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleDesk_)
#include "tst_HbGadgetModuleDesk_.moc"
