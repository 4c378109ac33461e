// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

QT_BEGIN_NAMESPACE
class QCheckBox;
QT_END_NAMESPACE

// A column of check boxes bound to a bit-set setting, one box per bit. The setting's
// policy decides which bits are offered and the range the bit set must stay in: a click
// that would leave it is undone and reported through rejectedUpdate.
class HbSettingOptionsBox : public QFrame
{
    Q_OBJECT
public:
    using Options = QList<QPair<int, QString>>;   // bit value, text

    HbSettingOptionsBox(int settingId, QWidget *parent);
    ~HbSettingOptionsBox() override;

    int settingId() const { return m_settingId; }
    // Adds one check box per option, in order, then refreshes.
    void setOptions(const Options &options);
    void refresh();

signals:
    void rejectedUpdate();

private:
    void onCheckBoxClicked(QCheckBox *clicked);

    const int m_settingId;                 // HbSetting::Flag
    QString m_ownToolTip;                  // kept while the lock text is shown
    QMap<int, QCheckBox *> m_checkBoxes;   // bit value -> its box
};
