// SPDX-License-Identifier: MIT
// Every window of the client that asks for a translucent background, shown in each of the
// client's own themes: its picture is painted all over its shape but for a card's rounded
// corners, in the colour the theme gives its card. Where nothing paints, a window system
// without a compositor shows black, under the theme's dark text.
#include "common/TemporaryProfile.h"
#include "common/StatusPanelMachines.h"
#include "common/WindowPictures.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbBalloonToolTip.h"
#include "gui/framework/HbDialogPopup.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/detail/HbNotificationDialog.h"
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"
#include "rvt/gui/dialog/WrongPosition.h"

#include <QLabel>
#include <QMetaEnum>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

constexpr int kCardRadius = 8;   // the cards' rounded corners in the built-in style sheet

using Factory = std::function<QWidget *()>;

// The framework builds and shows the balloon itself, so this fetches it afterwards through
// current() instead of constructing it. The caller gets a pointer it must not delete, unlike what
// the other factories return.
QWidget *balloon()
{
    auto *content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("Welcome to Quillmaren")));
    HbBalloonToolTip::showToolTip(QPoint(300, 40), content, nullptr);
    return HbBalloonToolTip::current();
}

// As the manager shows it, its entry run to the end at once.
QWidget *notification()
{
    // This has to be written before startEntry() below. It goes to the shared store and cleanup()
    // does not put it back, so it stays off for the rows that follow.
    HbDataStore_::instance()->setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);
    auto *window = new HbNotificationWindow;
    window->setLevel(HbNotificationLevel::INFORMATION);
    window->addMessage(QStringLiteral("Something happened."), true);
    window->addOptions(HbNotificationCustom::CLOSE_BUTTON);
    window->startEntry();
    return window;
}

QWidget *popup()
{
    auto *window = new HbDialogPopup(QStringLiteral("Popup"), true, nullptr);
    auto *content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("A pop-up of the framework")));
    window->setContentLayout(content);
    return window;
}

} // namespace

// Lets a QTest column carry the factory: addColumn() and QFETCH need its type known to Qt's
// meta-type system. The macro specialises a Qt template, so it stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Factory)

class tst_TranslucentWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void paintedAllOver_data();
    void paintedAllOver();
};

void tst_TranslucentWindows::initTestCase()
{
    // The status panel follows the machines.
    test::initializeStatusPanelMachines();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    // The panel's most common colour is compared exactly with the theme's, and a see-through panel
    // could not be relied on to match it.
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 0);
}

// Runs after each row, also when a failed check has left the test function early.
void tst_TranslucentWindows::cleanup()
{
    HbBalloonToolTip::hideToolTip();
    // deleteLater() only posts an event, which normally waits for an event loop. Delivering these
    // events here, for all receivers, keeps widgets of one row from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::TemporaryProfile::current()->noteTestResult();
}

// Eight windows in four themes make 32 rows. A row holds a factory and not a widget, so nothing is
// built until the test function has set that row's theme.
void tst_TranslucentWindows::paintedAllOver_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("colour");   // the variable of the card's colour
    QTest::addColumn<QString>("card");     // the part that is the card, when not the whole window
    QTest::addColumn<bool>("cardOnly");    // the rest of the window is see-through by design

    const QList<std::tuple<const char *, Factory, const char *, const char *, bool>> windows = {
        {"Taking", [] { return new rvt::gui::dialog::Taking; }, "dialog-popup-background-color", "", false},
        {"WrongPosition", [] { return new rvt::gui::dialog::WrongPosition; }, "dialog-popup-background-color", "",
         false},
        {"WarningTaking", [] { return new rvt::gui::dialog::WarningTaking; }, "dialog-popup-background-color", "",
         false},
        {"HbDialogPopup", popup, "dialog-popup-background-color", "", false},
        {"HbNotificationDialog",
         [] {
             return new detail::HbNotificationDialog(HbNotificationType::DND_ACTIVATED, QString(),
                                                     QStringLiteral("Something happened."),
                                                     HbNotificationCustom::CLOSE_BUTTON);
         },
         "dialog-popup-background-color", "", false},
        // A close button over its card's corner.
        {"HbNotificationWindow", notification, "dialog-background-color", "HbNotificationWidget", false},
        {"HbBalloonToolTip", balloon, "tooltip-background-color", "", false},
        {"StatusPanel", [] { return new gui::dialog::StatusPanel(nullptr); }, "status-panel-background-color",
         "FrameBackground", true},
    };
    const QMetaEnum themes = QMetaEnum::fromType<HbTheme::Flag>();
    for (const int theme : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::DARK_HIGH_CONTRAST, HbTheme::LIGHT_HIGH_CONTRAST}) {
        // The enumerator's name in lower case ends the row's name, as in "Taking,
        // dark_high_contrast".
        const QByteArray key = QByteArray(themes.valueToKey(theme)).toLower();
        for (const auto &[name, factory, colour, card, cardOnly] : windows) {
            QTest::addRow("%s, %s", name, key.constData())
                << theme << factory << QString::fromLatin1(colour) << QString::fromLatin1(card) << cardOnly;
        }
    }
}

