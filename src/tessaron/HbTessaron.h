// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleCore.h"
#include "HbHardware/HbGadgetModuleDesk.h"
#include "HbHardware/HbGadgetModuleRecorder.h"
#include "tessaron/HbGadgetInformation.h"
#include "tessaron/detail/HbGadgetFirmwareUpdate.h"
#include "tessaron/detail/HbGadgetUpdate.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

class HbSignal;

namespace analysis::handler {
class GadgetDiagnosticsUsageDaily;
}

// The application's side of the user's gadget: discovery of serial and virtual gadgets,
// connection and take-over of the linked one, its desk, its link to the user's account,
// its firmware, the known gadgets' information and every connected gadget's diagnostics.
class HbTessaron_ : public QObject
{
    Q_OBJECT
public:
    static HbTessaron_ *instance();

    // Links are allowed while the cloud API answers and the setting permits them.
    bool isAllowed() const;
    // A discovered gadget or a linked one.
    bool hasGadgets() const;
    bool isVirtualGadget() const;
    HbGadgetModuleDesk getDeskModule() const { return m_desk; }
    // Registers the gadget under link check with the user's account (in the browser).
    void linkGadget();

    void beginDiscovery();
    void stopDiscovery();
    void tryConnect(HbGadgetInfo::Address address);
    void disconnect();
    void extractGadgetDiagnosticsDaily(HbGadgetInfo::Address address);

    // Known gadgets
    void updateKnownGadgetsInformation();
    void updateLastSeenDate(HbGadgetInfo::Address address);
    void updateLastUpdatedDateAndStatus(HbGadgetInfo::Address address, const QDateTime &dateTime);
    void setAutoConnect(HbGadgetInfo::Address address, bool value);
    void addKnownGadget(HbGadgetInfo::Address address, const QString &name);

    // State inquiry
    QMap<HbGadgetInfo::Address, HbKnownGadgetInfo> knownGadgets() const { return m_knownGadgets; }
    HbConnectedGadgetInfo connectedInfo() const { return m_connectedInfo; }
    HbGadgetInfo::Address linkedAddress() const { return m_linkedAddress; }
    HbGadgetInfo::Address desiredAddress() const { return m_desiredAddress; }
    HbGadgetInfo::Address gadgetUnderLinkCheck() const { return m_linkCheckAddress; }
    const detail::HbGadgetFirmwareUpdate &firmwareUpdate() const { return m_firmwareUpdate; }
    int tryConnectRemaining() const;

    static constexpr int kConnectTimeout = 20000;
    static constexpr int kRebootConnectTimeout = 60000;
    // The desired gadget's connection ended before it was set up (its key exchange answered
    // too late, say): it is tried again once this has passed and discovery reports it, the
    // wait doubling with each failure in a row up to the longest.
    static constexpr int kRetryDelay = 1000;
    static constexpr int kLongestRetryDelay = 30000;
    // Records read from one gadget on one day, however often it connects; a gadget that never
    // runs out of records must not keep the client reading and storing.
    static constexpr int kRecordsPerGadgetAndDay = 1000;

signals:
    void deskChanged(HbGadgetModuleDesk desk);
    void gadgetConnected(HbGadgetInfo::Address address, QString displayName);
    void gadgetDisconnected(HbGadgetInfo::Address address);
    void tessaronConnectionTimeout();
    void knownInfoUpdate(QMap<HbGadgetInfo::Address, HbKnownGadgetInfo> knownInfo);
    void connectedInfoUpdate(HbConnectedGadgetInfo connectedInfo);
    void gadgetLost(HbGadgetInfo::Address gadget);
    void gadgetLinkStatus(const int status);
    void tessaronsNotAllowed();
    void tessaronLinkingCheckingLinkStatusInterrupted();
    // The date as the gadget gave it (yyyy-MM-dd, or its own text where that names no day).
    void gadgetDiagnosticsDailyReceived(QString date, QString address, QByteArray data);
    void tessaronsAllowed();

public slots:
    void onGadgetDiscovered(const HbGadgetInfo &info);
    void onGadgetLost(HbGadgetInfo::Address address);
    void onGadgetConnected(const HbGadgetInfo &info);
    void onGadgetDisconnected(HbGadgetInfo::Address address);
    void onTryConnectionTimeout();
    void onGadgetUpdateFailed(HbGadgetInfo::Address address);
    void onFirmwareUpdateFailed();
    void onFirmwareUpdateChecked();
    void onDeskErrors(const HbGadgetModuleDesk::DeskErrors &errors);
    void onGadgetLinkComplete(const QString &macAddress, int status);
    void onGadgetStatusResponse(const QString &macAddress, int status);
    void onGadgetLinkStart(const QString &macAddress, const QString &url);
    void onSettingsUpdated();

private:
    HbTessaron_();
    void desiredGadgetConnected();
    void checkLinkStatus(HbGadgetInfo::Address gadget);
    // The address of a cloud answer when it is the gadget under link check.
    bool isUnderLinkCheck(const QString &macAddress) const;
    void startTryConnect(int msecs);
    // Another attempt at the desired gadget after a failed one, once its wait is over and it
    // is discovered again.
    void retryConnect();
    void forgetFailedAttempts();
    // Passes a diagnostics record on and writes it at once; true when its row is in the table.
    bool storeDiagnostics(const HbGadgetModuleRecorder::Record &record, const QString &address);
    // Counts one more record read from the gadget; false once it has had its share today.
    bool countRecordRead(HbGadgetInfo::Address address);

    HbGadgetModuleDesk m_desk;
    HbGadgetModuleCore m_core;
    QMap<HbGadgetInfo::Address, HbKnownGadgetInfo> m_knownGadgets;
    HbConnectedGadgetInfo m_connectedInfo;
    HbGadgetInfo::Address m_linkedAddress = 0;
    QString m_linkedName;
    HbGadgetInfo::Address m_desiredAddress = 0;
    QString m_desiredName;
    HbSignal *m_tryConnectTimer = nullptr;   // a child
    HbSignal *m_retryTimer = nullptr;        // a child: the wait before the next attempt
    int m_failedAttempts = 0;                // of the desired gadget, in a row
    detail::HbGadgetFirmwareUpdate m_firmwareUpdate;
    detail::HbGadgetUpdate m_gadgetUpdate;
    HbGadgetInfo::Address m_linkCheckAddress = 0;
    QSharedPointer<analysis::handler::GadgetDiagnosticsUsageDaily> m_diagnosticsHandler;
    struct RecordsRead
    {
        QDate day;
        int count = 0;
    };
    QHash<HbGadgetInfo::Address, RecordsRead> m_recordsRead;   // by gadget, over all its connections
};
