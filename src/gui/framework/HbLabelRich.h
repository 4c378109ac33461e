// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

// Rich text whose links take the theme's link colours and change their look while the
// pointer is over them: the hovered link is marked in the label's own html with a
// data-state attribute that the label's style block selects on. Callers escape whatever
// they put into the html from outside.
class HbLabelRich : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelRich(QWidget *parent = nullptr);
    HbLabelRich(const QString &text, QWidget *parent);
    ~HbLabelRich() override;

    // The text shown, style block included.
    QString html() const { return m_html; }

public slots:
    void setText(const QString &text);
    void onLinkHovered(const QString &link);

protected:
    void leaveEvent(QEvent *event) override;

private:
    // Marks the anchor (its index among the html's anchors) with the state.
    void writeLinkState(int anchor, const QString &state);
    void restoreCursor();

    QString m_html;
    int m_hoveredAnchor = -1;          // index of the hovered link among the anchors; -1: none
    bool m_cursorOverridden = false;   // we pushed the pointing hand
};
