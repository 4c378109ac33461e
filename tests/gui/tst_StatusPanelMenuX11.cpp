// SPDX-License-Identifier: MIT
// The status panel's menu on a desktop without a tray (openbox alone on an X server of the
// test's own), its entries clicked through xdotool as a user's hand would: the tray's section,
// the breaks taken again and again from it, and the entries that open or close a window. The
// whole client runs in this process: a click that left a dangling pointer behind ends it here.
#include "app/HbSystemTrayIcon.h"
#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "common/NotificationWindows.h"
#include "common/RecordedLinks.h"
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
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using gui::BreaksController_;
using gui::Controller_;
using gui::dialog::StatusPanel;

namespace {
constexpr int kAllAttributes = 63;
constexpr int kTimeoutMs = 20000;   // a loaded machine: windows may take seconds to come

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool movePointer(const QPoint &point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
           && QTest::qWaitFor([&point] { return QCursor::pos() == point; }, kTimeoutMs);
}

bool click()
{
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

QString windowNames()
{
    QStringList names;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names.append(QString::fromLatin1(window->metaObject()->className()) + u':' + window->objectName());
    }
    return names.join(QStringLiteral(", "));
}

// The pointer onto the widget, then a click once the widget has seen the pointer come and is
// what lies under it (a window the window manager moves meanwhile has the pointer go again).
bool clickOn(QWidget *widget)
{
    for (int attempt = 0; widget && attempt < 3; ++attempt) {
        if (!movePointer(widget->mapToGlobal(widget->rect().center())))
            return false;
        if (QTest::qWaitFor([widget] { return widget->underMouse() && QApplication::widgetAt(QCursor::pos()) == widget; },
                            kTimeoutMs / 4))
            return click();
    }
    return false;
}

// The menu's entry shown with this text, at the top level or in a submenu (then `parent` is
// the submenu's own entry); null when the menu shows none.
QAction *findEntry(QMenu *menu, const QString &text, QAction **parent)
{
    *parent = nullptr;
    for (QAction *action : menu->actions()) {
        if (!action->menu() && action->isVisible() && action->text() == text)
            return action;
    }
    for (QAction *action : menu->actions()) {
        if (!action->menu() || !action->isVisible())
            continue;
        for (QAction *entry : action->menu()->actions()) {
            if (!entry->menu() && entry->isVisible() && entry->text() == text) {
                *parent = action;
                return entry;
            }
        }
    }
    return nullptr;
}

// The pointer onto the entry, on its place on the screen as the menu lays it out; the click
// comes once the menu has marked the entry under the pointer.
bool clickEntry(QMenu *menu, QAction *entry)
{
    const QPoint point = menu->mapToGlobal(menu->actionGeometry(entry).center());
    return movePointer(point)
           && QTest::qWaitFor([menu, entry] { return menu->activeAction() == entry; }, kTimeoutMs) && click();
}

// The break's window on the screen (a break, micro-break or exercise), or null.
QWidget *shownBreakWindow()
{
    BreaksController_ *breaks = BreaksController_::instance();
    for (QWidget *window : std::initializer_list<QWidget *>{breaks->restBreakDialog(), breaks->micropauseDialog(),
                                                            breaks->exerciseDialog()}) {
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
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

    void traySectionOffered();
    void escapeClosesTheMenu();
    void breakEntriesClickedAgainAndAgain_data();
    void breakEntriesClickedAgainAndAgain();
    void suspendThenResume_data();
    void suspendThenResume();
    void reportEntryOpensTheReport();
    void windowEntriesClicked_data();
    void windowEntriesClicked();

private:
    StatusPanel *panel() const { return m_controller->statusPanel(); }
    // The clock moved on in small steps until done() holds, as the client's own timers would
    // run meanwhile; false after the time-out.
    bool advanceUntil(const std::function<bool()> &done, int timeoutMs = kTimeoutMs);
    // The panel's menu opened by a click on its "…" button; null when it did not open.
    QMenu *openMenu();
    // The entry with this text clicked in a freshly opened menu, through its submenu where
    // it is in one; the menu gone afterwards, and the click delivered in full.
    bool clickMenuEntry(const QString &text);
    // The break's windows ended as the user would end them: Ignore clicked where the window
    // offers it, else Postpone, else its close button, until none is left; the exercises are
    // closed.
    bool endBreak();
    // The panel shown and alone on the screen: every other window of the client closed.
    bool panelAlone();
    // The client still answers: the registry's actions all there, a pulse of the machines
    // runs through the controller, and the panel's menu opens again and closes.
    void checkAlive();

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RecordedLinks> m_links;
    Controller_ *m_controller = nullptr;
};

void tst_StatusPanelMenuX11::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    QVERIFY(test::declineSitStandWizard());
    HbSystemTrayIcon_::setAvailabilityProbe([] { return false; });
    m_clock = std::make_unique<test::ManualClock>();
    m_links = std::make_unique<test::RecordedLinks>();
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
    test::TemporaryProfile::current()->noteTestResult();
}

bool tst_StatusPanelMenuX11::advanceUntil(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            m_clock->advance(50);
            return done();
        },
        timeoutMs);
}

