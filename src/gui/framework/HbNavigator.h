// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigable.h"

#include <QList>

QT_BEGIN_NAMESPACE
class QStackedWidget;
QT_END_NAMESPACE

// A page that holds a stack of pages. It keeps the history of the pages shown, so back
// returns to the page shown before (not to the neighbouring index), answers the pages'
// back and home requests, and passes the life cycle on to every page that is navigable.
// Navigators nest: a navigator is a page of another navigator.
class HbNavigator : public HbNavigable
{
    Q_OBJECT
public:
    HbNavigator(const QString &title, QWidget *parent);
    ~HbNavigator() override;

    // Adds the page to the stack; a navigable page's back and home requests are answered.
    void addPage(QWidget *page);
    int pageCount() const;
    int currentIndex() const;
    bool isLastPage() const;

    void showPage(int index);
    void showNextPage();
    void showRootPage();

    // Every navigable page, in stack order.
    void activate() override;
    void markModified() override;
    // Every navigable page, also after one failed; true only when all succeeded.
    bool load() override;
    bool save() override;
    // The first page only.
    void reset() override;
    // A navigator has no back control of its own: its pages have theirs (below).
    void setBackButtonVisible(bool visible) override;
    // Every navigable page; runs after each page change, true while there is a page to go
    // back to. Subclasses may report the state instead.
    virtual void setBackButtonsVisible(bool visible);

public slots:
    void onBackClicked();
    void onRootClicked();

protected:
    void hideEvent(QHideEvent *event) override;

    // Set by a subclass to return to the first page whenever the navigator is hidden.
    bool m_rootOnHide = false;

private:
    // Pages that are not navigable are skipped by the life cycle.
    QList<HbNavigable *> navigablePages() const;

    QStackedWidget *m_stack = nullptr;
    QList<int> m_history;           // indexes of the pages shown, oldest first
};
