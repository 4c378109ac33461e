// SPDX-License-Identifier: MIT
// The sit-stand settings page on a fake desk loaded into the client's desk controller
// (offscreen, test clock): its names and texts, when it writes and applies, the heights in
// both units, the automatic-move safety wizard, and what the configuration, a remote
// desktop and the desk lock or hide.
#include "common/Configuration.h"
#include "common/FakeDeskOnController.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbToggleButton.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/widget/ChooseHotkey.h"
#include "rvt/gui/widget/Settings.h"
#include "rvt/gui/widget/SettingsPresets.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <memory>

using rvt::gui::widget::Settings;

namespace {

// These strings must equal the logged text, since the tests count log messages instead of hooking
// into the page. A reworded message in the page or in the controller would make the counts below
// read 0.
const QString kCategory = QStringLiteral("rvt.gui.widget.Settings");
const QString kControllerCategory = QStringLiteral("rvt.gui.Controller");
const QString kSaving = QStringLiteral("Saving setting values.");
const QString kWizard = QStringLiteral("Controller_::showDeskAutoAdjustWizard ()");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The text is read from a child label found by its object name, so the row must contain a QLabel
// named "Value"; the result of the search is used unchecked.
QString valueOf(const HbLabelTextValue *row)
{
    return row->findChild<QLabel *>(QStringLiteral("Value"))->text();
}

QString labelOf(const HbLabelTextValue *row)
{
    return row->findChild<QLabel *>(QStringLiteral("Label"))->text();
}

// Items are listed in index order. The tests rely on that order, because the stored numbers of
// these settings are compared with the text at the same index, such as 0 for "Metric".
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The "Section" frame around a control: hiding a section hides this frame.
QWidget *sectionOf(QWidget *widget)
{
    // The walk starts at the widget itself, so a section frame passed in is returned as its own
    // section. It ends with nullptr once a widget without a parent has been passed.
    for (QWidget *up = widget; up; up = up->parentWidget()) {
        if (up->objectName() == QLatin1String("Section"))
            return up;
    }
    return nullptr;
}

// Asks about the section frame, not the control: sections start collapsed, so a control inside a
// shown section may itself be hidden. isVisibleTo() tells whether the frame would be visible if
// the page were, so the answer does not depend on the window being exposed. A control outside any
// section also gives false.
bool sectionShown(const Settings &page, QWidget *control)
{
    QWidget *section = sectionOf(control);
    return section && section->isVisibleTo(&page);
}

// Counts whole messages equal to kSaving since the reader was made. Asking does not use the
// messages up: threeEditsWriteOnce reads 1 twice in a row for the same save.
int saves(const test::LogReader &log)
{
    return log.newMessages(kCategory).count(kSaving);
}

// The apply calls of the sit-stand GUI controller, by what it logs of them.
int applies(const test::LogReader &log)
{
    int found = 0;
    // A line counts once whichever of the two texts it contains. A timed save logs one for the
    // desk controller and one for the state machine, so one complete apply adds 2, not 1.
    for (const QString &line : log.newMessages(kControllerCategory)) {
        if (line.contains(QLatin1String("Applying settings to the desk controller"))
            || line.contains(QLatin1String("Applying settings to the state machine")))
            ++found;
    }
    return found;
}

// Like saves(), this needs the whole message to match, so a line that merely mentions the wizard
// is not counted.
int wizardRuns(const test::LogReader &log)
{
    return log.newMessages(kControllerCategory).count(kWizard);
}

// A wizard the controller opens modally is cancelled, as a user would; the stand-in opens none.
class CancelModalDialogs
{
public:
    // A modal dialog run with exec() does not return to the test until it is closed, so the
    // rejection has to come from a timer firing inside the dialog's own event loop. This is a
    // plain QTimer with a 20 ms interval, separate from the test's manual clock. While no modal
    // dialog is open the cast yields null and the tick does nothing.
    CancelModalDialogs()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start();
    }

private:
    // The lambda is connected without a context object, so the connection lives as long as this
    // sender. Destroying the helper at the end of a test therefore stops the cancelling.
    QTimer m_timer;
};

} // namespace

