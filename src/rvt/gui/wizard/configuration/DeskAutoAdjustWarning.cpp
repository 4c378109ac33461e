// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/DeskAutoAdjustWarning.h"

#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Shows the safety precautions for automatic movement and holds the user on the page until the box
// below them is ticked. A click on the box runs onCheckStateChanged(), which emits
// completeChanged(); QWizard then asks isComplete() and enables or disables its button. The tick
// itself is the only state and isn't stored anywhere by this page.
DeskAutoAdjustWarning::DeskAutoAdjustWarning(QWidget *wizard)
    : PageBase(wizard)
{
    const QString title = tr("Warning & Disclaimer");
    const QString explanation = tr("This feature means your workstation will continue moving automatically to the "
                                   "new position after you initiate the change. It's important you follow the safety "
                                   "precautions below when using this feature:");
    const QString precautions =
        tr("1. Make sure there are no obstacles near or under your workstation (like your chair) before initiating "
           "height change.\n\n2. Stay with your workstation and watch it to ensure the move completes successfully. "
           "Don't leave your workstation unattended while it's moving.\n\n3. Just move your mouse or tap any key on "
           "the keyboard to immediately stop your workstation moving.");
    // The style sheet sets the weight of every widget's font: the name gives the title a rule of its own.
    HbLabelText *titleLabel = detail::textLabel(title, this, QStringLiteral("DeskAutoAdjustWarningTitle"));
    // QWidget::font() gives read-only access, so a copy is changed and then set back on the label.
    QFont bold = titleLabel->font();
    bold.setWeight(QFont::Bold);
    titleLabel->setFont(bold);
    m_checkBox = HbWidgetFactory::createCheckBoxUnnamed(tr("I have read and understood these instructions"), this);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &DeskAutoAdjustWarning::onCheckStateChanged);

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(titleLabel);
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(explanation, this));
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(precautions, this));
    layout->addSpacing(10);
    layout->addWidget(m_checkBox);
    layout->addStretch();
    setLayout(layout);
    // The three texts are kept in variables because they are used twice, in the labels and in this
    // name for assistive tools.
    setAccessibleName(detail::joined({title, explanation, precautions}));
}

DeskAutoAdjustWarning::~DeskAutoAdjustWarning() = default;

void DeskAutoAdjustWarning::onCheckStateChanged()
{
    // Without this signal QWizard wouldn't ask isComplete() again, and Next or Finish would keep
    // the state it had before the click.
    emit completeChanged();
}

bool DeskAutoAdjustWarning::isComplete() const
{
    return m_checkBox->isChecked();
}

// Nothing is left to check here, since isComplete() already keeps Next and Finish disabled while
// the box is clear.
bool DeskAutoAdjustWarning::validatePage()
{
    return true;
}

int DeskAutoAdjustWarning::nextId() const
{
    // Page 18 carries on the configuration wizard; in other wizards -1 makes this the last page.
    return isWizardType(Base::CONFIGURATION) ? 18 : -1;
}

} // namespace rvt::gui::wizard::configuration
