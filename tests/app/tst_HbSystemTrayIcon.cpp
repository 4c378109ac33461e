// SPDX-License-Identifier: MIT
#include "app/HbSystemTrayIcon.h"
#include "common/TemporaryProfile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

// Checks the tray icon singleton: that its menu calls reach one menu, that show and hide return
// without a system tray, and that instance() builds a new icon after the old one is deleted. The
// tests share the singleton and run in the order declared, so menuForwarders() relies on finding
// an empty menu.
class tst_HbSystemTrayIcon : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void menuForwarders();
    void showWithoutTrayNeverBlocks();
    void deletedIconIsMadeAgain();
};

void tst_HbSystemTrayIcon::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSystemTrayIcon::menuForwarders()
{
    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();
    QCOMPARE(tray->contextMenu(), tray->menu());
    QAction action(QStringLiteral("Exit"));
    tray->addAction(&action);
    QMenu *sub = tray->addMenu(QStringLiteral("Do not disturb"));
    QAction *separator = tray->addSeparator();
    const QList<QAction *> actions = tray->menu()->actions();
    // The count includes entries from before this test, so it also proves that the menu started
    // empty.
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0), &action);
    QCOMPARE(actions.at(1), sub->menuAction());
    QCOMPARE(sub->title(), QStringLiteral("Do not disturb"));
    QVERIFY(separator->isSeparator());
    QCOMPARE(actions.at(2), separator);
}

void tst_HbSystemTrayIcon::showWithoutTrayNeverBlocks()
{
    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();
    tray->setIcon(QIcon(QFINDTESTDATA("../core/data/icon.png")));
    tray->show();
    tray->hide();
    QVERIFY(!tray->isVisible());
}

void tst_HbSystemTrayIcon::deletedIconIsMadeAgain()
{
    // QPointer turns null when its object is destroyed, which makes the deletion visible.
    // deleteLater() acts from the event loop, so both checks poll.
    QPointer<HbSystemTrayIcon_> first = HbSystemTrayIcon_::instance();
    QPointer<QMenu> menu = first->menu();
    first->deleteLater();
    QTRY_VERIFY(first.isNull());
    QTRY_VERIFY(menu.isNull());
    HbSystemTrayIcon_ *second = HbSystemTrayIcon_::instance();
    QVERIFY(second);
    // menuForwarders() left a submenu and a separator in the old menu; an empty one shows that
    // nothing was carried over.
    QVERIFY(second->menu()->actions().isEmpty());
}

QM_TEST_WIDGETS_MAIN(tst_HbSystemTrayIcon)
#include "tst_HbSystemTrayIcon.moc"
