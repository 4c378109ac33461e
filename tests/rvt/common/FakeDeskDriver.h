// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/driver/Base.h"

#include <QStringList>

namespace test {

// A desk driver whose state the test sets by hand: it notes every command it is sent and
// answers each with success, or with failure where the test asks. Moves change nothing by
// themselves except that a move to a height offers PAUSE (the desk runs) until the test
// says where it arrived; as a manual desk it is there at once. Header only, without a meta-object of its own: it adds no signals.
class FakeDeskDriver : public desk::driver::Base
{
public:
    explicit FakeDeskDriver(desk::HbDeskDrivers::Flag type = desk::HbDeskDrivers::QUILLMAREN_DESK)
    {
        m_driverType = type;
        m_displayName = QStringLiteral("Fake desk");
        m_features = desk::HbFeature::POSITION_CONTROL;
    }

    bool load() override
    {
        m_loaded = true;
        m_connected = true;
        return true;
    }
    void unload() override
    {
        m_loaded = false;
        m_connected = false;
    }

    // Test side
    QStringList commands;               // in the order sent
    bool failCommands = false;          // every command calls its failure callback
    desk::HbSitStandSaveReason::Flag sittingReason = desk::HbSitStandSaveReason::NONE;
    desk::HbSitStandSaveReason::Flag standingReason = desk::HbSitStandSaveReason::NONE;

    void setType(desk::HbDeskDrivers::Flag type) { m_driverType = type; }
    void setFeatures(desk::HbFeature::Options features) { m_features = features; }
    void setHeights(int sitting, int standing)
    {
        m_sitting = sitting;
        m_standing = standing;
    }
    void setHeight(int height, desk::HbPosition::Flag position)
    {
        m_height = height;
        m_position = position;
        emit heightChanged();
    }
    void setAction(desk::HbSitStandAction::Flag action)
    {
        m_action = action;
        emit sitStandActionChanged();
    }
    void setMotion(desk::HbMotion::Flag motion) { m_motion = motion; }
    void setCollision(desk::HbCollision::Flag collision)
    {
        m_collision = collision;
        emit deskCollisionDetectedChanged(collision);
    }
    // The desk comes to rest at a saved height, which offers the move back.
    void arriveSitting()
    {
        m_motion = desk::HbMotion::STOP;
        setHeight(m_sitting, desk::HbPosition::SITTING);
        setAction(desk::HbSitStandAction::TO_STANDING);
    }
    void arriveStanding()
    {
        m_motion = desk::HbMotion::STOP;
        setHeight(m_standing, desk::HbPosition::STANDING);
        setAction(desk::HbSitStandAction::TO_SITTING);
    }

    desk::HbHeightDisplayUnits::Flag displayUnits() const override { return m_units; }
    bool standingHeightSavable() const override { return standingReason == desk::HbSitStandSaveReason::NONE; }
    bool sittingHeightSavable() const override { return sittingReason == desk::HbSitStandSaveReason::NONE; }
    desk::HbSitStandSaveReason::Flag standingHeightSaveReason() const override { return standingReason; }
    desk::HbSitStandSaveReason::Flag sittingHeightSaveReason() const override { return sittingReason; }
    int height() const override { return m_height; }
    desk::HbMotion::Flag motion() const override { return m_motion; }
    desk::HbPosition::Flag position() const override { return m_position; }
    int standingHeight() const override { return m_standing; }
    int sittingHeight() const override { return m_sitting; }
    desk::HbSitStandAction::Flag sitStandAction() const override { return m_action; }
    desk::HbCollision::Flag collisionDetected() const override { return m_collision; }

protected:
    void doMoveUp(Callback s, Callback f) override { answer(QStringLiteral("moveUp"), s, f); }
    void doMoveDown(Callback s, Callback f) override { answer(QStringLiteral("moveDown"), s, f); }
    void doMoveReset(Callback s, Callback f) override { answer(QStringLiteral("moveReset"), s, f); }
    // A manual desk is where the user says at once; a motorised one starts running.
    void doMoveToStanding(Callback s, Callback f) override
    {
        answer(QStringLiteral("moveToStanding"), s, f);
        if (m_driverType == desk::HbDeskDrivers::MANUAL) {
            setHeight(m_standing, desk::HbPosition::STANDING);
            return;
        }
        m_motion = desk::HbMotion::UP;
        setAction(desk::HbSitStandAction::PAUSE);
    }
    void doMoveToSitting(Callback s, Callback f) override
    {
        answer(QStringLiteral("moveToSitting"), s, f);
        if (m_driverType == desk::HbDeskDrivers::MANUAL) {
            setHeight(m_sitting, desk::HbPosition::SITTING);
            return;
        }
        m_motion = desk::HbMotion::DOWN;
        setAction(desk::HbSitStandAction::PAUSE);
    }
    // A stopped desk offers nothing until the test says where it is.
    void doStop(Callback s, Callback f) override
    {
        answer(QStringLiteral("stop"), s, f);
        if (m_action == desk::HbSitStandAction::PAUSE) {
            m_motion = desk::HbMotion::STOP;
            setAction(desk::HbSitStandAction::NONE);
        }
    }
    void doSetSittingHeight(int h, Callback s, Callback f) override
    {
        answer(QStringLiteral("setSittingHeight %1").arg(h), s, f);
    }
    void doSetStandingHeight(int h, Callback s, Callback f) override
    {
        answer(QStringLiteral("setStandingHeight %1").arg(h), s, f);
    }
    void doShowUpdownControls(bool show, Callback s, Callback f) override
    {
        answer(QStringLiteral("showUpdownControls %1").arg(show), s, f);
    }
    void doSetDisplayUnits(desk::HbHeightDisplayUnits::Flag units, Callback s, Callback f) override
    {
        answer(QStringLiteral("setDisplayUnits %1").arg(units), s, f);
    }
    void doRespondToSave(desk::HbSitStandSaveResponse::Flag response, Callback s, Callback f) override
    {
        answer(QStringLiteral("respondToSave %1").arg(response), s, f);
    }

private:
    void answer(const QString &command, const Callback &success, const Callback &failure)
    {
        commands << command;
        const Callback &callback = failCommands ? failure : success;
        if (callback)
            callback();
    }

    int m_height = 0;
    int m_sitting = 0;
    int m_standing = 0;
    desk::HbPosition::Flag m_position = desk::HbPosition::INVALID_VALUE;
    desk::HbSitStandAction::Flag m_action = desk::HbSitStandAction::NONE;
    desk::HbMotion::Flag m_motion = desk::HbMotion::STOP;
    desk::HbCollision::Flag m_collision = desk::HbCollision::NONE;
    desk::HbHeightDisplayUnits::Flag m_units = desk::HbHeightDisplayUnits::CM;
};

} // namespace test
