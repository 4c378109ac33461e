// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <limits>

namespace detail {

// A numbered tick timer: counts the machine's pulses while enabled. It is expired once
// Ticks reaches Timeout, so a timer whose timeout was never set is expired from the start;
// counting goes on past the timeout.
class Timer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id CONSTANT)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int Ticks READ ticks WRITE setTicks)
    Q_PROPERTY(int Timeout READ timeout WRITE setTimeout)
public:
    Timer(int id, QObject *parent)
        : QObject(parent)
        , m_id(id)
    {
    }

    int id() const { return m_id; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int ticks() const { return m_ticks; }
    void setTicks(int ticks) { m_ticks = ticks; }
    int timeout() const { return m_timeout; }
    void setTimeout(int timeout) { m_timeout = timeout; }

    bool isExpired() const { return m_ticks >= m_timeout; }
    // Saturates: stored data can bring any pair of values.
    int remaining() const
    {
        const qint64 left = qint64(m_timeout) - m_ticks;
        return int(qBound(qint64(std::numeric_limits<int>::min()), left, qint64(std::numeric_limits<int>::max())));
    }
    // One pulse passed; a count at its limit stays there.
    void tick()
    {
        if (m_enabled && m_ticks < std::numeric_limits<int>::max())
            ++m_ticks;
    }

private:
    const int m_id;
    bool m_enabled = false;
    int m_ticks = 0;
    int m_timeout = 0;   // in pulses
};

} // namespace detail
