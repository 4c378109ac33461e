// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace gui::widget {

// The status panel's readouts explained row by row: each icon beside its heading and text.
// Shown by the onboarding tour and the help screen.
class OnboardingStatusPanel : public QFrame
{
    Q_OBJECT
public:
    explicit OnboardingStatusPanel(QWidget *parent = nullptr);
    ~OnboardingStatusPanel() override;

private:
    void addRow(QWidget *icon, const QString &objectName, const QString &heading, const QString &text);
};

} // namespace gui::widget
