// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleDfu.h"

#include <QObject>
#include <QString>

class HbSignal;

class HbGadgetFirmwareUpdateStatus
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NOT_STARTED = 0,
        CHECKING_FOR_AVAILABLE_UPDATE = 1,
        AWAITING_CONFIRMATION = 2,
        DENIED = 3,   // never entered
        DOWNLOADING = 4,
        ONGOING = 5,   // never entered
        AWAITING_REBOOT = 6,
        ERRORED = 7,
        UP_TO_DATE = 8
    };
    Q_ENUM(Flag)
};

namespace detail {

// One gadget's firmware check and update: the version check with the cloud service, the
// package download, the transfer to the gadget and the wait for it to come back. A timer
// guards every wait on somebody else.
class HbGadgetFirmwareUpdate : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetFirmwareUpdate(QObject *parent = nullptr);

    // Ends a pending reboot wait, or starts the version check of the gadget.
    void initialize(HbGadgetInfo::Address address, int currentVersion);
    // Downloads an update that awaits confirmation; otherwise resets.
    void startUpdate();
    void reset();
    bool isUpdating() const;
    HbGadgetFirmwareUpdateStatus::Flag status() const { return m_status; }
    HbGadgetInfo::Address gadget() const { return m_gadget; }

    static constexpr int kCheckTimeout = 5000;
    // The package download's deadline and the wait for it, one value: a slow but steady
    // download of a package of some MiB still arrives, and none outlives the wait.
    static constexpr int kDownloadTimeout = 120000;
    static constexpr int kRebootTimeout = 120000;

signals:
    void firmwareUpdateAvailable(int versionNumber);
    void firmwareUpdateAwaitingReboot();
    void firmwareUpdateSuccessful();
    void firmwareUpdateStarted(int version);
    void firmwareUpToDate();
    void firmwareUpdateProgressChanged(int percent);
    void firmwareUpdateCheckFailed();
    void firmwareUpdateDownloadFailed();
    void firmwareUpdateAwaitFailed();
    void firmwareUpdateConnectionFailed();
    void firmwareUpdateErrorFailed(QString error);

public slots:
    void onFirmwareDownloaded(const QString &firmware);
    // The package's download failed: the wait ends now, as its timer would end it.
    void onFirmwareDownloadFailed(const QString &firmware);
    void onFirmwareUpdateAvailable(const QString &address, const QString &url, int version, const QString &crc);
    void onFirmwareUpToDate(const QString &address);
    void onGadgetDisconnected(HbGadgetInfo::Address address);
    void onTimeout();

private:
    void log(const QString &message) const;
    void startTimer(int msecs);
    QString gadgetText() const;
    // Ends the package's download when it still runs: nobody waits for it any more.
    void dropDownload();

    HbGadgetInfo::Address m_gadget = 0;
    qint32 m_currentVersion = 0;
    qint32 m_targetVersion = 0;
    QString m_hash;
    QString m_url;
    HbGadgetFirmwareUpdateStatus::Flag m_status = HbGadgetFirmwareUpdateStatus::NOT_STARTED;
    bool m_downloading = false;    // the package's download was asked for and has not arrived
    HbGadgetModuleDfu m_dfu;
    HbSignal *m_timer = nullptr;   // a child
};

} // namespace detail
