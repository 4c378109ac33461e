// SPDX-License-Identifier: MIT
// The four sit-stand wizards on a fake desk loaded into the desk controller: each page flow,
// what the pages store and when, the calibration in both units, the connection test, and
// that a cancel rolls nothing back.
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/gui/wizard/DeskAutoAdjust.h"
#include "rvt/gui/wizard/DeskError.h"
#include "rvt/gui/wizard/DeskHeightSetup.h"

#include "app/HbSystemTrayIcon.h"
#include "common/Configuration.h"
#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbClickableLabel.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/configuration/CalibrateDesk.h"
#include "rvt/gui/wizard/configuration/Complete.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustPiezo.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustWarning.h"
#include "rvt/gui/wizard/configuration/DeskHeightSetupUnknown.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceNotAvailable.h"
#include "rvt/gui/wizard/configuration/PositionPage.h"
#include "rvt/gui/wizard/configuration/SelectDesk.h"
#include "rvt/gui/wizard/configuration/TestConnection.h"
#include "rvt/gui/wizard/configuration/WorkstationType.h"
#include "rvt/gui/wizard/configuration/WizardPageChooseHotkey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace rvt::gui::wizard;
namespace page = rvt::gui::wizard::configuration;

namespace {

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The values the tests meet are 0 before the set-up gets anywhere, 2 on the calibration page, 3 by
// the time the closing page shows, 100 after finishing with a sit-stand workstation and 101 after
// finishing with a fixed-height one.
int progress()
{
    return store()->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
}

// Switches the server version and the user's setting together, so the tests cover both on or both
// off, not one alone. Call it before building the wizard; init() has already allowed the links.
void setLinksAllowed(bool allowed)
{
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, allowed ? 3 : 0);
    store()->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, allowed);
}

template<class T>
T *current(QWizard &wizard)
{
    // Gives null when the current page is of another class, so the tests compare currentId()
    // before they use the result.
    return qobject_cast<T *>(wizard.currentPage());
}

// Answers the current page's question.
void answer(QWizard &wizard, unsigned id)
{
    // The page must hold a group of radio options, since the result of findChild() is used without
    // a null check. The id is the option's number within the page, so the same 2 means different
    // things on different pages.
    wizard.currentPage()->findChild<rvt::gui::widget::RadioButtonOptions *>()->setCurrentOption(id);
}

} // namespace

class tst_SitStandWizards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void configurationLooks();
    void fixedHeightWorkstation();
    void manualWorkstation();
    void noLinksWorkstation();
    void connectedDeskFlow_data();
    void connectedDeskFlow();
    void completeCopiesConnectedDesk();
    void testConnectionFollowsDesk();
    void calibrationInInches();
    void calibrationWithoutDesk();
    void remoteDesktopClosesWizard();
    void cancelRollsNothingBack();
    void autoAdjustWizard_data();
    void autoAdjustWizard();
    void heightSetupWizard();
    void deskErrorWizardManual();
    void deskErrorWizardGadget();
    void displayNameEscaped();
    void websiteLinkIsSupportAddress();
    void closingTextNamesTheWayBack_data();
    void closingTextNamesTheWayBack();
    void posturePicturesFit_data();
    void posturePicturesFit();

private:
    // The clock is declared before the desk for the same reason that cleanup() drops the desk
    // first: the desk must not outlive it.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
};

void tst_SitStandWizards::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // An empty configuration undoes the calibration switch that some tests write, so page 14 is
    // absent unless a test asks for it before building its wizard.
    QVERIFY(test::writeConfiguration(QByteArray()));
    m_desk = std::make_unique<test::FakeDeskOnController>();
    setLinksAllowed(true);
    // The store outlives each test, so the values that the flows write are put back here. The base
    // height and the display unit are not among them; the calibration tests set both for
    // themselves.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 0);
    store()->setSetting(HbSetting::SITTING_POSITION_DISPLAY, 0);
    store()->setSetting(HbSetting::STANDING_POSITION_DISPLAY, 0);
    store()->setSetting(HbSetting::CONNECTED_DESK, false);
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, 0);
}

