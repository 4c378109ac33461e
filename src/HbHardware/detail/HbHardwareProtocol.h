// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetPackets.h"
#include "HbHardware/detail/HbGadgetEncryption.h"
#include "HbHardware/detail/HbSeenIvs.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>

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
    // a fresh key: the IVs it has seen are remembered, and that record stays bounded. Past
    // the mark the link is ended at its next quiet moment, so that the limit is rarely met.
    static constexpr int kFreshKeyMark = 1 << 16;
    static constexpr int kSealedMessageLimit = 1 << 20;
    // Tests take small bounds.
    void setSealedMessageLimit(int limit) { m_sealedMessageLimit = limit; }
    void setFreshKeyMark(int mark) { m_freshKeyMark = mark; }
    int sealedMessages() const { return m_seenIvs.size(); }

    // While held (a desk on the move, a firmware transfer), the link is not ended for a fresh
    // key before the hard limit; a holder that lets go may make this the quiet moment.
    void holdFreshKey(const QObject *holder, bool hold);
    // Past the mark: the link is due to be set up again with a fresh key.
    bool freshKeyDue() const;
    // Ends the link now for a fresh key (before something long that must not be cut).
    void renewKey();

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
    // Past the mark, with no command waiting, nothing held and no exchange under way: ends
    // the link for a fresh key.
    void renewKeyIfQuiet();
    // At the hard limit nothing more can be sent: every queued command fails through its
    // callback rather than going unanswered.
    void failQueuedCommands();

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
    int m_freshKeyMark = kFreshKeyMark;
    QSet<const QObject *> m_freshKeyHolders;
    bool m_renewing = false;                // ended for a fresh key; not asked again
    HbSeenIvs m_seenIvs;                    // of the sealed messages, both ways
    bool m_replayWarned = false;            // one warning per connection
};

} // namespace detail
