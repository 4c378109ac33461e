// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetPackets.h"
#include "HbHardware/detail/HbGadgetEncryption.h"
#include "HbHardware/detail/HbSeenIvs.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

class HbSignal;

namespace detail {

// The gadget's message language over any transport: a command queue with one command in
// flight, matching of answers, events, the command time-out and the switch to the link
// encryption. Transports derive from it and supply open, close and the sending of frames.
class HbHardwareProtocol : public QObject
{
    Q_OBJECT
public:
    explicit HbHardwareProtocol(QObject *parent = nullptr);
    ~HbHardwareProtocol() override;

    virtual void open() = 0;
    virtual void close() = 0;
    // Writes one complete frame (it already ends with its zero byte).
    virtual void send(const QByteArray &frame) = 0;

    // Queues a command; the outcome reaches the caller only through the callback.
    void sendCommand(HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter, const QJsonValue &value,
                     const HbGadgetResponseCallback &callback);
    // Queues a command and waits in a local event loop for its answer or the time-out.
    HbGadgetResponsePacket sendCommandBlocking(HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter,
                                               const QJsonValue &value);
    // One complete incoming message, its terminator removed.
    void processMessage(const QByteArray &message);

    void setInterfaceVersion(HbGadgetInterfaceVersion::Flag version);
    HbGadgetInterfaceVersion::Flag interfaceVersion() const { return m_interfaceVersion; }
    void setTimeout(int msecs);
    HbGadgetEncryption *encryption() { return &m_encryption; }

    int queuedCommands() const { return int(m_queue.size()); }

    // Sealed messages, both ways, that one connection carries before it is set up again with
    // a fresh key: the IVs it has seen are remembered, and that record stays bounded.
    static constexpr int kSealedMessageLimit = 1 << 20;
    // Tests take a small bound.
    void setSealedMessageLimit(int limit) { m_sealedMessageLimit = limit; }

signals:
    void connected();
    void disconnected();
    void eventReceived(const HbGadgetEventPacket &packet);
    void eventReceived_(const HbGadgetEventPacket &packet);
    void responseReceived_(const HbGadgetResponsePacket &packet);

public slots:
    void onTimeout();
    void onEventReceived(const HbGadgetEventPacket &packet);
    void onResponseReceived(const HbGadgetResponsePacket &packet);

private:
    void enqueue(HbGadgetCommandPacket packet);
    void sendNextCommand();
    void processResponse(const QJsonObject &message);
    void processEvent(const QJsonObject &message);
    bool isKeyExchange(const HbGadgetCommandPacket &packet) const;
    // Ends the link so that the connection is set up anew, with a fresh key.
    void closeForFreshKey();

    HbGadgetInterfaceVersion::Flag m_interfaceVersion = HbGadgetInterfaceVersion::VERSION_1;
    QList<HbGadgetCommandPacket> m_queue;   // head: the command in flight
    HbSignal *m_timer = nullptr;            // command time-out
    HbGadgetEncryption m_encryption;
    bool m_inFlight = false;                // the head has been sent and awaits its answer
    bool m_resent = false;                  // the head went out again after a mismatched answer
    bool m_heldForKeyExchange = false;      // nothing leaves until the exchange's answer is handled
    QJsonObject m_lastMatched;              // the answer matched last, to drop its repeats
    QList<QByteArray> m_heldMessages;       // arrived while the exchange's answer was being handled
    int m_sealedMessageLimit = kSealedMessageLimit;
    HbSeenIvs m_seenIvs;                    // of the sealed messages, both ways
    bool m_replayWarned = false;            // one warning per connection
};

} // namespace detail