void tst_SitStandWizards::cleanup()
{
    m_desk.reset();
    m_clock->advance(2000);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandWizards::configurationLooks()
{
    // This wizard deletes itself on close, so it lives on the heap and the QPointer shows when it
    // is gone. Tests that keep one on the stack switch WA_DeleteOnClose off first, or the close
    // would delete a stack object.
    QPointer<Configuration> wizard = new Configuration;
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Setup"));
    QCOMPARE(wizard->size(), QSize(700, 480));
    QCOMPARE(wizard->wizardStyle(), QWizard::ModernStyle);
    QVERIFY(!wizard->testOption(QWizard::NoCancelButtonOnLastPage));
    QVERIFY(wizard->testAttribute(Qt::WA_DeleteOnClose));
    // Page 14, the calibration, is missing because the empty configuration does not allow it.
    QCOMPARE(wizard->pageIds(), (QList<int>{0, 2, 3, 4, 8, 9, 10, 11, 12, 13, 15, 16, 18, 19, 20, 21, 22, 23, 24}));
    // Building the wizard stops the desk and turns the hotkey on.
    QVERIFY(m_desk->desk->commands.contains(QStringLiteral("stop")));
    QVERIFY(store()->setting<bool>(HbSetting::HOTKEY_ENABLED));
    wizard->show();
    QCOMPARE(wizard->currentId(), 0);
    QVERIFY(!wizard->button(QWizard::BackButton)->isVisible());
    wizard->close();
    // The deletion waits for the event loop, so the pointer turns null only some time after
    // close().
    QTRY_VERIFY(wizard.isNull());
}

void tst_SitStandWizards::fixedHeightWorkstation()
{
    // Without a desk the first page leads to the workstation question, page 2; with one it goes
    // straight to the position pages.
    m_desk->unload();
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    wizard.next();
    QCOMPARE(wizard.currentId(), 2);
    // Option 1 is the fixed-height workstation. It leads to page 3, which ends the flow and so
    // already shows Finish.
    answer(wizard, 1);
    wizard.next();
    QCOMPARE(wizard.currentId(), 3);
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    // Arriving on the last page must not count as done; the 101 is written only by Finish.
    QCOMPARE(progress(), 0);
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(progress(), 101);
    QVERIFY(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
}

void tst_SitStandWizards::manualWorkstation()
{
    m_desk->unload();
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    wizard.next();
    wizard.next();   // sit-stand workstation, links allowed
    QCOMPARE(wizard.currentId(), 4);
    // Option 2 is the desk without a connection. It leads straight to page 11, past the pages
    // about the gadget and the connection test.
    answer(wizard, 2);
    QVERIFY(!current<page::SelectDesk>(wizard)->findChild<QLabel *>()->isVisible()
            || current<page::SelectDesk>(wizard)->findChildren<QLabel *>().size() > 1);
    wizard.next();
    QCOMPARE(wizard.currentId(), 11);
    // Leaving page 11 stores the two display heights at once, before Finish, which is why a later
    // cancel leaves them in place.
    wizard.next();
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_POSITION_DISPLAY), 24);
    QCOMPARE(store()->setting<int>(HbSetting::STANDING_POSITION_DISPLAY), 48);
    QVERIFY(!store()->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK));
    QCOMPARE(wizard.currentId(), 18);   // no desk, no automatic move
    answer(wizard, 2);
    QVERIFY(!store()->setting<bool>(HbSetting::HOTKEY_ENABLED));   // at once
    wizard.next();
    QCOMPARE(wizard.currentId(), 23);
    wizard.next();
    QCOMPARE(wizard.currentId(), 24);
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(progress(), 100);
    // Finish copies the connected-desk state into the setting, and with no desk present that state
    // is false.
    QVERIFY(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
}

void tst_SitStandWizards::noLinksWorkstation()
{
    m_desk->unload();
    // With links off, the workstation page must go straight to 18 and not offer a desk to connect,
    // so pages 4 and 11 are left out.
    setLinksAllowed(false);
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    wizard.next();
    QCOMPARE(wizard.currentId(), 2);
    wizard.next();
    QCOMPARE(wizard.currentId(), 18);
    wizard.next();
    QCOMPARE(wizard.currentId(), 23);
    wizard.next();
    wizard.button(QWizard::FinishButton)->click();
    // Page 11 was not visited, yet the same 24 and 48 must be stored, so this shorter path has to
    // write them as well.
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_POSITION_DISPLAY), 24);
    QCOMPARE(store()->setting<int>(HbSetting::STANDING_POSITION_DISPLAY), 48);
    QVERIFY(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
    QCOMPARE(progress(), 100);
}

