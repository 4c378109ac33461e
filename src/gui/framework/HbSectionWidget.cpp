// SPDX-License-Identifier: MIT
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/detail/HbSectionWidgetTitle.h"

#include <QVBoxLayout>

namespace {
// Frames and boxes without spacing or margins: the style sheet gives every distance.
QFrame *createFrame(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

template<class Layout>
Layout *createLayout(QWidget *owner)
{
    auto *layout = new Layout(owner);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

HbSectionWidget::HbSectionWidget(QWidget *parent)
    : QFrame(parent)
{
    createLayout<QVBoxLayout>(this);
}

HbSectionWidget::~HbSectionWidget() = default;

void HbSectionWidget::addSection(int id, const QString &title, QWidget *content)
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column)
        return;
    QFrame *section = createFrame(QStringLiteral("Section"), this);
    QFrame *sectionTitle = createFrame(QStringLiteral("SectionTitle"), section);
    QFrame *sectionContent = createFrame(QStringLiteral("SectionContent"), section);
    createLayout<QVBoxLayout>(sectionContent)->addWidget(content);
    sectionContent->hide();

    auto *titleWidget = new detail::HbSectionWidgetTitle(title, sectionContent, sectionTitle);
    titleWidget->setObjectName(QStringLiteral("WidgetTitle"));
    createLayout<QHBoxLayout>(sectionTitle)->addWidget(titleWidget);

    QVBoxLayout *sectionColumn = createLayout<QVBoxLayout>(section);
    sectionColumn->addWidget(sectionTitle);
    sectionColumn->addWidget(sectionContent);
    column->addWidget(section);

    m_titles.insert(id, titleWidget);
    m_sections.insert(id, section);
}

void HbSectionWidget::addSectionLayout(int id, const QString &title, QLayout *layout)
{
    auto *content = new QWidget(this);
    content->setFocusPolicy(Qt::NoFocus);
    createLayout<QVBoxLayout>(content)->addLayout(layout);
    addSection(id, title, content);
}

void HbSectionWidget::toggleSection(int id)
{
    if (detail::HbSectionWidgetTitle *title = m_titles.value(id))
        title->toggle();
}

void HbSectionWidget::setSectionVisible(int id, bool visible)
{
    detail::HbSectionWidgetTitle *title = m_titles.value(id);
    QFrame *section = m_sections.value(id);
    if (!title || !section)
        return;
    if (!visible && title->isExpanded())
        title->toggle();
    title->setVisible(visible);
    section->setVisible(visible);
}
