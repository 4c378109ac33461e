// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/WrongPosition.h"

#include "core/HbSignal.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/desk/DeskEvent.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rvt::gui::dialog {

namespace {
// Asks the user whether a desk that left its saved height should go back. The constructor builds
// an icon and text row plus two buttons, and each button leads to one slot. Both slots only change
// the state machine: neither moves the desk nor hides the dialog itself. Closing the window ends
// in the same slot as Cancel, so leaving without a choice counts as ignoring.
constexpr int kIgnoredEvent = 154;
} // namespace

WrongPosition::WrongPosition()
    : HbDialog(QStringLiteral("SitStandDialogWrongPosition"), true, nullptr)
{
    // The layout keeps the dialog at its size hint, so the user cannot resize it and a longer
    // translation makes it grow.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setAttribute(Qt::WA_TranslucentBackground, true);

    const QString title = tr("Move workstation back");
    const QString text = tr("Workstation height no longer matches your settings.\n\n"
                            "It will be moved back to your saved position.");
    HbLabelTitle *titleLabel = HbWidgetFactory::createLabelTitle(QStringLiteral("LabelTitle"), title, this);
    QLabel *message = HbWidgetFactory::createLabel(QStringLiteral("LabelMessage"), text, this);
    message->setWordWrap(true);
    // Both texts go into one arg() call, so a percent sign in a translated title is not taken for
    // a placeholder.
    setAccessibleName(QStringLiteral("%1 %2").arg(title, text));

    QVBoxLayout *iconColumn = HbWidgetFactory::createVBoxLayout(0);
    iconColumn->addWidget(HbWidgetFactory::createImage(QStringLiteral("ImageIconWarning"), this));
    // The stretch takes the spare height and keeps the icon level with the title when the message
    // wraps over several lines.
    iconColumn->addStretch();
    QVBoxLayout *textColumn = HbWidgetFactory::createVBoxLayout(0);
    textColumn->addWidget(titleLabel);
    textColumn->addSpacing(5);
    textColumn->addWidget(message);
    textColumn->addStretch();
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addLayout(iconColumn, 0);
    row->addSpacing(3);
    row->addLayout(textColumn, 1);
    setContentLayout(row);

    QPushButton *ok = HbWidgetFactory::createPushButton(QStringLiteral("ButtonAdjust"), tr("OK"), this);
    QPushButton *cancel = HbWidgetFactory::createPushButton(QStringLiteral("ButtonIgnore"), tr("Cancel"), this);
    addButtonBoxWidget(ok);
    addButtonBoxWidget(cancel);
    showButtonBox();
    connect(ok, &QPushButton::clicked, this, &WrongPosition::onButtonAdjustClicked);
    connect(cancel, &QPushButton::clicked, this, &WrongPosition::onButtonIgnoreClicked);
}

WrongPosition::~WrongPosition() = default;

void WrongPosition::closeClickedEvent()
{
    // Hands the ignore step to a single shot, so the close event does not run the state change
    // inline.
    HbSignal::singleShot(1, this, [this] { onButtonIgnoreClicked(); });
}

void WrongPosition::onButtonAdjustClicked()
{
    state::SitStandMachine_::instance()->take();
}

void WrongPosition::onButtonIgnoreClicked()
{
    // The machine goes to standby first and the event is recorded after it.
    state::SitStandMachine_::instance()->switchTo(HbSitStandState::WRONG_STANDBY);
    desk::recordDeskEvent(kIgnoredEvent);
}

} // namespace rvt::gui::dialog
