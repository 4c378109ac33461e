// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/driver/Base.h"

#include "HbHardware/HbGadgetModuleDesk.h"

#include <QPointer>

namespace desk::driver {

namespace detail {
class DeskEvents;
}

// An electric desk behind the hardware gadget, reached through the desk facade the link
// manager hands out. No desk value is copied: every getter asks the facade, which answers
// from the desk module's cache, or with its gone values once the module is gone.
class QuillmarenDesk : public Base
{
    Q_OBJECT
public:
    explicit QuillmarenDesk(QObject *parent = nullptr);
    ~QuillmarenDesk() override;

    // The link manager's desk facade is valid and its desk is connected. What the desk
    // controller polls; needs no driver object.
    static bool isDeskAvailable();

    bool load() override;
    void unload() override;

    HbHeightDisplayUnits::Flag displayUnits() const override;
    bool standingHeightSavable() const override;
    bool sittingHeightSavable() const override;
    HbSitStandSaveReason::Flag standingHeightSaveReason() const override;
    HbSitStandSaveReason::Flag sittingHeightSaveReason() const override;
    int height() const override;
    HbMotion::Flag motion() const override;
    HbPosition::Flag position() const override;
    int standingHeight() const override;
    int sittingHeight() const override;
    HbSitStandAction::Flag sitStandAction() const override;
    HbCollision::Flag collisionDetected() const override;

protected:
    void doMoveUp(Callback success, Callback failure) override;
    void doMoveDown(Callback success, Callback failure) override;
    void doMoveReset(Callback success, Callback failure) override;
    void doMoveToStanding(Callback success, Callback failure) override;
    void doMoveToSitting(Callback success, Callback failure) override;
    void doStop(Callback success, Callback failure) override;
    void doSetSittingHeight(int height, Callback success, Callback failure) override;
    void doSetStandingHeight(int height, Callback success, Callback failure) override;
    void doShowUpdownControls(bool show, Callback success, Callback failure) override;
    void doSetDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback failure) override;
    void doRespondToSave(HbSitStandSaveResponse::Flag response, Callback success, Callback failure) override;

public slots:
    void onTessaronDeskChanged(const HbGadgetModuleDesk &desk);

private slots:
    void onDeskStatusChanged(const HbGadgetModuleDesk::Status &status);
    void onDeskHeightChanged(int height);
    void onDeskPositionChanged(HbGadgetModuleDeskPosition::Flag position);
    void onDeskMotionChanged(HbGadgetModuleDeskMotion::Flag motion);
    void onDeskStandingHeightChanged(int height);
    void onDeskSittingHeightChanged(int height);
    void onDeskSitStandActionChanged(HbGadgetModuleDeskAction::Flag action);
    void onDeskCollisionDetectedChanged(HbGadgetModuleDeskCollision::Flag collision);
    void onDeskHeightsSavableChanged(const HbGadgetModuleDesk::HeightsSavable &savable);
    void onDeskDisplayUnitsChanged(HbGadgetModuleDeskDisplayUnits::Flag units);

private:
    void setMotion(HbGadgetModuleDeskMotion::Flag motion, const HbGadgetModuleDesk::Success &success,
                   const Callback &failure);

    HbGadgetModuleDesk m_desk;
    // Receives the held facade's events; replaced with the facade, which cuts the old
    // module's connections (the facade hands out no handle to disconnect them by).
    QPointer<detail::DeskEvents> m_events;
};

} // namespace desk::driver
