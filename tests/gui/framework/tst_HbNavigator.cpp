// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbNavigator.h"

#include <QApplication>
#include <QTest>

namespace {

// A page that writes every life-cycle call into a shared journal.
class Page : public HbNavigable
{
public:
    Page(const QString &title, QStringList *journal)
        : HbNavigable(title, nullptr)
        , m_journal(journal)
    {
    }

    void activate() override { m_journal->append(title() + QStringLiteral(" activate")); }
    bool load() override
    {
        m_journal->append(title() + QStringLiteral(" load"));
        return loadResult;
    }
    bool save() override
    {
        m_journal->append(title() + QStringLiteral(" save"));
        return saveResult;
    }
    void reset() override { m_journal->append(title() + QStringLiteral(" reset")); }
    void setBackButtonVisible(bool visible) override { backVisible = visible; }

    bool loadResult = true;
    bool saveResult = true;
    bool backVisible = false;

private:
    QStringList *m_journal;
};

// The navigator leaves the page's own back control to its subclasses.
class Navigator : public HbNavigator
{
public:
    explicit Navigator(bool rootOnHide = false)
        : HbNavigator(QStringLiteral("Navigator"), nullptr)
    {
        m_rootOnHide = rootOnHide;
    }

    void setBackButtonVisible(bool visible) override { backVisible = visible; }
    // Counts the reports as well as passing them on.
    void setBackButtonsVisible(bool visible) override
    {
        reports.append(visible);
        HbNavigator::setBackButtonsVisible(visible);
    }

    bool backVisible = false;
    QList<bool> reports;
};

// A navigator with four pages "p0".."p3" that journal into the given list.
QList<Page *> addPages(HbNavigator *navigator, QStringList *journal, int count = 4)
{
    QList<Page *> pages;
    for (int i = 0; i < count; ++i) {
        pages.append(new Page(QStringLiteral("p%1").arg(i), journal));
        navigator->addPage(pages.constLast());
    }
    return pages;
}

} // namespace

class tst_HbNavigator : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void history_data();
    void history();
    void isLastPage_data();
    void isLastPage();
    void lifeCycleReachesNavigablePages();
    void loadAndSaveAskEveryPage_data();
    void loadAndSaveAskEveryPage();
    void resetReachesFirstPageOnly();
    void nestedNavigatorPassesOn();
    void rootOnHide_data();
    void rootOnHide();
    void rootPageOfEmptyNavigator();
};

void tst_HbNavigator::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Steps: "show N", "next", "back" and "home" (the page on show asks), "root" (the
// navigator's own call). After each step: the index on show and "+" when the back
// controls show, "-" when they are hidden.
void tst_HbNavigator::history_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after");

    const auto list = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    const auto steps = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(',')); };

    QTest::newRow("back follows the pages shown")
        << steps("show 2,show 3,back,back") << list("2+ 3+ 2+ 0-");
    QTest::newRow("page 0 clears the history")
        << steps("show 1,show 2,show 0,back") << list("1+ 2+ 0- 0-");
    QTest::newRow("the last page shown is not added again")
        << steps("show 2,show 2,back,back") << list("2+ 2+ 0- 0-");
    QTest::newRow("indexes outside the stack are ignored")
        << steps("show -1,show 4,show 1,show 9,back") << list("0- 0- 1+ 1+ 0-");
    QTest::newRow("next page") << steps("next,next,back") << list("1+ 2+ 1+");
    QTest::newRow("next on the last page") << steps("show 3,next,back") << list("3+ 3+ 0-");
    QTest::newRow("back on the first page") << steps("back") << list("0-");
    QTest::newRow("home from a page") << steps("show 1,show 3,home,back") << list("1+ 3+ 0- 0-");
    QTest::newRow("root and on again") << steps("show 2,root,show 1,back") << list("2+ 0- 1+ 0-");
}

void tst_HbNavigator::history()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);

    Navigator navigator;
    QStringList journal;
    const QList<Page *> pages = addPages(&navigator, &journal);

    for (int i = 0; i < steps.size(); ++i) {
        const QStringList step = steps.at(i).split(QLatin1Char(' '));
        const QString &verb = step.constFirst();
        if (verb == QLatin1String("show"))
            navigator.showPage(step.constLast().toInt());
        else if (verb == QLatin1String("next"))
            navigator.showNextPage();
        else if (verb == QLatin1String("back"))
            emit pages.at(navigator.currentIndex())->backClicked();
        else if (verb == QLatin1String("home"))
            emit pages.at(navigator.currentIndex())->rootClicked();
        else if (verb == QLatin1String("root"))
            navigator.showRootPage();

        const bool visible = after.at(i).endsWith(QLatin1Char('+'));
        QCOMPARE(navigator.currentIndex(), after.at(i).chopped(1).toInt());
        for (const Page *page : pages)
            QCOMPARE(page->backVisible, visible);
    }
}

void tst_HbNavigator::isLastPage_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("last");

    QTest::newRow("no pages") << 0 << 0 << true;
    QTest::newRow("first of three") << 3 << 0 << false;
    QTest::newRow("middle of three") << 3 << 1 << false;
    QTest::newRow("last of three") << 3 << 2 << true;
}

