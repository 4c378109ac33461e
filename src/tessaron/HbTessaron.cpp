// SPDX-License-Identifier: MIT
#include "tessaron/HbTessaron.h"

#include "HbHardware/HbGadgetManager.h"
#include "HbHardware/HbGadgetModuleRecorder.h"
#include "analysis/HbAnalysisListener.h"
#include "analysis/handler/GadgetDiagnosticsUsageDaily.h"
#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "data/HbGadgetRecord.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncController.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerGadgetDiagnosticsDaily.h"

#include <QJsonDocument>
#include <QMetaEnum>

namespace {
// Keeps the program linked to one gadget at a time and looks after the records of the gadgets it
// knows. A discovered gadget becomes the desired one, and once connected and set up it is also the
// linked one; losing it restarts discovery. Two timers bound the wait for a connection and space
// out retries. Cloud answers count only for the gadget under link check. Connected gadgets also
// have their diagnostics read, stored and acknowledged record by record, while the known-gadget
// map and the stored documents are updated side by side.
const QString kCategory = QStringLiteral("tessaron.Tessaron");
const QString kMacAddress = QStringLiteral("macAddress");

// Whether links were allowed when last asked; shared by construction and settings updates.
bool linksAllowed = false;

void debug(const QString &message)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, message);
}

void trace(const QString &message)
{
    HB_TRACE(kCategory, message);
}

HbGadgetManager_ *gadgets()
{
    return HbGadgetManager_::instance();
}

// Works for enums declared with Q_ENUM; a value without a key gives empty text.
template<typename Flag>
QString keyOf(Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(flag));
}

// A reading of a gadget's records has ended, whatever ended it (the gadget out of records,
// the day's bound, a failure): the diagnostics it stored go up, else a gadget that never runs
// out would leave them for good.
void uploadGadgetDiagnostics()
{
    HbSaasApiController_::instance()->addWithParameters(HbSaasApiFeatureId::POST_GADGET_DIAGNOSTICS_DAILY, {});
}
} // namespace

// Created at the first call and never deleted, so no destructor runs at process exit.
HbTessaron_ *HbTessaron_::instance()
{
    static HbTessaron_ *const manager = new HbTessaron_();
    return manager;
}

HbTessaron_::HbTessaron_()
    : m_tryConnectTimer(new HbSignal(this))
    , m_retryTimer(new HbSignal(this))
{
    // The record types have to be registered before a queued signal carries them.
    hbRegisterGadgetInformationTypes();
    qRegisterMetaType<HbGadgetModuleDesk>("HbGadgetModuleDesk");

    HbGadgetManager_ *manager = gadgets();
    connect(manager, &HbGadgetManager_::gadgetDiscovered, this, &HbTessaron_::onGadgetDiscovered);
    connect(manager, &HbGadgetManager_::gadgetLost, this, &HbTessaron_::onGadgetLost);
    connect(manager, &HbGadgetManager_::gadgetConnected, this, &HbTessaron_::onGadgetConnected);
    connect(manager, &HbGadgetManager_::gadgetDisconnected, this, &HbTessaron_::onGadgetDisconnected);

    HbSaasApiController_ *cloud = HbSaasApiController_::instance();
    connect(cloud, &HbSaasApiController_::gadgetLinkComplete, this, &HbTessaron_::onGadgetLinkComplete);
    connect(cloud, &HbSaasApiController_::gadgetStatus, this, &HbTessaron_::onGadgetStatusResponse);
    connect(cloud, &HbSaasApiController_::gadgetLinkStart, this, &HbTessaron_::onGadgetLinkStart);
    connect(HbSyncController_::instance(), &HbSyncController_::settingsUpdated, this, &HbTessaron_::onSettingsUpdated);

    m_tryConnectTimer->callOnTimeout(this, [this] { onTryConnectionTimeout(); });
    m_retryTimer->callOnTimeout(this, [this] { retryConnect(); });

    using Update = detail::HbGadgetFirmwareUpdate;
    // Three outcomes share one slot, which looks at the updater's status to tell whether there is
    // something to install. The five failures below share another.
    connect(&m_firmwareUpdate, &Update::firmwareUpToDate, this, &HbTessaron_::onFirmwareUpdateChecked);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateAvailable, this, &HbTessaron_::onFirmwareUpdateChecked);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateSuccessful, this, &HbTessaron_::onFirmwareUpdateChecked);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateErrorFailed, this, &HbTessaron_::onFirmwareUpdateFailed);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateCheckFailed, this, &HbTessaron_::onFirmwareUpdateFailed);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateDownloadFailed, this, &HbTessaron_::onFirmwareUpdateFailed);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateAwaitFailed, this, &HbTessaron_::onFirmwareUpdateFailed);
    connect(&m_firmwareUpdate, &Update::firmwareUpdateConnectionFailed, this, &HbTessaron_::onFirmwareUpdateFailed);

    // Kept as a member because storeDiagnostics calls persist() on it directly.
    m_diagnosticsHandler = QSharedPointer<analysis::handler::GadgetDiagnosticsUsageDaily>::create();
    HbAnalysisListener_ *analysis = HbAnalysisListener_::instance();
    analysis->registerHandler(m_diagnosticsHandler);
    analysis->setCategoryEnabled(HbAnalysisCategory::GADGET_DIAGNOSTICS_DAILY, true);
    // storeDiagnostics emits this signal and looks for the row straight afterwards, so the record
    // must get through within the emit. Over a queued connection the row would not be there yet,
    // and the record would stay on the gadget.
    connect(this, &HbTessaron_::gadgetDiagnosticsDailyReceived, HbRecorder_::instance()->gadgetDiagnosticsDailyListener(),
            &HbRecorderListenerGadgetDiagnosticsDaily::onGadgetDiagnosticsDailyReceived);

    // The map is filled before discovery starts: onGadgetConnected adds a row for a gadget missing
    // from it, so a gadget already stored would get a second one.
    updateKnownGadgetsInformation();
    onSettingsUpdated();
    // Discovery runs even while links are not allowed; onGadgetDiscovered then answers with
    // tessaronsNotAllowed instead of connecting.
    beginDiscovery();
}

