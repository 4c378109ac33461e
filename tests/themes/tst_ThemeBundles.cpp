// SPDX-License-Identifier: MIT
// The client's own theme bundles, as built: each defines every variable, holds every
// picture, font and sound the client names, keeps text readable, and loads cleanly.
#include "common/AudioServer.h"
#include "common/NameList.h"
#include "common/TemporaryProfile.h"
#include "common/WindowPictures.h"
#include "core/HbHelpers.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/HbWizard.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QSlider>
#include <QSoundEffect>
#include <QSvgRenderer>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
const QString kRoot = QStringLiteral("/bundle");
constexpr double kReadable = 4.5;       // WCAG AA for body text
constexpr double kHighContrast = 7.0;   // WCAG AAA
constexpr int kSoundTimeoutMs = 10000;

// One bundle's files under ":/bundle/" while the object lives.
class Mounted
{
public:
    explicit Mounted(const QString &bundle)
        : m_bundle(bundle)
        , m_ok(QResource::registerResource(bundle, kRoot))
    {
    }
    ~Mounted()
    {
        if (m_ok)
            QResource::unregisterResource(m_bundle, kRoot);
    }
    bool isOk() const { return m_ok; }
    static QString path(const QString &relative) { return QStringLiteral(":") + kRoot + QLatin1Char('/') + relative; }

private:
    const QString m_bundle;
    const bool m_ok;
};

QString styles(const QString &name)
{
    return QStringLiteral(QM_STYLES_FOLDER "/") + name;
}

// The images that code names as ":/images/<file>" string literals.
QStringList imagesNamedInCode()
{
    static const QRegularExpression literal(QStringLiteral("\":/images/([^\"%]+)\""));
    QSet<QString> names;
    QDirIterator sources(QStringLiteral(QM_SOURCE_FOLDER), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QRegularExpressionMatchIterator it = literal.globalMatch(readTextFile(sources.next()));
        while (it.hasNext())
            names.insert(it.next().captured(1));
    }
    return names.values();
}

using test::contrast;

QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.startsWith(QLatin1Char('"')) || text.startsWith(QLatin1Char('\''))))
        text = text.mid(1, text.size() - 2);
    return text;
}
} // namespace

class tst_ThemeBundles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void definesEveryVariable_data() { bundles(); }
    void definesEveryVariable();
    void holdsEveryImage_data() { bundles(); }
    void holdsEveryImage();
    void textIsReadable_data() { bundles(); }
    void textIsReadable();
    void fontsLoad_data() { bundles(); }
    void fontsLoad();
    void soundsLoad_data() { bundles(); }
    void soundsLoad();
    void themeLoads_data() { bundles(); }
    void themeLoads();
    void wizardsHaveTheDialogBackground_data() { bundles(); }
    void wizardsHaveTheDialogBackground();
    void toolbarTabsAreReadable_data() { bundles(); }
    void toolbarTabsAreReadable();
    void disabledMenuEntriesLookDisabled_data() { bundles(); }
    void disabledMenuEntriesLookDisabled();

private:
    static void bundles();

    std::unique_ptr<test::AudioServer> m_audio;   // sounds load as they would on a desktop
};

void tst_ThemeBundles::initTestCase()
{
    m_audio = std::make_unique<test::AudioServer>();
    QVERIFY(m_audio->isRunning());
    // All four, where the client looks for them.
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QCOMPARE(themes.availableThemes(), (QList<int> {HbTheme::LIGHT, HbTheme::DARK, HbTheme::LIGHT_HIGH_CONTRAST,
                                                    HbTheme::DARK_HIGH_CONTRAST}));
}

void tst_ThemeBundles::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_ThemeBundles::bundles()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("bundle");
    const QMetaEnum themes = QMetaEnum::fromType<HbTheme::Flag>();
    for (const int theme : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::DARK_HIGH_CONTRAST, HbTheme::LIGHT_HIGH_CONTRAST}) {
        const QString key = QString::fromLatin1(themes.valueToKey(theme)).toLower();
        QTest::newRow(qPrintable(key)) << theme << QStringLiteral(QM_CLIENT_THEMES_FOLDER "/%1.hbt").arg(key);
    }
}

