// SPDX-License-Identifier: MIT
// What the screen shows of the client's see-through windows on an X desktop of the test's
// own (Xvfb, openbox), without and with a compositing manager (xcompmgr): the screen
// covers of the breaks darken (or blur) the desktop behind them, never turn it black; the
// status panel without its background keeps its readouts legible, and where a compositor
// runs it lets the desktop show through; outside the rounded corners of the windows drawn
// as cards the desktop shows, never black. With QM_SCREENSHOT_DIR set, each of those windows
// is saved there on its desktop as corners-<row>.png, for review.
#include "common/Compositor.h"
#include "common/RegisteredActions.h"
#include "common/StatusPanelMachines.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/WindowPictures.h"
#include "common/XServer.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/DailyLimit.h"
#include "gui/dialog/Micropause.h"
#include "gui/dialog/RestBreak.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/detail/HbDialogScreenBlackout.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbSystemSignalsLinux.h"
#include "rvt/gui/dialog/Taking.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A window of another program under the client's: one colour over nearly all the screen.
// Kept below, and short of the screen's height: openbox raises a focused window that fills
// the screen above every other, the client's top-most ones too.
class Desktop : public QWidget
{
public:
    explicit Desktop(const QColor &colour)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
        , m_colour(colour)
    {
        setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(0, 0, 0, -4));
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    const QColor m_colour;
};

const QColor kDesktop(250, 200, 100);
// Other processes draw (the X server, the compositor): waits are for them, on a busy machine.
constexpr int kWaitMs = 10000;

QImage screenPicture(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QColor screenColour(const QPoint &point)
{
    return screenPicture(QRect(point, QSize(1, 1))).pixelColor(0, 0);
}

bool near(const QColor &actual, const QColor &expected)
{
    constexpr int kTolerance = 10;
    return qAbs(actual.red() - expected.red()) <= kTolerance && qAbs(actual.green() - expected.green()) <= kTolerance
           && qAbs(actual.blue() - expected.blue()) <= kTolerance;
}

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// Where the X server has the window: the toolkit may not have heard where the window manager
// put it (a tool window moved before it was shown reads as at 0,0).
QRect placeOnScreen(const QWidget *window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window->winId())});
    if (!xdotool.waitForFinished(kWaitMs) || xdotool.exitCode() != 0)
        return QRect();
    QHash<QString, int> values;
    const QStringList lines = QString::fromLatin1(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList pair = line.split(QLatin1Char('='));
        if (pair.size() == 2)
            values.insert(pair.constFirst(), pair.constLast().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// The desktop (or another window in one colour) on screen, painted.
bool showDesktop(Desktop &desktop)
{
    desktop.show();
    if (!QTest::qWaitForWindowExposed(&desktop))
        return false;
    const QPoint centre = desktop.geometry().center();
    return QTest::qWaitFor([&centre, &desktop] { return near(screenColour(centre), desktop.colour()); }, kWaitMs);
}

// Every theme without and with a compositor, each with its row name.
struct DesktopRow
{
    bool composited;
    int theme;
    QByteArray name;
};

QList<DesktopRow> desktopRows()
{
    QList<DesktopRow> rows;
    const QMetaEnum themes = QMetaEnum::fromType<HbTheme::Flag>();
    for (const bool composited : {false, true}) {
        for (const int theme :
             {HbTheme::LIGHT, HbTheme::DARK, HbTheme::DARK_HIGH_CONTRAST, HbTheme::LIGHT_HIGH_CONTRAST}) {
            rows.append({composited, theme,
                         QByteArray(composited ? "compositor, " : "no compositor, ")
                             + QByteArray(themes.valueToKey(theme)).toLower()});
        }
    }
    return rows;
}

using Factory = std::function<QWidget *()>;

// The status panel with its background, as it comes by default.
QWidget *statusPanel()
{
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    return new gui::dialog::StatusPanel(nullptr);
}

QWidget *borderlessStatusPanel()
{
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    auto *panel = new gui::dialog::StatusPanel(nullptr);
    panel->onMicropauseUpdated();
    panel->onRestBreakUpdated();
    panel->onDailyLimitUpdated();
    panel->adjustToScreen();
    return panel;
}

// A toast as the notification manager shows it, its entry run to the end at once.
QWidget *notification(const QString &message, HbNotificationCustom::Options options)
{
    HbDataStore_::instance()->setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);
    auto *window = new HbNotificationWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setLevel(HbNotificationLevel::INFORMATION);
    window->addMessage(message, true);
    window->addOptions(options);
    window->startEntry();
    window->move(QGuiApplication::primaryScreen()->availableGeometry().center());
    window->show();
    return window;
}

// A break's dialog in a look, as the breaks controller shows it.
template<class Dialog, class Machine>
QWidget *breakDialog(Machine *machine, HbBreakState::Flag state, void (gui::dialog::Break::*look)())
{
    machine->setEnforcement(HbBreakEnforcement::MEDIUM_LOW);
    machine->setCurrentStateId(state);
    auto *dialog = new Dialog;
    (dialog->*look)();
    return dialog;
}

} // namespace

