// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "common/ThemeBundles.h"
#include "core/HbEnvironment.h"
#include "core/HbHelpers.h"
#include "core/HbLogger.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kCategory = QStringLiteral("gui.ThemeManager");
} // namespace

// A themes folder and an executable folder of the test's own.
class Folders
{
public:
    QString themes() const { return m_themes.path(); }
    QString overrides() const { return m_overrides.path(); }
    QString themeFile(const QString &name) const { return m_themes.filePath(name); }
    QString overrideFile(const QString &name) const { return m_overrides.filePath(name); }

private:
    // Each QTemporaryDir deletes its folder when destroyed. The cases declare their Folders before
    // the manager, so the manager is destroyed first and its files exist as long as it does.
    QTemporaryDir m_themes;
    QTemporaryDir m_overrides;
};

// Most cases fill two temporary folders, one with theme bundles and one with override sheets, and
// build a manager on them. Probing compares each bundle with its line in themes.sha256; setTheme()
// then registers the bundle, assembles the style sheet for the application and emits themeChanged.
// The application's sheet and the ":/" resource paths are shared by the whole process, so a case
// also depends on what earlier managers left there. The variable block cases use a static function
// and need no folders.
class tst_HbThemeManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void processVariableBlocks_data();
    void processVariableBlocks();

    void availableThemes_data();
    void availableThemes();
    void themeNames();
    void unavailableChangesNothing();
    void bundleThatDoesNotRegister();
    void unlistedBundleCountsAsMissing_data();
    void unlistedBundleCountsAsMissing();
    void noListNoTheme();
    void bundleChangedAfterProbing();
    void variableBlocksAreCapped();
    void setThemeLoadsBundle();
    void fileOfAnEarlierThemeStaysReadable();
    void assembledInOrder();
    void overrideThemeWinsOverBundle();
    void brokenOverrideDoesNotHang();
    void fontThatCannotLoad();
    void reloadTheme();
    void resolveVariablesFollowsTheTheme();
    void singletonProbesThemesFolder();

private:
    static void writeFile(const QString &path, const QByteArray &content);
    static void installBundle(const Folders &folders, const QString &name, const char *bundle = QM_TEST_DARK_BUNDLE);
};

void tst_HbThemeManager::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbThemeManager::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// A failed QVERIFY returns from this helper only. Qt Test records the failure, but the calling
// case goes on with its next line.
void tst_HbThemeManager::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncating matters where a case replaces a longer file, such as a bundle or its list: no old
    // bytes may remain behind the new ones.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Installing also leaves a themes.sha256 in the folder that covers the bundle. writeFile() does
// not touch that list, so a bundle written with it counts as listed only after listThemeBundles().
// Without the last argument the content is the dark bundle, whatever the name says.
void tst_HbThemeManager::installBundle(const Folders &folders, const QString &name, const char *bundle)
{
    QVERIFY(test::installThemeBundle(QString::fromUtf8(bundle), folders.themes(), name + QStringLiteral(".hbt")));
}

