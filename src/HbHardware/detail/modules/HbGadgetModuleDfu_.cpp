// SPDX-License-Identifier: MIT
#include "HbHardware/detail/modules/HbGadgetModuleDfu_.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleJson.h"
#include "core/HbLogger.h"
#include "core/HbRandom.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QResource>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <vector>

using namespace detail::modules::json;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleDfu_");
const QString kControl = QStringLiteral("control");
const QString kVersion = QStringLiteral("version");
const QString kHash = QStringLiteral("hash");

// What one entry of a package may unpack to: Qt allocates whatever size the entry claims.
constexpr quint64 kMaxEntrySize = HbGadgetModuleDfu::kMaxEntrySize;

// Qt's resource reader checks a binary resource's header only and trusts every offset in it.
// A package is walked here first, node by node, so that nothing it names lies outside it.
class ResourceCheck
{
public:
    explicit ResourceCheck(const QByteArray &bytes)
        : m_bytes(reinterpret_cast<const uchar *>(bytes.constData()))
        , m_size(quint64(bytes.size()))
    {
    }

    bool wellFormed()
    {
        if (m_size < 20 || std::memcmp(m_bytes, "qres", 4) != 0)
            return false;
        const quint32 version = read32(4);
        if (version < 1 || version > 3 || (version == 3 && m_size < 24))
            return false;
        m_tree = read32(8);
        m_data = read32(12);
        m_names = read32(16);
        m_nodeSize = version >= 2 ? 22 : 14;
        if (m_tree >= m_size || m_data >= m_size || m_names >= m_size)
            return false;
        m_nodes = (m_size - m_tree) / m_nodeSize;
        if (m_nodes == 0 || !(read16(m_tree + 4) & kDirectory))
            return false;
        // A tree: every node is the child of one folder. Walked from a list of its own rather
        // than by recursion, so that a chain of folders as long as the file allows cannot run
        // out of stack; a node named twice (a child naming an ancestor, folders sharing
        // children) is refused, so that the walk ends and costs no more than the nodes.
        m_seen.assign(size_t(m_nodes), false);
        m_seen[0] = true;
        std::vector<quint64> pending {0};
        while (!pending.empty()) {
            const quint64 index = pending.back();
            pending.pop_back();
            if (!node(index, pending))
                return false;
        }
        return true;
    }

private:
    static constexpr quint16 kZlib = 0x01;
    static constexpr quint16 kDirectory = 0x02;
    static constexpr quint16 kZstd = 0x04;

    quint32 read32(quint64 at) const { return qFromBigEndian<quint32>(m_bytes + at); }
    quint16 read16(quint64 at) const { return qFromBigEndian<quint16>(m_bytes + at); }
    bool holds(quint64 at, quint64 length) const { return at <= m_size && length <= m_size - at; }

    // Checks one node; a folder's children go on the list.
    bool node(quint64 index, std::vector<quint64> &pending)
    {
        const quint64 at = m_tree + index * m_nodeSize;
        const quint64 name = m_names + read32(at);
        if (!holds(name, 6) || !holds(name + 6, quint64(read16(name)) * 2))
            return false;
        const quint16 flags = read16(at + 4);
        if (flags & kDirectory) {
            const quint64 count = read32(at + 6);
            const quint64 first = read32(at + 10);
            if (count > m_nodes || first > m_nodes - count)
                return false;
            for (quint64 child = first; child < first + count; ++child) {
                if (m_seen[size_t(child)])
                    return false;
                m_seen[size_t(child)] = true;
                pending.push_back(child);
            }
            return true;
        }
        const quint64 data = m_data + read32(at + 10);
        if (!holds(data, 4))
            return false;
        const quint64 length = read32(data);
        return holds(data + 4, length) && unpackedSizeFits(flags, data + 4, length);
    }

    bool unpackedSizeFits(quint16 flags, quint64 at, quint64 length) const
    {
        if (flags & kZlib)
            return length >= 4 && read32(at) <= kMaxEntrySize;
        if (!(flags & kZstd))
            return true;
        // A zstd frame's header: magic, descriptor, window, dictionary id, content size.
        if (length < 6 || qFromLittleEndian<quint32>(m_bytes + at) != 0xFD2FB528u)
            return false;
        const uchar descriptor = m_bytes[at + 4];
        const bool singleSegment = descriptor & 0x20;
        const int sizeBytes[] = {singleSegment ? 1 : 0, 2, 4, 8};
        const int dictionaryBytes[] = {0, 1, 2, 4};
        const int fieldBytes = sizeBytes[descriptor >> 6];
        const quint64 field = at + 5 + (singleSegment ? 0 : 1) + dictionaryBytes[descriptor & 3];
        if (fieldBytes == 0)
            return true;   // no size given: Qt refuses the entry itself
        if (!holds(field, quint64(fieldBytes)))
            return false;
        quint64 content = 0;
        for (int i = fieldBytes - 1; i >= 0; --i)
            content = (content << 8) | m_bytes[field + i];
        return (fieldBytes == 2 ? content + 256 : content) <= kMaxEntrySize;
    }

