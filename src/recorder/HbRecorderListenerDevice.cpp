// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListenerDevice.h"

#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeviceIdRecord.h"
#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerDesk.h"

#include <QFileInfo>
#include <QPointer>

#include <limits>

namespace {

const QString kCategory = QStringLiteral("recorder.listener.Device");
const QString kWindowName = QStringLiteral("HB_RECORDER_WINDOW");
constexpr qsizetype kMaxCachedProcesses = 256;   // foreground processes remembered at once

// Capture belongs to one listener of the process at a time; the hidden window and the
// mouse buttons' last known states are the process's too.
struct Capture
{
    HbRecorderListenerDevice *listener = nullptr;   // started, until its stop()
    QPointer<HbRecorderListenerDesk> desk;          // whose position input events carry
    int leftButton = HbRecorderEventButtonState::UP;
    int rightButton = HbRecorderEventButtonState::UP;
    bool unavailableLogged = false;
};

Capture &capture()
{
    static Capture state;
    return state;
}

} // namespace

HbRecorderListenerDevice::HbRecorderListenerDevice(std::unique_ptr<HbInputBackend> input, QObject *parent)
    : HbRecorderListener(parent)
    , m_input(std::move(input))
{
    loadDeviceIds();
    loadApplications();
}

HbRecorderListenerDevice::~HbRecorderListenerDevice()
{
    if (capture().listener == this)
        stop();
}

// ---------------------------------------------------------------------------------------
// Device ids

void HbRecorderListenerDevice::loadDeviceIds()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const HbRecordList<HbDeviceIdRecord> rows = store->selectRecords<HbDeviceIdRecord>(QString(), {}, QStringLiteral("Id ASC"));
    for (const QSharedPointer<HbDeviceIdRecord> &row : std::as_const(*rows))
        m_deviceIds.insert(row->name(), row->id());

    const int id = findOrAddDeviceId(HbEnvironment_::instance()->deviceId());
    // This computer's row always describes it as of the latest start.
    const QSharedPointer<HbDeviceIdRecord> own =
        store->selectRecord<HbDeviceIdRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), id}});
    if (own->valid) {
        own->setDescription(HbEnvironment_::instance()->deviceInfoJson());
        store->updateRecord(own);
    }
}

int HbRecorderListenerDevice::deviceId() const
{
    return m_deviceIds.value(HbEnvironment_::instance()->deviceId());
}

int HbRecorderListenerDevice::findOrAddDeviceId(const QString &deviceKey)
{
    if (const auto found = m_deviceIds.constFind(deviceKey); found != m_deviceIds.cend())
        return *found;
    // The data store numbers the table, so the ids it hands out never clash with its own.
    const int id = HbDataStore_::instance()->findOrAddDeviceId(deviceKey);
    if (id > 0)
        m_deviceIds.insert(deviceKey, id);
    return id;
}

// ---------------------------------------------------------------------------------------
// Application index

void HbRecorderListenerDevice::loadApplications()
{
    const HbRecordList<HbComputerUseApplicationRecord> rows =
        HbDataStore_::instance()->selectRecords<HbComputerUseApplicationRecord>(QString(), {}, QStringLiteral("Id ASC"));
    m_processes.clear();
    m_applicationIds.clear();
    m_applicationsById.clear();
    // Processes whose file name cannot be read count as the application with the empty name.
    if (rows->isEmpty()) {
        addApplication(QString(), QString());
        return;
    }
    for (const QSharedPointer<HbComputerUseApplicationRecord> &row : std::as_const(*rows)) {
        m_applicationIds.insert(row->name() + row->description(), row->id());
        m_applicationsById.insert(row->id(),
                                  QSharedPointer<HbRecorderApplication>::create(row->id(), row->name(), row->description()));
    }
}

QSharedPointer<HbRecorderApplication> HbRecorderListenerDevice::findOrAddApplication(const QString &name,
                                                                                     const QString &description)
{
    const auto find = [this, key = name + description]() -> QSharedPointer<HbRecorderApplication> {
        const auto id = m_applicationIds.constFind(key);
        return id == m_applicationIds.cend() ? nullptr : m_applicationsById.value(*id);
    };
    if (const QSharedPointer<HbRecorderApplication> known = find())
        return known;
    // Rows deleted behind our back (old data removed) free their ids for reuse.
    if (HbDataStore_::instance()->countRecords<HbComputerUseApplicationRecord>(QString()) != m_applicationsById.size()) {
        loadApplications();
        if (const QSharedPointer<HbRecorderApplication> known = find())
            return known;
    }
    return addApplication(name, description);
}

QSharedPointer<HbRecorderApplication> HbRecorderListenerDevice::addApplication(const QString &name,
                                                                               const QString &description)
{
    // The smallest id from 1 upward that no entry holds.
    int id = 1;
    for (auto it = m_applicationsById.cbegin(); it != m_applicationsById.cend() && it.key() <= id; ++it) {
        if (it.key() == id)
            ++id;
    }
    if (id == std::numeric_limits<int>::max())
        id = 0;

    const auto entry = QSharedPointer<HbRecorderApplication>::create(id, name, description);
    m_applicationIds.insert(name + description, id);
    m_applicationsById.insert(id, entry);

    // Both columns are NOT NULL: a null text would fail the insert.
    const auto orEmpty = [](const QString &text) { return text.isNull() ? QStringLiteral("") : text; };
    const auto row = HbDataStore_::createRecord<HbComputerUseApplicationRecord>();
    row->setId(id);
    row->setName(orEmpty(name));
    row->setDescription(orEmpty(description));
    HbDataStore_::instance()->insertRecord(row);
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("Add process to appliction index => [%1] %2").arg(QString::number(id), name));
    return entry;
}