void tst_HbThemeManager::processVariableBlocks_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");

    // Only the block itself is cut out. The blank that followed it stays, which is why the
    // expected text starts with one.
    QTest::newRow("block expanded and removed")
        << ".variables { x: red; y: var(x); } A { color: var(x); background: var(y); }"
        << " A { color: red; background: red; }";
    // Definitions apply to the whole sheet, including the text in front of their block.
    QTest::newRow("reference before the block") << "A { color: var(x); } .variables { x: red; }"
                                                << "A { color: red; } ";
    QTest::newRow("identical blocks vanish together") << ".variables { x: red; }A.variables { x: red; }B var(x)"
                                                      << "AB red";
    // Blanks around names and values are dropped, but the two blanks inside the value are kept.
    // The helper's own extraction from a sheet reduces such a run to one.
    QTest::newRow("blanks around names and values") << ".variables {\n  x :  1px solid  red ;\n}var(x)"
                                                    << "1px solid  red";
    // Comments are ignored inside a block, so the commented c is no definition and var(c) stays.
    // The comment in front of blue does not become part of the value of y.
    QTest::newRow("comments in a block") << ".variables { /* c: blue; */ x: red; /* only a comment */; "
                                            "y: /* z */blue; }var(x) var(y) var(c)"
                                         << "red blue var(c)";
    QTest::newRow("unknown name stays") << ".variables { x: red; }var(z) var(x)" << "var(z) red";
    // A piece without a colon serves as both name and value, so var(red) becomes "red".
    QTest::newRow("piece without a colon") << ".variables { red; }var(red)" << "red";
    QTest::newRow("later name of the same block") << ".variables { y: var(x); x: red; }var(y)" << "red";
    // The bundle's sheet comes before an override's: its block is expanded first, so its
    // definition of a name wins; the override's block still adds new names.
    QTest::newRow("earlier block wins")
        << ".variables { x: red; } A { c: var(x); } .variables { x: blue; y: green; } B { c: var(x); d: var(y); }"
        << " A { c: red; }  B { c: red; d: green; }";
    // The open comment ends with the block and does not swallow the text after it. x was defined
    // before the comment; y lies inside it and stays unresolved.
    QTest::newRow("unterminated comment in a block") << ".variables { x: red; /* y: blue; }var(x) var(y)"
                                                     << "red var(y)";
    // A comment end without a beginning is ordinary text and remains in the value.
    QTest::newRow("stray comment close") << ".variables { x: */red; }var(x)" << "*/red";
    // Neither the missing brace nor the missing semicolon loses the definition: x is still red,
    // and everything from ".variables" on is removed.
    QTest::newRow("unclosed block runs to the end") << "A { color: var(x); } .variables { x: red"
                                                    << "A { color: red; } ";
    QTest::newRow("no block") << "A { color: var(x); }" << "A { color: var(x); }";
    QTest::newRow("empty sheet") << "" << "";
}

void tst_HbThemeManager::processVariableBlocks()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);

    QCOMPARE(HbThemeManager_::processVariableBlocks(sheet), expected);
}

void tst_HbThemeManager::availableThemes_data()
{
    QTest::addColumn<QStringList>("bundles");
    QTest::addColumn<QList<int>>("available");

    QTest::newRow("none") << QStringList() << QList<int>();
    QTest::newRow("only dark") << QStringList {"dark"} << QList<int> {HbTheme::DARK};
    // The files are created in a different order from the one expected, so the result must follow
    // the manager's own order and not that of the folder or the list.
    QTest::newRow("all four") << QStringList {"dark_high_contrast", "light_high_contrast", "dark", "light"}
                              << QList<int> {HbTheme::LIGHT, HbTheme::DARK, HbTheme::LIGHT_HIGH_CONTRAST,
                                             HbTheme::DARK_HIGH_CONTRAST};
    // Names must match exactly: Dark.hbt does not count as dark.hbt, and names that belong to no
    // theme are passed over even when listed.
    QTest::newRow("other files ignored") << QStringList {"Dark", "none", "invalid_value"} << QList<int>();
}

void tst_HbThemeManager::availableThemes()
{
    QFETCH(QStringList, bundles);
    QFETCH(QList<int>, available);

    Folders folders;
    // One byte is enough here. Probing compares the file with its line in the list and does not
    // need a bundle that Qt can register.
    for (const QString &name : std::as_const(bundles))
        writeFile(folders.themeFile(name + QStringLiteral(".hbt")), "x");
    // Called once the bundles are in place, because the list holds their checksums, and before the
    // manager looks at the folder.
    QVERIFY(test::listThemeBundles(folders.themes()));
    const HbThemeManager_ manager(folders.themes(), folders.overrides());
    QCOMPARE(manager.availableThemes(), available);
    for (const int id : std::as_const(available))
        QVERIFY(manager.isThemeAvailable(id));
    // Finding themes does not load one; the manager starts with NONE until setTheme() is called.
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    // The path is built from the theme alone, so it is returned even in rows where no such file
    // exists.
    QCOMPARE(manager.bundlePath(HbTheme::DARK_HIGH_CONTRAST), folders.themeFile("dark_high_contrast.hbt"));
}

