// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class HbSvgWidget;

namespace detail {

// The title bar of one section ("WidgetTitle"): a click expands or collapses the section's
// content, and an arrow shows the direction and the pointer's state (HbSectionState).
class HbSectionWidgetTitle : public QFrame
{
    Q_OBJECT
public:
    HbSectionWidgetTitle(const QString &title, QWidget *content, QWidget *parent);
    ~HbSectionWidgetTitle() override;

    void setState(int state);
    int state() const { return m_state; }
    bool isExpanded() const { return m_expanded; }
    void toggle();
    // The arrow picture shown (empty before any).
    QString iconFile() const { return m_iconFile; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool isResponsive() const;

    HbSvgWidget *m_icon = nullptr;      // "SectionExpandCollapseButton"
    QWidget *const m_content;           // the section's "SectionContent"
    bool m_expanded = false;
    int m_state = 0;                    // HbSectionState::DEFAULT
    QString m_iconFile;
    QMap<bool, QMap<int, QString>> m_icons;   // expanded -> state -> picture; empty: none
};

} // namespace detail