// Drives the page through its accessors and judges it by three things: what the store holds, what
// the log counted and what the fake desk was told. The page saves two seconds after the last edit,
// so the tests move a manual clock instead of waiting. The desk, configuration and remote state
// must be set before the page is made, except where a test is about the page following a change.
class tst_SitStandSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namesAndTexts_data();
    void namesAndTexts();
    void unnamedControls();
    void loadShowsTheStoredValues();
    void threeEditsWriteOnce();
    void hidingSavesAtOnceWithoutApplying();
    void heights_data();
    void heights();
    void savedHeightUpdateRelabels();
    void displayUnitGoesToTheDesk();
    void withoutDeskHeightsReadNotSet();
    void autoAdjustFromDisabledRunsTheWizard();
    void autoAdjustBetweenOnValuesRunsNoWizard();
    void alwaysIgnoreLockedByConfiguration();
    void locks_data();
    void locks();
    void deskSections_data();
    void deskSections();
    void deskSectionsFollowTheDriverWhileShown();
    void connectedDeskDisallowsTheManualDriver();
    void addHotkeyOpensTheCreateScreen();
    void unknownStoredValuesStay();
    void optionSpinsShareTheirWidth();

private:
    // A shown page with the load's own save behind it.
    std::unique_ptr<Settings> shownPage();
    // Switches the forced remote state and checks that the environment took it over.
    void setRemote(bool remote);

    // Both are remade for each test function and each data row. The clock is made before the desk
    // and released after it, so the desk lives entirely under the manual clock.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
};

void tst_SitStandSettings::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    // The counting helpers depend on logged messages, so the level is lowered to TRACE before any
    // test runs; a higher level could drop the lines they look for.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    rvt::gui::Controller_::instance();
}

// Qt runs this before each test function and again before each data row. The controllers and the
// store are shared by all of them, so every setting the tests change is put back to a known value
// here. A failed check in here keeps the test function from running.
void tst_SitStandSettings::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // An empty configuration removes the locks an earlier row may have written, and it has to be
    // in place before the test makes its page.
    QVERIFY(test::writeConfiguration(QByteArray()));
    setRemote(false);
    m_desk = std::make_unique<test::FakeDeskOnController>();
    // Saving a page with the connected desk switched on takes this permission away from the shared
    // controller, so it is granted again for the next test.
    desk::Controller_::instance()->setAllowManualDriver(true);
    HbDataStore_ *s = store();
    s->setSetting(HbSetting::CONNECTED_DESK, false);
    s->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, false);
    s->setSetting(HbSetting::POSTPONE_DURATION, 5);
    s->setSetting(HbSetting::POSTPONES, 2);
    // The stored number is the index in the unit combo, 0 for metric and 1 for imperial. Tests
    // that expect centimetres therefore set 0 or switch the combo themselves.
    s->setSetting(HbSetting::DISPLAY_UNIT, 1);
    s->setSetting(HbSetting::START_POSITION, 0);
    // Starting from 1, an automatic move that is already on, keeps the safety wizard out of the
    // tests that are not about it. The wizard belongs to the step from 0 to an on value.
    s->setSetting(HbSetting::DESK_AUTO_ADJUST, 1);
    s->setSetting(HbSetting::SITTING_DURATION, 45);
    s->setSetting(HbSetting::STANDING_DURATION, 15);
    // Heights are stored in millimetres, so 1100 is shown as "110cm" in metric. A height of 0
    // counts as not set.
    s->setSetting(HbSetting::SITTING_POSITION, 700);
    s->setSetting(HbSetting::STANDING_POSITION, 1100);
    s->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 1);
    s->setSetting(HbSetting::HOTKEY_ENABLED, true);
    s->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, false);
    s->setCurrentState(HbCurrentState::SIT_STAND_PRESETS, QString());
}