void tst_SitStandWizards::connectedDeskFlow_data()
{
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<bool>("sittingSavable");
    QTest::addColumn<bool>("positionControl");
    QTest::addColumn<QList<int>>("ids");
    // Both rows expect the same ids, since the order of the postures does not change the numbers:
    // page 15 is the first position page and 16 the second, whichever posture each one holds.
    QTest::newRow("sitting first") << false << true << false << QList<int>{0, 15, 16, 18, 23, 24};
    QTest::newRow("standing first") << false << false << false << QList<int>{0, 15, 16, 18, 23, 24};
    QTest::newRow("calibration, automatic move")
        << true << true << true << QList<int>{0, 14, 15, 16, 20, 18, 23, 24};
}

void tst_SitStandWizards::connectedDeskFlow()
{
    QFETCH(bool, calibration);
    QFETCH(bool, sittingSavable);
    QFETCH(bool, positionControl);
    QFETCH(QList<int>, ids);
    // This has to come before the wizard is built, because page 14 is added during construction or
    // not at all.
    if (calibration)
        QVERIFY(test::writeConfiguration("[SitStand]\nAllowDeskCalibration=true\n"));
    // A desk standing too high to be saved as a sitting height makes the wizard ask for standing
    // first. The reason is read when the wizard is built, so it is set beforehand.
    m_desk->desk->sittingReason = sittingSavable ? desk::HbSitStandSaveReason::NONE
                                                 : desk::HbSitStandSaveReason::ABOVE_MAX;
    m_desk->desk->setFeatures(positionControl ? desk::HbFeature::POSITION_CONTROL : desk::HbFeature::Options());
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(wizard.hasVisitedPage(14), false);
    QCOMPARE(wizard.page(14) != nullptr, calibration);
    const bool sittingFirst = qobject_cast<page::PositionPage *>(wizard.page(15))->objectName()
                              == QLatin1String("SittingPosition");
    QCOMPARE(sittingFirst, sittingSavable);
    // The order is fixed by now. Both heights must be savable from here on, or a position page
    // would refuse Next and the flow would stop there.
    m_desk->desk->sittingReason = desk::HbSitStandSaveReason::NONE;
    wizard.show();
    QList<int> seen{wizard.currentId()};
    // A page that refuses Next adds its own id again. The limit of 12 entries ends the loop in
    // that case, and the comparison below then fails with the list instead of hanging.
    while (wizard.currentId() != 24 && seen.size() < 12) {
        wizard.next();
        seen << wizard.currentId();
    }
    QCOMPARE(seen, ids);
    // Each position page saved the desk's height through the helper.
    QVERIFY(m_desk->desk->commands.contains(QStringLiteral("respondToSave 0")));
    QVERIFY(m_desk->desk->commands.contains(QStringLiteral("respondToSave 1")));
    // Standing on the closing page is 3, not yet 100; the difference is what tells an unfinished
    // set-up from a finished one.
    QCOMPARE(progress(), 3);
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(progress(), 100);
    QVERIFY(store()->setting<bool>(HbSetting::CONNECTED_DESK));
}

