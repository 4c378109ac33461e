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

#include <limits>

using namespace detail::modules::json;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleDfu_");
const QString kControl = QStringLiteral("control");
const QString kVersion = QStringLiteral("version");
const QString kHash = QStringLiteral("hash");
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
}

bool HbGadgetModuleDfu_::initialise()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::initialise ()"));
    return true;
}

void HbGadgetModuleDfu_::doUpdate(const QString &path, const HbGadgetModuleDfu::Success &success,
                                  const HbGadgetModuleDfu::Failure &failure, const HbGadgetModuleDfu::Progress &progress)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu_::doUpdate (const Qstring&)"));
    if (!decodeFile(path)) {
        failure(HbGadgetModuleDfuError::FILE_ERROR);
        return;
    }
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
    if (!QResource::registerResource(path, root))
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
    QResource::unregisterResource(path, root);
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
