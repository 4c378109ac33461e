// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbSerialPortSource.h"

#include <QBluetoothDeviceInfo>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class QSerialPortInfo;
class QTcpSocket;

// How a gadget is reached.
class HbGadgetInfoConnectionType
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, SERIAL = 0, BLUETOOTH = 1, TCP = 2 };
    Q_ENUM(Flag)
};

class HbGadgetModelName
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, UNKNOWN = 0, KRN100 = 1, KRN200 = 2, KRN300 = 3 };
    Q_ENUM(Flag)
};

class HbGadgetVersion
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, UNKNOWN = 0, A = 1, B = 2, C = 3 };
    Q_ENUM(Flag)
};

class HbGadgetHardwareComponents
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        LCD = 1,
        LED = 2,
        SPEAKER = 4,
        COMPASS = 8,
        MICROPHONE = 16,
        LIGHTSENSOR = 32,
        TEMPERATUREHUMIDITY = 64,
        ACCELEROMETER = 128,
        NFC = 256,
        USB = 512,
        BLUETOOTH = 1024,
        RFID = 2048,
        UWB = 4096,
        EXPANSIONHEADER = 8192,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbGadgetHardwareComponents::Options)

// A gadget's 32-bit model number, decoded.
struct HbGadgetModelNumber
{
    qint32 modelName = HbGadgetModelName::UNKNOWN;          // HbGadgetModelName::Flag, 0-15
    qint32 version = HbGadgetVersion::UNKNOWN;              // HbGadgetVersion::Flag, 0-31
    qint32 hardwareComponents = HbGadgetHardwareComponents::NONE;
    quint8 lowByte = 0;

    friend bool operator==(const HbGadgetModelNumber &a, const HbGadgetModelNumber &b)
    {
        return a.modelName == b.modelName && a.version == b.version && a.hardwareComponents == b.hardwareComponents
               && a.lowByte == b.lowByte;
    }
    friend bool operator!=(const HbGadgetModelNumber &a, const HbGadgetModelNumber &b) { return !(a == b); }
};

// One discovered gadget: how it is reached, what it advertised about itself and the handle
// that opens it. Built once by a discovery controller and then only copied.
class HbGadgetInfo
{
public:
    using Address = qulonglong;   // a 48-bit address in the low six bytes

    // The maker's Bluetooth company identifier, under which a gadget advertises.
    static constexpr quint16 kCompanyIdentifier = 0xFFFF;
    // Where the virtual gadget is sought: only the IPv4 loopback address.
    static constexpr quint16 kVirtualGadgetPort = 1234;

    HbGadgetInfo() = default;
    explicit HbGadgetInfo(const QSerialPortInfo &info);
    // A port as the port source lists it (device path and USB serial-number text).
    explicit HbGadgetInfo(const HbSerialPortSource::Port &port);
    explicit HbGadgetInfo(const QBluetoothDeviceInfo &info);
    // The virtual gadget on its local port; the socket stays its controller's.
    HbGadgetInfo(int port, QTcpSocket *socket);

    bool isValid() const { return m_valid; }
    bool isBluetooth() const { return m_connectionType == HbGadgetInfoConnectionType::BLUETOOTH; }
    HbGadgetInfoConnectionType::Flag connectionType() const { return m_connectionType; }
    Address address() const { return m_address; }
    bool advertisedFlag() const { return m_advertisedFlag; }
    bool statusFlag4() const { return m_statusFlag4; }
    bool statusFlag5() const { return m_statusFlag5; }
    bool statusFlag6() const { return m_statusFlag6; }
    qint32 advertisedWord() const { return m_advertisedWord; }
    qint32 advertisedByte() const { return m_advertisedByte; }
    HbGadgetModelNumber modelNumber() const { return m_modelNumber; }
    HbSerialPortSource::Port serialPort() const { return m_serialPort; }
    QBluetoothDeviceInfo bluetoothDeviceInfo() const { return m_bluetoothDeviceInfo; }
    QTcpSocket *tcpSocket() const { return m_tcpSocket; }
    QString displayName() const;

    // "11:22:33:44:55:66": upper-case hexadecimal, most significant byte first.
    static QString addressToString(Address address);
    // Absent for a text that is no address and for the all-zero address.
    static std::optional<Address> addressFromString(const QString &text);
    static HbGadgetModelNumber decodeModelNumber(quint32 number);

    // The USB serial-number layout; the descriptor is invalid when it does not fit.
    void decodeSerialNumber(const QString &serialNumber);
    // The manufacturer data of an advertisement (under kCompanyIdentifier); stackAddress 0
    // when the Bluetooth stack reports none.
    void decodeManufacturerData(const QByteArray &data, Address stackAddress);

private:
    bool m_valid = false;
    HbGadgetInfoConnectionType::Flag m_connectionType = HbGadgetInfoConnectionType::SERIAL;
    bool m_statusFlag4 = false;
    qint32 m_advertisedWord = 0;       // unsigned 16-bit, big-endian on the wire
    qint32 m_advertisedByte = 0;       // sign-extended
    bool m_statusFlag6 = false;
    bool m_advertisedFlag = false;     // activated by a double knock
    bool m_statusFlag5 = false;
    Address m_address = 0;
    HbSerialPortSource::Port m_serialPort;
    QBluetoothDeviceInfo m_bluetoothDeviceInfo;
    QTcpSocket *m_tcpSocket = nullptr;   // not owned
    HbGadgetModelNumber m_modelNumber;
};

Q_DECLARE_METATYPE(HbGadgetModelNumber)
Q_DECLARE_METATYPE(HbGadgetInfo)

// Registers the descriptor's types under the names signals use; safe to call often.
void hbRegisterGadgetInfoTypes();
