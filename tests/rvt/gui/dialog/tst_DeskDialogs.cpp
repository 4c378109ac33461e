// SPDX-License-Identifier: MIT
// The desk and position dialogs on a fake desk (offscreen, test clock): their names, texts
// and buttons, and what each button does to the machine, the settings and the desk.
#include "rvt/gui/dialog/DeskAutoAdjustNotice.h"
#include "rvt/gui/dialog/DeskError.h"
#include "rvt/gui/dialog/NoDesk.h"
#include "rvt/gui/dialog/ResetDesk.h"
#include "rvt/gui/dialog/SaveNewHeight.h"
#include "rvt/gui/dialog/WrongPosition.h"

#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgWidget.h"
#include "recorder/HbRecorder.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace rvt::gui::dialog;
using rvt::gui::utility::DeskHelper_;
using State = HbWidgetChangeDeskPositionState;
using S = HbSitStandState;

namespace {

// Lists captions in the order of the box's widgets and skips whatever is not a button. QCheckBox
// is a QAbstractButton too, so a check box placed in the box is listed with its text. The dialog
// must own an HbButtonBox named ButtonBox, because the pointer is used without a check.
QStringList buttonTexts(const HbDialog &dialog)
{
    QStringList texts;
    const auto *box = dialog.findChild<HbButtonBox *>(QStringLiteral("ButtonBox"));
    for (QWidget *widget : box->widgets()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
    }
    return texts;
}

// Finds a button by its exact caption and returns the first match, or null if there is none.
// Callers click the result directly, so a renamed caption crashes the test instead of failing a
// comparison.
QAbstractButton *button(const HbDialog &dialog, const QString &text)
{
    const auto *box = dialog.findChild<HbButtonBox *>(QStringLiteral("ButtonBox"));
    for (QWidget *widget : box->widgets()) {
        auto *candidate = qobject_cast<QAbstractButton *>(widget);
        if (candidate && candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Compares the whole text of each label below the dialog, including labels of classes derived from
// QLabel. Visibility plays no part, so this also works on a dialog that has not been shown.
bool showsText(const QWidget &dialog, const QString &text)
{
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(), [&text](const QLabel *label) { return label->text() == text; });
}

// Tells which icon the dialog holds by looking for a child of that name. An empty result means
// neither is there, which is what the rows with an empty icon column expect.
QString iconName(const QWidget &dialog)
{
    for (const QString &name : {QStringLiteral("ImageIconWarning"), QStringLiteral("ImageIconInformation")}) {
        if (dialog.findChild<QWidget *>(name))
            return name;
    }
    return QString();
}

// These texts are compared in full, blank lines included, so a change of wording in a dialog must
// be repeated here.
const QString kAutoAdjustText = QStringLiteral(
    "Your workstation will now move automatically to the next position.\n\nJust tap your mouse or press any key to "
    "pause.\n\nNote: Don't leave your workstation unattended while it is moving.");
const QString kDeskErrorText = QStringLiteral(
    "Check all control box cables under workstation are plugged in correctly.\n\nThen press Reset to re-calibrate "
    "workstation height.");
const QString kNoDeskText = QStringLiteral("No Tessaron workstation connection currently available");
const QString kResetText = QStringLiteral(
    "Ensure area under workstation is clear. Click button below to begin.\n\nWorkstation will move slowly to lowest "
    "position to re-calibrate.");
const QString kWrongText = QStringLiteral(
    "Workstation height no longer matches your settings.\n\nIt will be moved back to your saved position.");

} // namespace

// The slots share one state machine and one data store for the whole run, while clock and desk are
// rebuilt around each test. A test that changes shared state therefore relies on init() to put
// back what the next one needs.
class tst_DeskDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void looks_data();
    void looks();
    void autoAdjustNotice_data();
    void autoAdjustNotice();
    void autoAdjustNoticeWindowClose();
    void deskErrorIgnore();
    void noDeskIgnore_data();
    void noDeskIgnore();
    void noDeskShowsSetting();
    void noDeskSetupFails();
    void resetToggles();
    void resetSuccessfulCloses();
    void resetSuccessfulOnce();
    void resetCancel();
    void wrongPositionButtons();
    void wrongPositionTitleBarClose();
    void saveNewHeightQuestion();
    void saveNewHeightYes_data();
    void saveNewHeightYes();
    void saveNewHeightNo();
    void saveNewHeightNoFails();

private:
    // Declared before the desk so that it is destroyed after it, the same order cleanup() uses.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    // The singleton, not owned here; set once in initTestCase().
    state::SitStandMachine_ *m_machine = nullptr;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs without a
// recorder or on a desktop taken for remote.
void tst_DeskDialogs::initTestCase()
{
    // The desktop is local: desk events are recorded.
    QVERIFY(test::scriptedRecorder());
    HbEnvironment_::instance()->checkDesktopType();
    QVERIFY(!HbEnvironment_::instance()->isDesktopRemote());
    m_machine = state::SitStandMachine_::instance();
    m_machine->initialize();
}

// Gives each test, and each data row, a clock at its start, a new desk and a machine in WRONG.
// Tests about a lost desk set ERROR themselves.
void tst_DeskDialogs::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_desk = std::make_unique<test::FakeDeskOnController>();
    m_machine->setEnabled(true);
    m_machine->setCurrentStateId(S::WRONG);
    // The setting outlives a test: noDeskShowsSetting() leaves it true, yet needs it false when it
    // starts.
    HbDataStore_::instance()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, false);
}

