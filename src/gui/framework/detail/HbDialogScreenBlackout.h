// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbScreenBlackoutEffect.h"

#include <QDialog>
#include <QPixmap>

QT_BEGIN_NAMESPACE
class QLabel;
class QScreen;
QT_END_NAMESPACE

namespace detail {

// The cover of one screen: a top-most window that input passes through. Where a compositor
// runs, the window's own opacity blends it with what is behind. Where none does, the window
// system shows it opaque: the cover then paints that blend itself, over a picture of the
// screen taken before it came.
class HbDialogScreenBlackout : public QDialog
{
    Q_OBJECT
public:
    HbDialogScreenBlackout(QScreen *screen, HbScreenBlackoutEffect::Flag effect, int level, bool compositing = true);
    ~HbDialogScreenBlackout() override;

    QScreen *screen() const { return m_screen; }
    HbScreenBlackoutEffect::Flag effect() const { return m_effect; }
    bool paintsBehind() const { return !m_compositing; }

    // Fits the window to its screen and, for BLUR, paints the blurred screen into it; without
    // a compositor, takes the picture of the screen. Before the window shows.
    void setUp();

    // How much the cover hides of what is behind, 0..1.
    void setCoverOpacity(qreal opacity);
    qreal coverOpacity() const { return m_coverOpacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScreen *const m_screen;                         // the screen covered
    QLabel *m_label = nullptr;                       // "Blackout": fills the window
    const HbScreenBlackoutEffect::Flag m_effect;
    const int m_level;                               // final opacity in tenths
    const bool m_compositing;                        // the window system blends the window
    qreal m_coverOpacity = 1.0;
    QPixmap m_behind;                                // without compositor: the screen before the cover
    QPixmap m_cover;                                 // without compositor: the cover at full opacity
};

} // namespace detail
