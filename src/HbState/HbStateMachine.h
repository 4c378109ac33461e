// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

namespace detail {
class State;
class Timer;
}

// A machine of numbered states driven by a periodic pulse. Concrete machines add their
// states, transitions and tick timers in initialize(); each pulse tests the conditions,
// advances the enabled timers, runs the current state's pulse handler and emits updated.
// Every state change goes through switchTo(), which runs leave, enter, onStateChanged and
// stateChanged in that order.
class HbStateMachine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id WRITE setId)
    Q_PROPERTY(int CurrentStateId READ currentStateId WRITE setCurrentStateId)
    Q_PROPERTY(int PreviousStateId READ previousStateId WRITE setPreviousStateId)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int PulseInterval READ pulseInterval WRITE setPulseInterval)
public:
    using Handler = std::function<void()>;
    using Predicate = std::function<bool()>;

    HbStateMachine(int id, QObject *parent);
    ~HbStateMachine() override;

    // Properties
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int currentStateId() const { return m_currentStateId; }
    void setCurrentStateId(int id) { m_currentStateId = id; }      // runs no handler
    int previousStateId() const { return m_previousStateId; }
    void setPreviousStateId(int id) { m_previousStateId = id; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int pulseInterval() const { return m_pulseInterval; }
    void setPulseInterval(int msecs);                               // a value <= 0 is refused
    // Enabled machines of one interval pulse together, in the order of their construction
    // or, once registered, of their registration: this puts the machine after all others.
    void renewPulseOrder();
    int nextPulseIn() const;                                        // msecs; -1 while disabled

    // Building (from initialize)
    // Handlers may be empty. The first state added becomes current without its enter.
    void addState(int id, const Handler &enter, const Handler &pulse, const Handler &leave);
    void addTransition(int from, int to);
    void addTimer(int id);
    // Tested in order at every pulse of an enabled machine; the action runs at once.
    void addCondition(const Predicate &predicate, const Handler &action);
    void addSerializedProperties(const QStringList &names);

    // Switching
    int switchTo(int target);
    int switchBack();

    // Tick timers: an unknown id does nothing and reads as 0 or false.
    void resetTimer(int id);
    void setTimerTicks(int id, int ticks);
    void setTimerTimeout(int id, int timeout);
    void setTimerEnabled(int id, bool enabled);
    void setTimer(int id, int ticks, int timeout, bool enabled);
    int timerTicks(int id) const;
    int timerTimeout(int id) const;
    bool isTimerEnabled(int id) const;
    int timerRemaining(int id) const;
    bool isTimerExpired(int id) const;
    int timerTicksSeconds(int id) const;
    int timerRemainingSeconds(int id) const;

    // Seconds and ticks at the pulse interval in force (1 tick a second at 1000 ms, 25 at 40 ms).
    int secondsToTicks(int seconds) const;
    int ticksToSeconds(int ticks) const;

    // Activity and idleness
    bool hasActivity() const { return m_activity; }    // input since the previous pulse
    void setIdleThreshold(int pulses);
    int idleThreshold() const { return m_idleThreshold; }
    // Counts one pulse without activity; true on every threshold-th such call in a row.
    bool idleThresholdReached();

    // Saved state: see HbStateMachineJson.cpp
    QByteArray serialize() const;
    void deserialize(const QByteArray &data);
    bool isRestoreEnabled() const { return m_restoreEnabled; }

    void emitSignal(int id);

    // Connect a machine's signal to a receiver's slot given by its SLOT() text.
    static QMetaObject::Connection connectSignal(const HbStateMachine *machine, const QObject *receiver, const char *slot);
    static QMetaObject::Connection connectStateChanged(const HbStateMachine *machine, const QObject *receiver,
                                                       const char *slot);
    static QMetaObject::Connection connectUpdated(const HbStateMachine *machine, const QObject *receiver,
                                                  const char *slot);

    // Adds the concrete machine's states, transitions, timers and defaults (at registration).
    virtual void initialize() = 0;
    // Puts the machine back to its first state.
    virtual void restart() = 0;

signals:
    void stateChanged();
    void updated();
    void signal(int id);

public slots:
    virtual void onActivity(const HbRecorderEventDevicePtr &event);
    void onPulse();

protected:
    // Run after stored data was applied, with the time it was saved (invalid when unknown).
    virtual void afterDeserialize(const QDateTime &savedAt);
    // Run on every completed switch.
    virtual void onStateChanged(int previous, int current);
    // The pulse interval the machine runs at in the state, applied after a restore (the
    // stored interval is not trusted); by default the one in force.
    virtual int pulseIntervalFor(int stateId) const;
    // A machine that must start afresh at every launch ignores stored data.
    void setRestoreEnabled(bool enabled) { m_restoreEnabled = enabled; }

private:
    detail::Timer *timer(int id) const;
    QString typeName() const;

    int m_id = 0;                                  // HbStateMachineType::Flag
    int m_currentStateId = 0;
    int m_previousStateId = 0;
    int m_initialStateId = 0;                      // the first state added
    bool m_enabled = false;
    int m_pulseInterval = 1000;                    // msecs
    quint64 m_pulseOrder = 0;
    bool m_restoreEnabled = true;                  // deserialize applies stored data
    bool m_activity = false;                       // input since the previous pulse
    int m_idleCounter = 0;                         // pulses without activity so far
    int m_idleThreshold = 0;
    QMap<int, detail::State *> m_states;           // by id
    QMap<int, QSet<int>> m_transitions;            // state id -> ids it may switch to
    QMap<int, detail::Timer *> m_timers;           // by id, pulsed in this order
    QStringList m_serializedProperties;            // in the order added
    QList<QPair<Predicate, Handler>> m_conditions; // in the order added
};
