// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "common/XServer.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbDataStore.h"
#include "platform/HbInputX11.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using Step = HbInputBackend::Step;
using RawEvent = HbInputX11::RawEvent;

namespace {

const QString kCategory = QStringLiteral("platform.InputX11");
// The test starts itself again in these roles; the variable names the role.
const char *const kRoleVariable = "QM_INPUT_X11_ROLE";
const QByteArray kRoleHoldHotkey = "hold-hotkey";   // grabs Ctrl+Alt+H until stdin closes
const QByteArray kRoleStart = "start";              // prints where start() stopped

constexpr int kKeyA = 38;                           // in the server's default evdev keymap
constexpr int kKeyY = 29;
constexpr int Up = HbRecorderEventButtonState::UP;
constexpr int Down = HbRecorderEventButtonState::DOWN;

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}

bool xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

bool setWindowProperty(const QString &window, const QString &name, const QString &format, const QString &value)
{
    const QStringList target = window.isEmpty() ? QStringList{QStringLiteral("-root")}
                                                : QStringList{QStringLiteral("-id"), window};
    return run(QStringLiteral("xprop"), target + QStringList{QStringLiteral("-f"), name, format,
                                                             QStringLiteral("-set"), name, value});
}

QString applicationName(int id)
{
    const auto row = HbDataStore_::instance()->selectRecord<HbComputerUseApplicationRecord>(
        QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), id}});
    return row->valid ? row->name() : QStringLiteral("<no row>");
}

// Another program of the session: this test in its hold-hotkey role.
class HotkeyHolder
{
public:
    HotkeyHolder()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRoleVariable), QString::fromLatin1(kRoleHoldHotkey));
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(), {});
        if (m_process.waitForReadyRead(10000))
            m_answer = m_process.readLine().trimmed();
    }
    ~HotkeyHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    QByteArray answer() const { return m_answer; }   // "held" or "refused"

private:
    QProcess m_process;
    QByteArray m_answer;
};

} // namespace

// Global input on a real X server: raw input reaches the recorder, the hotkey is a grab,
// the foreground application comes from the window manager's properties.
class tst_HbInputX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Start and stop
    void startsOnX11();
    void unavailableWithoutX11();
    void stopReleasesEverything();

    // Input
    void pointerMoves();
    void pointerIsReusedBriefly();
    void buttons_data();
    void buttons();
    void softwareKeysAreDropped();
    void deviceKeys_data();
    void deviceKeys();

    // Hotkey
    void hotkeyFires_data();
    void hotkeyFires();
    void unregisteredHotkeyIsSilent();
    void hotkeyTakenByAnotherProgram();
    void keyboardLayoutChange();

    // Foreground application
    void activeWindowsExecutable();
    void executablePathOfProgram_data();
    void executablePathOfProgram();
    void executableNameOfHiddenProgram();
    void noExecutableWithoutProcess_data();
    void noExecutableWithoutProcess();

private:
    HbRecorderListenerDevice *listener() const { return m_recorder->deviceListener(); }
    bool moveTo(int x, int y);
    // Waits until the mouse event at (x, y) came through: whatever X sent before it is handled.
    bool waitForMouseAt(QSignalSpy &mice, int x, int y);

    test::ManualClock m_clock;
    std::unique_ptr<HbRecorder_> m_recorder;
    HbInputX11 *m_input = nullptr;   // owned by the device listener
    test::LogReader m_log;
    int m_nextX = 20;                // the recorder's filter remembers positions: each test its own
};

void tst_HbInputX11::init()
{
    HbDataStore_::instance()->close();
    QFile::remove(HbDataStore_::instance()->databasePath());
    auto input = std::make_unique<HbInputX11>();
    m_input = input.get();
    m_recorder = std::make_unique<HbRecorder_>(std::move(input));
    m_recorder->start();
    m_log.mark();
    m_nextX = 20 + (m_nextX + 40) % 1100;
}

