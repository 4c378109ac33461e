// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/WorkstationType.h"

#include "gui/framework/HbLabelText.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"
#include "tessaron/HbTessaron.h"

#include <QLabel>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Asks for the type of workstation and routes on the answer. Nothing is stored: nextId() reads the
// option group directly, so changing the answer changes the route at once.
WorkstationType::WorkstationType(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    HbLabelText *question = detail::textLabel(tr("What type of workstation are you using currently"), this,
                                              QStringLiteral("WorkstationTypeLabel"));
    // Undoes the wrapping that textLabel() turns on, keeping the question on one line.
    question->setWordWrap(false);
    m_answers->addOption(0, tr("Sit-stand workstation"));
    m_answers->addOption(1, tr("Fixed height workstation"));
    // Preselected, so Next has a valid answer from the start.
    m_answers->setCurrentOption(0);
    QLabel *picture = detail::picture(300, this);
    picture->setObjectName(QStringLiteral("SitstandImageLabel"));

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(question);
    layout->addSpacing(10);
    layout->addLayout(detail::answersRow(m_answers));
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(picture));
    setLayout(layout);
}

WorkstationType::~WorkstationType() = default;

int WorkstationType::nextId() const
{
    switch (m_answers->currentOption()) {
    case 0:
        // Page 4 needs an allowed Tessaron; without it a sit-stand user goes to 18.
        return HbTessaron_::instance()->isAllowed() ? 4 : 18;
    case 1:
        return 3;
    default:
        // Reached for an id other than 0 or 1, and does not ask the Tessaron.
        return 4;
    }
}

} // namespace rvt::gui::wizard::configuration
