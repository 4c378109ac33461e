// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/Settings.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbHelpers.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbToggleButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChooseHotkey.h"
#include "rvt/gui/widget/SettingsPresets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {

// Builds the sit-stand settings page, fills its controls from the data store and writes them back.
// Edits restart one shared timer; when it fires, onSaveData stores the values through saveSettings
// and then has the controller apply them. Showing the page reloads it and starts following desk
// driver changes; hiding it stops following and saves at once. updateWidgetStates decides what is
// visible and enabled from the configuration, the desk and the store, with the always-ignore lock
// applied after the stored value. Automatic move has a path of its own: switching it on from the
// disabled state brings up a wizard during the save.
const QString kCategory = QStringLiteral("rvt.gui.widget.Settings");
// Milliseconds of quiet before a save. Each edit starts the wait again, so a spin box stepped ten
// times in a row is stored once, after the last step.
constexpr int kSaveDelay = 2000;
constexpr int kCreateHotkeyDelay = 1;
constexpr int kRowSpacing = 10;

void log(HbLogLevel::Flag level, const QString &message)
{
    HB_LOG(level, kCategory, message);
}

// Wrapping lets a long text break over several lines, so the label column can shrink to its share
// of the width instead of forcing the whole page wider.
QLabel *rowLabel(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *label = HbWidgetFactory::createLabel(name, text, parent);
    label->setWordWrap(true);
    return label;
}

// The columns of a form: the label, a gap, the control, 2 px, its unit. The units have a
// column of their own, so that controls with units of different widths line up and share
// one width; a control without a unit spans the unit's columns too.
enum FormColumn { LABEL = 0, LABEL_GAP = 1, CONTROL = 2, UNIT_GAP = 3, UNIT = 4 };
constexpr int kUnitGap = 2;

// A row of the form: the label at the left, the control (and its unit) at the right.
void addFormRow(QGridLayout *grid, QLabel *label, QWidget *control, QLabel *unit = nullptr)
{
    // An empty QGridLayout already reports one row, so the first form row lands at index 1 and row
    // 0 stays empty. Later calls append below, which makes the order of calls the order on screen.
    const int row = grid->rowCount();
    grid->addWidget(label, row, LABEL);
    if (unit) {
        grid->addWidget(control, row, CONTROL);
        grid->addWidget(unit, row, UNIT);
    } else {
        // Spans 4 - 2 + 1 = 3 columns, that is CONTROL, UNIT_GAP and UNIT, so the right edge lines
        // up with the units of the other rows.
        grid->addWidget(control, row, CONTROL, 1, UNIT - CONTROL + 1);
    }
}

// The horizontal spacing has to be zero because the gaps are columns themselves; any spacing would
// be added on both sides of them and widen the 2 px before a unit. LABEL and CONTROL share the
// spare width equally, while the unit column takes no part in the stretch.
QGridLayout *formGrid()
{
    QGridLayout *grid = HbWidgetFactory::createGridLayout(0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(kRowSpacing);
    grid->setColumnMinimumWidth(LABEL_GAP, kRowSpacing);
    grid->setColumnMinimumWidth(UNIT_GAP, kUnitGap);
    grid->setColumnStretch(LABEL, 1);
    grid->setColumnStretch(CONTROL, 1);
    return grid;
}

// The trailing stretch swallows the spare width, so the widget stays at the left at its own size.
// The row is returned without a parent; the addLayout call that receives it takes ownership.
QHBoxLayout *leftAligned(QWidget *widget)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// The label's text and the unit's, as a screen reader should hear the spin box.
void nameSpin(HbSpinBox *spin, const QLabel *label, const QLabel *unit)
{
    // Both labels must have their texts by now, since the name is a copy: the postpone spin
    // becomes "If ignored remind again after min". A later change of a label would not reach it.
    spin->setAccessibleName(QStringLiteral("%1 %2").arg(label->text(), unit->text()));
}

QString heightText(int millimetres, int displayUnit)
{
    // A stored 0 means that no height was saved, so it must not be formatted as a measurement.
    if (millimetres == 0)
        return Settings::tr("Not set");
    return deskHeightText(millimetres, displayUnit != HbSitStandSettingsDisplayUnit::METRIC);
}

// Writes a combo's index, unless it shows nothing: a stored value that matched no item
// stays as it was rather than becoming -1.
void storeIndex(HbSetting::Flag id, const QComboBox *combo)
{
    if (combo->currentIndex() >= 0)
        HbDataStore_::instance()->setSetting(id, combo->currentIndex());
}

} // namespace

