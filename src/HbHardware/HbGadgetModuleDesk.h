// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QWeakPointer>

#include <functional>

namespace detail::modules {
// A forward declaration is enough for the weak pointer member and keeps the module's header out of
// the code that uses the facade. The source file includes the full type, which it needs to call
// the module.
class HbGadgetModuleDesk_;
}

// Where the desk stands relative to its saved heights.
class HbGadgetModuleDeskPosition
{
    // Q_GADGET gives a class that is not a QObject the meta-object that Q_ENUM registers its keys
    // in.
    Q_GADGET
public:
    // The values run from the highest place to the lowest, 0 above standing to 4 below sitting, so
    // a larger number means a lower desk.
    enum Flag { INVALID_VALUE = -1, ABOVE_STANDING = 0, STANDING = 1, IN_BETWEEN = 2, SITTING = 3, BELOW_SITTING = 4 };
    Q_ENUM(Flag)
};

// Used both ways: motion() reports it and setMotion() takes it as a command.
class HbGadgetModuleDeskMotion
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, STOP = 0, UP = 1, DOWN = 2, RESET = 3 };
    Q_ENUM(Flag)
};

// The sit-stand step the gadget reports.
class HbGadgetModuleDeskAction
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        TO_SITTING = 1,
        TO_STANDING = 2,
        PAUSE = 3,
        SAVE_SITTING = 4,
        SAVE_STANDING = 5,
        SHOW_SITTING_INFO = 6,
        SHOW_STANDING_INFO = 7,
        MANUAL_CONTROL = 8,
        RESET_DESK = 9,
    };
    Q_ENUM(Flag)
};

// The directions are numbered the other way round than in HbGadgetModuleDeskMotion: DOWN is 1 and
// UP is 2 here, while UP is 1 and DOWN is 2 there. Never cast one to the other.
class HbGadgetModuleDeskCollision
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, NONE = 0, DOWN = 1, UP = 2 };
    Q_ENUM(Flag)
};

// Why a height cannot be saved; DISCONNECTED only from a facade whose module is gone.
class HbGadgetModuleDeskSavableReason
{
    Q_GADGET
public:
    // NONE says there is no obstacle; INVALID_VALUE says that no reason has been filled in.
    enum Flag { INVALID_VALUE = -1, NONE = 0, ABOVE_MAX = 1, BELOW_MIN = 2, WRONG_SIDE = 3, TOO_CLOSE = 4, DISCONNECTED = 5 };
    Q_ENUM(Flag)
};

// The answer to the gadget's save question.
class HbGadgetModuleDeskSave
{
    Q_GADGET
public:
    // STANDING comes before SITTING here, but SAVE_SITTING before SAVE_STANDING among the actions,
    // so map between the two by name and not by offset.
    enum Flag { INVALID_VALUE = -1, STANDING = 0, SITTING = 1, CANCEL = 2, TOGGLE = 3 };
    Q_ENUM(Flag)
};

// The facade's heights are plain numbers without a unit, and it does not convert them when this
// setting changes.
class HbGadgetModuleDeskDisplayUnits
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, CM = 0, INCH = 1 };
    Q_ENUM(Flag)
};

// Why a desk command failed; DISCONNECTED only from a facade whose module is gone.
class HbGadgetModuleDeskError
{
    Q_GADGET
public:
    // DISCONNECTED is 0, so a zero-initialised flag reads as a lost module and not as "no error".
    // Success has a callback of its own; whatever arrives through Failure, NO_DESK_ERROR included,
    // belongs to a command that failed.
    enum Flag {
        INVALID_VALUE = -1,
        DISCONNECTED = 0,
        COMMAND_ERROR = 1,
        MODULE_DISABLED = 2,
        DESK_NOT_CONNECTED = 3,
        OUT_OF_RANGE = 4,
        NO_DESK_ERROR = 5,
        NOT_SET = 6,
    };
    Q_ENUM(Flag)
};