void tst_ThemeBundles::definesEveryVariable()
{
    QFETCH(QString, bundle);
    const Mounted mounted(bundle);
    QVERIFY(mounted.isOk());

    const QString sheet = readTextFile(Mounted::path(QStringLiteral("theme.qss")));
    const detail::HbThemeHelper helper(sheet, detail::ThemeType::NON_HIGH_CONTRAST);
    QStringList undefined;
    for (const QString &name : test::readNameList(styles(QStringLiteral("variables.txt")))) {
        const QString value = helper.resolveVariable(name);
        if (value.isEmpty() || value.contains(QLatin1String("var(")))
            undefined.append(name);
    }
    QVERIFY2(undefined.isEmpty(), qPrintable(undefined.join(QLatin1Char(' '))));
    // Nothing of the theme's own sheet is left unexpanded either.
    const QString expanded = HbThemeManager_::processVariableBlocks(sheet);
    QVERIFY2(!expanded.contains(QLatin1String("var(")), qPrintable(expanded));
}

void tst_ThemeBundles::holdsEveryImage()
{
    QFETCH(QString, bundle);
    const Mounted mounted(bundle);
    QVERIFY(mounted.isOk());

    QStringList names = test::readNameList(styles(QStringLiteral("images.txt")));
    names += test::readNameList(styles(QStringLiteral("widget-images.txt")));
    names += imagesNamedInCode();
    QStringList broken;
    for (const QString &name : std::as_const(names)) {
        const QString path = Mounted::path(QStringLiteral("images/") + name);
        const bool valid = name.endsWith(QLatin1String(".svg")) ? QSvgRenderer(path).isValid()
                                                                : !QImage(path).isNull();
        if (!valid)
            broken.append(name);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char(' '))));
}

void tst_ThemeBundles::textIsReadable()
{
    QFETCH(int, theme);
    QFETCH(QString, bundle);
    const Mounted mounted(bundle);
    QVERIFY(mounted.isOk());

    const bool highContrast = theme == HbTheme::DARK_HIGH_CONTRAST || theme == HbTheme::LIGHT_HIGH_CONTRAST;
    const double required = highContrast ? kHighContrast : kReadable;
    const detail::HbThemeHelper helper(readTextFile(Mounted::path(QStringLiteral("theme.qss"))),
                                       detail::ThemeType::NON_HIGH_CONTRAST);
    const QStringList pairs = test::readNameList(QStringLiteral(QM_THEMES_SOURCE "/contrast-pairs.txt"));
    QVERIFY(pairs.size() > 50);
    QStringList failures;
    for (const QString &line : pairs) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(words.size() == 2 || (words.size() == 3 && words.at(2) == QLatin1String("high-contrast")),
                 qPrintable(line));
        if (words.size() == 3 && !highContrast)
            continue;
        const QColor text = QColor::fromString(helper.resolveVariable(words.at(0)));
        const QColor background = QColor::fromString(helper.resolveVariable(words.at(1)));
        // Only solid colours have a contrast of their own.
        QVERIFY2(text.isValid() && text.alpha() == 255 && background.isValid() && background.alpha() == 255,
                 qPrintable(line));
        const double ratio = contrast(text, background);
        if (ratio < required)
            failures.append(QStringLiteral("%1 (%2:1)").arg(line).arg(ratio, 0, 'f', 2));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral(", "))));
}

void tst_ThemeBundles::fontsLoad()
{
    QFETCH(QString, bundle);
    const Mounted mounted(bundle);
    QVERIFY(mounted.isOk());

    QSet<QString> families;
    QDirIterator fonts(Mounted::path(QStringLiteral("fonts")), QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY2(id >= 0, qPrintable(path));
        const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
        families.unite(QSet<QString>(loaded.cbegin(), loaded.cend()));
    }
    QFontDatabase::removeAllApplicationFonts();
    const detail::HbThemeHelper helper(readTextFile(Mounted::path(QStringLiteral("theme.qss"))),
                                       detail::ThemeType::NON_HIGH_CONTRAST);
    for (const char *variable : {"primary-font-name", "secondary-font-name"}) {
        const QString family = unquoted(helper.resolveVariable(QString::fromLatin1(variable)));
        QVERIFY2(families.contains(family), qPrintable(QStringLiteral("%1: %2 not in %3").arg(
                                                QString::fromLatin1(variable), family,
                                                QStringList(families.values()).join(QStringLiteral(", ")))));
    }
}