// Needs both a server API version above 0 and the hardware setting. It is read from the store at
// each call, so a change takes effect at the next attempt.
bool HbTessaron_::isAllowed() const
{
    HbDataStore_ *store = HbDataStore_::instance();
    return store->currentState<int>(HbCurrentState::SERVER_API_VERSION) > 0
           && store->setting<bool>(HbSetting::ALLOW_QUILLMAREN_HARDWARE);
}

// The linked gadget counts by itself, whether or not it is still listed as discovered, since
// discovery stops once it is set up.
bool HbTessaron_::hasGadgets() const
{
    return !gadgets()->getDiscoveredGadgets().isEmpty() || m_linkedAddress != 0;
}

bool HbTessaron_::isVirtualGadget() const
{
    return m_linkedAddress != 0 && gadgets()->isVirtualGadget(m_linkedAddress);
}

int HbTessaron_::tryConnectRemaining() const
{
    return m_tryConnectTimer->remainingTime();
}

// Expiry leads to onTryConnectionTimeout, which marks the desired gadget but does not give it up.
void HbTessaron_::startTryConnect(int msecs)
{
    m_tryConnectTimer->setInterval(msecs);
    m_tryConnectTimer->start();
}

// --- Discovery and connection ------------------------------------------------------------

void HbTessaron_::beginDiscovery()
{
    trace(QStringLiteral("HbTessaron_::beginDiscovery ()"));
    // Virtual gadgets are looked for only when the configuration allows them.
    gadgets()->startGadgetDiscovery(false, HbConfiguration_::instance()->allowVirtualGadget());
}

void HbTessaron_::stopDiscovery()
{
    trace(QStringLiteral("HbTessaron_::stopDiscovery ()"));
    gadgets()->stopGadgetDiscovery();
}

// Acts only when the permission flips, so other settings changes leave a working link alone. On
// either flip the link is dropped and discovery starts afresh.
void HbTessaron_::onSettingsUpdated()
{
    trace(QStringLiteral("HbTessaron_::onSettingsUpdated ()"));
    const bool allowed = isAllowed();
    if (allowed == linksAllowed)
        return;
    disconnect();
    stopDiscovery();
    beginDiscovery();
    linksAllowed = allowed;
    if (allowed)
        emit tessaronsAllowed();
}

