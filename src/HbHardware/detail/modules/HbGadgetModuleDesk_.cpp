// SPDX-License-Identifier: MIT
#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleChain.h"
#include "HbHardware/detail/modules/HbModuleJson.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QJsonArray>
#include <QPointer>

using namespace detail::modules::json;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleDesk_");

void registerTypes()
{
    qRegisterMetaType<HbGadgetModuleDesk::Status>("HbGadgetModuleDesk::Status");
    qRegisterMetaType<HbGadgetModuleDesk::HeightsSavable>("HbGadgetModuleDesk::HeightsSavable");
    qRegisterMetaType<HbGadgetModuleDesk::DeskError>("HbGadgetModuleDesk::DeskError");
    qRegisterMetaType<HbGadgetModuleDesk::DeskErrors>("HbGadgetModuleDesk::DeskErrors");
    qRegisterMetaType<HbGadgetModuleDeskPosition::Flag>("HbGadgetModuleDeskPosition::Flag");
    qRegisterMetaType<HbGadgetModuleDeskMotion::Flag>("HbGadgetModuleDeskMotion::Flag");
    qRegisterMetaType<HbGadgetModuleDeskAction::Flag>("HbGadgetModuleDeskAction::Flag");
    qRegisterMetaType<HbGadgetModuleDeskCollision::Flag>("HbGadgetModuleDeskCollision::Flag");
    qRegisterMetaType<HbGadgetModuleDeskDisplayUnits::Flag>("HbGadgetModuleDeskDisplayUnits::Flag");
}

// Heights are millimetres in 16 bits on the wire; held to that range, they stay safe for the
// arithmetic of whoever uses them.
int toHeight(const QJsonValue &value)
{
    return qBound(0, toInt32(value), 65535);
}
} // namespace

namespace detail::modules {

HbGadgetModuleDesk_::HbGadgetModuleDesk_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
    , m_motionWait(new HbSignal(this))
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::HbGadgetModuleDesk_ (HbGadgt*)"));
    registerTypes();
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleDesk_::processEvent);
    m_motionWait->setInterval(kMotionWaitMsecs);
    m_motionWait->connectTimeout(this, SLOT(onMotionWaitTimeout()));
}

HbGadgetModuleDesk_::~HbGadgetModuleDesk_()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::~HbGadgetModuleDesk_ ()"));
    if (m_protocol)
        m_protocol->holdFreshKey(this, false);
}

void HbGadgetModuleDesk_::holdLink()
{
    m_protocol->holdFreshKey(this, m_moveCommanded || reportedMoving());
}

bool HbGadgetModuleDesk_::reportedMoving() const
{
    return m_motion == HbGadgetModuleDeskMotion::UP || m_motion == HbGadgetModuleDeskMotion::DOWN
           || m_motion == HbGadgetModuleDeskMotion::RESET;
}

void HbGadgetModuleDesk_::endMove()
{
    m_moveCommanded = false;
    m_moveTarget = HbGadgetModuleDeskPosition::INVALID_VALUE;
    m_motionWait->stop();
}

void HbGadgetModuleDesk_::followUnreportedMove(bool atTarget, bool moved)
{
    if (!m_moveCommanded || reportedMoving())
        return;
    if (atTarget) {
        endMove();
        holdLink();
    } else if (moved && m_motionWait->isActive()) {
        m_motionWait->start();
    }
}

void HbGadgetModuleDesk_::onMotionWaitTimeout()
{
    if (!m_moveCommanded || reportedMoving())
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("No desk motion within %1 ms of the accepted move; the desk is taken to be at rest.")
               .arg(kMotionWaitMsecs));
    endMove();
    holdLink();
}

// --- Initialisation chain ---------------------------------------------------------------

void HbGadgetModuleDesk_::initialise(const Callback &success, const Callback &failure)
{
    getStatus(success, failure);
}

void HbGadgetModuleDesk_::query(HbGadgetParameters::Flag parameter, const Callback &failure,
                                const std::function<void(const QJsonValue &value)> &next)
{
    readInChain(this, m_protocol, parameter, failure, next);
}

void HbGadgetModuleDesk_::getStatus(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getStatus()"));
    query(HbGadgetParameters::DESK_STATUS, failure, [this, success, failure](const QJsonValue &value) {
        m_status = decodeStatus(value);
        if (!m_status.connected) {
            success();
            return;
        }
        getHeight(success, failure);
    });
}

void HbGadgetModuleDesk_::getHeight(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getHeight()"));
    query(HbGadgetParameters::DESK_HEIGHT, failure, [this, success, failure](const QJsonValue &value) {
        m_height = toHeight(value);
        getPosition(success, failure);
    });
}

