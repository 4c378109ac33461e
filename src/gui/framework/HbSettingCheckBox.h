// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>
#include <QString>

// A check box bound to a boolean setting: every toggle by the user is stored at once; a
// refresh loads the stored value and the lock without writing anything back.
class HbSettingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    HbSettingCheckBox(int settingId, const QString &text, QWidget *parent);
    ~HbSettingCheckBox() override;

    int settingId() const { return m_settingId; }
    void refresh();

public slots:
    void onStateChanged(int state);

private:
    const int m_settingId;   // HbSetting::Flag
    QString m_ownToolTip;    // kept while the lock text is shown
};
