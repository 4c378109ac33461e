// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeviceIdRecord.h"
#include "platform/HbInputScripted.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Step = HbInputBackend::Step;
using Hotkey = HbInputScripted::Hotkey;
Q_DECLARE_METATYPE(HbInputBackend::Step)
Q_DECLARE_METATYPE(HbInputScripted::Hotkey)
Q_DECLARE_METATYPE(HbInputBackend::Record)

namespace {

const QString kCategory = QStringLiteral("recorder.listener.Device");
constexpr int Up = HbRecorderEventButtonState::UP;
constexpr int Down = HbRecorderEventButtonState::DOWN;

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

QString ownKey()
{
    return HbEnvironment_::instance()->deviceId();
}

void insertDevice(int id, const QString &name, const QString &description = QStringLiteral(""))
{
    const auto row = HbDataStore_::createRecord<HbDeviceIdRecord>();
    row->setId(id);
    row->setName(name);
    row->setDescription(description);
    store()->insertRecord(row);
    QVERIFY(row->valid);
}

QSharedPointer<HbDeviceIdRecord> storedDevice(const QString &name)
{
    return store()->selectRecord<HbDeviceIdRecord>(QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), name}});
}

// Id -> name of every ComputerUseApplications row.
QMap<int, QString> applicationRows()
{
    QMap<int, QString> rows;
    const auto records = store()->selectRecords<HbComputerUseApplicationRecord>(QString());
    for (const auto &record : std::as_const(*records))
        rows.insert(record->id(), record->name());
    return rows;
}

} // namespace

// Raw input becomes events; the DeviceIds row and the application index; the hotkey.
class tst_HbRecorderListenerDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Device row
    void deviceRow_data();
    void deviceRow();
    void deviceIdSharedWithDataStore();
    void findOrAddDeviceId();

    // Application index
    void emptyTableGivesEmptyNameEntry();
    void knownApplicationIsReused();
    void deletedIdsAreReused();
    void foregroundProcessIsCached();
    void reusedProcessIdIsAnotherProgram();
    void processCacheIsBounded();
    void unreadableProcessCountsAsEmptyName();
    void executableNameIsStoredAsGiven();

    // Capture
    void startAndStopLog();
    void secondStartOnlyTraces();
    void startFailures_data();
    void startFailures();
    void withoutGlobalInputLogsOnce();
    void inputEventsCarryContext();
    void keyPressAndRelease();
    void injectedInput_data();
    void injectedInput();
    void mouseButtons_data();
    void mouseButtons();
    void nothingBeforeStart();
    void keysAreNeverLogged();

    // Key names and hotkey
    void keyNames_data();
    void keyNames();
    void nameFromVirtualKey_data();
    void nameFromVirtualKey();
    void splitHotkey_data();
    void splitHotkey();
    void isValidHotkey_data();
    void isValidHotkey();
    void registerHotkey_data();
    void registerHotkey();
    void emptyTextUnregisters();
    void hotkeyBeforeStartIsDropped();
    void refusedHotkeyIsSilent();
    void hotkeySignal();
    void stopReleasesHotkey();

private:
    void create();
    HbRecorderListenerDevice *listener() const { return m_recorder->deviceListener(); }
    HbRecorderEventDevicePtr lastEvent(const QSignalSpy &spy) const
    {
        return spy.constLast().first().value<HbRecorderEventPtr>().dynamicCast<HbRecorderEventDevice>();
    }

    std::unique_ptr<HbRecorder_> m_recorder;
    HbInputScripted *m_input = nullptr;   // owned by the device listener
    test::LogReader m_log;
};

void tst_HbRecorderListenerDevice::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbRecorderListenerDevice::init()
{
    // A fresh file for every test: the listener reads both registries when it is made.
    store()->close();
    QFile::remove(store()->databasePath());
    m_log.mark();
}

