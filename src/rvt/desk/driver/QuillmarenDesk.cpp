// SPDX-License-Identifier: MIT
#include "rvt/desk/driver/QuillmarenDesk.h"

#include "rvt/desk/driver/QuillmarenDeskEvents.h"
#include "tessaron/HbTessaron.h"

namespace desk::driver {

namespace {

// Drives the gadget's desk through a facade: commands are translated and forwarded, and the
// module's events come back as Base signals. load() subscribes to the link manager's deskChanged
// and takes the current facade through onTessaronDeskChanged, which also handles each later
// replacement and the empty facade that unload() passes. Events run from the facade to a
// DeskEvents relay and on to the onDesk slots. Several slots emit a signal without the value, so
// listeners read it back through the getters, which ask whatever facade m_desk holds at that
// moment.
HbPosition::Flag toPosition(HbGadgetModuleDeskPosition::Flag position)
{
    switch (position) {
    case HbGadgetModuleDeskPosition::ABOVE_STANDING:
        return HbPosition::ABOVESTANDING;
    case HbGadgetModuleDeskPosition::STANDING:
        return HbPosition::STANDING;
    case HbGadgetModuleDeskPosition::IN_BETWEEN:
        return HbPosition::INBETWEEN;
    case HbGadgetModuleDeskPosition::SITTING:
        return HbPosition::SITTING;
    case HbGadgetModuleDeskPosition::BELOW_SITTING:
        return HbPosition::BELOWSITTING;
    default:
        return HbPosition::INVALID_VALUE;
    }
}

// Motion and action share their numbers with the gadget's.
HbMotion::Flag toMotion(HbGadgetModuleDeskMotion::Flag motion)
{
    const int value = int(motion);
    // The range check keeps an unlisted number from being cast to a key: 3 becomes RESET, 4
    // becomes INVALID_VALUE.
    return value >= HbMotion::STOP && value <= HbMotion::RESET ? HbMotion::Flag(value) : HbMotion::INVALID_VALUE;
}

HbSitStandAction::Flag toAction(HbGadgetModuleDeskAction::Flag action)
{
    const int value = int(action);
    // Accepts 0 (NONE) to 9 (RESET_DESK). A further action needs its key in HbSitStandAction and a
    // new upper bound here, or it maps to INVALID_VALUE.
    return value >= HbSitStandAction::NONE && value <= HbSitStandAction::RESET_DESK ? HbSitStandAction::Flag(value)
                                                                                      : HbSitStandAction::INVALID_VALUE;
}

// Mapped by name because the two sides name the directions differently. An unlisted value becomes
// INVALID_VALUE, which collisionDetected() returns but the event slot drops.
HbCollision::Flag toCollision(HbGadgetModuleDeskCollision::Flag collision)
{
    switch (collision) {
    case HbGadgetModuleDeskCollision::NONE:
        return HbCollision::NONE;
    case HbGadgetModuleDeskCollision::DOWN:
        return HbCollision::GOING_DOWN;
    case HbGadgetModuleDeskCollision::UP:
        return HbCollision::GOING_UP;
    default:
        return HbCollision::INVALID_VALUE;
    }
}

HbHeightDisplayUnits::Flag toUnits(HbGadgetModuleDeskDisplayUnits::Flag units)
{
    switch (units) {
    case HbGadgetModuleDeskDisplayUnits::CM:
        return HbHeightDisplayUnits::CM;
    case HbGadgetModuleDeskDisplayUnits::INCH:
        return HbHeightDisplayUnits::INCH;
    default:
        return HbHeightDisplayUnits::INVALID_VALUE;
    }
}

// The reasons are numbered alike on both sides.
HbSitStandSaveReason::Flag toReason(HbGadgetModuleDeskSavableReason::Flag reason)
{
    const int value = int(reason);
    // Accepts 0 to 5, so 5 becomes DISCONNECTED and 6 becomes INVALID_VALUE. An unknown reason
    // must not turn into NONE, which would say that the height can be saved.
    return value >= HbSitStandSaveReason::NONE && value <= HbSitStandSaveReason::DISCONNECTED
               ? HbSitStandSaveReason::Flag(value)
               : HbSitStandSaveReason::INVALID_VALUE;
}

// The gadget numbers its save answers the other way round for sitting and standing.
HbGadgetModuleDeskSave::Flag toSave(HbSitStandSaveResponse::Flag response)
{
    // Matched by name, since a numeric cast as in toReason would save the wrong one of the two
    // heights.
    switch (response) {
    case HbSitStandSaveResponse::SAVE_SITTING:
        return HbGadgetModuleDeskSave::SITTING;
    case HbSitStandSaveResponse::SAVE_STANDING:
        return HbGadgetModuleDeskSave::STANDING;
    case HbSitStandSaveResponse::CANCEL_SAVE:
        return HbGadgetModuleDeskSave::CANCEL;
    case HbSitStandSaveResponse::TOGGLE_SETTING:
        return HbGadgetModuleDeskSave::TOGGLE;
    default:
        // Tells doRespondToSave to fail the command itself instead of sending it.
        return HbGadgetModuleDeskSave::INVALID_VALUE;
    }
}

// The desk's error code stays here; the caller learns only that the command failed.
HbGadgetModuleDesk::Failure dropError(const Base::Callback &failure)
{
    // The callback is captured by value because the desk may answer after the command has returned
    // and its arguments are gone. Whether it is empty is checked when the answer comes, so the
    // facade gets a callable function either way.
    return [failure](HbGadgetModuleDeskError::Flag) {
        if (failure)
            failure();
    };
}

// Fails a command that has no counterpart on the gadget's side. The callback runs before the
// command returns, and nothing is sent to the desk.
void fail(const Base::Callback &failure)
{
    if (failure)
        failure();
}

} // namespace

QuillmarenDesk::QuillmarenDesk(QObject *parent)
    : Base(parent)
{
    m_driverType = HbDeskDrivers::QUILLMAREN_DESK;
    m_displayName = tr("Quillmaren Desk");
    // The bits add up to 1 + 2 + 4 + 8 + 16 = 31; SPEED_CONTROL is the one option left out.
    m_features = HbFeature::POSITION_CONTROL | HbFeature::POSITION_TRACK | HbFeature::POSITION_DISPLAY
                 | HbFeature::MOTION_TRACK | HbFeature::CALIBRATED;
    // Movement counts as started at the desk until the controller marks a command of its own
    // through setMoveMethod.
    m_moveMethod = HbMoveMethod::HARDWARE;
}

QuillmarenDesk::~QuillmarenDesk()
{
    // Inside a destructor this call resolves to this class's own unload(). If the desk was
    // connected, disconnected() is emitted from here, while m_desk and the getters still exist.
    unload();
}

bool QuillmarenDesk::isDeskAvailable()
{
    const HbGadgetModuleDesk desk = HbTessaron_::instance()->getDeskModule();
    // The status is asked only of a valid facade; the order of the two tests matters.
    return desk.isValid() && desk.status().connected;
}

bool QuillmarenDesk::load()
{
    // A second connect would make each deskChanged arrive twice and rebuild the relay each time.
    if (m_loaded)
        return true;
    HbTessaron_ *tessaron = HbTessaron_::instance();
    // Subscribed before the current facade is read, so that no replacement can fall between the
    // two steps.
    connect(tessaron, &HbTessaron_::deskChanged, this, &QuillmarenDesk::onTessaronDeskChanged);
    // This sets m_connected without emitting connected() itself, so after load() the state is to
    // be read from isConnected().
    onTessaronDeskChanged(tessaron->getDeskModule());
    m_loaded = true;
    return true;
}

void QuillmarenDesk::unload()
{
    // Makes a repeated call harmless: the destructor calls unload() even after an explicit one.
    if (!m_loaded)
        return;
    // Disconnected first, so that a later deskChanged cannot install a facade in an unloaded
    // driver.
    disconnect(HbTessaron_::instance(), &HbTessaron_::deskChanged, this, &QuillmarenDesk::onTessaronDeskChanged);
    // An empty facade takes the same path as a lost desk: the relay is dropped and disconnected()
    // goes out if the desk was connected. m_loaded is still true while listeners hear it.
    onTessaronDeskChanged(HbGadgetModuleDesk());
    m_loaded = false;
}

void QuillmarenDesk::onTessaronDeskChanged(const HbGadgetModuleDesk &desk)
{
    if (m_events) {
        // Possibly inside one of its own emissions: cut it off now, delete it later.
        m_events->disconnect(this);
        m_events->deleteLater();
        // A QPointer clears itself only at the actual deletion, which deleteLater() postpones.
        // Resetting it now keeps a nested call from handling the old relay again.
        m_events = nullptr;
    }
    // Cleared before the signal: a listener that asks whether the desk is connected while it
    // hears that it went must be told no.
    const bool wasConnected = m_connected;
    m_connected = false;
    // Listeners run before m_desk is replaced, so getters they call still ask the old facade.
    if (wasConnected)
        emit disconnected();
    m_desk = desk;
    // Without a valid facade there is no relay to build: m_connected stays false and m_events null
    // until the next deskChanged.
    if (!m_desk.isValid())
        return;

    // The driver is the parent, so a relay that is never replaced is deleted with it.
    auto *events = new detail::DeskEvents(this);
    m_events = events;
    // The relay is wired to the slots before the module is wired to the relay, so an event
    // delivered during the subscriptions below already finds its slot.
    connect(events, &detail::DeskEvents::statusEvent, this, &QuillmarenDesk::onDeskStatusChanged);
    connect(events, &detail::DeskEvents::heightEvent, this, &QuillmarenDesk::onDeskHeightChanged);
    connect(events, &detail::DeskEvents::positionEvent, this, &QuillmarenDesk::onDeskPositionChanged);
    connect(events, &detail::DeskEvents::motionEvent, this, &QuillmarenDesk::onDeskMotionChanged);
    connect(events, &detail::DeskEvents::sittingHeightEvent, this, &QuillmarenDesk::onDeskSittingHeightChanged);
    connect(events, &detail::DeskEvents::standingHeightEvent, this, &QuillmarenDesk::onDeskStandingHeightChanged);
    connect(events, &detail::DeskEvents::actionEvent, this, &QuillmarenDesk::onDeskSitStandActionChanged);
    connect(events, &detail::DeskEvents::collisionEvent, this, &QuillmarenDesk::onDeskCollisionDetectedChanged);
    connect(events, &detail::DeskEvents::heightsSavableEvent, this, &QuillmarenDesk::onDeskHeightsSavableChanged);
    connect(events, &detail::DeskEvents::displayUnitsEvent, this, &QuillmarenDesk::onDeskDisplayUnitsChanged);

    // SIGNAL() turns the signature into text, so the compiler does not check it against
    // DeskEvents; a renamed signal or changed parameter must be changed here too. Qt's normalised
    // form drops const and the reference, which is why Status matches const Status &.
    m_desk.connectToStatusEvent(events, SIGNAL(statusEvent(HbGadgetModuleDesk::Status)));
    m_desk.connectToHeightEvent(events, SIGNAL(heightEvent(int)));
    m_desk.connectToPositionEvent(events, SIGNAL(positionEvent(HbGadgetModuleDeskPosition::Flag)));
    m_desk.connectToMotionEvent(events, SIGNAL(motionEvent(HbGadgetModuleDeskMotion::Flag)));
    m_desk.connectToSittingHeightEvent(events, SIGNAL(sittingHeightEvent(int)));
    m_desk.connectToStandingHeightEvent(events, SIGNAL(standingHeightEvent(int)));
    m_desk.connectToActionEvent(events, SIGNAL(actionEvent(HbGadgetModuleDeskAction::Flag)));
    m_desk.connectToCollisionDetectedEvent(events, SIGNAL(collisionEvent(HbGadgetModuleDeskCollision::Flag)));
    m_desk.connectToHeightsSavableEvent(events, SIGNAL(heightsSavableEvent(HbGadgetModuleDesk::HeightsSavable)));
    m_desk.connectToDisplayUnitsEvent(events, SIGNAL(displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag)));
    // Read after subscribing, so a change of status in the meantime is not lost. No signal follows
    // from this assignment.
    m_connected = m_desk.status().connected;
}

