// SPDX-License-Identifier: MIT
#include "gui/widget/ButtonProgressBar.h"

#include "core/HbActionManager.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStyle>

namespace gui::widget {

namespace {
// Puts a square picture button and a stretching progress bar in one row, both created for the same
// action id. The constructor builds everything; the other methods pass appearance changes on to
// the bar or have the style sheet applied again.
constexpr int kButtonSize = 27;
}

ButtonProgressBar::ButtonProgressBar(int actionId, QWidget *parent)
    : QFrame(parent)
{
    m_button = HbWidgetFactory::createActionSvgButton(QString(), actionId, this);
    m_progressBar = HbWidgetFactory::createActionDoubleProgressBar(QStringLiteral("ProgressBar"), actionId, this);
    // An id without an action leaves the button without this tooltip. The text is taken once, so a
    // later change to the action's tooltip is not followed here.
    if (const QAction *action = actionById(actionId))
        m_button->setToolTip(action->toolTip());
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(m_button);
    layout->addWidget(m_progressBar, 1);
    layout->setAlignment(Qt::AlignVCenter);
    setLayout(layout);
    m_button->setFixedSize(kButtonSize, kButtonSize);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

ButtonProgressBar::~ButtonProgressBar() = default;

// findChildren searches all levels below the frame but leaves out the frame itself, whose own
// style rules are not applied again.
void ButtonProgressBar::repolish()
{
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
}

void ButtonProgressBar::hideTextBackground()
{
    m_progressBar->hideTextBackground();
}

void ButtonProgressBar::setProgressToolTip(const QString &text)
{
    m_progressBar->setToolTip(text);
}

void ButtonProgressBar::setProgressVisible(bool visible)
{
    m_progressBar->setVisible(visible);
}

} // namespace gui::widget