    const uchar *m_bytes;
    quint64 m_size;
    quint64 m_tree = 0;
    quint64 m_data = 0;
    quint64 m_names = 0;
    quint64 m_nodeSize = 0;
    quint64 m_nodes = 0;
    std::vector<bool> m_seen;
};
} // namespace

namespace detail::modules {

HbGadgetModuleDfu_::HbGadgetModuleDfu_(HbHardwareProtocol *protocol, const HbGadgetInfo &descriptor)
    : m_protocol(protocol)
    , m_descriptor(descriptor)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::HbGadgetModuleDfu_ (HbHardwareDfuProtocol*)"));
}

HbGadgetModuleDfu_::~HbGadgetModuleDfu_()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::~HbGadgetModuleDfu_ ()"));
    if (m_protocol)
        m_protocol->holdFreshKey(this, false);
}

bool HbGadgetModuleDfu_::initialise()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::initialise ()"));
    return true;
}

void HbGadgetModuleDfu_::doUpdate(const QString &path, const HbGadgetModuleDfu::Success &done,
                                  const HbGadgetModuleDfu::Failure &failed, const HbGadgetModuleDfu::Progress &progress)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::doUpdate (const Qstring&)"));
    if (!decodeFile(path)) {
        failed(HbGadgetModuleDfuError::FILE_ERROR);
        return;
    }
    // A link past its mark is set up again before the transfer rather than during it: the
    // transfer starts over on the next connection.
    if (m_protocol->freshKeyDue()) {
        HB_LOG(HbLogLevel::INFO, kCategory,
               QStringLiteral("Link due for a fresh key; firmware transfer left for the next connection."));
        HbHardwareProtocol *const protocol = m_protocol;
        const QPointer<HbHardwareProtocol> link(protocol);
        failed(HbGadgetModuleDfuError::DISCONNECTED);
        if (link)
            protocol->renewKey();
        return;
    }
    // No fresh key cuts the transfer: the link is held until it ends either way.
    m_protocol->holdFreshKey(this, true);
    const QPointer<HbGadgetModuleDfu_> self(this);
    const auto letGo = [self] {
        if (self)
            self->m_protocol->holdFreshKey(self, false);
    };
    const HbGadgetModuleDfu::Success success = [letGo, done] {
        letGo();
        done();
    };
    const HbGadgetModuleDfu::Failure failure = [letGo, failed](HbGadgetModuleDfuError::Flag error) {
        letGo();
        failed(error);
    };
    m_imageHash = QString::fromLatin1(QCryptographicHash::hash(m_image, QCryptographicHash::Sha256).toBase64());
    dfuControlGet(
        [this, success, failure, progress](bool control, int version) {
            if (!control || version != m_packageVersion) {
                startAfresh(success, failure, progress);
                return;
            }
            dfuDataGet(
                [this, success, failure, progress](int offset) {
                    // An offset the image does not hold cannot be gone on from: start over.
                    if (offset < 0 || offset >= m_image.size()) {
                        startAfresh(success, failure, progress);
                        return;
                    }
                    m_offset = offset;
                    sendNextPage(success, failure, progress);
                },
                failure);
        },
        failure);
}

void HbGadgetModuleDfu_::startAfresh(const HbGadgetModuleDfu::Success &success,
                                     const HbGadgetModuleDfu::Failure &failure,
                                     const HbGadgetModuleDfu::Progress &progress)
{
    m_offset = 0;
    dfuControlSet(true, m_packageVersion, m_imageHash,
                  [this, success, failure, progress] { sendNextPage(success, failure, progress); }, failure);
}

void HbGadgetModuleDfu_::sendNextPage(const HbGadgetModuleDfu::Success &success,
                                      const HbGadgetModuleDfu::Failure &failure,
                                      const HbGadgetModuleDfu::Progress &progress)
{
    dfuDataSet(
        m_image.mid(m_offset, m_pageSize),
        [this, success, failure, progress](int) {
            // In 64 bits: offset x 100 overflows 32 bits from 21 MB on.
            progress(int(qint64(m_offset) * 100 / m_image.size()));
            m_offset += m_pageSize;
            if (m_offset < m_image.size()) {
                sendNextPage(success, failure, progress);
                return;
            }
            dfuControlSet(
                false, m_packageVersion, m_imageHash,
                [success, progress] {
                    progress(100);
                    success();
                },
                failure);
        },
        failure);
}

