// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
QT_END_NAMESPACE

namespace rvt::gui::dialog {

// Before the desk moves by itself: OK lets it move, Cancel (or a close by the window
// system) keeps it still; the box stops the notice from showing again.
class DeskAutoAdjustNotice : public HbDialog
{
    Q_OBJECT
public:
    explicit DeskAutoAdjustNotice(QWidget *parent);
    ~DeskAutoAdjustNotice() override;

    QCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void onButtonOkClicked();
    void onButtonCancelClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *m_checkBox = nullptr;
};

} // namespace rvt::gui::dialog