// Qt also runs this after a failed test, so the shared state is restored here instead of at the
// end of the test bodies. The fake desk goes first and the clock goes after everything that was
// made under it.
void tst_SitStandSettings::cleanup()
{
    m_desk.reset();
    desk::Controller_::instance()->setAllowManualDriver(true);
    setRemote(false);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Forcing the value is not enough: the environment works out its desktop type in
// checkDesktopType(), so that must follow. The comparison then fails the test at once if the
// forced value did not arrive.
void tst_SitStandSettings::setRemote(bool remote)
{
    HbSystemSignals_::instance()->setForcedDesktopRemote(remote);
    HbEnvironment_::instance()->checkDesktopType();
    QCOMPARE(HbEnvironment_::instance()->isDesktopRemote(), remote);
}

// Loading the page starts a save of its own, due after 2000 ms. Advancing past it here means that
// a LogReader made afterwards counts just the test's edits, and that no leftover timer merges with
// them.
std::unique_ptr<Settings> tst_SitStandSettings::shownPage()
{
    auto page = std::make_unique<Settings>();
    page->show();
    m_clock->advance(2000);
    return page;
}

// One row for each named control. Empty accessible names are compared as well, so giving one of
// those controls a name means changing its row.
void tst_SitStandSettings::namesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");             // a label's text, a combo's items joined by "|"
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("description") << "LabelIntervalDescription"
                                 << "Select a preset or adjust the workstation position change intervals" << "";
    QTest::newRow("edit") << "ButtonWorkstationHeightEdit" << "Edit" << "";
    QTest::newRow("always ignore") << "CheckAlwaysIgnoreDeskError"
                                   << "Always ignore lost Tessaron workstation connection" << "";
    QTest::newRow("auto adjust label") << "LabelDeskAutoAdjust" << "Automatic move" << "";
    QTest::newRow("auto adjust") << "ComboDeskAutoAdjust"
                                 << "Disabled|Move immediately|Open sit-stand adjust window first"
                                 << "Automatic move";
    QTest::newRow("effect label") << "LabelScreenEffect" << "Sit-stand screen effect" << "";
    QTest::newRow("effect") << "ComboBlackout" << "None|Fade|Blur" << "";
    QTest::newRow("duration label") << "LabelPostponeDuration" << "If ignored remind again after" << "";
    QTest::newRow("duration unit") << "LabelPostponeDurationAmount" << "min" << "";
    // The text is the spin's range, written by the test as minimum, dash, maximum. The accessible
    // name joins the label before the spin and the unit after it, so "If ignored remind again
    // after" and "min" are read as one phrase.
    QTest::newRow("duration") << "SpinPostponeDuration" << "1-20" << "If ignored remind again after min";
    QTest::newRow("postpones label") << "LabelPostpones" << "Give up after showing reminder" << "";
    QTest::newRow("postpones unit") << "LabelPostponesAmount" << "times" << "";
    // The lower end is 0 here, unlike the duration's 1, so 0 is a value the page must save.
    // hidingSavesAtOnceWithoutApplying stores exactly that.
    QTest::newRow("postpones") << "SpinPostpones" << "0-4" << "Give up after showing reminder times";
    QTest::newRow("unit label") << "LabelDisplayUnit" << "Display values using" << "";
    QTest::newRow("unit") << "ComboDisplayUnit" << "Metric|Imperial" << "Display values using";
    QTest::newRow("start label") << "LabelStartPosition" << "Preferred start position after break" << "";
    QTest::newRow("start") << "ComboStartPosition" << "Last position|Sit|Stand"
                           << "Preferred start position after break";
}

void tst_SitStandSettings::namesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    // The page is not shown here, so names, texts and accessible names must be complete once the
    // constructor returns.
    Settings page;
    QCOMPARE(page.objectName(), QStringLiteral("SitStandSettings"));
    QCOMPARE(page.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(page.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);

    // All matches are fetched instead of the first, so a name used twice fails here with a count
    // of 2 instead of passing by luck of the order.
    const QList<QWidget *> found = page.findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *widget = found.constFirst();
    QString shown;
    // The kind of widget decides what counts as its text. A widget that matches none of the casts
    // leaves the text empty, and since no row expects an empty text, that fails as well.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        shown = label->text();
        // The unit labels "min" and "times" end in "Amount" and are exempt. The other labels hold
        // longer phrases and must wrap so that they cannot force the page wider.
        if (!name.endsWith(QLatin1String("Amount")))
            QVERIFY(label->wordWrap());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        shown = button->text();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        shown = itemsOf(combo).join(QLatin1Char('|'));
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        shown = QStringLiteral("%1-%2").arg(spin->minimum()).arg(spin->maximum());
    }
    QCOMPARE(shown, text);
    QCOMPARE(widget->accessibleName(), accessibleName);
}

