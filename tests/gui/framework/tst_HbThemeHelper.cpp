// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QElapsedTimer>
#include <QTest>

using detail::HbThemeHelper;
using detail::ThemeType;

namespace {
const QString kCategory = QStringLiteral("gui.detail.HbThemeHelper");
} // namespace

// Each case builds a helper from a short style sheet, then compares what it extracts, resolves or
// logs. Data rows get a fresh helper each, so no stored result or already logged name carries over
// from one row to the next. The last two cases guard cost instead: one limits the time for a long
// chain of variables, the other the size of the expanded text.
class tst_HbThemeHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void emptySheet();
    void variablesFromEveryDeclaration();
    // Qt Test calls the function with the _data suffix first, then runs the case once per row.
    // QFETCH finds a column by name and type, so both must match addColumn().
    void resolveVariable_data();
    void resolveVariable();
    void resolveVariables_data();
    void resolveVariables();
    void isCircular_data();
    void isCircular();
    void duplicateLoggedOncePerName();
    void circularLoggedOncePerName();
    void longChainResolvedOnce();
    void expansionIsCapped();
};

void tst_HbThemeHelper::initTestCase()
{
    // Several cases compare logged text, so the level is set before the first of them runs. A
    // level that filtered those messages out would make them fail.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbThemeHelper::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbThemeHelper::emptySheet()
{
    // Opened before the helper is built, so a message logged during construction is counted too.
    test::LogReader log;
    const HbThemeHelper helper(QString(), ThemeType::NON_HIGH_CONTRAST);
    QVERIFY(helper.variables().isEmpty());
    QCOMPARE(helper.type(), ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(x)")), QString());
    QCOMPARE(log.newMessages(kCategory),
             QStringList(QStringLiteral("The qss provided to the HbThemeHelper instance was empty. No variables "
                                        "have been extracted.")));
}

void tst_HbThemeHelper::variablesFromEveryDeclaration()
{
    const HbThemeHelper helper(QStringLiteral(".variables {\n\tx : light  blue ;\n y: var(x) var(p);\n}\n"
                                              "QLabel:hover { color: red; } /* z: green; */"),
                               ThemeType::HIGH_CONTRAST);
    const auto &variables = helper.variables();
    // p is listed although nothing defines it: the reference in y is enough to create a
    // placeholder. z is missing because its declaration sits inside a comment.
    QCOMPARE(variables.keys(), (QStringList {"color", "p", "x", "y"}));
    // Blanks around the value are dropped and a run inside it becomes one blank, so "light  blue"
    // is stored as "light blue".
    QCOMPARE(variables.value("x").value(), QStringLiteral("light blue"));
    // References are bare names without var(), in the order they appear in the value.
    QCOMPARE(variables.value("y").references(), (QStringList {"x", "p"}));
    QVERIFY(variables.value("p").isPlaceholder());
    QCOMPARE(variables.value("color").value(), QStringLiteral("red"));
}

void tst_HbThemeHelper::resolveVariable_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");

    const QString nested = QStringLiteral(".variables { x: red; y: var(x); z: 1px solid var(y); }");
    QTest::newRow("direct") << nested << "var(x)" << "red";
    // z leads to y and y to x, so "1px solid var(y)" ends as "1px solid red".
    QTest::newRow("nested") << nested << "var(z)" << "1px solid red";
    QTest::newRow("name without var(") << nested << "y" << "red";
    // Only the first reference counts and the text around it is dropped: the answer is the value
    // of z, without "border: " and without the second reference.
    QTest::newRow("first reference of a text") << nested << "border: var(z) var(x)" << "1px solid red";
    QTest::newRow("empty reference") << nested << "" << "";
    QTest::newRow("unknown name") << nested << "var(q)" << "";
    QTest::newRow("defined later in the sheet") << ".variables { y: var(x); x: red; }" << "var(y)" << "red";
    QTest::newRow("placeholder") << ".variables { y: var(p); }" << "var(p)" << "";
    // Asking for a placeholder itself gives an empty string, but inside another value the
    // reference is kept as text.
    QTest::newRow("reference to a placeholder stays") << ".variables { y: a var(p) b; }" << "var(y)"
                                                      << "a var(p) b";
    QTest::newRow("first definition wins") << ".variables { x: red; x: blue; }" << "var(x)" << "red";
    QTest::newRow("placeholder defined later") << ".variables { y: var(x); } A { x: green; }" << "var(y)"
                                               << "green";
    QTest::newRow("declaration of a rule") << "QLabel:hover { color: red; }" << "var(color)" << "red";
    QTest::newRow("last item without semicolon") << ".variables { x: red; y: blue }" << "var(y)" << "blue";
    QTest::newRow("circular pair") << ".variables { x: var(y); y: var(x); }" << "var(x)" << "";
    QTest::newRow("self reference") << ".variables { x: a var(x); }" << "var(x)" << "";
    // x only leads to the cycle of y and z and is not part of it. It therefore resolves to its own
    // value with var(y) left in, where a member of the cycle gives an empty string.
    QTest::newRow("circular further down") << ".variables { x: var(y); y: var(z); z: var(y); }" << "var(x)"
                                           << "var(y)";
    // "xvar(" and "a)" join into a reference to the variable being resolved.
    QTest::newRow("reference spelled by joined values") << ".variables { b: xvar(; a: var(b)a); }" << "var(a)"
                                                        << "xvar(a)";
}

void tst_HbThemeHelper::resolveVariable()
{
    QFETCH(QString, sheet);
    QFETCH(QString, reference);
    QFETCH(QString, expected);

    const HbThemeHelper helper(sheet, ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.resolveVariable(reference), expected);
}

void tst_HbThemeHelper::resolveVariables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no reference") << "color: red;" << "color: red;";
    QTest::newRow("every occurrence") << "a { color: var(x); } b { border: 1px solid var(x); }"
                                      << "a { color: red; } b { border: 1px solid red; }";
    QTest::newRow("nested") << "border: var(z);" << "border: 1px solid red;";
    // A reference that cannot be resolved must not end the pass: var(x) after it is still
    // replaced.
    QTest::newRow("unknown stays, later ones resolve") << "var(q) var(x) var(q)" << "var(q) red var(q)";
    QTest::newRow("circular stays") << "var(c1) var(x)" << "var(c1) red";
    // The closing parenthesis may be missing at the end of the text. "var(x" is then still read as
    // a reference to x.
    QTest::newRow("unterminated reference") << "var(x) var(x" << "red red";
    // Expanding a joins "xvar(" and "a)" into a new reference to a. Here the original reference
    // stays in the text, whereas resolveVariable() returns the joined "xvar(a)" for the same
    // definitions.
    QTest::newRow("joined reference stays") << "var(a)" << "var(a)";
}