// A gadget whose setup failed goes to retryConnect, which respects the running wait. Sent through
// tryConnect, it would have its failure count cleared, and each new discovery would start the
// waits from the shortest again.
void HbTessaron_::onGadgetDiscovered(const HbGadgetInfo &info)
{
    trace(QStringLiteral("HbTessaron_::onGadgetDiscovered (info)"));
    debug(QStringLiteral("Discovered gadget %1").arg(info.address()));
    if (!isAllowed())
        emit tessaronsNotAllowed();
    else if (m_failedAttempts > 0 && info.address() == m_desiredAddress)
        retryConnect();
    else
        tryConnect(info.address());
}

// Concerns discovery, not the link: the linked gadget is let go in onGadgetDisconnected. The
// signal goes out for unknown gadgets too, but without a map update.
void HbTessaron_::onGadgetLost(HbGadgetInfo::Address address)
{
    trace(QStringLiteral("HbTessaron_::onGadgetLost (address)"));
    debug(QStringLiteral("Lost Tessaron %1").arg(address));
    updateLastSeenDate(address);
    const auto known = m_knownGadgets.find(address);
    if (known != m_knownGadgets.end()) {
        known->discovered = false;
        emit knownInfoUpdate(m_knownGadgets);
    }
    emit gadgetLost(address);
}

// Makes the gadget the desired one and connects to it, giving up another linked gadget first. For
// the gadget already linked, or while links are not allowed, nothing happens.
void HbTessaron_::tryConnect(HbGadgetInfo::Address address)
{
    trace(QStringLiteral("HbTessaron_::tryConnect (address)"));
    debug(QStringLiteral("Trying to connect to %1").arg(address));
    if (!isAllowed() || address == m_linkedAddress)
        return;
    // Has to come before the new address is set, because disconnect() clears the desired address
    // and name.
    if (m_linkedAddress != 0)
        disconnect();
    forgetFailedAttempts();
    m_desiredAddress = address;
    m_desiredName = gadgets()->getDisplayName(address);
    // A gadget that connected while another was desired was left by onGadgetConnected without
    // setup. Its connected signal has passed, so the setup is done here.
    if (gadgets()->isConnected(address)) {
        desiredGadgetConnected();
        return;
    }
    // A gadget restarting after its firmware update may stay listed while it boots: the
    // longer wait it was given stands.
    const bool restarting = m_firmwareUpdate.status() == HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT
                            && m_firmwareUpdate.gadget() == address && m_tryConnectTimer->isActive();
    // The longer wait was started by onGadgetDisconnected when the gadget went away to restart.
    if (!restarting)
        startTryConnect(kConnectTimeout);
    gadgets()->connectToGadget(address);
}

// Called by the retry timer and by a new discovery of the desired gadget. It does nothing without
// an earlier failure, while a wait is running, while a gadget is linked, or while the desired one
// is not discovered; in the last case onGadgetDiscovered comes back here once it is seen.
void HbTessaron_::retryConnect()
{
    // The try-connect timer keeps running from the first attempt: a gadget that stays out of
    // reach is marked as before, and tried on.
    if (m_failedAttempts == 0 || m_retryTimer->isActive() || m_linkedAddress != 0
        || !gadgets()->isDiscovered(m_desiredAddress)) {
        return;
    }
    debug(QStringLiteral("Trying again to connect to %1").arg(m_desiredAddress));
    gadgets()->connectToGadget(m_desiredAddress);
}

// A count of zero also makes retryConnect do nothing, and the next failure waits the shortest time
// again.
void HbTessaron_::forgetFailedAttempts()
{
    m_failedAttempts = 0;
    m_retryTimer->stop();
}

void HbTessaron_::onGadgetConnected(const HbGadgetInfo &info)
{
    trace(QStringLiteral("HbTessaron_::onGadgetConnected (info)"));
    const HbGadgetInfo::Address address = info.address();
    debug(QStringLiteral("Connected to %1").arg(address));
    const HbGadgetModuleCore core = gadgets()->getCoreModule(address);
    // Done for every connected gadget with a valid core module, desired or not. The clock is set
    // in UTC, then the reading of its records begins.
    if (core.isValid()) {
        core.setTime(HbClock::currentDateTime().toUTC(), nullptr, nullptr);
        extractGadgetDiagnosticsDaily(address);
    }
    if (address != m_desiredAddress)
        return;
    // The gadget must be known before the setup, because setAutoConnect and updateLastSeenDate
    // ignore unknown addresses. Its address serves as its name at first.
    if (!m_knownGadgets.contains(address))
        addKnownGadget(address, HbGadgetInfo::addressToString(address));
    desiredGadgetConnected();
}

