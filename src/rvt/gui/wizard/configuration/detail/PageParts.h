// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class HbLabelRich;
class HbLabelText;

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
QT_END_NAMESPACE

namespace rvt::gui::widget {
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration::detail {

// The parts every configuration page is built of.

// The application's display name, a setting the server may set: plain, and escaped for
// rich-text labels, so that it can never add markup of its own.
QString displayName();
QString richDisplayName();

// A word-wrapped plain-text label, named when a name is given.
HbLabelText *textLabel(const QString &text, QWidget *parent, const QString &name = QString());
// A word-wrapped rich-text label.
HbLabelRich *richLabel(const QString &text, QWidget *parent, const QString &name = QString());
// The expanding filler that pushes pictures down.
QWidget *filler(QWidget *parent);
// A row indenting the answers by 20 pixels.
QHBoxLayout *answersRow(widget::RadioButtonOptions *answers);
// The picture of the image registry, centred in its own row; scale 1 keeps its size.
QLabel *picture(quint16 id, QWidget *parent, double scale = 1.0);
QHBoxLayout *pictureRow(QLabel *picture);
// The page layout: a vertical box with 20-pixel margins.
QVBoxLayout *pageLayout();
// The texts of the labels, joined by single blanks.
QString joined(const QStringList &texts);

} // namespace rvt::gui::wizard::configuration::detail
