// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A subtitle, such as the title of a section: a class of its own so that the style
// sheet gives it its font and colour. Plain text only.
class HbLabelSubTitle : public QLabel
{
    Q_OBJECT
public:
    explicit HbLabelSubTitle(QWidget *parent = nullptr);
    HbLabelSubTitle(const QString &text, QWidget *parent);
    ~HbLabelSubTitle() override;
};