// Turns the desired gadget into the linked one. Reached when it connects, or from tryConnect when
// it was connected already. The signals go out once the linked fields are set, so that receivers
// find the new state.
void HbTessaron_::desiredGadgetConnected()
{
    trace(QStringLiteral("HbTessaron_::desiredGadgetConnected ()"));
    m_core = gadgets()->getCoreModule(m_desiredAddress);
    gadgets()->stopGadgetDiscovery();
    setAutoConnect(m_desiredAddress, true);
    checkLinkStatus(m_desiredAddress);
    // Needs the core module fetched above for the installed version number.
    m_firmwareUpdate.initialize(m_desiredAddress, m_core.getFirmwareVersion().number);
    // Left running, this timer would mark a gadget that is now connected as failed.
    m_tryConnectTimer->stop();
    forgetFailedAttempts();
    m_linkedAddress = m_desiredAddress;
    m_linkedName = m_desiredName;
    m_desk = gadgets()->getDeskModule(m_linkedAddress);
    // The slot is matched by its text at run time: a renamed slot or another spelling of the
    // argument type would still compile but not connect.
    m_desk.connectToDeskErrorsEvent(this, SLOT(onDeskErrors(HbGadgetModuleDesk::DeskErrors)));
    emit deskChanged(m_desk);
    updateLastSeenDate(m_linkedAddress);
    emit gadgetConnected(m_linkedAddress, m_linkedName);
}

// Begins a check for this gadget, first ending whatever check receivers still show.
void HbTessaron_::checkLinkStatus(HbGadgetInfo::Address gadget)
{
    trace(QStringLiteral("HbTessaron_::checkLinkStatus (gadget)"));
    emit tessaronLinkingCheckingLinkStatusInterrupted();
    // Set before the request is sent, because answers for other addresses are dropped by
    // isUnderLinkCheck.
    m_linkCheckAddress = gadget;
    HbSaasApiController_::instance()->addWithParameters(HbSaasApiFeatureId::GADGET_STATUS,
                                                        {{kMacAddress, HbGadgetInfo::addressToString(gadget)}});
}

// Gives up the desired gadget on purpose. The linked address stays set, and onGadgetDisconnected
// clears it when the gadget is really gone.
void HbTessaron_::disconnect()
{
    trace(QStringLiteral("HbTessaron_::disconnect ()"));
    if (m_linkCheckAddress != 0) {
        debug(QStringLiteral("Tessaron link status check interrupted"));
        emit tessaronLinkingCheckingLinkStatusInterrupted();
    }
    m_firmwareUpdate.reset();
    // Kept aside because the field is cleared before the call that ends the connection. With no
    // desired address left, onGadgetDisconnected does not schedule a retry for a gadget that was
    // given up.
    const HbGadgetInfo::Address former = m_desiredAddress;
    m_linkCheckAddress = 0;
    m_desiredAddress = 0;
    m_desiredName.clear();
    m_tryConnectTimer->stop();
    forgetFailedAttempts();
    gadgets()->disconnectFromGadget(former);
}