// Covers what a lookup by object name cannot reach: the height rows and the toggle without a name
// come through the page's accessors. Tooltips are checked by a characteristic part, not in full.
void tst_SitStandSettings::unnamedControls()
{
    Settings page;
    QCOMPARE(labelOf(page.standingValue()), QStringLiteral("Stand"));
    QCOMPARE(labelOf(page.sittingValue()), QStringLiteral("Sit"));
    QCOMPARE(page.connectedDeskToggle()->objectName(), QString());
    QCOMPARE(page.connectedDeskToggle()->text(), QStringLiteral("Only show reminders when using Tessaron"));
    QVERIFY(page.connectedDeskToggle()->toolTip().startsWith(
        QStringLiteral("A connected workstation is one with a Quillmaren<span>&copy;</span> Tessaron on it")));
    QVERIFY(page.alwaysIgnoreToggle()->toolTip().contains(QStringLiteral("Quillmaren<span>&copy;</span>\nTessaron")));
    QVERIFY(page.startPositionCombo()->toolTip().endsWith(
        QStringLiteral("begin each working session standing before sitting down.")));
    // "Disabled" can be shown but not chosen.
    const auto *model = qobject_cast<QStandardItemModel *>(page.deskAutoAdjustCombo()->model());
    // The items can be disabled one by one because a QComboBox uses a QStandardItemModel by
    // default. If the page gave the combo another kind of model, this check would stop the test
    // before item() is called.
    QVERIFY(model);
    QVERIFY(!model->item(0)->isEnabled());
    QVERIFY(model->item(1)->isEnabled() && model->item(2)->isEnabled());

    // Five sections, in this order.
    QStringList titles;
    // findChildren() follows the order of the children in the object tree, so comparing the list
    // also checks the order of the sections. The title widget is used unchecked, so each frame
    // named "Section" must contain one.
    for (QWidget *section : page.sections()->findChildren<QWidget *>(QStringLiteral("Section"))) {
        for (QLabel *label : section->findChild<QWidget *>(QStringLiteral("WidgetTitle"))->findChildren<QLabel *>()) {
            // A title widget may hold labels without text. They are skipped so that the list has
            // one entry for each visible title.
            if (!label->text().isEmpty())
                titles << label->text();
        }
    }
    QCOMPARE(titles, QStringList({QStringLiteral("Reminders"), QStringLiteral("Workstation height"),
                                  QStringLiteral("Move workstation"), QStringLiteral("Tessaron connection"),
                                  QStringLiteral("Options")}));
}

// Each value differs from the one init() stores, so a page that kept defaults or skipped a setting
// would fail. The clock is not advanced, which means that the controls must be filled by the time
// show() returns.
void tst_SitStandSettings::loadShowsTheStoredValues()
{
    HbDataStore_ *s = store();
    s->setSetting(HbSetting::CONNECTED_DESK, true);
    s->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, true);
    s->setSetting(HbSetting::POSTPONE_DURATION, 12);
    s->setSetting(HbSetting::POSTPONES, 3);
    s->setSetting(HbSetting::DISPLAY_UNIT, 0);
    s->setSetting(HbSetting::START_POSITION, 2);
    s->setSetting(HbSetting::DESK_AUTO_ADJUST, 2);
    s->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 2);
    s->setSetting(HbSetting::SITTING_DURATION, 40);
    s->setSetting(HbSetting::STANDING_DURATION, 20);
    Settings page;
    page.show();
    QVERIFY(page.connectedDeskToggle()->isChecked());
    QVERIFY(page.alwaysIgnoreToggle()->isChecked());
    QVERIFY(page.alwaysIgnoreToggle()->isEnabled());
    QCOMPARE(page.postponeDurationSpin()->value(), 12);
    QCOMPARE(page.postponesSpin()->value(), 3);
    QCOMPARE(page.displayUnitCombo()->currentText(), QStringLiteral("Metric"));
    QCOMPARE(page.startPositionCombo()->currentText(), QStringLiteral("Stand"));
    QCOMPARE(page.deskAutoAdjustCombo()->currentText(), QStringLiteral("Open sit-stand adjust window first"));
    QCOMPARE(page.screenEffectCombo()->currentText(), QStringLiteral("Blur"));
    QCOMPARE(page.presets()->sittingMinutes(), 40);
    QCOMPARE(page.presets()->standingMinutes(), 20);
}

// Each edit restarts the two-second wait. Counting from the first edit, the others come at 1000
// and 2000 ms, so the save is due at 4000 ms. The check at 3999 ms finds nothing saved, although
// the first edit alone would have been due at 2000 ms.
void tst_SitStandSettings::threeEditsWriteOnce()
{
    std::unique_ptr<Settings> page = shownPage();
    const test::LogReader log;
    page->postponeDurationSpin()->setValue(9);
    m_clock->advance(1000);
    page->postponesSpin()->setValue(4);
    m_clock->advance(1000);
    page->startPositionCombo()->setCurrentIndex(1);
    m_clock->advance(1999);
    QCOMPARE(saves(log), 0);
    QCOMPARE(applies(log), 0);
    // Still the value from init(), although the spin has shown 9 for almost four seconds: edits
    // stay in the controls until the save.
    QCOMPARE(store()->setting<int>(HbSetting::POSTPONE_DURATION), 5);

    m_clock->advance(1);
    QCOMPARE(saves(log), 1);
    QCOMPARE(store()->setting<int>(HbSetting::POSTPONE_DURATION), 9);
    QCOMPARE(store()->setting<int>(HbSetting::POSTPONES), 4);
    QCOMPARE(store()->setting<int>(HbSetting::START_POSITION), 1);
    // Both apply calls follow the timed save.
    QCOMPARE(applies(log), 2);
    // Well past another two-second wait, so a timer that kept running after the save would show up
    // as a second one.
    m_clock->advance(5000);
    QCOMPARE(saves(log), 1);
}