void tst_HbThemeManager::themeNames()
{
    Folders folders;
    // The folder is empty, which shows that a theme has a name whether or not its bundle is
    // available. NONE and the unknown id 7 give an empty name.
    const HbThemeManager_ manager(folders.themes(), folders.overrides());
    QCOMPARE(manager.themeName(HbTheme::LIGHT), QStringLiteral("Light"));
    QCOMPARE(manager.themeName(HbTheme::DARK), QStringLiteral("Dark"));
    QCOMPARE(manager.themeName(HbTheme::DARK_HIGH_CONTRAST), QStringLiteral("Dark High Contrast"));
    QCOMPARE(manager.themeName(HbTheme::LIGHT_HIGH_CONTRAST), QStringLiteral("Light High Contrast"));
    QCOMPARE(manager.themeName(HbTheme::NONE), QString());
    QCOMPARE(manager.themeName(7), QString());
}

void tst_HbThemeManager::unavailableChangesNothing()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QCOMPARE(manager.availableThemes(), QList<int> {HbTheme::DARK});
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);

    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QVERIFY(!manager.setTheme(42));
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    QCOMPARE(changed.count(), 0);

    // Nor does it unload a loaded theme.
    QVERIFY(manager.setTheme(HbTheme::DARK));
    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
    QVERIFY(!qApp->styleSheet().isEmpty());
    // The one signal belongs to loading the dark theme. The refused requests before and after it
    // add none.
    QCOMPARE(changed.count(), 1);
}

void tst_HbThemeManager::bundleThatDoesNotRegister()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    // Listed, so it passes the check, yet Qt does not take it.
    writeFile(folders.themeFile(QStringLiteral("light.hbt")), "not a resource bundle");
    // The list is written again because light.hbt was added after the dark bundle was installed.
    // Without its own line the file would already fail the checksum comparison, and registration
    // would never be tried.
    QVERIFY(test::listThemeBundles(folders.themes()));
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.setTheme(HbTheme::DARK));
    const QString text = QStringLiteral("a { color: var(link-text-color); }");
    QCOMPARE(manager.resolveVariables(text), QStringLiteral("a { color: #88ccff; }"));
    // Created after the dark theme is loaded, so it counts only what the failed switch emits.
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);
    test::LogReader log;

    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    // A theme that is not available emits nothing, but this failure comes after the old theme was
    // unloaded. The current theme did change, from DARK to NONE, so one signal is due.
    QCOMPARE(changed.count(), 1);
    // The dark theme went first: no sheet, no bundle files.
    QVERIFY(qApp->styleSheet().isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral(":/theme.qss")));
    QVERIFY(log.contains(QStringLiteral("[ERROR] [gui.ThemeManager] [LIGHT] Theme file could not be registered: ")));
    // Nor do the dark theme's colours linger while no theme is loaded.
    QCOMPARE(manager.resolveVariables(text), text);
}

void tst_HbThemeManager::unlistedBundleCountsAsMissing_data()
{
    QTest::addColumn<QByteArray>("light");      // the light bundle's bytes; empty: a copy of the dark test bundle
    QTest::addColumn<QByteArray>("listLine");   // its line in the list; empty: as the build writes it
    QTest::addColumn<bool>("changedAfterListing");

    // A bundle Qt's resource reader trusts: its offsets point anywhere.
    const QByteArray crafted = QByteArray("qres\x00\x00\x00\x01\x7f\xff\xff\xf0\x00\x00\x00\x00\x7f\xff\xff\xf0", 20);
    // "-" means that light.hbt gets no line at all. An empty value could not say this, because it
    // already stands for leaving the list as it was built.
    QTest::newRow("crafted, unlisted") << crafted << QByteArray("-") << false;
    // A SHA-256 sum is written as 64 hexadecimal digits, so this line has the right form and only
    // the wrong sum.
    QTest::newRow("crafted, wrong sum") << crafted << QByteArray(64, 'a') + "  light.hbt\n" << false;
    // The sum is right for the light file but is listed under the dark name. The list then has two
    // lines for dark.hbt, the genuine one first, and the dark theme must remain available.
    QTest::newRow("crafted, sum of another name")
        << crafted << QCryptographicHash::hash(crafted, QCryptographicHash::Sha256).toHex() + "  dark.hbt\n" << false;
    // Both columns are empty, so the bundle and its line start out matching. Only the byte changed
    // afterwards separates them.
    QTest::newRow("changed after listing") << QByteArray() << QByteArray() << true;
    // The sum is correct, but name and sum have changed places, so the line must not count as an
    // entry for light.hbt.
    QTest::newRow("malformed line") << crafted << QByteArray("light.hbt  ") + QCryptographicHash::hash(crafted, QCryptographicHash::Sha256).toHex() + "\n" << false;
}

