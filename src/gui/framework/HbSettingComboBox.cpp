// SPDX-License-Identifier: MIT
#include "gui/framework/HbSettingComboBox.h"
#include "data/HbDataStore.h"
#include "gui/framework/detail/HbSettingLock.h"

#include <QSignalBlocker>

// Keeps the items of a combo box in step with one setting. setOptions collects the texts and calls
// refresh, which rebuilds the rows from the store; a change of row then goes through
// onCurrentIndexChanged back to the store.
HbSettingComboBox::HbSettingComboBox(int settingId, QWidget *parent)
    : HbComboBox(parent)
    , m_settingId(settingId)
{
    connect(this, &QComboBox::currentIndexChanged, this, &HbSettingComboBox::onCurrentIndexChanged);
}

HbSettingComboBox::~HbSettingComboBox() = default;

void HbSettingComboBox::setOptions(const Options &options)
{
    for (const auto &[value, text] : options)
        m_options.insert(value, text);
    refresh();
}

void HbSettingComboBox::refresh()
{
    // clear() and the first addItem change the current index, which would store a value nobody
    // chose if signals were not blocked.
    const QSignalBlocker blocker(this);
    HbDataStore_ *store = HbDataStore_::instance();
    const auto id = HbSetting::Flag(m_settingId);
    const int current = store->setting<int>(id);
    const HbSettingRecordMetadata metadata = store->settingMetadata(id);

    clear();
    m_rows.clear();
    QList<int> values;
    if (metadata.hasFlags()) {
        const QVariantList flags = metadata.flags();
        for (const QVariant &flag : flags)
            values.append(flag.toInt());
    } else {
        // QMap keys come in ascending order, so options given as 30, 10, 20 appear as 10, 20, 30.
        values = m_options.keys();
    }
    for (const int value : std::as_const(values)) {
        if (!m_options.contains(value))
            m_options.insert(value, QString::number(value));
        m_rows.insert(value, count());
        addItem(m_options.value(value), value);
    }
    // A stored value that is not offered selects the first row without being changed in the store:
    // with 5 and 15 offered and 10 stored, the box shows 5.
    setCurrentIndex(m_rows.value(current, 0));

    setEnabledCustom(detail::presentSettingLock(this, &m_ownToolTip, metadata.isLocked(),
                                                tr("Locked as per applicable Settings Policy")));
}

void HbSettingComboBox::onCurrentIndexChanged(int index)
{
    // Index -1 means no current item, so there is no value to store.
    if (index < 0)
        return;
    HbDataStore_::instance()->setSetting(HbSetting::Flag(m_settingId), itemData(index).toInt());
}