// The controls get their items and ranges before the signals are connected, so building the page
// starts no save timer. loadSettings has to come last: it touches nearly every control, and it
// relies on the connections to have changed values saved.
Settings::Settings(QWidget *parent)
    : QFrame(parent)
    , m_sections(new HbSectionWidget(this))
    , m_saveTimer(new HbSignal(this))
{
    setObjectName(QStringLiteral("SitStandSettings"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    // 1 Reminders
    QLabel *intervalDescription = rowLabel(QStringLiteral("LabelIntervalDescription"),
                                           tr("Select a preset or adjust the workstation position change intervals"), this);
    m_presets = new SettingsPresets(this);
    QVBoxLayout *reminders = HbWidgetFactory::createVBoxLayout(0);
    reminders->setSpacing(kRowSpacing);
    reminders->addWidget(intervalDescription);
    reminders->addWidget(m_presets);

    // 2 Workstation height
    m_standing = HbWidgetFactory::createLabelTextValue(tr("Stand"), tr("Not set"), this);
    m_standing->setStretchFactors(1, 18);
    m_sitting = HbWidgetFactory::createLabelTextValue(tr("Sit"), tr("Not set"), this);
    m_sitting->setStretchFactors(1, 18);
    m_editButton = HbWidgetFactory::createPushButton(QStringLiteral("ButtonWorkstationHeightEdit"), tr("Edit"), this);
    QVBoxLayout *height = HbWidgetFactory::createVBoxLayout(0);
    height->addWidget(m_standing);
    height->addSpacing(kRowSpacing);
    height->addWidget(m_sitting);
    height->addSpacing(kRowSpacing);
    height->addLayout(leftAligned(m_editButton));

    // 3 Move workstation
    m_hotkey = new ChooseHotkey(this);

    // 4 Tessaron connection
    m_connectedDesk = HbWidgetFactory::createToggleButton(QString(), tr("Only show reminders when using Tessaron"), this);
    m_connectedDesk->setToolTip(
        tr("A connected workstation is one with a Quillmaren<span>&copy;</span> Tessaron on it which allows "
           "your\t\tcomputer to connect to the workstation (wirelessly or via USB cable) to monitor your "
           "workstation height."));
    m_alwaysIgnore = HbWidgetFactory::createToggleButton(QStringLiteral("CheckAlwaysIgnoreDeskError"),
                                                         tr("Always ignore lost Tessaron workstation connection"), this);
    m_alwaysIgnore->setToolTip(
        tr("If enabled the Quillmaren app won't prompt you when the connection to a Quillmaren<span>&copy;</span>\n"
           "Tessaron is not working.  If the workstation(s) you use always has a Quillmaren<span>&copy;</span>\n"
           "Tessaron then you should leave this setting off so you'll be notified of any connection issues\n"
           "that would prevent the workstation integration from working correctly."));
    // Each item carries its enum value as data, and loading and saving go through that data rather
    // than the index. "Disabled" must nevertheless stay first, because loadSettings greys out item
    // 0.
    m_deskAutoAdjust = HbWidgetFactory::createEmptyComboBox(QStringLiteral("ComboDeskAutoAdjust"), this);
    m_deskAutoAdjust->setAccessibleName(tr("Automatic move"));
    m_deskAutoAdjust->addItem(tr("Disabled"), int(HbSitStandSettingsDeskAutoAdjust::DISABLED));
    m_deskAutoAdjust->addItem(tr("Move immediately"), int(HbSitStandSettingsDeskAutoAdjust::MOVE));
    m_deskAutoAdjust->addItem(tr("Open sit-stand adjust window first"), int(HbSitStandSettingsDeskAutoAdjust::CONFIRM));
    QVBoxLayout *connection = HbWidgetFactory::createVBoxLayout(0);
    connection->setSpacing(kRowSpacing);
    connection->addLayout(leftAligned(m_connectedDesk));
    connection->addLayout(leftAligned(m_alwaysIgnore));
    QGridLayout *autoAdjust = formGrid();
    addFormRow(autoAdjust, rowLabel(QStringLiteral("LabelDeskAutoAdjust"), tr("Automatic move"), this), m_deskAutoAdjust);
    connection->addLayout(autoAdjust);

    // 5 Options
    m_screenEffect = HbWidgetFactory::createSettingComboBox(QStringLiteral("ComboBlackout"),
                                                            HbSetting::SCREEN_EFFECT_SITSTAND, this);
    // This combo was created with the id of its setting and stands apart from the rest: it is not
    // connected to the save timer, saveSettings does not write it, and updateWidgetStates merely
    // refreshes it.
    m_screenEffect->setOptions({{HbScreenBlackoutEffect::NONE, tr("None")},
                                {HbScreenBlackoutEffect::FADE, tr("Fade")},
                                {HbScreenBlackoutEffect::BLUR, tr("Blur")}});
    m_postponeDuration = HbWidgetFactory::createSpinBox(QStringLiteral("SpinPostponeDuration"), 1, this);
    // The range also limits what a load can show. A stored 30 would be clamped to 20 by setValue,
    // and the next save would write the 20 back.
    m_postponeDuration->setRange(1, 20);
    m_postpones = HbWidgetFactory::createSpinBox(QStringLiteral("SpinPostpones"), 0, this);
    m_postpones->setRange(0, 4);
    // For this combo and the start position the index itself is what the store holds, so the
    // items' order is part of the saved format. Inserting or reordering items would change the
    // meaning of values already stored.
    m_displayUnit = HbWidgetFactory::createComboBox(QStringLiteral("ComboDisplayUnit"), {tr("Metric"), tr("Imperial")}, this);
    m_displayUnit->setAccessibleName(tr("Display values using"));
    m_startPosition = HbWidgetFactory::createComboBox(QStringLiteral("ComboStartPosition"),
                                                      {tr("Last position"), tr("Sit"), tr("Stand")}, this);
    m_startPosition->setAccessibleName(tr("Preferred start position after break"));
    m_startPosition->setToolTip(
        tr("At the start of the day or after a long break away from the workstation \nyou will be prompted to start "
           "working again in this position. Recommended \noption is 'Stand' i.e. begin each working session "
           "standing before sitting down."));

    QLabel *postponeDuration = rowLabel(QStringLiteral("LabelPostponeDuration"), tr("If ignored remind again after"), this);
    QLabel *postponeDurationUnit = HbWidgetFactory::createLabel(QStringLiteral("LabelPostponeDurationAmount"), tr("min"), this);
    QLabel *postpones = rowLabel(QStringLiteral("LabelPostpones"), tr("Give up after showing reminder"), this);
    QLabel *postponesUnit = HbWidgetFactory::createLabel(QStringLiteral("LabelPostponesAmount"), tr("times"), this);
    nameSpin(m_postponeDuration, postponeDuration, postponeDurationUnit);
    nameSpin(m_postpones, postpones, postponesUnit);
    QGridLayout *options = formGrid();
    addFormRow(options, rowLabel(QStringLiteral("LabelScreenEffect"), tr("Sit-stand screen effect"), this), m_screenEffect);
    addFormRow(options, postponeDuration, m_postponeDuration, postponeDurationUnit);
    addFormRow(options, postpones, m_postpones, postponesUnit);
    addFormRow(options, rowLabel(QStringLiteral("LabelDisplayUnit"), tr("Display values using"), this), m_displayUnit);
    addFormRow(options, rowLabel(QStringLiteral("LabelStartPosition"), tr("Preferred start position after break"), this),
               m_startPosition);

    // The ids given here are the ones updateWidgetStates later uses to show or hide a section, so
    // content and id have to stay paired.
    m_sections->addSectionLayout(REMINDERS, tr("Reminders"), reminders);
    m_sections->addSectionLayout(WORKSTATION_HEIGHT, tr("Workstation height"), height);
    QVBoxLayout *hotkey = HbWidgetFactory::createVBoxLayout(0);
    hotkey->addWidget(m_hotkey);
    m_sections->addSectionLayout(MOVE_WORKSTATION, tr("Move workstation"), hotkey);
    m_sections->addSectionLayout(TESSARON_CONNECTION, tr("Tessaron connection"), connection);
    m_sections->addSectionLayout(OPTIONS, tr("Options"), options);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(m_sections);
    setLayout(column);

    // One timer serves all the controls, which is why a timeout saves the whole page and not just
    // the control that changed.
    m_saveTimer->setInterval(kSaveDelay);
    m_saveTimer->callOnTimeout(this, [this] { onSaveData(); });

    connect(m_editButton, &QPushButton::clicked, this, &Settings::onButtonEditDeskHeightClicked);
    // The display unit gets a second slot further down, for effects that cannot wait for the save.
    // Slots run in the order of connection, so the timer is started first and then restarted,
    // which does no harm.
    for (HbComboBox *combo : {m_deskAutoAdjust, m_startPosition, m_displayUnit})
        connect(combo, &QComboBox::currentIndexChanged, this, &Settings::onWidgetValueChanged);
    for (HbSpinBox *spin : {m_postponeDuration, m_postpones})
        connect(spin, &QSpinBox::valueChanged, this, &Settings::onWidgetValueChanged);
    connect(m_displayUnit, &QComboBox::currentIndexChanged, this, &Settings::onComboDisplayUnitIndexChanged);
    // Qt 6.4 has no checkStateChanged.
    connect(m_alwaysIgnore, &QCheckBox::stateChanged, this, &Settings::onCheckStateChanged);
    connect(m_connectedDesk, &QCheckBox::stateChanged, this, &Settings::onCheckConnectedDeskStateChanged);
    connect(m_presets, &SettingsPresets::settingsChanged, this, &Settings::onSettingsPresetsChanged);
    connect(m_hotkey, &ChooseHotkey::createHotkeyRequested, this, &Settings::onCreateHotkeyRequested);
    rvt::gui::Controller_ *controller = rvt::gui::Controller_::instance();
    connect(controller, &rvt::gui::Controller_::savedSittingPositionUpdated, this, &Settings::onUpdateDeskHeight);
    connect(controller, &rvt::gui::Controller_::savedStandingPositionUpdated, this, &Settings::onUpdateDeskHeight);

    loadSettings();
}

Settings::~Settings() = default;

void Settings::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Followed only while shown; a hidden page reloads anyway when it comes back.
    connect(desk::Controller_::instance(), &desk::Controller_::driverChanged, this, &Settings::onDeskDriverChanged,
            Qt::UniqueConnection);
    // Replaces whatever the controls showed with the stored values, so changes made elsewhere
    // while the page was hidden appear now.
    loadSettings();
}

void Settings::hideEvent(QHideEvent *event)
{
    // Disconnecting before the save matters: saveSettings calls into the desk controller, and a
    // driverChanged emitted from there would otherwise refresh a page that is on its way out.
    disconnect(desk::Controller_::instance(), &desk::Controller_::driverChanged, this, &Settings::onDeskDriverChanged);
    saveSettings();
    QFrame::hideEvent(event);
}

// --- Slots --------------------------------------------------------------------------------

void Settings::onComboDisplayUnitIndexChanged(int index)
{
    log(HbLogLevel::DEBUG, QStringLiteral("Settings::onComboDisplayUnitIndexChanged (%1)").arg(index));
    m_saveTimer->start();
    // The labels take their unit from the combo, not from the store, so they switch at once
    // although the new unit is stored only when the timer fires.
    updateHeightLabels();
    rvt::gui::utility::DeskHelper_::instance()->updateGadgetDisplayUnits(index);
}

void Settings::onButtonEditDeskHeightClicked()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Settings::onButtonEditHeightClicked ()"));
    rvt::gui::Controller_::instance()->startHeightSetup();
}