void tst_HbThemeManager::unlistedBundleCountsAsMissing()
{
    QFETCH(QByteArray, light);
    QFETCH(QByteArray, listLine);
    QFETCH(bool, changedAfterListing);

    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    // Installing the bundle also lists it, while writeFile() leaves the list alone. Rows with
    // bytes of their own therefore depend on listLine for any entry.
    if (light.isEmpty())
        installBundle(folders, QStringLiteral("light"), QM_TEST_LIGHT_BUNDLE);
    else
        writeFile(folders.themeFile(QStringLiteral("light.hbt")), light);
    QFile list(folders.themeFile(QStringLiteral("themes.sha256")));
    if (!listLine.isEmpty()) {
        // Only the dark bundle's line, as the build wrote it, and the row's own.
        QVERIFY(list.open(QIODevice::ReadOnly));
        QByteArray lines;
        for (const QByteArray &line : list.readAll().split('\n')) {
            // A line has the form "sum  name" with two blanks. Matching the end keeps the genuine
            // dark entry and drops any other, so the row alone decides what is said about
            // light.hbt.
            if (line.endsWith("  dark.hbt"))
                lines += line + '\n';
        }
        // Closed here because writeFile() opens the same path again to replace the content.
        list.close();
        if (listLine != "-")
            lines += listLine;
        writeFile(list.fileName(), lines);
    }
    if (changedAfterListing) {
        QFile bundle(folders.themeFile(QStringLiteral("light.hbt")));
        QVERIFY(bundle.open(QIODevice::ReadWrite));
        // Overwrites the last byte in place. The size stays the same, so only the checksum can
        // reveal the change.
        QVERIFY(bundle.seek(bundle.size() - 1));
        bundle.write("!");
    }
    // Opened before the manager is built, since the mismatch is logged while the bundles are
    // probed and not when a theme is set.
    test::LogReader log;
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QCOMPARE(manager.availableThemes(), QList<int>{HbTheme::DARK});
    QVERIFY(log.contains(QStringLiteral("[ERROR] [gui.ThemeManager] [LIGHT] Theme file does not match themes.sha256 "
                                        "=> not used: ")
                         + folders.themeFile(QStringLiteral("light.hbt"))));
    // Asked for all the same (a stored setting), it is refused and the fallback takes over.
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);
    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(changed.count(), 0);
    // The dark theme is the only one available, so the first entry of the list is the fallback.
    QVERIFY(manager.setTheme(manager.availableThemes().constFirst()));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
}

void tst_HbThemeManager::noListNoTheme()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    // A missing list is treated like a mismatch: the intact dark bundle is not offered, and the
    // same error is logged.
    QVERIFY(QFile::remove(folders.themeFile(QStringLiteral("themes.sha256"))));
    test::LogReader log;
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.availableThemes().isEmpty());
    QVERIFY(log.contains(QStringLiteral("[ERROR] [gui.ThemeManager] [DARK] Theme file does not match themes.sha256")));
}

void tst_HbThemeManager::bundleChangedAfterProbing()
{
    // Checked again when loaded: a bundle replaced since start-up is not registered.
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    // Confirms that the bundle passed the first comparison, so the refusal below must come from
    // the one made on loading.
    QCOMPARE(manager.availableThemes(), QList<int>{HbTheme::DARK});
    // The length of 8 is given explicitly because the literal contains zero bytes, at which a
    // plain C string would end. The list is left alone and still holds the sum of the original
    // bundle.
    writeFile(folders.themeFile(QStringLiteral("dark.hbt")), QByteArray("qres\x00\x00\x00\x03", 8) + QByteArray(12, '\xff'));
    QVERIFY(!manager.setTheme(HbTheme::DARK));
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    QVERIFY(!QFile::exists(QStringLiteral(":/theme.qss")));
}

