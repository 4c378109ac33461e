// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbHardwareProtocol.h"

#include "HbHardware/HbGadgetInterface.h"
#include "core/HbConfiguration.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QPointer>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.HardwareProtocol");

// A command no transport has set a time-out for yet waits as long as the slowest link allows.
constexpr int kDefaultTimeout = 10000;
// What a gadget may send between its key answer and our handling of it; more is dropped.
constexpr int kMaxHeldMessages = 64;

QString memberName(HbGadgetMessages::Flag flag)
{
    return HbGadgetMessages::name(flag);
}

// "status" as a whole number; anything else is a failure.
int readStatus(const QJsonValue &status)
{
    if (!status.isDouble())
        return 1;
    const double number = status.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max()) {
        return 1;
    }
    return int(number);
}

// What a blocking call shares with its queue entry; the entry may outlive the call.
struct BlockingWait
{
    QEventLoop *loop = nullptr;   // null once the call has returned
    HbGadgetResponsePacket result;
};
} // namespace

namespace detail {

HbHardwareProtocol::HbHardwareProtocol(QObject *parent)
    : QObject(parent)
    , m_timer(new HbSignal(this))
    , m_encryption(HbConfiguration_::instance()->gadgetKeySalt())
{
    qRegisterMetaType<HbGadgetEventPacket>("HbGadgetEventPacket");
    qRegisterMetaType<HbGadgetResponsePacket>("HbGadgetResponsePacket");

    m_timer->setInterval(kDefaultTimeout);
    m_timer->callOnTimeout(this, [this] { onTimeout(); });
    connect(this, &HbHardwareProtocol::eventReceived_, this, &HbHardwareProtocol::onEventReceived,
            Qt::QueuedConnection);
    connect(this, &HbHardwareProtocol::responseReceived_, this, &HbHardwareProtocol::onResponseReceived,
            Qt::QueuedConnection);
    setInterfaceVersion(HbGadgetInterfaceVersion::VERSION_1);
}

HbHardwareProtocol::~HbHardwareProtocol() = default;

void HbHardwareProtocol::setInterfaceVersion(HbGadgetInterfaceVersion::Flag version)
{
    m_interfaceVersion = version;
}

void HbHardwareProtocol::setTimeout(int msecs)
{
    m_timer->setInterval(msecs);
}

void HbHardwareProtocol::sendCommand(HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter,
                                     const QJsonValue &value, const HbGadgetResponseCallback &callback)
{
    HB_TRACE(kCategory, QStringLiteral("HbHardwareProtocol::sendCommand ()"));
    enqueue({command, parameter, value, callback});
}

void HbHardwareProtocol::enqueue(HbGadgetCommandPacket packet)
{
    m_queue.append(std::move(packet));
    if (!m_inFlight && !m_heldForKeyExchange)
        sendNextCommand();
}

HbGadgetResponsePacket HbHardwareProtocol::sendCommandBlocking(HbGadgetCommands::Flag command,
                                                               HbGadgetParameters::Flag parameter,
                                                               const QJsonValue &value)
{
    HB_TRACE(kCategory, QStringLiteral("HbHardwareProtocol::sendCommandBlocking ()"));
    QEventLoop loop;
    const auto wait = std::make_shared<BlockingWait>();
    wait->loop = &loop;
    wait->result.command = HbGadgetCommands::INVALID;
    wait->result.parameter = HbGadgetParameters::INVALID;
    wait->result.value = QJsonValue(0);
    wait->result.status = 1;

    m_timer->callOnTimeout(&loop, [&loop] { loop.quit(); });
    connect(this, &HbHardwareProtocol::disconnected, &loop, &QEventLoop::quit);
    // Destroying the protocol during the wait ends it; nothing of ours is touched afterwards.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);

    enqueue({command, parameter, value, [wait](const HbGadgetResponsePacket &packet) {
                 // A wait that has ended (time-out, closed link) leaves a harmless entry behind.
                 if (!wait->loop)
                     return;
                 wait->result = packet;
                 wait->result.callback = nullptr;
                 wait->loop->quit();
             }});
    // After a time-out the link is closed and nothing in flight will be answered.
    if (m_timer->isActive() || m_heldForKeyExchange)
        loop.exec();
    wait->loop = nullptr;
    return wait->result;
}

bool HbHardwareProtocol::isKeyExchange(const HbGadgetCommandPacket &packet) const
{
    return packet.command == HbGadgetCommands::SET_PARAMETER
           && packet.parameter == HbGadgetParameters::CORE_ENCRYPTION_KEY;
}

void HbHardwareProtocol::sendNextCommand()
{
    HB_TRACE(kCategory, QStringLiteral("HbHardwareProtocol::sendNextCommand ()"));
    m_timer->stop();
    if (m_queue.isEmpty()) {
        m_inFlight = false;
        return;
    }
    const HbGadgetCommandPacket &head = m_queue.constFirst();

    QJsonObject message;
    message.insert(memberName(HbGadgetMessages::COMMAND), HbGadgetCommands::name(head.command));
    if (head.parameter == HbGadgetParameters::INVALID) {
        message.insert(memberName(HbGadgetMessages::ARGUMENT), head.value);
    } else {
        message.insert(memberName(HbGadgetMessages::ARGUMENT),
                       HbGadgetInterface_::instance()->parameterName(m_interfaceVersion, head.parameter));
        if (!head.value.isNull() && !head.value.isUndefined())
            message.insert(memberName(HbGadgetMessages::VALUE), head.value);
    }
    QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Sending to gadget: %1").arg(QString::fromUtf8(text)));
    if (m_encryption.isReady()) {
        if (m_seenIvs.size() >= m_sealedMessageLimit) {
            failQueuedCommands();
            renewKey();
            return;
        }
        text = m_encryption.encryptMessage(text);   // empty on failure: the lone zero byte goes out
        m_seenIvs.remember(text);   // a reflected copy is then known for what it is
    }
    text.append('\0');
    m_inFlight = true;
    send(text);
    m_timer->start();
}

void HbHardwareProtocol::processMessage(const QByteArray &message)
{
    HB_TRACE(kCategory, QStringLiteral("HbHardwareProtocol::processMessage (QByteArray message)"));
    if (m_heldForKeyExchange && !m_encryption.isReady()) {
        // The gadget may seal its next message before our key is derived: read it afterwards.
        if (m_heldMessages.size() < kMaxHeldMessages)
            m_heldMessages.append(message);
        return;
    }
    // A sealed empty text is a sealed message like any other: its IV is checked too.
    bool opened = false;
    const QByteArray text = m_encryption.isReady() ? m_encryption.decryptMessage(message, &opened) : message;
    if (m_encryption.isReady() && opened) {
        if (m_seenIvs.size() >= m_sealedMessageLimit) {
            failQueuedCommands();
            renewKey();
            return;
        }
        // The same key seals both ways and the wire counts nothing: an IV seen before on this
        // link means a replayed message, or one of ours sent back.
        if (!m_seenIvs.remember(message)) {
            if (!m_replayWarned) {
                m_replayWarned = true;
                HB_LOG(HbLogLevel::WARNING, kCategory,
                       QStringLiteral("Sealed message seen before on this link dropped (replayed or sent back)."));
            } else {
                HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Sealed message seen before dropped."));
            }
            return;
        }
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Received from gadget: %1").arg(QString::fromUtf8(text)));

    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isEmpty() || !document.isObject())
        return;
    const QJsonObject object = document.object();
    if (object.contains(memberName(HbGadgetMessages::RESPONSE)))
        processResponse(object);
    else if (object.contains(memberName(HbGadgetMessages::EVENT)))
        processEvent(object);
}

void HbHardwareProtocol::processResponse(const QJsonObject &message)
{
    const HbGadgetCommands::Flag command =
        HbGadgetCommands::fromName(message.value(memberName(HbGadgetMessages::RESPONSE)).toString());
    const HbGadgetParameters::Flag parameter = HbGadgetInterface_::instance()->parameterFromName(
        m_interfaceVersion, message.value(memberName(HbGadgetMessages::ARGUMENT)).toString());
    if (m_queue.isEmpty() || !m_inFlight)
        return;

    const HbGadgetCommandPacket head = m_queue.constFirst();
    // A parameter without a name in this version can only be told apart by its command.
    const bool unnamed = HbGadgetInterface_::instance()->parameterName(m_interfaceVersion, head.parameter).isEmpty();
    const bool matches = command == head.command && (unnamed || parameter == head.parameter);
    if (matches) {
        HbGadgetResponsePacket packet;
        packet.command = head.command;
        packet.parameter = head.parameter;
        packet.value = message.value(memberName(HbGadgetMessages::RESULT));
        packet.status = readStatus(message.value(memberName(HbGadgetMessages::STATUS)));
        packet.callback = head.callback;
        emit responseReceived_(packet);
        m_queue.removeFirst();
        m_inFlight = false;
        m_resent = false;
        m_lastMatched = message;
        if (isKeyExchange(head)) {
            // The next command must wait until the exchange's answer has set up the encryption.
            m_timer->stop();
            m_heldForKeyExchange = true;
            return;
        }
        sendNextCommand();
        return;
    }

    if (message == m_lastMatched) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Repeated answer from gadget dropped."));
        return;
    }
    if (!m_resent) {
        m_resent = true;
        sendNextCommand();
        return;
    }
    HB_LOG(HbLogLevel::WARNING, kCategory,
           QStringLiteral("Gadget answers do not match the command in flight; closing the link."));
    m_timer->stop();
    close();
}