void tst_TranslucentWindows::paintedAllOver()
{
    QFETCH(int, theme);
    QFETCH(Factory, factory);
    QFETCH(QString, colour);
    QFETCH(QString, card);
    QFETCH(bool, cardOnly);

    // Declared before the window's owner, so an owned window is destroyed while the theme manager
    // still exists.
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    // Text that QColor cannot parse gives an invalid colour, so a variable that does not resolve
    // to a colour stops the row here, before a window is built.
    const QColor expected(themes.resolveVariables(QStringLiteral("var(%1)").arg(colour)));
    QVERIFY(expected.isValid());

    // A failing QVERIFY returns from the function at once; the owner frees the window on that path
    // too.
    std::unique_ptr<QWidget> owned;
    QWidget *window = factory();
    QVERIFY(window);
    if (!qobject_cast<HbBalloonToolTip *>(window))   // the balloon deletes itself
        owned.reset(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));

    QWidget *cardWidget = window;
    if (!card.isEmpty()) {
        // Searched by object name through all levels of children.
        cardWidget = window->findChild<QWidget *>(card);
        QVERIFY(cardWidget);
    }
    // In the window's coordinates, to match the unpainted points. When the card is the window
    // itself, this is its whole rectangle from (0, 0).
    const QRect cardRect(cardWidget->mapTo(window, QPoint(0, 0)), cardWidget->size());
    // True in a square of 8 by 8 points at each corner. QRect::right() is the last column inside,
    // so in a card 100 wide from x = 0 the columns 0 to 7 and 92 to 99 qualify, and the same goes
    // for rows; (3, 50) is on an edge but in no corner. Points left of or above the card give
    // negative differences and could pass as well, so ask only about points within it.
    const auto inCorner = [&cardRect](const QPoint &point) {
        return (point.x() - cardRect.left() < kCardRadius || cardRect.right() - point.x() < kCardRadius)
               && (point.y() - cardRect.top() < kCardRadius || cardRect.bottom() - point.y() < kCardRadius);
    };
    QList<QPoint> black;
    for (const QPoint &point : test::unpaintedPoints(window)) {
        // Within the card an unpainted point counts unless it lies in a corner. Outside it, the
        // point counts unless the row declares the surroundings see-through, as for StatusPanel.
        if (cardRect.contains(point) ? !inCorner(point) : !cardOnly)
            black.append(point);
    }
    // The message may be built even when the check passes; value(0) then gives a default point,
    // where first() would need a non-empty list.
    QVERIFY2(black.isEmpty(), qPrintable(QStringLiteral("%1 points unpainted, the first at (%2, %3) of %4 x %5")
                                             .arg(black.size())
                                             .arg(black.value(0).x())
                                             .arg(black.value(0).y())
                                             .arg(window->width())
                                             .arg(window->height())));
    // Taking the most common colour leaves text, icons and borders out of account, as long as the
    // background covers more points than any other single colour. Only the card is grabbed, so its
    // surroundings have no say.
    QCOMPARE(test::mostCommonColour(cardWidget->grab().toImage()), expected);
}

QM_TEST_WIDGETS_MAIN(tst_TranslucentWindows)
#include "tst_TranslucentWindows.moc"
