// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingValues.h"
#include "dv/tips/KeyboardShortcuts.h"
#include "gui/widget/Tips.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTest>

// Checks how the tip widget splits a text into a sentence and its keys, and how it draws tips from
// the enabled categories. showTip() displays a given text, pick() draws one and sets the title to
// match its category, and refresh() draws and displays in one go. The categories are bits of the
// TIPS setting in the shared data store, read at the time of the draw, so every test that draws
// sets them itself first.
class tst_Tips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction();
    void markup_data();
    void markup();
    void plainTipAfterShortcutTip();
    void noCategoryHidesTheWidget();
    void drawCoversEveryTipOfTheCategory();
    void drawCoversEveryEnabledCategory();
    void repeatedTipComesUpTwiceAsOften();
};

void tst_Tips::init()
{
    // A fixed seed makes the draws repeat from run to run, so the counting tests below cannot fail
    // by chance now and then.
    HbRandom::seed(2901);
}

void tst_Tips::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_Tips::construction()
{
    gui::widget::Tips tips(nullptr);
    // The widget has a title before anything is drawn, while the tip stays empty until showTip()
    // or refresh().
    QCOMPARE(tips.title(), QStringLiteral("Ergonomic tip"));
    QVERIFY(tips.tip().isEmpty());
    QVERIFY(!tips.isShortcutVisible());
    QVERIFY(tips.findChild<QLabel *>(QStringLiteral("LabelTip")));
    QVERIFY(tips.findChild<QLabel *>(QStringLiteral("LabelShortcut")));
    QVERIFY(tips.findChild<QWidget *>(QStringLiteral("WidgetShortcut")));
}

void tst_Tips::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("shortcut");   // empty: the label stays hidden

    // The text before the first bracket, trimmed, is the tip. The rest loses its brackets, a plus
    // gets a blank on both sides and a comma one after it, so [Alt],[X] would read Alt, X.
    QTest::newRow("keys together") << "Paste [Ctrl]+[V]" << "Paste" << "Ctrl + V";
    QTest::newRow("keys in turn, two blanks before")
        << "Maximize current window  [Alt],[Spacebar],[X]" << "Maximize current window" << "Alt, Spacebar, X";
    QTest::newRow("together then in turn") << "Update all fields [Ctrl]+[A],[F9]" << "Update all fields"
                                           << "Ctrl + A, F9";
    QTest::newRow("three together") << "Select the paragraph below [Ctrl]+[Shift]+[Down]"
                                    << "Select the paragraph below" << "Ctrl + Shift + Down";
    // The bracket must come through as a plain character and not be taken for the start of a tag.
    QTest::newRow("angle bracket as key") << "Make the text smaller [Ctrl]+[Shift]+[<]" << "Make the text smaller"
                                          << "Ctrl + Shift + <";
    QTest::newRow("no keys") << "Use the stairs instead of the lift." << "Use the stairs instead of the lift."
                             << QString();
}

void tst_Tips::markup()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, shortcut);

    gui::widget::Tips tips(nullptr);
    tips.showTip(text);
    QCOMPARE(tips.tip(), tip);
    QCOMPARE(tips.isShortcutVisible(), !shortcut.isEmpty());
    if (!shortcut.isEmpty())
        QCOMPARE(tips.shortcut(), shortcut);
}

void tst_Tips::plainTipAfterShortcutTip()
{
    // This category suits the test because its tips name no keys, so the shortcut shown before has
    // to disappear.
    HbDataStore_::instance()->setSetting(HbSetting::TIPS, int(HbSettingTip::HEALTHY_LIVING));
    gui::widget::Tips tips(nullptr);
    tips.show();
    tips.showTip(QStringLiteral("Bold [Ctrl]+[B]"));
    QVERIFY(tips.isShortcutVisible());
    tips.refresh();
    QVERIFY(!tips.isShortcutVisible());
    QVERIFY(!tips.tip().contains(QLatin1Char('[')));
    QCOMPARE(tips.title(), QStringLiteral("Healthy living tip"));
}

void tst_Tips::noCategoryHidesTheWidget()
{
    HbDataStore_::instance()->setSetting(HbSetting::TIPS, 0);
    gui::widget::Tips tips(nullptr);
    // Shown first, so that being hidden afterwards is the work of refresh().
    tips.show();
    QVERIFY(tips.pick().isEmpty());
    tips.refresh();
    QVERIFY(tips.isHidden());
    // Tips enabled again: a refresh alone does not bring the widget back.
    HbDataStore_::instance()->setSetting(HbSetting::TIPS, int(HbSettingTip::ERGONOMICS));
    tips.refresh();
    QVERIFY(tips.isHidden());
    // The hidden widget still draws a new tip; only showing it is left to the owner.
    QVERIFY(!tips.tip().isEmpty());
    tips.show();
    tips.refresh();
    QVERIFY(tips.isVisible());
}

void tst_Tips::drawCoversEveryTipOfTheCategory()
{
    HbDataStore_::instance()->setSetting(HbSetting::TIPS, int(HbSettingTip::HEALTHY_LIVING));
    gui::widget::Tips tips(nullptr);
    QSet<QString> seen;
    // With 8 tips drawn evenly, the chance of missing a given one in 200 draws is (7/8)^200, about
    // 3 in a trillion.
    for (int i = 0; i < 200; ++i)
        seen.insert(tips.pick());
    QCOMPARE(seen.size(), 8);
    QVERIFY(!seen.contains(QString()));
}

void tst_Tips::drawCoversEveryEnabledCategory()
{
    HbDataStore_::instance()->setSetting(HbSetting::TIPS,
                                         int(HbSettingTip::ERGONOMICS | HbSettingTip::FAMILY | HbSettingTip::HOME_WORKING));
    gui::widget::Tips tips(nullptr);
    QSet<QString> titles;
    for (int i = 0; i < 100; ++i) {
        // The returned text is ignored, as pick() also sets the title, which tells the category.
        tips.pick();
        titles.insert(tips.title());
    }
    QCOMPARE(titles, (QSet<QString>{QStringLiteral("Ergonomic Tip"), QStringLiteral("Family healthy living tip"),
                                     QStringLiteral("Home working tips")}));
}

void tst_Tips::repeatedTipComesUpTwiceAsOften()
{
    HbDataStore_::instance()->setSetting(HbSetting::TIPS, int(HbSettingTip::KEYBOARD_SHORTCUTS));
    gui::widget::Tips tips(nullptr);
    const QString repeated = dv::tips::KeyboardShortcuts().text(QStringLiteral("TIP04002"));
    QHash<QString, int> counts;
    // The category stores 46 texts, two of them equal, hence 45 different ones. 18000 draws over
    // 46 entries give 391 each and 783 for the pair. If equal texts were merged, each would come
    // up about 400 times and the repeated one would miss its lower bound of 680.
    const int draws = 45 * 400;
    for (int i = 0; i < draws; ++i)
        ++counts[tips.pick()];
    QCOMPARE(counts.size(), 45);
    // About 783 expected for the text stored twice, 391 for each other one.
    QVERIFY2(counts.value(repeated) > 680 && counts.value(repeated) < 920, qPrintable(QString::number(counts.value(repeated))));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.key() != repeated)
            QVERIFY2(it.value() > 300 && it.value() < 500, qPrintable(it.key()));
    }
}

QM_TEST_WIDGETS_MAIN(tst_Tips)
#include "tst_Tips.moc"