void tst_ThemeBundles::soundsLoad()
{
    QFETCH(QString, bundle);
    const Mounted mounted(bundle);
    QVERIFY(mounted.isOk());

    const QMetaEnum effects = QMetaEnum::fromType<HbSoundEffect::Flag>();
    std::vector<std::unique_ptr<QSoundEffect>> sounds;
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect) {
        const QString name = QString::fromLatin1(effects.valueToKey(effect)).toLower();
        const QString path = Mounted::path(QStringLiteral("sound/") + name);
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        auto sound = std::make_unique<QSoundEffect>();
        sound->setSource(QUrl(QStringLiteral("qrc") + path));
        sounds.push_back(std::move(sound));
    }
    QCOMPARE(sounds.size(), std::size_t(28));
    // Qt decodes on a thread of its own.
    for (const std::unique_ptr<QSoundEffect> &sound : sounds) {
        QTRY_VERIFY_WITH_TIMEOUT(sound->status() != QSoundEffect::Loading, kSoundTimeoutMs);
        QVERIFY2(sound->status() == QSoundEffect::Ready, qPrintable(sound->source().toString()));
    }
}

void tst_ThemeBundles::themeLoads()
{
    QFETCH(int, theme);

    // Through the theme manager as the client loads it: Qt takes the whole sheet, and no
    // reference is left for Qt to drop.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("parse|stylesheet|style sheet|font|svg"),
                                            QRegularExpression::CaseInsensitiveOption));
    QFontDatabase::removeAllApplicationFonts();   // ids from 0 again
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    // Every font of the bundle is there to use.
    int fonts = 0;
    for (QDirIterator it(QStringLiteral(":/fonts"), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++fonts;
    QVERIFY(fonts > 0);
    QStringList families;
    for (int id = 0; id < fonts; ++id) {
        const QStringList added = QFontDatabase::applicationFontFamilies(id);
        QVERIFY2(!added.isEmpty(), qPrintable(QString::number(id)));
        families += added;
    }
    QVERIFY2(families.contains(QStringLiteral("Open Sans")), qPrintable(families.join(u',')));
    const QString sheet = qApp->styleSheet();
    QVERIFY(sheet.contains(QLatin1String("QPushButton {")));
    QVERIFY2(!sheet.contains(QLatin1String("var(")), qPrintable(sheet.mid(sheet.indexOf(QLatin1String("var(")), 80)));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Label"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Button"), &window));
    auto *check = new QCheckBox(QStringLiteral("Check"), &window);
    check->setChecked(true);
    layout->addWidget(check);
    layout->addWidget(new QRadioButton(QStringLiteral("Radio"), &window));
    layout->addWidget(new QSlider(Qt::Horizontal, &window));
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QComboBox(&window));
    window.show();
    QVERIFY(!window.grab().isNull());
}

void tst_ThemeBundles::wizardsHaveTheDialogBackground()
{
    QFETCH(int, theme);

    // A wizard is a window of its own: where nothing paints it, a window system without a
    // compositor shows black, under the theme's dark text.
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    const QColor expected(themes.resolveVariables(QStringLiteral("var(dialog-background-color)")));
    QVERIFY(expected.isValid());
    HbWizard wizard(nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    const QImage picture = wizard.grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), expected);
}

