// SPDX-License-Identifier: MIT
#include "common/NameList.h"
#include "common/TemporaryProfile.h"
#include "common/ThemeBundles.h"
#include "core/HbHelpers.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Checks the style sheets built into the program against lists of names kept as text files, and
// checks that Qt accepts the result. One group of tests reads the raw sheets as text and compares
// the variables, images, colours and selectors in them with the lists and with the client's
// sources. The other group works on what the theme manager makes of them: initTestCase() installs
// a complete test theme and activates it once, and the later tests read the application's style
// sheet or build widgets under it. The free functions here supply the texts and sets that the
// tests compare.
QStringList readList(const QString &fileName)
{
    return test::readNameList(QStringLiteral(QM_STYLES_FOLDER "/") + fileName);
}

// Sorted by name, since the caller compares the whole list in order.
QStringList builtInSheets()
{
    return QDir(QStringLiteral(":/styles")).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
}

// The selector text of every rule, comments left out.
QString selectors(const QString &sheet)
{
    QString text = sheet;
    // Comments go first, so that a brace inside one cannot upset the depth count. The lazy match
    // stops at the first end mark, and the option lets a comment run over several lines.
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QString found;
    int depth = 0;
    for (const QChar c : std::as_const(text)) {
        if (c == QLatin1Char('{')) {
            ++depth;
            // The line break takes the place of the rule's body and keeps neighbouring selectors
            // apart: "QLabel { color: red } #a, #b { }" becomes "QLabel", a break, " #a, #b" and
            // another break.
            found.append(QLatin1Char('\n'));
        } else if (c == QLatin1Char('}')) {
            --depth;
        } else if (depth == 0) {
            found.append(c);
        }
    }
    return found;
}

// Every source and header of the client, as one text.
const QString &sources()
{
    // Read once, on the first call, and kept for the whole run, because everyStyledNameHasARule()
    // asks for it again for row after row.
    static const QString text = [] {
        QString all;
        QDirIterator it(QStringLiteral(QM_SOURCE_FOLDER), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all += readTextFile(it.next());
        return all;
    }();
    return text;
}

// Collects what the first group of the pattern matched, so the pattern needs one. Being a set, the
// result holds a name once however often the sheet uses it.
QSet<QString> captures(const QString &text, const QRegularExpression &pattern)
{
    QSet<QString> found;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured(1));
    return found;
}
} // namespace

class tst_BuiltInStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void vocabulary();
    void sheetsUseOnlyTheVocabulary_data();
    void sheetsUseOnlyTheVocabulary();
    void completeThemeLeavesNoReference();
    void qtParsesTheSheet();
    void pushButtonHeightIgnoresFont();
    void everyStyledNameHasARule_data();
    void everyStyledNameHasARule();

private:
    QTemporaryDir m_themes;
    QTemporaryDir m_overrides;
    // Declared after the two folders, so it is destroyed before they are deleted from disk.
    std::unique_ptr<HbThemeManager_> m_manager;
};

void tst_BuiltInStyleSheet::initTestCase()
{
    // The bundle has to be in the folder before the manager is asked for the light theme. If any
    // check here fails, Qt Test skips the tests that follow.
    QVERIFY(test::installThemeBundle(QStringLiteral(QM_TEST_COMPLETE_BUNDLE), m_themes.path(), QStringLiteral("light.hbt")));
    m_manager = std::make_unique<HbThemeManager_>(m_themes.path(), m_overrides.path());
    QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
}

void tst_BuiltInStyleSheet::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_BuiltInStyleSheet::vocabulary()
{
    const QStringList variables = readList(QStringLiteral("variables.txt"));
    const QStringList images = readList(QStringLiteral("images.txt"));
    // The sizes are fixed on purpose of the check: a name added to or removed from a list needs
    // the number here changed too. Comparing with the size of the set shows that no name is listed
    // twice.
    QCOMPARE(variables.size(), 114);
    QCOMPARE(QSet<QString>(variables.cbegin(), variables.cend()).size(), variables.size());
    QCOMPARE(images.size(), 108);
    QCOMPARE(QSet<QString>(images.cbegin(), images.cend()).size(), images.size());
    // One PNG and 107 SVG files add up to the 108 names, so no other file type can slip into the
    // list.
    QCOMPARE(images.filter(QRegularExpression(QStringLiteral("\\.png$"))), QStringList("help-disabled.png"));
    QCOMPARE(images.filter(QRegularExpression(QStringLiteral("\\.svg$"))).size(), 107);
}

