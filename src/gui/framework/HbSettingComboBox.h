// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbComboBox.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// A combo box bound to a setting that takes one of several values: it offers the values
// the setting's policy lists (all known options when it lists none), stores the chosen
// one at once, and is refreshed without writing anything back.
class HbSettingComboBox : public HbComboBox
{
    Q_OBJECT
public:
    using Options = QList<QPair<int, QString>>;   // value, display text

    HbSettingComboBox(int settingId, QWidget *parent);
    ~HbSettingComboBox() override;

    int settingId() const { return m_settingId; }
    // Adds the texts (a known value gets the new text), then refreshes.
    void setOptions(const Options &options);
    void refresh();

public slots:
    void onCurrentIndexChanged(int index);

private:
    const int m_settingId;       // HbSetting::Flag
    QString m_ownToolTip;        // kept while the lock text is shown
    QMap<int, QString> m_options;   // value -> display text
    QMap<int, int> m_rows;          // value -> row of its item, as of the last refresh
};