void tst_HbInputX11::cleanup()
{
    m_recorder.reset();
    m_input = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

// xdotool's absolute move is a warp, which no device reports (as on Windows); the last pixel
// comes as motion from xdotool's device. Time moves on first, so that the backend reads the
// pointer afresh rather than reusing what it read for the input before.
bool tst_HbInputX11::moveTo(int x, int y)
{
    m_clock.advance(1000);
    return xdotool({QStringLiteral("mousemove"), QString::number(x - 1), QString::number(y),
                    QStringLiteral("mousemove_relative"), QStringLiteral("1"), QStringLiteral("0")});
}

bool tst_HbInputX11::waitForMouseAt(QSignalSpy &mice, int x, int y)
{
    const auto arrived = [&mice, x, y] {
        for (const QList<QVariant> &arguments : std::as_const(mice)) {
            const auto evt = arguments.at(0).value<HbRecorderEventMousePtr>();
            if (evt->x() == x && evt->y() == y)
                return true;
        }
        return false;
    };
    for (int i = 0; i < 100 && !arrived(); ++i)
        mice.wait(100);
    return arrived();
}

// ---------------------------------------------------------------------------------------
// Start and stop

void tst_HbInputX11::startsOnX11()
{
    HbInputX11 input;
    int records = 0;
    const HbInputBackend::StartResult result = input.start([&records](const HbInputBackend::Record &) { ++records; },
                                                           [](int) {});
    QCOMPARE(result.failedAt, Step::None);
    QVERIFY(input.simulateRawEvent(RawEvent::Motion, 0, false));
    QCOMPARE(records, 1);
    // A second start is a fresh one, not a second subscription.
    QCOMPARE(input.start([&records](const HbInputBackend::Record &) { ++records; }, [](int) {}).failedAt, Step::None);
    QVERIFY(moveTo(m_nextX + 5, 15));
    QTRY_VERIFY(records >= 2);
}

void tst_HbInputX11::unavailableWithoutX11()
{
    // A session without X11 is a Qt platform other than xcb; the role starts on offscreen.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRoleVariable), QString::fromLatin1(kRoleStart));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.readAllStandardOutput().trimmed().toInt(), int(Step::Unavailable));
}

void tst_HbInputX11::stopReleasesEverything()
{
    HbInputX11 first;
    int firstRecords = 0;
    QCOMPARE(first.start([&firstRecords](const HbInputBackend::Record &) { ++firstRecords; }, [](int) {}).failedAt,
             Step::None);
    QVERIFY(first.registerHotkey(1, HbInputBackend::ModControl | HbInputBackend::ModAlt, 'H'));
    first.stop();
    first.unregisterHotkey(1);   // harmless after stop

    // The grab is free for another program again...
    {
        HotkeyHolder holder;
        QCOMPARE(holder.answer(), QByteArray("held"));
    }
    // ...and input reaches only who still listens.
    HbInputX11 second;
    int secondRecords = 0;
    QCOMPARE(second.start([&secondRecords](const HbInputBackend::Record &) { ++secondRecords; }, [](int) {}).failedAt,
             Step::None);
    QVERIFY(moveTo(m_nextX + 7, 17));
    QTRY_VERIFY(secondRecords > 0);
    QCOMPARE(firstRecords, 0);
    QVERIFY(!first.simulateRawEvent(RawEvent::Motion, 0, false));
}

// ---------------------------------------------------------------------------------------
// Input

void tst_HbInputX11::pointerMoves()
{
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    const int x = m_nextX;
    QVERIFY(moveTo(x, 200));
    QVERIFY(waitForMouseAt(mice, x, 200));
    const int before = int(mice.size());

    // One pixel is no movement; two are.
    QVERIFY(moveTo(x + 1, 200));
    QVERIFY(moveTo(x + 3, 201));
    QVERIFY(waitForMouseAt(mice, x + 3, 201));
    QCOMPARE(mice.size(), before + 1);
    const auto evt = mice.last().at(0).value<HbRecorderEventMousePtr>();
    QCOMPARE(evt->leftButton(), Up);
    QCOMPARE(evt->wheelDelta(), 0);
    QCOMPARE(evt->deviceId(), listener()->deviceId());
}

void tst_HbInputX11::pointerIsReusedBriefly()
{
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    const auto lastX = [&mice] { return mice.last().at(0).value<HbRecorderEventMousePtr>()->x(); };
    // Warps, which no device reports, put the pointer elsewhere behind the backend's back.
    const auto warp = [](int x) {
        return xdotool({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("250")});
    };
    const int x = m_nextX;
    QVERIFY(moveTo(x, 250));
    QVERIFY(waitForMouseAt(mice, x, 250));
    QVERIFY(warp(x + 50));

    // Input within a few milliseconds takes the position read for the input before.
    m_clock.advance(7);
    QVERIFY(m_input->simulateRawEvent(RawEvent::ButtonPress, 1, false));
    QCOMPARE(lastX(), x);
    // While input streams in, it is not held up for a new reading: the reading serves the
    // inputs after it.
    m_clock.advance(1);
    QVERIFY(m_input->simulateRawEvent(RawEvent::ButtonRelease, 1, false));
    QCOMPARE(lastX(), x);
    const auto movesOn = [this, &lastX, x] {
        return m_input->simulateRawEvent(RawEvent::Motion, 0, false) && lastX() == x + 50;
    };
    QTRY_VERIFY(movesOn());
    // The first input after a pause waits for the position of the moment.
    QVERIFY(warp(x + 80));
    m_clock.advance(100);
    QVERIFY(m_input->simulateRawEvent(RawEvent::ButtonPress, 1, false));
    QCOMPARE(lastX(), x + 80);
    QVERIFY(m_input->simulateRawEvent(RawEvent::ButtonRelease, 1, false));
}

void tst_HbInputX11::buttons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("left");    // left state of each event the click makes
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<QList<int>>("wheel");

    QTest::newRow("left") << 1 << QList<int>{Down, Up} << QList<int>{Up, Up} << QList<int>{0, 0};
    QTest::newRow("right") << 3 << QList<int>{Up, Up} << QList<int>{Down, Up} << QList<int>{0, 0};
    QTest::newRow("wheel up") << 4 << QList<int>{Up} << QList<int>{Up} << QList<int>{120};
    QTest::newRow("wheel down") << 5 << QList<int>{Up} << QList<int>{Up} << QList<int>{-120};
}

