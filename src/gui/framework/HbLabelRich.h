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
    void writeLinkState(const QString &state);
    void restoreCursor();

    QString m_html;
    int m_hoverPosition = -1;       // of the hovered link's "<a" in m_html; -1: none
    bool m_cursorOverridden = false;   // we pushed the pointing hand
};
