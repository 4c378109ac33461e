// SPDX-License-Identifier: MIT
// The sit-stand widgets: the prompt's picture buttons in their states, the manual desk's
// pair, the desk animations, the hotkey chooser and capture, the presets with their
// sliders, the answers of the wizard's questions, and the desk height adjuster and the
// settings page on the tests' fake desk.
#include "GalleryPage.h"
#include "common/FakeDeskDriver.h"
#include "core/HbEnvironment.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/Images.h"
#include "rvt/gui/widget/DeskHeightAdjuster.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventType.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/ChooseHotkey.h"
#include "rvt/gui/widget/CreateHotkey.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"
#include "rvt/gui/widget/ManualChangeDeskPosition.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/widget/Settings.h"
#include "rvt/gui/widget/SettingsPresets.h"
#include "rvt/gui/widget/Slider.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rvt::gui::widget;

namespace {

// Puts the live widget into a cell above its caption, unlike the pages that show a grabbed
// picture. The layout gives the widget to the cell, which then owns and deletes it.
QWidget *captioned(QWidget *widget, const QString &caption)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(widget, 0, Qt::AlignHCenter);
    auto *text = new QLabel(caption, cell);
    text->setObjectName(QStringLiteral("GalleryCaption"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    return cell;
}

// Takes the state to show as a pointer to one of the setters without arguments. setDeskMoving()
// needs a bool, so the two moving buttons are made by hand instead.
ChangeDeskPosition *button(void (ChangeDeskPosition::*enter)())
{
    auto *made = new ChangeDeskPosition(nullptr, 110, 110);
    made->setStaticSitting();   // away from the start state, so that every state is entered
    (made->*enter)();
    return made;
}

// The keys arrive as the recorder would hand them over.
void type(CreateHotkey *capture, const QList<int> &virtualKeys)
{
    // Only key-down events are sent, with no releases between them, so the keys count as held
    // together and form one shortcut.
    for (const int key : virtualKeys)
        capture->onKeyboardUse(HbRecorderEventKeyboardPtr::create(0, 0, 0, key, HbRecorderEventButtonState::DOWN));
    // Calls the timeout handler directly, which ends the capture at once instead of waiting for
    // its timer.
    capture->onCaptureTimeout();
}

} // namespace

QWidget *createSitStandButtonsPage()
{
    GallerySheet sheet(QStringLiteral("Sit-stand buttons"));
    QBoxLayout *row = sheet.addRow(QStringLiteral("Change position, by state"));
    row->addWidget(captioned(button(&ChangeDeskPosition::setStaticStanding), QStringLiteral("standing")));
    row->addWidget(captioned(button(&ChangeDeskPosition::setStaticSitting), QStringLiteral("sitting")));
    row->addWidget(captioned(button(&ChangeDeskPosition::setDeskReset), QStringLiteral("reset")));
    auto *moving = new ChangeDeskPosition(nullptr, 110, 110);
    moving->setDeskMoving(false);
    row->addWidget(captioned(moving, QStringLiteral("moving")));
    auto *movingDisabled = new ChangeDeskPosition(nullptr, 110, 110);
    movingDisabled->setDeskMoving(true);
    row->addWidget(captioned(movingDisabled, QStringLiteral("moving, disabled")));
    row->addWidget(captioned(button(&ChangeDeskPosition::setFinishedDeskMove), QStringLiteral("finished")));
    row->addStretch(1);

    QBoxLayout *panels = sheet.addRow(QStringLiteral("Manual desk and desk animations"));
    auto *manual = new ManualChangeDeskPosition;
    // The desk is set as sitting, so the pair asks for the opposite move, as the caption says.
    manual->setSitting();
    panels->addWidget(captioned(manual, QStringLiteral("manual, asked to stand")));
    // Kinds 0 and 1 are the plain movements, 2 and 3 the collisions on the way up and down. The
    // captions in names are indexed by the same number, so both orders must be changed together.
    for (int kind = 0; kind < 4; ++kind) {
        auto *animation = new DeskMovingAnimation(nullptr, 96, 96);
        animation->setFixedSize(96, 96);
        if (kind == 0)
            animation->showMoveUp();
        else if (kind == 1)
            animation->showMoveDown();
        else
            animation->showCollision(kind == 2 ? desk::HbCollision::GOING_UP : desk::HbCollision::GOING_DOWN);
        static const char *const names[] = {"moving up", "moving down", "collision up", "collision down"};
        panels->addWidget(captioned(animation, QString::fromLatin1(names[kind])), 0, Qt::AlignTop);
    }
    panels->addStretch(1);
    return sheet.take();
}

QWidget *createSitStandHotkeyPage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY_ENABLED, true);
    // The shortcut is stored twice, in the list of added ones and as the current one, so that the
    // chooser can find its selection in the list. Both values must be there before the chooser is
    // constructed.
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Q\n"));
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("Ctrl+Q"));
    GallerySheet sheet(QStringLiteral("Sit-stand hotkey"));
    sheet.addRow(QStringLiteral("Chooser, an added shortcut selected"))->addWidget(new ChooseHotkey);

    QBoxLayout *captures = sheet.addRow(QStringLiteral("Capture: recording, a valid and an invalid shortcut"));
    auto *recording = new CreateHotkey;
    // This one gets no keys and no timeout, so its capture is still running when the others have
    // ended. That is why it alone is switched off at the end.
    recording->setCapturing(true);
    auto *valid = new CreateHotkey;
    valid->setCapturing(true);
    // Two modifiers and a letter make the valid case. The next capture gets the same letter
    // without a modifier and so shows the refusal.
    type(valid, {0x11, 0x12, 0x4D});   // Ctrl, Alt, M
    auto *invalid = new CreateHotkey;
    invalid->setCapturing(true);
    type(invalid, {0x4D});             // M alone
    // The three captures get the same width and are aligned at the top, so they can be compared
    // side by side even if their heights differ.
    for (CreateHotkey *capture : {recording, valid, invalid}) {
        capture->setFixedWidth(280);
        captures->addWidget(capture, 0, Qt::AlignTop);
    }
    // The page is a picture: nothing is saved and the recorder's keys go elsewhere.
    recording->setCapturing(false);
    return sheet.take();
}

