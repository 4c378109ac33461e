// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/CalibrateDesk.h"

#include "core/HbConfiguration.h"
#include "core/HbHelpers.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Lets the user correct the displayed desk height and stores the part of it that the desk doesn't
// report itself. Heights are kept in hundredths of a centimetre, and the total is the base setting
// plus the controller's height. Showing the page runs the unit slot, which fills the spin box and
// remembers the desk's part; validatePage() subtracts that remembered part, so a desk that moves
// in between doesn't distort the base.
constexpr int kProgressCalibration = 2;
// Both the position of inches in the combo box and the stored DISPLAY_UNIT value, so the order of
// the entries must not change.
constexpr int kInches = 1;
} // namespace

CalibrateDesk::CalibrateDesk(QWidget *wizard)
    : PageBase(wizard)
{
    const QString first = tr("Your desk height needs to be calibrated. To do this you will need a tape measure.");
    const QString second = tr("Measure from the floor to the TOP edge of your desk then adjust value below if needed.");
    const QString third = tr("If you don't have a tape measure handy you can calibrate the height later from the "
                             "application settings. Note the displayed workstation height may not be accurate until "
                             "you have done this.");
    const QString heightText = tr("Current desk height is");
    m_spin = HbWidgetFactory::createSpinBox(QString(), 0, this);
    // Holds only until the page is shown, when the unit slot sets the configured limits.
    m_spin->setRange(0, 200);
    m_spin->setMinimumWidth(50);
    m_spin->setAccessibleName(heightText);
    m_unit = HbWidgetFactory::createComboBox(QString(), {tr("cm"), tr("inches")}, this);
    // Connected after the entries are in, so that filling the combo box doesn't already store a
    // unit.
    connect(m_unit, &QComboBox::currentIndexChanged, this, &CalibrateDesk::onComboDisplayUnitIndexChanged);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayoutMargins(20, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(detail::textLabel(heightText, this));
    row->addWidget(m_spin);
    row->addWidget(m_unit);
    row->addWidget(detail::filler(this));

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(first, this));
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(second, this));
    layout->addSpacing(20);
    layout->addLayout(row);
    layout->addSpacing(20);
    layout->addWidget(detail::textLabel(third, this));
    layout->addSpacing(10);
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(detail::picture(309, this)));
    setLayout(layout);
    // Gives assistive tools the three paragraphs as one text for the whole page.
    setAccessibleName(detail::joined({first, second, third}));
}

CalibrateDesk::~CalibrateDesk() = default;

void CalibrateDesk::onComboDisplayUnitIndexChanged(int index)
{
    const desk::Controller_ *controller = desk::Controller_::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    const HbConfiguration_ *configuration = HbConfiguration_::instance();
    // The height shown is the one saved back: without a desk that is the base alone.
    m_shownDeskHeight = controller->isConnected() ? controller->height() : 0;
    // Whole centimetres, with the fraction dropped: a base of 7000 and a desk part of 500 give 75.
    const int total = (store->setting<int>(HbSetting::DESK_BASE_HEIGHT) + m_shownDeskHeight) / 100;
    const quint32 minimum = configuration->minimumDeskHeight() / 100;
    const quint32 maximum = configuration->maximumDeskHeight() / 100;
    // setCurrentIndex() below would otherwise emit the change again and call this slot from within
    // itself.
    const QSignalBlocker blocker(m_unit);
    if (index == kInches) {
        // The range goes first, because a spin box clamps its value to the range in force, which
        // may still be that of the other unit.
        m_spin->setRange(cmToInch(minimum), cmToInch(maximum));
        m_unit->setCurrentIndex(kInches);
        // A negative total would turn into a huge number in the unsigned conversion, so it is cut
        // to 0.
        m_spin->setValue(cmToInch(quint32(qMax(total, 0))));
    } else {
        m_spin->setRange(int(minimum), int(maximum));
        m_unit->setCurrentIndex(0);
        m_spin->setValue(total);
    }
    store->setSetting(HbSetting::DISPLAY_UNIT, index);
}

void CalibrateDesk::showEvent(QShowEvent *event)
{
    PageBase::showEvent(event);
    // Called directly, because selecting the index that is already current would emit no signal
    // and leave the height stale.
    onComboDisplayUnitIndexChanged(HbDataStore_::instance()->setting<int>(HbSetting::DISPLAY_UNIT));
    if (isWizardType(Base::CONFIGURATION))
        HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS,
                                                  kProgressCalibration);
}

bool CalibrateDesk::validatePage()
{
    int value = m_spin->value();
    // The unit slot stores the unit on each change, so this setting matches what the spin box
    // shows.
    if (HbDataStore_::instance()->setting<int>(HbSetting::DISPLAY_UNIT) != 0)
        value = inchToCm(quint32(value));
    // With a desk part of 500, an entry of 76 cm stores 7600 - 500 = 7100, and the next display
    // adds the 500 back to reach 76.
    HbDataStore_::instance()->setSetting(HbSetting::DESK_BASE_HEIGHT, value * 100 - m_shownDeskHeight);
    return true;
}

int CalibrateDesk::nextId() const
{
    // 15 is the first height page of the set-up; in any other wizard this page is the last.
    return isWizardType(Base::CONFIGURATION) ? 15 : -1;
}

} // namespace rvt::gui::wizard::configuration
