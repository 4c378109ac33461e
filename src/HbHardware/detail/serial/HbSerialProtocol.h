// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbFrameJoiner.h"
#include "HbHardware/detail/HbHardwareProtocol.h"
#include "platform/HbSerialPortSource.h"

#include <QSerialPort>

namespace detail::serial {

// The gadget over a USB serial port: 115200 baud 8N1, DTR and RTS on, zero-terminated
// messages both ways.
class HbSerialProtocol : public HbHardwareProtocol
{
    Q_OBJECT
public:
    static constexpr int kTimeout = 5000;
    static constexpr int kFlushFailureLimit = 4;

    explicit HbSerialProtocol(QObject *parent = nullptr);
    HbSerialProtocol(const HbSerialPortSource::Port &port, QObject *parent = nullptr);
    ~HbSerialProtocol() override;

    void open() override;
    void close() override;
    void send(const QByteArray &frame) override;

public slots:
    void dataReceived();
    void serialError(QSerialPort::SerialPortError error);

private:
    HbFrameJoiner m_receiveBuffer {'\0'};
    QSerialPort *m_serialPort = nullptr;
    int m_flushFailures = 0;
};

} // namespace detail::serial
