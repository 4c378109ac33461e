// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

// A page that lets the user go on only while its check box is ticked: onCheckStateChanged()
// announces a change, and isComplete() answers from the box itself, so no separate flag is needed.
QT_BEGIN_NAMESPACE
class QCheckBox;
QT_END_NAMESPACE

namespace rvt::gui::wizard::configuration {

// The safety instructions, to be acknowledged.
class DeskAutoAdjustWarning : public PageBase
{
    Q_OBJECT
public:
    explicit DeskAutoAdjustWarning(QWidget *wizard);
    ~DeskAutoAdjustWarning() override;

    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

    QCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void onCheckStateChanged();

private:
    QCheckBox *m_checkBox = nullptr;
};

} // namespace rvt::gui::wizard::configuration