void tst_HbRecorderListenerDevice::cleanup()
{
    m_recorder.reset();
    m_input = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbRecorderListenerDevice::create()
{
    auto input = std::make_unique<HbInputScripted>();
    m_input = input.get();
    m_recorder = std::make_unique<HbRecorder_>(std::move(input));
}

// ---------------------------------------------------------------------------------------
// Device row

void tst_HbRecorderListenerDevice::deviceRow_data()
{
    QTest::addColumn<QList<int>>("otherIds");
    QTest::addColumn<int>("ownId");       // 0: this computer has no row yet
    QTest::addColumn<int>("expected");

    QTest::newRow("empty table") << QList<int>() << 0 << 1;
    QTest::newRow("two other computers") << QList<int>{1, 2} << 0 << 3;
    // Counting rows would give 3 and clash with the other computer's row.
    QTest::newRow("ids with a gap") << QList<int>{1, 3} << 0 << 4;
    QTest::newRow("known computer") << QList<int>{1, 2} << 5 << 5;
}

void tst_HbRecorderListenerDevice::deviceRow()
{
    QFETCH(QList<int>, otherIds);
    QFETCH(int, ownId);
    QFETCH(int, expected);

    for (int id : std::as_const(otherIds))
        insertDevice(id, QStringLiteral("other %1").arg(id), QStringLiteral("theirs"));
    if (ownId > 0)
        insertDevice(ownId, ownKey(), QStringLiteral("as of an older start"));

    create();
    QCOMPARE(listener()->deviceId(), expected);
    const auto row = storedDevice(ownKey());
    QVERIFY(row->valid);
    QCOMPARE(row->id(), expected);
    QCOMPARE(row->description(), HbEnvironment_::instance()->deviceInfoJson());
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), otherIds.size() + 1);
    for (int id : std::as_const(otherIds))
        QCOMPARE(storedDevice(QStringLiteral("other %1").arg(id))->description(), QStringLiteral("theirs"));
}

void tst_HbRecorderListenerDevice::deviceIdSharedWithDataStore()
{
    insertDevice(2, QStringLiteral("other"));
    create();
    store()->loadDeviceId();
    QCOMPARE(store()->deviceId(), listener()->deviceId());
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 2);
}

void tst_HbRecorderListenerDevice::findOrAddDeviceId()
{
    insertDevice(7, QStringLiteral("other"));
    create();
    const int own = listener()->deviceId();
    QCOMPARE(own, 8);
    QCOMPARE(listener()->findOrAddDeviceId(QStringLiteral("other")), 7);
    QCOMPARE(listener()->findOrAddDeviceId(ownKey()), own);
    QCOMPARE(listener()->findOrAddDeviceId(QStringLiteral("new key")), 9);
    QCOMPARE(listener()->findOrAddDeviceId(QStringLiteral("new key")), 9);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 3);
}

// ---------------------------------------------------------------------------------------
// Application index

void tst_HbRecorderListenerDevice::emptyTableGivesEmptyNameEntry()
{
    store()->deleteRecords<HbComputerUseApplicationRecord>(QString());
    create();
    QCOMPARE(applicationRows(), (QMap<int, QString>{{1, QString()}}));
    QCOMPARE(listener()->findOrAddApplication(QString(), QString())->id(), 1);
    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("editor"), QString())->id(), 2);
}

void tst_HbRecorderListenerDevice::knownApplicationIsReused()
{
    create();
    const auto first = listener()->findOrAddApplication(QStringLiteral("editor"), QString());
    QCOMPARE(first->id(), 2);
    QCOMPARE(first->name(), QStringLiteral("editor"));
    QVERIFY(first->description().isEmpty());
    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("editor"), QString()), first);

    // A new listener finds it in the table.
    m_recorder.reset();
    create();
    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("editor"), QString())->id(), 2);
    QCOMPARE(applicationRows().size(), 2);
}

void tst_HbRecorderListenerDevice::deletedIdsAreReused()
{
    create();
    for (const char *name : {"two", "three", "four"})
        listener()->findOrAddApplication(QString::fromLatin1(name), QString());
    store()->deleteRecords<HbComputerUseApplicationRecord>(QStringLiteral("Id IN (2, 3)"));

    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("five"), QString())->id(), 2);
    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("six"), QString())->id(), 3);
    QCOMPARE(listener()->findOrAddApplication(QStringLiteral("four"), QString())->id(), 4);
    QCOMPARE(applicationRows(), (QMap<int, QString>{{1, QString()},
                                                     {2, QStringLiteral("five")},
                                                     {3, QStringLiteral("six")},
                                                     {4, QStringLiteral("four")}}));
}

