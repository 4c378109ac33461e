// SPDX-License-Identifier: MIT
// The controller and the gadget link manager: a USB gadget simulated on a pty brings the
// tessarons warning while links are not allowed, then the linking dialog when the cloud
// service knows it as not linked; the dialog closes when the gadget goes.
#include "HbHardware/HbGadgetManager.h"
#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "common/NotificationWindows.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "gui/Controller.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationWindow.h"
#include "network/HbSyncController.h"
#include "network/SyncRun.h"
#include "tessaron/HbTessaron.h"
#include "tessaron/TessaronRig.h"

#include <QApplication>
#include <QTest>

#include <memory>

using gui::Controller_;

class tst_ControllerGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gadgetFromTheSimulator();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    Controller_ *m_controller = nullptr;
    test::RegisteredActions m_actions;
};

void tst_ControllerGadget::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    // The cloud run switches sit-stand on.
    QVERIFY(test::declineSitStandWizard());
    // USB gadgets the link manager finds are the simulated ones this list holds.
    test::installSerialPorts();
    m_clock = std::make_unique<test::ManualClock>();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 63);
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    m_controller = Controller_::instance();
    // Putting the settings back changes the configuration, which restarts the client: the
    // restart must neither start this test's binary again nor quit it.
    m_actions.add(HbAction::EXECUTE);
    m_actions.add(HbAction::QUIT);
}

void tst_ControllerGadget::gadgetFromTheSimulator()
{
    // A USB gadget simulated on a pty: the warning while links are not allowed, then the
    // linking dialog when the cloud service knows it as not linked, closed when it goes.
    HbDataStore_ *store = HbDataStore_::instance();
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    const QString address = QStringLiteral("11:22:33:44:55:66");
    const auto dialogs = [this] {
        return m_controller->mainDialog()->findChildren<QWidget *>(QStringLiteral("DialogGadgetLinking")).size();
    };
    test::TestServer *server = test::cloudService();
    QVERIFY(server);
    const QString oldAddress = store->setting<QString>(HbSetting::SYNCHRONIZE_URL);
    const QString oldToken = store->currentState<QString>(HbCurrentState::ACCESS_TOKEN);
    const int oldVersion = store->currentState<int>(HbCurrentState::SERVER_API_VERSION);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    // The link manager's signals as the controller's start connects them.
    HbTessaron_ *tessaron = HbTessaron_::instance();
    QList<QMetaObject::Connection> wiring {
        connect(tessaron, &HbTessaron_::tessaronsNotAllowed, m_controller, &Controller_::onTessaronsNotAllowed),
        connect(tessaron, &HbTessaron_::tessaronsAllowed, m_controller, &Controller_::onTessaronsAllowed),
        connect(tessaron, &HbTessaron_::gadgetLinkStatus, m_controller, &Controller_::onGadgetLinkStatus)};
    test::UsbGadget gadget;
    QVERIFY(gadget.start(address));
    gadget.plug();
    m_clock->advance(2000);   // the next serial poll
    QCOMPARE(notices->countDisplayed(HbNotificationType::TESSARONS_NOT_ALLOWED), 1);

    server->setRules({test::envelopeRule("GET", "/gadget/" + address + "/status", {{"Status", 2}}),
                      test::answerEverything()});
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server->url());
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-5e1a"));
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 2);
    store->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, true);
    emit HbSyncController_::instance()->settingsUpdated();
    QVERIFY(notices->displayedWindows().isEmpty() || notices->displayedWindows().constFirst()->isDismissing());
    QVERIFY(QTest::qWaitFor([&gadget] { return HbTessaron_::instance()->linkedAddress() == gadget.address(); }, 15000));
    QVERIFY(test::finishCloudRun());
    QCOMPARE(dialogs(), 1);

    gadget.unplug();
    HbGadgetManager_::instance()->disconnectFromGadget(gadget.address());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(dialogs(), 0);

    m_clock->advance(HbTessaron_::kConnectTimeout);
    server->setRules({test::answerEverything()});
    store->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, false);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, oldToken);
    store->setSetting(HbSetting::SYNCHRONIZE_URL, oldAddress);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, oldVersion);
    emit HbSyncController_::instance()->settingsUpdated();
    test::deleteNotificationWindows();
    for (const QMetaObject::Connection &connection : wiring)
        disconnect(connection);
}

QM_TEST_WIDGETS_MAIN(tst_ControllerGadget)
#include "tst_ControllerGadget.moc"