void Settings::onWidgetValueChanged(int)
{
    m_saveTimer->start();
}

void Settings::onCheckStateChanged()
{
    m_saveTimer->start();
}

void Settings::onCheckConnectedDeskStateChanged()
{
    // Ignoring a lost connection is offered only while reminders depend on the desk and the desk
    // is connected. The toggle's own state is read here, because the store still has the old value
    // until the save.
    m_alwaysIgnore->setEnabled(m_connectedDesk->isChecked() && desk::Controller_::instance()->isConnected());
    // Must follow setEnabled, which could otherwise unlock a toggle that the configuration has
    // fixed.
    applyAlwaysIgnoreLock();
    m_saveTimer->start();
}

void Settings::onSettingsPresetsChanged()
{
    m_saveTimer->start();
}

void Settings::onDeskDriverChanged()
{
    updateWidgetStates();
}

void Settings::onSaveData()
{
    // The store has to hold the new values before the two apply calls run, so the save comes
    // first.
    saveSettings();
    rvt::gui::Controller_ *controller = rvt::gui::Controller_::instance();
    controller->applyDeskControllerSettings();
    controller->applyStateMachineSettings();
}

void Settings::onUpdateDeskHeight()
{
    updateHeightLabels();
}

void Settings::onCreateHotkeyRequested()
{
    triggerActionLater(HbAction::SHOW_SCREEN_CREATE_HOTKEY, kCreateHotkeyDelay);
}