void HbHardwareProtocol::processEvent(const QJsonObject &message)
{
    const HbGadgetEvents::Flag event =
        HbGadgetEvents::fromName(message.value(memberName(HbGadgetMessages::EVENT)).toString());
    if (event != HbGadgetEvents::PARAMETER_CHANGED)
        return;
    const HbGadgetParameters::Flag parameter = HbGadgetInterface_::instance()->parameterFromName(
        m_interfaceVersion, message.value(memberName(HbGadgetMessages::ARGUMENT)).toString());
    emit eventReceived_({event, parameter, message.value(memberName(HbGadgetMessages::VALUE))});
}

void HbHardwareProtocol::closeForFreshKey()
{
    HB_LOG(HbLogLevel::INFO, kCategory,
           QStringLiteral("%1 sealed messages on this link; closing it to connect again with a fresh key.")
               .arg(m_seenIvs.size()));
    m_renewing = true;
    m_timer->stop();
    close();
}

void HbHardwareProtocol::holdFreshKey(const QObject *holder, bool hold)
{
    if (hold) {
        m_freshKeyHolders.insert(holder);
        return;
    }
    if (!m_freshKeyHolders.remove(holder) || !m_freshKeyHolders.isEmpty())
        return;
    // Not from within the holder's own call: whoever let go finishes first.
    QMetaObject::invokeMethod(this, [this] { renewKeyIfQuiet(); }, Qt::QueuedConnection);
}

