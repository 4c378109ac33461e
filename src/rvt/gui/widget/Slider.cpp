// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/Slider.h"

#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/widget/detail/SliderLabel_.h"
#include "rvt/gui/widget/detail/Slider_.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace rvt::gui::widget {

// Combines an inner slider, a caption under its highlighted span and a text at either end into one
// widget. Calls pass through to the inner slider or the labels, and value changes come back out as
// this widget's own signal. The inner slider holds value, range and highlight; the caption keeps
// its own copy of the last two, which has to be pushed again after either changes.
Slider::Slider(QWidget *parent)
    : QWidget(parent)
    , m_slider(new detail::Slider_(this))
    , m_minimum(HbWidgetFactory::createLabel(QStringLiteral("LabelMinimum"), QString(), this))
    , m_maximum(HbWidgetFactory::createLabel(QStringLiteral("LabelMaximum"), QString(), this))
    , m_label(new detail::SliderLabel_(this))
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_label->setObjectName(QStringLiteral("SliderLabel"));

    // The label sits in the slider's column, so that its span lines up with the slider's.
    QGridLayout *layout = HbWidgetFactory::createGridLayout(0);
    layout->addWidget(m_minimum, 0, 0);
    layout->addWidget(m_slider, 0, 1);
    layout->addWidget(m_maximum, 0, 2);
    layout->addWidget(m_label, 1, 1);
    layout->setColumnStretch(1, 1);
    setLayout(layout);

    // Reports changes by the user and by setValue() alike, since QSlider emits the signal whenever
    // the value differs.
    connect(m_slider, &QSlider::valueChanged, this, &Slider::onValueChanged);
}

Slider::~Slider() = default;

int Slider::value() const
{
    return m_slider->value();
}

void Slider::setValue(int value)
{
    m_slider->setValue(value);
}

void Slider::setRange(int minimum, int maximum)
{
    // QSlider moves a value outside the new range to the nearest end, which emits valueChanged.
    m_slider->setRange(minimum, maximum);
    updateLabel();
}

void Slider::setHighlightRange(int low, int high)
{
    // Clamped to the range in force, so setRange() has to come first: with 0 to 100, a span of -5
    // to 120 becomes 0 to 100.
    m_slider->setHighlight(std::max(low, m_slider->minimum()), std::min(high, m_slider->maximum()));
    updateLabel();
}

void Slider::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void Slider::setMinimumText(const QString &text)
{
    m_minimum->setText(text);
}

void Slider::setMaximumText(const QString &text)
{
    m_maximum->setText(text);
}

QColor Slider::highlightColor() const
{
    return m_slider->highlightColor();
}

void Slider::setHighlightColor(const QColor &color)
{
    m_slider->setHighlightColor(color);
}

void Slider::onValueChanged(int value)
{
    emit valueChanged(value);
}

void Slider::updateLabel()
{
    m_label->setRange(m_slider->minimum(), m_slider->maximum(), m_slider->highlightLow(), m_slider->highlightHigh());
}

} // namespace rvt::gui::widget
