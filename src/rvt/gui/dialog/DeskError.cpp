// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/DeskError.h"

#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::dialog {

// Offers Ignore and Reset for a desk controller error and passes the choice to the GUI controller.
// Ignore travels as the deskErrorIgnored signal, while Reset calls the controller directly, which
// then opens the reset dialog. The dialog has no parent, so whoever creates it must also delete
// it.
DeskError::DeskError()
    : HbDialogPopup(QStringLiteral("SitStandDialogDeskError"), true, nullptr)
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setStaysOnTop(true);
    setTitle(tr("Workstation controller error"));

    QVBoxLayout *iconColumn = HbWidgetFactory::createVBoxLayout(0);
    iconColumn->addWidget(HbWidgetFactory::createImage(QStringLiteral("ImageIconWarning"), this));
    // The stretch takes up the spare height, so the icon stays level with the first line of the
    // text.
    iconColumn->addStretch();
    QVBoxLayout *textColumn = HbWidgetFactory::createVBoxLayout(0);
    textColumn->addWidget(HbWidgetFactory::createLabelTextUnnamed(
        tr("Check all control box cables under workstation are plugged in correctly.\n\n"
           "Then press Reset to re-calibrate workstation height."),
        this));
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->setSpacing(20);
    row->addLayout(iconColumn, 0);
    row->addLayout(textColumn, 1);
    setContentLayout(row);

    auto *ignore = new HbPushButton(this);
    ignore->setText(tr("Ignore"));
    auto *reset = new HbPushButton(this);
    reset->setText(tr("Reset"));
    addButtonBoxWidget(ignore);
    addButtonBoxWidget(reset);
    showButtonBox();
    connect(ignore, &HbPushButton::clicked, this, &DeskError::onButtonCloseClicked);
    connect(reset, &HbPushButton::clicked, this, &DeskError::onButtonResetClicked);
}

DeskError::~DeskError() = default;

// Closing from the title counts as Ignore, so the controller also learns of it and can enable the
// reset action again.
void DeskError::closeClickedEvent()
{
    onButtonCloseClicked();
}

void DeskError::onButtonResetClicked()
{
    // Closed first, so this dialog is off the screen before the controller shows the reset dialog
    // and schedules this one for deletion.
    close();
    Controller_::instance()->onResetDesk();
}

void DeskError::onButtonCloseClicked()
{
    // Sent before close(), so the controller has already noted the Ignore by the time the dialog
    // goes away.
    emit deskErrorIgnored();
    close();
}

} // namespace rvt::gui::dialog
