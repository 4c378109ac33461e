// SPDX-License-Identifier: MIT
// The sit-stand prompts, the desk and position dialogs, and every page of the sit-stand
// wizards, on the tests' fake desk.
#include "GalleryPage.h"
#include "common/FakeDeskDriver.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/Images.h"
#include "rvt/gui/dialog/DeskAutoAdjustNotice.h"
#include "rvt/gui/dialog/DeskError.h"
#include "rvt/gui/dialog/NoDesk.h"
#include "rvt/gui/dialog/ResetDesk.h"
#include "rvt/gui/dialog/SaveNewHeight.h"
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"
#include "rvt/gui/dialog/WrongPosition.h"
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/gui/wizard/DeskAutoAdjust.h"
#include "rvt/gui/wizard/DeskError.h"
#include "rvt/gui/wizard/DeskHeightSetup.h"

#include <QBoxLayout>
#include <QFile>
#include <QGridLayout>

#include <memory>

namespace {

// A connected gadget desk, or the manual desk, of the tests' own.
void useDesk(bool manual)
{
    // Made on the first call and shared by every later one, so anything changed on it carries over
    // to the next page. The desk moves between 720 and 1100 mm, sits at its lowest point, and has
    // standing up as its next action.
    static const QSharedPointer<test::FakeDeskDriver> fakeDesk = [] {
        auto made = QSharedPointer<test::FakeDeskDriver>::create();
        made->setHeights(720, 1100);
        made->setHeight(720, desk::HbPosition::SITTING);
        made->setAction(desk::HbSitStandAction::TO_STANDING);
        return made;
    }();
    // The GUI controller must exist first: it registers the client's own drivers, which would
    // otherwise replace the fake one added below.
    rvt::gui::Controller_::instance();
    // Only the reported type tells the two cases apart. The fake desk is registered under the
    // manual driver's key either way.
    fakeDesk->setType(manual ? desk::HbDeskDrivers::MANUAL : desk::HbDeskDrivers::QUILLMAREN_DESK);
    desk::Controller_ *controller = desk::Controller_::instance();
    // The controller is stopped while the driver is exchanged and started again afterwards, so
    // that it comes up with the type just set.
    controller->deactivate();
    controller->addDriver(desk::HbDeskDrivers::MANUAL, fakeDesk);
    controller->activate();
    rvt::gui::registerImages();
    // These values go to the shared store and stay there after the page is built. Display unit 0
    // shows heights in centimetres.
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 0);
    store->setSetting(HbSetting::HOTKEY_ENABLED, true);
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F8"));
    store->setSetting(HbSetting::DISPLAY_UNIT, 0);
    store->setSetting(HbSetting::DESK_BASE_HEIGHT, 6400);
}

// Returns a cell with a picture of the window, not the window itself. The window is hidden rather
// than closed, so the caller still owns it: it may live on the stack, or be changed and
// photographed again.
QWidget *shown(QWidget *window, const QString &caption)
{
    window->show();
    QWidget *cell = captionedGrab(window, caption);
    window->hide();
    return cell;
}

// The wizard opened on one of its pages.
QWidget *wizardPage(QWizard *wizard, int id, const QString &caption)
{
    // Takes ownership of the wizard and deletes it on return, when its picture is already in the
    // cell.
    std::unique_ptr<QWizard> owned(wizard);
    // The unique_ptr is the only owner, so the wizard must not also delete itself on close, which
    // would free it twice.
    owned->setAttribute(Qt::WA_DeleteOnClose, false);
    // The start page has to be set before the wizard is shown, since QWizard goes to its start
    // page at that point. This opens any page directly, without walking through those before it.
    owned->setStartId(id);
    return shown(owned.get(), caption);
}