void tst_HbRecorderListenerDevice::foregroundProcessIsCached()
{
    create();
    m_input->setExecutablePath(4100, QStringLiteral("/usr/bin/editor"));
    m_input->setExecutablePath(4200, QStringLiteral("/opt/other/editor"));
    m_input->setForeground(4100);
    QCOMPARE(listener()->foregroundApplicationId(), 2);
    QCOMPARE(listener()->foregroundApplicationId(), 2);
    QCOMPARE(m_input->executableLookups(), 1);

    // Another process of the same program is the same application.
    m_input->setForeground(4200);
    QCOMPARE(listener()->foregroundApplicationId(), 2);
    QCOMPARE(m_input->executableLookups(), 2);
    QCOMPARE(applicationRows().value(2), QStringLiteral("editor"));

    // A reload forgets the processes.
    listener()->loadApplications();
    QCOMPARE(listener()->foregroundApplicationId(), 2);
    QCOMPARE(m_input->executableLookups(), 3);
}

void tst_HbRecorderListenerDevice::reusedProcessIdIsAnotherProgram()
{
    create();
    m_input->setExecutablePath(4100, QStringLiteral("/usr/bin/editor"));
    m_input->setProcessStartTime(4100, 1000);
    m_input->setForeground(4100);
    const int editor = listener()->foregroundApplicationId();
    QCOMPARE(applicationRows().value(editor), QStringLiteral("editor"));

    // The editor ended and a mail program got its id.
    m_input->setExecutablePath(4100, QStringLiteral("/usr/bin/mail"));
    m_input->setProcessStartTime(4100, 2500);
    const int mail = listener()->foregroundApplicationId();
    QVERIFY(mail != editor);
    QCOMPARE(applicationRows().value(mail), QStringLiteral("mail"));
    QCOMPARE(listener()->foregroundApplicationId(), mail);
    QCOMPARE(m_input->executableLookups(), 2);
}

void tst_HbRecorderListenerDevice::processCacheIsBounded()
{
    create();
    m_input->setExecutablePath(5000, QStringLiteral("/usr/bin/first"));
    m_input->setForeground(5000);
    listener()->foregroundApplicationId();
    // A long day of short-lived programs: the cache does not keep them all.
    for (quint32 id = 5001; id <= 6000; ++id) {
        m_input->setExecutablePath(id, QStringLiteral("/usr/bin/tool"));
        m_input->setForeground(id);
        listener()->foregroundApplicationId();
    }
    QCOMPARE(m_input->executableLookups(), 1001);
    m_input->setForeground(5000);
    QCOMPARE(applicationRows().value(listener()->foregroundApplicationId()), QStringLiteral("first"));
    QCOMPARE(m_input->executableLookups(), 1002);
}

void tst_HbRecorderListenerDevice::unreadableProcessCountsAsEmptyName()
{
    create();
    m_input->setForeground(4300);   // no path: cannot be read
    QCOMPARE(listener()->foregroundApplicationId(), 1);
    m_input->setForeground(0);      // no window in front: not looked up at all
    QCOMPARE(listener()->foregroundApplicationId(), 1);
    QCOMPARE(m_input->executableLookups(), 1);
    QCOMPARE(applicationRows().size(), 1);
}

void tst_HbRecorderListenerDevice::executableNameIsStoredAsGiven()
{
    create();
    const QString name = QStringLiteral("it's'); DROP TABLE DeviceIds; --");
    m_input->setExecutablePath(4400, QStringLiteral("/tmp/") + name);
    m_input->setForeground(4400);
    const int id = listener()->foregroundApplicationId();
    QCOMPARE(applicationRows().value(id), name);
    QVERIFY(storedDevice(ownKey())->valid);
    QVERIFY(m_log.newMessages(kCategory).contains(QStringLiteral("Add process to appliction index => [%1] %2").arg(id).arg(name)));
}

// ---------------------------------------------------------------------------------------
// Capture