// Hiding has to write pending edits because the page may not come back. Only the timed save is
// followed by the apply calls, so this path leaves their count at 0.
void tst_SitStandSettings::hidingSavesAtOnceWithoutApplying()
{
    std::unique_ptr<Settings> page = shownPage();
    const test::LogReader log;
    page->postponesSpin()->setValue(0);
    page->alwaysIgnoreToggle()->setChecked(true);
    m_clock->advance(500);
    page->hide();
    QCOMPARE(saves(log), 1);
    QCOMPARE(store()->setting<int>(HbSetting::POSTPONES), 0);
    QVERIFY(store()->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR));
    // The edits were made 500 ms before hiding, so their timed save would have come 1500 ms later.
    // Passing that point shows that hiding cancelled it, along with the apply calls that would
    // have followed.
    m_clock->advance(5000);
    QCOMPARE(saves(log), 1);
    QCOMPARE(applies(log), 0);
}

// Worked from millimetres: 1054 / 25.4 is 41.496, shown as 41.5 inches, and 1143 / 25.4 is exactly
// 45.0. In metric they are 105.4 and 114.3, shown as whole centimetres. The last row has one
// height missing, to show that the two labels are decided separately.
void tst_SitStandSettings::heights_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("standing");
    QTest::addColumn<QString>("sittingText");
    QTest::addColumn<QString>("standingText");
    QTest::newRow("imperial") << 1 << 1054 << 1143 << "41.5\"" << "45.0\"";
    QTest::newRow("metric") << 0 << 1054 << 1143 << "105cm" << "114cm";
    QTest::newRow("imperial, not set") << 1 << 0 << 0 << "Not set" << "Not set";
    QTest::newRow("metric, not set") << 0 << 0 << 1143 << "Not set" << "114cm";
}

void tst_SitStandSettings::heights()
{
    QFETCH(int, unit);
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(QString, sittingText);
    QFETCH(QString, standingText);
    store()->setSetting(HbSetting::DISPLAY_UNIT, unit);
    store()->setSetting(HbSetting::SITTING_POSITION, sitting);
    store()->setSetting(HbSetting::STANDING_POSITION, standing);
    Settings page;
    page.show();
    QCOMPARE(valueOf(page.sittingValue()), sittingText);
    QCOMPARE(valueOf(page.standingValue()), standingText);
}

void tst_SitStandSettings::savedHeightUpdateRelabels()
{
    store()->setSetting(HbSetting::DISPLAY_UNIT, 0);
    std::unique_ptr<Settings> page = shownPage();
    QCOMPARE(valueOf(page->standingValue()), QStringLiteral("110cm"));
    // The order matters: the signal only tells the page that a saved height changed, so the new
    // height must be in the store before it is emitted. No clock step follows, since the label has
    // to change within the signal.
    store()->setSetting(HbSetting::STANDING_POSITION, 1143);
    emit rvt::gui::Controller_::instance()->savedStandingPositionUpdated();
    QCOMPARE(valueOf(page->standingValue()), QStringLiteral("114cm"));
    store()->setSetting(HbSetting::SITTING_POSITION, 0);
    emit rvt::gui::Controller_::instance()->savedSittingPositionUpdated();
    QCOMPARE(valueOf(page->sittingValue()), QStringLiteral("Not set"));
}

void tst_SitStandSettings::displayUnitGoesToTheDesk()
{
    std::unique_ptr<Settings> page = shownPage();
    // Making the desk and the page may already have sent commands. Clearing them lets the next
    // comparison require exactly one command from the edit.
    m_desk->desk->commands.clear();
    // The unit is the exception to the delayed save: the desk and the height labels change at
    // once, while the stored setting follows with the save two seconds later.
    page->displayUnitCombo()->setCurrentIndex(0);
    QCOMPARE(m_desk->desk->commands, QStringList({QStringLiteral("setDisplayUnits 0")}));
    QCOMPARE(valueOf(page->standingValue()), QStringLiteral("110cm"));
    m_clock->advance(2000);
    QCOMPARE(store()->setting<int>(HbSetting::DISPLAY_UNIT), 0);
}

