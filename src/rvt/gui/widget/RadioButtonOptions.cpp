// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/RadioButtonOptions.h"

#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/widget/detail/RadioButtonOption.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rvt::gui::widget {

// Stacks radio buttons in one exclusive group and finds the chosen id by searching m_options for
// the checked one. User clicks and setCurrentOption() both end in toggled, so both emit
// optionChanged.
RadioButtonOptions::RadioButtonOptions(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setLayout(HbWidgetFactory::createVBoxLayout(0));
}

RadioButtonOptions::~RadioButtonOptions() = default;

void RadioButtonOptions::addOption(unsigned id, const QString &text, QWidget *extra)
{
    auto *option = new detail::RadioButtonOption(text, extra, this);
    m_group->addButton(option->button());
    connect(option->button(), &QRadioButton::toggled, this, &RadioButtonOptions::onRadioOptionToggled);
    // The first option added under an id keeps it.
    if (!m_options.contains(id))
        m_options.insert(id, option);
    layout()->addWidget(option);
}

// Returns 0 when nothing is checked, so an option with id 0 cannot be told from no choice.
unsigned RadioButtonOptions::currentOption() const
{
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
        if (it.value()->button()->isChecked())
            return it.key();
    }
    return 0;
}

// An unknown id yields a null pointer and leaves the choice unchanged.
void RadioButtonOptions::setCurrentOption(unsigned id)
{
    if (detail::RadioButtonOption *option = m_options.value(id))
        option->button()->setChecked(true);
}

void RadioButtonOptions::onRadioOptionToggled(bool checked)
{
    // The button that lost its check says nothing: one change, one signal.
    if (checked)
        emit optionChanged(currentOption());
}

} // namespace rvt::gui::widget
