// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenDashboard.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui::widget {

// Lays out a picture, a line of text and a button in the middle of the page. A click requests the
// action that opens the wellbeing report online; the page itself loads and stores nothing.
ScreenDashboard::ScreenDashboard(QWidget *parent)
    : Screen(QStringLiteral("ScreenDashboard"), QString(), true, parent)
{
    QWidget *frame = content();
    HbSvgWidget *image = HbWidgetFactory::createSvgWidget(QString(), QStringLiteral(":/images/profile.svg"), frame);
    HbLabelText *text = HbWidgetFactory::createLabelText(
        QStringLiteral("LabelText"), tr("View your Dashboard online by clicking the button below."), frame);
    QPushButton *button = HbWidgetFactory::createPushButton(QStringLiteral("ButtonProfile"), tr("View Dashboard"), frame);
    connect(button, &QPushButton::clicked, this, &ScreenDashboard::onButtonDashboardClicked);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setSpacing(20);
    // Spare height is shared 1 to 2 between this stretch and the one at the end, so with 300 spare
    // pixels about 100 go above the picture and 200 below the button.
    layout->addStretch(1);
    layout->addLayout(centredRow(image));
    layout->addLayout(centredRow(text));
    layout->addLayout(centredRow(button));
    layout->addStretch(2);
    setContentLayout(layout);
}

ScreenDashboard::~ScreenDashboard() = default;

void ScreenDashboard::onButtonDashboardClicked()
{
    // Asks for the action with a delay of 1 instead of running it inside the click handler.
    triggerActionLater(HbAction::VIEW_WELLBEING_REPORT_ONLINE, 1);
}

} // namespace gui::widget
