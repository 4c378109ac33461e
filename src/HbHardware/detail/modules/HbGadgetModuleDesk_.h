// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleDesk.h"
#include "HbHardware/HbGadgetPackets.h"

#include <QObject>

#include <functional>

class HbSignal;

namespace detail {
class HbHardwareProtocol;
}

namespace detail::modules {

// The desk behind a gadget: a cache of its state, filled once by the initialisation chain
// and then kept current by the gadget's events, and the desk commands.
class HbGadgetModuleDesk_ : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    using Success = HbGadgetModuleDesk::Success;
    using Failure = HbGadgetModuleDesk::Failure;

    explicit HbGadgetModuleDesk_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleDesk_() override;

    // How long an accepted move may show no motion (neither a motion event nor a new height)
    // before the desk is taken to be at rest: a gadget need not report a move it does not make.
    static constexpr int kMotionWaitMsecs = 5000;

    // Both callbacks are required; with no desk connected only the status is asked.
    void initialise(const Callback &success, const Callback &failure);

    void connectToActionEvent(QObject *receiver, const char *member);
    void connectToCollisionDetectedEvent(QObject *receiver, const char *member);
    void connectToDeskErrorsEvent(QObject *receiver, const char *member);
    void connectToDisplayUnitsEvent(QObject *receiver, const char *member);
    void connectToDeskHeightEvent(QObject *receiver, const char *member);
    void connectToHeightsSavableEvent(QObject *receiver, const char *member);
    void connectToMotionEvent(QObject *receiver, const char *member);
    void connectToDeskPositionEvent(QObject *receiver, const char *member);
    void connectToSittingHeightEvent(QObject *receiver, const char *member);
    void connectToStandingHeightEvent(QObject *receiver, const char *member);
    void connectToDeskStatusEvent(QObject *receiver, const char *member);

    HbGadgetModuleDeskAction::Flag action() const { return m_action; }
    HbGadgetModuleDeskCollision::Flag collisionDetected() const { return m_collision; }
    HbGadgetModuleDesk::DeskErrors deskErrors() const { return m_deskErrors; }
    HbGadgetModuleDeskDisplayUnits::Flag displayUnits() const { return m_displayUnits; }
    int height() const;
    HbGadgetModuleDesk::HeightsSavable heightsSavable() const { return m_heightsSavable; }
    HbGadgetModuleDeskMotion::Flag motion() const { return m_motion; }
    HbGadgetModuleDeskPosition::Flag position() const { return m_position; }
    // -1 until the gadget reported the height or accepted a write of it.
    int sittingHeight() const { return m_sittingHeight; }
    int standingHeight() const { return m_standingHeight; }
    HbGadgetModuleDesk::Status status() const { return m_status; }

    // Either callback may be empty. The cache changes only through the events that follow.
    void goToSitting(const Success &success, const Failure &failure);
    void goToStanding(const Success &success, const Failure &failure);
    void setSittingHeight(int height, const Success &success, const Failure &failure);
    void setStandingHeight(int height, const Success &success, const Failure &failure);
    void setMotion(HbGadgetModuleDeskMotion::Flag motion, const Success &success, const Failure &failure);
    void respondToSave(HbGadgetModuleDeskSave::Flag save, const Success &success, const Failure &failure);
    void setShowUpdownControls(bool show, const Success &success, const Failure &failure);
    void setDisplayUnits(HbGadgetModuleDeskDisplayUnits::Flag units, const Success &success, const Failure &failure);

    // Decoders of the gadget's desk values.
    static HbGadgetModuleDesk::Status decodeStatus(const QJsonValue &value);
    static HbGadgetModuleDesk::HeightsSavable decodeHeightsSavable(const QJsonValue &value);
    static HbGadgetModuleDesk::DeskErrors decodeDeskErrors(const QJsonValue &value);
    static HbGadgetModuleDeskError::Flag decodeError(const HbGadgetResponsePacket &packet);

signals:
    void heightEvent(int height);
    void positionEvent(HbGadgetModuleDeskPosition::Flag category);
    void motionEvent(HbGadgetModuleDeskMotion::Flag motion);
    void deskErrorsEvent(const HbGadgetModuleDesk::DeskErrors &errors);
    void statusEvent(const HbGadgetModuleDesk::Status &status);
    void standingHeightEvent(int height);
    void sittingHeightEvent(int height);
    void actionEvent(HbGadgetModuleDeskAction::Flag action);
    void collisionEvent(HbGadgetModuleDeskCollision::Flag collision);
    void heightsSavableEvent(const HbGadgetModuleDesk::HeightsSavable &savable);
    void displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag units);

private slots:
    void processEvent(const HbGadgetEventPacket &packet);
    void onMotionWaitTimeout();

private:
    void getStatus(const Callback &success, const Callback &failure);
    void getHeight(const Callback &success, const Callback &failure);
    void getPosition(const Callback &success, const Callback &failure);
    void getMotion(const Callback &success, const Callback &failure);
    void getDeskErrors(const Callback &success, const Callback &failure);
    void getAction(const Callback &success, const Callback &failure);
    void getCollisionDetected(const Callback &success, const Callback &failure);
    void getHeightsSavable(const Callback &success, const Callback &failure);
    // One query of the chain: failure ends it, a good answer hands its datum to next;
    // nothing is called once the module is gone.
    void query(HbGadgetParameters::Flag parameter, const Callback &failure,
               const std::function<void(const QJsonValue &value)> &next);
    void command(HbGadgetParameters::Flag parameter, const QJsonValue &value, const Success &success,
                 const Failure &failure);
    void connectSignal(const char *signal, QObject *receiver, const char *member);
    // A desk on the move keeps the link: a fresh key would end it while input must be able
    // to stop the desk.
    void holdLink();
    bool reportedMoving() const;
    // A commanded move is over: stopped, refused, at rest at its target or showing no motion.
    void endMove();
    // During a commanded move that no motion event reports: the desk at its target is at
    // rest; a new height shows it moving, so the wait for motion starts over.
    void followUnreportedMove(bool atTarget, bool moved);
    // `success` after the accepted write has become the cached height.
    Success learnHeight(int *cached, int height, const Success &success);

    HbHardwareProtocol *const m_protocol;   // not owned
    HbGadgetModuleDesk::Status m_status;
    int m_height = -1;   // unknown until queried or reported
    HbGadgetModuleDeskPosition::Flag m_position = HbGadgetModuleDeskPosition::INVALID_VALUE;
    HbGadgetModuleDeskMotion::Flag m_motion = HbGadgetModuleDeskMotion::INVALID_VALUE;
    HbGadgetModuleDesk::DeskErrors m_deskErrors;
    int m_standingHeight = -1;   // unknown until reported or written
    int m_sittingHeight = -1;
    HbGadgetModuleDeskAction::Flag m_action = HbGadgetModuleDeskAction::INVALID_VALUE;
    HbGadgetModuleDeskCollision::Flag m_collision = HbGadgetModuleDeskCollision::INVALID_VALUE;
    HbGadgetModuleDesk::HeightsSavable m_heightsSavable;
    HbGadgetModuleDeskDisplayUnits::Flag m_displayUnits = HbGadgetModuleDeskDisplayUnits::CM;
    bool m_moveCommanded = false;   // a move was sent and has not ended
    HbGadgetModuleDeskPosition::Flag m_moveTarget = HbGadgetModuleDeskPosition::INVALID_VALUE;   // SITTING or STANDING
    HbSignal *m_motionWait = nullptr;   // from the move's answer, or its last new height, while no motion is reported
};

} // namespace detail::modules
