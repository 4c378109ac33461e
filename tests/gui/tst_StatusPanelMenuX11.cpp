// SPDX-License-Identifier: MIT
// The status panel's menu on a desktop without a tray (openbox alone on an X server of the
// test's own), its entries clicked through xdotool as a user's: the tray's section and the
// entries that open or close a window. The whole client runs in this process: a click that
// left a dangling pointer behind would end it here.
#include "app/HbSystemTrayIcon.h"
#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "gui/BreaksController.h"
#include "gui/Controller.h"
#include "gui/dialog/Exercise.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/Micropause.h"
#include "gui/dialog/RestBreak.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbPushButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using gui::BreaksController_;
using gui::Controller_;
using gui::dialog::StatusPanel;

namespace {
constexpr int kAllAttributes = 63;

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The pointer moved to the point, then a click there, as a user's hand would do it.
bool clickAt(const QPoint &point)
{
    if (!xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
        || !QTest::qWaitFor([&point] { return QCursor::pos() == point; }))
        return false;
    QTest::qWait(100);   // the move is delivered before the click
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool clickOn(const QWidget *widget)
{
    return widget && clickAt(widget->mapToGlobal(widget->rect().center()));
}

void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class tst_StatusPanelMenuX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void trayEntriesClicked_data();
    void trayEntriesClicked();
    void windowEntriesClicked_data();
    void windowEntriesClicked();

private:
    StatusPanel *panel() const { return m_controller->statusPanel(); }
    // The panel's menu opened by a click on its "…" button; null when it did not open.
    QMenu *openMenu();
    // A click on the menu's entry, found by its text in the menu or one of its submenus.
    bool clickEntry(QMenu *menu, const QString &text);
    // The client still answers: the registry's actions are there, the panel's menu opens
    // again and closes, and a pulse of the machines runs through every action.
    void checkAlive();

    std::unique_ptr<test::ManualClock> m_clock;
    Controller_ *m_controller = nullptr;
};

void tst_StatusPanelMenuX11::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    QVERIFY(test::declineSitStandWizard());
    HbSystemTrayIcon_::setAvailabilityProbe([] { return false; });
    m_clock = std::make_unique<test::ManualClock>();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, kAllAttributes);
    store->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    m_controller = Controller_::instance();
    HbSystemSignals_::instance()->setForcedDesktopRemote(false);
    HbSystemSignals_::instance()->onCheckDesktopType();
    m_controller->updateFromModuleAttributes();
    triggerAction(HbAction::DISPLAY_STATUSPANEL);
    m_clock->advance(1000);
    QVERIFY(panel());
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    // Placed and sized for good before the pointer goes to its button.
    m_clock->advance(2000);
    QApplication::processEvents();
}

void tst_StatusPanelMenuX11::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(window) && window->isVisible())
            window->close();
    }
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    test::TemporaryProfile::current()->noteTestResult();
}

QMenu *tst_StatusPanelMenuX11::openMenu()
{
    if (!panel())
        return nullptr;
    const QPushButton *button = panel()->findChild<QPushButton *>(QStringLiteral("ButtonMenu"));
    if (!button || !clickOn(button))
        return nullptr;
    if (!QTest::qWaitFor([this] { return panel()->menu() && panel()->menu()->isVisible(); }))
        return nullptr;
    QMenu *menu = panel()->menu();
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

bool tst_StatusPanelMenuX11::clickEntry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text && action->isVisible() && !action->menu())
            return clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
    }
    for (QAction *action : menu->actions()) {
        QMenu *sub = action->menu();
        if (!sub || !action->isVisible())
            continue;
        const bool inside = std::any_of(sub->actions().cbegin(), sub->actions().cend(),
                                        [&text](const QAction *entry) { return entry->text() == text; });
        if (!inside)
            continue;
        // The submenu opens while the pointer rests on its entry.
        if (!clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()))
            || !QTest::qWaitFor([sub] { return sub->isVisible(); }))
            return false;
        return clickEntry(sub, text);
    }
    return false;
}

