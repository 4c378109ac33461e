// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

// A caption ("Label") and its value ("Value") side by side; the value may be a link.
// Both show plain text, since values often come from outside.
class HbLabelTextValue : public QFrame
{
    Q_OBJECT
public:
    explicit HbLabelTextValue(bool valueIsLink, QWidget *parent = nullptr);
    HbLabelTextValue(const QString &label, const QString &value, bool valueIsLink, QWidget *parent);
    ~HbLabelTextValue() override;

    void setLabel(const QString &text);
    void setValue(const QString &text);
    // Only a link value has an address; a plain value ignores this.
    void setValueUrl(const QString &url);
    // Lays the two parts out again with these stretches and 2 pixels between them; the
    // caption then wraps its words.
    void setStretchFactors(int labelStretch, int valueStretch);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildLayout(int labelStretch, int spacing, int valueStretch);

    QLabel *m_label = nullptr;
    QLabel *m_value = nullptr;   // an HbLabelLink when the value is a link
};