void tst_HbThemeManager::variableBlocksAreCapped()
{
    // Each line doubles the text: 2^24 copies were 33 MB, and a chain of thousands took minutes.
    QString doubling = QStringLiteral(".variables { v0: #123456;");
    for (int i = 1; i <= 24; ++i)
        doubling += QStringLiteral(" v%1: var(v%2) var(v%2);").arg(i).arg(i - 1);
    doubling += QStringLiteral(" } A { color: var(v24); border: var(v3); }");
    test::LogReader log;
    const QString expanded = HbThemeManager_::processVariableBlocks(doubling);
    QVERIFY(expanded.size() <= 1024 * 1024);
    // v3 stands for 2^3 = 8 copies and is expanded in full, although v24 in the same rule ran into
    // the limit.
    QVERIFY(expanded.contains(QStringLiteral("border: #123456 #123456 #123456 #123456 #123456 #123456 #123456 #123456;")));
    QVERIFY(log.contains(QStringLiteral("[ERROR] [gui.detail.HbThemeHelper] Style-sheet variables expand beyond")));

    QString chain = QStringLiteral(".variables { c0: red;");
    for (int i = 1; i < 8000; ++i)
        chain += QStringLiteral(" c%1: var(c%2);").arg(i).arg(i - 1);
    chain += QStringLiteral(" } B { color: var(c7999); }");
    QElapsedTimer timer;
    timer.start();
    // The chain has 7999 references to follow before it reaches red. The blank between the block
    // and the rule is kept.
    QCOMPARE(HbThemeManager_::processVariableBlocks(chain), QStringLiteral(" B { color: red; }"));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void tst_HbThemeManager::setThemeLoadsBundle()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    installBundle(folders, QStringLiteral("light"), QM_TEST_LIGHT_BUNDLE);
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);

    QVERIFY(manager.setTheme(HbTheme::DARK));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
    QCOMPARE(changed.count(), 1);
    QString sheet = qApp->styleSheet();
    // Comparing the beginning is enough to show that the built-in sheet comes first; the pieces of
    // the theme are joined on behind it.
    QVERIFY(sheet.startsWith(readTextFile(QStringLiteral(":/styles/quillmaren.qss")).left(100)));
    // Variable blocks are not valid style sheet rules, so they must be gone before the sheet
    // reaches the application.
    QVERIFY(!sheet.contains(QLatin1String(".variables")));
    QVERIFY(sheet.contains(QLatin1String("QLabel#Probe {\n    color: #eeeeee;")));
    QVERIFY(sheet.contains(QLatin1String("QLabel {\n    color: #eeeeee;")));

    // Switching unloads the dark bundle first.
    QVERIFY(manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.currentTheme(), int(HbTheme::LIGHT));
    QCOMPARE(changed.count(), 2);
    sheet = qApp->styleSheet();
    QVERIFY(sheet.contains(QLatin1String("QLabel#Probe {\n    color: #111111;")));
    // No dark colour may be left: the new sheet replaces the old one and is not appended to it.
    QVERIFY(!sheet.contains(QLatin1String("#eeeeee")));
    // The dark bundle brings this file, so finding it now would mean that the dark bundle is still
    // registered.
    QVERIFY(!QFile::exists(QStringLiteral(":/theme.hdpi.qss")));
}

void tst_HbThemeManager::fileOfAnEarlierThemeStaysReadable()
{
    // Qt reads sounds from the bundle on a thread of its own: a file opened before a switch is
    // read after it, from the bytes of the theme it was opened in.
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    installBundle(folders, QStringLiteral("light"), QM_TEST_LIGHT_BUNDLE);
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.setTheme(HbTheme::DARK));
    // The complete dark sheet, read before any switch, is what the interrupted read is compared
    // with at the end.
    const QByteArray dark = readTextFile(QStringLiteral(":/theme.qss")).toUtf8();
    QVERIFY(dark.contains("#eeeeee"));
    // Unbuffered and stored as it is: read from the registered bytes, not from a copy.
    QCOMPARE(QResource(QStringLiteral(":/theme.qss")).compressionAlgorithm(), QResource::NoCompression);
    QFile opened(QStringLiteral(":/theme.qss"));
    QVERIFY(opened.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // Reading ten bytes leaves the file open in the middle, so the rest has to come from the dark
    // bytes after several switches.
    const QByteArray head = opened.read(10);

    // Back and forth: every switch back registers the bytes kept, still readable too.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(manager.setTheme(HbTheme::LIGHT));
        // The same path now leads to the light sheet, while the file opened earlier must go on
        // delivering the dark one.
        QVERIFY(readTextFile(QStringLiteral(":/theme.qss")).contains(QLatin1String("#111111")));
        QVERIFY(manager.setTheme(HbTheme::DARK));
    }
    // Ends on the light theme, so the remaining bytes are read while the dark bundle is not the
    // loaded one.
    QVERIFY(manager.setTheme(HbTheme::LIGHT));
    // The first ten bytes and the rest must add up to the original sheet. A file that had moved to
    // the light bytes would differ.
    QCOMPARE(head + opened.readAll(), dark);
}