// The desk of a connected gadget as code outside the gadget library reaches it: a copyable
// value that does not keep the module alive. Once the module is gone every getter answers
// its gone value and every command fails with DISCONNECTED before it returns.
class HbGadgetModuleDesk
{
public:
    // The maximum is declared before the minimum, so a braced initialiser has to give them in that
    // order.
    struct Status
    {
        bool connected = false;
        QString controller;
        qint32 maxHeight = 0;
        qint32 minHeight = 0;
    };
    struct HeightsSavable
    {
        bool standing = false;
        bool sitting = false;
        HbGadgetModuleDeskSavableReason::Flag standingReason = HbGadgetModuleDeskSavableReason::INVALID_VALUE;
        HbGadgetModuleDeskSavableReason::Flag sittingReason = HbGadgetModuleDeskSavableReason::INVALID_VALUE;
    };
    struct DeskError
    {
        qint32 number = 0;
        QString code;
    };
    using DeskErrors = QList<DeskError>;

    using Success = std::function<void()>;
    using Failure = std::function<void(HbGadgetModuleDeskError::Flag)>;

    // Leaves the weak pointer null, so the facade behaves from the start like one whose module is
    // gone.
    HbGadgetModuleDesk();
    explicit HbGadgetModuleDesk(QWeakPointer<detail::modules::HbGadgetModuleDesk_> module);

    bool isValid() const;

    int height() const;
    HbGadgetModuleDeskPosition::Flag position() const;
    HbGadgetModuleDeskMotion::Flag motion() const;
    DeskErrors deskErrors() const;
    Status status() const;
    int standingHeight() const;
    int sittingHeight() const;
    HbGadgetModuleDeskAction::Flag action() const;
    HbGadgetModuleDeskCollision::Flag collisionDetected() const;
    HeightsSavable heightsSavable() const;
    HbGadgetModuleDeskDisplayUnits::Flag displayUnits() const;

    // Each hook-up is made on the module that exists at the time of the call. When false comes
    // back nothing is remembered for later, so the caller has to try again with a valid facade.
    bool connectToHeightEvent(QObject *receiver, const char *member) const;
    bool connectToPositionEvent(QObject *receiver, const char *member) const;
    bool connectToMotionEvent(QObject *receiver, const char *member) const;
    bool connectToDeskErrorsEvent(QObject *receiver, const char *member) const;
    bool connectToStatusEvent(QObject *receiver, const char *member) const;
    bool connectToStandingHeightEvent(QObject *receiver, const char *member) const;
    bool connectToSittingHeightEvent(QObject *receiver, const char *member) const;
    bool connectToActionEvent(QObject *receiver, const char *member) const;
    bool connectToCollisionDetectedEvent(QObject *receiver, const char *member) const;
    bool connectToHeightsSavableEvent(QObject *receiver, const char *member) const;
    bool connectToDisplayUnitsEvent(QObject *receiver, const char *member) const;

    // The commands are const because they change the module and not the facade. An empty failure
    // callback is tested for only when the module is gone; otherwise both callbacks are handed on
    // as they come.
    void setMotion(HbGadgetModuleDeskMotion::Flag motion, const Success &success, const Failure &failure) const;
    void setStandingHeight(int height, const Success &success, const Failure &failure) const;
    void setSittingHeight(int height, const Success &success, const Failure &failure) const;
    void goToStanding(const Success &success, const Failure &failure) const;
    void goToSitting(const Success &success, const Failure &failure) const;
    void respondToSave(HbGadgetModuleDeskSave::Flag save, const Success &success, const Failure &failure) const;
    void setDisplayUnits(HbGadgetModuleDeskDisplayUnits::Flag units, const Success &success,
                         const Failure &failure) const;
    void setShowUpdownControls(bool show, const Success &success, const Failure &failure) const;

private:
    // Once its module is deleted this pointer stays empty, even if the gadget connects again.
    // Fetch a new facade then and repeat the hook-ups.
    QWeakPointer<detail::modules::HbGadgetModuleDesk_> m_module;
};

// Lets the structs be stored in a QVariant. The macros have to stay outside any namespace and
// after the class, where the nested types are complete.
Q_DECLARE_METATYPE(HbGadgetModuleDesk::Status)
Q_DECLARE_METATYPE(HbGadgetModuleDesk::HeightsSavable)
Q_DECLARE_METATYPE(HbGadgetModuleDesk::DeskError)
