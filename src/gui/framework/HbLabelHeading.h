// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A heading inside a screen or a tool tip: a class of its own so that the style
// sheet gives it its font and colour. Plain text only.
class HbLabelHeading : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelHeading(QWidget *parent = nullptr);
    HbLabelHeading(const QString &text, QWidget *parent);
    ~HbLabelHeading() override;
};
