// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/driver/Base.h"

namespace desk::driver {

// A desk the user moves by hand, or no adjustable desk at all: a software model that keeps
// the position the user last confirmed, the two saved heights and the display units, and
// answers every command at once with success. A change of position is announced by
// heightChanged alone; listeners read the offered action again then.
class Manual : public Base
{
    Q_OBJECT
public:
    explicit Manual(QObject *parent = nullptr);

    bool load() override;
    void unload() override;

    HbHeightDisplayUnits::Flag displayUnits() const override { return m_displayUnits; }
    bool standingHeightSavable() const override { return true; }
    bool sittingHeightSavable() const override { return true; }
    HbSitStandSaveReason::Flag standingHeightSaveReason() const override { return HbSitStandSaveReason::NONE; }
    HbSitStandSaveReason::Flag sittingHeightSaveReason() const override { return HbSitStandSaveReason::NONE; }
    int height() const override { return m_height; }
    HbMotion::Flag motion() const override { return HbMotion::STOP; }
    HbPosition::Flag position() const override { return m_position; }
    int standingHeight() const override { return m_standingHeight; }
    int sittingHeight() const override { return m_sittingHeight; }
    HbSitStandAction::Flag sitStandAction() const override;
    HbCollision::Flag collisionDetected() const override { return HbCollision::NONE; }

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

private:
    void moveTo(HbPosition::Flag position, int height);

    HbPosition::Flag m_position = HbPosition::INBETWEEN;
    // No height is known until the settings are sent: 0 mm stands for that.
    int m_height = 0;
    int m_sittingHeight = 0;
    int m_standingHeight = 0;
    HbHeightDisplayUnits::Flag m_displayUnits = HbHeightDisplayUnits::INCH;
};

} // namespace desk::driver