bool HbGadgetModuleDfu_::decodeFile(const QString &path)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::decodeFile(const QString&)"));
    // A root of its own, so that a package can never stand in for the program's resources.
    const QString root =
        QStringLiteral("/fwpkg-%1").arg(HbRandom::bounded(std::numeric_limits<quint64>::max()), 16, 16, QLatin1Char('0'));
    // Read once, checked, and registered from the very bytes checked.
    QFile file(path);
    const QByteArray package = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!ResourceCheck(package).wellFormed()) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Firmware package is no well-formed resource file => not used."));
        return false;
    }
    const auto *data = reinterpret_cast<const uchar *>(package.constData());
    if (!QResource::registerResource(data, root))
        return false;
    bool result = false;
    const QString base = QStringLiteral(":%1/tessaron-firmware/").arg(root);
    QFile metadata(base + QStringLiteral("metadata.json"));
    if (metadata.open(QIODevice::ReadOnly)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(metadata.readAll(), &error);
        const QJsonObject object = document.object();
        if (error.error == QJsonParseError::NoError && object.contains(kVersion)
            && object.contains(QStringLiteral("branch"))) {
            m_packageVersion = object.value(kVersion).toInt();
            result = true;
        }
    }
    if (result) {
        QFile image(base + imageName(m_descriptor.modelNumber().modelName));
        QByteArray content;
        if (image.open(QIODevice::ReadOnly))
            content = image.readAll();
        // An empty image has nothing to send and no size to count progress by.
        if (content.isEmpty())
            result = false;
        else
            m_image = content;
    }
    QResource::unregisterResource(data, root);
    return result;
}

QString HbGadgetModuleDfu_::imageName(int modelName)
{
    switch (modelName) {
    case HbGadgetModelName::KRN100:
        return QStringLiteral("KRN-100.bin");
    case HbGadgetModelName::KRN300:
        return QStringLiteral("KRN-300.bin");
    default:
        return QStringLiteral("KRN-XXX.bin");
    }
}

HbGadgetModuleDfuError::Flag HbGadgetModuleDfu_::decodeError(const QString &text)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("decodeError (%1)").arg(text));
    if (text == QLatin1String("control"))
        return HbGadgetModuleDfuError::CONTROL_ERROR;
    if (text == QLatin1String("flash"))
        return HbGadgetModuleDfuError::FLASH_ERROR;
    if (text == QLatin1String("verify"))
        return HbGadgetModuleDfuError::VERIFY_ERROR;
    return HbGadgetModuleDfuError::COMMAND_ERROR;
}

void HbGadgetModuleDfu_::command(HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter,
                                 const QJsonValue &value,
                                 const std::function<void(const HbGadgetResponsePacket &)> &answer)
{
    QPointer<HbGadgetModuleDfu_> self(this);
    m_protocol->sendCommand(command, parameter, value, [self, answer](const HbGadgetResponsePacket &packet) {
        if (self)
            answer(packet);
    });
}

void HbGadgetModuleDfu_::dfuControlGet(const ControlSuccess &success, const HbGadgetModuleDfu::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::dfuControlGet(bool&, int&)"));
    command(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DFU_CONTROL, QJsonValue(),
            [success, failure](const HbGadgetResponsePacket &packet) {
                if (packet.status != 0) {
                    failure(decodeError(errorOf(packet)));
                    return;
                }
                const QJsonObject value = valueOf(packet).toObject();
                success(value.value(kControl).toBool(), toInt32(value.value(kVersion)));
            });
}

void HbGadgetModuleDfu_::dfuControlSet(bool control, int version, const QString &hash, const Done &success,
                                       const HbGadgetModuleDfu::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::dfuControlSet(bool, int, QString)"));
    const QJsonObject value {{kControl, control}, {kVersion, version}, {kHash, hash}};
    command(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DFU_CONTROL, value,
            [success, failure](const HbGadgetResponsePacket &packet) {
                if (packet.status != 0)
                    failure(decodeError(errorOf(packet)));
                else
                    success();
            });
}

void HbGadgetModuleDfu_::dfuDataGet(const DataSuccess &success, const HbGadgetModuleDfu::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::dfuData(QByteArray&)"));
    command(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DFU_DATA, QJsonValue(),
            [success, failure](const HbGadgetResponsePacket &packet) {
                if (packet.status != 0) {
                    failure(decodeError(errorOf(packet)));
                    return;
                }
                // Not a whole number within 32 bits: no offset that lies in an image.
                const QJsonValue value = valueOf(packet);
                success(value.isDouble() && toInt32(value) == value.toDouble() ? toInt32(value) : -1);
            });
}

void HbGadgetModuleDfu_::dfuDataSet(const QByteArray &page, const DataSuccess &success,
                                    const HbGadgetModuleDfu::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::dfuData(QByteArray&)"));
    command(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::DFU_DATA, QString::fromLatin1(page.toBase64()),
            [success, failure](const HbGadgetResponsePacket &packet) {
                if (packet.status != 0)
                    failure(decodeError(errorOf(packet)));
                else
                    success(toInt32(valueOf(packet)));
            });
}

} // namespace detail::modules