// Takes things down in the reverse order of init(): the machine is disabled before its desk goes,
// and the clock goes last.
void tst_DeskDialogs::cleanup()
{
    m_machine->setEnabled(false);
    m_desk.reset();
    // Lets timers that are still pending run out while the clock exists. 5000 is more than the
    // 4000 after which a successful reset closes its dialog.
    m_clock->advance(5000);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// An empty title means the title is not compared, whereas an empty icon is compared and demands
// that neither icon exists.
void tst_DeskDialogs::looks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("buttons");
    // The check box comes first in the button list because it sits in the button box with the real
    // buttons.
    QTest::newRow("auto-adjust notice") << "notice" << "SitStandDialogDeskAutoAdjustNotice" << "" << kAutoAdjustText
                                        << "ImageIconInformation"
                                        << QStringList{"Don't show this message again", "OK", "Cancel"};
    QTest::newRow("desk error") << "error" << "SitStandDialogDeskError" << "Workstation controller error"
                                << kDeskErrorText << "ImageIconWarning" << QStringList{"Ignore", "Reset"};
    QTest::newRow("no desk") << "nodesk" << "SitStandDialogNoDesk" << "" << kNoDeskText << "ImageIconWarning"
                             << QStringList{"Always ignore lost Tessaron workstation connection", "Ignore", "Setup"};
    QTest::newRow("reset desk") << "reset" << "SitStandDialogResetDesk" << "Reset workstation" << kResetText << ""
                                << QStringList{"Cancel", "Start"};
    QTest::newRow("wrong position") << "wrong" << "SitStandDialogWrongPosition" << "" << kWrongText
                                    << "ImageIconWarning" << QStringList{"OK", "Cancel"};
    QTest::newRow("save new height") << "save" << "SitStandDialogSaveNewHeight" << ""
                                     << "Save new standing height?" << "" << QStringList{"Yes", "No"};
}