// --- Getters ----------------------------------------------------------------------------

HbHeightDisplayUnits::Flag QuillmarenDesk::displayUnits() const
{
    return toUnits(m_desk.displayUnits());
}

bool QuillmarenDesk::standingHeightSavable() const
{
    return m_desk.heightsSavable().standing;
}

bool QuillmarenDesk::sittingHeightSavable() const
{
    return m_desk.heightsSavable().sitting;
}

HbSitStandSaveReason::Flag QuillmarenDesk::standingHeightSaveReason() const
{
    return toReason(m_desk.heightsSavable().standingReason);
}

HbSitStandSaveReason::Flag QuillmarenDesk::sittingHeightSaveReason() const
{
    return toReason(m_desk.heightsSavable().sittingReason);
}

int QuillmarenDesk::height() const
{
    return m_desk.height();
}

HbMotion::Flag QuillmarenDesk::motion() const
{
    return toMotion(m_desk.motion());
}

HbPosition::Flag QuillmarenDesk::position() const
{
    return toPosition(m_desk.position());
}

int QuillmarenDesk::standingHeight() const
{
    return m_desk.standingHeight();
}

int QuillmarenDesk::sittingHeight() const
{
    return m_desk.sittingHeight();
}

HbSitStandAction::Flag QuillmarenDesk::sitStandAction() const
{
    return toAction(m_desk.action());
}

