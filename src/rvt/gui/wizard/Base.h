// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbWizard.h"

namespace rvt::gui::wizard {

// The base of the sit-stand wizards: the common buttons and texts, the "Skip" button of
// skippable pages, the closes on a remote desktop and on desk driver changes, and the
// current-state value telling whether a connected desk is present.
class Base : public HbWizard
{
    Q_OBJECT
public:
    enum Type {
        CONFIGURATION = 1,
        DESK_AUTO_ADJUST = 6,
        DESK_HEIGHT_SETUP = 7,
        DESK_ERROR = 100,
    };

    Base(int wizardType, QWidget *parent);
    ~Base() override;

    int wizardType() const { return m_wizardType; }

public slots:
    void onDesktopRemote();
    void onDeskDriverChanged();
    void onCustomButtonClicked(int which);
    void onCurrentIdChanged(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void useWindowBackground();

    const int m_wizardType;
};

} // namespace rvt::gui::wizard