void tst_HbNavigator::isLastPage()
{
    QFETCH(int, pageCount);
    QFETCH(int, shown);
    QFETCH(bool, last);

    Navigator navigator;
    QStringList journal;
    addPages(&navigator, &journal, pageCount);
    navigator.showPage(shown);
    QCOMPARE(navigator.pageCount(), pageCount);
    QCOMPARE(navigator.isLastPage(), last);
}

void tst_HbNavigator::lifeCycleReachesNavigablePages()
{
    Navigator navigator;
    QStringList journal;
    navigator.addPage(new Page(QStringLiteral("p0"), &journal));
    navigator.addPage(new QWidget);   // not navigable: skipped, but counted and shown
    navigator.addPage(new Page(QStringLiteral("p2"), &journal));
    QCOMPARE(navigator.pageCount(), 3);

    navigator.activate();
    QCOMPARE(journal, QStringList({"p0 activate", "p2 activate"}));

    navigator.showPage(1);
    QCOMPARE(navigator.currentIndex(), 1);
    QCOMPARE(navigator.reports, QList<bool>{true});
}

void tst_HbNavigator::loadAndSaveAskEveryPage_data()
{
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<bool>("all");

    QTest::newRow("all succeed") << QList<bool>{true, true, true} << true;
    QTest::newRow("the first fails") << QList<bool>{false, true, true} << false;
    QTest::newRow("the last fails") << QList<bool>{true, true, false} << false;
}

void tst_HbNavigator::loadAndSaveAskEveryPage()
{
    QFETCH(QList<bool>, results);
    QFETCH(bool, all);

    Navigator navigator;
    QStringList journal;
    const QList<Page *> pages = addPages(&navigator, &journal, results.size());
    for (int i = 0; i < pages.size(); ++i) {
        pages.at(i)->loadResult = results.at(i);
        pages.at(i)->saveResult = results.at(i);
    }

    QCOMPARE(navigator.load(), all);
    QCOMPARE(journal, QStringList({"p0 load", "p1 load", "p2 load"}));
    journal.clear();
    QCOMPARE(navigator.save(), all);
    QCOMPARE(journal, QStringList({"p0 save", "p1 save", "p2 save"}));
}

void tst_HbNavigator::resetReachesFirstPageOnly()
{
    Navigator navigator;
    QStringList journal;
    addPages(&navigator, &journal);
    navigator.showPage(2);

    navigator.reset();
    QCOMPARE(journal, QStringList{"p0 reset"});
    QCOMPARE(navigator.currentIndex(), 2);   // reset is the pages' business, not navigation

    // A first page that is not navigable: nobody is reset.
    Navigator plain;
    plain.addPage(new QWidget);
    plain.addPage(new Page(QStringLiteral("q1"), &journal));
    journal.clear();
    plain.reset();
    QVERIFY(journal.isEmpty());
}

void tst_HbNavigator::nestedNavigatorPassesOn()
{
    Navigator outer;
    QStringList journal;
    outer.addPage(new Page(QStringLiteral("outer"), &journal));
    auto *inner = new Navigator;
    addPages(inner, &journal, 2);
    outer.addPage(inner);

    QVERIFY(outer.load());
    QCOMPARE(journal, QStringList({"outer load", "p0 load", "p1 load"}));

    // The inner navigator is a page: it shows the outer back control, its own pages keep
    // theirs; and its back request is the outer navigator's back.
    outer.showPage(1);
    QVERIFY(inner->backVisible);
    QCOMPARE(inner->reports, QList<bool>{});
    emit inner->backClicked();
    QCOMPARE(outer.currentIndex(), 0);
    QVERIFY(!inner->backVisible);
}

void tst_HbNavigator::rootOnHide_data()
{
    QTest::addColumn<bool>("rootOnHide");
    QTest::addColumn<int>("afterHide");

    QTest::newRow("set") << true << 0;
    QTest::newRow("clear") << false << 2;
}

void tst_HbNavigator::rootOnHide()
{
    QFETCH(bool, rootOnHide);
    QFETCH(int, afterHide);

    Navigator navigator(rootOnHide);
    QStringList journal;
    const QList<Page *> pages = addPages(&navigator, &journal);

    for (int round = 0; round < 2; ++round) {
        navigator.show();
        navigator.showPage(1);
        navigator.showPage(2);
        navigator.hide();
        QCOMPARE(navigator.currentIndex(), afterHide);
        QCOMPARE(pages.constFirst()->backVisible, !rootOnHide);
    }
    // After going home the history starts again at the first page.
    navigator.show();
    emit pages.at(navigator.currentIndex())->backClicked();
    QCOMPARE(navigator.currentIndex(), rootOnHide ? 0 : 1);
}

void tst_HbNavigator::rootPageOfEmptyNavigator()
{
    Navigator navigator;
    navigator.showRootPage();
    QCOMPARE(navigator.reports, QList<bool>{false});
    QCOMPARE(navigator.currentIndex(), -1);
    navigator.showNextPage();   // nothing to show
    QCOMPARE(navigator.currentIndex(), -1);
    QCOMPARE(navigator.reports, QList<bool>{false});
}

QM_TEST_WIDGETS_MAIN(tst_HbNavigator)
#include "tst_HbNavigator.moc"
