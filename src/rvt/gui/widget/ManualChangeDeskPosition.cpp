// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/ManualChangeDeskPosition.h"

#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"

#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
// Pairs two ChangeDeskPosition buttons and passes their clicks on as its own signals.
// setStanding() and setSitting() make the button of the opposite posture flash and keep the other
// still. A click disables both buttons, starts the success picture on the clicked one and then
// emits the signal.
constexpr int kButtonSize = 142;
constexpr int kSpace = 25;
} // namespace

ManualChangeDeskPosition::ManualChangeDeskPosition(QWidget *parent)
    : QWidget(parent)
    , m_stand(new ChangeDeskPosition(this, kButtonSize, kButtonSize))
    , m_sit(new ChangeDeskPosition(this, kButtonSize, kButtonSize))
{
    // Both start still, so nothing flashes until setStanding() or setSitting() is called.
    m_sit->setStaticSitting();
    m_stand->setStaticStanding();
    HbLabelText *standing = HbWidgetFactory::createLabelTextUnnamed(tr("I'm standing"), this);
    HbLabelText *sitting = HbWidgetFactory::createLabelTextUnnamed(tr("I'm sitting"), this);
    connect(m_sit, &ChangeDeskPosition::clicked, this, &ManualChangeDeskPosition::onButtonSitClicked);
    connect(m_stand, &ChangeDeskPosition::clicked, this, &ManualChangeDeskPosition::onButtonStandClicked);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addSpacing(kSpace);
    layout->addWidget(m_stand, 0, Qt::AlignHCenter);
    layout->addWidget(standing, 0, Qt::AlignHCenter);
    layout->addSpacing(kSpace);
    layout->addWidget(m_sit, 0, Qt::AlignHCenter);
    layout->addWidget(sitting, 0, Qt::AlignHCenter);
    setLayout(layout);

    m_stand->setToolTip(tr("Click to stand"));
    m_sit->setToolTip(tr("Click to sit"));
}

ManualChangeDeskPosition::~ManualChangeDeskPosition() = default;

void ManualChangeDeskPosition::setStanding()
{
    m_stand->setStaticStanding();
    m_sit->setFlashingSitting();
}

void ManualChangeDeskPosition::setSitting()
{
    m_stand->setFlashingStanding();
    m_sit->setStaticSitting();
}

// The signal goes out last, so a slot may set new button states without their being overwritten
// here. Nothing in this class calls setEnabled(true); the owner can reach the buttons through
// standButton() and sitButton().
void ManualChangeDeskPosition::onButtonStandClicked()
{
    m_stand->setEnabled(false);
    m_sit->setEnabled(false);
    m_stand->setFinishedDeskMove();
    emit buttonStandClicked();
}

void ManualChangeDeskPosition::onButtonSitClicked()
{
    m_stand->setEnabled(false);
    m_sit->setEnabled(false);
    m_sit->setFinishedDeskMove();
    emit buttonSitClicked();
}

} // namespace rvt::gui::widget
