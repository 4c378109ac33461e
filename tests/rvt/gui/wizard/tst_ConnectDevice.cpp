// SPDX-License-Identifier: MIT
// The configuration wizard's connect-device page on the process's gadget register: the
// double knock that makes a gadget advertise, two gadgets advertising at once, the 25 s
// limit on the test clock, and a connection that comes after the page gave up on it, made
// by our simulated gadget over a pty.
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/gui/wizard/configuration/ConnectDevice.h"

#include "HbHardware/HbGadgetManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "tessaron/TessaronRig.h"

#include <QAbstractButton>
#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using rvt::gui::wizard::configuration::ConnectDevice;

namespace {

const QString kInstructions = QStringLiteral("Knock twice on your workstation to activate the sensor. If nothing "
                                             "happens try double-tapping on the sensor directly.");
const QString kConnecting = QStringLiteral("Connecting to sensor.");
const QString kAgain = QStringLiteral("Please knock or double tap again.");
const QString kConnected = QStringLiteral("Sensor successfully connected. Click Next to continue.");
constexpr int kConnectLimit = 25000;
constexpr int kSerialPoll = 2000;

const QString kKnocked = QStringLiteral("C0:FF:EE:00:00:01");
const QString kOther = QStringLiteral("C0:FF:EE:00:00:02");

// A gadget heard over Bluetooth LE; after a double knock its advertisement says so.
HbGadgetInfo heard(const QString &address, bool knocked)
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), QStringLiteral("gadget"), 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    info.setManufacturerData(HbGadgetInfo::kCompanyIdentifier,
                             QByteArray::fromHex(knocked ? "0100008000" : "0100000000"));
    return HbGadgetInfo(info);
}

// What the Bluetooth LE scan reports: its complete list each time.
void hear(const QList<HbGadgetInfo> &gadgets)
{
    HbGadgetManager_::instance()->onBluetoothDiscoveryUpdate(gadgets);
}

// The page's look: its text and which of its three pictures shows.
QString look(const ConnectDevice *page)
{
    QString shown;
    if (page->tapContainer()->isVisible())
        shown += QStringLiteral(" [tap]");
    if (page->loadingContainer()->isVisible())
        shown += QStringLiteral(" [loading]");
    if (page->successContainer()->isVisible())
        shown += QStringLiteral(" [success]");
    return page->statusLabel()->text() + shown;
}

} // namespace

class tst_ConnectDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doubleKnockConnects();
    void twoAdvertisingConnectNeither();
    void limitBringsBackTheInstructions();
    void lateConnectionCompletes();
    void otherConnectionDoesNotComplete();

private:
    // The wizard opened on the page; the page's first check has run.
    ConnectDevice *open();
    // Ends a Bluetooth attempt that no adapter here will ever answer.
    static void dropAttempts();

    QTemporaryDir m_overrides;
    std::unique_ptr<HbThemeManager_> m_themes;   // the page's pictures
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    QPointer<rvt::gui::wizard::Configuration> m_wizard;
};

void tst_ConnectDevice::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_themes = std::make_unique<HbThemeManager_>(QStringLiteral(QM_CLIENT_THEMES_FOLDER), m_overrides.path());
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    test::installSerialPorts();   // before the register's first use
    m_clock = std::make_unique<test::ManualClock>();
    // Links not allowed: the link manager then leaves discovered gadgets to the page.
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, false);
    m_desk = std::make_unique<test::FakeDeskOnController>();
    m_desk->setManual(true);
    HbGadgetManager_::instance()->startGadgetDiscovery(false, false);
}

void tst_ConnectDevice::init()
{
    hear({});
    dropAttempts();
    QVERIFY(HbGadgetManager_::instance()->getDiscoveredGadgets().isEmpty());
}

void tst_ConnectDevice::cleanup()
{
    delete m_wizard;
    hear({});
    // Also what a failed test left plugged in.
    test::serialPorts().clear();
    dropAttempts();
    m_clock->advance(kSerialPoll);   // an unplugged gadget is gone from the next poll
    test::TemporaryProfile::current()->noteTestResult();
}

ConnectDevice *tst_ConnectDevice::open()
{
    m_wizard = new rvt::gui::wizard::Configuration;
    m_wizard->setStartId(8);
    m_wizard->show();
    m_clock->advance(1);   // the page checks at the next turn
    return qobject_cast<ConnectDevice *>(m_wizard->currentPage());
}

void tst_ConnectDevice::dropAttempts()
{
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    for (const QString &address : {kKnocked, kOther})
        manager->disconnectFromGadget(test::addressOf(address));
    QTest::qWait(0);   // the ended connections go on the next turn
}