QWidget *createSitStandPresetsPage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // The durations are in minutes and must be stored before loadSettings() reads them. 35 and 15
    // are chosen because no preset has this pair.
    store->setSetting(HbSetting::SITTING_DURATION, 35);
    store->setSetting(HbSetting::STANDING_DURATION, 15);
    GallerySheet sheet(QStringLiteral("Sit-stand presets"));
    QBoxLayout *row = sheet.addRow(QStringLiteral("Custom values, open; the wizard's form below"));
    auto *custom = new SettingsPresets;
    custom->loadSettings(true);   // minutes of no preset: "Custom", the area open
    custom->setFixedWidth(520);
    row->addWidget(custom);
    row->addStretch(1);
    auto *wizard = new SettingsPresets;
    // Reads the same stored durations as the widget above, but in the form without the custom
    // area.
    wizard->loadSettings(false);
    sheet.addRow(QStringLiteral("Presets only"))->addWidget(wizard);

    QBoxLayout *answers = sheet.addRow(QStringLiteral("Answers and a slider"));
    auto *options = new RadioButtonOptions;
    options->addOption(1, QStringLiteral("Electric sit-stand workstation"));
    options->addOption(2, QStringLiteral("Manual sit-stand workstation"));
    // The combo box is handed to the third option, which shows that an answer can carry a control
    // of its own. The options before it are text only.
    auto *combo = HbWidgetFactory::createComboBox(QString(), {QStringLiteral("F8")}, nullptr);
    options->addOption(3, QStringLiteral("Use a shortcut"), combo);
    // Selects by the id given to addOption(), not by position, so the option must have been added
    // first.
    options->setCurrentOption(1);
    answers->addWidget(options, 0, Qt::AlignTop);
    auto *slider = new Slider;
    // The range is set before the value, so that 65 is inside it when it arrives. It lies beyond
    // the highlighted 20 to 50, so the picture shows a value outside the recommended part.
    slider->setRange(1, 99);
    slider->setHighlightRange(20, 50);
    slider->setValue(65);
    slider->setMinimumText(QStringLiteral("less"));
    slider->setMaximumText(QStringLiteral("more"));
    slider->setLabelText(QStringLiteral("recommended"));
    slider->setFixedWidth(360);
    answers->addWidget(slider, 0, Qt::AlignTop);
    answers->addStretch(1);
    return sheet.take();
}

