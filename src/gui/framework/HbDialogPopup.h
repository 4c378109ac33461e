// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

QT_BEGIN_NAMESPACE
class QFrame;
class QSpacerItem;
QT_END_NAMESPACE

// A dialog that pops up over the user's work without taking the focus: it stays on top,
// is shown without activation, goes to the screen under the mouse cursor and has a
// translucent window background, so that the style sheet can draw a rounded frame. Toasts
// keep off it.
class HbDialogPopup : public HbDialog
{
    Q_OBJECT
public:
    HbDialogPopup(const QString &objectName, bool customTitleBar, QWidget *parent);
    ~HbDialogPopup() override;

    // Installs the layout below the top spacer.
    void setContentLayout(QLayout *layout) override;
    void setSpacerHeight(int height);

private:
    QFrame *m_innerContent = nullptr;   // carries the subclass's layout
    QSpacerItem *m_topSpacer = nullptr; // 10 px above the content
};
