// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetInfo.h"

#include <QBluetoothAddress>
#include <QSerialPortInfo>
#include <QTcpSocket>

namespace {

// Raw model-number bit of each component, in the order of the component bits.
constexpr int kComponentBits[] = {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 19, 20, 21};

constexpr int kSerialNumberFormat = 1;
// Counted in decoded bytes, so the text needs at least 30 hexadecimal digits.
constexpr int kSerialNumberLength = 15;
// Passed through decodeModelNumber() this gives KRN300, version A, low byte 1 and every listed
// component except SPEAKER and EXPANSIONHEADER, whose bits 16 and 21 are clear.
constexpr quint32 kVirtualModelNumber = 0x309EFF01;
constexpr qint32 kVirtualAdvertisedWord = 0x030F;

// The cast matters where char is signed: without it a byte of 0x80 or more would sign-extend and
// spoil the value bigEndian() builds. The index must be in range, so callers check the size first.
quint8 byteAt(const QByteArray &data, int index)
{
    return quint8(data.at(index));
}

// Bytes 0x03 0x0F give 0x030F. At most eight bytes fit the result.
quint64 bigEndian(const QByteArray &data, int from, int count)
{
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | byteAt(data, from + i);
    return value;
}

} // namespace

void hbRegisterGadgetInfoTypes()
{
    qRegisterMetaType<HbGadgetInfo>("HbGadgetInfo");
    qRegisterMetaType<QList<HbGadgetInfo>>("QList<HbGadgetInfo>");
    qRegisterMetaType<HbGadgetInfo::Address>("HbGadgetInfo::Address");
    qRegisterMetaType<HbGadgetModelNumber>("HbGadgetModelNumber");
}

HbGadgetInfo::HbGadgetInfo(const QSerialPortInfo &info)
    : HbGadgetInfo(HbSerialPortSource::Port {info.systemLocation(), info.serialNumber()})
{
}

HbGadgetInfo::HbGadgetInfo(const HbSerialPortSource::Port &port)
    : m_connectionType(HbGadgetInfoConnectionType::SERIAL)
    , m_serialPort(port)
{
    decodeSerialNumber(port.serialNumber);
}

HbGadgetInfo::HbGadgetInfo(const QBluetoothDeviceInfo &info)
    : m_connectionType(HbGadgetInfoConnectionType::BLUETOOTH)
    , m_bluetoothDeviceInfo(info)
{
    // Without an entry under this identifier the descriptor keeps its type and device info but
    // stays invalid.
    if (!info.manufacturerIds().contains(kCompanyIdentifier))
        return;
    decodeManufacturerData(info.manufacturerData(kCompanyIdentifier), info.address().toUInt64());
}

HbGadgetInfo::HbGadgetInfo(int port, QTcpSocket *socket)
    : m_connectionType(HbGadgetInfoConnectionType::TCP)
    , m_advertisedWord(kVirtualAdvertisedWord)
    , m_tcpSocket(socket)
    , m_modelNumber(decodeModelNumber(kVirtualModelNumber))
{
    // The port isn't kept, so each virtual gadget gets the same fixed address and model.
    Q_UNUSED(port)
    m_address = addressFromString(QStringLiteral("11:22:33:44:55:66")).value_or(0);
    m_valid = true;
}

void HbGadgetInfo::decodeSerialNumber(const QString &serialNumber)
{
    m_valid = false;
    // fromHex() skips characters that aren't hexadecimal digits, so separators in the text do no
    // harm.
    const QByteArray bytes = QByteArray::fromHex(serialNumber.toUtf8());
    // The length is tested first so that byte 1 can be read. Byte 0 is ignored, and so are bytes
    // beyond the fifteenth.
    if (bytes.size() < kSerialNumberLength || byteAt(bytes, 1) != kSerialNumberFormat)
        return;
    m_address = bigEndian(bytes, 2, 6);
    m_modelNumber = decodeModelNumber(quint32(bigEndian(bytes, 8, 4)));
    m_advertisedWord = qint32(bigEndian(bytes, 12, 2));
    m_statusFlag4 = (byteAt(bytes, 14) & 0x01) != 0;
    // This layout carries none of these values, so they are reset in case the object was decoded
    // before.
    m_advertisedByte = 0;
    m_statusFlag5 = m_statusFlag6 = m_advertisedFlag = false;
    m_valid = true;
}