void tst_HbRecorderListenerDevice::startAndStopLog()
{
    create();
    m_log.mark();
    listener()->setEnabled(true);
    QVERIFY(m_input->isStarted());
    listener()->setEnabled(false);
    QVERIFY(!m_input->isStarted());
    QCOMPARE(m_input->unregisterCount(), 1);
    QCOMPARE(m_log.newMessages(kCategory),
             (QStringList{QStringLiteral("HbRecorderListenerDevice::start ()"), QStringLiteral("Starting recorder."),
                          QStringLiteral("Registering message window."), QStringLiteral("Creating message window."),
                          QStringLiteral("Registering input devices."), QStringLiteral("HbRecorderListenerDevice::stop ()"),
                          QStringLiteral("Stopping recorder."), QStringLiteral("Removing message window.")}));
}

void tst_HbRecorderListenerDevice::secondStartOnlyTraces()
{
    create();
    listener()->start();
    m_log.mark();
    listener()->start();
    QCOMPARE(m_log.newMessages(kCategory), QStringList{QStringLiteral("HbRecorderListenerDevice::start ()")});
    QCOMPARE(m_input->startCount(), 1);

    // A second recorder cannot take capture over while the first holds it.
    auto otherInput = std::make_unique<HbInputScripted>();
    HbInputScripted *other = otherInput.get();
    HbRecorder_ second(std::move(otherInput));
    second.start();
    second.deviceListener()->setEnabled(false);
    QCOMPARE(other->startCount(), 0);
    QVERIFY(m_input->isStarted());
}

void tst_HbRecorderListenerDevice::startFailures_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("windowOpen");

    QTest::newRow("window class") << Step::WindowClass
                                  << QStringLiteral("Error registering message window class HB_RECORDER_WINDOW. Error code 1410.")
                                  << false;
    QTest::newRow("window") << Step::Window
                            << QStringLiteral("Error creating message window HB_RECORDER_WINDOW. Error code 1410.")
                            << false;
    QTest::newRow("devices") << Step::Devices << QStringLiteral("Error registering RawInput devices. Error code 1410.")
                             << true;
}

void tst_HbRecorderListenerDevice::startFailures()
{
    QFETCH(Step, step);
    QFETCH(QString, error);
    QFETCH(bool, windowOpen);

    create();
    m_input->failStartAt(step, 1410);
    m_log.mark();
    listener()->start();
    const QStringList started = m_log.newMessages(kCategory);
    QCOMPARE(started.constLast(), error);
    QVERIFY(m_log.newLines().filter(QStringLiteral("[ERROR] [recorder.listener.Device] ") + error).size() == 1);

    // Capture stays taken: only a stop lets start try again.
    listener()->start();
    QCOMPARE(m_input->startCount(), 1);

    listener()->registerHotkey(QStringLiteral("F8"));
    QCOMPARE(m_input->hotkeys().contains(1), windowOpen);

    m_log.mark();
    listener()->stop();
    QCOMPARE(m_log.newMessages(kCategory).contains(QStringLiteral("Removing message window.")), windowOpen);
    QCOMPARE(m_input->stopCount(), windowOpen ? 1 : 0);

    m_input->failStartAt(Step::None);
    listener()->start();
    QCOMPARE(m_input->startCount(), 2);
    QVERIFY(m_input->isStarted());
}

void tst_HbRecorderListenerDevice::withoutGlobalInputLogsOnce()
{
    const QString warning = QStringLiteral("Global input is unavailable: keyboard and mouse activity is not recorded.");
    HbRecorder_ recorder(nullptr);
    QSignalSpy events(recorder.deviceListener(), &HbRecorderListener::event);
    for (int i = 0; i < 2; ++i) {
        recorder.deviceListener()->setEnabled(true);
        recorder.deviceListener()->registerHotkey(QStringLiteral("F8"));
        recorder.deviceListener()->setEnabled(false);
    }
    QCOMPARE(m_log.newMessages(kCategory).count(warning), 1);
    QCOMPARE(recorder.deviceListener()->foregroundApplicationId(), 1);
    QVERIFY(events.isEmpty());
}

