// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {
const QString kCategory = QStringLiteral("gui.ActionManager");
}

// Stands in for the GUI controller: receives the actions' triggers.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int triggered = 0;
public slots:
    void onActionTest() { ++triggered; }
};

class tst_HbActionManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registryIsOneSingletonPerType();
    void laterInsertReplaces();
    void unknownIdIsNull();
    void deletedActionIsForgotten();
    void createActionConnectsReceiver();
    void createUntitledAction();
    void showAndHide();
    void showAndHideUnknownIdChangeNothing();
    void triggerEnabled();
    void triggerDisabledOrUnknownIsSilent();
    void triggerLaterRunsFromEventLoop();
    void triggerLaterUnknownLogsDecimalId();
    void triggerLaterDisabledLogsKey();
    void triggerLaterDisabledMeanwhileDoesNothing();

private:
    QAction *registerAction(int id);

    Receiver *m_receiver = nullptr;
    QList<int> m_recorded;
};

void tst_HbActionManager::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbActionManager::init()
{
    m_receiver = new Receiver;
    m_recorded.clear();
    setActionDiagnosticsHook([this](int id) { m_recorded.append(id); });
}

void tst_HbActionManager::cleanup()
{
    setActionDiagnosticsHook({});
    // The registry never owns its actions: the receiver's death takes them away.
    for (const int id : HbActionManager::instance()->ids())
        HbActionManager::instance()->insert(id, nullptr);
    delete m_receiver;
    m_receiver = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

QAction *tst_HbActionManager::registerAction(int id)
{
    QAction *action = createAction(QStringLiteral("Test"), m_receiver, SLOT(onActionTest()));
    HbActionManager::instance()->insert(id, action);
    return action;
}

void tst_HbActionManager::registryIsOneSingletonPerType()
{
    QCOMPARE(HbActionManager::instance(), HbManager<QAction *>::instance());
    QVERIFY(static_cast<void *>(HbManager<QString>::instance()) != static_cast<void *>(HbActionManager::instance()));
}

void tst_HbActionManager::laterInsertReplaces()
{
    QAction *first = registerAction(7);
    QAction *second = registerAction(7);
    QVERIFY(first != second);
    QCOMPARE(actionById(7), second);
    QCOMPARE(HbActionManager::instance()->item(7), second);
}

void tst_HbActionManager::unknownIdIsNull()
{
    QCOMPARE(actionById(4711), nullptr);
    HbManager<QString> images;
    QCOMPARE(images.item(1), QString());
    images.insert(1, QStringLiteral("a.svg"));
    QCOMPARE(images.item(1), QStringLiteral("a.svg"));
}

void tst_HbActionManager::deletedActionIsForgotten()
{
    // An action that dies with its receiver must not be reached through the registry.
    const test::LogReader log;
    delete registerAction(HbAction::EXECUTE);
    QVERIFY(actionById(HbAction::EXECUTE) == nullptr);
    QVERIFY(HbActionManager::instance()->item(HbAction::EXECUTE) == nullptr);
    showAction(HbAction::EXECUTE);
    hideAction(HbAction::EXECUTE);
    triggerAction(HbAction::EXECUTE);
    triggerActionLater(HbAction::EXECUTE, 1);
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Action manager does not have an action id [55]")});
    QVERIFY(m_recorded.isEmpty());
}

void tst_HbActionManager::createActionConnectsReceiver()
{
    const QString icon = QFINDTESTDATA("data/icon.png");
    QAction *action = createAction(icon, QStringLiteral("Dashboard"), m_receiver, "1onActionTest ()");
    QCOMPARE(action->parent(), m_receiver);
    QCOMPARE(action->text(), QStringLiteral("Dashboard"));
    QVERIFY(!action->icon().isNull());
    action->trigger();
    QCOMPARE(m_receiver->triggered, 1);
    QVERIFY(createAction(QStringLiteral("Plain"), m_receiver, SLOT(onActionTest()))->icon().isNull());
}

void tst_HbActionManager::createUntitledAction()
{
    QAction *action = ::createUntitledAction(m_receiver, SLOT(onActionTest()));
    QVERIFY(action->text().isEmpty());
    QCOMPARE(action->parent(), m_receiver);
    action->trigger();
    QCOMPARE(m_receiver->triggered, 1);
}

void tst_HbActionManager::showAndHide()
{
    QAction *action = registerAction(HbAction::REMOTE_DESKTOP_ON);
    hideAction(HbAction::REMOTE_DESKTOP_ON);
    QVERIFY(!action->isVisible());
    showAction(HbAction::REMOTE_DESKTOP_ON);
    QVERIFY(action->isVisible());
    action->setEnabled(false);
    showAction(HbAction::REMOTE_DESKTOP_ON);
    QVERIFY(!action->isEnabled());
}

void tst_HbActionManager::showAndHideUnknownIdChangeNothing()
{
    const test::LogReader log;
    showAction(999);
    hideAction(999);
    QVERIFY(HbActionManager::instance()->item(999) == nullptr);
    QVERIFY(log.newMessages(kCategory).isEmpty());
}

void tst_HbActionManager::triggerEnabled()
{
    registerAction(HbAction::EXECUTE);
    triggerAction(HbAction::EXECUTE);
    QCOMPARE(m_receiver->triggered, 1);
    QCOMPARE(m_recorded, QList<int>{HbAction::EXECUTE});
}

void tst_HbActionManager::triggerDisabledOrUnknownIsSilent()
{
    const test::LogReader log;
    registerAction(HbAction::EXECUTE)->setEnabled(false);
    triggerAction(HbAction::EXECUTE);
    triggerAction(999);
    QCOMPARE(m_receiver->triggered, 0);
    QVERIFY(m_recorded.isEmpty());
    QVERIFY(log.newMessages(kCategory).isEmpty());
}

void tst_HbActionManager::triggerLaterRunsFromEventLoop()
{
    test::ManualClock clock;
    registerAction(HbAction::REMOTE_DESKTOP_ON);
    triggerActionLater(HbAction::REMOTE_DESKTOP_ON, 0);
    QCOMPARE(m_receiver->triggered, 0);
    // Recorded when scheduled, not when it fires.
    QCOMPARE(m_recorded, QList<int>{HbAction::REMOTE_DESKTOP_ON});
    clock.advance(1);
    QCOMPARE(m_receiver->triggered, 1);
    QCOMPARE(m_recorded.size(), 1);
}

void tst_HbActionManager::triggerLaterUnknownLogsDecimalId()
{
    const test::LogReader log;
    triggerActionLater(999, 5);
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Action manager does not have an action id [999]")});
    QVERIFY(m_recorded.isEmpty());
}

void tst_HbActionManager::triggerLaterDisabledLogsKey()
{
    test::ManualClock clock;
    const test::LogReader log;
    registerAction(HbAction::REMOTE_DESKTOP_ON)->setEnabled(false);
    triggerActionLater(HbAction::REMOTE_DESKTOP_ON, 1);
    clock.advance(10);
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Action id [REMOTE_DESKTOP_ON] is disabled")});
    QCOMPARE(m_receiver->triggered, 0);
    QVERIFY(m_recorded.isEmpty());
}

void tst_HbActionManager::triggerLaterDisabledMeanwhileDoesNothing()
{
    test::ManualClock clock;
    QAction *action = registerAction(HbAction::EXECUTE);
    triggerActionLater(HbAction::EXECUTE, 500);
    clock.advance(499);
    action->setEnabled(false);
    clock.advance(1);
    QCOMPARE(m_receiver->triggered, 0);
    QCOMPARE(m_recorded, QList<int>{HbAction::EXECUTE});
}

QM_TEST_WIDGETS_MAIN(tst_HbActionManager)
#include "tst_HbActionManager.moc"