void tst_HbThemeManager::assembledInOrder()
{
    // The sheets with hdpi in their name are expected as soon as one screen has a pixel ratio
    // above 1, so the expected list depends on the machine.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool highDensity = std::any_of(screens.cbegin(), screens.cend(),
                                         [](const QScreen *screen) { return screen->devicePixelRatio() > 1.0; });
    // A run with a scale factor set is there to cover the high-density pieces. If no screen
    // reports a ratio above 1 the case fails here and does not quietly check the shorter list.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QVERIFY(highDensity);

    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    const QStringList overrides {"quillmaren.qss", "quillmaren.hdpi.qss", "quillmaren.windows.qss", "theme.qss",
                                 "theme.hdpi.qss"};
    // Each override consists of one comment with its own name, which makes its place in the
    // assembled sheet easy to find.
    for (const QString &name : overrides)
        writeFile(folders.overrideFile(name), QStringLiteral("/* override %1 */\n").arg(name).toUtf8());
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.setTheme(HbTheme::DARK));

    // Order matters because a later rule wins over an equal earlier one. The general sheets come
    // before those of the theme, a theme sheet from the bundle before its override, and an hdpi
    // sheet after its plain counterpart.
    QStringList expected {"built-in", "override quillmaren.qss"};
    if (highDensity)
        expected << "override quillmaren.hdpi.qss";
    expected << "override quillmaren.windows.qss"
             << "bundle theme.qss"
             << "override theme.qss";
    if (highDensity)
        expected << "bundle theme.hdpi.qss"
                 << "override theme.hdpi.qss";

    // Each piece is found by its opening comment; the built-in sheet comes first.
    const QString sheet = qApp->styleSheet();
    QStringList found;
    qsizetype at = 0;
    while (at < sheet.size()) {
        const qsizetype open = sheet.indexOf(QLatin1String("/* "), at);
        if (open < 0)
            break;
        const qsizetype close = sheet.indexOf(QLatin1String(" */"), open);
        const QString marker = sheet.mid(open + 3, close - open - 3);
        if (marker.startsWith(QLatin1String("override ")) || marker.startsWith(QLatin1String("bundle ")))
            found << marker;
        at = close + 3;
    }
    // The built-in sheet has no marker of this kind. It is entered by hand, and the comparison of
    // the beginning below proves its place.
    found.prepend(QStringLiteral("built-in"));
    QVERIFY(sheet.startsWith(readTextFile(QStringLiteral(":/styles/quillmaren.qss")).left(100)));
    QCOMPARE(found, expected);
}

void tst_HbThemeManager::overrideThemeWinsOverBundle()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    // The same selector as in the bundle has equal weight, so the rule that comes later in the
    // sheet decides.
    writeFile(folders.overrideFile(QStringLiteral("theme.qss")), "QLabel#Probe { color: #ff0000; }\n");
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.setTheme(HbTheme::DARK));

    QLabel probe;
    probe.setObjectName(QStringLiteral("Probe"));
    QLabel other;
    // A style sheet reaches a widget's palette when the widget is polished, which normally happens
    // on showing it. These labels are never shown, so polishing is forced.
    probe.ensurePolished();
    other.ensurePolished();
    QCOMPARE(probe.palette().color(QPalette::WindowText), QColor(0xff, 0, 0));
    // The label without the object name keeps the bundle's colour: the override adds to the theme
    // sheet and does not replace it.
    QCOMPARE(other.palette().color(QPalette::WindowText), QColor(0xee, 0xee, 0xee));
}