void tst_HbRecorderListenerDevice::inputEventsCarryContext()
{
    create();
    m_input->setExecutablePath(4100, QStringLiteral("/usr/bin/editor"));
    m_input->setForeground(4100);
    m_recorder->start();
    QSignalSpy events(listener(), &HbRecorderListener::event);

    m_input->setCursorPosition({640, 480});
    m_input->sendMouse(0);
    m_input->sendKey(0x41, false);
    m_input->send({HbInputBackend::Kind::Hid, true});
    QCOMPARE(events.size(), 3);
    const QList<int> types = {HbRecorderEventType::MOUSE, HbRecorderEventType::KEYBOARD, HbRecorderEventType::HID};
    for (int i = 0; i < 3; ++i) {
        const auto evt = events.at(i).first().value<HbRecorderEventPtr>().dynamicCast<HbRecorderEventDevice>();
        QCOMPARE(evt->type(), types.at(i));
        QCOMPARE(evt->deviceId(), listener()->deviceId());
        QCOMPARE(evt->applicationId(), 2);
        QCOMPARE(evt->deskPosition(), 1);
    }
    const auto mouse = events.first().first().value<HbRecorderEventPtr>().dynamicCast<HbRecorderEventMouse>();
    QCOMPARE(mouse->x(), 640);
    QCOMPARE(mouse->y(), 480);
    QCOMPARE(mouse->wheelDelta(), 0);
}

void tst_HbRecorderListenerDevice::keyPressAndRelease()
{
    create();
    m_recorder->start();
    QSignalSpy keys(m_recorder.get(), &HbRecorder_::eventKeyboard);
    m_input->sendKey(0x53, false);
    m_input->sendKey(0x53, true);
    QCOMPARE(keys.size(), 2);
    const auto down = keys.at(0).first().value<HbRecorderEventKeyboardPtr>();
    const auto up = keys.at(1).first().value<HbRecorderEventKeyboardPtr>();
    QCOMPARE(down->virtualKey(), 0x53);
    QCOMPARE(down->keyState(), Down);
    QCOMPARE(up->virtualKey(), 0x53);
    QCOMPARE(up->keyState(), Up);
}

void tst_HbRecorderListenerDevice::injectedInput_data()
{
    QTest::addColumn<HbInputBackend::Record>("record");
    QTest::addColumn<bool>("emitted");

    using Kind = HbInputBackend::Kind;
    QTest::newRow("key from a keyboard") << HbInputBackend::Record{Kind::Keyboard, true, 0x41} << true;
    QTest::newRow("key sent by software") << HbInputBackend::Record{Kind::Keyboard, false, 0x41} << false;
    QTest::newRow("mouse sent by software") << HbInputBackend::Record{Kind::Mouse, false} << true;
    QTest::newRow("other device") << HbInputBackend::Record{Kind::Hid, true} << true;
    QTest::newRow("other input sent by software") << HbInputBackend::Record{Kind::Hid, false} << false;
}

void tst_HbRecorderListenerDevice::injectedInput()
{
    QFETCH(HbInputBackend::Record, record);
    QFETCH(bool, emitted);

    create();
    m_recorder->start();
    QSignalSpy events(listener(), &HbRecorderListener::event);
    m_input->send(record);
    QCOMPARE(events.size(), emitted ? 1 : 0);
}

void tst_HbRecorderListenerDevice::mouseButtons_data()
{
    QTest::addColumn<QList<quint16>>("flags");   // one record each, wheel records turning by -120
    QTest::addColumn<int>("left");               // of the last event
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wheel");

    QTest::newRow("left down") << QList<quint16>{0x0002, 0x0008, 0x0001} << Down << Up << 0;
    QTest::newRow("left down, then a move") << QList<quint16>{0x0002, 0x0008, 0x0001, 0} << Down << Up << 0;
    QTest::newRow("left down and up") << QList<quint16>{0x0001, 0x0002} << Up << Up << 0;
    QTest::newRow("right down") << QList<quint16>{0x0002, 0x0008, 0x0004} << Up << Down << 0;
    QTest::newRow("right up") << QList<quint16>{0x0004, 0x0008} << Up << Up << 0;
    QTest::newRow("wheel") << QList<quint16>{0x0002, 0x0008, 0x0400} << Up << Up << -120;
    QTest::newRow("wheel keeps buttons") << QList<quint16>{0x0001, 0x0004, 0x0400} << Down << Down << -120;
    QTest::newRow("left down with wheel") << QList<quint16>{0x0002, 0x0008, 0x0401} << Up << Up << 0;
    QTest::newRow("both buttons down at once") << QList<quint16>{0x0002, 0x0008, 0x0005} << Up << Up << 0;
    QTest::newRow("horizontal wheel") << QList<quint16>{0x0002, 0x0008, 0x0800} << Up << Up << 0;
}

