// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>

QT_BEGIN_NAMESPACE
class QWheelEvent;
QT_END_NAMESPACE

// A scroll area for forms. The mouse wheel scrolls the page, unless it turns over the
// control that has the focus; and while the wheel scrolls the page, it goes on doing so
// when a focused control comes under the pointer, rather than changing that control.
// The form's spin boxes, sliders and combo boxes ask wheelBelongsTo before they take it.
class HbScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit HbScrollArea(QWidget *parent = nullptr);
    ~HbScrollArea() override;

    // Whether the wheel event over the control is the control's to take: it has the focus,
    // and no scroll area around it is in the middle of scrolling its page.
    static bool wheelBelongsTo(const QWidget *control, const QWheelEvent *event);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool isScrolling(const QWheelEvent *event) const;

    bool m_scrolled = false;   // the wheel has scrolled the page
    quint64 m_lastScroll = 0;  // the time stamp of the wheel event that last did
};
