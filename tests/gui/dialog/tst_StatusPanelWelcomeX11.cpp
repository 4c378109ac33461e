// SPDX-License-Identifier: MIT
// The status panel's welcome balloon on a desktop (openbox on an X server of the test's own)
// with a modal window in its way, as the sit-stand set-up wizard is at a first start: its
// buttons clicked through xdotool as a user's hand would.
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/StatusPanelMachines.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbBalloonToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>

using gui::dialog::StatusPanel;

namespace {
constexpr int kTimeoutMs = 20000;   // a loaded machine: windows may take seconds to come

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The balloon's button, once the balloon is on screen and laid out.
QPushButton *balloonButton(const char *name)
{
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    auto *button = balloon ? balloon->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

bool movePointer(const QPoint &point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
           && QTest::qWaitFor([&point] { return QCursor::pos() == point; }, kTimeoutMs);
}

// A click where the button is on the screen, as a hand would make it: what lies there gets it.
bool clickOn(QPushButton *button)
{
    return movePointer(button->mapToGlobal(button->rect().center()))
           && xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool movePointerAway()
{
    return movePointer(QPoint(5, 1000));
}
} // namespace

class tst_StatusPanelWelcomeX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void balloonWaitsForTheModalWindow();

private:
    // A modal window as the set-up wizard is one, shown over the desktop.
    std::unique_ptr<QDialog> openModalWindow();
    // The balloon with its buttons, shown and ready for clicks.
    bool waitForBalloon();

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_StatusPanelWelcomeX11::initTestCase()
{
    test::initializeStatusPanelMachines();
}

void tst_StatusPanelWelcomeX11::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    m_actions->add(HbAction::SHOW_ONBOARDING);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, false);   // a first start
    store->setSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, true);
    QVERIFY(movePointerAway());
}

void tst_StatusPanelWelcomeX11::cleanup()
{
    HbBalloonToolTip::hideToolTip();
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

std::unique_ptr<QDialog> tst_StatusPanelWelcomeX11::openModalWindow()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("Setup"));
    dialog->resize(500, 400);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get(), kTimeoutMs))
        return nullptr;
    return dialog;
}

bool tst_StatusPanelWelcomeX11::waitForBalloon()
{
    return QTest::qWaitFor([] { return balloonButton("StatusPanelTooltipButtonTour"); }, kTimeoutMs)
           && QTest::qWaitForWindowExposed(HbBalloonToolTip::current(), kTimeoutMs);
}

// At a first start the panel offers the tour and the set-up wizard opens at once, modal: the
// balloon's buttons would look active while the wizard takes every click. The balloon waits
// for it, and comes with working buttons once it has closed.
void tst_StatusPanelWelcomeX11::balloonWaitsForTheModalWindow()
{
    StatusPanel panel(nullptr);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel, kTimeoutMs));
    QVERIFY(waitForBalloon());   // the offer at the first showing

    std::unique_ptr<QDialog> wizard = openModalWindow();
    QVERIFY(wizard);
    // What a user does: reaches for the balloon's button if it is there, then goes through the
    // wizard for longer than the balloon's own time-out.
    if (QPushButton *tour = balloonButton("StatusPanelTooltipButtonTour"))
        QVERIFY(clickOn(tour));
    QVERIFY(movePointerAway());
    m_clock->advanceSeconds(15);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_ONBOARDING), 0);

    wizard.reset();
    QVERIFY(waitForBalloon());
    QVERIFY(clickOn(balloonButton("StatusPanelTooltipButtonLater")));
    QTRY_VERIFY_WITH_TIMEOUT(!HbBalloonToolTip::isToolTipShown(), kTimeoutMs);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_ONBOARDING), 0);

    // Offered again while a modal window is open: it waits the same, and the tour is taken.
    wizard = openModalWindow();
    QVERIFY(wizard);
    panel.onShowTooltip();
    QCoreApplication::processEvents();
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    wizard.reset();
    QVERIFY(waitForBalloon());
    QVERIFY(clickOn(balloonButton("StatusPanelTooltipButtonTour")));
    QTRY_VERIFY_WITH_TIMEOUT(!HbBalloonToolTip::isToolTipShown(), kTimeoutMs);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_ONBOARDING), 1);
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_StatusPanelWelcomeX11)
#include "tst_StatusPanelWelcomeX11.moc"
