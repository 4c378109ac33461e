// SPDX-License-Identifier: MIT
#include "HbHardware/detail/tcp/HbTcpHardwareController.h"

#include "core/HbConfiguration.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.tcp.TcpHardwareController");
} // namespace

namespace detail::tcp {

HbTcpHardwareController::HbTcpHardwareController(QObject *parent, quint16 port)
    : HbHardwareController(kInterval, parent)
    , m_port(port)
    , m_socket(new QTcpSocket(this))
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::HbTcpHardwareController ()"));
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Qt keeps the option only on an open socket: set it again on every connection.
    connect(m_socket, &QTcpSocket::connected, this,
            [this] { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
}

HbTcpHardwareController::~HbTcpHardwareController()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::~HbTcpHardwareController ()"));
    stopGadgetDiscovery();
}

bool HbTcpHardwareController::discoverCapabilities(HbLocalDeviceCapabilities::Flag)
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::discoverCapabilities (const "
                                       "HbLocalDeviceCapabilities::Flag capability)"));
    return false;
}

void HbTcpHardwareController::startGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::startGadgetDiscovery ()"));
    // A gadget on the local host drives the desk as a real one would: only when asked for.
    if (!HbConfiguration_::instance()->allowVirtualGadget()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Virtual gadget not allowed; not looking for it."));
        return;
    }
    if (!m_warned) {
        m_warned = true;
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Virtual gadget allowed: looking for a gadget on 127.0.0.1:%1.").arg(m_port));
    }
    connectSocket();
    discoveryTimer()->start();
}

void HbTcpHardwareController::stopGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::stopGadgetDiscovery ()"));
    discoveryTimer()->stop();
}

void HbTcpHardwareController::connectSocket()
{
    // A socket already linked to the gadget stays as it is; the next check reports it.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port, QIODevice::ReadWrite);
}

void HbTcpHardwareController::onDiscoveryTimeout()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::onDiscoveryTimeout ()"));
    m_gadgets.clear();
    stopGadgetDiscovery();
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        const HbGadgetInfo gadget(m_port, m_socket);
        if (gadget.isValid())
            m_gadgets.append(gadget);
    } else {
        m_socket->abort();
        HB_TRACE(kCategory, QStringLiteral("HbTcpHardwareController::startGadgetDiscovery ()"));
        connectSocket();
        discoveryTimer()->start();
    }
    emit discoveryUpdate(m_gadgets);
}

} // namespace detail::tcp