// Builds one dialog per row and inspects it without showing it, so names, texts and buttons must
// be in place once the constructor returns.
void tst_DeskDialogs::looks()
{
    QFETCH(QString, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QFETCH(QStringList, buttons);
    QWidget parent;
    // Declared after parent so that it is destroyed first. The other way round, the parent would
    // delete its child and the unique_ptr would delete it again.
    std::unique_ptr<HbDialog> dialog;
    if (kind == QLatin1String("notice"))
        dialog = std::make_unique<DeskAutoAdjustNotice>(&parent);
    else if (kind == QLatin1String("error"))
        dialog = std::make_unique<DeskError>();
    else if (kind == QLatin1String("nodesk"))
        dialog = std::make_unique<NoDesk>(&parent);
    else if (kind == QLatin1String("reset"))
        dialog = std::make_unique<ResetDesk>();
    else if (kind == QLatin1String("wrong"))
        dialog = std::make_unique<WrongPosition>();
    else
        dialog = std::make_unique<SaveNewHeight>(true);
    QCOMPARE(dialog->objectName(), objectName);
    if (!title.isEmpty())
        QCOMPARE(dialog->windowTitle(), title);
    QVERIFY2(showsText(*dialog, message), qPrintable(message));
    QCOMPARE(iconName(*dialog), icon);
    QCOMPARE(buttonTexts(*dialog), buttons);
    // For the wrong position and save dialogs this passes with or without the flag; the other four
    // must stay on top.
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) || kind == QLatin1String("wrong")
            || kind == QLatin1String("save"));
}

// The results are the QDialog codes, 1 for Accepted and 0 for Rejected. The last row shows that a
// tick counts only together with OK: after Cancel the notice will still be displayed.
void tst_DeskDialogs::autoAdjustNotice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("showAgain");
    QTest::newRow("OK") << "OK" << false << 1 << true;
    QTest::newRow("OK, ticked") << "OK" << true << 1 << false;
    QTest::newRow("Cancel, ticked") << "Cancel" << true << 0 << true;
}

void tst_DeskDialogs::autoAdjustNotice()
{
    QFETCH(QString, answer);
    QFETCH(bool, ticked);
    QFETCH(int, result);
    QFETCH(bool, showAgain);
    // Stored as true first, so a false read at the end can come only from this answer. In the row
    // "OK, ticked" the flag goes from true to false; it is the opposite of the check box.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, true);
    QWidget parent;
    DeskAutoAdjustNotice notice(&parent);
    QCOMPARE(notice.accessibleName(), kAutoAdjustText);
    notice.show();
    notice.checkBox()->setChecked(ticked);
    button(notice, answer)->click();
    QCOMPARE(notice.result(), result);
    QVERIFY(!notice.isVisible());
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY),
             showAgain);
}

void tst_DeskDialogs::autoAdjustNoticeWindowClose()
{
    QWidget parent;
    DeskAutoAdjustNotice notice(&parent);
    notice.show();
    // A widget has no window handle until its native window is created, which show() brings about.
    QVERIFY(notice.windowHandle());
    notice.windowHandle()->close();   // as from the title bar or Alt+F4
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.result(), int(QDialog::Rejected));
}

// The Ignore button and the title bar's close must have the same effect: the signal is emitted
// once and the dialog hides. The loop makes a new dialog and spy for each way, so each count
// starts at zero.
void tst_DeskDialogs::deskErrorIgnore()
{
    for (int way = 0; way < 2; ++way) {
        DeskError dialog;
        dialog.show();
        QSignalSpy ignored(&dialog, &DeskError::deskErrorIgnored);
        if (way == 0)
            button(dialog, QStringLiteral("Ignore"))->click();
        else
            dialog.onTitleBarButtonCloseClicked();
        QCOMPARE(ignored.count(), 1);
        QVERIFY(!dialog.isVisible());
    }
    // Reset also hides the dialog but must not report the error as ignored.
    DeskError dialog;
    dialog.show();
    QSignalSpy ignored(&dialog, &DeskError::deskErrorIgnored);
    button(dialog, QStringLiteral("Reset"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ignored.count(), 0);
}

// The stored value afterwards is "stored or ticked". With stored true and the box unticked, Ignore
// leaves true in place, so this dialog can switch the setting on but not off.
void tst_DeskDialogs::noDeskIgnore_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("after");
    QTest::newRow("ticked") << false << true << true;
    QTest::newRow("unticked") << false << false << false;
    QTest::newRow("unticked keeps a stored true") << true << false << true;
}