// --- Loading and saving -------------------------------------------------------------------

void Settings::loadSettings()
{
    log(HbLogLevel::INFO, QStringLiteral("Loading sit stand settings."));
    HbDataStore_ *store = HbDataStore_::instance();
    // Signals stay on: what the load changes is saved two seconds later.
    m_connectedDesk->setChecked(store->setting<bool>(HbSetting::CONNECTED_DESK));
    m_postponeDuration->setValue(store->setting<int>(HbSetting::POSTPONE_DURATION));
    m_postpones->setValue(store->setting<int>(HbSetting::POSTPONES));
    m_displayUnit->setCurrentIndex(store->setting<int>(HbSetting::DISPLAY_UNIT));
    m_alwaysIgnore->setChecked(store->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR));

    // Disabling the item keeps it visible as the current choice but stops the user from picking it
    // again. The cast guards against a combo whose model is of another type; then the item simply
    // stays selectable.
    if (auto *model = qobject_cast<QStandardItemModel *>(m_deskAutoAdjust->model()))
        model->item(0)->setEnabled(false);
    m_shownDeskAutoAdjust = store->setting<int>(HbSetting::DESK_AUTO_ADJUST);
    // findData gives -1 for a stored value that no item carries. The combo then shows nothing, and
    // saveSettings leaves the stored value alone.
    m_deskAutoAdjust->setCurrentIndex(m_deskAutoAdjust->findData(m_shownDeskAutoAdjust));
    // The index check is needed because an empty selection has no data and toInt() turns that into
    // 0, the same number as DISABLED. Without it an unknown stored value would be overwritten with
    // CONFIRM.
    if (m_deskAutoAdjust->currentIndex() >= 0
        && m_deskAutoAdjust->currentData().toInt() == HbSitStandSettingsDeskAutoAdjust::DISABLED)
        store->setSetting(HbSetting::DESK_AUTO_ADJUST, int(HbSitStandSettingsDeskAutoAdjust::CONFIRM));

    m_startPosition->setCurrentIndex(store->setting<int>(HbSetting::START_POSITION));
    // The argument permits minutes that match no preset, so the user's own durations survive the
    // load.
    m_presets->loadSettings(true);
    // Comes after the controls are filled, since the height labels need the unit just selected and
    // the lock has to override the loaded tick.
    updateWidgetStates();
}

