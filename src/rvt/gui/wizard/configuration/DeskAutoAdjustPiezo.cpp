// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustPiezo.h"

#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Asks whether the desk detects collisions and uses the answer only to choose the way through the
// wizard; nothing is stored. Yes, which is preselected, skips page 22, while No and Don't know
// both lead there. Each change of answer passes through onOptionChanged(), which keeps the
// final-page flag in line with what nextId() returns.
DeskAutoAdjustPiezo::DeskAutoAdjustPiezo(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    const QString question = tr("Most modern workstations have collision detection - a safety feature that stops "
                                "moving the desk if it bumps into something. Does your workstation have this "
                                "feature?");
    m_answers->addOption(0, tr("Yes"));
    m_answers->addOption(1, tr("No"));
    m_answers->addOption(2, tr("Don't know"));
    // Chosen before the connection below is made, so this first selection doesn't reach
    // onOptionChanged().
    m_answers->setCurrentOption(0);
    connect(m_answers, &widget::RadioButtonOptions::optionChanged, this, &DeskAutoAdjustPiezo::onOptionChanged);

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(question, this));
    layout->addSpacing(10);
    layout->addLayout(detail::answersRow(m_answers));
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(
        tr("If your workstation was manufactured after 2018 it will likely have collision detection, but some older "
           "models released before this date may not have this safety feature. Choose 'Don't know' if you're not "
           "sure."),
        this));
    layout->addStretch();
    setLayout(layout);
    setAccessibleName(question);
}

DeskAutoAdjustPiezo::~DeskAutoAdjustPiezo() = default;

void DeskAutoAdjustPiezo::onOptionChanged(const unsigned id)
{
    // In the DESK_AUTO_ADJUST wizard id 0 sets the flag and ids 1 and 2 clear it; in other wizards
    // it is cleared for every answer.
    setFinalPage(isWizardType(Base::DESK_AUTO_ADJUST) && id == 0);
    // Makes QWizard update its buttons, as the answer also changes nextId().
    emit completeChanged();
}

bool DeskAutoAdjustPiezo::validatePage()
{
    return true;
}

int DeskAutoAdjustPiezo::nextId() const
{
    // Yes is 0 here, unlike in DeskAutoAdjust, so the test for non-zero catches both No (1) and
    // Don't know (2).
    if (m_answers->currentOption() != 0)
        return 22;
    return isWizardType(Base::CONFIGURATION) ? 18 : -1;
}

} // namespace rvt::gui::wizard::configuration