void tst_DeskDialogs::noDeskIgnore()
{
    QFETCH(bool, stored);
    QFETCH(bool, ticked);
    QFETCH(bool, after);
    // Stored before the dialog is shown, since the check box has to start from this value.
    HbDataStore_::instance()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, stored);
    m_machine->setCurrentStateId(S::ERROR);
    QWidget parent;
    NoDesk dialog(&parent);
    dialog.show();
    QCOMPARE(dialog.checkBox()->isChecked(), stored);
    dialog.checkBox()->setChecked(ticked);
    button(dialog, QStringLiteral("Ignore"))->click();
    QCOMPARE(HbDataStore_::instance()->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR), after);
    QCOMPARE(m_machine->currentStateId(), int(S::ERROR_STANDBY));
}

void tst_DeskDialogs::noDeskShowsSetting()
{
    QWidget parent;
    NoDesk dialog(&parent);
    dialog.show();
    QVERIFY(!dialog.checkBox()->isChecked());
    dialog.hide();
    // Changed while the dialog is hidden, to prove that the check box is read afresh at each show
    // and not just at construction.
    HbDataStore_::instance()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, true);
    dialog.show();
    QVERIFY(dialog.checkBox()->isChecked());
    // The window's own close answers as Ignore, a moment later.
    m_machine->setCurrentStateId(S::ERROR);
    dialog.closeClickedEvent();
    // The answer is deferred to a timer, so the state is still ERROR directly after the call and
    // changes when the clock moves by 1.
    QCOMPARE(m_machine->currentStateId(), int(S::ERROR));
    m_clock->advance(1);
    QCOMPARE(m_machine->currentStateId(), int(S::ERROR_STANDBY));
}

void tst_DeskDialogs::noDeskSetupFails()
{
    // No wizard can be shown here, so the set-up does not succeed: the machine waits.
    m_machine->setCurrentStateId(S::ERROR);
    QWidget parent;
    NoDesk dialog(&parent);
    dialog.show();
    button(dialog, QStringLiteral("Setup"))->click();
    QCOMPARE(m_machine->currentStateId(), int(S::ERROR_STANDBY));
    // The dialog stays up although the machine has already gone to standby, so that state change
    // is no sign that the dialog has closed.
    QVERIFY(dialog.isVisible());
}

// Start button and position button drive the same toggle: the first click starts the reset and the
// second, on the other button, stops it and restores the initial look.
void tst_DeskDialogs::resetToggles()
{
    m_desk->desk->setAction(desk::HbSitStandAction::RESET_DESK);
    ResetDesk dialog;
    dialog.show();
    QCOMPARE(dialog.positionButton()->state(), State::DESK_RESET);
    // Drops whatever was sent while the dialog was set up, so the lists below hold just the
    // commands of the two clicks.
    m_desk->desk->commands.clear();
    dialog.startButton()->click();
    QCOMPARE(dialog.startButton()->text(), QStringLiteral("Stop"));
    QCOMPARE(dialog.positionButton()->state(), State::DESK_MOVING);
    QVERIFY(dialog.animation()->isShowing());
    QCOMPARE(dialog.animation()->animationId(), 1);
    QCOMPARE(m_desk->desk->commands, QStringList{"moveReset"});
    // Emits the signal directly in place of a mouse click on the widget.
    emit dialog.positionButton()->clicked();
    QCOMPARE(dialog.startButton()->text(), QStringLiteral("Start"));
    QCOMPARE(dialog.positionButton()->state(), State::DESK_RESET);
    QVERIFY(!dialog.animation()->isShowing());
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(m_desk->desk->commands, (QStringList{"moveReset", "stop"}));
}

