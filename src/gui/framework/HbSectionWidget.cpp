// SPDX-License-Identifier: MIT
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/framework/detail/HbSectionWidgetTitle.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace HbWidgetFactory;

HbSectionWidget::HbSectionWidget(QWidget *parent)
    : QFrame(parent)
{
    setLayout(createVBoxLayout(0));
}

HbSectionWidget::~HbSectionWidget() = default;

// Builds the nested frames, then files title bar and frame under the id for toggleSection and
// setSectionVisible. The content becomes a child of the section's content frame. Ids must be
// unique: adding one again redirects the id to the new section, while the earlier one stays in the
// column.
void HbSectionWidget::addSection(int id, const QString &title, QWidget *content)
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column)
        return;
    QFrame *section = createFrame(QStringLiteral("Section"), this);
    QFrame *sectionTitle = createFrame(QStringLiteral("SectionTitle"), section);
    QFrame *sectionContent = createFrame(QStringLiteral("SectionContent"), section);
    QVBoxLayout *contentColumn = createVBoxLayout(0);
    contentColumn->addWidget(content);
    sectionContent->setLayout(contentColumn);
    // Hidden before the title bar is made, which gets this frame as the part it belongs to.
    sectionContent->hide();

    auto *titleWidget = new detail::HbSectionWidgetTitle(title, sectionContent, sectionTitle);
    titleWidget->setObjectName(QStringLiteral("WidgetTitle"));
    QHBoxLayout *titleRow = createHBoxLayout(0);
    titleRow->addWidget(titleWidget);
    sectionTitle->setLayout(titleRow);

    QVBoxLayout *sectionColumn = createVBoxLayout(0);
    sectionColumn->addWidget(sectionTitle);
    sectionColumn->addWidget(sectionContent);
    section->setLayout(sectionColumn);
    column->addWidget(section);

    m_titles.insert(id, titleWidget);
    m_sections.insert(id, section);
}

// addSection takes a widget, so the layout is wrapped in one. The wrapper's first parent is this
// widget, until addSection moves it into the section.
void HbSectionWidget::addSectionLayout(int id, const QString &title, QLayout *layout)
{
    QWidget *content = createWidgetUnnamed(this);
    QVBoxLayout *column = createVBoxLayout(0);
    column->addLayout(layout);
    content->setLayout(column);
    addSection(id, title, content);
}

void HbSectionWidget::toggleSection(int id)
{
    // An id that was never added yields a null pointer, and the call does nothing.
    if (detail::HbSectionWidgetTitle *title = m_titles.value(id))
        title->toggle();
}

void HbSectionWidget::setSectionVisible(int id, bool visible)
{
    detail::HbSectionWidgetTitle *title = m_titles.value(id);
    QFrame *section = m_sections.value(id);
    if (!title || !section)
        return;
    // Checking isExpanded first keeps a repeated hide from toggling a collapsed section open.
    // Showing a section does not expand it.
    if (!visible && title->isExpanded())
        title->toggle();
    title->setVisible(visible);
    section->setVisible(visible);
}