void HbGadgetInfo::decodeManufacturerData(const QByteArray &data, Address stackAddress)
{
    m_valid = false;
    if (data.isEmpty())
        return;
    const qint8 format = qint8(data.at(0));
    // Only format 5 carries its own address; the lower formats need the one from the stack.
    if (stackAddress == 0 && format < 5)
        return;
    if (stackAddress != 0)
        m_address = stackAddress;

    int statusIndex = 0;
    int byteIndex = 0;
    // Stays 0 for formats 1 to 3, which carry no model number, and then decodes to UNKNOWN with no
    // components.
    quint32 model = 0;
    switch (format) {
    case 1:
    case 2:
    case 3:
        if (data.size() < 5)
            return;
        statusIndex = 3;
        byteIndex = 4;
        break;
    case 4:
    case 5:
        // Format 4 ends with the signed byte at index 8; format 5 adds six address bytes at 9 to
        // 14, hence 15.
        if (data.size() < (format == 4 ? 9 : 15))
            return;
        model = quint32(bigEndian(data, 3, 4));
        statusIndex = 7;
        byteIndex = 8;
        // The address in the data replaces the one from the stack.
        if (format == 5)
            m_address = bigEndian(data, 9, 6);
        break;
    default:
        return;
    }
    m_advertisedWord = qint32(bigEndian(data, 1, 2));
    m_modelNumber = decodeModelNumber(model);
    const quint8 status = byteAt(data, statusIndex);
    // Only the upper four bits are used: a status of 0x90 sets statusFlag4 and advertisedFlag.
    m_statusFlag4 = (status & 0x10) != 0;
    m_statusFlag5 = (status & 0x20) != 0;
    m_statusFlag6 = (status & 0x40) != 0;
    m_advertisedFlag = (status & 0x80) != 0;
    // Read as signed, so 0xFF becomes -1.
    m_advertisedByte = qint8(data.at(byteIndex));
    m_valid = true;
}

// The name takes bits 28 to 31, the version bits 23 to 27, the components bits 8 to 21 and the low
// byte the rest; bit 22 isn't read.
HbGadgetModelNumber HbGadgetInfo::decodeModelNumber(quint32 number)
{
    HbGadgetModelNumber decoded;
    decoded.modelName = qint32(number >> 28);
    decoded.version = qint32((number >> 23) & 0x1F);
    decoded.lowByte = quint8(number & 0xFF);
    qint32 components = 0;
    // The position in the table becomes the component bit: raw bit 18 is entry 0 and sets LCD (1),
    // raw bit 8 is entry 10 and sets BLUETOOTH (1024).
    for (int i = 0; i < int(std::size(kComponentBits)); ++i) {
        if (number & (1u << kComponentBits[i]))
            components |= 1 << i;
    }
    decoded.hardwareComponents = components;
    return decoded;
}

QString HbGadgetInfo::addressToString(Address address)
{
    return QBluetoothAddress(quint64(address)).toString().toUpper();
}

std::optional<HbGadgetInfo::Address> HbGadgetInfo::addressFromString(const QString &text)
{
    const QBluetoothAddress address(text);
    if (address.isNull())
        return std::nullopt;
    return Address(address.toUInt64());
}

QString HbGadgetInfo::displayName() const
{
    QString model;
    switch (m_modelNumber.modelName) {
    case HbGadgetModelName::KRN100:
        model = QStringLiteral("KRN-100");
        break;
    case HbGadgetModelName::KRN200:
        model = QStringLiteral("KRN-200");
        break;
    case HbGadgetModelName::KRN300:
        model = QStringLiteral("KRN-300");
        break;
    default:
        model = QStringLiteral("KRN-XXX");
    }
    const QString version = m_modelNumber.version == HbGadgetVersion::A   ? QStringLiteral("A")
                            : m_modelNumber.version == HbGadgetVersion::B ? QStringLiteral("B")
                                                                          : QStringLiteral("X");
    // The last two address bytes, padded with spaces to four places: 0x5566 gives "5566" and
    // 0x00AB gives "  AB". The virtual gadget is thus shown as KRN-300-A-5566.
    const QString digits = QStringLiteral("%1").arg(m_address & 0xFFFF, 4, 16, QLatin1Char(' ')).toUpper();
    return QStringLiteral("%1-%2-%3").arg(model, version, digits);
}