HbCollision::Flag QuillmarenDesk::collisionDetected() const
{
    return toCollision(m_desk.collisionDetected());
}

// --- Commands ---------------------------------------------------------------------------

void QuillmarenDesk::setMotion(HbGadgetModuleDeskMotion::Flag motion, const HbGadgetModuleDesk::Success &success,
                               const Callback &failure)
{
    // Success passes through unchanged, while failure is wrapped because the facade's version
    // takes an error code that Callback has no parameter for.
    m_desk.setMotion(motion, success, dropError(failure));
}

void QuillmarenDesk::doMoveUp(Callback, Callback failure)
{
    // Callers of the up move ask for no success report.
    setMotion(HbGadgetModuleDeskMotion::UP, [] {}, failure);
}

void QuillmarenDesk::doMoveDown(Callback success, Callback failure)
{
    setMotion(HbGadgetModuleDeskMotion::DOWN, success, failure);
}

void QuillmarenDesk::doMoveReset(Callback success, Callback failure)
{
    setMotion(HbGadgetModuleDeskMotion::RESET, success, failure);
}

void QuillmarenDesk::doStop(Callback success, Callback failure)
{
    setMotion(HbGadgetModuleDeskMotion::STOP, success, failure);
}

void QuillmarenDesk::doMoveToStanding(Callback success, Callback failure)
{
    // No height is passed: the target is not chosen here, unlike Manual, which moves to its own
    // stored height.
    m_desk.goToStanding(success, dropError(failure));
}