QMenu *tst_StatusPanelMenuX11::openMenu()
{
    // A panel the window manager still places may let a click miss: a few tries.
    for (int attempt = 0; attempt < 3 && panel(); ++attempt) {
        auto *button = panel()->findChild<QPushButton *>(QStringLiteral("ButtonMenu"));
        // From off the panel, so that the button sees the pointer come (and takes clicks again).
        if (!button || !movePointer(panel()->frameGeometry().bottomLeft() + QPoint(0, 60)))
            return nullptr;
        if (!clickOn(button))
            continue;
        if (QTest::qWaitFor([this] { return panel()->menu() && panel()->menu()->isVisible(); }, kTimeoutMs / 4)) {
            QMenu *menu = panel()->menu();
            return QTest::qWaitForWindowExposed(menu, kTimeoutMs) ? menu : nullptr;
        }
    }
    return nullptr;
}

bool tst_StatusPanelMenuX11::clickMenuEntry(const QString &text)
{
    const QPointer<QMenu> menu = openMenu();
    if (!menu) {
        qWarning("The panel's menu did not open; shown: %s", qPrintable(windowNames()));
        return false;
    }
    QAction *parent = nullptr;
    QAction *entry = findEntry(menu, text, &parent);
    if (!entry) {
        qWarning("No entry \"%s\" in the panel's menu", qPrintable(text));
        return false;
    }
    QMenu *holder = menu;
    if (parent) {
        // The submenu opens while the pointer rests on its entry.
        holder = parent->menu();
        if (!clickEntry(menu, parent) || !QTest::qWaitFor([holder] { return holder->isVisible(); }, kTimeoutMs)
            || !QTest::qWaitForWindowExposed(holder, kTimeoutMs))
            return false;
    }
    if (!clickEntry(holder, entry))
        return false;
    // The click delivered: the menu closed and deleted with it.
    return QTest::qWaitFor(
        [&menu] {
            deleteLaterNow();
            return !menu;
        },
        kTimeoutMs);
}

bool tst_StatusPanelMenuX11::endBreak()
{
    // A break may change its look (a new window) while it runs; a window that places itself
    // anew may let a click miss: a few rounds at most.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const QPointer<QWidget> window = shownBreakWindow();
        if (!window)
            return true;
        if (window == BreaksController_::instance()->exerciseDialog()) {
            // Not a break: what is asked of it here is only that it opens from the menu.
            window->close();
            advanceUntil([&window] { return !window || !window->isVisible(); }, kTimeoutMs / 4);
            continue;
        }
        if (!QTest::qWaitForWindowExposed(window, kTimeoutMs)) {
            qWarning("The break's window %s was not exposed", qPrintable(window->objectName()));
            return false;
        }
        QWidget *button = nullptr;
        for (const char *name : {"windowsos-close", "ButtonPostpone", "ButtonIgnore"}) {
            auto *candidate = window->findChild<QPushButton *>(QLatin1String(name));
            if (candidate && candidate->isVisible() && candidate->isEnabled())
                button = candidate;
        }
        if (!button) {
            qWarning("No button to end the break in %s", qPrintable(window->objectName()));
            return false;
        }
        if (clickOn(button))
            advanceUntil([&window] { return !window || !window->isVisible(); }, kTimeoutMs / 4);
    }
    qWarning("The break's windows stay: %s", qPrintable(windowNames()));
    return !shownBreakWindow();
}

bool tst_StatusPanelMenuX11::panelAlone()
{
    return advanceUntil([this] {
        if (!panel() || !panel()->isVisible())
            return false;
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (window != panel() && window->isVisible())
                return false;
        }
        return true;
    });
}

