// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbScreenBlackoutEffect.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
class QLabel;
class QScreen;
QT_END_NAMESPACE

namespace detail {

// The cover of one screen: a top-most window that input passes through.
class HbDialogScreenBlackout : public QDialog
{
    Q_OBJECT
public:
    HbDialogScreenBlackout(QScreen *screen, HbScreenBlackoutEffect::Flag effect, int level);
    ~HbDialogScreenBlackout() override;

    QScreen *screen() const { return m_screen; }
    HbScreenBlackoutEffect::Flag effect() const { return m_effect; }

    // Fits the window to its screen and, for BLUR, paints the blurred screen into it.
    void setUp();

private:
    QScreen *const m_screen;                         // the screen covered
    QLabel *m_label = nullptr;                       // "Blackout": fills the window
    const HbScreenBlackoutEffect::Flag m_effect;
    const int m_level;                               // final opacity in tenths
};

} // namespace detail