Q_DECLARE_METATYPE(Factory)

class tst_DesktopCompositing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void coverDarkensTheDesktop_data();
    void coverDarkensTheDesktop();
    void borderlessPanel_data();
    void borderlessPanel();
    void desktopOutsideRoundedCorners_data();
    void desktopOutsideRoundedCorners();
    void shapeFollowsTheCompositor_data();
    void shapeFollowsTheCompositor();

private:
    // A compositor when the row asks for one; true once the client knows the answer.
    bool setUpCompositor(bool composited);
    // The theme, a compositor when asked for, and the desktop on screen.
    bool setUpDesktop(int theme, bool composited, Desktop &desktop);

    std::unique_ptr<HbThemeManager_> m_themes;

    std::unique_ptr<test::Compositor> m_compositor;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_DesktopCompositing::initTestCase()
{
    // No system bus, even on a machine that has one: only the X server counts here.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(test::TemporaryProfile::current()->root()) + "/no-system-bus");
    // The client's own platform layer, which asks the X server about the compositor.
    HbSystemSignalsBackend::setFactory([] { return std::make_unique<HbSystemSignalsLinux>(); });
    QVERIFY(!HbSystemSignals_::instance()->isCompositing());

    m_themes = std::make_unique<HbThemeManager_>(QStringLiteral(QM_CLIENT_THEMES_FOLDER),
                                                 QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    test::initializeStatusPanelMachines();
    m_actions = std::make_unique<test::RegisteredActions>();
    for (const int id : {HbAction::DOVETREL_MICROPAUSE_TAKE, HbAction::DOVETREL_RESTBREAK_TAKE})
        m_actions->add(id);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, true);
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS,
                      int(HbStatusPanelDisplay::MICROPAUSE | HbStatusPanelDisplay::RESTBREAK));
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, true);   // no welcome balloon over the panel
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    state::MachineRestBreak_ *restBreak = state::MachineRestBreak_::instance();
    for (HbStateMachine *machine : {static_cast<HbStateMachine *>(micropause), static_cast<HbStateMachine *>(restBreak)})
        machine->setEnabled(true);
    micropause->setTimer(HbBreakTimer::ACTIVITY, 400, 600, true);
    restBreak->setTimer(HbBreakTimer::ACTIVITY, 1200, 3000, false);
    // The break dialogs: their buttons take their captions from these, and no cover comes
    // over the desktop.
    m_actions->add(HbAction::DOVETREL_MICROPAUSE_IGNORE, QStringLiteral("Ignore"));
    m_actions->add(HbAction::DOVETREL_RESTBREAK_POSTPONE, QStringLiteral("Postpone"));
    m_actions->add(HbAction::DOVETREL_RESTBREAK_IGNORE, QStringLiteral("Ignore"));
    m_actions->add(HbAction::DOVETREL_DAILYLIMIT_IGNORE, QStringLiteral("Acknowledge"));
    for (const HbSetting::Flag effect : {HbSetting::SCREEN_EFFECT_MICROPAUSE, HbSetting::SCREEN_EFFECT_RESTBREAK,
                                         HbSetting::SCREEN_EFFECT_SITSTAND})
        store->setSetting(effect, int(HbSettingBlankScreenEffect::NONE));
    store->setSetting(HbSetting::EXERCISE_DISPLAY, false);
    store->setSetting(HbSetting::BREAKS_ENFORCEMENT, 2);   // the daily limit's prompt shows
    state::MachineDailyLimit_::instance()->setEnabled(true);
    state::MachineDailyLimit_::instance()->setInterval(7200);
}