void tst_StatusPanelMenuX11::checkAlive()
{
    for (const int id : HbActionManager::instance()->ids())
        QVERIFY2(actionById(id), qPrintable(QString::number(id)));
    QSignalSpy pulses(state::MachineMicropause_::instance(), &HbStateMachine::updated);
    QVERIFY(advanceUntil([&pulses] { return pulses.count() >= 2; }));
    deleteLaterNow();
    // The controller's own pass over the actions, as a pulse that changes a state makes it.
    m_controller->updateAllStates();
    for (const int id : HbActionManager::instance()->ids())
        QVERIFY2(actionById(id), qPrintable(QString::number(id)));
    const QPointer<QMenu> menu = openMenu();
    QVERIFY2(menu, qPrintable(windowNames()));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!menu || !menu->isVisible(), kTimeoutMs);
}

// Without a tray the menu carries the tray's commands: each of them is clicked below, but
// Exit, which would end this process (the client's own test clicks it).
void tst_StatusPanelMenuX11::traySectionOffered()
{
    const QPointer<QMenu> menu = openMenu();
    QVERIFY2(menu, qPrintable(windowNames()));
    for (const int id : {HbAction::SHOW_SETTINGS_FEATURES, HbAction::SHOW_HELP, HbAction::BREAK_ALERTS_DISABLE_30MIN,
                         HbAction::BREAK_ALERTS_DISABLE_60MIN, HbAction::BREAK_ALERTS_DISABLE_120MIN,
                         HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY, HbAction::DOVETREL_EXERCISE_START,
                         HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::DOVETREL_MICROPAUSE_TAKE,
                         HbAction::VIEW_WELLBEING_REPORT_ONLINE, HbAction::QUIT_USER}) {
        QAction *parent = nullptr;
        QVERIFY2(findEntry(menu, actionById(id)->text(), &parent), qPrintable(actionById(id)->text()));
    }
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!menu || !menu->isVisible(), kTimeoutMs);
}

// Escape ends the menu, as it ends the tray's menu or a combo box's list: no new one comes
// while the pointer rests on the button it came from, and the button opens it again.
void tst_StatusPanelMenuX11::escapeClosesTheMenu()
{
    QVERIFY(panelAlone());
    for (int round = 0; round < 2; ++round) {
        const QPointer<QMenu> menu = openMenu();
        QVERIFY2(menu, qPrintable(windowNames()));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QVERIFY(advanceUntil([&menu] {
            deleteLaterNow();
            return !menu;
        }));
        // Five times the rest that opens it from the button, in the client's time.
        const bool reopened = QTest::qWaitFor(
            [this] {
                m_clock->advance(50);
                const QList<QWidget *> windows = QApplication::topLevelWidgets();
                return panel()->menu() || std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                           return qobject_cast<const QMenu *>(window) && window->isVisible();
                       });
            },
            1000);
        QVERIFY2(!reopened, qPrintable(windowNames()));
    }
}

void tst_StatusPanelMenuX11::breakEntriesClickedAgainAndAgain_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("rounds");
    // A reported crash came after two to five breaks taken this way.
    QTest::newRow("Wellbeing break") << int(HbAction::DOVETREL_RESTBREAK_TAKE) << 6;
    QTest::newRow("Micro-break") << int(HbAction::DOVETREL_MICROPAUSE_TAKE) << 6;
    QTest::newRow("Exercise now") << int(HbAction::DOVETREL_EXERCISE_START) << 3;
}

