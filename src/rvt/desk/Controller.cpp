// SPDX-License-Identifier: MIT
#include "rvt/desk/Controller.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "rvt/desk/driver/Manual.h"
#include "rvt/desk/driver/QuillmarenDesk.h"
#include "tessaron/HbTessaron.h"

#include <QPointer>

namespace desk {

namespace {
const QString kCategory = QStringLiteral("rvt.desk.Controller");
constexpr int kQueryInterval = 500;
// Listeners hear of a new or dropped desk once the change has settled.
constexpr int kSignalDelay = 250;

void log(HbLogLevel::Flag level, const QString &message)
{
    HB_LOG(level, kCategory, message);
}

// The steps a desk offers while it stands still; during a move it offers a pause, manual
// control or the reset.
bool offeredAtRest(HbSitStandAction::Flag action)
{
    switch (action) {
    case HbSitStandAction::NONE:
    case HbSitStandAction::TO_SITTING:
    case HbSitStandAction::TO_STANDING:
    case HbSitStandAction::SAVE_SITTING:
    case HbSitStandAction::SAVE_STANDING:
    case HbSitStandAction::SHOW_SITTING_INFO:
    case HbSitStandAction::SHOW_STANDING_INFO:
        return true;
    default:
        return false;
    }
}
} // namespace

Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

Controller_::Controller_(QObject *parent)
    : QObject(parent)
    , m_queryTimer(new HbSignal(this))
{
    m_queryTimer->setSingleShot(false);
    m_queryTimer->setInterval(kQueryInterval);
    m_queryTimer->callOnTimeout(this, [this] { onTimerQueryTimeout(); });
}

Controller_::~Controller_()
{
    deactivate();
    // The drivers die with the map below: none may reach this half-destroyed controller.
    for (const QSharedPointer<driver::Base> &driver : std::as_const(m_drivers))
        driver->disconnect(this);
}

void Controller_::initialize()
{
    log(HbLogLevel::INFO, QStringLiteral("Initializing desk drivers."));
    addDriver(HbDeskDrivers::MANUAL, QSharedPointer<driver::Base>(new driver::Manual()));
    addDriver(HbDeskDrivers::QUILLMAREN_DESK, QSharedPointer<driver::Base>(new driver::QuillmarenDesk()));
}

void Controller_::addDriver(int type, const QSharedPointer<driver::Base> &driver)
{
    log(HbLogLevel::DEBUG, QStringLiteral("Adding desk driver %1.").arg(driver->displayName()));
    driver::Base *d = driver.data();
    // Before the re-emission: listeners read who moved the desk.
    connect(d, &driver::Base::heightChanged, this, [this, d] { followHeight(d); });
    connect(d, &driver::Base::sitStandActionChanged, this, [this, d] { followAction(d); });
    connect(d, &driver::Base::heightChanged, this, &Controller_::onHeightChanged);
    connect(d, &driver::Base::sitStandActionChanged, this, &Controller_::onSitStandActionChanged);
    connect(d, &driver::Base::standingHeightChanged, this, &Controller_::onStandingHeightChanged);
    connect(d, &driver::Base::sittingHeightChanged, this, &Controller_::onSittingHeightChanged);
    connect(d, &driver::Base::heightsSavableChanged, this, &Controller_::onHeightsSavableChanged);
    connect(d, &driver::Base::displayUnitsChanged, this, &Controller_::onDisplayUnitsChanged);
    connect(d, &driver::Base::connected, this, &Controller_::onConnected);
    connect(d, &driver::Base::disconnected, this, &Controller_::onDisconnected);
    // A driver that comes or goes may give the next tick something to do.
    connect(d, &driver::Base::connected, this, &Controller_::planQueryTick);
    connect(d, &driver::Base::disconnected, this, &Controller_::planQueryTick);
    connect(d, &driver::Base::deskCollisionDetectedChanged, this, &Controller_::deskCollisionDetectedChanged);
    m_drivers.insert(type, driver);
}

void Controller_::activate()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Activating desk controller."));
    m_active = true;
    HbTessaron_ *tessaron = HbTessaron_::instance();
    connect(tessaron, &HbTessaron_::deskChanged, this, &Controller_::onDeskModuleChanged, Qt::UniqueConnection);
    tessaron->getDeskModule().connectToStatusEvent(this, SLOT(planQueryTick()));
    onTimerQueryTimeout();   // plans the next tick
}

void Controller_::deactivate()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Deactivating desk controller."));
    m_active = false;
    m_queryTimer->stop();
    setDriver(nullptr);
}

void Controller_::setAllowManualDriver(bool allow)
{
    m_allowManualDriver = allow;
    planQueryTick();
}

// --- Choosing the driver ----------------------------------------------------------------

QSharedPointer<driver::Base> Controller_::candidateDriver() const
{
    if (driver::QuillmarenDesk::isDeskAvailable())
        return m_drivers.value(HbDeskDrivers::QUILLMAREN_DESK);
    if (m_allowManualDriver)
        return m_drivers.value(HbDeskDrivers::MANUAL);
    return {};
}

