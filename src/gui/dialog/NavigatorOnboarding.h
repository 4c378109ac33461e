// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigable.h"
#include "gui/framework/HbNavigator.h"
#include "gui/widget/OnboardingTextDisplay.h"

class HbAspectRatioImage;
QT_BEGIN_NAMESPACE
class QVBoxLayout;
QT_END_NAMESPACE

namespace gui::widget {
class OnboardingSvgWidget;
}

namespace gui::dialog {

// One slide of the onboarding tour: a picture (bitmap or drawing), a text, and room for
// more content below.
class NavigableOnboarding : public HbNavigable
{
    Q_OBJECT
public:
    explicit NavigableOnboarding(QWidget *parent = nullptr);
    ~NavigableOnboarding() override;

    // A ".svg" path goes to the drawing, anything else is loaded as a bitmap.
    void setPicture(const QString &path);
    void setText(const QString &text);
    QVBoxLayout *extraContentLayout() const { return m_extraLayout; }

    void setBackButtonVisible(bool visible) override {}

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_extraLayout = nullptr;
    HbAspectRatioImage *m_image = nullptr;           // "MainImage"
    widget::OnboardingSvgWidget *m_svg = nullptr;    // "MainSvg"
    widget::OnboardingTextDisplay *m_text = nullptr; // "MainText"
};

// The ten slides of the tour, in order; tells when the previous button applies.
class NavigatorOnboarding : public HbNavigator
{
    Q_OBJECT
public:
    explicit NavigatorOnboarding(QWidget *parent = nullptr);
    ~NavigatorOnboarding() override;

    void setBackButtonsVisible(bool visible) override;
    void setBackButtonVisible(bool visible) override {}

signals:
    void backButtonsVisible(bool visible);
};

// "Page %1 of %2" of the tour.
class ProgressText : public widget::OnboardingTextDisplay
{
    Q_OBJECT
public:
    ProgressText(int pageCount, QWidget *parent = nullptr);
    ~ProgressText() override;

    void setPage(int page);

private:
    const int m_pageCount;
};

} // namespace gui::dialog