void tst_HbThemeManager::brokenOverrideDoesNotHang()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    // This file closes a comment it never opened, then leaves a block and a comment open; the next
    // one ends inside a comment. Loading must still reach the end of the joined text, and the case
    // checks nothing about the resulting rules.
    writeFile(folders.overrideFile(QStringLiteral("quillmaren.qss")), "*/ .variables { /* x: red; ");
    writeFile(folders.overrideFile(QStringLiteral("theme.qss")), "QLabel { color: var(x); } /* unterminated");
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QVERIFY(manager.setTheme(HbTheme::DARK));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
}

void tst_HbThemeManager::fontThatCannotLoad()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    test::LogReader log;
    QVERIFY(manager.setTheme(HbTheme::DARK));
    // The dark bundle contains a file that is no font. Loading goes on without it, and exactly one
    // message about fonts is expected.
    QCOMPARE(log.newMessages(kCategory).filter(QStringLiteral("font")),
             QStringList(QStringLiteral("[DARK] Error loading font :/fonts/broken/not-a-font.ttf.")));
    // The messages compared above come without their level, so the complete log line is searched
    // to show that it was logged as an error.
    QVERIFY(log.contains(QStringLiteral("[ERROR] [gui.ThemeManager] [DARK] Error loading font")));
}

void tst_HbThemeManager::reloadTheme()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);

    // Nothing to reload yet.
    manager.reloadTheme();
    // Besides the reload doing nothing, this needs an application without a sheet left over from
    // the themes loaded in earlier cases.
    QVERIFY(qApp->styleSheet().isEmpty());

    QVERIFY(manager.setTheme(HbTheme::DARK));
    // Makes sure the colour is not in the sheet yet, so finding it after the reload proves that
    // the new override was read.
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("#123456")));
    writeFile(folders.overrideFile(QStringLiteral("theme.qss")), "QLabel#Probe { color: #123456; }\n");
    // Opened after the first load, which logs the same font error. The check at the end can then
    // only be met by the reload.
    test::LogReader log;
    manager.reloadTheme();
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#123456")));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
    // The theme itself stays the same, so a reload emits no signal. The one counted here comes
    // from setTheme().
    QCOMPARE(changed.count(), 1);
    // The fonts were read again.
    QVERIFY(log.contains(QStringLiteral("Error loading font")));
}

void tst_HbThemeManager::resolveVariablesFollowsTheTheme()
{
    Folders folders;
    installBundle(folders, QStringLiteral("dark"));
    installBundle(folders, QStringLiteral("light"), QM_TEST_LIGHT_BUNDLE);
    HbThemeManager_ manager(folders.themes(), folders.overrides());
    const QString text = QStringLiteral("a { color: var(link-text-color); border: var(probe-color); }");

    // Without a loaded theme there are no definitions, and the text comes back unchanged, not
    // emptied.
    QCOMPARE(manager.resolveVariables(text), text);
    QVERIFY(manager.setTheme(HbTheme::DARK));
    QCOMPARE(manager.resolveVariables(text), QStringLiteral("a { color: #88ccff; border: #eeeeee; }"));
    // A theme switched later (at start-up, by the controller) brings its own variables.
    QVERIFY(manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.resolveVariables(text), QStringLiteral("a { color: #0044aa; border: #111111; }"));
    QCOMPARE(manager.resolveVariables(QStringLiteral("no references")), QStringLiteral("no references"));
}

void tst_HbThemeManager::singletonProbesThemesFolder()
{
    // Only the path is compared, so no bundle has to exist there. The file name is appended
    // without a separator, so themesLocation() is expected to end with one, unlike the paths of
    // the temporary folders.
    const QString themes = HbEnvironment_::instance()->themesLocation();
    QCOMPARE(HbThemeManager_::instance()->bundlePath(HbTheme::LIGHT), themes + QStringLiteral("light.hbt"));
}

QM_TEST_WIDGETS_MAIN(tst_HbThemeManager)
#include "tst_HbThemeManager.moc"
