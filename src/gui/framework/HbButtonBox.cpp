// SPDX-License-Identifier: MIT
#include "gui/framework/HbButtonBox.h"

#include <QHBoxLayout>

// Puts a widget both in a horizontal layout, behind the filler, and in a list of guarded pointers,
// from which the still living widgets are gathered on request.
HbButtonBox::HbButtonBox(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretching filler pushes every button to the right end.
    m_layout->addWidget(new QWidget(this), 1);
}

HbButtonBox::~HbButtonBox() = default;

void HbButtonBox::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
    m_widgets.append(widget);
}

void HbButtonBox::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
}

QList<QWidget *> HbButtonBox::widgets() const
{
    QList<QWidget *> live;
    for (const QPointer<QWidget> &widget : m_widgets) {
        // A QPointer turns null when its widget is destroyed; the dead entry stays listed and is
        // skipped.
        if (widget)
            live.append(widget);
    }
    return live;
}
