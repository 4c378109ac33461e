// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class HbDoubleProgressBar;
class HbSvgButton;

namespace gui::widget {

// A small picture button beside a progress bar, both bound to one action: the button
// triggers it, the bar shows the progress of what it stands for.
class ButtonProgressBar : public QFrame
{
    Q_OBJECT
public:
    ButtonProgressBar(int actionId, QWidget *parent);
    ~ButtonProgressBar() override;

    HbSvgButton *button() const { return m_button; }
    HbDoubleProgressBar *progressBar() const { return m_progressBar; }

    // Polishes every widget inside again, after a property the style sheet reads changed.
    void repolish();
    void hideTextBackground();
    void setProgressToolTip(const QString &text);
    void setProgressVisible(bool visible);

private:
    HbSvgButton *m_button = nullptr;
    HbDoubleProgressBar *m_progressBar = nullptr;   // "ProgressBar"
};

} // namespace gui::widget
