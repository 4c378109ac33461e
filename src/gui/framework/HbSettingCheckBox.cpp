// SPDX-License-Identifier: MIT
#include "gui/framework/HbSettingCheckBox.h"
#include "data/HbDataStore.h"
#include "gui/framework/detail/HbSettingLock.h"

#include <QSignalBlocker>

// Ties the check state to one setting of the data store, in both directions. A state change
// reaches onStateChanged, which writes it; refresh reads it back with signals blocked. The
// constructor loads nothing, so refresh has to be called before the box shows the stored value.
HbSettingCheckBox::HbSettingCheckBox(int settingId, const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
    , m_settingId(settingId)
{
    connect(this, &QCheckBox::stateChanged, this, &HbSettingCheckBox::onStateChanged);
}

HbSettingCheckBox::~HbSettingCheckBox() = default;

void HbSettingCheckBox::refresh()
{
    const QSignalBlocker blocker(this);
    HbDataStore_ *store = HbDataStore_::instance();
    const auto id = HbSetting::Flag(m_settingId);
    setChecked(store->setting<bool>(id));
    setEnabled(detail::presentSettingLock(this, &m_ownToolTip, store->settingMetadata(id).isLocked(),
                                          tr("Locked as per applicable Settings Policy")));
}

void HbSettingCheckBox::onStateChanged(int state)
{
    // The state argument is not needed, as the setting is a bool. A setChecked from code with
    // signals unblocked is stored as well.
    HbDataStore_::instance()->setSetting(HbSetting::Flag(m_settingId), isChecked());
}