void tst_SitStandSettings::withoutDeskHeightsReadNotSet()
{
    // The desk is removed before the page is made, so the page loads without one. "Not set" is
    // then display only: shownPage() has let a save pass, and the stored 1100 must have survived
    // it.
    m_desk->unload();
    std::unique_ptr<Settings> page = shownPage();
    QCOMPARE(valueOf(page->sittingValue()), QStringLiteral("Not set"));
    QCOMPARE(valueOf(page->standingValue()), QStringLiteral("Not set"));
    // What is stored stays.
    QCOMPARE(store()->setting<int>(HbSetting::STANDING_POSITION), 1100);
}

void tst_SitStandSettings::autoAdjustFromDisabledRunsTheWizard()
{
    const CancelModalDialogs cancel;
    // 0 is the one starting value from which choosing an automatic move leads to the wizard. The
    // log reader is made before the page, so a wizard run caused by construction or loading would
    // be counted too.
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, 0);
    const test::LogReader log;
    // Built at start-up, shown later: a load stores 2 for a shown 0, and the save after it
    // writes back the 0 that the page shows; neither runs the wizard.
    Settings page0;
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 2);
    m_clock->advance(2000);
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 0);
    Settings *page = &page0;
    page->show();
    QCOMPARE(page->deskAutoAdjustCombo()->currentText(), QStringLiteral("Disabled"));
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 2);
    // Showing loads again and stores 2 for a moment, as construction did. Letting that save finish
    // first separates the load from the user's choice below.
    m_clock->advance(2000);
    QCOMPARE(wizardRuns(log), 0);

    page->deskAutoAdjustCombo()->setCurrentIndex(1);   // "Move immediately"
    m_clock->advance(2000);
    // The wizard answered "not accepted": the page asks before each automatic move.
    QCOMPARE(wizardRuns(log), 1);
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 2);
    QCOMPARE(page->deskAutoAdjustCombo()->currentText(), QStringLiteral("Open sit-stand adjust window first"));
    // Cancelling must not leave a trace of consent: the notice state stays false as init() set it,
    // while the automatic move falls back from 1 to 2.
    QVERIFY(!store()->currentState<bool>(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY));

    // Automatic moves are on now: a later edit runs the wizard no more.
    page->postponesSpin()->setValue(1);
    m_clock->advance(2000);
    // Hiding goes through the page's other way of saving, so neither the timed save nor this one
    // may start the wizard again.
    page->hide();
    QCOMPARE(wizardRuns(log), 1);
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 2);
}

// Going from 2 to 1 stays within the on values, so no consent is needed and the choice is stored
// as made. The canceller is there in case a wizard opens after all: the test would then fail on
// the count instead of hanging.
void tst_SitStandSettings::autoAdjustBetweenOnValuesRunsNoWizard()
{
    const CancelModalDialogs cancel;
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, 2);
    const test::LogReader log;
    std::unique_ptr<Settings> page = shownPage();
    page->deskAutoAdjustCombo()->setCurrentIndex(1);
    m_clock->advance(2000);
    QCOMPARE(wizardRuns(log), 0);
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 1);
}

void tst_SitStandSettings::alwaysIgnoreLockedByConfiguration()
{
    QVERIFY(test::writeConfiguration("[SitStand]\nAlwaysIgnoreDeskError=true\n"));
    // With a connected desk the toggle is otherwise enabled, as loadShowsTheStoredValues checks. A
    // disabled toggle here is therefore the work of the configuration.
    store()->setSetting(HbSetting::CONNECTED_DESK, true);
    std::unique_ptr<Settings> page = shownPage();
    HbToggleButton *toggle = page->alwaysIgnoreToggle();
    QVERIFY(toggle->isChecked());
    QVERIFY(!toggle->isEnabled());
    // Switching the connected desk off and on again leaves the lock in place.
    page->connectedDeskToggle()->setChecked(false);
    page->connectedDeskToggle()->setChecked(true);
    QVERIFY(toggle->isChecked());
    QVERIFY(!toggle->isEnabled());
    page->hide();
    // init() stored false and nothing in the test touches this toggle, so the true found here is
    // the configured value, written back by the save.
    QVERIFY(store()->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR));
}