void tst_HbInputX11::buttons()
{
    QFETCH(int, button);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);
    QFETCH(QList<int>, wheel);

    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    QVERIFY(moveTo(m_nextX, 300));
    QVERIFY(waitForMouseAt(mice, m_nextX, 300));
    mice.clear();
    QVERIFY(xdotool({QStringLiteral("click"), QString::number(button)}));
    // The pointer is read when an event is handled: move on only once the click is in.
    QTRY_COMPARE(mice.size(), left.size());
    QVERIFY(moveTo(m_nextX + 10, 300));
    QVERIFY(waitForMouseAt(mice, m_nextX + 10, 300));
    QCOMPARE(mice.size(), left.size() + 1);
    for (int i = 0; i < left.size(); ++i) {
        const auto evt = mice.at(i).at(0).value<HbRecorderEventMousePtr>();
        QCOMPARE(evt->leftButton(), left.at(i));
        QCOMPARE(evt->rightButton(), right.at(i));
        QCOMPARE(evt->wheelDelta(), wheel.at(i));
        QCOMPARE(evt->x(), m_nextX);
    }
}

// xdotool types through the server's XTEST keyboard: no key of it counts as the user's,
// while its pointer moves do.
void tst_HbInputX11::softwareKeysAreDropped()
{
    QSignalSpy keys(m_recorder.get(), &HbRecorder_::eventKeyboard);
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("a")}));
    QVERIFY(moveTo(m_nextX, 400));
    QVERIFY(waitForMouseAt(mice, m_nextX, 400));
    QCOMPARE(keys.size(), 0);
}

void tst_HbInputX11::deviceKeys_data()
{
    QTest::addColumn<bool>("fromSoftware");
    QTest::addColumn<int>("events");

    // From one of the server's own keyboards: any slave without the XTEST mark is one.
    QTest::newRow("from a keyboard") << false << 2;
    QTest::newRow("from software") << true << 0;
}

void tst_HbInputX11::deviceKeys()
{
    QFETCH(bool, fromSoftware);
    QFETCH(int, events);

    QSignalSpy keys(m_recorder.get(), &HbRecorder_::eventKeyboard);
    QVERIFY(m_input->simulateRawEvent(RawEvent::KeyPress, kKeyA, fromSoftware));
    QVERIFY(m_input->simulateRawEvent(RawEvent::KeyRelease, kKeyA, fromSoftware));
    QCOMPARE(keys.size(), events);
    if (events == 0)
        return;
    const auto press = keys.at(0).at(0).value<HbRecorderEventKeyboardPtr>();
    const auto release = keys.at(1).at(0).value<HbRecorderEventKeyboardPtr>();
    QCOMPARE(press->virtualKey(), 0x41);
    QCOMPARE(press->keyState(), Down);
    QCOMPARE(release->virtualKey(), 0x41);
    QCOMPARE(release->keyState(), Up);
}

// ---------------------------------------------------------------------------------------
// Hotkey

