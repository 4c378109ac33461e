// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Images.h"
#include "rvt/gui/widget/RadioButtonOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace rvt::gui::wizard::configuration::detail {

// Small builders that give the configuration pages a common look. Each returns a new widget or
// layout for the page to place, and the text helpers read the display name afresh on every call,
// so a changed setting shows in pages built later.
QString displayName()
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
}

QString richDisplayName()
{
    return displayName().toHtmlEscaped();
}

HbLabelText *textLabel(const QString &text, QWidget *parent, const QString &name)
{
    HbLabelText *label = name.isEmpty() ? HbWidgetFactory::createLabelTextUnnamed(text, parent)
                                        : HbWidgetFactory::createLabelText(name, text, parent);
    label->setWordWrap(true);
    return label;
}

HbLabelRich *richLabel(const QString &text, QWidget *parent, const QString &name)
{
    HbLabelRich *label = HbWidgetFactory::createLabelRich(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QWidget *filler(QWidget *parent)
{
    QWidget *widget = HbWidgetFactory::createWidgetUnnamed(parent);
    // An invisible spacer must not become a stop for keyboard focus.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return widget;
}

QHBoxLayout *answersRow(widget::RadioButtonOptions *answers)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayoutMargins(20, 0, 0, 0);
    row->addWidget(answers);
    return row;
}

QLabel *picture(quint16 id, QWidget *parent, double scale)
{
    QLabel *label = HbWidgetFactory::createEmptyLabel(parent);
    QPixmap pixmap = imagePixmap(id);
    // A missing image stays an empty label instead of being scaled. At scale 0.5 a picture of 300
    // by 201 becomes 150 by 101, since lround() rounds 100.5 away from zero.
    if (!pixmap.isNull() && scale != 1.0) {
        const QSize size(int(std::lround(pixmap.width() * scale)), int(std::lround(pixmap.height() * scale)));
        // The aspect ratio can be ignored because both sides were already multiplied by the same
        // factor.
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    label->setPixmap(pixmap);
    return label;
}

QHBoxLayout *pictureRow(QLabel *picture)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(picture, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    return row;
}

QVBoxLayout *pageLayout()
{
    return HbWidgetFactory::createVBoxLayoutMargins(20, 20, 20, 20);
}

QString joined(const QStringList &texts)
{
    // Empty texts are not skipped: "a", "" and "b" give two blanks between a and b.
    return texts.join(QLatin1Char(' '));
}

} // namespace rvt::gui::wizard::configuration::detail