bool HbHardwareProtocol::freshKeyDue() const
{
    return m_encryption.isReady() && m_seenIvs.size() >= m_freshKeyMark;
}

void HbHardwareProtocol::renewKey()
{
    if (!m_renewing)
        closeForFreshKey();
}

void HbHardwareProtocol::renewKeyIfQuiet()
{
    if (!freshKeyDue() || m_renewing || m_inFlight || m_heldForKeyExchange || !m_queue.isEmpty()
        || !m_freshKeyHolders.isEmpty()) {
        return;
    }
    closeForFreshKey();
}

void HbHardwareProtocol::failQueuedCommands()
{
    const QList<HbGadgetCommandPacket> queued = std::exchange(m_queue, {});
    m_inFlight = false;
    HB_LOG(HbLogLevel::WARNING, kCategory,
           QStringLiteral("Sealed message limit of the link reached; %1 queued commands failed.").arg(queued.size()));
    for (const HbGadgetCommandPacket &command : queued) {
        HbGadgetResponsePacket packet;
        packet.command = command.command;
        packet.parameter = command.parameter;
        packet.value = QJsonObject();
        packet.status = 1;
        packet.callback = command.callback;
        emit responseReceived_(packet);
    }
}

void HbHardwareProtocol::onTimeout()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("HbHardwareProtocol::onTimeout ()"));
    close();
}

void HbHardwareProtocol::onEventReceived(const HbGadgetEventPacket &packet)
{
    const QPointer<HbHardwareProtocol> self(this);
    emit eventReceived(packet);
    // Its receivers have seen it (a desk that stopped lets go of the link first).
    if (self)
        renewKeyIfQuiet();
}

void HbHardwareProtocol::onResponseReceived(const HbGadgetResponsePacket &packet)
{
    HB_TRACE(kCategory, QStringLiteral("HbHardwareProtocol::onResponseReceived ()"));
    const QPointer<HbHardwareProtocol> self(this);
    if (packet.callback)
        packet.callback(packet);
    if (!self)
        return;
    const bool keyExchange = packet.command == HbGadgetCommands::SET_PARAMETER
                             && packet.parameter == HbGadgetParameters::CORE_ENCRYPTION_KEY;
    if (!keyExchange || !m_heldForKeyExchange) {
        // The answer's receiver has had its say (a next command queued, a move begun).
        renewKeyIfQuiet();
        return;
    }
    if (!m_encryption.isReady()) {
        // Nothing may follow in plain text; the failed initialisation ends the connection.
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Key exchange failed; queued commands held back."));
        m_heldMessages.clear();
        return;
    }
    m_heldForKeyExchange = false;
    if (!m_inFlight)
        sendNextCommand();
    const QList<QByteArray> held = std::exchange(m_heldMessages, {});
    for (const QByteArray &message : held) {
        if (!self)
            return;
        processMessage(message);
    }
}

} // namespace detail