void tst_HbInputX11::hotkeyFires_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("keys");      // as xdotool presses them
    QTest::addColumn<QString>("lock");      // a lock key toggled around the press

    QTest::newRow("ctrl+alt+s") << QStringLiteral("Ctrl+Alt+S") << QStringLiteral("ctrl+alt+s") << QString();
    QTest::newRow("with caps lock") << QStringLiteral("Ctrl+Alt+S") << QStringLiteral("ctrl+alt+s")
                                    << QStringLiteral("Caps_Lock");
    QTest::newRow("with num lock") << QStringLiteral("Ctrl+Alt+S") << QStringLiteral("ctrl+alt+s")
                                   << QStringLiteral("Num_Lock");
    QTest::newRow("modifiers alone") << QStringLiteral("Ctrl+Alt") << QStringLiteral("ctrl+alt") << QString();
    QTest::newRow("function key alone") << QStringLiteral("F9") << QStringLiteral("F9") << QString();
}

void tst_HbInputX11::hotkeyFires()
{
    QFETCH(QString, hotkey);
    QFETCH(QString, keys);
    QFETCH(QString, lock);

    QSignalSpy fired(listener(), &HbRecorderListenerDevice::hotkey);
    listener()->registerHotkey(hotkey);
    if (!lock.isEmpty())
        QVERIFY(xdotool({QStringLiteral("key"), lock}));
    QVERIFY(xdotool({QStringLiteral("key"), keys}));
    if (!lock.isEmpty())
        QVERIFY(xdotool({QStringLiteral("key"), lock}));
    QTRY_COMPARE(fired.size(), 1);
    QCOMPARE(m_log.newMessages(kCategory), QStringList());
}

void tst_HbInputX11::unregisteredHotkeyIsSilent()
{
    QSignalSpy fired(listener(), &HbRecorderListenerDevice::hotkey);
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    listener()->registerHotkey(QStringLiteral("Ctrl+Alt+S"));
    listener()->unregisterHotkey();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+s")}));
    QVERIFY(moveTo(m_nextX, 500));
    QVERIFY(waitForMouseAt(mice, m_nextX, 500));
    QCOMPARE(fired.size(), 0);
}

