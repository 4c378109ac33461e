// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/SettingsPresets.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/presets/HbSitStandPresets.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/StandingLevel.h"
#include "rvt/gui/widget/Slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
// Lets the user choose sitting and standing minutes by preset, by spin box or by two sliders, and
// keeps the three views in step. The spins hold the actual values: sliders are converted into
// minutes, presets write minutes, and the combo is rebuilt from them to show the matching preset
// or "Custom". Because each view updates the others, signals are blocked around most of these
// writes to stop them from echoing back. Each change is announced through settingsChanged, while
// the owner reads the minutes and does the storing.
const QString kCategory = QStringLiteral("rvt.gui.widget.SettingsPresets");
const QString kCustom = QStringLiteral("Custom");
// Limits of both spins, in minutes. Durations outside are clamped on entry, whether they come from
// the store, a preset or the sliders.
constexpr int kMinimumMinutes = 5;
constexpr int kMaximumMinutes = 120;
constexpr int kSliderMargin = 20;

// Parsed afresh each time: the organisation's presets may have been replaced meanwhile.
QList<HbSitStandPreset> presets()
{
    HbSitStandPresets list;
    (void)list.fromJson(HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::SIT_STAND_PRESETS));
    // Returns a list of its own, which outlives the parsed object and stays unchanged if the store
    // is given other presets while a caller works on it.
    return *list.presets;
}

HbSpinBox *minutesSpin(QWidget *parent)
{
    HbSpinBox *spin = HbWidgetFactory::createSpinBox(QString(), kMinimumMinutes, parent);
    spin->setRange(kMinimumMinutes, kMaximumMinutes);
    return spin;
}

// low and high mark the recommended stretch within minimum and maximum. All four are in the
// slider's whole steps, so a caller that wants fractions has to scale them.
Slider *recommendingSlider(int minimum, int maximum, int low, int high, QWidget *parent)
{
    auto *slider = new Slider(parent);
    slider->setRange(minimum, maximum);
    slider->setHighlightRange(low, high);
    slider->setMinimumText(SettingsPresets::tr("less"));
    slider->setMaximumText(SettingsPresets::tr("more"));
    slider->setLabelText(SettingsPresets::tr("recommended"));
    slider->setToolTip(SettingsPresets::tr("Try to keep the slider in the recommended area"));
    return slider;
}

QHBoxLayout *minutesRow(const QString &text, HbSpinBox *spin, QWidget *parent)
{
    QLabel *label = HbWidgetFactory::createLabelUnnamed(text, parent);
    label->setWordWrap(true);
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->setSpacing(2);
    row->addWidget(label);
    row->addWidget(spin);
    row->addWidget(HbWidgetFactory::createLabelUnnamed(SettingsPresets::tr("mins"), parent));
    return row;
}

// Puts the title and its current value above the slider. The value label is passed in because
// updateValueLabels rewrites it later.
QVBoxLayout *sliderGroup(const QString &title, QLabel *value, Slider *slider, QWidget *parent)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(HbWidgetFactory::createLabelUnnamed(title, parent));
    row->addWidget(value);
    QVBoxLayout *group = HbWidgetFactory::createVBoxLayout(0);
    group->addLayout(row);
    group->addSpacing(10);
    QHBoxLayout *sliderRow = HbWidgetFactory::createHBoxLayoutMargins(kSliderMargin, 0, kSliderMargin, 0);
    sliderRow->addWidget(slider);
    group->addLayout(sliderRow);
    return group;
}

