// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbPushButton.h"

#include <QApplication>
#include <QTest>

// Checks that HbButtonBox packs its widgets against its right edge in the order of the addWidget()
// calls, and that a deleted widget drops out of widgets(). The placement test runs once per row of
// its _data() function, with cleanup() after each run.
class tst_HbButtonBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void buttonsSitRightInTheOrderAdded_data();
    void buttonsSitRightInTheOrderAdded();
    void deletedWidgetLeavesTheList();
};

void tst_HbButtonBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbButtonBox::buttonsSitRightInTheOrderAdded_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<int>>("lefts");

    // Three 50 px buttons in a 300 px box: the first starts at 300 - 3 * 50 = 150.
    QTest::newRow("no spacing") << 0 << QList<int>{150, 200, 250};
    // Each step back from 250 is 50 + 10 = 60; no gap follows the last button.
    QTest::newRow("spacing 10") << 10 << QList<int>{130, 190, 250};
}

void tst_HbButtonBox::buttonsSitRightInTheOrderAdded()
{
    QFETCH(int, spacing);
    QFETCH(QList<int>, lefts);

    HbButtonBox box;
    box.setSpacing(spacing);
    QList<QWidget *> buttons;
    for (const char *text : {"Previous", "Next", "Close"}) {
        auto *button = new HbPushButton(&box);
        button->setText(QString::fromLatin1(text));
        button->setFixedSize(50, 20);
        box.addWidget(button);
        buttons.append(button);
    }
    box.resize(300, 20);
    // Qt holds back the resize event of a hidden widget, so x() is read after this.
    box.show();
    QCOMPARE(box.widgets(), buttons);
    QList<int> actual;
    for (QWidget *button : std::as_const(buttons))
        actual.append(button->x());
    QCOMPARE(actual, lefts);
}

void tst_HbButtonBox::deletedWidgetLeavesTheList()
{
    HbButtonBox box;
    auto *first = new HbPushButton(&box);
    auto *second = new HbPushButton(&box);
    box.addWidget(first);
    box.addWidget(second);
    delete first;
    QCOMPARE(box.widgets(), QList<QWidget *>{second});
}

QM_TEST_WIDGETS_MAIN(tst_HbButtonBox)
#include "tst_HbButtonBox.moc"
