// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>

// Two labels, created once and owned by the frame, sit in a row whose layout alone is thrown away
// and rebuilt when the stretches change. A link value starts with its text as its address too;
// after that setValue and setValueUrl change the two separately.
HbLabelTextValue::HbLabelTextValue(bool valueIsLink, QWidget *parent)
    : HbLabelTextValue(QString(), QString(), valueIsLink, parent)
{
}

HbLabelTextValue::HbLabelTextValue(const QString &label, const QString &value, bool valueIsLink, QWidget *parent)
    : QFrame(parent)
    , m_label(new QLabel(this))
    , m_value(valueIsLink ? new HbLabelLink(value, value, this) : new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(label);
    m_value->setObjectName(QStringLiteral("Value"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setText(value);
    // Stretches 1 and 2 aim at a third for the caption: 100 of 300 pixels, if the size limits of
    // the labels allow it.
    buildLayout(1, 0, 2);
}

HbLabelTextValue::~HbLabelTextValue() = default;

void HbLabelTextValue::buildLayout(int labelStretch, int spacing, int valueStretch)
{
    // setLayout does not replace a layout the widget already has, so the old one goes first. The
    // labels survive, being children of the frame and not of the layout. On the first call this
    // deletes null, which does nothing.
    delete layout();
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(m_label, labelStretch);
    if (spacing > 0)
        row->addSpacing(spacing);
    // The value keeps to the left of its share.
    QHBoxLayout *value = HbWidgetFactory::createHBoxLayout(0);
    value->addWidget(m_value);
    value->addStretch(1);
    row->addLayout(value, valueStretch);
    setLayout(row);
}

void HbLabelTextValue::setLabel(const QString &text)
{
    m_label->setText(text);
}

void HbLabelTextValue::setValue(const QString &text)
{
    m_value->setText(text);
}

void HbLabelTextValue::setValueUrl(const QString &url)
{
    if (auto *link = qobject_cast<HbLabelLink *>(m_value))
        link->setUrl(url);
}

void HbLabelTextValue::setStretchFactors(int labelStretch, int valueStretch)
{
    buildLayout(labelStretch, 2, valueStretch);
    m_label->setWordWrap(true);
}

// A release on a link value is handled by the link and does not get here; the caption and a plain
// value let it through.
void HbLabelTextValue::mouseReleaseEvent(QMouseEvent *event)
{
    emit clicked();
}