void HbTessaron_::onGadgetDisconnected(HbGadgetInfo::Address address)
{
    trace(QStringLiteral("HbTessaron_::onGadgetDisconnected (address)"));
    debug(QStringLiteral("Disconnected from %1").arg(address));
    if (m_linkCheckAddress != 0) {
        m_linkCheckAddress = 0;
        emit tessaronLinkingCheckingLinkStatusInterrupted();
    }
    // Desired but not linked means the connection ended before desiredGadgetConnected had run.
    if (address == m_desiredAddress && address != m_linkedAddress) {
        // Not set up (a key exchange answered too late, a refused step): tried again, not
        // left until the next start, and not at every round either.
        ++m_failedAttempts;
        // The wait doubles with each failure: kRetryDelay once after the first, twice after the
        // second, four times after the third, and 32 times from the sixth on, never above
        // kLongestRetryDelay. The bound of 5 keeps the shift from growing with the count.
        const int wait = qMin(kRetryDelay << qMin(m_failedAttempts - 1, 5), kLongestRetryDelay);
        debug(QStringLiteral("Connection to %1 ended before it was set up; trying again in %2 ms").arg(address).arg(wait));
        m_retryTimer->setInterval(wait);
        m_retryTimer->start();
        return;
    }
    if (address != m_linkedAddress)
        return;
    updateLastSeenDate(address);
    m_desk = HbGadgetModuleDesk();
    emit deskChanged(m_desk);
    // Must be running before discovery restarts below, as tryConnect keeps the longer wait of a
    // restarting gadget only if it finds this timer active.
    startTryConnect(m_firmwareUpdate.isUpdating() ? kRebootConnectTimeout : kConnectTimeout);
    // The linked address goes before discovery restarts: a serial gadget still plugged in
    // is reported at once and must not be refused as the one still linked.
    m_linkedAddress = 0;
    m_linkedName.clear();
    beginDiscovery();
    // Passes the parameter, since the linked address has been cleared by now.
    emit gadgetDisconnected(address);
}

// The gadget stays desired after this: its update is marked as failed, while the retries and a
// later discovery can still link it.
void HbTessaron_::onTryConnectionTimeout()
{
    trace(QStringLiteral("HbTessaron_::onTryConnectionTimeout ()"));
    onGadgetUpdateFailed(m_desiredAddress);
    emit tessaronConnectionTimeout();
}

// --- Cloud link status -------------------------------------------------------------------

bool HbTessaron_::isUnderLinkCheck(const QString &macAddress) const
{
    // Text that is no address matches nothing, and neither does anything while no check is under
    // way. This drops late answers about a gadget that has since been given up.
    const auto address = HbGadgetInfo::addressFromString(macAddress);
    return address && m_linkCheckAddress != 0 && *address == m_linkCheckAddress;
}

void HbTessaron_::onGadgetStatusResponse(const QString &macAddress, int status)
{
    trace(QStringLiteral("HbTessaron_::onGadgetStatusResponse (macAddress, status)"));
    if (!isUnderLinkCheck(macAddress))
        return;
    // Other status values raise no signal here.
    if (status == HbSaasApiGadgetStatusCode::NOT_EXIST || status == HbSaasApiGadgetStatusCode::UNLINKED)
        emit gadgetLinkStatus(status);
}

void HbTessaron_::onGadgetLinkStart(const QString &macAddress, const QString &url)
{
    trace(QStringLiteral("HbTessaron_::onGadgetLinkStart (macAddress, url)"));
    if (!isUnderLinkCheck(macAddress))
        return;
    // The page comes from the cloud service: only the one opener, which takes web pages only.
    HbLinkOpener::openLink(url);
}

void HbTessaron_::onGadgetLinkComplete(const QString &macAddress, int status)
{
    trace(QStringLiteral("HbTessaron_::onGadgetLinkComplete (address, status)"));
    if (!isUnderLinkCheck(macAddress))
        return;
    // Whatever is not LINKED becomes LINKING_ERROR. The address under check is kept, so linkGadget
    // can be called again after an error.
    emit gadgetLinkStatus(status == HbSaasApiGadgetStatusCode::LINKED ? HbSaasApiGadgetStatusCode::LINKED
                                                                      : HbSaasApiGadgetStatusCode::LINKING_ERROR);
}

// Asks the cloud to link the gadget under check. The answers come back through onGadgetLinkStart,
// which opens the page, and onGadgetLinkComplete.
void HbTessaron_::linkGadget()
{
    if (m_linkCheckAddress == 0)
        return;
    HbSaasApiController_::instance()->addWithParameters(
        HbSaasApiFeatureId::GADGET_LINK, {{kMacAddress, HbGadgetInfo::addressToString(m_linkCheckAddress)}});
}

// --- Firmware ----------------------------------------------------------------------------