void HbGadgetModuleDesk_::getPosition(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getPosition()"));
    query(HbGadgetParameters::DESK_POSITION, failure, [this, success, failure](const QJsonValue &value) {
        m_position = toFlag<HbGadgetModuleDeskPosition>(value);
        getMotion(success, failure);
    });
}

void HbGadgetModuleDesk_::getMotion(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getMotion()"));
    query(HbGadgetParameters::DESK_MOTION, failure, [this, success, failure](const QJsonValue &value) {
        m_motion = toFlag<HbGadgetModuleDeskMotion>(value);
        getDeskErrors(success, failure);
    });
}

void HbGadgetModuleDesk_::getDeskErrors(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getDeskErrors()"));
    // The one step whose refusal the chain tolerates: the list is then empty.
    const QPointer<HbGadgetModuleDesk_> self(this);
    m_protocol->sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_ERRORS, QJsonValue(),
                            [self, success, failure](const HbGadgetResponsePacket &packet) {
                                if (!self)
                                    return;
                                self->m_deskErrors =
                                    packet.status == 0 ? decodeDeskErrors(valueOf(packet)) : HbGadgetModuleDesk::DeskErrors();
                                self->getAction(success, failure);
                            });
}

void HbGadgetModuleDesk_::getAction(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getAction()"));
    query(HbGadgetParameters::DESK_SITSTAND_ACTION, failure, [this, success, failure](const QJsonValue &value) {
        m_action = toFlag<HbGadgetModuleDeskAction>(value);
        getCollisionDetected(success, failure);
    });
}

void HbGadgetModuleDesk_::getCollisionDetected(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getCollisionDetected()"));
    query(HbGadgetParameters::DESK_COLLISION, failure, [this, success, failure](const QJsonValue &value) {
        m_collision = toFlag<HbGadgetModuleDeskCollision>(value);
        getHeightsSavable(success, failure);
    });
}

void HbGadgetModuleDesk_::getHeightsSavable(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::getHeightsSavable()"));
    query(HbGadgetParameters::DESK_HEIGHTS_SAVABLE, failure, [this, success](const QJsonValue &value) {
        m_heightsSavable = decodeHeightsSavable(value);
        success();
    });
}

// --- Events -----------------------------------------------------------------------------

void HbGadgetModuleDesk_::processEvent(const HbGadgetEventPacket &packet)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::processEvent (HbGadgetEventPacket)"));
    if (packet.event != HbGadgetEvents::PARAMETER_CHANGED)
        return;
    const QJsonValue &value = packet.value;
    switch (packet.parameter) {
    case HbGadgetParameters::DESK_HEIGHT: {
        const int previous = m_height;
        m_height = toHeight(value);
        const int target = m_moveTarget == HbGadgetModuleDeskPosition::SITTING    ? m_sittingHeight
                           : m_moveTarget == HbGadgetModuleDeskPosition::STANDING ? m_standingHeight
                                                                                  : -1;
        followUnreportedMove(m_height == target, m_height != previous);
        emit heightEvent(m_height);
        break;
    }
    case HbGadgetParameters::DESK_POSITION:
        m_position = toFlag<HbGadgetModuleDeskPosition>(value);
        followUnreportedMove(m_moveTarget != HbGadgetModuleDeskPosition::INVALID_VALUE && m_position == m_moveTarget,
                             false);
        emit positionEvent(m_position);
        break;
    case HbGadgetParameters::DESK_MOTION:
        m_motion = toFlag<HbGadgetModuleDeskMotion>(value);
        // Once motion is reported, its stop ends the move.
        if (m_motion == HbGadgetModuleDeskMotion::STOP)
            endMove();
        else if (reportedMoving())
            m_motionWait->stop();
        holdLink();
        emit motionEvent(m_motion);
        break;
    case HbGadgetParameters::DESK_ERRORS:
        m_deskErrors = decodeDeskErrors(value);
        emit deskErrorsEvent(m_deskErrors);
        break;
    case HbGadgetParameters::DESK_STATUS:
        m_status = decodeStatus(value);
        emit statusEvent(m_status);
        break;
    case HbGadgetParameters::DESK_STANDING_HEIGHT:
        m_standingHeight = toHeight(value);
        emit standingHeightEvent(m_standingHeight);
        break;
    case HbGadgetParameters::DESK_SITTING_HEIGHT:
        m_sittingHeight = toHeight(value);
        emit sittingHeightEvent(m_sittingHeight);
        break;
    case HbGadgetParameters::DESK_SITSTAND_ACTION:
        m_action = toFlag<HbGadgetModuleDeskAction>(value);
        emit actionEvent(m_action);
        break;
    case HbGadgetParameters::DESK_COLLISION:
        m_collision = toFlag<HbGadgetModuleDeskCollision>(value);
        emit collisionEvent(m_collision);
        break;
    case HbGadgetParameters::DESK_HEIGHTS_SAVABLE:
        m_heightsSavable = decodeHeightsSavable(value);
        emit heightsSavableEvent(m_heightsSavable);
        break;
    case HbGadgetParameters::DESK_DISPLAY_UNITS:
        m_displayUnits = toFlag<HbGadgetModuleDeskDisplayUnits>(value);
        emit displayUnitsEvent(m_displayUnits);
        break;
    default:
        break;
    }
}

