// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace detail {

// Cuts a byte stream into messages at a terminator byte (zero over serial and Bluetooth LE,
// line feed over TCP). A message that grows past the limit without its terminator is an
// overflow: the buffer is dropped and the link should end, so no buffer outgrows the limit.
class HbFrameJoiner
{
public:
    static constexpr int kMaxMessageSize = 64 * 1024;

    explicit HbFrameJoiner(char terminator, int limit = kMaxMessageSize)
        : m_terminator(terminator)
        , m_limit(limit)
    {
    }

    // The messages the bytes finish, each without its terminator. After an overflow the
    // rest of the bytes is dropped as well and *overflow is set.
    QList<QByteArray> feed(const QByteArray &bytes, bool *overflow = nullptr);
    void clear() { m_buffer.clear(); }
    // The WARNING a transport logs before it closes the link on an overflow.
    static QString overflowWarning();
    const QByteArray &pending() const { return m_buffer; }

private:
    const char m_terminator;
    const int m_limit;
    QByteArray m_buffer;   // the unfinished message
};

// A frame cut into the pieces one Bluetooth LE write carries: MTU - 3 bytes, or 249 while
// the controller reports no MTU.
QList<QByteArray> hbBluetoothChunks(const QByteArray &frame, int mtu);

} // namespace detail
