// SPDX-License-Identifier: MIT
#include "tessaron/detail/HbGadgetFirmwareUpdate.h"

#include "HbHardware/HbGadgetManager.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "network/HbDownloadManager.h"
#include "network/HbSaasApiController.h"

#include <QMetaEnum>
#include <QPointer>
#include <QUrl>

namespace {
const QString kCategory = QStringLiteral("tessaron.GadgetFirmwareUpdate");

template<typename Flag>
QString keyOf(Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(flag));
}

// Firmware is taken only from a web address that is checked on the way: https with a host.
bool isSafeSource(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}
} // namespace

namespace detail {

HbGadgetFirmwareUpdate::HbGadgetFirmwareUpdate(QObject *parent)
    : QObject(parent)
    , m_timer(new HbSignal(this))
{
    m_timer->callOnTimeout(this, [this] { onTimeout(); });
    connect(HbDownloadManager_::instance(), &HbDownloadManager_::firmwareUpdateDownloaded, this,
            &HbGadgetFirmwareUpdate::onFirmwareDownloaded);
    connect(HbDownloadManager_::instance(), &HbDownloadManager_::firmwareUpdateDownloadFailed, this,
            &HbGadgetFirmwareUpdate::onFirmwareDownloadFailed);
    HbSaasApiController_ *cloud = HbSaasApiController_::instance();
    connect(cloud, &HbSaasApiController_::firmwareUpdateAvailable, this,
            &HbGadgetFirmwareUpdate::onFirmwareUpdateAvailable);
    connect(cloud, &HbSaasApiController_::firmwareUpToDate, this, &HbGadgetFirmwareUpdate::onFirmwareUpToDate);
    connect(HbGadgetManager_::instance(), &HbGadgetManager_::gadgetDisconnected, this,
            &HbGadgetFirmwareUpdate::onGadgetDisconnected);
}

void HbGadgetFirmwareUpdate::log(const QString &message) const
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, message);
}

QString HbGadgetFirmwareUpdate::gadgetText() const
{
    return HbGadgetInfo::addressToString(m_gadget);
}

void HbGadgetFirmwareUpdate::startTimer(int msecs)
{
    m_timer->setInterval(msecs);
    m_timer->start();
}

void HbGadgetFirmwareUpdate::dropDownload()
{
    if (m_downloading && !m_url.isEmpty())
        HbDownloadManager_::instance()->remove(m_url);
    m_downloading = false;
}

void HbGadgetFirmwareUpdate::reset()
{
    log(QStringLiteral("Firmware update reset."));
    m_timer->stop();
    dropDownload();
    m_gadget = 0;
    m_currentVersion = 0;
    m_targetVersion = 0;
    m_status = HbGadgetFirmwareUpdateStatus::NOT_STARTED;
    m_hash.clear();
    m_url.clear();
}

bool HbGadgetFirmwareUpdate::isUpdating() const
{
    switch (m_status) {
    case HbGadgetFirmwareUpdateStatus::CHECKING_FOR_AVAILABLE_UPDATE:
    case HbGadgetFirmwareUpdateStatus::AWAITING_CONFIRMATION:
    case HbGadgetFirmwareUpdateStatus::DOWNLOADING:
    case HbGadgetFirmwareUpdateStatus::ONGOING:
    case HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT:
        return true;
    default:
        return false;
    }
}

void HbGadgetFirmwareUpdate::initialize(HbGadgetInfo::Address address, int currentVersion)
{
    log(QStringLiteral("Initializing firmware update for %1.").arg(HbGadgetInfo::addressToString(address)));
    if (m_status == HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT) {
        if (address == m_gadget) {
            m_timer->stop();
            if (currentVersion == m_targetVersion) {
                m_status = HbGadgetFirmwareUpdateStatus::UP_TO_DATE;
                emit firmwareUpdateSuccessful();
            } else {
                m_status = HbGadgetFirmwareUpdateStatus::ERRORED;
                emit firmwareUpdateAwaitFailed();
            }
            return;
        }
        emit firmwareUpdateAwaitFailed();
    }
    reset();
    m_dfu = HbGadgetManager_::instance()->getDfuModule(address);
    if (!m_dfu.isValid())
        return;
    m_gadget = address;
    m_currentVersion = currentVersion;
    m_status = HbGadgetFirmwareUpdateStatus::CHECKING_FOR_AVAILABLE_UPDATE;
    startTimer(kCheckTimeout);
    HbSaasApiController_::instance()->addWithParameters(
        HbSaasApiFeatureId::GET_VERSION_GADGET,
        {{QStringLiteral("macAddress"), HbGadgetInfo::addressToString(address)},
         {QStringLiteral("firmwareVersion"), QString::number(currentVersion)}});
}

void HbGadgetFirmwareUpdate::onFirmwareUpdateAvailable(const QString &address, const QString &url, int version,
                                                       const QString &crc)
{
    log(QStringLiteral("Firmware update available for %1.").arg(address));
    m_timer->stop();
    const auto parsed = HbGadgetInfo::addressFromString(address);
    if (!parsed || *parsed != m_gadget || m_status != HbGadgetFirmwareUpdateStatus::CHECKING_FOR_AVAILABLE_UPDATE)
        return;
    m_hash = crc;
    m_url = url;
    m_targetVersion = version;
    m_status = HbGadgetFirmwareUpdateStatus::AWAITING_CONFIRMATION;
    emit firmwareUpdateAvailable(version);
}