// --- Decoders ---------------------------------------------------------------------------

HbGadgetModuleDesk::Status HbGadgetModuleDesk_::decodeStatus(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    HbGadgetModuleDesk::Status status;
    status.connected = object.value(QStringLiteral("connected")).toBool(false);
    status.controller = object.value(QStringLiteral("controller")).toString();
    status.maxHeight = toInt32(object.value(QStringLiteral("max_height")));
    status.minHeight = toInt32(object.value(QStringLiteral("min_height")));
    return status;
}

HbGadgetModuleDesk::HeightsSavable HbGadgetModuleDesk_::decodeHeightsSavable(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    HbGadgetModuleDesk::HeightsSavable savable;
    savable.standing = object.value(QStringLiteral("standing")).toBool(false);
    savable.sitting = object.value(QStringLiteral("sitting")).toBool(false);
    savable.standingReason = toFlag<HbGadgetModuleDeskSavableReason>(object.value(QStringLiteral("standing_reason")));
    savable.sittingReason = toFlag<HbGadgetModuleDeskSavableReason>(object.value(QStringLiteral("sitting_reason")));
    return savable;
}

HbGadgetModuleDesk::DeskErrors HbGadgetModuleDesk_::decodeDeskErrors(const QJsonValue &value)
{
    HbGadgetModuleDesk::DeskErrors errors;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        const QJsonObject object = element.toObject();
        errors.append({toInt32(object.value(QStringLiteral("number"))), object.value(QStringLiteral("code")).toString()});
    }
    return errors;
}

HbGadgetModuleDeskError::Flag HbGadgetModuleDesk_::decodeError(const HbGadgetResponsePacket &packet)
{
    return toFlag<HbGadgetModuleDeskError>(QJsonValue(errorOf(packet)));
}

// --- Getters and event hook-ups ---------------------------------------------------------

int HbGadgetModuleDesk_::height() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::height()"));
    return m_height;
}

void HbGadgetModuleDesk_::connectSignal(const char *signal, QObject *receiver, const char *member)
{
    connect(this, signal, receiver, member);
}

void HbGadgetModuleDesk_::connectToActionEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToActionEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(actionEvent(HbGadgetModuleDeskAction::Flag)), receiver, member);
}

void HbGadgetModuleDesk_::connectToCollisionDetectedEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToCollisionDetectedEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(collisionEvent(HbGadgetModuleDeskCollision::Flag)), receiver, member);
}

void HbGadgetModuleDesk_::connectToDeskErrorsEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToDeskErrorsEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(deskErrorsEvent(HbGadgetModuleDesk::DeskErrors)), receiver, member);
}

void HbGadgetModuleDesk_::connectToDisplayUnitsEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToDisplayUnitsEvent (QObject*, const char*)"));
    connectSignal(SIGNAL(displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag)), receiver, member);
}

void HbGadgetModuleDesk_::connectToDeskHeightEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToDeskHeightEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(heightEvent(int)), receiver, member);
}

void HbGadgetModuleDesk_::connectToHeightsSavableEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToHeightsSavableEvent (QObject*, const char*)"));
    connectSignal(SIGNAL(heightsSavableEvent(HbGadgetModuleDesk::HeightsSavable)), receiver, member);
}

void HbGadgetModuleDesk_::connectToMotionEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToMotionEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(motionEvent(HbGadgetModuleDeskMotion::Flag)), receiver, member);
}

void HbGadgetModuleDesk_::connectToDeskPositionEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToDeskPositionEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(positionEvent(HbGadgetModuleDeskPosition::Flag)), receiver, member);
}

void HbGadgetModuleDesk_::connectToSittingHeightEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToSittingHeightEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(sittingHeightEvent(int)), receiver, member);
}

void HbGadgetModuleDesk_::connectToStandingHeightEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToStandingHeightEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(standingHeightEvent(int)), receiver, member);
}

void HbGadgetModuleDesk_::connectToDeskStatusEvent(QObject *receiver, const char *member)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::connectToDeskStatusEvent(QObject*, const char*)"));
    connectSignal(SIGNAL(statusEvent(HbGadgetModuleDesk::Status)), receiver, member);
}