void tst_HbRecorderListenerDevice::mouseButtons()
{
    QFETCH(QList<quint16>, flags);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, wheel);

    create();
    m_recorder->start();
    QSignalSpy events(listener(), &HbRecorderListener::event);
    for (quint16 flag : std::as_const(flags))
        m_input->sendMouse(flag, -120);
    QCOMPARE(events.size(), flags.size());
    const auto mouse = lastEvent(events).dynamicCast<HbRecorderEventMouse>();
    QCOMPARE(mouse->leftButton(), left);
    QCOMPARE(mouse->rightButton(), right);
    QCOMPARE(mouse->wheelDelta(), wheel);
}

void tst_HbRecorderListenerDevice::nothingBeforeStart()
{
    create();
    QSignalSpy events(listener(), &HbRecorderListener::event);
    m_input->sendKey(0x41, false);
    listener()->start();   // capture without the enable gate open
    m_input->sendKey(0x41, false);
    QVERIFY(events.isEmpty());
}

void tst_HbRecorderListenerDevice::keysAreNeverLogged()
{
    create();
    m_recorder->start();
    m_log.mark();
    for (int key : {0x41, 0x42, 0x31, 0x0D})
        m_input->sendKey(key, false);
    const QStringList lines = m_log.newLines().filter(QStringLiteral("[recorder."));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

// ---------------------------------------------------------------------------------------
// Key names and hotkey

void tst_HbRecorderListenerDevice::keyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("virtualKey");

    QTest::newRow("capital letter") << QStringLiteral("A") << 0x41;
    QTest::newRow("small letter") << QStringLiteral("m") << 0x4D;
    QTest::newRow("digit") << QStringLiteral("7") << 0x37;
    QTest::newRow("win, first entry") << QStringLiteral("win") << 0x5B;
    QTest::newRow("modifier") << QStringLiteral("CTRL") << 0x11;
    QTest::newRow("alt gr") << QStringLiteral("AltGr") << 0xA5;
    QTest::newRow("backspace") << QStringLiteral("Bksp") << 0x08;
    QTest::newRow("print screen") << QStringLiteral("prtscr") << 0x2C;
    QTest::newRow("delete") << QStringLiteral("Del") << 0x2E;
    QTest::newRow("plus key") << QStringLiteral("+ key") << 0xBB;
    QTest::newRow("backquote key") << QStringLiteral("` key") << 0xC0;
    QTest::newRow("backslash key") << QStringLiteral("\\ key") << 0xDC;
    QTest::newRow("quote key") << QStringLiteral("' key") << 0xDE;
    QTest::newRow("keypad zero") << QStringLiteral("Num0") << 0x60;
    QTest::newRow("keypad plus") << QStringLiteral("num+") << 0x6B;
    QTest::newRow("keypad slash") << QStringLiteral("Num/") << 0x6F;
    QTest::newRow("F1") << QStringLiteral("F1") << 0x70;
    QTest::newRow("F12") << QStringLiteral("f12") << 0x7B;
    QTest::newRow("F13") << QStringLiteral("F13") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("unknown") << QStringLiteral("Menu") << 0;
}

void tst_HbRecorderListenerDevice::keyNames()
{
    QFETCH(QString, name);
    QFETCH(int, virtualKey);

    QCOMPARE(HbRecorderListenerDevice::virtualKeyFromName(name), virtualKey);
}

void tst_HbRecorderListenerDevice::nameFromVirtualKey_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QString>("name");

    QTest::newRow("letter") << 0x41 << QStringLiteral("A");
    QTest::newRow("left win") << 0x5B << QStringLiteral("Win");
    QTest::newRow("right win") << 0x5C << QStringLiteral("Win");
    QTest::newRow("shift") << 0x10 << QStringLiteral("Shift");
    QTest::newRow("page down") << 0x22 << QStringLiteral("PgDown");
    QTest::newRow("keypad minus") << 0x6D << QStringLiteral("Num-");
    QTest::newRow("comma key") << 0xBC << QStringLiteral(", key");
    QTest::newRow("F8") << 0x77 << QStringLiteral("F8");
    QTest::newRow("not in the table") << 0x07 << QString();
    QTest::newRow("keypad separator") << 0x6C << QString();
}

