// SPDX-License-Identifier: MIT
// The sit-stand tray actions: registration, the slots they reach, the reset action's start
// state and the take actions' tooltip with and without the hotkey.
#include "rvt/gui/Actions.h"

#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"

#include <QAction>
#include <QTest>

namespace {

// Stands for the sit-stand GUI controller: notes which slot ran.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Names of the slots in the order they ran; cleared before each trigger so that a comparison
    // sees one action only.
    QStringList calls;
public slots:
    void onActionUpdateState() { calls << "onActionUpdateState"; }
    void onTake() { calls << "onTake"; }
    void onTakeAutoAdjust() { calls << "onTakeAutoAdjust"; }
    void onTakeDeskError() { calls << "onTakeDeskError"; }
    void onTakeResetDesk() { calls << "onTakeResetDesk"; }
};

} // namespace

// Registers the tray actions on a Receiver and reads them back by id through the action manager.
// One test triggers each action to see which slot it reaches, the other changes the hotkey
// settings and has the tooltips rewritten. Each test needs its own Receiver and a new call of
// initialize(), because the actions are children of the receiver and go with it.
class tst_SitStandActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void registration();
    void tooltip_data();
    void tooltip();
};

void tst_SitStandActions::initTestCase()
{
    // Lets the debug messages through that registration() reads from the log.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_SitStandActions::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandActions::registration()
{
    // Made before initialize(), so that newMessages() finds the registration's message and nothing
    // older.
    const test::LogReader log;
    Receiver receiver;
    rvt::gui::Actions::initialize(&receiver);
    QCOMPARE(log.newMessages(QStringLiteral("rvt.gui.Actions")), QStringList {"Initializing actions."});

    // `enabled` is also the expected visibility: an action starts with both or with neither.
    struct Expected {
        int id;
        const char *text;
        const char *slot;
        bool enabled;
    };
    const Expected expected[] = {
        {HbAction::SITSTAND_UPDATE_STATE, "", "onActionUpdateState", true},
        {HbAction::SITSTAND_TAKE, "", "onTake", true},
        {HbAction::SITSTAND_TAKE_AUTOADJUSTDESK, "", "onTakeAutoAdjust", true},
        {HbAction::SITSTAND_TAKE_DESKERROR, "Setup", "onTakeDeskError", true},
        {HbAction::SITSTAND_RESET_DESK, "Reset", "onTakeResetDesk", false},
    };
    for (const Expected &e : expected) {
        QAction *action = actionById(e.id);
        // Prints the id, since a bare failure would not tell which entry of the table is missing.
        QVERIFY2(action, qPrintable(QString::number(e.id)));
        QCOMPARE(action->text(), QLatin1String(e.text));
        QCOMPARE(action->isEnabled(), e.enabled);
        QCOMPARE(action->isVisible(), e.enabled);
        QCOMPARE(action->parent(), &receiver);
        receiver.calls.clear();
        action->trigger();
        // Qt ignores trigger() on a disabled action, so the reset action, which starts disabled,
        // must leave the list empty.
        QCOMPARE(receiver.calls, e.enabled ? QStringList {QLatin1String(e.slot)} : QStringList());
    }
}

// The hotkey is added in brackets only if it is enabled and has a text; the row "hotkey on, no
// text" guards against an empty "()".
void tst_SitStandActions::tooltip_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hotkey off") << false << "F8" << "Change workstation position";
    QTest::newRow("hotkey F8") << true << "F8" << "Change workstation position (F8)";
    QTest::newRow("hotkey on, no text") << true << "" << "Change workstation position";
    QTest::newRow("other hotkey") << true << "Ctrl+Alt+S" << "Change workstation position (Ctrl+Alt+S)";
}

void tst_SitStandActions::tooltip()
{
    QFETCH(bool, enabled);
    QFETCH(QString, hotkey);
    QFETCH(QString, expected);

    // The actions start from the plain tooltip, so a hotkey seen later can only come from
    // updateTooltips().
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, false);
    Receiver receiver;
    rvt::gui::Actions::initialize(&receiver);
    QCOMPARE(actionById(HbAction::SITSTAND_TAKE)->toolTip(), QStringLiteral("Change workstation position"));

    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, enabled);
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, hotkey);
    rvt::gui::Actions::updateTooltips();
    QCOMPARE(actionById(HbAction::SITSTAND_TAKE)->toolTip(), expected);
    // Both take actions carry the same tooltip, although the hotkey triggers just one of them at a
    // time.
    QCOMPARE(actionById(HbAction::SITSTAND_TAKE_AUTOADJUSTDESK)->toolTip(), expected);
}

QM_TEST_WIDGETS_MAIN(tst_SitStandActions)
#include "tst_SitStandActions.moc"
