// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QImage;
class QRegion;
class QWidget;
QT_END_NAMESPACE

// Where no compositor blends a window with a translucent background into what lies behind
// it (X11 without a compositing manager), the window system shows black wherever the window
// paints nothing: outside a card's rounded corners, in margins. There such a window takes
// the shape of what it paints, and the desktop shows around it.
namespace detail::HbWindowShape {

// The window asks for a translucent background and no compositor runs.
bool isNeeded(const QWidget *window);

// The part of the widget that it and its children paint at least half opaque, in its own
// coordinates; its present mask does not limit it.
QRegion painted(QWidget *widget);

// The part that the widget's own styled background and border cover, without its children
// and whatever graphics effect it has at the moment (a fade that has not begun).
QRegion styledOutline(const QWidget *widget);

// The part of a picture at least half opaque: without a compositor a pixel shows as painted
// or not at all.
QRegion opaquePart(const QImage &picture);

} // namespace detail::HbWindowShape