void tst_DeskDialogs::resetSuccessfulCloses()
{
    // The dialog deletes itself after closing, so it lives on the heap and is watched through a
    // QPointer, which turns null at that moment.
    QPointer<ResetDesk> dialog = new ResetDesk;
    dialog->show();
    int heard = 0;
    connect(dialog, &HbDialog::closed, this, [&heard] { ++heard; });
    dialog->startButton()->click();
    dialog->showResetSuccessful();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Reset successful"));
    QCOMPARE(dialog->messageLabel()->text(),
             QStringLiteral("Workstation recalibration completed. If error reoccurs contact support.\n\nWorkstation "
                            "will now be adjusted back to correct sitting height if needed."));
    QVERIFY(dialog->startButton()->isHidden());
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Ok"));
    QCOMPARE(dialog->positionButton()->state(), State::FINISHED_DESK_MOVE);
    QVERIFY(dialog->isAutoCloseActive());
    // Pins the delay to exactly 4000: still visible at 3999, gone one step later.
    m_clock->advance(3999);
    QVERIFY(dialog->isVisible());
    m_clock->advance(1);
    // The dialog may be hidden with its deletion still pending, so both outcomes are accepted
    // here; the QTRY_VERIFY below runs the event loop until it is deleted.
    QVERIFY(dialog.isNull() || !dialog->isVisible());
    QCOMPARE(heard, 0);   // nobody hears the close after success
    QTRY_VERIFY(dialog.isNull());
}

// The success page is shown twice, at 0 and at 3000. The first timer ends at 4000, where the
// dialog must be closed; a restarted one would have kept it open until 7000.
void tst_DeskDialogs::resetSuccessfulOnce()
{
    QPointer<ResetDesk> dialog = new ResetDesk;
    dialog->show();
    dialog->showResetSuccessful();
    m_clock->advance(3000);
    dialog->showResetSuccessful();   // does not restart the timer
    m_clock->advance(1000);
    QVERIFY(dialog.isNull() || !dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
}

void tst_DeskDialogs::resetCancel()
{
    QPointer<ResetDesk> dialog = new ResetDesk;
    dialog->show();
    QSignalSpy closed(dialog.data(), &HbDialog::closed);
    // As with the no-desk dialog, the close takes effect one clock step later. Unlike the close
    // after success, it is announced through closed(), once.
    dialog->onTitleBarButtonCloseClicked();
    QVERIFY(dialog->isVisible());
    m_clock->advance(1);
    QVERIFY(dialog.isNull() || !dialog->isVisible());
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(dialog.isNull());
}

void tst_DeskDialogs::wrongPositionButtons()
{
    WrongPosition dialog;
    QCOMPARE(dialog.accessibleName(), QStringLiteral("Move workstation back ") + kWrongText);
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("ButtonAdjust")));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("ButtonIgnore")));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("LabelTitle")));
    QList<int> events;
    // The context object outlives this function, while the lambda holds a reference to the local
    // list, so the connection has to be cut by hand before returning. The qOverload picks the
    // signal that carries the event pointer.
    const auto connection = connect(HbRecorder_::instance(),
                                    qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), this,
                                    [&events](const HbRecorderEventDeskPtr &e) { events << e->eventType(); });
    button(dialog, QStringLiteral("Cancel"))->click();
    // Wrong standby passes straight on to the desk's position.
    QCOMPARE(m_machine->previousStateId(), int(S::WRONG_STANDBY));
    disconnect(connection);
    // Exactly one desk event may come from Cancel. The recorder was disconnected first, so events
    // caused by OK further down cannot enter the list.
    QCOMPARE(events, QList<int>{154});
    // Cancel has moved the machine on, so the starting state is restored before OK is tried.
    m_machine->setCurrentStateId(S::WRONG);
    button(dialog, QStringLiteral("OK"))->click();
    // The state reached after OK is left open; it just has to be neither the wrong position nor
    // its standby, which is where Cancel leads.
    QVERIFY(m_machine->currentStateId() != int(S::WRONG));
    QVERIFY(m_machine->currentStateId() != int(S::WRONG_STANDBY));
}

