// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbCard.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbSvgButton.h"

#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Finds a descendant at any depth by object name and type. The result is null if either does not
// match, so asking for the wrong type looks the same as a missing child.
template<class T>
T *child(const QWidget &card, const char *name)
{
    return card.findChild<T *>(QLatin1String(name));
}
} // namespace

// Fixes the widget tree of HbCard through its object names and layout positions, then the two
// things a caller can switch, the title button and the shadow. Renaming a child of the card makes
// child() return null here.
class tst_HbCard : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void structure();
    void bottomArea_data();
    void bottomArea();
    void contentLayout();
    void titleButton();
    void shadow();
    void shadowReplacesAnotherEffect();
};

void tst_HbCard::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbCard::structure()
{
    HbCard card(QStringLiteral("Breaks"), nullptr, false);
    auto *header = child<QFrame>(card, "FrameHeader");
    auto *content = child<QFrame>(card, "FrameContent");
    auto *bottom = child<QWidget>(card, "FrameBottomWidget");
    // The lines below use these pointers, so a missing child has to end the test here: a failed
    // QVERIFY returns from the function.
    QVERIFY(header && content && bottom);
    QCOMPARE(header->frameShape(), QFrame::Box);
    QCOMPARE(content->frameShape(), QFrame::Box);

    auto *column = qobject_cast<QVBoxLayout *>(card.layout());
    QCOMPARE(column->contentsMargins(), QMargins(12, 0, 12, 12));
    QCOMPARE(column->spacing(), 0);
    QCOMPARE(column->itemAt(0)->widget(), header);
    QCOMPARE(column->itemAt(1)->widget(), content);
    QCOMPARE(column->itemAt(2)->widget(), bottom);
    // Stretch 1 lets the bottom widget take up spare height.
    QCOMPARE(column->stretch(2), 1);

    auto *row = qobject_cast<QHBoxLayout *>(header->layout());
    QCOMPARE(row->contentsMargins(), QMargins(0, 5, 0, 0));
    QCOMPARE(row->spacing(), 10);
    // This spacer changes width together with the button beside it, see titleButton().
    QVERIFY(row->itemAt(0)->spacerItem());
    QCOMPARE(row->itemAt(1)->widget(), child<HbSvgButton>(card, "CardTitleButton"));
    auto *title = child<HbLabelTitle>(card, "LabelTitle");
    QCOMPARE(row->itemAt(2)->widget(), title);
    QCOMPARE(title->text(), QStringLiteral("Breaks"));
    QCOMPARE(row->stretch(3), 1);
    QCOMPARE(row->itemAt(3)->widget()->focusPolicy(), Qt::NoFocus);
}

void tst_HbCard::bottomArea_data()
{
    QTest::addColumn<bool>("parentOnly");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("hidden");

    // The constructor that takes only a parent has no hide argument, so the second value is not
    // used in this row.
    QTest::newRow("parent only") << true << false << true;
    QTest::newRow("kept") << false << false << false;
    QTest::newRow("hidden") << false << true << true;
}

void tst_HbCard::bottomArea()
{
    QFETCH(bool, parentOnly);
    QFETCH(bool, hide);
    QFETCH(bool, hidden);

    QWidget window;
    HbCard *card = parentOnly ? new HbCard(&window) : new HbCard(QStringLiteral("Title"), &window, hide);
    // The window is never shown, so isVisible() would be false in each row. isHidden() reports the
    // card's own decision to hide the widget.
    QCOMPARE(child<QWidget>(*card, "FrameBottomWidget")->isHidden(), hidden);
    if (parentOnly)
        QVERIFY(child<HbLabelTitle>(*card, "LabelTitle")->text().isEmpty());
}

void tst_HbCard::contentLayout()
{
    HbCard card(QStringLiteral("Title"), nullptr, true);
    auto *layout = new QVBoxLayout;
    // The very layout passed in has to end up on the content frame, since callers go on adding to
    // it through their own pointer.
    card.setContentLayout(layout);
    QCOMPARE(child<QFrame>(card, "FrameContent")->layout(), layout);
}

void tst_HbCard::titleButton()
{
    HbCard card(QStringLiteral("Title"), nullptr, true);
    card.resize(400, 200);
    // isVisible() needs shown ancestors, so without this the button would count as invisible even
    // after it is switched on.
    card.show();
    auto *button = child<HbSvgButton>(card, "CardTitleButton");
    QSpacerItem *spacer = card.findChild<QFrame *>(QStringLiteral("FrameHeader"))->layout()->itemAt(0)->spacerItem();
    QVERIFY(!button->isVisible());
    QCOMPARE(button->size(), QSize(25, 25));
    QCOMPARE(spacer->sizeHint(), QSize(0, 0));

    card.setTitleButtonVisible(true);
    QVERIFY(button->isVisible());
    // The same spacer object goes from 0 to 1 px wide and back, so the pointer fetched at the
    // start stays valid.
    QCOMPARE(spacer->sizeHint(), QSize(1, 0));

    QSignalSpy clicked(&card, &HbCard::titleButtonClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The count stays at 1: a right click is not reported.
    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);

    card.setTitleButtonVisible(false);
    QVERIFY(!button->isVisible());
    QCOMPARE(spacer->sizeHint(), QSize(0, 0));
}

void tst_HbCard::shadow()
{
    HbCard card(QStringLiteral("Title"), nullptr, true);
    QVERIFY(!card.graphicsEffect());
    QVERIFY(!card.shadowEnabled());

    card.setShadowEnabled(true);
    // Kept so that the later property changes can be shown to reach this object and not a
    // replacement.
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(card.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->blurRadius(), 10.0);
    QCOMPARE(shadow->offset(), QPointF(1, 1));
    QCOMPARE(shadow->color(), QColor(0, 0, 0, 20));

    // Properties as the style sheet writes them: the same effect follows.
    card.setProperty("shadowBlurRadius", 4);
    // One number serves both axes: 3 becomes the offset (3, 3).
    card.setProperty("shadowOffset", 3);
    card.setProperty("shadowColor", QColor(10, 20, 30, 40));
    QCOMPARE(card.graphicsEffect(), shadow);
    QCOMPARE(shadow->blurRadius(), 4.0);
    QCOMPARE(shadow->offset(), QPointF(3, 3));
    QCOMPARE(shadow->color(), QColor(10, 20, 30, 40));

    // QWidget deletes an effect it drops, so the shadow pointer must not be used from here on.
    card.setShadowEnabled(false);
    QVERIFY(!card.graphicsEffect());
}

void tst_HbCard::shadowReplacesAnotherEffect()
{
    HbCard card(QStringLiteral("Title"), nullptr, true);
    // With a blur already installed, a plain null check on graphicsEffect() would leave the card
    // without its shadow; the type of the effect has to be looked at.
    card.setGraphicsEffect(new QGraphicsBlurEffect);
    card.setShadowEnabled(true);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(card.graphicsEffect()));
}

QM_TEST_WIDGETS_MAIN(tst_HbCard)
#include "tst_HbCard.moc"
