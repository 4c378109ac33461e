// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/HbCollision.h"
#include "rvt/desk/HbDeskDrivers.h"
#include "rvt/desk/HbFeature.h"
#include "rvt/desk/HbHeightDisplayUnits.h"
#include "rvt/desk/HbMotion.h"
#include "rvt/desk/HbMoveMethod.h"
#include "rvt/desk/HbPosition.h"
#include "rvt/desk/HbSitStandAction.h"
#include "rvt/desk/HbSitStandSaveReason.h"
#include "rvt/desk/HbSitStandSaveResponse.h"

#include <QObject>
#include <QString>

#include <functional>

namespace desk {

class Controller_;

namespace driver {

// One kind of desk, as the desk controller drives it. Heights are whole millimetres.
// Every command takes a success and a failure callback; a driver calls at most one of
// them, once, possibly before the command returns. Failure details stay in the driver.
// Commands (do...) are for the desk controller only.
class Base : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    explicit Base(QObject *parent = nullptr);
    ~Base() override;

    // Read directly by the desk controller
    HbDeskDrivers::Flag driverType() const { return m_driverType; }
    QString displayName() const { return m_displayName; }
    bool isLoaded() const { return m_loaded; }
    bool isConnected() const { return m_connected; }
    HbFeature::Options features() const { return m_features; }
    bool hasFeature(HbFeature::Option feature) const { return m_features.testFlag(feature); }
    HbMoveMethod::Flag moveMethod() const { return m_moveMethod; }
    // The controller marks its own movement commands, and the desk's own moves after them.
    void setMoveMethod(HbMoveMethod::Flag method) { m_moveMethod = method; }

    // Prepares the driver for use; false refuses the load.
    virtual bool load() = 0;
    virtual void unload() = 0;

protected:
    friend class desk::Controller_;

    virtual void doMoveUp(Callback success, Callback failure) = 0;
    virtual void doMoveDown(Callback success, Callback failure) = 0;
    virtual void doMoveReset(Callback success, Callback failure) = 0;
    virtual void doMoveToStanding(Callback success, Callback failure) = 0;
    virtual void doMoveToSitting(Callback success, Callback failure) = 0;
    virtual void doStop(Callback success, Callback failure) = 0;
    virtual void doSetSittingHeight(int height, Callback success, Callback failure) = 0;
    virtual void doSetStandingHeight(int height, Callback success, Callback failure) = 0;
    virtual void doShowUpdownControls(bool show, Callback success, Callback failure) = 0;
    virtual void doSetDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback failure) = 0;

public:
    // INVALID_VALUE where the desk reports something without a key.
    virtual HbHeightDisplayUnits::Flag displayUnits() const = 0;
    virtual bool standingHeightSavable() const = 0;
    virtual bool sittingHeightSavable() const = 0;
    virtual HbSitStandSaveReason::Flag standingHeightSaveReason() const = 0;
    virtual HbSitStandSaveReason::Flag sittingHeightSaveReason() const = 0;

protected:
    virtual void doRespondToSave(HbSitStandSaveResponse::Flag response, Callback success, Callback failure) = 0;

public:
    virtual int height() const = 0;
    virtual HbMotion::Flag motion() const = 0;
    virtual HbPosition::Flag position() const = 0;
    virtual int standingHeight() const = 0;
    virtual int sittingHeight() const = 0;
    virtual HbSitStandAction::Flag sitStandAction() const = 0;
    virtual HbCollision::Flag collisionDetected() const = 0;

signals:
    void heightChanged();
    void standingHeightChanged();
    void sittingHeightChanged();
    void sitStandActionChanged();
    void heightsSavableChanged();
    void displayUnitsChanged(desk::HbHeightDisplayUnits::Flag units);
    void connected();
    void disconnected();
    void deskCollisionDetectedChanged(desk::HbCollision::Flag collision);

protected:
    HbDeskDrivers::Flag m_driverType = HbDeskDrivers::MANUAL;
    QString m_displayName;
    bool m_loaded = false;
    bool m_connected = false;
    HbFeature::Options m_features;
    HbMoveMethod::Flag m_moveMethod = HbMoveMethod::NONE;
};

} // namespace driver
} // namespace desk
