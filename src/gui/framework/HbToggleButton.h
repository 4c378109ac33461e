// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>

// A check box drawn as a switch: its class exists so that the style sheet can give it the
// toggle pictures.
class HbToggleButton : public QCheckBox
{
    Q_OBJECT
public:
    explicit HbToggleButton(QWidget *parent = nullptr);
    HbToggleButton(const QString &text, QWidget *parent);
    ~HbToggleButton() override;
};
