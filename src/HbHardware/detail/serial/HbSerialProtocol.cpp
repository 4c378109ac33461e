// SPDX-License-Identifier: MIT
#include "HbHardware/detail/serial/HbSerialProtocol.h"

#include "core/HbLogger.h"

#include <QMetaEnum>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.serial.SerialProtocol");
constexpr qint32 kBaudRate = 115200;
} // namespace

namespace detail::serial {

HbSerialProtocol::HbSerialProtocol(QObject *parent)
    : HbHardwareProtocol(parent)
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialProtocol::HbSerialProtocol ()"));
    setTimeout(kTimeout);
}

HbSerialProtocol::HbSerialProtocol(const HbSerialPortSource::Port &port, QObject *parent)
    : HbSerialProtocol(parent)
{
    m_serialPort = new QSerialPort(this);
    m_serialPort->setPortName(port.device);   // a path opens as it stands
}

HbSerialProtocol::~HbSerialProtocol()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialProtocol::~HbSerialProtocol()"));
    close();
}

void HbSerialProtocol::open()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialProtocol::open ()"));
    if (!m_serialPort)
        return;
    m_serialPort->setBaudRate(kBaudRate, QSerialPort::AllDirections);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("Serial Port Error: %1").arg(m_serialPort->errorString()));
        close();
        return;
    }
    // A port without modem lines (a pty) refuses these; the link works all the same.
    m_serialPort->setDataTerminalReady(true);
    m_serialPort->setRequestToSend(true);
    m_serialPort->clear(QSerialPort::AllDirections);
    m_serialPort->clearError();
    m_receiveBuffer.clear();
    connect(m_serialPort, &QSerialPort::readyRead, this, &HbSerialProtocol::dataReceived);
    connect(m_serialPort, &QSerialPort::errorOccurred, this, &HbSerialProtocol::serialError);
    emit connected();
}

void HbSerialProtocol::close()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialProtocol::close ()"));
    if (!m_serialPort)
        return;
    disconnect(m_serialPort, &QSerialPort::readyRead, this, &HbSerialProtocol::dataReceived);
    disconnect(m_serialPort, &QSerialPort::errorOccurred, this, &HbSerialProtocol::serialError);
    m_serialPort->close();
    m_receiveBuffer.clear();
    emit disconnected();
}

void HbSerialProtocol::send(const QByteArray &frame)
{
    if (!m_serialPort)
        return;
    HB_TRACE(kCategory, QStringLiteral("Serial Send: %0").arg(QString::fromUtf8(frame)));
    // A closed port takes nothing: a failed flush all the same.
    if (m_serialPort->isOpen() && m_serialPort->write(frame) == frame.size() && m_serialPort->flush()) {
        m_flushFailures = 0;
        return;
    }
    if (++m_flushFailures >= kFlushFailureLimit)
        close();
}

void HbSerialProtocol::dataReceived()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialProtocol::dataReceived ()"));
    while (m_serialPort && m_serialPort->isOpen() && m_serialPort->bytesAvailable() > 0) {
        bool overflow = false;
        const QList<QByteArray> messages = m_receiveBuffer.feed(m_serialPort->readAll(), &overflow);
        for (const QByteArray &message : messages) {
            HB_TRACE(kCategory, QStringLiteral("Serial Receive: %0").arg(QString::fromUtf8(message)));
            processMessage(message);
            if (!m_serialPort->isOpen())
                return;   // the message ended the link
        }
        if (overflow) {
            HB_LOG(HbLogLevel::WARNING, kCategory, HbFrameJoiner::overflowWarning());
            close();
            return;
        }
    }
}

void HbSerialProtocol::serialError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;   // a cleared error, not a new one
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Serial Port Error: %1")
               .arg(QString::fromLatin1(QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error))));
    close();
}

} // namespace detail::serial
