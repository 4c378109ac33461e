// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/detail/RadioButtonOption.h"

#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace rvt::gui::widget::detail {

// Puts a radio button and an optional extra widget side by side in one row.
RadioButtonOption::RadioButtonOption(const QString &text, QWidget *extra, QWidget *parent)
    : QWidget(parent)
    , m_button(HbWidgetFactory::createRadioButtonUnnamed(text, this))
{
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(m_button);
    if (extra) {
        // The option becomes the parent and so destroys the extra with itself; the stretch gives
        // it the width left by the button.
        extra->setParent(this);
        layout->addWidget(extra, 1);
    }
    setLayout(layout);
}

RadioButtonOption::~RadioButtonOption() = default;

} // namespace rvt::gui::widget::detail