// The main window's text tabs ("Dashboard", "Breaks and exercises", "Sit-stand") as drawn, in
// every state a tab takes: the label keeps the contrast asked of text against what is behind
// it (the toolbar, or its hover colour). Disabled labels may fade, except in high contrast.
void tst_ThemeBundles::toolbarTabsAreReadable()
{
    QFETCH(int, theme);
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    const bool highContrast = theme == HbTheme::DARK_HIGH_CONTRAST || theme == HbTheme::LIGHT_HIGH_CONTRAST;
    const double required = highContrast ? kHighContrast : kReadable;
    const QColor toolbar(themes.resolveVariables(QStringLiteral("var(toolbar-background-color)")));
    const QColor hovered(themes.resolveVariables(QStringLiteral("var(toolbar-background-color-hover)")));

    // The toolbar as the style sheet addresses it.
    QWidget window;
    window.setObjectName(QStringLiteral("DialogMain"));
    auto *bar = new QFrame(&window);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto *tab = new QPushButton(QStringLiteral("Breaks and exercises"), bar);
    tab->setObjectName(QStringLiteral("ButtonBreaks"));
    tab->setCheckable(true);
    barLayout->addWidget(tab);
    auto *other = new QPushButton(QStringLiteral("Sit-stand"), bar);   // takes the focus and the pointer away
    barLayout->addWidget(other);
    barLayout->addStretch();
    (new QVBoxLayout(&window))->addWidget(bar);
    window.resize(850, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    struct State
    {
        const char *name;
        bool checked, hover, down, focus, enabled;
    };
    const State states[] = {
        {"normal", false, false, false, false, true},   {"hover", false, true, false, false, true},
        {"checked", true, false, false, false, true},   {"checked, hover", true, true, false, false, true},
        {"pressed", false, true, true, false, true},    {"focus", false, false, false, true, true},
        {"focus, hover", false, true, false, true, true}, {"checked, focus", true, false, false, true, true},
        {"disabled", false, false, false, false, false}, {"checked, disabled", true, false, false, false, false},
    };
    QStringList failures;
    for (const State &state : states) {
        tab->setEnabled(state.enabled);
        tab->setChecked(state.checked);
        tab->setDown(state.down);
        QWidget *pointed = state.hover ? tab : other;
        QTest::mouseMove(pointed, pointed->rect().center());
        QCOMPARE(tab->underMouse(), state.hover);
        (state.focus ? tab : other)->setFocus();
        QCOMPARE(tab->hasFocus(), state.focus);
        tab->style()->unpolish(tab);
        tab->style()->polish(tab);
        // Above the underline that marks the current and the hovered tab.
        const QRect area(tab->mapTo(&window, QPoint(0, 0)), QSize(tab->width(), tab->height() - 4));
        const QImage picture = window.grab(area).toImage();
        // Inside the buttons' margin, left of the label.
        const QColor background = picture.pixelColor(4, 4);
        QCOMPARE(background, state.hover ? hovered : toolbar);
        double ink = 1.0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ink = std::max(ink, contrast(picture.pixelColor(x, y), background));
        }
        const bool mayFade = !state.enabled && !highContrast;
        if (ink < (mayFade ? 1.5 : required))
            failures.append(QStringLiteral("%1 (%2:1)").arg(QLatin1String(state.name)).arg(ink, 0, 'f', 2));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral(", "))));
}

// A menu as the tray and the status panel build it, one entry enabled and one not (the
// reminders suspended): the disabled one is drawn in another ink, and in high contrast stays
// as readable as text must be.
void tst_ThemeBundles::disabledMenuEntriesLookDisabled()
{
    QFETCH(int, theme);
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    const bool highContrast = theme == HbTheme::DARK_HIGH_CONTRAST || theme == HbTheme::LIGHT_HIGH_CONTRAST;

    QMenu menu;
    QAction *enabled = menu.addAction(QStringLiteral("Micro-break"));
    QAction *disabled = menu.addAction(QStringLiteral("Wellbeing break"));
    disabled->setEnabled(false);
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage picture = menu.grab().toImage();
    // The strongest ink of an entry against the menu's background beside its text.
    const auto ink = [&picture, &menu](QAction *action, QColor *background) {
        const QRect entry = menu.actionGeometry(action);
        *background = picture.pixelColor(entry.left() + 3, entry.center().y());
        QColor strongest = *background;
        for (int y = entry.top(); y <= entry.bottom(); ++y) {
            for (int x = entry.left(); x <= entry.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (contrast(pixel, *background) > contrast(strongest, *background))
                    strongest = pixel;
            }
        }
        return strongest;
    };
    QColor background;
    const QColor enabledInk = ink(enabled, &background);
    QColor disabledBackground;
    const QColor disabledInk = ink(disabled, &disabledBackground);
    QCOMPARE(disabledBackground, background);
    QVERIFY2(contrast(enabledInk, disabledInk) > 1.2,
             qPrintable(QStringLiteral("%1 / %2").arg(enabledInk.name(), disabledInk.name())));
    if (highContrast)
        QVERIFY2(contrast(disabledInk, background) >= kHighContrast, qPrintable(disabledInk.name()));
}

QM_TEST_WIDGETS_MAIN(tst_ThemeBundles)
#include "tst_ThemeBundles.moc"
