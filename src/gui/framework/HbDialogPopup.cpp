// SPDX-License-Identifier: MIT
#include "gui/framework/HbDialogPopup.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QFrame>
#include <QSpacerItem>

// Wraps a dialog's content in a column of its own: a spacer on top, an inner frame below. The
// constructor gives that column to the base class, and a later setContentLayout() fills only the
// inner frame, so the spacer stays in place. setSpacerHeight() can then change the gap without
// touching the content.
HbDialogPopup::HbDialogPopup(const QString &objectName, bool customTitleBar, QWidget *parent)
    : HbDialog(objectName, customTitleBar, parent)
{
    setScreenPolicy(HbDialogScreenPolicy::CURRENT);
    setAttribute(Qt::WA_DeleteOnClose, false);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowState(Qt::WindowNoState);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setTitleBarVisible(true);
    setTitleTextVisible(true);

    m_innerContent = HbWidgetFactory::createFrameUnnamed(this);
    m_topSpacer = new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Minimum);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addSpacerItem(m_topSpacer);
    column->addWidget(m_innerContent, 1);
    // Qualified on purpose: the override would put the column into m_innerContent, which the
    // column itself holds.
    HbDialog::setContentLayout(column);
    HbNotificationManager_::instance()->keepClearOf(this);
}

HbDialogPopup::~HbDialogPopup() = default;

void HbDialogPopup::setContentLayout(QLayout *layout)
{
    m_innerContent->setLayout(layout);
}

void HbDialogPopup::setSpacerHeight(int height)
{
    // A layout doesn't notice a changed spacer by itself, hence the invalidate() below.
    m_topSpacer->changeSize(m_topSpacer->sizeHint().width(), height, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (QLayout *layout = m_innerContent->parentWidget()->layout())
        layout->invalidate();
}