void QuillmarenDesk::doMoveToSitting(Callback success, Callback failure)
{
    m_desk.goToSitting(success, dropError(failure));
}

void QuillmarenDesk::doSetSittingHeight(int height, Callback success, Callback failure)
{
    // Nothing is stored in the driver. sittingHeight() goes on asking the facade, and
    // sittingHeightChanged follows from the module's event, not from this command.
    m_desk.setSittingHeight(height, success, dropError(failure));
}

void QuillmarenDesk::doSetStandingHeight(int height, Callback success, Callback failure)
{
    m_desk.setStandingHeight(height, success, dropError(failure));
}

void QuillmarenDesk::doShowUpdownControls(bool show, Callback success, Callback failure)
{
    m_desk.setShowUpdownControls(show, success, dropError(failure));
}

void QuillmarenDesk::doSetDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback failure)
{
    // Only CM and INCH replace this start value. With anything else, such as -1, the failure
    // callback runs at once and the desk is not called.
    HbGadgetModuleDeskDisplayUnits::Flag gadgetUnits = HbGadgetModuleDeskDisplayUnits::INVALID_VALUE;
    if (units == HbHeightDisplayUnits::CM)
        gadgetUnits = HbGadgetModuleDeskDisplayUnits::CM;
    else if (units == HbHeightDisplayUnits::INCH)
        gadgetUnits = HbGadgetModuleDeskDisplayUnits::INCH;
    else
        return fail(failure);
    m_desk.setDisplayUnits(gadgetUnits, success, dropError(failure));
}

