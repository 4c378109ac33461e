// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// Body text: a class of its own so that the style
// sheet gives it its font and colour. Plain text only.
class HbLabelText : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelText(QWidget *parent = nullptr);
    HbLabelText(const QString &text, QWidget *parent);
    ~HbLabelText() override;
};