void tst_SitStandWizards::completeCopiesConnectedDesk()
{
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    // Set after the wizard is built, since the wizard writes this state too and could overwrite an
    // earlier value.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, true);
    QVERIFY(wizard.page(24)->validatePage());
    QVERIFY(store()->setting<bool>(HbSetting::CONNECTED_DESK));
    // The second call starts from a stored true, so it shows that the state is copied both ways
    // and not merely switched on.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, false);
    QVERIFY(wizard.page(24)->validatePage());
    QVERIFY(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
    QCOMPARE(progress(), 100);
}

void tst_SitStandWizards::testConnectionFollowsDesk()
{
    m_desk->unload();
    DeskError wizard;
    wizard.show();
    QCOMPARE(wizard.currentId(), 4);
    // The preselected answers lead from 4 through 9 and 12 to the connection test. The other
    // choices, which branch off to 10 and 11, have their own tests below.
    wizard.next();
    QCOMPARE(wizard.currentId(), 9);
    wizard.next();
    QCOMPARE(wizard.currentId(), 12);
    wizard.next();
    QCOMPARE(wizard.currentId(), 13);
    auto *test = current<page::TestConnection>(wizard);
    // An incomplete page keeps Finish disabled, so the wizard cannot be finished while the desk is
    // missing.
    QVERIFY(!test->isComplete());
    QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(test->statusIconFile(), QStringLiteral(":/images/no.svg"));
    QCOMPARE(test->statusLabel()->text(), QStringLiteral("Connection not working. Check plugs are inserted correctly."));
    // The desk connects: the controller says so a moment later, and the page completes itself.
    m_desk->reload();
    m_clock->advance(250);
    // Nothing was pressed since the desk came back, so the page itself has to listen to the
    // controller and announce the change.
    QVERIFY(test->isComplete());
    QCOMPARE(test->statusLabel()->text(), QStringLiteral("Connection successful"));
    QCOMPARE(test->statusIconFile(), QStringLiteral(":/images/yes.svg"));
    QVERIFY(store()->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK));
    m_desk->unload();
    // Only 500 has passed on the clock since the reload, well short of the 1500 after which this
    // wizard closes by itself, so the page is still there to lose its completion again.
    m_clock->advance(250);
    QVERIFY(!test->isComplete());
}

void tst_SitStandWizards::calibrationInInches()
{
    QVERIFY(test::writeConfiguration("[SitStand]\nAllowDeskCalibration=true\n"));
    // Base and desk height add up to the height shown: 6400 + 4000 = 10400, at 100 to the
    // centimetre 104 cm. Unit 1 is inches and 0 is centimetres.
    store()->setSetting(HbSetting::DESK_BASE_HEIGHT, 6400);
    store()->setSetting(HbSetting::DISPLAY_UNIT, 1);
    m_desk->desk->setHeight(4000, desk::HbPosition::SITTING);
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    wizard.next();
    QCOMPARE(wizard.currentId(), 14);
    auto *calibrate = current<page::CalibrateDesk>(wizard);
    QCOMPARE(calibrate->unitCombo()->currentIndex(), 1);
    // 104 / 2.54 is 40.9, shown as 41. The limits are rounded the same way: 40 cm is 15.7 and
    // becomes 16, 200 cm is 78.7 and becomes 79.
    QCOMPARE(calibrate->spinBox()->value(), 41);
    QCOMPARE(calibrate->spinBox()->minimum(), 16);
    QCOMPARE(calibrate->spinBox()->maximum(), 79);
    QCOMPARE(progress(), 2);
    wizard.next();
    // An untouched value must leave the base alone. Converting the rounded 41 back would give
    // 104.14 cm, and 10414 - 4000 would store 6414, so that each visit could shift the base.
    QCOMPARE(store()->setting<int>(HbSetting::DESK_BASE_HEIGHT), 6400);
    // Back in centimetres: the unit is stored at once.
    wizard.back();
    calibrate->unitCombo()->setCurrentIndex(0);
    QCOMPARE(store()->setting<int>(HbSetting::DISPLAY_UNIT), 0);
    // The value comes back as exactly 104 with its centimetre limits, and the unit is stored
    // without pressing Next.
    QCOMPARE(calibrate->spinBox()->value(), 104);
    QCOMPARE(calibrate->spinBox()->minimum(), 40);
    QCOMPARE(calibrate->spinBox()->maximum(), 200);
}

void tst_SitStandWizards::calibrationWithoutDesk()
{
    // Without a desk the page shows the base alone and saves it back unchanged; the
    // controller's -1 for "no desk" never reaches the stored base.
    QVERIFY(test::writeConfiguration("[SitStand]\nAllowDeskCalibration=true\n"));
    store()->setSetting(HbSetting::DESK_BASE_HEIGHT, 7200);
    store()->setSetting(HbSetting::DISPLAY_UNIT, 0);
    m_desk->unload();
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    // Without a desk the normal flow goes from 0 to 2 and does not reach the calibration, so the
    // test opens it directly.
    wizard.setStartId(14);
    wizard.show();
    auto *calibrate = current<page::CalibrateDesk>(wizard);
    // The base alone is 7200 / 100 = 72; no desk height is added to it.
    QCOMPARE(calibrate->spinBox()->value(), 72);
    QVERIFY(calibrate->validatePage());
    QCOMPARE(store()->setting<int>(HbSetting::DESK_BASE_HEIGHT), 7200);
}

