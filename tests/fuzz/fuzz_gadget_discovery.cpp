// SPDX-License-Identifier: MIT
// What a gadget tells the client before and below the message protocol: USB serial-number
// texts, Bluetooth LE manufacturer data, and the byte streams the transports cut into
// messages (lines over TCP, zero-terminated notifications over Bluetooth LE).
//
// The first byte chooses the decoder; the rest is the input.
#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/detail/HbFrameJoiner.h"
#include "HbHardware/detail/bluetooth/HbBluetoothProtocol.h"

#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QBluetoothAddress>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// Made once and never destroyed: tearing Qt down from static destructors is not safe.
test::TemporaryProfile *g_profile = nullptr;
QCoreApplication *g_app = nullptr;

// Pieces of the input, cut where the input's own bytes say (each piece at most 255 bytes).
QList<QByteArray> pieces(const QByteArray &input)
{
    QList<QByteArray> result;
    qsizetype from = 0;
    while (from < input.size()) {
        const int length = 1 + quint8(input.at(from)) % 64;
        result.append(input.mid(from + 1, length));
        from += 1 + length;
    }
    return result;
}

void joinPieces(const QByteArray &input, char terminator)
{
    // A small limit reaches the overflow path often; the real one checks normal joining.
    detail::HbFrameJoiner small(terminator, 32);
    detail::HbFrameJoiner normal(terminator);
    for (const QByteArray &piece : pieces(input)) {
        bool overflow = false;
        for (const QByteArray &message : small.feed(piece, &overflow)) {
            if (message.size() > 32 || message.contains(terminator))
                std::abort();
        }
        if (small.pending().size() > 32)
            std::abort();
        normal.feed(piece, &overflow);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_profile = new test::TemporaryProfile;
    std::atexit([] { delete g_profile; });
    g_app = new QCoreApplication(*argc, *argv);
    HbLogger_::instance()->setLevel(HbLogLevel::FATAL);
    hbRegisterGadgetInfoTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 5;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));

    switch (mode) {
    case 0: {   // a USB serial number as the port source reports it
        const HbGadgetInfo gadget(HbSerialPortSource::Port {QStringLiteral("/dev/ttyACM0"), QString::fromUtf8(input)});
        if (gadget.isValid() && (gadget.address() >> 48) != 0)
            std::abort();
        gadget.displayName();
        break;
    }
    case 1: {   // manufacturer data, with and without an address from the stack
        for (const HbGadgetInfo::Address stack : {HbGadgetInfo::Address(0), HbGadgetInfo::Address(0xA1B2C3D4E5F6)}) {
            QBluetoothDeviceInfo info(QBluetoothAddress(quint64(stack)), QStringLiteral("fuzz"), 0);
            info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
            info.setManufacturerData(HbGadgetInfo::kCompanyIdentifier, input);
            const HbGadgetInfo gadget(info);
            if (gadget.isValid() && (gadget.address() >> 48) != 0)
                std::abort();
            gadget.displayName();
        }
        break;
    }
    case 2:   // a TCP byte stream
        joinPieces(input, '\n');
        break;
    case 3: {   // Bluetooth LE notifications into the transport
        detail::bluetooth::HbBluetoothProtocol link;
        for (const QByteArray &piece : pieces(input))
            link.receiveNotification(piece);
        QCoreApplication::sendPostedEvents();
        break;
    }
    case 4:   // a frame cut for writing at the MTU the input gives
        if (!input.isEmpty() && detail::hbBluetoothChunks(input.mid(1), quint8(input.at(0))).join() != input.mid(1))
            std::abort();
        joinPieces(input, '\0');
        break;
    }
    return 0;
}
