// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class DeskHeightAdjuster;
}

namespace rvt::gui::wizard::configuration {

// The sitting or the standing height page: the desk's height is saved with a connected
// desk, the adjuster's value stored as the display height without one.
class PositionPage : public PageBase
{
    Q_OBJECT
public:
    // standing: the page sets the standing height; standingFirst: the standing page comes first.
    PositionPage(QWidget *wizard, bool standing, bool standingFirst);
    ~PositionPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    int nextId() const override;

    bool isStandingFirst() const { return m_standingFirst; }
    widget::DeskHeightAdjuster *adjuster() const { return m_adjuster; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    const bool m_standing;
    const bool m_standingFirst;
    widget::DeskHeightAdjuster *m_adjuster = nullptr;
};

} // namespace rvt::gui::wizard::configuration
