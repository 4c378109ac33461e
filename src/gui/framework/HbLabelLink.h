// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

// A text that opens a web address when clicked or activated from the keyboard (Return,
// Enter, Space). The address goes through the client's link opener; the text is shown as
// plain text.
class HbLabelLink : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelLink(QWidget *parent = nullptr);
    HbLabelLink(const QString &text, const QString &url, QWidget *parent);
    ~HbLabelLink() override;

    void setUrl(const QString &url);
    QString url() const { return m_url; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void openUrl();

    QString m_url;   // opened on activation
};
