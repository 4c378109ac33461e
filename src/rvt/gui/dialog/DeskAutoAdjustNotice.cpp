// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/DeskAutoAdjustNotice.h"

#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/dialog/detail/IconMessageLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace rvt::gui::dialog {

// Builds a modal question asked before the desk moves and reduces every way out of it to accept or
// reject. The two button slots set the result that exec() returns, and closeEvent turns a close by
// the window system into a reject. The wish not to see the notice again is stored only on the way
// through OK.
DeskAutoAdjustNotice::DeskAutoAdjustNotice(QWidget *parent)
    : HbDialog(QStringLiteral("SitStandDialogDeskAutoAdjustNotice"), false, parent)
{
    // The window takes the size its content needs and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setStaysOnTop(true);
    const QString text = tr("Your workstation will now move automatically to the next position.\n\n"
                            "Just tap your mouse or press any key to pause.\n\n"
                            "Note: Don't leave your workstation unattended while it is moving.");
    HbLabelText *message = HbWidgetFactory::createLabelTextUnnamed(text, this);
    message->setMinimumWidth(250);
    setAccessibleName(text);
    setContentLayout(
        detail::iconMessageLayout(HbWidgetFactory::createImage(QStringLiteral("ImageIconInformation"), this), message));

    m_checkBox = new QCheckBox(tr("Don't show this message again"), this);
    QPushButton *ok = HbWidgetFactory::createPushButtonUnnamed(tr("OK"), this);
    QPushButton *cancel = HbWidgetFactory::createPushButtonUnnamed(tr("Cancel"), this);
    addButtonBoxWidget(m_checkBox);
    addButtonBoxWidget(ok);
    addButtonBoxWidget(cancel);
    showButtonBox();
    connect(ok, &QPushButton::clicked, this, &DeskAutoAdjustNotice::onButtonOkClicked);
    connect(cancel, &QPushButton::clicked, this, &DeskAutoAdjustNotice::onButtonCancelClicked);
}

DeskAutoAdjustNotice::~DeskAutoAdjustNotice() = default;

void DeskAutoAdjustNotice::onButtonOkClicked()
{
    // A ticked box has no effect with Cancel, so refusing one move does not also hide the notice
    // for later ones.
    if (m_checkBox->isChecked())
        HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, false);
    accept();
}

void DeskAutoAdjustNotice::onButtonCancelClicked()
{
    reject();
}

void DeskAutoAdjustNotice::closeEvent(QCloseEvent *event)
{
    // The title bar or Alt+F4: the desk must not move.
    if (event->spontaneous()) {
        reject();
        event->accept();
        return;
    }
    HbDialog::closeEvent(event);
}

} // namespace rvt::gui::dialog