void tst_BuiltInStyleSheet::sheetsUseOnlyTheVocabulary_data()
{
    QTest::addColumn<QString>("path");
    const QStringList sheets = builtInSheets();
    // A sheet that is added, renamed or dropped fails here, before any row is made, rather than
    // going untested.
    QCOMPARE(sheets, (QStringList {"quillmaren.hdpi.qss", "quillmaren.macos.qss", "quillmaren.qss",
                                   "quillmaren.windows.qss"}));
    for (const QString &sheet : sheets)
        QTest::newRow(qPrintable(sheet)) << QStringLiteral(":/styles/") + sheet;
}

void tst_BuiltInStyleSheet::sheetsUseOnlyTheVocabulary()
{
    QFETCH(QString, path);

    const QString sheet = readTextFile(path);
    const QStringList variableList = readList(QStringLiteral("variables.txt"));
    const QStringList imageList = readList(QStringLiteral("images.txt"));

    // A ".variables" anywhere, even in a comment, would be taken for a block.
    QVERIFY(!sheet.contains(QLatin1String(".variables")));
    // The name is taken exactly as written between the parentheses, so a space inside them makes
    // it a different name. subtract() changes the set in place; what is left are the unknown
    // names, and the message prints them.
    QSet<QString> used = captures(sheet, QRegularExpression(QStringLiteral("var\\(([^)]*)\\)")));
    QVERIFY2(used.subtract(QSet<QString>(variableList.cbegin(), variableList.cend())).isEmpty(),
             qPrintable(QStringList(used.values()).join(QLatin1Char(' '))));
    const QSet<QString> urls = captures(sheet, QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")));
    QSet<QString> images;
    for (const QString &url : urls) {
        // The prefix is 9 characters long, so ":/images/help-disabled.png" gives
        // "help-disabled.png". A quoted path does not start with the prefix and fails.
        QVERIFY2(url.startsWith(QLatin1String(":/images/")), qPrintable(url));
        images.insert(url.mid(9));
    }
    QVERIFY2(images.subtract(QSet<QString>(imageList.cbegin(), imageList.cend())).isEmpty(),
             qPrintable(QStringList(images.values()).join(QLatin1Char(' '))));

    // Colours come from the theme, but for the few looks that must not follow it.
    const QSet<QString> literals = captures(sheet, QRegularExpression(QStringLiteral("(#[0-9a-fA-F]{3,8})\\b")));
    const QSet<QString> allowed {"#000000", "#e81123", "#8b0a14", "#FFFF00", "#ffffff", "#a4c4db"};
    // Works on a copy, so the message lists all the literals of the sheet, the allowed ones
    // included.
    QVERIFY2(QSet<QString>(literals).subtract(allowed).isEmpty(), qPrintable(QStringList(literals.values()).join(' ')));
    QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("rgba?\\("))));
}

void tst_BuiltInStyleSheet::completeThemeLeavesNoReference()
{
    // The test theme defines every variable of the vocabulary, each to a value of its own.
    const detail::HbThemeHelper helper(readTextFile(QStringLiteral(":/theme.qss")),
                                       detail::ThemeType::NON_HIGH_CONTRAST);
    // A value may itself refer to other variables. One that still contains "var(" was not followed
    // to its end.
    for (const QString &name : readList(QStringLiteral("variables.txt"))) {
        const QString value = helper.resolveVariable(name);
        QVERIFY2(!value.isEmpty() && !value.contains(QLatin1String("var(")), qPrintable(name));
    }
    const QString sheet = qApp->styleSheet();
    // Makes sure there is a sheet at all; an empty one would pass the next check without proving
    // anything.
    QVERIFY(sheet.contains(QLatin1String("QPushButton {")));
    QVERIFY2(!sheet.contains(QLatin1String("var(")), qPrintable(sheet.mid(sheet.indexOf(QLatin1String("var(")), 80)));
}