void tst_StatusPanelMenuX11::breakEntriesClickedAgainAndAgain()
{
    QFETCH(int, action);
    QFETCH(int, rounds);
    for (int round = 0; round < rounds; ++round) {
        QVERIFY(panelAlone());
        // The break can be taken again once the last one is over.
        QVERIFY(advanceUntil([action] { return actionById(action)->isEnabled(); }));
        QVERIFY2(clickMenuEntry(actionById(action)->text()), qPrintable(QString::number(round)));
        // The break's window comes.
        QVERIFY2(advanceUntil([] { return shownBreakWindow(); }), qPrintable(windowNames()));
        QVERIFY(endBreak());
        checkAlive();
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_StatusPanelMenuX11::suspendThenResume_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("30 minutes") << int(HbAction::BREAK_ALERTS_DISABLE_30MIN);
    QTest::newRow("1 hour") << int(HbAction::BREAK_ALERTS_DISABLE_60MIN);
    QTest::newRow("2 hours") << int(HbAction::BREAK_ALERTS_DISABLE_120MIN);
    QTest::newRow("rest of the day") << int(HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY);
}

// The reminders suspended from the menu's submenu, then resumed from the entry that takes
// its place.
void tst_StatusPanelMenuX11::suspendThenResume()
{
    QFETCH(int, action);
    auto *dnd = state::MachineDoNotDisturb_::instance();
    QVERIFY(panelAlone());
    QCOMPARE(dnd->currentStateId(), int(StateMachineDoNotDisturbState::USAGE));
    QVERIFY(clickMenuEntry(actionById(action)->text()));
    QVERIFY(advanceUntil([dnd] { return dnd->currentStateId() != StateMachineDoNotDisturbState::USAGE; }));
    checkAlive();
    QTRY_VERIFY_WITH_TIMEOUT(actionById(HbAction::DO_NOT_DISTURB_RESTORE)->isVisible(), kTimeoutMs);
    QVERIFY(clickMenuEntry(actionById(HbAction::DO_NOT_DISTURB_RESTORE)->text()));
    QVERIFY(advanceUntil([dnd] { return dnd->currentStateId() == StateMachineDoNotDisturbState::USAGE; }));
    checkAlive();
}

// The report opens in the browser: the address goes to the desktop's opener.
void tst_StatusPanelMenuX11::reportEntryOpensTheReport()
{
    const QString server = QStringLiteral("https://report.example.test/");
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, server);
    const auto restore = qScopeGuard([] { HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, QString()); });
    m_links->clear();
    QVERIFY(panelAlone());
    QVERIFY(clickMenuEntry(actionById(HbAction::VIEW_WELLBEING_REPORT_ONLINE)->text()));
    QVERIFY(advanceUntil([this] { return !m_links->urls().isEmpty(); }));
    QCOMPARE(m_links->urls(), QList<QUrl>{QUrl(server)});
    checkAlive();
}

void tst_StatusPanelMenuX11::windowEntriesClicked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("action");   // the registered action behind the entry, or -1
    // The same entry clicked twice sets a layout entry back as it was.
    QTest::newRow("Settings") << QString() << int(HbAction::SHOW_SETTINGS_FEATURES);
    QTest::newRow("Help") << QString() << int(HbAction::SHOW_HELP);
    QTest::newRow("Always on top") << QStringLiteral("Always on top") << -1;
    QTest::newRow("Always on top again") << QStringLiteral("Always on top") << -1;
    QTest::newRow("Hide background") << QStringLiteral("Hide background") << -1;
    QTest::newRow("Show background") << QStringLiteral("Show background") << -1;
    QTest::newRow("Reset layout") << QStringLiteral("Reset layout") << -1;
    QTest::newRow("Hide status panel") << QStringLiteral("Hide status panel") << -1;
}

void tst_StatusPanelMenuX11::windowEntriesClicked()
{
    QFETCH(QString, entry);
    QFETCH(int, action);
    if (action >= 0)
        entry = actionById(action)->text();
    QVERIFY(panelAlone());
    QVERIFY(clickMenuEntry(entry));
    if (action >= 0) {
        // The main window opens on the asked screen; closed again.
        QVERIFY(advanceUntil([this] { return m_controller->mainDialog() && m_controller->mainDialog()->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowExposed(m_controller->mainDialog(), kTimeoutMs));
        m_controller->mainDialog()->close();
    } else if (entry == QStringLiteral("Hide status panel")) {
        // Without a tray a notice tells how the panel comes back.
        QVERIFY(advanceUntil([this] { return !panel(); }));
        QVERIFY(advanceUntil([] {
            const QList<QWidget *> windows = QApplication::topLevelWidgets();
            return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                return qobject_cast<const HbNotificationWindow *>(window) && window->isVisible();
            });
        }));
        test::deleteNotificationWindows();
        triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
        QVERIFY(advanceUntil([this] { return panel() && panel()->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowExposed(panel(), kTimeoutMs));
        m_clock->advance(2000);
    } else {
        QVERIFY(advanceUntil([this] { return panel() && panel()->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowExposed(panel(), kTimeoutMs));
    }
    QVERIFY(panelAlone());
    checkAlive();
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_StatusPanelMenuX11)
#include "tst_StatusPanelMenuX11.moc"
