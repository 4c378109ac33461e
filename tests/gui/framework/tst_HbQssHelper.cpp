// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/detail/HbQssHelper.h"

#include <QTest>

// Runs strings through HbQssHelper's two text functions, which rewrite the QString passed to them,
// and compares what is left. Comment removal has a table of cases, while compact gets one sample
// holding both a comment and line breaks.
class tst_HbQssHelper : public QObject
{
    Q_OBJECT
private slots:
    void removeComments_data();
    void removeComments();
    void compact();
};

void tst_HbQssHelper::removeComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no comment") << "A { color: red; }" << "A { color: red; }";
    QTest::newRow("one comment") << "A /* x */{ color: red; }" << "A { color: red; }";
    QTest::newRow("several comments") << "/* a */A/* b */B/**/C" << "ABC";
    QTest::newRow("comment spanning lines") << "A/* line\nline */B" << "AB";
    QTest::newRow("opening star is not a closing one") << "A/*/ x */B" << "AB";
    QTest::newRow("unterminated comment runs to the end") << "A { color: red; } /* B { color: blue; }"
                                                          << "A { color: red; } ";
    QTest::newRow("stray close is left alone") << "A */ B /* x */C" << "A */ B C";
    QTest::newRow("stray close before an unterminated one") << "A */ B /* C" << "A */ B ";
    QTest::newRow("removal joins a new opening") << "A//* x */*B*/C" << "AC";
    QTest::newRow("empty text") << "" << "";
}

void tst_HbQssHelper::removeComments()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    detail::HbQssHelper::removeComments(text);
    QCOMPARE(text, expected);
}

void tst_HbQssHelper::compact()
{
    // Tab and line breaks go along with the comment, but the space before the comment stays and
    // ends up before the closing brace.
    QString text = QStringLiteral("A {\n\tcolor: red; /* note\n */\n}\n");
    detail::HbQssHelper::compact(text);
    QCOMPARE(text, QStringLiteral("A {color: red; }"));
}

QM_TEST_GUILESS_MAIN(tst_HbQssHelper)
#include "tst_HbQssHelper.moc"
