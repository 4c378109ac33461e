// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

class HbPushButton;
class HbSignal;

namespace gui::dialog {

class NavigatorOnboarding;
class ProgressText;

// The onboarding tour: ten slides paged with "< Previous" and "Next >". Reaching the last
// slide records that onboarding is completed; "Finish" there opens the help screen. The
// tour closes by itself after a while without input while it is the active window.
class DialogOnboarding : public HbDialog
{
    Q_OBJECT
public:
    explicit DialogOnboarding(QWidget *parent = nullptr);
    ~DialogOnboarding() override;

    // Raises and activates the open tour, or shows a new one without parent when there is
    // none; returns the tour shown.
    static DialogOnboarding *showTour(DialogOnboarding *open);

public slots:
    void onPrevBtnClicked();
    void onNextBtnClicked();
    void onBackButtonVisibilityChange(bool visible);
    void onDeviceUse();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAutoCloseAfterInactivity(int msecs);

    NavigatorOnboarding *m_navigator = nullptr;
    HbPushButton *m_prevButton = nullptr;
    HbPushButton *m_nextButton = nullptr;
    ProgressText *m_progress = nullptr;
    HbSignal *m_inactivityTimer = nullptr;
};

} // namespace gui::dialog