void tst_HbInputX11::hotkeyTakenByAnotherProgram()
{
    HotkeyHolder holder;
    QCOMPARE(holder.answer(), QByteArray("held"));

    QSignalSpy fired(listener(), &HbRecorderListenerDevice::hotkey);
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    listener()->registerHotkey(QStringLiteral("Ctrl+Alt+H"));
    QVERIFY(m_log.newMessages(kCategory).contains(QStringLiteral("The hotkey is taken by another program.")));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
    QVERIFY(moveTo(m_nextX, 600));
    QVERIFY(waitForMouseAt(mice, m_nextX, 600));
    QCOMPARE(fired.size(), 0);
    // Capture runs on, and other hotkeys still work.
    listener()->registerHotkey(QStringLiteral("Ctrl+Alt+J"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+j")}));
    QTRY_COMPARE(fired.size(), 1);
}

void tst_HbInputX11::keyboardLayoutChange()
{
    // A German layout swaps Y and Z: key codes and the hotkey follow the letter.
    QSignalSpy fired(listener(), &HbRecorderListenerDevice::hotkey);
    QSignalSpy keys(m_recorder.get(), &HbRecorder_::eventKeyboard);
    listener()->registerHotkey(QStringLiteral("Ctrl+Alt+Z"));
    QVERIFY(run(QStringLiteral("setxkbmap"), {QStringLiteral("de")}));
    const auto restore = qScopeGuard([] { run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); });
    const auto typesZ = [this, &keys] {
        const bool sent = m_input->simulateRawEvent(RawEvent::KeyPress, kKeyY, false)
                          && m_input->simulateRawEvent(RawEvent::KeyRelease, kKeyY, false);
        return sent && keys.last().at(0).value<HbRecorderEventKeyboardPtr>()->virtualKey() == 0x5A;
    };
    // Once the change is in, the key where Y was types Z...
    QTRY_VERIFY(typesZ());
    // ...and the hotkey sits on Z's new key.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
    QTRY_COMPARE(fired.size(), 1);
}

// ---------------------------------------------------------------------------------------
// Foreground application

void tst_HbInputX11::activeWindowsExecutable()
{
    QSignalSpy mice(m_recorder.get(), &HbRecorder_::eventMouse);
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(sleeper.waitForStarted());

    // Two windows, as two programs would own them; Qt gives its windows our process id.
    QWindow theirs;
    QWindow ours;
    const QString theirsId = QString::number(theirs.winId());
    const QString oursId = QString::number(ours.winId());
    const QString format = QStringLiteral("32c");
    QVERIFY(setWindowProperty(theirsId, QStringLiteral("_NET_WM_PID"), format, QString::number(sleeper.processId())));

    const QString activeWindow = QStringLiteral("_NET_ACTIVE_WINDOW");
    QVERIFY(setWindowProperty(QString(), activeWindow, format, theirsId));
    QVERIFY(moveTo(m_nextX, 700));
    QVERIFY(waitForMouseAt(mice, m_nextX, 700));
    QCOMPARE(applicationName(mice.last().at(0).value<HbRecorderEventMousePtr>()->applicationId()),
             QStringLiteral("sleep"));

    // The window manager activates another window: the next input is that program's.
    QVERIFY(setWindowProperty(QString(), activeWindow, format, oursId));
    QVERIFY(moveTo(m_nextX + 10, 700));
    QVERIFY(waitForMouseAt(mice, m_nextX + 10, 700));
    QCOMPARE(applicationName(mice.last().at(0).value<HbRecorderEventMousePtr>()->applicationId()),
             QFileInfo(QCoreApplication::applicationFilePath()).fileName());

    // No window in front: the application with the empty name.
    QVERIFY(run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"), activeWindow}));
    QVERIFY(moveTo(m_nextX + 20, 700));
    QVERIFY(waitForMouseAt(mice, m_nextX + 20, 700));
    QCOMPARE(applicationName(mice.last().at(0).value<HbRecorderEventMousePtr>()->applicationId()), QString());

    sleeper.kill();
    sleeper.waitForFinished();
}

void tst_HbInputX11::executablePathOfProgram_data()
{
    QTest::addColumn<bool>("replaced");   // the file was removed while the program runs

    QTest::newRow("running") << false;
    QTest::newRow("removed from disk while running") << true;
}

void tst_HbInputX11::executablePathOfProgram()
{
    QFETCH(bool, replaced);

    QTemporaryDir folder;
    const QString sleep = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sleep"))).canonicalFilePath();
    const QString program = replaced ? folder.filePath(QStringLiteral("old-sleep")) : sleep;
    if (replaced)
        QVERIFY(QFile::copy(sleep, program));
    QProcess process;
    process.start(program, {QStringLiteral("30")});
    QVERIFY(process.waitForStarted());
    if (replaced)
        QVERIFY(QFile::remove(program));

    HbInputX11 input;
    QCOMPARE(input.executablePath(quint32(process.processId())), program);
    process.kill();
    process.waitForFinished();
}

void tst_HbInputX11::executableNameOfHiddenProgram()
{
    // A process whose executable cannot be read (a finished one, not yet reaped) still has its name.
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_NAME, "qm-finished");
        ::_exit(0);
    }
    QVERIFY(child > 0);
    QTRY_VERIFY(QFile(QStringLiteral("/proc/%1/stat").arg(child)).open(QIODevice::ReadOnly)
                && QFile(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget().isEmpty());
    HbInputX11 input;
    QCOMPARE(input.executablePath(quint32(child)), QStringLiteral("qm-finished"));
    int status = 0;
    ::waitpid(child, &status, 0);
}

void tst_HbInputX11::noExecutableWithoutProcess_data()
{
    QTest::addColumn<bool>("finished");

    QTest::newRow("no process") << false;
    QTest::newRow("finished and reaped") << true;
}

void tst_HbInputX11::noExecutableWithoutProcess()
{
    QFETCH(bool, finished);

    quint32 processId = 0;
    if (finished) {
        QProcess process;
        process.start(QStringLiteral("true"), {});
        QVERIFY(process.waitForStarted());
        processId = quint32(process.processId());
        QVERIFY(process.waitForFinished());
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(processId)));
    }
    HbInputX11 input;
    QCOMPARE(input.executablePath(processId), QString());
}

// ---------------------------------------------------------------------------------------

namespace {

// What the test's other roles do, as another program of the session would.
int runRole(const QByteArray &role, int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    HbInputX11 input;
    const HbInputBackend::StartResult result = input.start([](const HbInputBackend::Record &) {}, [](int) {});
    if (role == kRoleStart) {
        std::printf("%d\n", int(result.failedAt));
        return 0;
    }
    const bool held = input.registerHotkey(1, HbInputBackend::ModControl | HbInputBackend::ModAlt, 'H');
    std::printf("%s\n", held ? "held" : "refused");
    std::fflush(stdout);
    // Hold the grab until the test closes our input.
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray role = qgetenv(kRoleVariable);
    if (!role.isEmpty())
        return runRole(role, argc, argv);

    QM_TEST_X_SERVER_RUN(tst_HbInputX11, argc, argv);
}

#include "tst_HbInputX11.moc"