namespace {

// A desk of the tests' own, connected, that can be moved and stands at 104 cm.
void loadFakeDesk()
{
    // The GUI controller registers the client's drivers first, so that ours is not replaced.
    rvt::gui::Controller_::instance();
    // Made once and kept for later calls. It is a different object from the desk of the dialogs
    // page, but both register under the manual driver's key, so the page built last decides which
    // one is in use.
    static const QSharedPointer<test::FakeDeskDriver> fakeDesk = [] {
        auto made = QSharedPointer<test::FakeDeskDriver>::create();
        made->setHeights(720, 1100);
        // 1040 mm lies inside the range of 720 to 1100, so it is a valid standing height. The
        // reason set below marks it as too high for sitting, which gives the adjuster one position
        // that can be saved and one that cannot.
        made->setHeight(1040, desk::HbPosition::STANDING);
        made->sittingReason = desk::HbSitStandSaveReason::ABOVE_MAX;
        return made;
    }();
    desk::Controller_ *controller = desk::Controller_::instance();
    // The drivers are changed only while the controller is stopped. activate() at the end brings
    // it up with the fake desk in place.
    controller->deactivate();
    // Ours takes the manual driver's place, which a saved settings page may have ruled out.
    controller->setAllowManualDriver(true);
    controller->addDriver(desk::HbDeskDrivers::MANUAL, fakeDesk);
    controller->activate();
}

} // namespace

QWidget *createSitStandAdjusterPage()
{
    // The desk, the images and the unit all have to be ready before the first adjuster is
    // constructed and refreshed. Unit 0 gives centimetres, so the desk's 1040 reads as 104.
    loadFakeDesk();
    rvt::gui::registerImages();
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_UNIT, 0);

    GallerySheet sheet(QStringLiteral("Desk height adjuster"));
    QBoxLayout *choosing = sheet.addRow(QStringLiteral("Choosing: only the standing height can be saved"));
    auto *chooser = new DeskHeightAdjuster(DeskHeightAdjuster::Choosing, true);
    // refresh() brings the adjuster up to the desk's present state. It is called by hand here and
    // for the two forms below, so that the page is right before it is ever shown.
    chooser->refresh();
    choosing->addWidget(chooser);
    QBoxLayout *forms = sheet.addRow(QStringLiteral("Standing form; sitting form where the height cannot be saved"));
    auto *standing = new DeskHeightAdjuster(DeskHeightAdjuster::Standing, false);
    standing->refresh();
    // The desk stands too high for sitting, so this form shows the case where saving is refused,
    // next to the standing form where it is possible.
    auto *sitting = new DeskHeightAdjuster(DeskHeightAdjuster::Sitting, true);
    sitting->refresh();
    forms->addWidget(standing);
    forms->addWidget(sitting);
    return sheet.take();
}

QWidget *createSitStandSettingsPage()
{
    // On a connected desk of a local desktop every section shows; heights in centimetres.
    HbEnvironment_::instance()->checkDesktopType();
    // Comes before the page is constructed, since which sections appear depends on the desk that
    // is connected.
    loadFakeDesk();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::DISPLAY_UNIT, 0);
    // The saved positions are the two ends of the fake desk's range, 72 cm and 110 cm, so both are
    // heights it can reach.
    store->setSetting(HbSetting::SITTING_POSITION, 720);
    store->setSetting(HbSetting::STANDING_POSITION, 1100);
    store->setSetting(HbSetting::CONNECTED_DESK, true);
    // These durations overwrite the 35 and 15 minutes that the presets page leaves in the same
    // store, so this page looks the same whichever was built first.
    store->setSetting(HbSetting::SITTING_DURATION, 45);
    store->setSetting(HbSetting::STANDING_DURATION, 15);
    GallerySheet sheet(QStringLiteral("Sit-stand settings"));
    auto *page = new Settings;
    // toggleSection() flips a section, so this opens them only because each is closed on a new
    // page and named once in the list. Listing an id twice would close it again.
    for (const int id : {Settings::REMINDERS, Settings::WORKSTATION_HEIGHT, Settings::MOVE_WORKSTATION,
                         Settings::TESSARON_CONNECTION, Settings::OPTIONS})
        page->sections()->toggleSection(id);
    page->setFixedWidth(760);
    QBoxLayout *row = sheet.addRow(QStringLiteral("Every section open, a connected desk"));
    row->addWidget(page);
    // The page has a fixed width, so the stretch takes what is left of the row and keeps it at the
    // left.
    row->addStretch(1);
    return sheet.take();
}