void tst_DesktopCompositing::cleanup()
{
    m_compositor.reset();
    // As borderlessPanel asks for it.
    HbDataStore_::instance()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::BORDERLESS));
    test::TemporaryProfile::current()->noteTestResult();
}

bool tst_DesktopCompositing::setUpDesktop(int theme, bool composited, Desktop &desktop)
{
    return m_themes->setTheme(theme) && setUpCompositor(composited) && showDesktop(desktop);
}

bool tst_DesktopCompositing::setUpCompositor(bool composited)
{
    m_compositor.reset();
    if (composited) {
        m_compositor = std::make_unique<test::Compositor>();
        if (!m_compositor->isRunning())
            return false;
    }
    return QTest::qWaitFor([composited] { return HbSystemSignals_::instance()->isCompositing() == composited; },
                           kWaitMs);
}

void tst_DesktopCompositing::coverDarkensTheDesktop_data()
{
    QTest::addColumn<bool>("composited");
    QTest::addColumn<int>("effect");
    QTest::addColumn<double>("kept");   // the share of the desktop's brightness the cover leaves
    // A window over the desktop closes in the same turn of the event loop as the cover comes,
    // as the sit-stand set-up wizard does by its Finish before the prompt's fade.
    QTest::addColumn<bool>("closedJustBefore");

    for (const bool composited : {false, true}) {
        const char *desktop = composited ? "compositor" : "no compositor";
        // A black cover at opacity 0.6.
        QTest::addRow("fade, %s", desktop) << composited << int(HbScreenBlackoutEffect::FADE) << 0.4 << false;
        // The blurred screen at 200 of 255 over black; the desktop is one colour, so the blur
        // leaves it as it was.
        QTest::addRow("blur, %s", desktop) << composited << int(HbScreenBlackoutEffect::BLUR) << 200.0 / 255 << false;
    }
    // Without a compositor the cover paints a picture of the screen behind it: the desktop
    // the closed window leaves, not the window.
    QTest::newRow("fade, no compositor, a window closed just before")
        << false << int(HbScreenBlackoutEffect::FADE) << 0.4 << true;
    QTest::newRow("blur, no compositor, a window closed just before")
        << false << int(HbScreenBlackoutEffect::BLUR) << 200.0 / 255 << true;
}

void tst_DesktopCompositing::coverDarkensTheDesktop()
{
    QFETCH(bool, composited);
    QFETCH(int, effect);
    QFETCH(double, kept);
    QFETCH(bool, closedJustBefore);

    // The covers look the same in every theme: black.
    Desktop desktop(kDesktop);
    QVERIFY(setUpDesktop(HbTheme::LIGHT, composited, desktop));
    Desktop wizard(QColor(40, 90, 220));
    if (closedJustBefore) {
        wizard.setWindowFlags(Qt::FramelessWindowHint);
        wizard.setGeometry(QRect(desktop.geometry().center() - QPoint(250, 200), QSize(500, 400)));
        QVERIFY(showDesktop(wizard));
        wizard.close();
    }

    HbScreenBlackout_ blackout;
    blackout.show(HbScreenBlackoutEffect::Flag(effect), true);
    QCOMPARE(blackout.windows().size(), QGuiApplication::screens().size());
    QVERIFY(QTest::qWaitForWindowExposed(blackout.windows().constFirst()));
    const QColor expected(qRound(kDesktop.red() * kept), qRound(kDesktop.green() * kept),
                          qRound(kDesktop.blue() * kept));
    const QPoint centre = desktop.geometry().center();
    QTRY_VERIFY2_WITH_TIMEOUT(near(screenColour(centre), expected),
                              qPrintable(QStringLiteral("the screen shows %1 where %2 was expected")
                                             .arg(describe(screenColour(centre)), describe(expected))),
                              kWaitMs);
    blackout.hide(true);
    QVERIFY(blackout.windows().isEmpty());
}