void tst_ConnectDevice::doubleKnockConnects()
{
    hear({heard(kOther, false)});
    ConnectDevice *page = open();
    QVERIFY(page);
    QCOMPARE(look(page), kInstructions + QStringLiteral(" [tap]"));
    QCOMPARE(page->state(), int(ConnectDevice::WAITING));

    // Knocked: the gadget advertises, and the page connects to it.
    hear({heard(kOther, false), heard(kKnocked, true)});
    QCOMPARE(look(page), kConnecting + QStringLiteral(" [loading]"));
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTING));
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    QVERIFY(!manager->isDiscovered(test::addressOf(kKnocked)));   // taken out to connect
    QVERIFY(manager->isDiscovered(test::addressOf(kOther)));
    QVERIFY(!page->isComplete());
    QVERIFY(!m_wizard->button(QWizard::NextButton)->isEnabled());
}

void tst_ConnectDevice::twoAdvertisingConnectNeither()
{
    hear({heard(kKnocked, true), heard(kOther, true)});
    ConnectDevice *page = open();
    QVERIFY(page);
    QCOMPARE(look(page), kAgain + QStringLiteral(" [tap]"));
    QCOMPARE(page->state(), int(ConnectDevice::WAITING));
    // Neither was asked for.
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    QVERIFY(manager->isDiscovered(test::addressOf(kKnocked)));
    QVERIFY(manager->isDiscovered(test::addressOf(kOther)));

    // One of them goes quiet: the other is the one.
    hear({heard(kKnocked, true)});
    QCOMPARE(look(page), kConnecting + QStringLiteral(" [loading]"));
    QVERIFY(!manager->isDiscovered(test::addressOf(kKnocked)));
}

void tst_ConnectDevice::limitBringsBackTheInstructions()
{
    ConnectDevice *page = open();
    QVERIFY(page);
    hear({heard(kKnocked, true)});
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTING));

    // Discovery news while connecting changes nothing.
    hear({heard(kKnocked, true), heard(kOther, true)});
    QCOMPARE(look(page), kConnecting + QStringLiteral(" [loading]"));
    m_clock->advance(kConnectLimit - 1);
    QCOMPARE(look(page), kConnecting + QStringLiteral(" [loading]"));
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTING));
    m_clock->advance(1);
    QCOMPARE(look(page), kInstructions + QStringLiteral(" [tap]"));
    QCOMPARE(page->state(), int(ConnectDevice::WAITING));
    QVERIFY(!page->isComplete());
}

void tst_ConnectDevice::lateConnectionCompletes()
{
    ConnectDevice *page = open();
    QVERIFY(page);
    hear({heard(kKnocked, true)});
    m_clock->advance(kConnectLimit);
    QCOMPARE(page->state(), int(ConnectDevice::WAITING));
    hear({});
    dropAttempts();

    // The same gadget, by cable now: found on the next poll and connected for real.
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kKnocked));
    gadget.plug();
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    m_clock->advance(kSerialPoll);
    QVERIFY(manager->isDiscovered(gadget.address()));
    QCOMPARE(look(page), kInstructions + QStringLiteral(" [tap]"));   // a cable is no knock
    manager->connectToGadget(gadget.address());
    QVERIFY(QTest::qWaitFor([&] { return manager->isConnected(gadget.address()); }, 15000));
    m_clock->advance(1);
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTED));
    QCOMPARE(look(page), kConnected + QStringLiteral(" [success]"));
    QVERIFY(page->isComplete());
    QVERIFY(m_wizard->button(QWizard::NextButton)->isEnabled());

    gadget.unplug();
    manager->disconnectFromGadget(gadget.address());
    QTest::qWait(50);
}

void tst_ConnectDevice::otherConnectionDoesNotComplete()
{
    ConnectDevice *page = open();
    QVERIFY(page);
    hear({heard(kKnocked, true)});
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTING));

    // Another gadget connects meanwhile: not the one the page asked for.
    test::UsbGadget gadget;
    QVERIFY(gadget.start(kOther));
    gadget.plug();
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    m_clock->advance(kSerialPoll);
    manager->connectToGadget(gadget.address());
    QVERIFY(QTest::qWaitFor([&] { return manager->isConnected(gadget.address()); }, 15000));
    m_clock->advance(1);
    QCOMPARE(page->state(), int(ConnectDevice::CONNECTING));
    QCOMPARE(look(page), kConnecting + QStringLiteral(" [loading]"));
    QVERIFY(!page->isComplete());

    gadget.unplug();
    manager->disconnectFromGadget(gadget.address());
    QTest::qWait(50);
}

QM_TEST_WIDGETS_MAIN(tst_ConnectDevice)
#include "tst_ConnectDevice.moc"
