// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbScreenBlackoutEffect.h"

#include <QList>
#include <QObject>

class HbSignal;
namespace detail {
class HbDialogScreenBlackout;
}

// Darkens or blurs every screen while a break is enforced. Shows are counted: the
// screens are uncovered only when the last dialog that asked lets go. The covers fade in
// and out in steps; the effect of a period is the one its first show asked for.
class HbScreenBlackout_ : public QObject
{
    Q_OBJECT
public:
    static HbScreenBlackout_ *instance();

    explicit HbScreenBlackout_(QObject *parent = nullptr);
    ~HbScreenBlackout_() override;

    void show(HbScreenBlackoutEffect::Flag effect, bool immediate);
    void hide(bool immediate);
    bool isActive() const { return m_step > 0; }

    // Inquiry
    int showCount() const { return m_showCount; }
    HbScreenBlackoutEffect::Flag effect() const { return m_effect; }
    int level() const { return m_level; }
    QList<detail::HbDialogScreenBlackout *> windows() const { return m_windows; }

public slots:
    void onFadeInStep();
    void onFadeOutStep();

private:
    void createWindows();
    void removeWindows();
    void setOpacity(qreal opacity);

    QList<detail::HbDialogScreenBlackout *> m_windows;   // one per screen while shown
    HbScreenBlackoutEffect::Flag m_effect = HbScreenBlackoutEffect::NONE;
    int m_level = 0;                                      // final opacity in tenths
    const int m_steps = 10;                               // fade steps
    int m_step = 0;                                       // current fade step
    int m_showCount = 0;                                  // shows not yet matched by hides
    HbSignal *m_fadeInTimer = nullptr;
    HbSignal *m_fadeOutTimer = nullptr;
};
