// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbSlider.h"

#include <QColor>
#include <QRect>

namespace rvt::gui::widget::detail {

// The slider of rvt::gui::widget::Slider: paints its highlight span, a rounded bar, under
// the normal slider. No colour of its own: without one no span is drawn.
class Slider_ : public HbSlider
{
    Q_OBJECT
public:
    explicit Slider_(QWidget *parent = nullptr);
    ~Slider_() override;

    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    int highlightLow() const { return m_highlightLow; }
    int highlightHigh() const { return m_highlightHigh; }
    void setHighlight(int low, int high);

    // The span of [low, high] in a range drawn across rect; the slider label shares it.
    static QRect spanRect(const QRect &rect, int minimum, int maximum, int low, int high);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_highlightColor;
    int m_highlightLow = 0;
    int m_highlightHigh = 0;
};

} // namespace rvt::gui::widget::detail
