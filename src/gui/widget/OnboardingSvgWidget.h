// SPDX-License-Identifier: MIT
#pragma once

#include <QSvgWidget>

namespace gui::widget {

// A picture of the onboarding tour: it keeps the drawing's proportions as it grows with
// the window, and rounds its corners by BorderRadius.
class OnboardingSvgWidget : public QSvgWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderRadius READ borderRadius WRITE setBorderRadius)
public:
    explicit OnboardingSvgWidget(QWidget *parent = nullptr);
    ~OnboardingSvgWidget() override;

    int borderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    int m_borderRadius = 0;
};

} // namespace gui::widget