int HbRecorderListenerDevice::foregroundApplicationId()
{
    // 0 stands for no window in front; it counts as the application with the empty name.
    const quint32 processId = m_input ? m_input->foregroundProcessId() : 0;
    const QPair<quint32, quint64> process{processId, processId != 0 ? m_input->processStartTime(processId) : 0};
    if (const auto cached = m_processes.constFind(process); cached != m_processes.cend())
        return *cached;
    const QString name = processId != 0 ? QFileInfo(m_input->executablePath(processId)).fileName() : QString();
    const int id = findOrAddApplication(name, QString())->id();
    if (m_processes.size() >= kMaxCachedProcesses)
        m_processes.clear();
    m_processes.insert(process, id);
    return id;
}

// ---------------------------------------------------------------------------------------
// Capture

void HbRecorderListenerDevice::start()
{
    HB_TRACE(kCategory, QStringLiteral("HbRecorderListenerDevice::start ()"));
    Capture &state = capture();
    if (state.listener)
        return;
    HbLogger_ *logger = HbLogger_::instance();
    logger->log(HbLogLevel::INFO, kCategory, QStringLiteral("Starting recorder."));
    state.listener = this;
    state.desk = recorder() ? recorder()->deskListener() : nullptr;

    using Step = HbInputBackend::Step;
    const HbInputBackend::StartResult result =
        m_input ? m_input->start([this](const HbInputBackend::Record &record) { onRecord(record); },
                                 [this](int id) { onHotkey(id); })
                : HbInputBackend::StartResult{Step::Unavailable, 0};
    // A failure leaves the listener started, so that only a stop lets start try again.
    if (result.failedAt == Step::Unavailable) {
        if (!state.unavailableLogged)
            logger->log(HbLogLevel::WARNING, kCategory,
                        QStringLiteral("Global input is unavailable: keyboard and mouse activity is not recorded."));
        state.unavailableLogged = true;
        return;
    }
    const QString code = QString::number(result.errorCode);
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Registering message window."));
    if (result.failedAt == Step::WindowClass) {
        logger->log(HbLogLevel::ERROR, kCategory,
                    QStringLiteral("Error registering message window class %1. Error code %2.").arg(kWindowName, code));
        return;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Creating message window."));
    if (result.failedAt == Step::Window) {
        logger->log(HbLogLevel::ERROR, kCategory,
                    QStringLiteral("Error creating message window %1. Error code %2.").arg(kWindowName, code));
        return;
    }
    m_windowOpen = true;
    m_liveInput = result.failedAt == Step::None && m_input->deliversEachInput();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Registering input devices."));
    if (result.failedAt == Step::Devices)
        logger->log(HbLogLevel::ERROR, kCategory,
                    QStringLiteral("Error registering RawInput devices. Error code %1.").arg(code));
}

void HbRecorderListenerDevice::stop()
{
    HB_TRACE(kCategory, QStringLiteral("HbRecorderListenerDevice::stop ()"));
    Capture &state = capture();
    // Only the listener that started capture ends it.
    if (state.listener != this)
        return;
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Stopping recorder."));
    if (m_windowOpen) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Removing message window."));
        m_input->unregisterHotkey(kHotkeyId);
        m_input->stop();
        m_windowOpen = false;
        m_liveInput = false;
    }
    state.listener = nullptr;
    state.desk = nullptr;
}

void HbRecorderListenerDevice::onRecord(const HbInputBackend::Record &record)
{
    Capture &state = capture();
    HbRecorderListenerDevice *listener = state.listener;
    if (!listener)
        return;
    const int device = listener->deviceId();
    const int deskPosition = state.desk ? state.desk->position() : int(HbDeskPosition::UNKNOWN);
    const int applicationId = listener->foregroundApplicationId();

    HbRecorderEventPtr evt;
    switch (record.kind) {
    case HbInputBackend::Kind::Mouse: {
        const QPoint position = m_input->cursorPosition();
        int wheelDelta = 0;
        // One flag at a time: a record carrying several changes nothing.
        switch (record.buttonFlags) {
        case HbInputBackend::LeftDown:
            state.leftButton = HbRecorderEventButtonState::DOWN;
            break;
        case HbInputBackend::LeftUp:
            state.leftButton = HbRecorderEventButtonState::UP;
            break;
        case HbInputBackend::RightDown:
            state.rightButton = HbRecorderEventButtonState::DOWN;
            break;
        case HbInputBackend::RightUp:
            state.rightButton = HbRecorderEventButtonState::UP;
            break;
        case HbInputBackend::Wheel:
            wheelDelta = record.wheelDelta;
            break;
        default:
            break;
        }
        evt.reset(new HbRecorderEventMouse(device, deskPosition, applicationId, position.x(), position.y(),
                                           state.leftButton, state.rightButton, wheelDelta));
        break;
    }
    case HbInputBackend::Kind::Keyboard:
        evt.reset(new HbRecorderEventKeyboard(device, deskPosition, applicationId, record.virtualKey,
                                              record.keyUp ? HbRecorderEventButtonState::UP
                                                           : HbRecorderEventButtonState::DOWN));
        break;
    case HbInputBackend::Kind::Hid:
        evt.reset(new HbRecorderEventHid(device, deskPosition, applicationId));
        break;
    }
    // Keyboard input that software sent has no source device: it is not the user's.
    if (record.kind == HbInputBackend::Kind::Mouse || record.hasDeviceName)
        listener->emitEvent(evt);
}

void HbRecorderListenerDevice::onHotkey(int id)
{
    if (id == kHotkeyId && capture().listener)
        emit capture().listener->hotkey();
}