// The calibration page is offered only where the configuration file allows it.
void allowCalibration(bool allow)
{
    // Rewrites the whole configuration file: with true it holds just this one key, with false it
    // is left empty. Any other content is lost.
    QFile file(HbEnvironment_::instance()->configurationFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(allow ? "[SitStand]\nAllowDeskCalibration=true\n" : "");
    // Closing flushes the text to disk, so that load() reads the new content and not the old.
    file.close();
    HbConfiguration_::instance()->load();
}

// The sheet at its natural size: the windows are wider than a gallery page.
QWidget *natural(GallerySheet &sheet)
{
    // The page is first laid out, then fixed at its size hint, so the gallery cannot squeeze it to
    // its own width.
    QWidget *page = sheet.take();
    page->adjustSize();
    page->setFixedSize(page->sizeHint());
    return page;
}

// Makes a fresh wizard for each picture, so the desk, settings and configuration must be set up
// before the call. Id 14 with "CalibrateDesk" is captioned "14: CalibrateDesk".
QWidget *configurationPage(int id, const QString &caption)
{
    return wizardPage(new rvt::gui::wizard::Configuration, id, QStringLiteral("%1: %2").arg(id).arg(caption));
}

} // namespace

QWidget *createSitStandPromptsPage()
{
    GallerySheet sheet(QStringLiteral("Sit-stand prompts"));
    QBoxLayout *row = sheet.addRow(QStringLiteral("Taking with the gadget desk; the warning pop-up"));
    // The desk is chosen before the dialog is constructed, so that the dialog finds it from the
    // start.
    useDesk(false);
    rvt::gui::dialog::Taking taking;
    row->addWidget(shown(&taking, QStringLiteral("Taking, gadget desk")));
    rvt::gui::dialog::WarningTaking warning;
    row->addWidget(shown(&warning, QStringLiteral("WarningTaking")));
    QBoxLayout *manualRow = sheet.addRow(QStringLiteral("Taking with the manual desk"));
    // Switches the desk that all pages share. The two dialogs above still exist but are hidden,
    // and their pictures are already taken.
    useDesk(true);
    rvt::gui::dialog::Taking manual;
    manualRow->addWidget(shown(&manual, QStringLiteral("Taking, manual desk")));
    // Puts the gadget desk back, so that the manual one does not carry over to whatever is built
    // next.
    useDesk(false);
    return natural(sheet);
}