QLabel *valueLabel(QWidget *parent)
{
    QLabel *label = HbWidgetFactory::createEmptyLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

SettingsPresets::SettingsPresets(QWidget *parent)
    : QWidget(parent)
    , m_presets(HbWidgetFactory::createEmptyComboBoxUnnamed(this))
    , m_custom(HbWidgetFactory::createPushButton(QStringLiteral("ButtonCustom"), QString(), this))
    , m_customArea(HbWidgetFactory::createWidgetUnnamed(this))
{
    setObjectName(QStringLiteral("SitStandSettingsPresets"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_custom->setCheckable(true);
    m_sitting = minutesSpin(m_customArea);
    m_standing = minutesSpin(m_customArea);
    // The share of standing in percent stops at 1 and 99, so neither position is ever left without
    // time; 20 to 50 is recommended.
    m_share = recommendingSlider(1, 99, 20, 50, m_customArea);
    // Runs from 0.5 to 6 changes an hour, with 2 to 4 recommended. Readers of this slider divide
    // by 10.0, and writers multiply by 10.
    m_changes = recommendingSlider(5, 60, 20, 40, m_customArea);   // tenths of a change
    m_shareValue = valueLabel(m_customArea);
    m_changesValue = valueLabel(m_customArea);

    QVBoxLayout *area = HbWidgetFactory::createVBoxLayout(0);
    area->addLayout(minutesRow(tr("Prompt me to change position after sitting for"), m_sitting, m_customArea));
    area->addLayout(minutesRow(tr("or standing for"), m_standing, m_customArea));
    area->addSpacing(10);
    area->addLayout(sliderGroup(tr("Stand"), m_shareValue, m_share, m_customArea));
    area->addLayout(sliderGroup(tr("Change"), m_changesValue, m_changes, m_customArea));
    m_customArea->setLayout(area);
    m_customArea->hide();

    QHBoxLayout *presetsRow = HbWidgetFactory::createHBoxLayout(0);
    presetsRow->addWidget(m_presets);
    presetsRow->addWidget(m_custom);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addLayout(presetsRow);
    layout->addWidget(m_customArea);
    // An empty widget with the only stretch takes the spare height, which keeps the controls at
    // the top while the custom area is hidden.
    layout->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);
    setLayout(layout);

    connect(m_sitting, &QSpinBox::valueChanged, this, &SettingsPresets::onSpinDurationValueChanged);
    connect(m_standing, &QSpinBox::valueChanged, this, &SettingsPresets::onSpinDurationValueChanged);
    connect(m_share, &Slider::valueChanged, this, &SettingsPresets::onSliderValueChanged);
    connect(m_changes, &Slider::valueChanged, this, &SettingsPresets::onSliderValueChanged);
    connect(m_presets, &QComboBox::currentIndexChanged, this, &SettingsPresets::onComboPresetsIndexChanged);
    connect(m_custom, &QPushButton::clicked, this, &SettingsPresets::onButtonPresetsClicked);
}

SettingsPresets::~SettingsPresets() = default;

void SettingsPresets::loadSettings(bool customAllowed)
{
    HB_TRACE(kCategory, QStringLiteral("SettingsPresets::loadSettings (%1)").arg(customAllowed));
    m_customAllowed = customAllowed;
    HbDataStore_ *store = HbDataStore_::instance();
    // The spins' signals are on, so a changed value already updates sliders, labels and combo and
    // emits settingsChanged. Between the two calls the pair is briefly mixed: new sitting minutes
    // with old standing ones.
    m_sitting->setValue(store->setting<int>(HbSetting::SITTING_DURATION));
    m_standing->setValue(store->setting<int>(HbSetting::STANDING_DURATION));
    // "Custom" stands right behind the presets, so its index equals their number: with three
    // presets at 0 to 2 it is 3.
    m_custom->setChecked(m_presets->currentIndex() == presets().size());
    // setChecked does not emit clicked, so the area has to be shown or hidden by hand here.
    m_customArea->setVisible(m_custom->isChecked());
    updateValueLabels();
    rebuildPresets();
    // rebuildPresets selects with signals blocked, so the choice is applied explicitly. This
    // matters when custom values are not allowed and nothing matched: the first preset is then
    // selected, and its minutes replace the loaded ones.
    onComboPresetsIndexChanged(m_presets->currentIndex());
}

int SettingsPresets::sittingMinutes() const
{
    return m_sitting->value();
}

int SettingsPresets::standingMinutes() const
{
    return m_standing->value();
}

void SettingsPresets::onSliderValueChanged(int value)
{
    HB_TRACE(kCategory, QStringLiteral("SettingsPresets::onSliderValueChanged (%1)").arg(value));
    // The second slider counts tenths, so 25 is passed on as 2.5 changes an hour. The resulting
    // minutes are cut to whole numbers below.
    const auto [sitting, standing] = durationsFromStandingLevel(m_share->value(), m_changes->value() / 10.0);
    const int sittingAsked = int(sitting);
    const int standingAsked = int(standing);
    {
        // Without the blockers each setValue would run onSpinDurationValueChanged, which would set
        // the sliders from the shortened minutes while the user is still dragging, and would
        // announce the change more than once.
        const QSignalBlocker sittingBlocker(m_sitting);
        const QSignalBlocker standingBlocker(m_standing);
        m_sitting->setValue(sittingAsked);
        m_standing->setValue(standingAsked);
    }
    // The spins keep to their limits: after a clamp the sliders would claim a level that
    // the minutes saved do not have.
    if (m_sitting->value() != sittingAsked || m_standing->value() != standingAsked)
        showLevelOfMinutes();
    emit settingsChanged();
    // Follows the possible correction of the sliders, since the labels are read from them.
    updateValueLabels();
    rebuildPresets();
}

void SettingsPresets::onSpinDurationValueChanged(int value)
{
    HB_TRACE(kCategory, QStringLiteral("SettingsPresets::onSpinDurationValueChanged (%1)").arg(value));
    // The typed minutes lead here and the sliders follow. No further slot runs, because
    // showLevelOfMinutes blocks the sliders' signals.
    showLevelOfMinutes();
    emit settingsChanged();
    updateValueLabels();
    rebuildPresets();
}

void SettingsPresets::onComboPresetsIndexChanged(int index)
{
    HB_TRACE(kCategory, QStringLiteral("SettingsPresets::onComboPresetsIndexChanged (%1)").arg(index));
    const QList<HbSitStandPreset> list = presets();
    // On "Custom" itself nothing is chosen: dropping it then would select, and apply, the last
    // preset in place of the user's own minutes.
    if (index < 0 || index >= list.size())
        return;
    // Each setValue that changes a spin rebuilds the combo before it returns. Going from 60/15 to
    // a preset of 45/30 passes through 45/15, which may show "Custom" for a moment; the second
    // call then finds the preset. That is why index and list are used here and not the combo's
    // current state.
    m_sitting->setValue(list.at(index).sittingMinutes);
    m_standing->setValue(list.at(index).standingMinutes);
    // rebuildPresets adds one entry for each preset and "Custom" last, so a higher count means
    // that "Custom" is still there.
    if (m_presets->count() > list.size())
        m_presets->removeItem(m_presets->count() - 1);
}

void SettingsPresets::onButtonPresetsClicked()
{
    HB_TRACE(kCategory, QStringLiteral("SettingsPresets::onButtonPresetsClicked ()"));
    // A checkable button has already switched when clicked arrives, so isChecked() is the new
    // state.
    m_customArea->setVisible(m_custom->isChecked());
}

void SettingsPresets::showLevelOfMinutes()
{
    const auto [percent, changes] = standingLevelFromDurations(m_sitting->value(), m_standing->value());
    // If the sliders' signals got through, onSliderValueChanged would compute minutes from the
    // shortened levels and overwrite what was just entered.
    const QSignalBlocker shareBlocker(m_share);
    const QSignalBlocker changesBlocker(m_changes);
    m_share->setValue(int(percent));
    // Cuts to whole tenths: 2.79 changes an hour become step 27, shown as 2.7.
    m_changes->setValue(int(changes * 10));
}

void SettingsPresets::updateValueLabels()
{
    m_shareValue->setText(tr("%1% of time using computer").arg(m_share->value()));
    const double changes = m_changes->value() / 10.0;
    // The precision counts significant digits, two from 1 upwards and one below: 2.5 gives "2.5",
    // 2.0 gives "2" and 0.7 gives "0.7".
    m_changesValue->setText(
        tr("%1 average postural changes per hour").arg(QString::number(changes, 'g', changes >= 1 ? 2 : 1)));
}

void SettingsPresets::rebuildPresets()
{
    const QList<HbSitStandPreset> list = presets();
    // Adding the first item to an empty combo selects it. With signals on, that would apply the
    // first preset's minutes over the ones being matched.
    const QSignalBlocker blocker(m_presets);
    m_presets->clear();
    int match = -1;
    for (int i = 0; i < list.size(); ++i) {
        m_presets->addItem(list.at(i).name);
        // The last match wins.
        if (list.at(i).sittingMinutes == m_sitting->value() && list.at(i).standingMinutes == m_standing->value())
            match = i;
    }
    if (match >= 0) {
        m_presets->setCurrentIndex(match);
    } else if (m_customAllowed) {
        m_presets->addItem(tr("Custom"), kCustom);
        m_presets->setCurrentIndex(m_presets->count() - 1);
        // Shown, never chosen: the user reaches custom values through the spins and sliders.
        if (auto *model = qobject_cast<QStandardItemModel *>(m_presets->model()))
            model->item(m_presets->count() - 1)->setEnabled(false);
    } else {
        // Only selects; the minutes stay as they are until onComboPresetsIndexChanged is called,
        // as loadSettings does. With no presets at all the index remains -1 and that call returns
        // at once.
        m_presets->setCurrentIndex(0);
    }
    if (!m_customAllowed)
        m_customArea->hide();
    // Without custom values there is nothing for the button to open, so it disappears along with
    // the area.
    m_custom->setVisible(m_customAllowed);
}

} // namespace rvt::gui::widget