void Settings::saveSettings()
{
    // Covers saves that do not come from the timer: hiding the page with an edit pending would
    // otherwise be followed by a second save.
    m_saveTimer->stop();
    log(HbLogLevel::DEBUG, QStringLiteral("Saving setting values."));
    HbDataStore_ *store = HbDataStore_::instance();
    const bool connectedDesk = m_connectedDesk->isChecked();
    store->setSetting(HbSetting::CONNECTED_DESK, connectedDesk);
    // The durations come from the minute spins inside the presets widget. Presets and sliders both
    // end up in those spins, so it makes no difference how the user chose them.
    store->setSetting(HbSetting::SITTING_DURATION, m_presets->sittingMinutes());
    store->setSetting(HbSetting::STANDING_DURATION, m_presets->standingMinutes());
    store->setSetting(HbSetting::POSTPONE_DURATION, m_postponeDuration->value());
    store->setSetting(HbSetting::POSTPONES, m_postpones->value());
    storeIndex(HbSetting::DISPLAY_UNIT, m_displayUnit);
    store->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, m_alwaysIgnore->isChecked());
    storeIndex(HbSetting::START_POSITION, m_startPosition);
    // Taken once, before anything below can change the combo. With no selection the number in
    // autoAdjust is a meaningless 0, so every use of it is guarded by this flag.
    const bool autoAdjustShown = m_deskAutoAdjust->currentIndex() >= 0;
    const int autoAdjust = m_deskAutoAdjust->currentData().toInt();
    if (autoAdjustShown)
        store->setSetting(HbSetting::DESK_AUTO_ADJUST, autoAdjust);

    // Reminders limited to the desk leave no place for a manual driver, hence the negation.
    desk::Controller_::instance()->setAllowManualDriver(!connectedDesk);
    rvt::gui::Controller_ *controller = rvt::gui::Controller_::instance();
    controller->updateActionToolTips();

    // True only for the step from disabled to enabled. If the page showed DISABLED and the user
    // picks MOVE, the wizard comes up; changing from CONFIRM to MOVE later passes by, because the
    // remembered value is no longer DISABLED.
    if (autoAdjustShown && m_shownDeskAutoAdjust == HbSitStandSettingsDeskAutoAdjust::DISABLED
        && autoAdjust != HbSitStandSettingsDeskAutoAdjust::DISABLED) {
        // MOVE or CONFIRM is already stored at this point. A true result keeps that choice and
        // records the notice state; a false one falls back to CONFIRM in both the store and the
        // combo, even if MOVE had been picked.
        if (controller->showDeskAutoAdjustWizard()) {
            store->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, true);
        } else {
            store->setSetting(HbSetting::DESK_AUTO_ADJUST, int(HbSitStandSettingsDeskAutoAdjust::CONFIRM));
            selectDeskAutoAdjust(HbSitStandSettingsDeskAutoAdjust::CONFIRM);
        }
    }
    // The combo is read again instead of using autoAdjust, since the fallback may have moved it to
    // CONFIRM. Remembering the new value keeps the next save from showing the wizard again.
    if (autoAdjustShown)
        m_shownDeskAutoAdjust = m_deskAutoAdjust->currentData().toInt();
}

