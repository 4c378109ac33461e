// SPDX-License-Identifier: MIT
#include "gui/framework/HbSettingOptionsBox.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/framework/detail/HbSettingLock.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Dynamic property holding the bits a box stands for; onCheckBoxClicked reads them back from it.
const char kValueProperty[] = "Value";
const char kAvailableProperty[] = "OptionAvailable";

// An option may span several bits and counts as set when all of them are: a set of 5 contains 4
// but not 6, since 5 & 6 is 4. Bits of 0 are contained in every set.
bool hasAllBits(int bitSet, int bits)
{
    return (bitSet & bits) == bits;
}
} // namespace

HbSettingOptionsBox::HbSettingOptionsBox(int settingId, QWidget *parent)
    : QFrame(parent)
    , m_settingId(settingId)
{
    setLayout(HbWidgetFactory::createVBoxLayout(0));
}

HbSettingOptionsBox::~HbSettingOptionsBox() = default;

void HbSettingOptionsBox::setOptions(const Options &options)
{
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    for (const auto &[value, text] : options) {
        QCheckBox *box = HbWidgetFactory::createCheckBoxUnnamed(text, this);
        box->setProperty(kValueProperty, value);
        // clicked is not emitted by setChecked, so neither refresh nor the undoing of a rejected
        // click ends up in onCheckBoxClicked.
        connect(box, &QCheckBox::clicked, this, [this, box] { onCheckBoxClicked(box); });
        m_checkBoxes.insert(value, box);
        QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
        row->addWidget(box);
        // The empty widget takes the spare width of the row, so that a click to the right of the
        // text does not hit the box.
        row->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);
        column->addLayout(row);
    }
    refresh();
}

void HbSettingOptionsBox::refresh()
{
    // Blocks the signals of this frame, not those of its boxes.
    const QSignalBlocker blocker(this);
    HbDataStore_ *store = HbDataStore_::instance();
    const auto id = HbSetting::Flag(m_settingId);
    const int bitSet = store->setting<int>(id);
    const HbSettingRecordMetadata metadata = store->settingMetadata(id);

    if (metadata.hasOptions()) {
        QList<int> offered;
        const QVariantList options = metadata.options();
        for (const QVariant &option : options)
            offered.append(option.toInt());
        for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it) {
            const bool available = offered.contains(it.key());
            it.value()->setVisible(available);
            it.value()->setProperty(kAvailableProperty, available);
        }
        // Boxes the policy hides keep their check state.
        for (const int value : std::as_const(offered)) {
            // An offered value for which setOptions made no box is skipped.
            if (QCheckBox *box = m_checkBoxes.value(value))
                box->setChecked(hasAllBits(bitSet, value));
        }
    } else {
        for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it) {
            it.value()->setVisible(true);
            it.value()->setChecked(hasAllBits(bitSet, it.key()));
        }
    }

    setEnabled(detail::presentSettingLock(this, &m_ownToolTip, metadata.isLocked(),
                                          tr("Locked as per applicable Settings Policy")));
}

// Rebuilds the whole bit set from the boxes instead of flipping the clicked one's bits, then
// stores it if it lies within the setting's limits.
void HbSettingOptionsBox::onCheckBoxClicked(QCheckBox *clicked)
{
    HbDataStore_ *store = HbDataStore_::instance();
    const auto id = HbSetting::Flag(m_settingId);
    int bitSet = 0;
    for (const QCheckBox *box : std::as_const(m_checkBoxes)) {
        // isHidden tells whether the box itself was hidden, whatever its parents do. Boxes hidden
        // by the policy add no bits, even when checked.
        if (!box->isHidden() && box->isChecked())
            bitSet |= box->property(kValueProperty).toInt();
    }
    const HbSettingRecordMetadata metadata = store->settingMetadata(id);
    // The limits apply to the combined number. With a minimum of 1, unchecking the last box gives
    // 0, so the box is checked again, rejectedUpdate is emitted and the store keeps its value.
    if ((metadata.hasMin() && bitSet < metadata.min()) || (metadata.hasMax() && bitSet > metadata.max())) {
        clicked->setChecked(!clicked->isChecked());
        emit rejectedUpdate();
        return;
    }
    store->setSetting(id, bitSet);
}