// The first bool is an input, whether the fake desk can move itself; the other two are the
// expected enabled states. The rows show that the general lock covers the spins, the start
// position and the automatic move, while the other two conditions affect the automatic move alone.
void tst_SitStandSettings::locks_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("positionControl");
    QTest::addColumn<bool>("spinsAndStart");
    QTest::addColumn<bool>("autoAdjust");
    QTest::newRow("open") << QByteArray() << true << true << true;
    QTest::newRow("locked") << QByteArray("[SitStand]\nSettingsLocked=true\n") << true << false << false;
    QTest::newRow("auto adjust not allowed") << QByteArray("[SitStand]\nAllowDeskAutoAdjust=false\n") << true << true
                                             << false;
    QTest::newRow("desk cannot move itself") << QByteArray() << false << true << false;
}

void tst_SitStandSettings::locks()
{
    QFETCH(QByteArray, configuration);
    QFETCH(bool, positionControl);
    QFETCH(bool, spinsAndStart);
    QFETCH(bool, autoAdjust);
    QVERIFY(test::writeConfiguration(configuration));
    // The features are set before the page is made. An empty set stands for a desk without
    // position control, which has nothing to move automatically.
    m_desk->desk->setFeatures(positionControl ? desk::HbFeature::POSITION_CONTROL : desk::HbFeature::Options());
    std::unique_ptr<Settings> page = shownPage();
    QCOMPARE(page->postponeDurationSpin()->isEnabled(), spinsAndStart);
    QCOMPARE(page->postponesSpin()->isEnabled(), spinsAndStart);
    QCOMPARE(page->startPositionCombo()->isEnabled(), spinsAndStart);
    // The property must agree with the real enabled state. A property that was not set would read
    // as false, so the rows expecting true also prove that it exists.
    QCOMPARE(page->startPositionCombo()->property("enabledCustom").toBool(), spinsAndStart);
    QCOMPARE(page->deskAutoAdjustCombo()->isEnabled(), autoAdjust);
    QCOMPARE(page->deskAutoAdjustCombo()->property("enabledCustom").toBool(), autoAdjust);
    // Never locked here.
    QVERIFY(page->displayUnitCombo()->isEnabled());
    QVERIFY(page->presets()->presetsCombo()->isEnabled());
    QVERIFY(page->hotkey()->toggle()->isEnabled());
    QVERIFY(page->editButton()->isEnabled());
}

// The two desk sections appear for one combination only: a gadget desk on a local desktop. Each of
// the other rows takes away one part of that.
void tst_SitStandSettings::deskSections_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("desk");   // 0 none, 1 manual, 2 gadget
    QTest::addColumn<bool>("shown");
    QTest::newRow("gadget desk") << false << 2 << true;
    QTest::newRow("remote desktop") << true << 2 << false;
    QTest::newRow("manual desk") << false << 1 << false;
    QTest::newRow("no desk") << false << 0 << false;
}

void tst_SitStandSettings::deskSections()
{
    QFETCH(bool, remote);
    QFETCH(int, desk);
    QFETCH(bool, shown);
    setRemote(remote);
    // The desk is unloaded or switched before the page exists, so this tests the state found on
    // loading. Changes on a page already shown are left to deskSectionsFollowTheDriverWhileShown.
    if (desk == 0)
        m_desk->unload();
    else
        m_desk->setManual(desk == 1);
    std::unique_ptr<Settings> page = shownPage();
    QCOMPARE(sectionShown(*page, page->standingValue()), shown);
    QCOMPARE(sectionShown(*page, page->connectedDeskToggle()), shown);
    // Presets, hotkeys and the reminder options are useful without a movable desk, so they are
    // expected in every row.
    QVERIFY(sectionShown(*page, page->presets()));
    QVERIFY(sectionShown(*page, page->hotkey()));
    QVERIFY(sectionShown(*page, page->postponesSpin()));
}

// No clock step separates the driver change from the check, so the page must react within the
// change itself and in both directions.
void tst_SitStandSettings::deskSectionsFollowTheDriverWhileShown()
{
    std::unique_ptr<Settings> page = shownPage();
    QVERIFY(sectionShown(*page, page->editButton()));
    m_desk->setManual(true);
    QVERIFY(!sectionShown(*page, page->editButton()));
    m_desk->setManual(false);
    QVERIFY(sectionShown(*page, page->editButton()));
}

