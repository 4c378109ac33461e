// SPDX-License-Identifier: MIT
// The gadget link's incoming side: frames split at zero bytes as the serial and Bluetooth
// links do, read by the message protocol in plain text and after the key exchange, and
// sealed messages opened by the link encryption, replays among them.
#include "HbHardware/detail/HbHardwareProtocol.h"

#include "common/TemporaryProfile.h"
#include "core/HbConfiguration.h"
#include "core/HbLogger.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class SilentLink : public detail::HbHardwareProtocol
{
public:
    void open() override {}
    void close() override {}
    void send(const QByteArray &) override {}
};

// Made once and never destroyed: tearing Qt down from static destructors is not safe.
test::TemporaryProfile *g_profile = nullptr;
QCoreApplication *g_app = nullptr;
std::unique_ptr<detail::HbGadgetEncryption> g_gadget;   // the far end, ready with g_client
std::unique_ptr<detail::HbGadgetEncryption> g_client;

void queueCommands(SilentLink &link)
{
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                     [](const HbGadgetResponsePacket &) {});
    link.sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DESK_HEIGHT, 700, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_profile = new test::TemporaryProfile;
    std::atexit([] { delete g_profile; });   // its folder goes; the application object stays
    g_app = new QCoreApplication(*argc, *argv);
    HbLogger_::instance()->setLevel(HbLogLevel::FATAL);
    const QByteArray salt = HbConfiguration_::instance()->gadgetKeySalt();
    g_gadget = std::make_unique<detail::HbGadgetEncryption>(salt);
    g_client = std::make_unique<detail::HbGadgetEncryption>(salt);
    g_client->keyExchange(g_gadget->publicKey());
    g_gadget->keyExchange(g_client->publicKey());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));

    if (mode == 2) {
        // Sealed text straight into the decryption: nothing that fails opens.
        bool opened = false;
        if (!g_client->decryptMessage(input, &opened).isEmpty() && !opened)
            std::abort();
        return 0;
    }

    SilentLink link;
    if (mode == 1) {
        detail::HbGadgetEncryption peer(HbConfiguration_::instance()->gadgetKeySalt());
        link.encryption()->keyExchange(peer.publicKey());
        peer.keyExchange(link.encryption()->publicKey());
        // Small bounds, so that the fresh key's mark and the hard limit are met within a run.
        link.setFreshKeyMark(4);
        link.setSealedMessageLimit(12);
        queueCommands(link);
        for (const QByteArray &frame : input.split('\0')) {
            link.processMessage(frame);                          // sealed or not: tried as sealed
            const QByteArray sealed = peer.encryptMessage(frame);
            link.processMessage(sealed);                         // the same text, properly sealed
            link.processMessage(sealed);                         // and replayed
        }
    } else {
        queueCommands(link);
        for (const QByteArray &frame : input.split('\0'))
            link.processMessage(frame);
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
