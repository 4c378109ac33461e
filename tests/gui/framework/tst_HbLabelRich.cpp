// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbLabelRich.h"

#include <QApplication>
#include <QTest>

namespace {
const QString kAddress = QStringLiteral("https://help.example.com/");
const QString kLink = QStringLiteral("<a href=\"https://help.example.com/\">view the help site</a>");
const QString kOther = QStringLiteral("<a href=\"https://other.example.com/\">other</a>");

// The label's html after its style block.
QString content(const HbLabelRich &label)
{
    const QString html = label.html();
    return html.mid(html.indexOf(QStringLiteral("<div>")));
}

Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}
} // namespace

class tst_HbLabelRich : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void textIsWrappedInTheLinkStyle();
    void hoverMarksTheLink_data();
    void hoverMarksTheLink();
    void unknownAddressMarksNothing();
    void theAnchorIsFoundByItsTag_data();
    void theAnchorIsFoundByItsTag();
    void leavingUnmarks();
    void newTextForgetsTheHoveredLink();
    void cursorIsOursOnlyWhileHovering();
    void foreignOverrideCursorIsLeftAlone();
    void deletedWhileHoveringRestoresTheCursor();
};

void tst_HbLabelRich::cleanup()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLabelRich::textIsWrappedInTheLinkStyle()
{
    HbLabelRich label(QStringLiteral("Read <b>more</b>"), nullptr);
    QVERIFY(label.wordWrap());
    QCOMPARE(label.textFormat(), Qt::RichText);
    QVERIFY(label.html().startsWith(QStringLiteral("<style> a { color: var(link-text-color);")));
    QVERIFY(label.html().contains(QStringLiteral("a[data-state=\"hovered\"] { color: var(link-text-color-hover); "
                                                 "text-decoration: none; }")));
    QVERIFY(label.html().endsWith(QStringLiteral(" </style> <div>Read <b>more</b></div>")));
    QCOMPARE(label.text(), label.html());

    const HbLabelRich empty;
    QVERIFY(empty.text().isEmpty());
    QVERIFY(empty.wordWrap());
}

void tst_HbLabelRich::hoverMarksTheLink_data()
{
    QTest::addColumn<QStringList>("hovers");   // addresses in turn; empty: the pointer left the link
    QTest::addColumn<QString>("content");

    const QString hovered = QStringLiteral("<div>See <a href=\"https://help.example.com/\" data-state=\"hovered\">"
                                           "view the help site</a> and %1</div>")
                                .arg(kOther);
    const QString none = QString(hovered).replace(QStringLiteral("\"hovered\""), QStringLiteral("\"none\""));
    QTest::newRow("hovered") << QStringList{kAddress} << hovered;
    QTest::newRow("hovered, then off") << QStringList{kAddress, QString()} << none;
    QTest::newRow("hovered again") << QStringList{kAddress, QString(), kAddress} << hovered;
    QTest::newRow("hovered twice without leaving") << QStringList{kAddress, kAddress} << hovered;
    QTest::newRow("on to the next link")
        << QStringList{kAddress, QString(), QStringLiteral("https://other.example.com/")}
        << QStringLiteral("<div>See <a href=\"https://help.example.com/\" data-state=\"none\">view the help site</a> "
                          "and <a href=\"https://other.example.com/\" data-state=\"hovered\">other</a></div>");
    // Straight from one link to the next: the first is marked no more.
    QTest::newRow("on to the next link without leaving")
        << QStringList{kAddress, QStringLiteral("https://other.example.com/")}
        << QStringLiteral("<div>See <a href=\"https://help.example.com/\" data-state=\"none\">view the help site</a> "
                          "and <a href=\"https://other.example.com/\" data-state=\"hovered\">other</a></div>");
}

void tst_HbLabelRich::hoverMarksTheLink()
{
    QFETCH(QStringList, hovers);
    QFETCH(QString, content);

    HbLabelRich label(QStringLiteral("See %1 and %2").arg(kLink, kOther), nullptr);
    for (const QString &address : std::as_const(hovers))
        label.onLinkHovered(address);
    QCOMPARE(::content(label), content);
    QCOMPARE(label.text(), label.html());
}