void tst_SitStandWizards::remoteDesktopClosesWizard()
{
    // The base class tests check that the wizard is hidden; this one adds that closing on a remote
    // desktop also deletes the self-deleting wizard.
    QPointer<Configuration> wizard = new Configuration;
    wizard->show();
    emit HbEnvironment_::instance()->desktopRemote();
    QTRY_VERIFY(wizard.isNull());
}

void tst_SitStandWizards::cancelRollsNothingBack()
{
    m_desk->unload();
    Configuration wizard;
    wizard.setAttribute(Qt::WA_DeleteOnClose, false);
    wizard.show();
    wizard.next();
    wizard.next();
    answer(wizard, 2);
    wizard.next();
    wizard.next();   // NoCable stored the display values
    QCOMPARE(wizard.currentId(), 18);
    // Turns the hotkey off at once, as the second thing already stored when the cancel comes.
    answer(wizard, 2);
    wizard.button(QWizard::CancelButton)->click();
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_POSITION_DISPLAY), 24);
    QCOMPARE(store()->setting<int>(HbSetting::STANDING_POSITION_DISPLAY), 48);
    QVERIFY(!store()->setting<bool>(HbSetting::HOTKEY_ENABLED));
    // The settings stay changed, but the progress is still 0, so the set-up does not pass for
    // finished.
    QCOMPARE(progress(), 0);
}

void tst_SitStandWizards::autoAdjustWizard_data()
{
    QTest::addColumn<unsigned>("collision");
    QTest::addColumn<QList<int>>("ids");
    // Only a plain yes, option 0, finishes on the question itself. "No" and "don't know" both have
    // to pass the warning page.
    QTest::newRow("yes") << 0u << QList<int>{21};
    QTest::newRow("no") << 1u << QList<int>{21, 22};
    QTest::newRow("don't know") << 2u << QList<int>{21, 22};
}

void tst_SitStandWizards::autoAdjustWizard()
{
    QFETCH(unsigned, collision);
    QFETCH(QList<int>, ids);
    DeskAutoAdjust wizard;
    wizard.show();
    QCOMPARE(wizard.currentId(), 21);
    QVERIFY(!wizard.testOption(QWizard::NoCancelButtonOnLastPage));
    // Answers, changes the answer and changes it back: 0, 1, 0 for the first row and 2, 0, 2 for
    // the last. Whether page 21 is the final one must follow the latest answer, not the first.
    answer(wizard, collision);
    answer(wizard, 0 == collision ? 1 : 0);
    answer(wizard, collision);
    QList<int> seen{21};
    if (collision != 0) {
        wizard.next();
        seen << wizard.currentId();
        auto *warning = current<page::DeskAutoAdjustWarning>(wizard);
        // The warning has to be confirmed with its check box before Finish works.
        QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled());
        warning->checkBox()->setChecked(true);
    }
    QCOMPARE(seen, ids);
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

void tst_SitStandWizards::heightSetupWizard()
{
    // Neither height can be saved here: the adjuster chooses no position.
    m_desk->desk->sittingReason = desk::HbSitStandSaveReason::ABOVE_MAX;
    m_desk->desk->standingReason = desk::HbSitStandSaveReason::BELOW_MIN;
    DeskHeightSetup wizard;
    wizard.show();
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.currentId(), 25);
    // On this single page the usual buttons take other roles: Finish saves the chosen height and
    // the Skip button serves as Cancel.
    QCOMPARE(wizard.buttonText(QWizard::FinishButton), QStringLiteral("Save"));
    QCOMPARE(wizard.button(QWizard::CustomButton1)->text(), QStringLiteral("Cancel"));
    QVERIFY(wizard.button(QWizard::CustomButton1)->isVisible());
    auto *unknown = current<page::DeskHeightSetupUnknown>(wizard);
    // Drops what building and showing the wizard sent, leaving only what the buttons cause.
    m_desk->desk->commands.clear();
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    // Finish stays enabled with nothing chosen, so it is the page that has to refuse the click. A
    // selection of 0 means no choice yet.
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();   // nothing chosen: nothing happens
    QVERIFY(wizard.isVisible());
    QCOMPARE(unknown->selection(), 0);
    unknown->onStandingSelected();
    wizard.button(QWizard::FinishButton)->click();   // the desk cannot save it: the page stays
    QVERIFY(wizard.isVisible());
    // Only the desk changes here. The choice made before the refused click must still hold, so the
    // same button now saves and closes.
    m_desk->desk->standingReason = desk::HbSitStandSaveReason::NONE;
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(m_desk->desk->commands.contains(QStringLiteral("respondToSave 1")));

    // A second wizard for the other way out: even with sitting chosen, Cancel must send no save to
    // the desk.
    DeskHeightSetup cancelled;
    cancelled.show();
    current<page::DeskHeightSetupUnknown>(cancelled)->onSittingSelected();
    m_desk->desk->commands.clear();
    cancelled.button(QWizard::CustomButton1)->click();
    QVERIFY(!cancelled.isVisible());
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QVERIFY(!m_desk->desk->commands.contains(QStringLiteral("respondToSave 0")));
}

