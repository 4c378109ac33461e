// SPDX-License-Identifier: MIT
#include "gui/dialog/EasterEgg.h"

#include "data/settings/HbSettingValues.h"
#include "gui/easteregg/GameShooter.h"
#include "gui/easteregg/GameWorm.h"

#include <QVBoxLayout>

namespace gui::dialog {

// Wraps one game widget, picked by the constructor's flag, in a centred window; isWormFor()
// derives that flag from a panel orientation. The game fills the window without margins and takes
// the keyboard focus. Closing deletes the window and the game with it, so it has to be created
// with new.
EasterEgg::EasterEgg(bool worm, QWidget *parent)
    : HbDialog(QStringLiteral("DialogEasterEgg"), false, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *game = worm ? static_cast<QWidget *>(new easteregg::GameWorm(this))
                         : static_cast<QWidget *>(new easteregg::GameShooter(this));
    layout->addWidget(game);
    setContentLayout(layout);
    game->setFocus();
}

EasterEgg::~EasterEgg() = default;

bool EasterEgg::isWormFor(int orientation)
{
    // A value that is neither orientation also picks the shooter.
    return orientation == HbSettingStatusPanelOrientation::VERTICAL;
}

void EasterEgg::keyPressEvent(QKeyEvent *event)
{
    // Past the dialog's own handling: Escape belongs to the game.
    QWidget::keyPressEvent(event);
}

} // namespace gui::dialog