void Settings::selectDeskAutoAdjust(int value)
{
    // Already stored: showing it is no new edit.
    const QSignalBlocker blocker(m_deskAutoAdjust);
    // With signals on, this would reach onWidgetValueChanged and start the timer for another save.
    // The blocker lasts until the method returns, and the combo still repaints.
    m_deskAutoAdjust->setCurrentIndex(m_deskAutoAdjust->findData(value));
}

// --- Showing ------------------------------------------------------------------------------

void Settings::updateHeightLabels()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Reads the index on screen, so a unit that has been picked but not yet saved is already used.
    // The heights are stored in millimetres whichever unit is shown.
    const int unit = m_displayUnit->currentIndex();
    m_sitting->setValue(heightText(store->setting<int>(HbSetting::SITTING_POSITION), unit));
    m_standing->setValue(heightText(store->setting<int>(HbSetting::STANDING_POSITION), unit));
}

// Can run at any time while the page is shown, through onDeskDriverChanged, as well as at the end
// of each load. It therefore sets every state afresh and does not build on the previous one.
void Settings::updateWidgetStates()
{
    const HbConfiguration_ *configuration = HbConfiguration_::instance();
    const desk::Controller_ *desk = desk::Controller_::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    const bool locked = configuration->settingsLocked();

    updateHeightLabels();
    // The unit only affects how values are displayed, so it stays available even when the settings
    // are locked.
    m_displayUnit->setEnabledCustom(true);

    m_postponeDuration->setEnabled(!locked);
    m_postpones->setEnabled(!locked);
    m_startPosition->setEnabledCustom(!locked);

    // Both desk sections need a real desk on this machine: a remote desktop session, a missing
    // connection or a manual driver each hides them.
    const bool deskShown = !HbEnvironment_::instance()->isDesktopRemote() && desk->isConnected() && !desk->isManualDriver();
    m_sections->setSectionVisible(WORKSTATION_HEIGHT, deskShown);
    m_sections->setSectionVisible(TESSARON_CONNECTION, deskShown);

    // Three conditions must hold together: unlocked settings, a configuration that allows
    // automatic moves, and a desk that can be driven to a position.
    m_deskAutoAdjust->setEnabledCustom(!locked && configuration->allowDeskAutoAdjust()
                                       && desk->hasFeature(desk::HbFeature::POSITION_CONTROL));

    m_alwaysIgnore->setEnabled(store->setting<bool>(HbSetting::CONNECTED_DESK));
    m_alwaysIgnore->setChecked(store->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR));
    // Has the last word over the two lines above, which follow the store and know nothing of a
    // forced value.
    applyAlwaysIgnoreLock();

    m_editButton->show();
    m_editButton->setEnabled(true);

    // Overwrites what updateHeightLabels wrote at the top, so stored heights are not shown without
    // a desk. The order cannot be swapped.
    if (!desk->isConnected()) {
        m_sitting->setValue(tr("Not set"));
        m_standing->setValue(tr("Not set"));
    }

    m_screenEffect->refresh();
    m_hotkey->refresh();
}

// Does nothing unless the configuration forces the option, so callers first set the ordinary state
// and then call this.
void Settings::applyAlwaysIgnoreLock()
{
    if (!HbConfiguration_::instance()->alwaysIgnoreDeskError())
        return;
    m_alwaysIgnore->setEnabled(false);
    // If the toggle was off, this emits stateChanged and starts the save timer, so the forced
    // value also reaches the store.
    m_alwaysIgnore->setChecked(true);
}

} // namespace rvt::gui::widget