bool Controller_::mustDropDriver() const
{
    return m_driver
           && (!m_driver->isConnected() || (m_driver->driverType() == HbDeskDrivers::MANUAL && !m_allowManualDriver));
}

void Controller_::onTimerQueryTimeout()
{
    const QSharedPointer<driver::Base> candidate = candidateDriver();
    if (mustDropDriver())
        setDriver(nullptr);

    // The manual driver made current again is a no-op in setDriver.
    if (candidate && (!m_driver || m_driver->driverType() == HbDeskDrivers::MANUAL || candidate != m_driver))
        setDriver(candidate);
    planQueryTick();
}

// The tick runs only while it has something to do: a driver to drop, or a candidate that
// is not current (one whose load failed is tried again). Everything that can change that
// (the linked desk, its status, a driver connecting or going, the manual driver allowed or
// not) plans it again, and it resumes on the common 500 ms phase, so it falls on the very
// instants a tick that never stopped would have.
void Controller_::planQueryTick()
{
    const QSharedPointer<driver::Base> candidate = candidateDriver();
    const bool work = m_active && (mustDropDriver() || (candidate && candidate != m_driver));
    if (!work)
        m_queryTimer->stop();
    else if (!m_queryTimer->isActive())
        m_queryTimer->startOnPhase();   // shares the sit-stand machine's pulse wake-up
}

void Controller_::onDeskModuleChanged(const HbGadgetModuleDesk &desk)
{
    // Whether the linked desk is there to drive follows its status as well.
    desk.connectToStatusEvent(this, SLOT(planQueryTick()));
    planQueryTick();
}

void Controller_::setDriver(const QSharedPointer<driver::Base> &newDriver)
{
    const QSharedPointer<driver::Base> old = m_driver;
    if (old && old != newDriver) {
        log(HbLogLevel::DEBUG, QStringLiteral("Unloading desk driver %1.").arg(old->displayName()));
        old->unload();
        HbSignal::singleShot(kSignalDelay, this, [this] { onDisconnected(); });
    }
    m_driver = newDriver;
    if (newDriver == old)
        return;
    m_clientMove = false;
    m_lastHeight = -1;
    if (newDriver) {
        log(HbLogLevel::DEBUG, QStringLiteral("Loading desk driver %1.").arg(newDriver->displayName()));
        if (newDriver->load()) {
            m_lastHeight = newDriver->height();
            HbSignal::singleShot(kSignalDelay, this, [this] { onConnected(); });
        } else {
            log(HbLogLevel::DEBUG, QStringLiteral("Loading desk driver %1 failed.").arg(newDriver->displayName()));
            m_driver.reset();
        }
    }
    emit driverChanged();
}

// --- Queries ----------------------------------------------------------------------------

HbDeskDrivers::Flag Controller_::driverType() const
{
    return m_driver ? m_driver->driverType() : HbDeskDrivers::NONE;
}

QString Controller_::driverName() const
{
    return m_driver ? m_driver->displayName() : tr("Workstation connection required");
}

bool Controller_::hasDriver() const
{
    return driverType() != HbDeskDrivers::NONE;
}

bool Controller_::isConnected() const
{
    return m_driver && m_driver->isConnected();
}

bool Controller_::isManualDriver() const
{
    return m_driver && m_driver->driverType() == HbDeskDrivers::MANUAL;
}

bool Controller_::hasFeature(HbFeature::Options features) const
{
    return m_driver && (m_driver->features() & features) == features;
}

HbMoveMethod::Flag Controller_::moveMethod() const
{
    return m_driver ? m_driver->moveMethod() : HbMoveMethod::NONE;
}

int Controller_::height() const
{
    return m_driver ? m_driver->height() : -1;
}

HbPosition::Flag Controller_::position() const
{
    return m_driver ? m_driver->position() : HbPosition::INVALID_VALUE;
}

bool Controller_::isSitting() const
{
    return position() == HbPosition::SITTING;
}

bool Controller_::isStanding() const
{
    return position() == HbPosition::STANDING;
}

HbMotion::Flag Controller_::motion() const
{
    return m_driver ? m_driver->motion() : HbMotion::INVALID_VALUE;
}

int Controller_::sittingHeight() const
{
    return m_driver ? m_driver->sittingHeight() : 0;
}

int Controller_::standingHeight() const
{
    return m_driver ? m_driver->standingHeight() : 0;
}

bool Controller_::heightsKnown() const
{
    // Drivers answer a height they have not learnt as -1 (a saved one also as 0, "not set").
    return m_driver && m_driver->height() >= 0 && m_driver->sittingHeight() > 0 && m_driver->standingHeight() > 0;
}

bool Controller_::sittingHeightSavable() const
{
    return m_driver && m_driver->sittingHeightSavable();
}