// The setting is written as soon as the page hides, but the controller drops or restores its
// driver later, so the clock is advanced before looking. After the first round the controller has
// no driver at all: the manual one is no longer allowed and nothing replaces it.
void tst_SitStandSettings::connectedDeskDisallowsTheManualDriver()
{
    m_desk->setManual(true);
    desk::Controller_ *controller = desk::Controller_::instance();
    std::unique_ptr<Settings> page = shownPage();
    QVERIFY(controller->isManualDriver());

    page->connectedDeskToggle()->setChecked(true);
    page->hide();
    QVERIFY(store()->setting<bool>(HbSetting::CONNECTED_DESK));
    m_clock->advance(500);
    QVERIFY(!controller->hasDriver());

    page->show();
    page->connectedDeskToggle()->setChecked(false);
    page->hide();
    m_clock->advance(500);
    QVERIFY(controller->isManualDriver());
}

void tst_SitStandSettings::addHotkeyOpensTheCreateScreen()
{
    test::RegisteredActions actions;
    // The action is registered before the click, so that the trigger has something to reach and to
    // be counted on.
    actions.add(HbAction::SHOW_SCREEN_CREATE_HOTKEY);
    std::unique_ptr<Settings> page = shownPage();
    QVERIFY(page->hotkey()->addButton()->isEnabled());
    page->hotkey()->addButton()->click();
    // Still 0 directly after the click: the screen is opened from a timer, so the button's click
    // handler has returned by then. One millisecond on the manual clock is enough to fire it.
    QCOMPARE(actions.triggered(HbAction::SHOW_SCREEN_CREATE_HOTKEY), 0);
    m_clock->advance(1);
    QCOMPARE(actions.triggered(HbAction::SHOW_SCREEN_CREATE_HOTKEY), 1);
}

void tst_SitStandSettings::unknownStoredValuesStay()
{
    // Values no item stands for (from another version, say) are not overwritten.
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, 7);
    // The start position and automatic move combos have three items each, at 0 to 2, so 7 and 9
    // match none of them. The postpones edit then forces a real save, and its stored 1 proves that
    // the save ran while the other two were left alone.
    store()->setSetting(HbSetting::START_POSITION, 9);
    std::unique_ptr<Settings> page = shownPage();
    page->postponesSpin()->setValue(1);
    m_clock->advance(2000);
    page->hide();
    QCOMPARE(store()->setting<int>(HbSetting::POSTPONES), 1);
    QCOMPARE(store()->setting<int>(HbSetting::DESK_AUTO_ADJUST), 7);
    QCOMPARE(store()->setting<int>(HbSetting::START_POSITION), 9);
}

void tst_SitStandSettings::optionSpinsShareTheirWidth()
{
    // One under the other in the options: their units ("min", "times") differ in width, the
    // spins do not.
    std::unique_ptr<Settings> page = shownPage();
    // Positions and widths are meaningful only once the layout has run on visible widgets, so the
    // section is opened, the page resized and the window exposed before anything is measured.
    page->sections()->toggleSection(Settings::OPTIONS);   // sections start collapsed
    page->resize(900, page->sizeHint().height());
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const HbSpinBox *duration = page->postponeDurationSpin();
    const HbSpinBox *postpones = page->postponesSpin();
    QCOMPARE(duration->width(), postpones->width());
    // Positions are mapped to the page because the two spins may have different parents, and their
    // own x would then not be comparable.
    QCOMPARE(duration->mapTo(page.get(), QPoint()).x(), postpones->mapTo(page.get(), QPoint()).x());
    // Each unit follows its spin.
    for (const auto &[spin, unit] : {std::pair {duration, "LabelPostponeDurationAmount"},
                                     std::pair {postpones, "LabelPostponesAmount"}}) {
        const QLabel *label = page->findChild<QLabel *>(QLatin1String(unit));
        QVERIFY(label);
        // The gap runs from the first pixel after the spin to the left edge of its unit. A spin at
        // 300 that is 60 wide, with its unit at 366, gives 6 and passes; a negative gap would mean
        // that they overlap.
        const int gap = label->mapTo(page.get(), QPoint()).x()
                        - (spin->mapTo(page.get(), QPoint()).x() + spin->width());
        QVERIFY2(gap >= 0 && gap <= 10, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(unit)).arg(gap)));
    }
}

// The moc include after this line is needed because the class with Q_OBJECT is defined in a source
// file, not in a header.
QM_TEST_WIDGETS_MAIN(tst_SitStandSettings)
#include "tst_SitStandSettings.moc"