void tst_BuiltInStyleSheet::qtParsesTheSheet()
{
    // Has to be in place before the widgets exist: Qt reports a sheet it cannot parse only as a
    // warning, which would otherwise leave the test green.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("parse|stylesheet|style sheet"),
                                            QRegularExpression::CaseInsensitiveOption));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Label"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Button"), &window));
    layout->addWidget(new QCheckBox(QStringLiteral("Check"), &window));
    layout->addWidget(new QRadioButton(QStringLiteral("Radio"), &window));
    layout->addWidget(new QSlider(Qt::Horizontal, &window));
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QTextEdit(&window));
    layout->addWidget(new QComboBox(&window));
    layout->addWidget(new QScrollArea(&window));
    // On the stack and a child of the window, which works because it is declared later: it is
    // destroyed first and takes itself off the window's list of children.
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Item"));
    menu.addSeparator();
    window.show();
    // The menu is never shown, so it would not pick up the style sheet by itself.
    menu.ensurePolished();
    QVERIFY(!window.grab().isNull());
}

void tst_BuiltInStyleSheet::pushButtonHeightIgnoresFont()
{
    QPushButton small(QStringLiteral("Small"));
    QPushButton large(QStringLiteral("Large"));
    large.setStyleSheet(QStringLiteral("font-size: 40px;"));
    // Neither button is shown; polishing applies the style sheet, which sets the fonts and heights
    // compared below.
    small.ensurePolished();
    large.ensurePolished();
    // Proves that the larger font took effect. Without that, equal heights would say nothing about
    // the font being ignored.
    QVERIFY(large.fontMetrics().height() > 2 * small.fontMetrics().height());
    // Equal minimum and maximum mean a fixed height, and it has to be the same for both buttons.
    QCOMPARE(small.minimumHeight(), small.maximumHeight());
    QCOMPARE(large.minimumHeight(), small.minimumHeight());
    QCOMPARE(large.maximumHeight(), small.maximumHeight());
}

void tst_BuiltInStyleSheet::everyStyledNameHasARule_data()
{
    QTest::addColumn<QString>("selector");   // as the sheet writes it
    QTest::addColumn<QString>("source");     // what the sources must still hold, empty for Qt's classes
    // An object name is looked for in the sources as a quoted string literal: the name title gives
    // the selector #title and the source text "title" with its quotes.
    for (const QString &name : readList(QStringLiteral("styled-objects.txt")))
        QTest::addRow("#%s", qPrintable(name)) << QLatin1Char('#') + name << QLatin1Char('"') + name + QLatin1Char('"');
    for (const QString &name : readList(QStringLiteral("styled-classes.txt"))) {
        // Style sheets write the :: of a namespace as --, so the part after the last -- is the
        // bare class name: ns--HbBox gives HbBox.
        const QString className = name.section(QStringLiteral("--"), -1);
        // A plain name that starts with Q counts as Qt's own and is not looked up in the sources.
        // With a namespace in front it is one of the client's classes, even if the class name
        // starts with Q.
        const bool ours = !className.startsWith(QLatin1Char('Q')) || name.contains(QLatin1String("--"));
        QTest::addRow("%s", qPrintable(name)) << name << (ours ? QStringLiteral("class ") + className : QString());
    }
}

void tst_BuiltInStyleSheet::everyStyledNameHasARule()
{
    QFETCH(QString, selector);
    QFETCH(QString, source);

    // A rule addresses it ...
    const QString text = selectors(readTextFile(QStringLiteral(":/styles/quillmaren.qss")));
    // A class name must stand at the start of a line or after a space, comma or >, so that QLabel
    // is not found inside MyQLabel. An object name needs no such lead, as the # marks its start
    // and may follow a class directly. The lookahead at the end keeps #title from matching
    // #title-bar.
    const QString lead = selector.startsWith(QLatin1Char('#')) ? QString() : QStringLiteral("(^|[\\s,>])");
    const QRegularExpression addressed(lead + QRegularExpression::escape(selector) + QStringLiteral("(?![A-Za-z0-9_-])"),
                                       QRegularExpression::MultilineOption);
    QVERIFY2(text.contains(addressed), qPrintable(selector + QStringLiteral(" has no rule")));
    // ... and the sources still name it so: a renamed widget would lose its look unnoticed.
    if (!source.isEmpty())
        QVERIFY2(sources().contains(source), qPrintable(source + QStringLiteral(" is not in the sources")));
}

QM_TEST_WIDGETS_MAIN(tst_BuiltInStyleSheet)
#include "tst_BuiltInStyleSheet.moc"
