// SPDX-License-Identifier: MIT
#include "gui/framework/HbSettingSpinBox.h"
#include "data/HbDataStore.h"
#include "gui/framework/detail/HbSettingLock.h"

#include <QSignalBlocker>

// Moves an integer setting between the data store and the spin box: refresh() pulls policy and
// value in, onValueChanged() writes edits back.
HbSettingSpinBox::HbSettingSpinBox(int settingId, QWidget *parent)
    : HbSpinBox(parent)
    , m_settingId(settingId)
{
    connect(this, &QSpinBox::valueChanged, this, &HbSettingSpinBox::onValueChanged);
    refresh();
}

HbSettingSpinBox::~HbSettingSpinBox() = default;

void HbSettingSpinBox::refresh()
{
    // setRange() and setValue() can both emit valueChanged, which would store a merely clamped
    // value.
    const QSignalBlocker blocker(this);
    HbDataStore_ *store = HbDataStore_::instance();
    const auto id = HbSetting::Flag(m_settingId);
    const HbSettingRecordMetadata metadata = store->settingMetadata(id);
    clear();
    // Set before the value, which is clamped to the range: under Qt's default maximum of 99, a
    // stored 120 would show as 99.
    setRange(metadata.hasMin() ? metadata.min() : minimum(), metadata.hasMax() ? metadata.max() : maximum());
    setValue(store->setting<int>(id));
    setEnabled(detail::presentSettingLock(this, &m_ownToolTip, metadata.isLocked(),
                                          tr("Locked as per applicable Settings Policy")));
}

void HbSettingSpinBox::onValueChanged(int value)
{
    HbDataStore_::instance()->setSetting(HbSetting::Flag(m_settingId), value);
}
