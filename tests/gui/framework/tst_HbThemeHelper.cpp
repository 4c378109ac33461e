// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QTest>

using detail::HbThemeHelper;
using detail::ThemeType;

namespace {
const QString kCategory = QStringLiteral("gui.detail.HbThemeHelper");
} // namespace

class tst_HbThemeHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void emptySheet();
    void variablesFromEveryDeclaration();
    void resolveVariable_data();
    void resolveVariable();
    void resolveVariables_data();
    void resolveVariables();
    void isCircular_data();
    void isCircular();
    void duplicateLoggedOncePerName();
    void circularLoggedOncePerName();
};

void tst_HbThemeHelper::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbThemeHelper::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbThemeHelper::emptySheet()
{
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
    QCOMPARE(variables.keys(), (QStringList {"color", "p", "x", "y"}));
    QCOMPARE(variables.value("x").value(), QStringLiteral("light blue"));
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
    QTest::newRow("nested") << nested << "var(z)" << "1px solid red";
    QTest::newRow("name without var(") << nested << "y" << "red";
    QTest::newRow("first reference of a text") << nested << "border: var(z) var(x)" << "1px solid red";
    QTest::newRow("empty reference") << nested << "" << "";
    QTest::newRow("unknown name") << nested << "var(q)" << "";
    QTest::newRow("defined later in the sheet") << ".variables { y: var(x); x: red; }" << "var(y)" << "red";
    QTest::newRow("placeholder") << ".variables { y: var(p); }" << "var(p)" << "";
    QTest::newRow("reference to a placeholder stays") << ".variables { y: a var(p) b; }" << "var(y)"
                                                      << "a var(p) b";
    QTest::newRow("first definition wins") << ".variables { x: red; x: blue; }" << "var(x)" << "red";
    QTest::newRow("placeholder defined later") << ".variables { y: var(x); } A { x: green; }" << "var(y)"
                                               << "green";
    QTest::newRow("declaration of a rule") << "QLabel:hover { color: red; }" << "var(color)" << "red";
    QTest::newRow("last item without semicolon") << ".variables { x: red; y: blue }" << "var(y)" << "blue";
    QTest::newRow("circular pair") << ".variables { x: var(y); y: var(x); }" << "var(x)" << "";
    QTest::newRow("self reference") << ".variables { x: a var(x); }" << "var(x)" << "";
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
    QTest::newRow("unknown stays, later ones resolve") << "var(q) var(x) var(q)" << "var(q) red var(q)";
    QTest::newRow("circular stays") << "var(c1) var(x)" << "var(c1) red";
    QTest::newRow("unterminated reference") << "var(x) var(x" << "red red";
    QTest::newRow("joined reference stays") << "var(a)" << "var(a)";
}

void tst_HbThemeHelper::resolveVariables()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const HbThemeHelper helper(QStringLiteral(".variables { x: red; y: var(x); z: 1px solid var(y); "
                                              "c1: var(c2); c2: var(c1); b: xvar(; a: var(b)a); }"),
                               ThemeType::NON_HIGH_CONTRAST);
    helper.resolveVariables(text);
    QCOMPARE(text, expected);
}

void tst_HbThemeHelper::isCircular_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("circular");

    QTest::newRow("plain value") << "x" << false;
    QTest::newRow("chain to a plain value") << "y" << false;
    QTest::newRow("self") << "s" << true;
    QTest::newRow("pair") << "c1" << true;
    QTest::newRow("leads into a cycle") << "d" << false;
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
    const HbThemeHelper helper(QStringLiteral(".variables { x: red; x: blue; } A { x: green; }"),
                               ThemeType::NON_HIGH_CONTRAST);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(x)")), QStringLiteral("red"));
    QCOMPARE(log.newMessages(kCategory),
             QStringList(QStringLiteral("A variable with multiple definitions has been detected: x")));
}

void tst_HbThemeHelper::circularLoggedOncePerName()
{
    const HbThemeHelper helper(QStringLiteral(".variables { x: var(y); y: var(x); }"), ThemeType::NON_HIGH_CONTRAST);
    test::LogReader log;
    QString text = QStringLiteral("var(x) var(x)");
    helper.resolveVariables(text);
    QCOMPARE(helper.resolveVariable(QStringLiteral("var(x)")), QString());
    QCOMPARE(text, QStringLiteral("var(x) var(x)"));
    QCOMPARE(log.newMessages(kCategory),
             QStringList(QStringLiteral("A circular dependency was found when resolving the variable \"var(x)\".")));
}

QM_TEST_GUILESS_MAIN(tst_HbThemeHelper)
#include "tst_HbThemeHelper.moc"
