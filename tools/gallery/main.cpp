// SPDX-License-Identifier: MIT
// The gallery: every page of GalleryPage.h under every installed theme, saved as
// "<output folder>/<page>-<theme>.png". Run it where a window system is (scripts/gallery.sh
// starts it under Xvfb).
#include "GalleryPage.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbPlatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QMetaEnum>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {
constexpr int kPageWidth = 960;
// Long enough for the pictures that animate to come to rest.
constexpr int kSettleMs = 700;

QString themeKey(int theme)
{
    return QString::fromLatin1(QMetaEnum::fromType<HbTheme::Flag>().valueToKey(theme)).toLower();
}

void settle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < kSettleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

int main(int argc, char *argv[])
{
    HbPlatform::installNativeBackends();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmaren"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a screenshot of each gallery page in each theme."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output-dir")},
                                    QStringLiteral("Folder for the PNG files."), QStringLiteral("folder"),
                                    QStringLiteral("."));
    const QCommandLineOption onlyTheme(QStringLiteral("theme"), QStringLiteral("Only this theme (light, dark, ...)."),
                                       QStringLiteral("key"));
    const QCommandLineOption onlyPage(QStringLiteral("page"), QStringLiteral("Only this page."), QStringLiteral("name"));
    const QCommandLineOption screen(QStringLiteral("screen"),
                                    QStringLiteral("Save what the primary screen shows (other programs' windows) and end."),
                                    QStringLiteral("file"));
    const QCommandLineOption over(QStringLiteral("over"),
                                  QStringLiteral("With --screen: first show over the desktop the breaks' screen "
                                                 "cover (fade, blur) or a status panel without its background "
                                                 "(statuspanel-borderless), at the given point."),
                                  QStringLiteral("what[@x,y]"));
    parser.addOptions({output, onlyTheme, onlyPage, screen, over});
    parser.process(application);

    if (parser.isSet(screen)) {
        std::unique_ptr<QWidget> shown;
        if (parser.isSet(over)) {
            HbThemeManager_ *themes = HbThemeManager_::instance();
            int theme = themes->availableThemes().value(0, HbTheme::LIGHT);
            for (const int available : themes->availableThemes())
                theme = parser.value(onlyTheme) == themeKey(available) ? available : theme;
            themes->setTheme(theme);
            const QStringList what = parser.value(over).split(QLatin1Char('@'));
            if (what.constFirst() == QLatin1String("fade") || what.constFirst() == QLatin1String("blur")) {
                HbScreenBlackout_::instance()->show(what.constFirst() == QLatin1String("fade")
                                                        ? HbScreenBlackoutEffect::FADE
                                                        : HbScreenBlackoutEffect::BLUR,
                                                    true);
            } else if (what.constFirst() == QLatin1String("statuspanel-borderless")) {
                shown.reset(createDesktopStatusPanel(HbSettingStatusPanelType::BORDERLESS));
                settle();
                const QStringList point = what.value(1).split(QLatin1Char(','));
                if (point.size() == 2)
                    shown->move(point[0].toInt(), point[1].toInt());
            } else {
                std::fprintf(stderr, "gallery: nothing called %s to show\n", qPrintable(what.constFirst()));
                return 1;
            }
            settle();
        }
        QScreen *primary = QGuiApplication::primaryScreen();
        if (!primary || !primary->grabWindow(0).save(parser.value(screen))) {
            std::fprintf(stderr, "gallery: cannot save the screen to %s\n", qPrintable(parser.value(screen)));
            return 1;
        }
        std::printf("%s\n", qPrintable(parser.value(screen)));
        return 0;
    }

    const QDir folder(parser.value(output));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    HbThemeManager_ *themes = HbThemeManager_::instance();
    if (themes->availableThemes().isEmpty()) {
        std::fprintf(stderr, "gallery: no theme bundles installed\n");
        return 1;
    }
    int saved = 0;
    for (const int theme : themes->availableThemes()) {
        if (parser.isSet(onlyTheme) && parser.value(onlyTheme) != themeKey(theme))
            continue;
        if (!themes->setTheme(theme)) {
            std::fprintf(stderr, "gallery: theme %s does not load\n", qPrintable(themeKey(theme)));
            return 1;
        }
        for (const GalleryPage &page : galleryPages()) {
            if (parser.isSet(onlyPage) && parser.value(onlyPage) != page.name)
                continue;
            const std::unique_ptr<QWidget> window(page.create());
            if (window->minimumSize() != window->maximumSize())   // a window of a fixed size keeps it
                window->setFixedWidth(kPageWidth);
            window->show();
            window->adjustSize();
            settle();
            const QString file = folder.filePath(QStringLiteral("%1-%2.png").arg(page.name, themeKey(theme)));
            if (!window->grab().save(file)) {
                std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
            ++saved;
        }
    }
    return saved > 0 ? 0 : 1;
}