void HbTessaron_::onFirmwareUpdateChecked()
{
    trace(QStringLiteral("HbTessaron_::onFirmwareUpdateChecked ()"));
    // Two of the three signals bound here may leave nothing to install. An update awaiting
    // confirmation is started at once, without asking the user.
    if (m_firmwareUpdate.status() != HbGadgetFirmwareUpdateStatus::AWAITING_CONFIRMATION)
        return;
    trace(QStringLiteral("HbTessaron_::firmwareUpdate ()"));
    m_firmwareUpdate.startUpdate();
}

// Clears the desired gadget's last-updated date, then puts the updater back for a later check.
void HbTessaron_::onFirmwareUpdateFailed()
{
    trace(QStringLiteral("HbTessaron_::onFirmwareUpdateFailed ()"));
    onGadgetUpdateFailed(m_desiredAddress);
    m_firmwareUpdate.reset();
}

// --- Diagnostics -------------------------------------------------------------------------

void HbTessaron_::extractGadgetDiagnosticsDaily(HbGadgetInfo::Address address)
{
    // Handles one record per call: read, store, acknowledge, then call itself for the next. The
    // chain ends at the day's bound, at an empty gadget, at a record that could not be stored or
    // at an error, and on each of these ways out the upload is requested once.
    trace(QStringLiteral("HbTessaron_::extractGadgetDiagnosticsDaily (tessaron)"));
    const QString text = HbGadgetInfo::addressToString(address);
    // Counted before the record is asked for, so failed reads use up the day's allowance too.
    if (!countRecordRead(address)) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Read %1 records from Tessaron %2 today; the others wait for another day.")
                   .arg(kRecordsPerGadgetAndDay)
                   .arg(text));
        uploadGadgetDiagnostics();
        return;
    }
    // This object lives with the process, so the chain may keep it.
    gadgets()->getRecorderModule(address).getRecord(
        [this, address, text](const HbGadgetModuleRecorder::Record &record) {
            const bool diagnostics = record.type == HbGadgetModuleRecorderType::DIAGNOSTICS;
            if (diagnostics && record.dateText.isEmpty()) {
                // Neither filed nor uploaded without a day (the service asks for it), but left
                // on the gadget it would hold back every later record.
                HB_LOG(HbLogLevel::WARNING, kCategory,
                       QStringLiteral("Diagnostics from Tessaron %1 (key %2) name no day; acknowledged without being kept.")
                           .arg(text)
                           .arg(record.key));
            } else if (diagnostics && !storeDiagnostics(record, text)) {
                // The gadget forgets what it is told to: only a record that is stored is acknowledged.
                HB_LOG(HbLogLevel::WARNING, kCategory,
                       QStringLiteral("Diagnostics from Tessaron %1 (key %2) not stored; left on the gadget.")
                           .arg(text)
                           .arg(record.key));
                uploadGadgetDiagnostics();
                return;
            }
            // Reached by stored diagnostics, by those without a day, and by records of other
            // types, which are acknowledged without being kept. The next record is requested only
            // after the gadget has confirmed this one.
            gadgets()->getRecorderModule(address).acknowledgeRecord(
                record.key, [this, address] { extractGadgetDiagnosticsDaily(address); },
                [text](HbGadgetModuleRecorderError::Flag error) {
                    debug(QStringLiteral("Error acknowledging diagnostics from Tessaron %1 (%2).").arg(text, keyOf(error)));
                    uploadGadgetDiagnostics();
                });
        },
        [text](HbGadgetModuleRecorderError::Flag error) {
            // Running out of records is the normal end and is not logged as an error.
            if (error != HbGadgetModuleRecorderError::NO_RECORDS)
                debug(QStringLiteral("Error extracting diagnostics from Tessaron %1 (%2).").arg(text, keyOf(error)));
            uploadGadgetDiagnostics();
        });
}