void tst_StatusPanelMenuX11::checkAlive()
{
    for (const int id : HbActionManager::instance()->ids())
        QVERIFY2(actionById(id), qPrintable(QString::number(id)));
    m_clock->advance(1000);
    QApplication::processEvents();
    deleteLaterNow();
    for (const int id : HbActionManager::instance()->ids())
        QVERIFY2(actionById(id), qPrintable(QString::number(id)));
    if (!panel()) {
        triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
        m_clock->advance(1);
        QVERIFY(panel());
        QVERIFY(QTest::qWaitForWindowExposed(panel()));
        m_clock->advance(2000);
    }
    QPointer<QMenu> menu = openMenu();
    QVERIFY(menu);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!menu || !menu->isVisible());
}

void tst_StatusPanelMenuX11::trayEntriesClicked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("rounds");
    // A few rounds: each left the registry's weak reference one count lower.
    QTest::newRow("Wellbeing break") << QStringLiteral("Wellbeing break") << 4;
    QTest::newRow("Micro-break") << QStringLiteral("Micro-break") << 4;
    QTest::newRow("Exercise now") << QStringLiteral("Exercise now") << 2;
}

void tst_StatusPanelMenuX11::trayEntriesClicked()
{
    QFETCH(QString, entry);
    QFETCH(int, rounds);
    BreaksController_ *breaks = BreaksController_::instance();
    for (int round = 0; round < rounds; ++round) {
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QVERIFY2(clickEntry(menu, entry), qPrintable(entry));
        // The break's window comes; its Ignore (or close) clicked as the user would.
        QWidget *window = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            m_clock->advance(50);
            if (breaks->restBreakDialog() && breaks->restBreakDialog()->isVisible())
                window = breaks->restBreakDialog();
            else if (breaks->micropauseDialog() && breaks->micropauseDialog()->isVisible())
                window = breaks->micropauseDialog();
            else if (breaks->exerciseDialog() && breaks->exerciseDialog()->isVisible())
                window = breaks->exerciseDialog();
            return window != nullptr;
        }));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Ignore where the window offers it, else Postpone; an exercise just closes.
        QPushButton *ignore = nullptr;
        for (const char *name : {"ButtonPostpone", "ButtonIgnore"}) {
            QPushButton *button = window->findChild<QPushButton *>(QLatin1String(name));
            if (button && button->isVisible() && button->isEnabled())
                ignore = button;
        }
        QPointer<QWidget> guard = window;
        if (ignore)
            QVERIFY(clickOn(ignore));
        else
            window->close();
        QVERIFY(QTest::qWaitFor([&] {
            m_clock->advance(50);
            return !guard || !guard->isVisible();
        }));
        checkAlive();
    }
}

void tst_StatusPanelMenuX11::windowEntriesClicked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Preferences") << QStringLiteral("Preferences");
    QTest::newRow("Always on top") << QStringLiteral("Always on top");
    QTest::newRow("Reset layout") << QStringLiteral("Reset layout");
    QTest::newRow("Hide status panel") << QStringLiteral("Hide status panel");
}

void tst_StatusPanelMenuX11::windowEntriesClicked()
{
    QFETCH(QString, entry);
    QMenu *menu = openMenu();
    QVERIFY(menu);
    QVERIFY2(clickEntry(menu, entry), qPrintable(entry));
    m_clock->advance(1);
    QApplication::processEvents();
    if (entry == QStringLiteral("Settings")) {
        QTRY_VERIFY(m_controller->mainDialog()->isVisible());
        m_controller->mainDialog()->close();
    } else if (entry == QStringLiteral("Hide status panel")) {
        QTRY_VERIFY(!panel());
    } else {
        QTRY_VERIFY(panel() && panel()->isVisible());
    }
    checkAlive();
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_StatusPanelMenuX11)
#include "tst_StatusPanelMenuX11.moc"