void tst_HbRecorderListenerDevice::nameFromVirtualKey()
{
    QFETCH(int, virtualKey);
    QFETCH(QString, name);

    QCOMPARE(HbRecorderListenerDevice::keyNameFromVirtualKey(virtualKey), name);
    if (!name.isEmpty())
        QCOMPARE(HbRecorderListenerDevice::virtualKeyFromName(name) == virtualKey, virtualKey != 0x5C);
}

void tst_HbRecorderListenerDevice::splitHotkey_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("three keys") << QStringLiteral("Ctrl+Alt+S")
                                << QStringList{QStringLiteral("ctrl"), QStringLiteral("alt"), QStringLiteral("s")};
    QTest::newRow("keypad plus") << QStringLiteral("Ctrl+Num+")
                                 << QStringList{QStringLiteral("ctrl"), QStringLiteral("num+")};
    QTest::newRow("plus key") << QStringLiteral("Ctrl++ key")
                              << QStringList{QStringLiteral("ctrl"), QString(), QStringLiteral(" key")};
    QTest::newRow("single") << QStringLiteral("F9") << QStringList{QStringLiteral("f9")};
}

void tst_HbRecorderListenerDevice::splitHotkey()
{
    QFETCH(QString, hotkey);
    QFETCH(QStringList, parts);

    QCOMPARE(HbRecorderListenerDevice::splitHotkey(hotkey), parts);
}

void tst_HbRecorderListenerDevice::isValidHotkey_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<bool>("valid");

    QTest::newRow("Ctrl+Alt+S") << QStringLiteral("Ctrl+Alt+S") << true;
    QTest::newRow("Shift+F5") << QStringLiteral("Shift+F5") << true;
    QTest::newRow("F9") << QStringLiteral("F9") << true;
    QTest::newRow("F1") << QStringLiteral("F1") << true;
    QTest::newRow("Num+") << QStringLiteral("Num+") << true;
    QTest::newRow("Num0") << QStringLiteral("Num0") << true;
    QTest::newRow("` key") << QStringLiteral("` key") << true;
    QTest::newRow("Ctrl+Alt") << QStringLiteral("Ctrl+Alt") << true;
    QTest::newRow("Ctrl+Num+") << QStringLiteral("Ctrl+Num+") << true;
    QTest::newRow("lower case") << QStringLiteral("ctrl+alt+s") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("S") << QStringLiteral("S") << false;
    QTest::newRow("F") << QStringLiteral("F") << false;
    QTest::newRow("F13") << QStringLiteral("F13") << false;
    QTest::newRow("Num1") << QStringLiteral("Num1") << false;
    QTest::newRow("Ctrl+S+D") << QStringLiteral("Ctrl+S+D") << false;
    QTest::newRow("Ctrl+Alt+Shift+S") << QStringLiteral("Ctrl+Alt+Shift+S") << false;
    QTest::newRow("Ctrl++ key") << QStringLiteral("Ctrl++ key") << false;
    QTest::newRow("Win+A") << QStringLiteral("Win+A") << false;
    QTest::newRow("unknown key") << QStringLiteral("Ctrl+Menu") << false;
    QTest::newRow("trailing plus") << QStringLiteral("Ctrl+") << false;
}

void tst_HbRecorderListenerDevice::isValidHotkey()
{
    QFETCH(QString, hotkey);
    QFETCH(bool, valid);

    QCOMPARE(HbRecorderListenerDevice::isValidHotkey(hotkey), valid);
}