void tst_HbThemeHelper::resolveVariables()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const HbThemeHelper helper(QStringLiteral(".variables { x: red; y: var(x); z: 1px solid var(y); "
                                              "c1: var(c2); c2: var(c1); b: xvar(; a: var(b)a); }"),
                               ThemeType::NON_HIGH_CONTRAST);
    // The text is changed in place, so the comparison below reads the same string that was passed
    // in.
    helper.resolveVariables(text);
    QCOMPARE(text, expected);
}

void tst_HbThemeHelper::isCircular_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("circular");

    QTest::newRow("plain value") << "x" << false;
    // y refers to x twice in the test sheet. Meeting a name a second time is not a cycle unless
    // the path leads back to the variable that was asked about.
    QTest::newRow("chain to a plain value") << "y" << false;
    QTest::newRow("self") << "s" << true;
    QTest::newRow("pair") << "c1" << true;
    // d refers to c1, which is on a cycle, but nothing refers back to d. Only members of the cycle
    // count as circular.
    QTest::newRow("leads into a cycle") << "d" << false;
    // p has no definition and is known only through the reference in e.
    QTest::newRow("placeholder") << "p" << false;
    QTest::newRow("unknown") << "nothing" << false;
}

void tst_HbThemeHelper::isCircular()
{
    QFETCH(QString, name);
    QFETCH(bool, circular);

    const HbThemeHelper helper(QStringLiteral(".variables { x: red; y: var(x) var(x); s: var(s); c1: var(c2); "
                                              "c2: var(c1); d: var(c1); e: var(p); }"),
                               ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.isCircular(name), circular);
}

