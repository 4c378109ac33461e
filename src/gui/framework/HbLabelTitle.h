// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// The title of a window, card or screen: a class of its own so that the style
// sheet gives it its font and colour. Plain text only.
class HbLabelTitle : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelTitle(QWidget *parent = nullptr);
    HbLabelTitle(const QString &text, QWidget *parent);
    ~HbLabelTitle() override;
};
