// SPDX-License-Identifier: MIT
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelTextValue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
QLabel *part(const HbLabelTextValue &pair, const char *name)
{
    return pair.findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
} // namespace

class tst_HbLabelTextValue : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void partsShowPlainText_data();
    void partsShowPlainText();
    void linkValue();
    void urlOfPlainValueIgnored();
    void layout();
    void stretchFactors();
    void anyReleaseClicks_data();
    void anyReleaseClicks();
};

void tst_HbLabelTextValue::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLabelTextValue::partsShowPlainText_data()
{
    QTest::addColumn<bool>("isLink");
    QTest::newRow("plain value") << false;
    QTest::newRow("link value") << true;
}

// Values come from servers and settings: markup in them is shown, never interpreted.
void tst_HbLabelTextValue::partsShowPlainText()
{
    QFETCH(bool, isLink);

    const QString markup = QStringLiteral("<img src=x>Name");
    HbLabelTextValue pair(QStringLiteral("User"), markup, isLink, nullptr);
    QLabel *label = part(pair, "Label");
    QLabel *value = part(pair, "Value");
    QVERIFY(label && value);
    QCOMPARE(bool(qobject_cast<HbLabelLink *>(value)), isLink);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(value->textFormat(), Qt::PlainText);
    QCOMPARE(value->text(), markup);
    pair.setLabel(QStringLiteral("<b>Account</b>"));
    pair.setValue(QStringLiteral("<i>other</i>"));
    QCOMPARE(label->text(), QStringLiteral("<b>Account</b>"));
    QCOMPARE(value->text(), QStringLiteral("<i>other</i>"));
    QCOMPARE(value->textFormat(), Qt::PlainText);

    const HbLabelTextValue empty(isLink);
    QVERIFY(part(empty, "Label")->text().isEmpty());
    QCOMPARE(bool(qobject_cast<HbLabelLink *>(part(empty, "Value"))), isLink);
}

void tst_HbLabelTextValue::linkValue()
{
    const QString address = QStringLiteral("https://account.example.com/");
    HbLabelTextValue pair(QStringLiteral("Account"), address, true, nullptr);
    auto *link = qobject_cast<HbLabelLink *>(part(pair, "Value"));
    QCOMPARE(link->url(), address);
    pair.setValueUrl(QStringLiteral("https://other.example.com/"));
    QCOMPARE(link->url(), QStringLiteral("https://other.example.com/"));
    QCOMPARE(link->text(), address);

    test::RecordedLinks desktop;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(link, &press);
    QCOMPARE(desktop.urls(), QList<QUrl>{QUrl(QStringLiteral("https://other.example.com/"))});
}

void tst_HbLabelTextValue::urlOfPlainValueIgnored()
{
    HbLabelTextValue pair(QStringLiteral("Version"), QStringLiteral("1.0"), false, nullptr);
    pair.setValueUrl(QStringLiteral("https://example.com/"));
    QCOMPARE(part(pair, "Value")->text(), QStringLiteral("1.0"));
}

// The caption takes one share, the value two, and keeps to the left of them.
void tst_HbLabelTextValue::layout()
{
    HbLabelTextValue pair(QStringLiteral("Version"), QStringLiteral("1.0"), false, nullptr);
    auto *row = qobject_cast<QHBoxLayout *>(pair.layout());
    QVERIFY(row);
    QCOMPARE(row->spacing(), 0);
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->count(), 2);
    QCOMPARE(row->itemAt(0)->widget(), part(pair, "Label"));
    QCOMPARE(row->stretch(0), 1);
    auto *value = qobject_cast<QHBoxLayout *>(row->itemAt(1)->layout());
    QVERIFY(value);
    QCOMPARE(row->stretch(1), 2);
    QCOMPARE(value->itemAt(0)->widget(), part(pair, "Value"));
    QCOMPARE(value->stretch(1), 1);
    QVERIFY(!part(pair, "Label")->wordWrap());
}

void tst_HbLabelTextValue::stretchFactors()
{
    HbLabelTextValue pair(QStringLiteral("Version"), QStringLiteral("1.0"), false, nullptr);
    pair.setStretchFactors(1, 3);
    auto *row = qobject_cast<QHBoxLayout *>(pair.layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->itemAt(0)->widget(), part(pair, "Label"));
    QCOMPARE(row->stretch(0), 1);
    QVERIFY(row->itemAt(1)->spacerItem());
    QCOMPARE(row->itemAt(1)->sizeHint().width(), 2);
    QCOMPARE(row->stretch(2), 3);
    QCOMPARE(row->itemAt(2)->layout()->itemAt(0)->widget(), part(pair, "Value"));
    QVERIFY(part(pair, "Label")->wordWrap());
}

void tst_HbLabelTextValue::anyReleaseClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void tst_HbLabelTextValue::anyReleaseClicks()
{
    QFETCH(Qt::MouseButton, button);

    HbLabelTextValue pair(QStringLiteral("Version"), QStringLiteral("1.0"), false, nullptr);
    QSignalSpy clicked(&pair, &HbLabelTextValue::clicked);
    const QPointF inside(1, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, pair.mapToGlobal(inside), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&pair, &release);
    QCOMPARE(clicked.count(), 1);
}

QM_TEST_WIDGETS_MAIN(tst_HbLabelTextValue)
#include "tst_HbLabelTextValue.moc"