void tst_SitStandWizards::deskErrorWizardManual()
{
    m_desk->unload();
    // Starts from true so that the false at the end can only come from this wizard, which drops
    // the connected desk once the user says there is none to connect.
    store()->setSetting(HbSetting::CONNECTED_DESK, true);
    DeskError wizard;
    wizard.show();
    answer(wizard, 2);
    wizard.next();
    QCOMPARE(wizard.currentId(), 11);
    // Page 11 is the last one here, while in the configuration wizard it leads on to 18.
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
}

void tst_SitStandWizards::deskErrorWizardGadget()
{
    m_desk->unload();
    DeskError wizard;
    wizard.show();
    wizard.next();
    // The default answer leads to page 12 and the connection test; this one goes by way of page 10
    // and ends on page 11 like the manual path.
    answer(wizard, 1);   // no gadget on the desk
    wizard.next();
    QCOMPARE(wizard.currentId(), 10);
    wizard.next();
    QCOMPARE(wizard.currentId(), 11);
}

void tst_SitStandWizards::displayNameEscaped()
{
    // A name with markup in it, set before the wizard is built because the labels are read without
    // showing the page.
    store()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("<img src=x>Fake & Co"));
    DeskError wizard;
    const QList<QLabel *> labels = wizard.page(13)->findChildren<QLabel *>();
    bool found = false;
    for (const QLabel *label : labels) {
        // Rich text must carry the name escaped: "<" as "&lt;" and "&" as "&amp;". One such label
        // is enough, but no label at all may hold the raw tag, as Qt could then render it as a
        // picture.
        if (label->textFormat() == Qt::RichText && label->text().contains(QLatin1String("&lt;img src=x&gt;Fake &amp; Co")))
            found = true;
        QVERIFY(!label->text().contains(QLatin1String("<img")));
    }
    QVERIFY(found);
    // init() does not reset the display name, so it is emptied here for the tests that follow.
    store()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QString());
}

void tst_SitStandWizards::websiteLinkIsSupportAddress()
{
    store()->setSetting(HbSetting::SUPPORT_URL, QStringLiteral("https://support.example.com/"));
    // The page stands alone without a wizard and must read the address from the settings when it
    // is built, so the setting comes first.
    page::ElectricDeviceNotAvailable page(nullptr);
    QCOMPARE(page.websiteLink()->url(), QStringLiteral("https://support.example.com/"));
}

void tst_SitStandWizards::closingTextNamesTheWayBack_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QString>("text");

    const QString inTray = QStringLiteral("To adjust your settings in the future just double-click on the Acme "
                                          "icon in the system tray to open the settings page.");
    const QString inPanel = QStringLiteral("To adjust your settings in the future just open the menu of the Acme "
                                           "status panel and choose Settings.");
    QTest::newRow("tray") << true << inTray;
    QTest::newRow("no tray") << false << inPanel;
}

