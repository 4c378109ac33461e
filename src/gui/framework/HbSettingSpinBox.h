// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbSpinBox.h"

#include <QString>

// A spin box bound to an integer setting: its range is the setting policy's minimum and
// maximum, every change by the user is stored at once, and a refresh writes nothing back.
class HbSettingSpinBox : public HbSpinBox
{
    Q_OBJECT
public:
    HbSettingSpinBox(int settingId, QWidget *parent);
    ~HbSettingSpinBox() override;

    int settingId() const { return m_settingId; }
    void refresh();

public slots:
    void onValueChanged(int value);

private:
    const int m_settingId;   // HbSetting::Flag
    QString m_ownToolTip;    // kept while the lock text is shown
};
