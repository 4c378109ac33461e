// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"
#include "gui/framework/HbMessageBox.h"

namespace detail {

// The window behind every message box: icon, message and one button per requested option,
// in value order. A pressed button ends the dialog with its value as the result.
class HbMessageBoxDialog : public HbDialog
{
    Q_OBJECT
public:
    // icon: 1 information, 2 warning, 3 critical, 4 question, anything else none.
    HbMessageBoxDialog(int icon, const QString &text, int buttons, QWidget *parent);
    ~HbMessageBoxDialog() override;

signals:
    void buttonClicked(HbMessageBox::Button::Option button);

private slots:
    void onButtonClicked();
};

} // namespace detail