void QuillmarenDesk::doRespondToSave(HbSitStandSaveResponse::Flag response, Callback success, Callback failure)
{
    const HbGadgetModuleDeskSave::Flag save = toSave(response);
    // A response without a gadget counterpart ends here, with the failure callback run before the
    // command returns.
    if (save == HbGadgetModuleDeskSave::INVALID_VALUE)
        return fail(failure);
    m_desk.respondToSave(save, success, dropError(failure));
}

// --- Desk events ------------------------------------------------------------------------

void QuillmarenDesk::onDeskStatusChanged(const HbGadgetModuleDesk::Status &status)
{
    // Announced every time, also when the flag did not change.
    m_connected = status.connected;
    // m_connected is already updated, so a listener that asks isConnected() gets an answer that
    // agrees with the signal.
    if (m_connected)
        emit connected();
    else
        emit disconnected();
}

void QuillmarenDesk::onDeskHeightChanged(int)
{
    // The new height is not passed on; listeners call height() and, since position events emit
    // nothing, position() as well.
    emit heightChanged();
}

void QuillmarenDesk::onDeskPositionChanged(HbGadgetModuleDeskPosition::Flag)
{
    // The position is read with the height.
}

// Base has no motion signal, so the event ends here and motion() is read on demand.
void QuillmarenDesk::onDeskMotionChanged(HbGadgetModuleDeskMotion::Flag)
{
}

void QuillmarenDesk::onDeskStandingHeightChanged(int)
{
    emit standingHeightChanged();
}

void QuillmarenDesk::onDeskSittingHeightChanged(int)
{
    emit sittingHeightChanged();
}

void QuillmarenDesk::onDeskSitStandActionChanged(HbGadgetModuleDeskAction::Flag)
{
    emit sitStandActionChanged();
}

void QuillmarenDesk::onDeskCollisionDetectedChanged(HbGadgetModuleDeskCollision::Flag collision)
{
    const HbCollision::Flag mapped = toCollision(collision);
    // A collision value without a key is dropped, so listeners of this signal never receive
    // INVALID_VALUE.
    if (mapped != HbCollision::INVALID_VALUE)
        emit deskCollisionDetectedChanged(mapped);
}

void QuillmarenDesk::onDeskHeightsSavableChanged(const HbGadgetModuleDesk::HeightsSavable &)
{
    // One signal covers sitting and standing, so both flags and both reasons have to be read
    // again.
    emit heightsSavableChanged();
}

void QuillmarenDesk::onDeskDisplayUnitsChanged(HbGadgetModuleDeskDisplayUnits::Flag units)
{
    const HbHeightDisplayUnits::Flag mapped = toUnits(units);
    // Compared with INVALID_VALUE and not tested for truth, because CM is 0 and must be announced.
    // For unknown units nothing is emitted, though displayUnits() returns INVALID_VALUE.
    if (mapped != HbHeightDisplayUnits::INVALID_VALUE)
        emit displayUnitsChanged(mapped);
}

} // namespace desk::driver