// --- Commands ---------------------------------------------------------------------------

void HbGadgetModuleDesk_::command(HbGadgetParameters::Flag parameter, const QJsonValue &value, const Success &success,
                                  const Failure &failure)
{
    // From the command on, until the gadget reports the desk stopped or at rest at its target,
    // refuses the move, or shows no motion for a while after taking it.
    const bool move = parameter == HbGadgetParameters::DESK_SITTING || parameter == HbGadgetParameters::DESK_STANDING
                      || (parameter == HbGadgetParameters::DESK_MOTION
                          && value != QJsonValue(lowerKey<HbGadgetModuleDeskMotion>(HbGadgetModuleDeskMotion::STOP)));
    if (move) {
        m_moveCommanded = true;
        m_moveTarget = parameter == HbGadgetParameters::DESK_SITTING    ? HbGadgetModuleDeskPosition::SITTING
                       : parameter == HbGadgetParameters::DESK_STANDING ? HbGadgetModuleDeskPosition::STANDING
                                                                        : HbGadgetModuleDeskPosition::INVALID_VALUE;
        m_motionWait->stop();
        holdLink();
    }
    const QPointer<HbGadgetModuleDesk_> self(this);
    m_protocol->sendCommand(HbGadgetCommands::SET_PARAMETER, parameter, value,
                            [self, move, success, failure](const HbGadgetResponsePacket &packet) {
                                if (self && move && packet.status != 0) {
                                    self->endMove();
                                    self->holdLink();
                                } else if (self && move && self->m_moveCommanded && !self->reportedMoving()) {
                                    self->m_motionWait->start();
                                }
                                if (packet.status == 0) {
                                    if (success)
                                        success();
                                } else if (failure) {
                                    failure(decodeError(packet));
                                }
                            });
}

void HbGadgetModuleDesk_::goToSitting(const Success &success, const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::goToSitting()"));
    command(HbGadgetParameters::DESK_SITTING, true, success, failure);
}

void HbGadgetModuleDesk_::goToStanding(const Success &success, const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::goToStanding()"));
    command(HbGadgetParameters::DESK_STANDING, true, success, failure);
}

// A gadget that already holds the height it is sent may report nothing back: the height it
// accepted is then the one it holds. Learnt quietly, as the writer knows it already.
HbGadgetModuleDesk_::Success HbGadgetModuleDesk_::learnHeight(int *cached, int height, const Success &success)
{
    const QPointer<HbGadgetModuleDesk_> self(this);
    return [self, cached, height, success] {
        if (self)
            *cached = toHeight(height);
        if (success)
            success();
    };
}

void HbGadgetModuleDesk_::setSittingHeight(int height, const Success &success, const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::setSittingHeight(int)"));
    command(HbGadgetParameters::DESK_SITTING_HEIGHT, height, learnHeight(&m_sittingHeight, height, success), failure);
}

void HbGadgetModuleDesk_::setStandingHeight(int height, const Success &success, const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::setStandingHeight(int)"));
    command(HbGadgetParameters::DESK_STANDING_HEIGHT, height, learnHeight(&m_standingHeight, height, success), failure);
}

void HbGadgetModuleDesk_::setMotion(HbGadgetModuleDeskMotion::Flag motion, const Success &success,
                                    const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::setMotion(HbGadgetModuleDeskMotion::Flag)"));
    command(HbGadgetParameters::DESK_MOTION, lowerKey<HbGadgetModuleDeskMotion>(motion), success, failure);
}

void HbGadgetModuleDesk_::respondToSave(HbGadgetModuleDeskSave::Flag save, const Success &success,
                                        const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::respondToSave()"));
    command(HbGadgetParameters::DESK_SITSTAND_SAVE, lowerKey<HbGadgetModuleDeskSave>(save), success, failure);
}

void HbGadgetModuleDesk_::setShowUpdownControls(bool show, const Success &success, const Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDesk_::setShowUpdownControls(bool)"));
    command(HbGadgetParameters::DESK_SHOW_UPDOWN_CONTROLS, show, success, failure);
}

void HbGadgetModuleDesk_::setDisplayUnits(HbGadgetModuleDeskDisplayUnits::Flag units, const Success &success,
                                          const Failure &failure)
{
    HB_TRACE(kCategory,
             QStringLiteral("HbGadgetModuleDesk_::setDisplayUnits(HbGadgetModuleDeskDisplayUnits::Flag)"));
    command(HbGadgetParameters::DESK_DISPLAY_UNITS, lowerKey<HbGadgetModuleDeskDisplayUnits>(units), success, failure);
}

} // namespace detail::modules