QWidget *createSitStandDeskDialogsPage()
{
    useDesk(false);
    GallerySheet sheet(QStringLiteral("Desk and position dialogs"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("The six dialogs"));
    // Never shown itself. It is declared before the two dialogs that use it as parent, so it is
    // destroyed after them; the other way round it would delete its children, which live on the
    // stack.
    QWidget parent;
    rvt::gui::dialog::DeskAutoAdjustNotice notice(&parent);
    grid->addWidget(shown(&notice, QStringLiteral("DeskAutoAdjustNotice")), 0, 0);
    rvt::gui::dialog::DeskError error;
    grid->addWidget(shown(&error, QStringLiteral("DeskError")), 0, 1);
    rvt::gui::dialog::NoDesk noDesk(&parent);
    grid->addWidget(shown(&noDesk, QStringLiteral("NoDesk")), 0, 2);
    // One dialog gives two pictures: as it opens, and after showResetSuccessful() has changed its
    // content. This works because shown() only hides it.
    auto *reset = new rvt::gui::dialog::ResetDesk;
    grid->addWidget(shown(reset, QStringLiteral("ResetDesk")), 1, 0);
    reset->showResetSuccessful();
    grid->addWidget(shown(reset, QStringLiteral("ResetDesk, reset successful")), 1, 1);
    delete reset;
    rvt::gui::dialog::WrongPosition wrong;
    grid->addWidget(shown(&wrong, QStringLiteral("WrongPosition")), 2, 0);
    rvt::gui::dialog::SaveNewHeight save(true);
    grid->addWidget(shown(&save, QStringLiteral("SaveNewHeight, standing")), 2, 1);
    return natural(sheet);
}

QWidget *createSitStandWizardPage1()
{
    useDesk(false);
    GallerySheet sheet(QStringLiteral("Configuration wizard, first pages"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("Pages 0 to 10"));
    // The ids are those the wizard knows its pages by, and they have gaps. The position in the
    // grid therefore comes from the list index, not from the id.
    const QList<QPair<int, QString>> pages = {
        {0, QStringLiteral("Start")}, {2, QStringLiteral("WorkstationType")}, {3, QStringLiteral("WorkstationFixed")},
        {4, QStringLiteral("SelectDesk")}, {8, QStringLiteral("ConnectDevice")},
        {9, QStringLiteral("ElectricDeviceAvailable")}, {10, QStringLiteral("ElectricDeviceNotAvailable")},
    };
    // Three pages to a row: ConnectDevice has index 4 and goes to row 1, column 1, although its id
    // is 8.
    for (int i = 0; i < pages.size(); ++i)
        grid->addWidget(configurationPage(pages.at(i).first, pages.at(i).second), i / 3, i % 3);
    return natural(sheet);
}

QWidget *createSitStandWizardPage2()
{
    useDesk(false);
    GallerySheet sheet(QStringLiteral("Configuration wizard, middle pages"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("Pages 11 to 18"));
    // Must come before the first wizard is constructed, or the calibration page, id 14, would not
    // be on offer.
    allowCalibration(true);
    const QList<QPair<int, QString>> pages = {
        {11, QStringLiteral("NoCable")}, {12, QStringLiteral("CableNotConnectedUsb")},
        {13, QStringLiteral("TestConnection")}, {14, QStringLiteral("CalibrateDesk")}, {15, QStringLiteral("SittingPosition")},
        {16, QStringLiteral("StandingPosition")}, {18, QStringLiteral("WizardPageChooseHotkey")},
    };
    for (int i = 0; i < pages.size(); ++i)
        grid->addWidget(configurationPage(pages.at(i).first, pages.at(i).second), i / 3, i % 3);
    // Empties the configuration file again and reloads it, so that wizards made later do not offer
    // calibration.
    allowCalibration(false);
    return natural(sheet);
}

QWidget *createSitStandWizardPage3()
{
    useDesk(false);
    // useDesk() does not touch this setting, so it is made here, before the wizards are
    // constructed. It is not undone at the end.
    HbDataStore_::instance()->setSetting(HbSetting::DESK_AUTO_ADJUST, 1);
    GallerySheet sheet(QStringLiteral("Configuration wizard, last pages"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("Pages 19 to 24"));
    const QList<QPair<int, QString>> pages = {
        {19, QStringLiteral("WizardPageCreateHotkey")}, {20, QStringLiteral("DeskAutoAdjust")},
        {21, QStringLiteral("DeskAutoAdjustPiezo")}, {22, QStringLiteral("DeskAutoAdjustWarning")},
        {23, QStringLiteral("SettingsPresets")}, {24, QStringLiteral("Complete")},
    };
    for (int i = 0; i < pages.size(); ++i)
        grid->addWidget(configurationPage(pages.at(i).first, pages.at(i).second), i / 3, i % 3);
    return natural(sheet);
}

QWidget *createSitStandOtherWizardsPage()
{
    useDesk(false);
    GallerySheet sheet(QStringLiteral("Sit-stand wizards"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral("Calibration, auto-adjust, height set-up, desk error"));
    grid->addWidget(wizardPage(new rvt::gui::wizard::DeskAutoAdjust, 21, QStringLiteral("DeskAutoAdjust: 21")), 0, 0);
    grid->addWidget(wizardPage(new rvt::gui::wizard::DeskHeightSetup, 25,
                               QStringLiteral("DeskHeightSetup: 25 DeskHeightSetupUnknown")),
                    0, 1);
    grid->addWidget(wizardPage(new rvt::gui::wizard::DeskError, 4, QStringLiteral("DeskError: 4 SelectDesk")), 0, 2);
    // The last picture needs the manual desk, so the shared desk is switched just for it and
    // switched back right after.
    useDesk(true);
    grid->addWidget(wizardPage(new rvt::gui::wizard::DeskError, 13, QStringLiteral("DeskError: 13, no desk")), 1, 0);
    useDesk(false);
    return natural(sheet);
}