void HbGadgetFirmwareUpdate::onFirmwareUpToDate(const QString &address)
{
    m_timer->stop();
    const auto parsed = HbGadgetInfo::addressFromString(address);
    if (!parsed || *parsed != m_gadget)
        return;
    log(QStringLiteral("%1 Firmware up to date.").arg(address));
    m_status = HbGadgetFirmwareUpdateStatus::UP_TO_DATE;
    emit firmwareUpToDate();
}

void HbGadgetFirmwareUpdate::startUpdate()
{
    const bool ready = m_gadget != 0 && !m_hash.isEmpty() && !m_url.isEmpty() && m_targetVersion > 0
                       && m_status == HbGadgetFirmwareUpdateStatus::AWAITING_CONFIRMATION;
    if (ready && !isSafeSource(m_url)) {
        HB_LOG(HbLogLevel::ERROR, kCategory,
               QStringLiteral("Firmware update refused: not an https address => %1.")
                   .arg(loggableUrl(m_url)));
    }
    if (!ready || !isSafeSource(m_url)) {
        reset();
        return;
    }
    m_status = HbGadgetFirmwareUpdateStatus::DOWNLOADING;
    // The download's deadline starts first, so it ends the download before this wait ends.
    HbDownloadManager_::instance()->add(m_url, HbDownloadManager_::FIRMWARE_UPDATE, HbDownloadManager_::OS_WINDOWS,
                                        QString::number(m_targetVersion), m_hash, HbGadgetModuleDfu::kMaxEntrySize,
                                        kDownloadTimeout);
    m_downloading = true;
    startTimer(kDownloadTimeout);
}

void HbGadgetFirmwareUpdate::onFirmwareDownloaded(const QString &firmware)
{
    // Another address's download leaves this update and its wait alone.
    if (m_status != HbGadgetFirmwareUpdateStatus::DOWNLOADING || firmware != m_url)
        return;
    log(QStringLiteral("Firmware update downloaded."));
    m_timer->stop();
    m_downloading = false;
    log(QStringLiteral("Firmware update updating %1.").arg(gadgetText()));
    emit firmwareUpdateStarted(m_targetVersion);
    const QString path = HbDownloadManager_::instance()->filePath(firmware);
    // The transfer's answers come from the event loop; this object lives with the process.
    QPointer<HbGadgetFirmwareUpdate> self(this);
    m_dfu.doUpdate(
        path,
        [self] {
            if (!self)
                return;
            self->log(QStringLiteral("Firmware update awaiting reboot of %1.").arg(self->gadgetText()));
            self->m_status = HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT;
            self->startTimer(kRebootTimeout);
            emit self->firmwareUpdateAwaitingReboot();
        },
        [self](HbGadgetModuleDfuError::Flag error) {
            if (!self)
                return;
            const QString key = keyOf(error);
            self->log(QStringLiteral("Firmware update error %1 when updating %2.").arg(key, self->gadgetText()));
            self->m_status = HbGadgetFirmwareUpdateStatus::ERRORED;
            self->m_hash.clear();
            self->m_url.clear();
            self->m_targetVersion = 0;
            emit self->firmwareUpdateErrorFailed(key);
        },
        [self](int percent) {
            if (self)
                emit self->firmwareUpdateProgressChanged(percent);
        });
}

void HbGadgetFirmwareUpdate::onFirmwareDownloadFailed(const QString &firmware)
{
    if (m_status != HbGadgetFirmwareUpdateStatus::DOWNLOADING || firmware != m_url)
        return;
    // The timer is stopped first: the failure is reported once.
    m_timer->stop();
    log(QStringLiteral("Firmware update download failed for %1.").arg(gadgetText()));
    dropDownload();
    emit firmwareUpdateDownloadFailed();
    m_status = HbGadgetFirmwareUpdateStatus::ERRORED;
}

void HbGadgetFirmwareUpdate::onGadgetDisconnected(HbGadgetInfo::Address address)
{
    if (address != m_gadget || m_status == HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT
        || m_status == HbGadgetFirmwareUpdateStatus::UP_TO_DATE) {
        return;
    }
    log(QStringLiteral("Firmware update connection failed for Tessaron address %1.").arg(gadgetText()));
    emit firmwareUpdateConnectionFailed();
    reset();
}

void HbGadgetFirmwareUpdate::onTimeout()
{
    const HbGadgetFirmwareUpdateStatus::Flag status = m_status;
    const QString gadget = gadgetText();
    switch (status) {
    case HbGadgetFirmwareUpdateStatus::CHECKING_FOR_AVAILABLE_UPDATE:
        emit firmwareUpdateCheckFailed();
        break;
    case HbGadgetFirmwareUpdateStatus::DOWNLOADING:
        dropDownload();
        emit firmwareUpdateDownloadFailed();
        break;
    case HbGadgetFirmwareUpdateStatus::AWAITING_REBOOT:
        emit firmwareUpdateAwaitFailed();
        break;
    default:
        break;
    }
    log(QStringLiteral("Firmware update timed out %1 for %2.").arg(keyOf(status), gadget));
    m_status = HbGadgetFirmwareUpdateStatus::ERRORED;
}

} // namespace detail