// Hands the record to the recorder, has the handler write it, then checks the table itself. The
// result is what allows the caller to acknowledge.
bool HbTessaron_::storeDiagnostics(const HbGadgetModuleRecorder::Record &record, const QString &address)
{
    const QByteArray data = QJsonDocument(record.record).toJson(QJsonDocument::Indented);
    emit gadgetDiagnosticsDailyReceived(record.dateText, address, data);
    // Written now rather than at the next persist, so that the gadget is told to forget only
    // what the table holds. A date that names no day is stored as the gadget gave it.
    m_diagnosticsHandler->persist();
    // The data is compared as well, so an older row for the same day with other content does not
    // pass for this record. The same bytes are used for the signal and the query; a record sent
    // twice still counts as stored.
    return HbDataStore_::instance()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(
               QStringLiteral("Date = :Date AND MacAddress = :MacAddress AND Data = :Data"),
               {{QStringLiteral(":Date"), record.dateText},
                {QStringLiteral(":MacAddress"), address},
                {QStringLiteral(":Data"), data}})
           > 0;
}

bool HbTessaron_::countRecordRead(HbGadgetInfo::Address address)
{
    const QDate today = HbClock::currentDateTime().date();
    // A gadget not seen before gets an entry with an invalid day, which differs from today and is
    // therefore reset just below.
    RecordsRead &read = m_recordsRead[address];
    if (read.day != today)
        read = {today, 0};
    // With a bound of N, the first N calls of a day return true and later ones false, without
    // raising the count further. The first call on another date starts from 0 again.
    if (read.count >= kRecordsPerGadgetAndDay)
        return false;
    ++read.count;
    return true;
}

// --- Known gadgets -----------------------------------------------------------------------

void HbTessaron_::updateKnownGadgetsInformation()
{
    trace(QStringLiteral("HbTessaron_::updateKnownGadgetsInformation ()"));
    // If the rows cannot be read, the map keeps what it had.
    const auto rows = HbDataStore_::instance()->selectRecords<HbGadgetRecord>(QString());
    if (!rows)
        return;
    for (const QSharedPointer<HbGadgetRecord> &row : std::as_const(*rows)) {
        const auto address = HbGadgetInfo::addressFromString(row->macAddress());
        if (!address)
            continue;
        const HbGadgetInformation information = m_gadgetUpdate.readGadgetInformation(*address);
        // Updates an entry in place or creates it. Entries whose row is gone are not removed, and
        // no signal is sent: addKnownGadget emits it after this call.
        HbKnownGadgetInfo &known = m_knownGadgets[*address];
        known.address = *address;
        known.name = information.name;
        // An absent member gives a null variant, which reads as not occupied.
        known.occupied = information.connectedInfo.value(QStringLiteral("Occupied")).toBool();
        known.discovered = gadgets()->isDiscovered(*address);
        known.updateStatus = detail::HbGadgetUpdate::updateStatusForDate(information.lastUpdatedDate);
        known.lastUpdatedDate = information.lastUpdatedDate;
    }
}

// Reads the whole stored document, changes one field and writes it back, so the other fields
// survive. Unknown gadgets are skipped, and nothing is emitted because the map does not hold this
// date.
void HbTessaron_::updateLastSeenDate(HbGadgetInfo::Address address)
{
    trace(QStringLiteral("HbTessaron_::updateLastSeenDate (address)"));
    if (!m_knownGadgets.contains(address))
        return;
    HbGadgetInformation information = m_gadgetUpdate.readGadgetInformation(address);
    information.lastSeenDate = HbClock::currentDateTime();
    m_gadgetUpdate.writeGadgetInformation(address, information);
}

// The date and its status live in the map, in the stored document and, for the linked gadget, in
// the live record; all are changed here together. An invalid date clears the stored one, and the
// status is then worked out from that missing date.
void HbTessaron_::updateLastUpdatedDateAndStatus(HbGadgetInfo::Address address, const QDateTime &dateTime)
{
    trace(QStringLiteral("HbTessaron_::updateLastUpdatedDateAndStatus (address, dateTime)"));
    const auto known = m_knownGadgets.find(address);
    if (known == m_knownGadgets.end())
        return;
    HbGadgetInformation information = m_gadgetUpdate.readGadgetInformation(address);
    information.lastUpdatedDate = dateTime;
    const int status = detail::HbGadgetUpdate::updateStatusForDate(dateTime);
    known->lastUpdatedDate = dateTime;
    known->updateStatus = status;
    information.connectedInfo.set(QStringLiteral("LastUpdated"), dateTime);
    information.connectedInfo.updateStatus = status;
    if (address == m_linkedAddress) {
        m_connectedInfo.set(QStringLiteral("LastUpdated"), dateTime);
        m_connectedInfo.updateStatus = status;
        emit connectedInfoUpdate(m_connectedInfo);
    }
    // Written before the known-gadget signal, so a receiver that reads the document finds the new
    // date.
    m_gadgetUpdate.writeGadgetInformation(address, information);
    emit knownInfoUpdate(m_knownGadgets);
}