bool Controller_::standingHeightSavable() const
{
    return m_driver && m_driver->standingHeightSavable();
}

HbSitStandSaveReason::Flag Controller_::sittingHeightSaveReason() const
{
    return m_driver ? m_driver->sittingHeightSaveReason() : HbSitStandSaveReason::DISCONNECTED;
}

HbSitStandSaveReason::Flag Controller_::standingHeightSaveReason() const
{
    return m_driver ? m_driver->standingHeightSaveReason() : HbSitStandSaveReason::DISCONNECTED;
}

HbSitStandAction::Flag Controller_::sitStandAction() const
{
    return m_driver ? m_driver->sitStandAction() : HbSitStandAction::INVALID_VALUE;
}

bool Controller_::isAtRest() const
{
    return m_driver && offeredAtRest(m_driver->sitStandAction());
}

HbCollision::Flag Controller_::collisionDetected() const
{
    return m_driver ? m_driver->collisionDetected() : HbCollision::INVALID_VALUE;
}

// --- Commands ---------------------------------------------------------------------------

driver::Base *Controller_::movingDriver(Move move, Callback *failure)
{
    if (!m_driver)
        return nullptr;
    m_driver->setMoveMethod(HbMoveMethod::SOFTWARE);
    if (move == Move::New || !m_clientMove)
        m_moveSeen = false;
    m_clientMove = true;
    *failure = [self = QPointer<Controller_>(this), failure = std::move(*failure)] {
        if (self)
            self->m_clientMove = false;
        if (failure)
            failure();
    };
    return m_driver.data();
}

void Controller_::followHeight(const driver::Base *driver)
{
    if (driver != m_driver.data() || driver->height() == m_lastHeight)
        return;
    m_lastHeight = driver->height();
    if (m_clientMove)
        m_moveSeen = true;
    else   // moving while no move of ours runs: the desk's own controls
        m_driver->setMoveMethod(HbMoveMethod::HARDWARE);
}

void Controller_::followAction(const driver::Base *driver)
{
    if (driver != m_driver.data() || !m_clientMove)
        return;
    if (!offeredAtRest(driver->sitStandAction())) {
        m_moveSeen = true;
    } else if (m_moveSeen) {
        m_clientMove = false;
        m_lastHeight = driver->height();
    }
}

void Controller_::moveUp(Callback success, Callback failure)
{
    if (driver::Base *d = movingDriver(Move::Held, &failure))
        d->doMoveUp(std::move(success), std::move(failure));
}

void Controller_::moveDown(Callback success, Callback failure)
{
    if (driver::Base *d = movingDriver(Move::Held, &failure))
        d->doMoveDown(std::move(success), std::move(failure));
}

void Controller_::moveReset(Callback success, Callback failure)
{
    if (driver::Base *d = movingDriver(Move::New, &failure))
        d->doMoveReset(std::move(success), std::move(failure));
}

void Controller_::moveToStanding(Callback success, Callback failure)
{
    if (driver::Base *d = movingDriver(Move::New, &failure))
        d->doMoveToStanding(std::move(success), std::move(failure));
}

void Controller_::moveToSitting(Callback success, Callback failure)
{
    if (driver::Base *d = movingDriver(Move::New, &failure))
        d->doMoveToSitting(std::move(success), std::move(failure));
}

void Controller_::stop(Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doStop(std::move(success), std::move(failure));
}

void Controller_::setSittingHeight(int height, Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doSetSittingHeight(height, std::move(success), std::move(failure));
}

void Controller_::setStandingHeight(int height, Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doSetStandingHeight(height, std::move(success), std::move(failure));
}

void Controller_::showUpdownControls(bool show, Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doShowUpdownControls(show, std::move(success), std::move(failure));
}

void Controller_::setDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doSetDisplayUnits(units, std::move(success), std::move(failure));
}

void Controller_::respondToSave(HbSitStandSaveResponse::Flag response, Callback success, Callback failure)
{
    if (m_driver)
        m_driver->doRespondToSave(response, std::move(success), std::move(failure));
}

// --- Re-emission ------------------------------------------------------------------------

void Controller_::onHeightChanged()
{
    emit heightChanged();
}

void Controller_::onSitStandActionChanged()
{
    emit sitStandActionChanged();
}

void Controller_::onStandingHeightChanged()
{
    if (m_driver)
        emit standingHeightChanged();
}

void Controller_::onSittingHeightChanged()
{
    if (m_driver)
        emit sittingHeightChanged();
}

void Controller_::onHeightsSavableChanged()
{
    if (m_driver)
        emit heightsSavableChanged();
}

void Controller_::onDisplayUnitsChanged(HbHeightDisplayUnits::Flag units)
{
    if (m_driver)
        emit displayUnitsChanged(units);
}

void Controller_::onConnected()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Emitting connected signal."));
    emit connected();
}

void Controller_::onDisconnected()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Emitting disconnected signal."));
    emit disconnected();
}

} // namespace desk
