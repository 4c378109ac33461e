// SPDX-License-Identifier: MIT
// The sit-stand prompts under a window manager (openbox on an X server of the test's own):
// the warning pop-up never takes the focus from the user's work, the taking prompt does.
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"

#include "common/FakeDeskOnController.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"

#include <QApplication>
#include <QTest>

using rvt::gui::dialog::Taking;
using rvt::gui::dialog::WarningTaking;

namespace {
bool activate(QWidget *widget)
{
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}
} // namespace

class tst_SitStandPromptFocus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void warningLeavesTheFocus();
    void takingTakesTheFocus();

private:
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    std::unique_ptr<QWidget> m_work;
};

void tst_SitStandPromptFocus::init()
{
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 0);
    m_desk = std::make_unique<test::FakeDeskOnController>();
    m_work = std::make_unique<QWidget>();
    m_work->setWindowTitle(QStringLiteral("Work"));
    m_work->resize(300, 200);
    m_work->show();
    QVERIFY(activate(m_work.get()));
}

void tst_SitStandPromptFocus::cleanup()
{
    m_work.reset();
    m_desk.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandPromptFocus::warningLeavesTheFocus()
{
    WarningTaking warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    QTest::qWait(100);   // room for the window manager to hand the focus over, if it would
    QCOMPARE(QApplication::activeWindow(), m_work.get());
    QVERIFY(!warning.isActiveWindow());
    // Clicked or asked, it still will not be activated.
    warning.activateWindow();
    QTest::qWait(100);
    QVERIFY(!warning.isActiveWindow());
    QVERIFY(warning.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(warning.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

void tst_SitStandPromptFocus::takingTakesTheFocus()
{
    Taking taking;
    taking.show();
    QVERIFY(QTest::qWaitForWindowExposed(&taking));
    taking.activateWindow();
    QTRY_VERIFY(taking.isActiveWindow());
    QVERIFY(taking.hasFocus() || taking.focusWidget());
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_SitStandPromptFocus)
#include "tst_SitStandPromptFocus.moc"