void tst_HbLabelRich::unknownAddressMarksNothing()
{
    HbLabelRich label(kLink, nullptr);
    const QString before = label.html();
    label.onLinkHovered(QStringLiteral("https://elsewhere.example.com/"));
    label.onLinkHovered(QString());
    QCOMPARE(label.html(), before);
}

void tst_HbLabelRich::theAnchorIsFoundByItsTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("content");

    // The address appears as text before its anchor: the text is no link.
    QTest::newRow("address in the text before")
        << "<a href=\"https://a.example/\">see https://b.example/</a> <a href=\"https://b.example/\">b</a>"
        << "https://b.example/"
        << "<div><a href=\"https://a.example/\">see https://b.example/</a> "
           "<a href=\"https://b.example/\" data-state=\"hovered\">b</a></div>";
    // The link is a word of the style block ("color"): only an anchor's href counts.
    QTest::newRow("word of the style block")
        << "<a href=\"color\">c</a>" << "color" << "<div><a href=\"color\" data-state=\"hovered\">c</a></div>";
    QTest::newRow("internal link")
        << "Go to <a href='showBreaks'>Breaks</a>" << "showBreaks"
        << "<div>Go to <a href='showBreaks' data-state=\"hovered\">Breaks</a></div>";
    QTest::newRow("\">\" in an attribute")
        << "<a title=\"a > b\" href=\"https://a.example/\">a</a>" << "https://a.example/"
        << "<div><a title=\"a > b\" href=\"https://a.example/\" data-state=\"hovered\">a</a></div>";
    QTest::newRow("entity in the address")
        << "<a href=\"https://a.example/?x=1&amp;y=2\">a</a>" << "https://a.example/?x=1&y=2"
        << "<div><a href=\"https://a.example/?x=1&amp;y=2\" data-state=\"hovered\">a</a></div>";
    QTest::newRow("state already there")
        << "<a href=\"https://a.example/\" data-state='none' class=\"x\">a</a>" << "https://a.example/"
        << "<div><a href=\"https://a.example/\" class=\"x\" data-state=\"hovered\">a</a></div>";
    QTest::newRow("other tags that begin with a") << "<abbr title=\"https://a.example/\">a</abbr>"
                                                  << "https://a.example/" << "<div><abbr title=\"https://a.example/\">a</abbr></div>";
}

void tst_HbLabelRich::theAnchorIsFoundByItsTag()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(QString, content);

    HbLabelRich label(text, nullptr);
    label.onLinkHovered(link);
    QCOMPARE(::content(label), content);
}

void tst_HbLabelRich::leavingUnmarks()
{
    HbLabelRich label(kLink, nullptr);
    label.onLinkHovered(kAddress);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QVERIFY(label.html().contains(QStringLiteral("\" data-state=\"none\">")));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The old link's position means nothing in a new text: leaving must not mark some other tag.
void tst_HbLabelRich::newTextForgetsTheHoveredLink()
{
    HbLabelRich label(kLink, nullptr);
    label.onLinkHovered(kAddress);
    label.setText(QStringLiteral("<b>x</b> <i>y</i> <u>z</u>"));
    label.onLinkHovered(QString());
    QCOMPARE(content(label), QStringLiteral("<div><b>x</b> <i>y</i> <u>z</u></div>"));
}

void tst_HbLabelRich::cursorIsOursOnlyWhileHovering()
{
    HbLabelRich label(kLink + kOther, nullptr);
    label.onLinkHovered(kAddress);
    QCOMPARE(overrideShape(), Qt::PointingHandCursor);
    // A second hover does not stack a second cursor that the next leave would not take back.
    label.onLinkHovered(kAddress);
    label.onLinkHovered(QString());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_HbLabelRich::foreignOverrideCursorIsLeftAlone()
{
    HbLabelRich label(kLink, nullptr);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    label.onLinkHovered(QString());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QCOMPARE(overrideShape(), Qt::WaitCursor);
}

void tst_HbLabelRich::deletedWhileHoveringRestoresTheCursor()
{
    auto *label = new HbLabelRich(kLink, nullptr);
    label->onLinkHovered(kAddress);
    QCOMPARE(overrideShape(), Qt::PointingHandCursor);
    delete label;
    QVERIFY(!QGuiApplication::overrideCursor());
}

QM_TEST_WIDGETS_MAIN(tst_HbLabelRich)
#include "tst_HbLabelRich.moc"
