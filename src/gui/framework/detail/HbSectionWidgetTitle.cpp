// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbSectionWidgetTitle.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbSectionState.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QStyle>

namespace detail {

namespace {
constexpr int kIconSize = 24;
const char kStateProperty[] = "state";

void setContentState(QWidget *content, bool expanded)
{
    content->setProperty(kStateProperty, expanded);
    content->style()->unpolish(content);
    content->style()->polish(content);
}
} // namespace

HbSectionWidgetTitle::HbSectionWidgetTitle(const QString &title, QWidget *content, QWidget *parent)
    : QFrame(parent)
    , m_icon(new HbSvgWidget(this))
    , m_content(content)
{
    m_icons[false] = {{HbSectionState::DEFAULT, QStringLiteral(":/images/angle-down.svg")},
                      {HbSectionState::HOVER, QStringLiteral(":/images/angle-down-hover.svg")},
                      {HbSectionState::DOWN, QStringLiteral(":/images/angle-down-pressed.svg")},
                      {HbSectionState::DISABLED, QString()}};
    m_icons[true] = {{HbSectionState::DEFAULT, QStringLiteral(":/images/angle-up.svg")},
                     {HbSectionState::HOVER, QStringLiteral(":/images/angle-up-hover.svg")},
                     {HbSectionState::DOWN, QStringLiteral(":/images/angle-up-pressed.svg")},
                     {HbSectionState::DISABLED, QString()}};

    m_icon->setObjectName(QStringLiteral("SectionExpandCollapseButton"));
    m_icon->setFixedSize(kIconSize, kIconSize);
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayoutMargins(20, 14, 14, 12);
    layout->addWidget(HbWidgetFactory::createLabelSubTitleUnnamed(title, this), 1);
    layout->addSpacing(5);
    layout->addWidget(m_icon);
    setLayout(layout);

    setState(HbSectionState::DEFAULT);
    setContentState(m_content, false);
}

HbSectionWidgetTitle::~HbSectionWidgetTitle() = default;

void HbSectionWidgetTitle::setState(int state)
{
    m_state = state;
    const QString file = m_icons.value(m_expanded).value(state);
    if (file.isEmpty())
        return;
    m_iconFile = file;
    m_icon->load(file);
}

void HbSectionWidgetTitle::toggle()
{
    const bool expanded = !m_content->property(kStateProperty).toBool();
    setContentState(m_content, expanded);
    m_content->setVisible(expanded);
    m_expanded = !m_expanded;
    setState(m_state);
}

bool HbSectionWidgetTitle::isResponsive() const
{
    return isEnabled() && m_state != HbSectionState::DISABLED;
}

void HbSectionWidgetTitle::mousePressEvent(QMouseEvent *event)
{
    setState(HbSectionState::DOWN);
}

void HbSectionWidgetTitle::mouseReleaseEvent(QMouseEvent *event)
{
    // The state stays DOWN until the pointer leaves: the pressed arrow of the new direction.
    toggle();
}

void HbSectionWidgetTitle::enterEvent(QEnterEvent *event)
{
    if (!isResponsive())
        return;
    setCursor(Qt::PointingHandCursor);
    setState(HbSectionState::HOVER);
}

void HbSectionWidgetTitle::leaveEvent(QEvent *event)
{
    if (!isResponsive())
        return;
    unsetCursor();
    setState(HbSectionState::DEFAULT);
}

} // namespace detail
