// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/SelectDesk.h"

#include "gui/framework/HbLabelText.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"
#include "tessaron/HbTessaron.h"

#include <QLabel>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Asks whether the workstation is electric or manual and sends the user on accordingly. The radio
// group holds the answer, which isn't stored; a change shows or hides the picture through
// onRadioButtonOptionChanged(), and nextId() reads the group.
constexpr unsigned kElectric = 1;
constexpr unsigned kManual = 2;
} // namespace

SelectDesk::SelectDesk(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    HbLabelText *question = detail::textLabel(tr("What type of workstation do you have?"), this,
                                              QStringLiteral("SelectDeskLabel"));
    question->setWordWrap(false);
    m_answers->addOption(kElectric, tr("Electric sit-stand workstation"));
    m_answers->addOption(kManual, tr("Manual sit-stand workstation"));
    // Created before the connection and the first selection, because the slot uses m_picture
    // without a null check.
    m_picture = detail::picture(318, this);
    connect(m_answers, &widget::RadioButtonOptions::optionChanged, this, &SelectDesk::onRadioButtonOptionChanged);
    m_answers->setCurrentOption(kElectric);

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(question);
    layout->addSpacing(10);
    layout->addLayout(detail::answersRow(m_answers));
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(m_picture));
    setLayout(layout);
}

SelectDesk::~SelectDesk() = default;

void SelectDesk::onRadioButtonOptionChanged(const unsigned id)
{
    // The picture goes with the electric type only, so choosing id 2 hides it.
    m_picture->setVisible(id == kElectric);
}

int SelectDesk::nextId() const
{
    if (m_answers->currentOption() == kManual)
        return 11;
    // An electric desk leads to page 9 only if HbTessaron_ allows it; otherwise it joins the
    // manual path at 11.
    return HbTessaron_::instance()->isAllowed() ? 9 : 11;
}

} // namespace rvt::gui::wizard::configuration
