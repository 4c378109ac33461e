// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleDesk.h"
#include "rvt/desk/driver/Base.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

class HbSignal;

namespace desk {

// The one way to the user's desk. Holds the desk drivers, chooses every 500 ms which one is
// current (a connected gadget desk wins over the manual model), forwards commands and
// queries to it and re-emits its signals. Without a current driver queries answer fixed
// defaults and commands are dropped without calling either callback.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    using Callback = driver::Base::Callback;

    // The client's instance; tests make their own.
    static Controller_ *instance();
    explicit Controller_(QObject *parent = nullptr);
    ~Controller_() override;

    // Registers the manual and the gadget desk driver.
    void initialize();
    void addDriver(int type, const QSharedPointer<driver::Base> &driver);
    // Runs a query tick at once, then every 500 ms.
    void activate();
    // Stops the ticks and drops the current driver.
    void deactivate();
    // Takes effect at the next tick.
    void setAllowManualDriver(bool allow);

    HbDeskDrivers::Flag driverType() const;
    QString driverName() const;
    bool hasDriver() const;
    bool isConnected() const;
    bool isManualDriver() const;
    // Every bit of the mask is a feature of the current driver.
    bool hasFeature(HbFeature::Options features) const;
    HbMoveMethod::Flag moveMethod() const;
    int height() const;
    HbPosition::Flag position() const;
    bool isSitting() const;
    bool isStanding() const;
    HbMotion::Flag motion() const;
    int sittingHeight() const;
    int standingHeight() const;
    // The height and both saved heights have been learnt from the desk (a saved height also
    // from a write it accepted); until then no position is worked out from them.
    bool heightsKnown() const;
    bool sittingHeightSavable() const;
    bool standingHeightSavable() const;
    HbSitStandSaveReason::Flag sittingHeightSaveReason() const;
    HbSitStandSaveReason::Flag standingHeightSaveReason() const;
    HbSitStandAction::Flag sitStandAction() const;
    // The desk offers a step it offers while it stands still (false without a driver).
    bool isAtRest() const;
    HbCollision::Flag collisionDetected() const;

    // Movements mark the driver's move method SOFTWARE before they are sent; once the desk has
    // come to rest, a move without one of ours marks it HARDWARE. A stop moves nothing and
    // leaves it as it is.
    void moveUp(Callback success, Callback failure);
    void moveDown(Callback success, Callback failure);
    void moveReset(Callback success, Callback failure);
    void moveToStanding(Callback success, Callback failure);
    void moveToSitting(Callback success, Callback failure);
    void stop(Callback success, Callback failure);
    void setSittingHeight(int height, Callback success, Callback failure);
    void setStandingHeight(int height, Callback success, Callback failure);
    void showUpdownControls(bool show, Callback success, Callback failure);
    void setDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback failure);
    void respondToSave(HbSitStandSaveResponse::Flag response, Callback success, Callback failure);

signals:
    void driverChanged();
    void connected();
    void disconnected();
    void heightChanged();
    void sitStandActionChanged();
    void standingHeightChanged();
    void sittingHeightChanged();
    void heightsSavableChanged();
    void displayUnitsChanged(desk::HbHeightDisplayUnits::Flag units);
    void deskCollisionDetectedChanged(desk::HbCollision::Flag collision);

public slots:
    void onTimerQueryTimeout();
    void onHeightChanged();
    void onSitStandActionChanged();
    void onStandingHeightChanged();
    void onSittingHeightChanged();
    void onHeightsSavableChanged();
    void onDisplayUnitsChanged(desk::HbHeightDisplayUnits::Flag units);
    void onConnected();
    void onDisconnected();

private slots:
    void planQueryTick();
    void onDeskModuleChanged(const HbGadgetModuleDesk &desk);

private:
    void setDriver(const QSharedPointer<driver::Base> &driver);
    QSharedPointer<driver::Base> candidateDriver() const;
    bool mustDropDriver() const;
    // The current driver, marked as moved by the client; null without one. A new move waits
    // for the desk to move before its rest counts (a rest reported for an earlier stop may
    // still be on its way); a held move (up, down) repeats its command and goes on. `failure`
    // comes back wrapped: a refused move moves nothing.
    enum class Move { New, Held };
    driver::Base *movingDriver(Move move, Callback *failure);
    // Who moved the desk: the driver's height and offered step as they change.
    void followHeight(const driver::Base *driver);
    void followAction(const driver::Base *driver);

    QMap<int, QSharedPointer<driver::Base>> m_drivers;
    QSharedPointer<driver::Base> m_driver;
    bool m_allowManualDriver = true;
    bool m_active = false;
    HbSignal *m_queryTimer = nullptr;
    bool m_clientMove = false;   // a move of ours runs until the desk offers a step at rest
    bool m_moveSeen = false;     // the desk has moved, or offered a step of a move, since it began
    int m_lastHeight = -1;       // the current driver's height when last heard
};

} // namespace desk