void tst_DeskDialogs::wrongPositionTitleBarClose()
{
    WrongPosition dialog;
    dialog.show();
    dialog.onTitleBarButtonCloseClicked();
    // Still the state set by init(): the title bar's close answers like Cancel, but only after the
    // clock has moved.
    QCOMPARE(m_machine->currentStateId(), int(S::WRONG));
    m_clock->advance(1);
    QCOMPARE(m_machine->previousStateId(), int(S::WRONG_STANDBY));
}

// The constructor's posture is just a starting value. showQuestion() replaces text and picture on
// the same dialog and also shows it, so one instance can ask about both heights.
void tst_DeskDialogs::saveNewHeightQuestion()
{
    SaveNewHeight dialog(false);
    QCOMPARE(dialog.label()->text(), QStringLiteral("Save new sitting height?"));
    QCOMPARE(dialog.picture()->file(), QStringLiteral(":/images/icon-sitstand-sit.svg"));
    dialog.showQuestion(true);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isStanding());
    QCOMPARE(dialog.label()->text(), QStringLiteral("Save new standing height?"));
    QCOMPARE(dialog.picture()->file(), QStringLiteral(":/images/icon-sitstand-stand.svg"));
    QCOMPARE(dialog.picture()->size(), QSize(30, 60));
}

// The number in the command is the answer given to the desk: 1 saves the standing height and 0 the
// sitting height. The No button sends 2.
void tst_DeskDialogs::saveNewHeightYes_data()
{
    QTest::addColumn<bool>("standing");
    QTest::addColumn<QString>("command");
    QTest::newRow("standing") << true << "respondToSave 1";
    QTest::newRow("sitting") << false << "respondToSave 0";
}

void tst_DeskDialogs::saveNewHeightYes()
{
    QFETCH(bool, standing);
    QFETCH(QString, command);
    SaveNewHeight dialog(standing);
    dialog.showQuestion(standing);
    // Cleared after the question is shown, so the comparison sees the answer alone.
    m_desk->desk->commands.clear();
    dialog.yesButton()->click();
    QVERIFY(!dialog.isVisible());
    // Both buttons are disabled after one answer, so a second click cannot send another.
    QVERIFY(!dialog.yesButton()->isEnabled());
    QVERIFY(!dialog.noButton()->isEnabled());
    QCOMPARE(m_desk->desk->commands, QStringList{command});
}

void tst_DeskDialogs::saveNewHeightNo()
{
    SaveNewHeight dialog(true);
    dialog.showQuestion(true);
    m_desk->desk->commands.clear();
    dialog.noButton()->click();
    QCOMPARE(m_desk->desk->commands, QStringList{"respondToSave 2"});
    QVERIFY(!dialog.yesButton()->isEnabled());
    QVERIFY(!dialog.noButton()->isEnabled());
    // The desk took the answer: the controller closes the dialog, not the dialog itself.
    QVERIFY(dialog.isVisible());
}

void tst_DeskDialogs::saveNewHeightNoFails()
{
    SaveNewHeight dialog(false);
    dialog.showQuestion(false);
    // Set after the question is shown, so the answer itself is what fails. No reply from the desk
    // will follow then, and the dialog has to hide itself, unlike after an accepted No.
    m_desk->desk->failCommands = true;
    dialog.noButton()->click();
    QVERIFY(!dialog.isVisible());
}

// The test class is defined in this source file, so its moc output has to be included after it;
// without that the meta-object code would be missing at link time.
QM_TEST_WIDGETS_MAIN(tst_DeskDialogs)
#include "tst_DeskDialogs.moc"