void tst_HbThemeHelper::duplicateLoggedOncePerName()
{
    test::LogReader log;
    // x is defined three times in two rules, so there are two surplus definitions, yet one message
    // is expected. The first value, red, stays in force.
    const HbThemeHelper helper(QStringLiteral(".variables { x: red; x: blue; } A { x: green; }"),
                               ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(x)")), QStringLiteral("red"));
    QCOMPARE(log.newMessages(kCategory),
             QStringList(QStringLiteral("A variable with multiple definitions has been detected: x")));
}

void tst_HbThemeHelper::circularLoggedOncePerName()
{
    const HbThemeHelper helper(QStringLiteral(".variables { x: var(y); y: var(x); }"), ThemeType::NON_HIGH_CONTRAST);
    // Opened after the helper is built, so only messages from resolving are counted. The cycle is
    // met three times, twice in the text and once in the direct lookup, and must be logged once.
    test::LogReader log;
    QString text = QStringLiteral("var(x) var(x)");
    helper.resolveVariables(text);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(x)")), QString());
    QCOMPARE(text, QStringLiteral("var(x) var(x)"));
    QCOMPARE(log.newMessages(kCategory),
             QStringList(QStringLiteral("A circular dependency was found when resolving the variable \"var(x)\".")));
}

void tst_HbThemeHelper::longChainResolvedOnce()
{
    // Thousands of variables in a chain, and a cycle beside them: one search for cycles, each
    // name resolved once, however often a label asks.
    QString sheet = QStringLiteral(".variables { c0: red; loop0: var(loop1); loop1: var(loop0);");
    // Each variable refers to the one before it, so c7999 is 7999 steps away from the value red.
    for (int i = 1; i < 8000; ++i)
        sheet += QStringLiteral(" c%1: var(c%2);").arg(i).arg(i - 1);
    sheet += QLatin1Char('}');
    QElapsedTimer timer;
    // Started before the helper is built, so the limit of five seconds covers reading the sheet
    // and searching for cycles as well as the thousand passes below.
    timer.start();
    const HbThemeHelper helper(sheet, ThemeType::NON_HIGH_CONTRAST);
    for (int i = 0; i < 1000; ++i) {
        // Created anew in each pass because resolving overwrites it. A reused string would have no
        // var(c7999) left after the first pass.
        QString text = QStringLiteral("a { color: var(c7999); border: var(loop0); }");
        helper.resolveVariables(text);
        QCOMPARE(text, QStringLiteral("a { color: red; border: var(loop0); }"));
    }
    QVERIFY(helper.isCircular(QStringLiteral("loop1")));
    QVERIFY(!helper.isCircular(QStringLiteral("c7999")));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void tst_HbThemeHelper::expansionIsCapped()
{
    QString sheet = QStringLiteral(".variables { v0: #123456;");
    // Each level holds two copies of the one below, joined by a blank. From 7 characters for v0
    // the length grows to 8 * 2^n - 1: 31 for v2, 1048575 for v17, which is just within the limit,
    // and 134217727 for v24 if it were fully expanded.
    for (int i = 1; i <= 24; ++i)
        sheet += QStringLiteral(" v%1: var(v%2) var(v%2);").arg(i).arg(i - 1);
    sheet += QLatin1Char('}');
    test::LogReader log;
    const HbThemeHelper helper(sheet, ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(v2)")), QStringLiteral("#123456 #123456 #123456 #123456"));
    QVERIFY(helper.resolveVariable(QStringLiteral("var(v24)")).size() <= 1024 * 1024);
    // v1 follows the oversized v24 on purpose: reaching the limit for one reference must not keep
    // a later, small one from being expanded.
    QString text = QStringLiteral("var(v24) var(v1)");
    helper.resolveVariables(text);
    QVERIFY(text.size() <= 1024 * 1024);
    QVERIFY(text.endsWith(QStringLiteral(" #123456 #123456")));
    // v24 is asked for twice, directly and within the text, but the limit is reported once. The
    // filter leaves other messages of the category out of the comparison.
    QCOMPARE(log.newMessages(kCategory).filter(QStringLiteral("expand beyond")),
             QStringList(QStringLiteral("Style-sheet variables expand beyond 1048576 characters => not expanded further")));
}

QM_TEST_GUILESS_MAIN(tst_HbThemeHelper)
#include "tst_HbThemeHelper.moc"