void tst_DesktopCompositing::borderlessPanel_data()
{
    QTest::addColumn<bool>("composited");
    QTest::addColumn<int>("theme");

    for (const DesktopRow &row : desktopRows())
        QTest::newRow(row.name.constData()) << row.composited << row.theme;
}

// Where the desktop shows through, the readouts stand on whatever the user has there; where
// it cannot, they keep to a background of the theme's.
void tst_DesktopCompositing::borderlessPanel()
{
    QFETCH(bool, composited);
    QFETCH(int, theme);

    Desktop desktop(kDesktop);
    QVERIFY(setUpDesktop(theme, composited, desktop));

    gui::dialog::StatusPanel panel(nullptr);
    panel.onMicropauseUpdated();
    panel.onRestBreakUpdated();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QList<QLabel *> readouts;
    for (QLabel *text : panel.findChildren<QLabel *>(QStringLiteral("Text"))) {
        if (text->isVisible() && !text->text().isEmpty())
            readouts.append(text);
    }
    QCOMPARE(readouts.size(), 2);

    for (const QLabel *text : std::as_const(readouts)) {
        const QRect area(text->mapToGlobal(QPoint(0, 0)), text->size());
        const auto legibility = [&area] {
            const QImage picture = screenPicture(area);
            const QColor background = test::mostCommonColour(picture);
            double ink = 1.0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    ink = std::max(ink, test::contrast(picture.pixelColor(x, y), background));
            }
            return std::make_pair(background, ink);
        };
        if (composited) {
            // "Hide background" as asked: the desktop behind the text.
            QTRY_VERIFY2_WITH_TIMEOUT(near(legibility().first, kDesktop),
                                      qPrintable(QStringLiteral("%1 behind \"%2\"")
                                                     .arg(describe(legibility().first), text->text())),
                                      kWaitMs);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(legibility().second >= 4.5,
                                      qPrintable(QStringLiteral("\"%1\" stands on %2 at a contrast of %3:1")
                                                     .arg(text->text(), describe(legibility().first))
                                                     .arg(legibility().second, 0, 'f', 2)),
                                      kWaitMs);
        }
    }
}

void tst_DesktopCompositing::desktopOutsideRoundedCorners_data()
{
    QTest::addColumn<bool>("composited");
    QTest::addColumn<int>("theme");
    QTest::addColumn<Factory>("factory");

    const std::vector<std::pair<const char *, Factory>> windows = {
        {"status panel", statusPanel},
        {"borderless status panel", borderlessStatusPanel},
        {"postponed toast",
         [] {
             return notification(QStringLiteral("Wellbeing break postponed 10 mins"),
                                 HbNotificationCustom::CLOSE_BUTTON);
         }},
        {"hidden-panel notice",
         [] {
             return notification(QStringLiteral("The status panel is hidden. To quit Quillmaren, run:\nquillmaren -quit"),
                                 HbNotificationCustom::Options(HbNotificationCustom::CLOSE_BUTTON
                                                               | HbNotificationCustom::OK_BUTTON));
         }},
        {"micro-break prompt",
         [] {
             return breakDialog<gui::dialog::Micropause>(state::MachineMicropause_::instance(), HbBreakState::WARNING,
                                                         &gui::dialog::Break::showWarning);
         }},
        {"wellbeing break with tips",
         [] {
             return breakDialog<gui::dialog::RestBreak>(state::MachineRestBreak_::instance(), HbBreakState::TAKING,
                                                        &gui::dialog::Break::showTaking);
         }},
        {"daily-limit prompt",
         [] {
             return breakDialog<gui::dialog::DailyLimit>(state::MachineDailyLimit_::instance(), HbBreakState::WARNING,
                                                         &gui::dialog::Break::showWarning);
         }},
        {"sit-stand prompt",
         [] {
             auto *prompt = new rvt::gui::dialog::Taking;
             prompt->show();
             return prompt;
         }},
    };
    for (const DesktopRow &row : desktopRows()) {
        for (const auto &[name, factory] : windows)
            QTest::addRow("%s, %s", name, row.name.constData()) << row.composited << row.theme << factory;
    }
}

