// SPDX-License-Identifier: MIT
#include "gui/widget/SliderBreak.h"

#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSlider.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace gui::widget {

// Wraps a slider with a title and captions and passes its value changes on as this object's own
// signal. User moves and setValue() take the same path through onSliderValueChanged(), so
// listeners cannot tell them apart. The range starts at 1 to 5.
SliderBreak::SliderBreak(const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("SliderBreaksFrame"));

    m_slider = HbWidgetFactory::createSlider(QStringLiteral("SliderBreaksSlider"), this);
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setRange(1, 5);
    m_slider->setValue(1);

    QLabel *titleLabel = HbWidgetFactory::createLabel(QStringLiteral("SliderBreaksTitle"), m_title, this);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QHBoxLayout *captions = HbWidgetFactory::createHBoxLayout(0);
    captions->addWidget(HbWidgetFactory::createLabelText(QStringLiteral("SliderBreaksText"), tr("Low"), this));
    captions->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);
    captions->addWidget(HbWidgetFactory::createLabelText(QStringLiteral("SliderBreaksText"), tr("High"), this));

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(m_slider, 1);
    column->addLayout(captions);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    // The stretches 1 and 3 give the title about a quarter of the width.
    row->addWidget(titleLabel, 1);
    row->addLayout(column, 3);
    setLayout(row);

    // Connected last, so the starting value is set without a signal.
    connect(m_slider, &QSlider::valueChanged, this, &SliderBreak::onSliderValueChanged);
}

SliderBreak::~SliderBreak() = default;

// Call this before setValue(), which clamps to the current range: 7 in a range of 1 to 5 becomes
// 5. Narrowing can also move the value and emit valueChanged: 5 becomes 3 when the range shrinks
// to 1 to 3.
void SliderBreak::setRange(int minimum, int maximum)
{
    m_slider->setRange(minimum, maximum);
}

void SliderBreak::setValue(int value)
{
    m_slider->setValue(value);
}

int SliderBreak::value() const
{
    return m_slider->value();
}

void SliderBreak::onSliderValueChanged(int value)
{
    emit valueChanged(value);
}

} // namespace gui::widget