void HbTessaron_::onGadgetUpdateFailed(HbGadgetInfo::Address address)
{
    trace(QStringLiteral("HbTessaron_::onGadgetUpdateFailed (address)"));
    if (!m_knownGadgets.contains(address))
        return;
    // An invalid date stands for a gadget whose last update is not known.
    updateLastUpdatedDateAndStatus(address, QDateTime());
    emit knownInfoUpdate(m_knownGadgets);
}

void HbTessaron_::setAutoConnect(HbGadgetInfo::Address address, bool value)
{
    if (!m_knownGadgets.contains(address))
        return;
    HbGadgetInformation information = m_gadgetUpdate.readGadgetInformation(address);
    // Saves a write at each reconnection, when the flag is normally set already.
    if (information.autoConnect == value)
        return;
    information.autoConnect = value;
    m_gadgetUpdate.writeGadgetInformation(address, information);
}

// Goes from row to document to map: the row is inserted, its information written, then all rows
// are read again, which makes the gadget known to the other methods.
void HbTessaron_::addKnownGadget(HbGadgetInfo::Address address, const QString &name)
{
    auto row = HbDataStore_::createRecord<HbGadgetRecord>();
    row->setMacAddress(HbGadgetInfo::addressToString(address));
    HbDataStore_::instance()->insertRecord(row);
    HbConnectedGadgetInfo connected;
    connected.name = name;
    // Present but null, so the stored document shows the member without a date. The status and
    // version below are placeholders for a gadget of which nothing is known yet.
    connected.set(QStringLiteral("LastUpdated"), QDateTime());
    connected.updateStatus = HbGadgetUpdateStatus::DANGER;
    connected.firmwareVersion = -1;
    HbGadgetInformation information;
    information.name = name;
    information.address = address;
    information.connectedInfo = connected;
    m_gadgetUpdate.writeGadgetInformation(address, information);
    updateKnownGadgetsInformation();
    emit knownInfoUpdate(m_knownGadgets);
}

// Moves the current error to the last one and takes the first of the new errors as current. After
// error 7, a report of 9 gives now 9, last 7; an empty report then gives last 9 and no current
// error. A second empty report keeps last 9, as there is no current error to move.
void HbTessaron_::onDeskErrors(const HbGadgetModuleDesk::DeskErrors &errors)
{
    trace(QStringLiteral("HbTessaron_::onDeskErrors (errors)"));
    // The order matters: the two current fields come first, and the matching last field lies two
    // places further on.
    static const QStringList kErrorFields {QStringLiteral("ErrorNow"), QStringLiteral("ErrorDescriptionNow"),
                                           QStringLiteral("ErrorLast"), QStringLiteral("ErrorDescriptionLast")};
    HbConnectedGadgetInfo &live = m_connectedInfo;
    if (live.has(kErrorFields[0])) {
        for (int i = 0; i < 2; ++i) {
            if (live.has(kErrorFields[i]))
                live.set(kErrorFields[i + 2], live.value(kErrorFields[i]));
            else
                live.clear(kErrorFields[i + 2]);
        }
    }
    if (!errors.isEmpty()) {
        live.set(kErrorFields[0], errors.first().number);
        live.set(kErrorFields[1], errors.first().code);
    } else {
        live.clear(kErrorFields[0]);
        live.clear(kErrorFields[1]);
    }
    // Without a desired gadget there is no document to write to; the live record has been updated
    // all the same.
    if (m_desiredAddress == 0)
        return;
    HbGadgetInformation information = m_gadgetUpdate.readGadgetInformation(m_desiredAddress);
    // Absence is copied too, so a current error that has gone also leaves the stored document.
    for (const QString &field : kErrorFields) {
        if (live.has(field))
            information.connectedInfo.set(field, live.value(field));
        else
            information.connectedInfo.clear(field);
    }
    m_gadgetUpdate.writeGadgetInformation(m_desiredAddress, information);
}