void tst_HbRecorderListenerDevice::registerHotkey_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<Hotkey>("expected");

    QTest::newRow("ctrl+alt+s") << QStringLiteral("ctrl+alt+s") << true << Hotkey{0x3, 0x53};
    QTest::newRow("CTRL+ALT+S") << QStringLiteral("CTRL+ALT+S") << true << Hotkey{0x3, 0x53};
    QTest::newRow("Ctrl+Num+") << QStringLiteral("Ctrl+Num+") << true << Hotkey{0x2, 0x6B};
    QTest::newRow("Shift+F5") << QStringLiteral("Shift+F5") << true << Hotkey{0x4, 0x74};
    QTest::newRow("F8") << QStringLiteral("F8") << true << Hotkey{0x0, 0x77};
    QTest::newRow("Ctrl+Alt") << QStringLiteral("Ctrl+Alt") << true << Hotkey{0x3, 0};
    QTest::newRow("Alt+Shift+` key") << QStringLiteral("Alt+Shift+` key") << true << Hotkey{0x5, 0xC0};
    QTest::newRow("Win+A") << QStringLiteral("Win+A") << false << Hotkey{};
    QTest::newRow("S") << QStringLiteral("S") << false << Hotkey{};
    QTest::newRow("empty") << QString() << false << Hotkey{};
}

void tst_HbRecorderListenerDevice::registerHotkey()
{
    QFETCH(QString, hotkey);
    QFETCH(bool, registered);
    QFETCH(Hotkey, expected);

    create();
    m_recorder->start();
    m_log.mark();
    listener()->registerHotkey(hotkey);
    QCOMPARE(m_input->hotkeys().contains(1), registered);
    if (registered)
        QCOMPARE(m_input->hotkeys().value(1), expected);
    QCOMPARE(m_input->hotkeys().size(), registered ? 1 : 0);
    QCOMPARE(m_log.newMessages(kCategory), QStringList{QStringLiteral("HbRecorderListenerDevice::registerHotkey ()")});
}

void tst_HbRecorderListenerDevice::emptyTextUnregisters()
{
    create();
    m_recorder->start();
    listener()->registerHotkey(QStringLiteral("F8"));
    listener()->registerHotkey(QStringLiteral("Ctrl+F12"));
    QCOMPARE(m_input->hotkeys().value(1), (Hotkey{0x2, 0x7B}));
    listener()->registerHotkey(QString());
    QVERIFY(m_input->hotkeys().isEmpty());

    listener()->registerHotkey(QStringLiteral("F8"));
    listener()->registerHotkey(QStringLiteral("Win+A"));
    QVERIFY(m_input->hotkeys().isEmpty());

    listener()->registerHotkey(QStringLiteral("F8"));
    listener()->unregisterHotkey();
    QVERIFY(m_input->hotkeys().isEmpty());
}

void tst_HbRecorderListenerDevice::hotkeyBeforeStartIsDropped()
{
    create();
    listener()->registerHotkey(QStringLiteral("F8"));
    m_recorder->start();
    QVERIFY(m_input->hotkeys().isEmpty());
}

void tst_HbRecorderListenerDevice::refusedHotkeyIsSilent()
{
    create();
    m_recorder->start();
    m_input->setRefuseHotkeys(true);
    m_log.mark();
    listener()->registerHotkey(QStringLiteral("F8"));
    QVERIFY(m_input->hotkeys().isEmpty());
    QCOMPARE(m_log.newMessages(kCategory), QStringList{QStringLiteral("HbRecorderListenerDevice::registerHotkey ()")});
}

void tst_HbRecorderListenerDevice::hotkeySignal()
{
    create();
    m_recorder->start();
    QSignalSpy pressed(listener(), &HbRecorderListenerDevice::hotkey);
    listener()->registerHotkey(QStringLiteral("Ctrl+Alt+S"));
    m_input->pressHotkey(1);
    QCOMPARE(pressed.size(), 1);

    // Another id on the window is not ours.
    QVERIFY(m_input->registerHotkey(2, 0, 0x77));
    m_input->pressHotkey(2);
    QCOMPARE(pressed.size(), 1);
}

void tst_HbRecorderListenerDevice::stopReleasesHotkey()
{
    create();
    m_recorder->start();
    listener()->registerHotkey(QStringLiteral("F8"));
    listener()->setEnabled(false);
    QVERIFY(m_input->hotkeys().isEmpty());

    // After a new start the hotkey must be registered again.
    listener()->setEnabled(true);
    QVERIFY(m_input->hotkeys().isEmpty());
    listener()->registerHotkey(QStringLiteral("F8"));
    QCOMPARE(m_input->hotkeys().size(), 1);
}

QM_TEST_GUILESS_MAIN(tst_HbRecorderListenerDevice)
#include "tst_HbRecorderListenerDevice.moc"