// The closing page tells where the settings are found again: the tray icon, or on a desktop
// without a tray the status panel's menu, as the desktop is when the page shows.
void tst_SitStandWizards::closingTextNamesTheWayBack()
{
    QFETCH(bool, tray);
    QFETCH(QString, text);
    store()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Acme"));
    bool available = tray;
    // The probe refers to the local variable, so changing that variable changes the answer without
    // setting a new probe.
    HbSystemTrayIcon_::setAvailabilityProbe([&available] { return available; });
    page::Complete page(nullptr);
    page.show();
    QCOMPARE(page.trayLabel()->text(), text);
    // The accessible name has to end with the same text, so that a screen reader tells the way
    // back as well.
    QVERIFY(page.accessibleName().endsWith(text));

    // The tray comes or goes before the page shows again.
    page.hide();
    // The answer changes while the page is hidden. The text must be chosen on every show, not once
    // in the constructor.
    available = !tray;
    page.show();
    QVERIFY(page.trayLabel()->text() != text);
    // Removed before the function ends, since the probe would otherwise go on using a local
    // variable that no longer exists.
    HbSystemTrayIcon_::setAvailabilityProbe(nullptr);
    store()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QString());
}

void tst_SitStandWizards::posturePicturesFit_data()
{
    QTest::addColumn<bool>("heightSetup");   // else the configuration wizard
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("desk");          // the guidance is longer without one
    QTest::addColumn<int>("pictures");
    QTest::newRow("15 sitting, desk") << false << 15 << true << 1;
    QTest::newRow("16 standing, desk") << false << 16 << true << 1;
    QTest::newRow("15 sitting, no desk") << false << 15 << false << 1;
    QTest::newRow("16 standing, no desk") << false << 16 << false << 1;
    // The height set-up shows both postures side by side, hence two pictures; a position page
    // shows only its own.
    QTest::newRow("25 choosing, desk") << true << 25 << true << 2;
}

void tst_SitStandWizards::posturePicturesFit()
{
    QFETCH(bool, heightSetup);
    QFETCH(int, id);
    QFETCH(bool, desk);
    QFETCH(int, pictures);
    // The pictures and fonts of the client's own theme.
    QTemporaryDir overrides;
    // The overrides folder is empty, so only the client's own theme counts. It is declared before
    // the manager and so is removed after it.
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), overrides.path());
    QVERIFY(themes.setTheme(HbTheme::LIGHT));
    if (!desk)
        m_desk->unload();
    std::unique_ptr<QWizard> wizard;
    if (heightSetup) {
        wizard = std::make_unique<DeskHeightSetup>();
    } else {
        wizard = std::make_unique<Configuration>();
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        // Opens the position page directly, which also reaches it without a desk, where the normal
        // flow would turn off to page 2.
        wizard->setStartId(id);
    }
    wizard->show();
    // The sizes are measured only once the window is on screen, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    QCOMPARE(wizard->currentId(), id);
    QWizardPage *page = wizard->currentPage();
    const QRect shown = page->rect();
    int seen = 0;
    for (const HbClickableLabel *picture : page->findChildren<HbClickableLabel *>()) {
        if (!picture->isVisible())
            continue;
        ++seen;
        // A picture may sit inside nested widgets, so its corner is mapped to the page before it
        // is compared with the page's own rectangle.
        const QRect at(picture->mapTo(page, QPoint()), picture->size());
        // Measured without the screen's scale: a picture of 400 pixels at a ratio of 2 needs only
        // 200 in the layout.
        const QSize full = picture->pixmap().deviceIndependentSize().toSize();
        // A picture that failed to load would have no size and pass the fit check below for
        // nothing.
        QVERIFY(!full.isEmpty());
        // The label must lie wholly on the page and be no smaller than its picture; the first
        // rules out a picture pushed over the edge, the second one that is cut off.
        QVERIFY2(shown.contains(at) && at.width() >= full.width() && at.height() >= full.height(),
                 qPrintable(QStringLiteral("picture at %1,%2 %3x%4 of %5x%6 on a page of %7x%8")
                                .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                .arg(full.width()).arg(full.height()).arg(shown.width()).arg(shown.height())));
    }
    // Hidden pictures were passed over above, so without this count a page that shows none would
    // pass.
    QCOMPARE(seen, pictures);
    // A style sheet belongs to the whole application and outlives this wizard, so it is cleared
    // before the next row.
    qApp->setStyleSheet(QString());
}

QM_TEST_WIDGETS_MAIN(tst_SitStandWizards)
#include "tst_SitStandWizards.moc"