// Where a window paints nothing (outside the rounded corners of its card), the screen shows
// what lay there before the window came: the window system blends it where a compositor
// runs; elsewhere the window takes the shape of what it paints.
void tst_DesktopCompositing::desktopOutsideRoundedCorners()
{
    QFETCH(bool, composited);
    QFETCH(int, theme);
    QFETCH(Factory, factory);

    Desktop desktop(kDesktop);
    QVERIFY(setUpDesktop(theme, composited, desktop));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QImage before = screenPicture(screen);

    const std::unique_ptr<QWidget> window(factory());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));

    // The window as the screen shows it: what it paints opaque as painted (but for a few
    // points of readouts that change meanwhile), and where it paints nothing, what lay there
    // before it came.
    const auto mismatch = [&window, &before, &screen] {
        const QRect area = placeOnScreen(window.get());
        if (area.size() != window->size())
            return QStringLiteral("the window is nowhere on the screen");
        const QImage shown = screenPicture(area);
        const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        int opaqueShown = 0;
        QList<QPoint> seeThrough;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QPoint onScreen = area.topLeft() + QPoint(x, y);
                if (!screen.contains(onScreen))
                    continue;
                const QRgb pixel = painted.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    opaqueShown += near(shown.pixelColor(x, y), QColor(pixel)) ? 1 : 0;
                } else if (qAlpha(pixel) == 0
                           && !near(shown.pixelColor(x, y), before.pixelColor(onScreen - screen.topLeft()))) {
                    seeThrough.append(onScreen);
                }
            }
        }
        if (opaqueShown < opaque * 9 / 10)
            return QStringLiteral("%1 of %2 opaque points shown").arg(opaqueShown).arg(opaque);
        if (!seeThrough.isEmpty()) {
            return QStringLiteral("%1 see-through points changed, the first at (%2, %3) showing %4")
                .arg(seeThrough.size())
                .arg(seeThrough.constFirst().x())
                .arg(seeThrough.constFirst().y())
                .arg(describe(screenColour(seeThrough.constFirst())));
        }
        return QString();
    };
    const bool shownAsPainted = QTest::qWaitFor([&mismatch] { return mismatch().isEmpty(); }, kWaitMs);

    // For review: the window on the desktop, in the folder QM_SCREENSHOT_DIR names.
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QRect area = placeOnScreen(window.get()).adjusted(-12, -12, 12, 12);
        QVERIFY(screenPicture(area & screen).save(QDir(folder).filePath(QStringLiteral("corners-%1.png").arg(name))));
    }
    QVERIFY2(shownAsPainted, qPrintable(mismatch()));
}

void tst_DesktopCompositing::shapeFollowsTheCompositor_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::newRow("status panel") << Factory(statusPanel);
    QTest::newRow("toast") << Factory([] {
        return notification(QStringLiteral("Wellbeing break postponed 10 mins"), HbNotificationCustom::NONE);
    });
}

// A compositor that comes or goes while a window is up: the window takes the shape of what it
// paints while none runs, and is whole again, its corners blended, once one does.
void tst_DesktopCompositing::shapeFollowsTheCompositor()
{
    QFETCH(Factory, factory);

    Desktop desktop(kDesktop);
    QVERIFY(setUpDesktop(HbTheme::LIGHT, false, desktop));
    const std::unique_ptr<QWidget> window(factory());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!window->mask().isEmpty());
    QVERIFY(!window->mask().contains(QPoint(0, 0)));
    QVERIFY(setUpCompositor(true));
    QTRY_VERIFY_WITH_TIMEOUT(window->mask().isEmpty(), kWaitMs);
    QVERIFY(setUpCompositor(false));
    QTRY_VERIFY_WITH_TIMEOUT(!window->mask().isEmpty() && !window->mask().contains(QPoint(0, 0)), kWaitMs);
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_DesktopCompositing)
#include "tst_DesktopCompositing.moc"
