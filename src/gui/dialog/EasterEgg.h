// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

namespace gui::dialog {

// The window of the hidden games: the worm game or the shooter, and nothing else. The game
// takes every key, so Escape does not close it.
class EasterEgg : public HbDialog
{
    Q_OBJECT
public:
    EasterEgg(bool worm, QWidget *parent);
    ~EasterEgg() override;

    // The game that suits the panel's orientation (HbSettingStatusPanelOrientation): the
    // worm on a vertical panel, the shooter on a horizontal one.
    static bool isWormFor(int orientation);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace gui::dialog
