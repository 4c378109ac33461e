// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetInfo.h"

#include <QBluetoothAddress>
#include <QTcpSocket>
#include <QTest>

namespace {

using Address = HbGadgetInfo::Address;
using HC = HbGadgetHardwareComponents;

// Makes a scan result as the Bluetooth stack would deliver it. A stackAddress of 0 gives a device
// known by UUID alone, as on platforms that hide the address. Without withCompanyData the same
// bytes are filed under a different company identifier, so data is present but must not be picked
// up.
QBluetoothDeviceInfo device(Address stackAddress, const QByteArray &data, bool withCompanyData = true)
{
    QBluetoothDeviceInfo info = stackAddress
        ? QBluetoothDeviceInfo(QBluetoothAddress(quint64(stackAddress)), QStringLiteral("gadget"), 0)
        : QBluetoothDeviceInfo(QBluetoothUuid(QStringLiteral("{6b3fd5b0-3a51-4bb4-9f54-000000000001}")),
                               QStringLiteral("gadget"), 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    if (withCompanyData)
        info.setManufacturerData(HbGadgetInfo::kCompanyIdentifier, data);
    else
        info.setManufacturerData(0x004C, data);
    return info;
}

// Differs from the address inside the format 5 data, so a test can tell which of the two was used.
constexpr Address kStack = 0xA1B2C3D4E5F6ULL;

} // namespace

// HbGadgetInfo can be built from a serial port, a Bluetooth advertisement or a TCP socket, and the
// tests check that each source fills the same set of fields. The static decoders for model number
// and address text are tested directly. Most cases come from _data() tables, one row per input
// with the expected fields beside it.
class tst_HbGadgetInfo : public QObject
{
    Q_OBJECT
private slots:
    void serialNumber_data();
    void serialNumber();
    void advertisement_data();
    void advertisement();
    void advertisedStatus();
    void modelNumber_data();
    void modelNumber();
    void addressText_data();
    void addressText();
    void displayName_data();
    void displayName();
    void virtualGadget();
    void defaultIsInvalid();
};

void tst_HbGadgetInfo::serialNumber_data()
{
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Address>("address");
    QTest::addColumn<int>("word");
    // Bit 0 of the last byte: set in 01 and 03, clear in 0A.
    QTest::addColumn<bool>("flag4");
    QTest::addColumn<int>("modelName");

    //                                       b0 b1 address      model    word flags
    QTest::newRow("15 bytes, format 1") << "00 01 112233445566 309EFF01 030F 01" << true << Address(0x112233445566)
                                        << 0x030F << true << int(HbGadgetModelName::KRN300);
    // The flags byte is missing: 2 + 6 + 4 + 2 = 14 bytes. A short number is refused as a whole,
    // so even the address it does contain reads as 0.
    QTest::newRow("14 bytes") << "00 01 112233445566 309EFF01 030F" << false << Address(0) << 0 << false << 0;
    QTest::newRow("byte 1 is 2") << "00 02 112233445566 309EFF01 030F 01" << false << Address(0) << 0 << false << 0;
    // 17 bytes, of which the last two are left over. Byte 0 is FF here and 00 above, so its value
    // plays no part in acceptance.
    QTest::newRow("bytes after 14 ignored") << "FF01AABBCCDDEEFF1000000012340AFFFF" << true
                                            << Address(0xAABBCCDDEEFF) << 0x1234 << false
                                            << int(HbGadgetModelName::KRN100);
    // The word FFFF must come out as 65535: it is unsigned and not sign-extended.
    QTest::newRow("lower case, separators skipped") << "00:01:aa:bb:cc:dd:ee:ff:00:00:00:00:ff:ff:03" << true
                                                    << Address(0xAABBCCDDEEFF) << 0xFFFF << true << 0;
    QTest::newRow("empty") << "" << false << Address(0) << 0 << false << 0;
    QTest::newRow("not hexadecimal") << "FT232R USB UART" << false << Address(0) << 0 << false << 0;
}

void tst_HbGadgetInfo::serialNumber()
{
    QFETCH(QString, serialNumber);
    QFETCH(bool, valid);
    QFETCH(Address, address);
    QFETCH(int, word);
    QFETCH(bool, flag4);
    QFETCH(int, modelName);

    const HbGadgetInfo info(HbSerialPortSource::Port {QStringLiteral("/dev/ttyACM0"), serialNumber});
    QCOMPARE(info.isValid(), valid);
    // Connection type and port are kept even for a refused serial number, so these checks hold for
    // every row.
    QCOMPARE(info.connectionType(), HbGadgetInfoConnectionType::SERIAL);
    QCOMPARE(info.serialPort().device, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(info.address(), address);
    QCOMPARE(info.advertisedWord(), word);
    QCOMPARE(info.statusFlag4(), flag4);
    QCOMPARE(info.modelNumber().modelName, modelName);
    // The serial number has no field for these two, so they keep their defaults.
    QCOMPARE(info.advertisedByte(), 0);
    QVERIFY(!info.advertisedFlag());
    QVERIFY(!info.isBluetooth());
}

void tst_HbGadgetInfo::advertisement_data()
{
    QTest::addColumn<QBluetoothDeviceInfo>("info");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Address>("address");
    QTest::addColumn<int>("modelName");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("signedByte");

    // Format byte, 16-bit word, status byte and signed byte: five bytes. 1234 is the word 0x1234
    // and FE reads as -2.
    const QByteArray format1 = QByteArray::fromHex("01 1234 80 FE");
    // Puts a four-byte model number between the word and the status byte: 1 + 2 + 4 + 1 + 1 = 9
    // bytes.
    const QByteArray format4 = QByteArray::fromHex("04 1234 309EFF01 80 05");
    // The layout of format 4 with a six-byte address at the end, 15 bytes in all. Its signed byte
    // FF reads as -1.
    const QByteArray format5 = QByteArray::fromHex("05 1234 309EFF01 00 FF 112233445566");

    QTest::newRow("no company data") << device(kStack, format1, false) << false << Address(kStack) << 0 << 0 << 0;
    // Long enough at five bytes, but 0 is not an accepted format.
    QTest::newRow("format 0") << device(kStack, QByteArray::fromHex("00 1234 80 FE")) << false << Address(kStack) << 0
                              << 0 << 0;
    QTest::newRow("format 1") << device(kStack, format1) << true << Address(kStack) << 0 << 0x1234 << -2;
    QTest::newRow("format 3, 4 bytes") << device(kStack, QByteArray::fromHex("03 1234 80")) << false << Address(kStack)
                                       << 0 << 0 << 0;
    // This format carries no address of its own, so without one from the stack the gadget cannot
    // be identified and is invalid.
    QTest::newRow("format 1 without stack address") << device(0, format1) << false << Address(0) << 0 << 0 << 0;
    QTest::newRow("format 4, 8 bytes") << device(kStack, format4.left(8)) << false << Address(kStack) << 0 << 0 << 0;
    QTest::newRow("format 4, 9 bytes") << device(kStack, format4) << true << Address(kStack)
                                       << int(HbGadgetModelName::KRN300) << 0x1234 << 5;
    QTest::newRow("format 4 without stack address") << device(0, format4) << false << Address(0) << 0 << 0 << 0;
    // Format 5 brings its own address and stays valid on a device known by UUID alone.
    QTest::newRow("format 5 without stack address") << device(0, format5) << true << Address(0x112233445566)
                                                    << int(HbGadgetModelName::KRN300) << 0x1234 << -1;
    QTest::newRow("format 5: its own address wins") << device(kStack, format5) << true << Address(0x112233445566)
                                                    << int(HbGadgetModelName::KRN300) << 0x1234 << -1;
    QTest::newRow("format 5, 14 bytes") << device(kStack, format5.left(14)) << false << Address(kStack)
                                        << 0 << 0 << 0;
    // Same bytes as the valid format 5 data apart from the first, so the format number alone
    // causes the refusal.
    QTest::newRow("format 6") << device(kStack, QByteArray::fromHex("06") + format5.mid(1)) << false << Address(kStack)
                              << 0 << 0 << 0;
    // 0x85 is 5 with the top bit set. The whole byte counts, and the bit is not masked away.
    QTest::newRow("format 0x85") << device(kStack, QByteArray::fromHex("85") + format5.mid(1)) << false
                                 << Address(kStack) << 0 << 0 << 0;
    QTest::newRow("empty data") << device(kStack, QByteArray()) << false << Address(0) << 0 << 0 << 0;
}

void tst_HbGadgetInfo::advertisement()
{
    QFETCH(QBluetoothDeviceInfo, info);
    QFETCH(bool, valid);
    QFETCH(Address, address);
    QFETCH(int, modelName);
    QFETCH(int, word);
    QFETCH(int, signedByte);

    const HbGadgetInfo gadget(info);
    QVERIFY(gadget.isBluetooth());
    QCOMPARE(gadget.isValid(), valid);
    // For an invalid row the check ends here, so its remaining columns have no effect.
    if (!valid)
        return;
    QCOMPARE(gadget.address(), address);
    QCOMPARE(gadget.modelNumber().modelName, modelName);
    QCOMPARE(gadget.advertisedWord(), word);
    QCOMPARE(gadget.advertisedByte(), signedByte);
    QCOMPARE(gadget.bluetoothDeviceInfo().name(), QStringLiteral("gadget"));
}

void tst_HbGadgetInfo::advertisedStatus()
{
    // Status byte 0xDF: bits 4, 6 and 7 set, bit 5 clear; bits 0-3 carry nothing.
    const HbGadgetInfo gadget(device(kStack, QByteArray::fromHex("02 0001 DF 00")));
    // Format 2 with five bytes: word 0001, status DF, signed byte 00.
    QVERIFY(gadget.isValid());
    QVERIFY(gadget.statusFlag4());
    QVERIFY(!gadget.statusFlag5());
    QVERIFY(gadget.statusFlag6());
    QVERIFY(gadget.advertisedFlag());
    // This format has no model number, so the field stays at its default.
    QCOMPARE(gadget.modelNumber(), HbGadgetModelNumber());
}

// The rows fix the layout of the 32 bits from the top: 4 bits model, 5 bits version, one unused
// bit, 14 bits of components and 8 bits lowByte. Component bits are mapped one by one to
// HbGadgetHardwareComponents values, not shifted down.
void tst_HbGadgetInfo::modelNumber_data()
{
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<int>("modelName");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("lowByte");

    // The top four bits are 0011 = 3 and the next five 00001 = 1. Among the component bits 8 to
    // 21, bits 16 and 21 are clear. Shifting down by 8 would give 7935, while the mapped result is
    // 8187.
    QTest::newRow("virtual gadget") << quint32(0x309EFF01) << int(HbGadgetModelName::KRN300)
                                    << int(HbGadgetVersion::A) << 8187 << 1;
    QTest::newRow("zero") << quint32(0) << 0 << 0 << 0 << 0;
    QTest::newRow("LCD alone (bit 18)") << quint32(1u << 18) << 0 << 0 << int(HC::LCD) << 0;
    QTest::newRow("Bluetooth alone (bit 8)") << quint32(1u << 8) << 0 << 0 << int(HC::BLUETOOTH) << 0;
    QTest::newRow("RFID, UWB, header (bits 19-21)") << quint32(7u << 19) << 0 << 0
                                                    << int(HC::RFID | HC::UWB | HC::EXPANSIONHEADER) << 0;
    // Bit 22 lies between the components, which end at 21, and the version, which starts at 23.
    QTest::newRow("bit 22 ignored") << quint32(1u << 22) << 0 << 0 << 0 << 0;
    // Every field at its maximum: 4 bits give 15, 5 bits 31, 14 bits 16383 and 8 bits 255. No
    // field may spill into its neighbour.
    QTest::newRow("all high: model 15, version 31") << quint32(0xFFFFFFFF) << 15 << 31 << 16383 << 255;
    // 0x118 is 0001 0001 1000 in binary: model 1, then the version bits 00011 = 3. The version
    // straddles a hexadecimal digit.
    QTest::newRow("KRN-100 version C") << quint32(0x11800000) << int(HbGadgetModelName::KRN100)
                                       << int(HbGadgetVersion::C) << 0 << 0;
}

void tst_HbGadgetInfo::modelNumber()
{
    QFETCH(quint32, raw);
    QFETCH(int, modelName);
    QFETCH(int, version);
    QFETCH(int, components);
    QFETCH(int, lowByte);

    const HbGadgetModelNumber decoded = HbGadgetInfo::decodeModelNumber(raw);
    QCOMPARE(decoded.modelName, modelName);
    QCOMPARE(decoded.version, version);
    QCOMPARE(decoded.hardwareComponents, components);
    QCOMPARE(int(decoded.lowByte), lowByte);
}

void tst_HbGadgetInfo::addressText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("present");
    QTest::addColumn<Address>("address");

    QTest::newRow("upper case") << "11:22:33:44:55:66" << true << Address(0x112233445566);
    QTest::newRow("lower case") << "c0:ff:ee:00:00:2a" << true << Address(0xC0FFEE00002A);
    // Well formed, but address 0 stands for "no address" and is therefore reported as absent.
    QTest::newRow("all zero") << "00:00:00:00:00:00" << false << Address(0);
    QTest::newRow("empty") << "" << false << Address(0);
    QTest::newRow("plain text") << "gadget" << false << Address(0);
    QTest::newRow("five groups") << "11:22:33:44:55" << false << Address(0);
}

void tst_HbGadgetInfo::addressText()
{
    QFETCH(QString, text);
    QFETCH(bool, present);
    QFETCH(Address, address);

    const std::optional<Address> parsed = HbGadgetInfo::addressFromString(text);
    QCOMPARE(parsed.has_value(), present);
    // Stops before the empty optional would be dereferenced below.
    if (!present)
        return;
    QCOMPARE(*parsed, address);
    // The text form is upper case whatever the input was, so c0:ff:ee:00:00:2a comes back as
    // C0:FF:EE:00:00:2A.
    QCOMPARE(HbGadgetInfo::addressToString(*parsed), text.toUpper());
    QCOMPARE(HbGadgetInfo::addressFromString(HbGadgetInfo::addressToString(*parsed)), parsed);
}

// The name is built from the model, a version letter and the last 16 bits of the address in
// hexadecimal.
void tst_HbGadgetInfo::displayName_data()
{
    QTest::addColumn<quint32>("model");
    QTest::addColumn<QString>("serialAddress");
    QTest::addColumn<QString>("name");

    QTest::newRow("KRN-300 A") << quint32(0x309EFF01) << "112233445566" << "KRN-300-A-5566";
    // The last 16 bits are 0x0A3F. They print as three digits and are filled to four places with a
    // blank, not a zero.
    QTest::newRow("KRN-100 B, padded with a blank") << quint32(0x11000000) << "000000000A3F" << "KRN-100-B- A3F";
    // 0x218 gives model 2 and version 3. The version decodes, but its letter is shown as X.
    QTest::newRow("KRN-200 C shows X") << quint32(0x21800000) << "00000000BEEF" << "KRN-200-X-BEEF";
    QTest::newRow("model 0") << quint32(0) << "000000000001" << "KRN-XXX-X-   1";
}

void tst_HbGadgetInfo::displayName()
{
    QFETCH(quint32, model);
    QFETCH(QString, serialAddress);
    QFETCH(QString, name);

    // Puts together the 15-byte form serialNumber() tests: 4 + 12 + 8 + 6 = 30 digits, with word
    // and flags zero. The model must be padded to eight digits, or model 0 would make the number
    // too short and the gadget invalid.
    const QString serialNumber = QStringLiteral("0001") + serialAddress
                                 + QStringLiteral("%1").arg(model, 8, 16, QLatin1Char('0')) + QStringLiteral("000000");
    const HbGadgetInfo gadget(HbSerialPortSource::Port {QStringLiteral("/dev/ttyACM1"), serialNumber});
    QVERIFY(gadget.isValid());
    QCOMPARE(gadget.displayName(), name);
}

void tst_HbGadgetInfo::virtualGadget()
{
    QTcpSocket socket;
    const HbGadgetInfo gadget(1234, &socket);
    // The socket was never connected. Validity does not depend on its state.
    QVERIFY(gadget.isValid());
    QCOMPARE(gadget.connectionType(), HbGadgetInfoConnectionType::TCP);
    QCOMPARE(gadget.tcpSocket(), &socket);
    // Address, model and word are fixed values for a TCP gadget, not read from the socket or the
    // port.
    QCOMPARE(HbGadgetInfo::addressToString(gadget.address()), QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(gadget.modelNumber(), HbGadgetInfo::decodeModelNumber(0x309EFF01));
    // 783 is 0x030F.
    QCOMPARE(gadget.advertisedWord(), 783);
    QCOMPARE(gadget.advertisedByte(), 0);
    QVERIFY(!gadget.statusFlag4() && !gadget.statusFlag5() && !gadget.statusFlag6() && !gadget.advertisedFlag());
    QCOMPARE(gadget.displayName(), QStringLiteral("KRN-300-A-5566"));
}

void tst_HbGadgetInfo::defaultIsInvalid()
{
    const HbGadgetInfo gadget;
    QVERIFY(!gadget.isValid());
    // An empty object also reports SERIAL, so the connection type says nothing until isValid() has
    // been checked.
    QCOMPARE(gadget.connectionType(), HbGadgetInfoConnectionType::SERIAL);
    QCOMPARE(gadget.address(), Address(0));
    QCOMPARE(gadget.tcpSocket(), nullptr);
    QCOMPARE(gadget.modelNumber(), HbGadgetModelNumber());
}

QTEST_GUILESS_MAIN(tst_HbGadgetInfo)
#include "tst_HbGadgetInfo.moc"
