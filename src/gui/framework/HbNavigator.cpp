// SPDX-License-Identifier: MIT
#include "gui/framework/HbNavigator.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QStackedWidget>
#include <QVBoxLayout>

// Moves through a stack of pages and records the way in m_history, whose last entry matches the
// page on screen. The history starts with 0 because QStackedWidget makes the first page added the
// current one. Direct moves go through showPage and showRootPage, the pages' own requests arrive
// at the two slots, and each move ends by switching the back controls.
HbNavigator::HbNavigator(const QString &title, QWidget *parent)
    : HbNavigable(title, parent)
    , m_stack(new QStackedWidget(this))
    , m_history({0})
{
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(m_stack);
    setLayout(layout);
}

HbNavigator::~HbNavigator() = default;

void HbNavigator::addPage(QWidget *page)
{
    if (!page)
        return;
    m_stack->addWidget(page);
    if (auto *navigable = qobject_cast<HbNavigable *>(page)) {
        connect(navigable, &HbNavigable::backClicked, this, &HbNavigator::onBackClicked);
        connect(navigable, &HbNavigable::rootClicked, this, &HbNavigator::onRootClicked);
    }
}

int HbNavigator::pageCount() const
{
    return m_stack->count();
}

int HbNavigator::currentIndex() const
{
    return m_stack->currentIndex();
}

bool HbNavigator::isLastPage() const
{
    // An empty stack has current index -1, so this is also true with no pages: 0 == -1 + 1.
    return pageCount() == currentIndex() + 1;
}

void HbNavigator::showPage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    // The history is empty after showRootPage ran without pages, so constLast needs the check
    // first.
    if (!m_history.isEmpty() && m_history.constLast() == index)
        return;
    // Reaching the first page starts the history afresh: [0, 2, 1] becomes [0], with nothing to go
    // back to.
    if (index == 0)
        m_history.clear();
    m_stack->setCurrentIndex(index);
    m_history.append(index);
    setBackButtonsVisible(m_history.size() > 1);
}

void HbNavigator::showNextPage()
{
    showPage(currentIndex() + 1);
}

void HbNavigator::showRootPage()
{
    setBackButtonsVisible(false);
    m_history.clear();
    if (pageCount() == 0)
        return;
    m_stack->setCurrentIndex(0);
    m_history.append(0);
    setBackButtonsVisible(false);
}

void HbNavigator::onBackClicked()
{
    if (m_history.size() < 2)
        return;
    // With [0, 2, 1] this leaves [0, 2] and shows page 2. The size check above keeps one entry for
    // constLast.
    m_history.removeLast();
    m_stack->setCurrentIndex(m_history.constLast());
    setBackButtonsVisible(m_history.size() > 1);
}

void HbNavigator::onRootClicked()
{
    showRootPage();
}

void HbNavigator::activate()
{
    for (HbNavigable *page : navigablePages())
        page->activate();
}

void HbNavigator::markModified()
{
    for (HbNavigable *page : navigablePages())
        page->markModified();
}

bool HbNavigator::load()
{
    bool loaded = true;
    // The call stands before && so that a page is still loaded after an earlier one failed.
    for (HbNavigable *page : navigablePages())
        loaded = page->load() && loaded;
    return loaded;
}

bool HbNavigator::save()
{
    bool saved = true;
    for (HbNavigable *page : navigablePages())
        saved = page->save() && saved;
    return saved;
}

void HbNavigator::reset()
{
    // widget(0) is null for an empty stack, and the cast passes that on, so nothing is reset.
    if (auto *first = qobject_cast<HbNavigable *>(m_stack->widget(0)))
        first->reset();
}

void HbNavigator::setBackButtonVisible(bool visible)
{
    Q_UNUSED(visible)
}

void HbNavigator::setBackButtonsVisible(bool visible)
{
    for (HbNavigable *page : navigablePages())
        page->setBackButtonVisible(visible);
}

QList<HbNavigable *> HbNavigator::navigablePages() const
{
    QList<HbNavigable *> pages;
    for (int i = 0; i < m_stack->count(); ++i) {
        if (auto *page = qobject_cast<HbNavigable *>(m_stack->widget(i)))
            pages.append(page);
    }
    return pages;
}

void HbNavigator::hideEvent(QHideEvent *event)
{
    HbNavigable::hideEvent(event);
    if (m_rootOnHide)
        showRootPage();
}
