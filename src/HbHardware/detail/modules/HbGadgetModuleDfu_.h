// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleDfu.h"
#include "HbHardware/HbGadgetPackets.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace detail {
class HbHardwareProtocol;
}

namespace detail::modules {

// Sends a firmware package's image for the gadget's model in pages over DfuControl and
// DfuData, going on from where the gadget stopped when it still takes the same version.
class HbGadgetModuleDfu_ : public QObject
{
    Q_OBJECT
public:
    HbGadgetModuleDfu_(HbHardwareProtocol *protocol, const HbGadgetInfo &descriptor);
    ~HbGadgetModuleDfu_() override;

    bool initialise();
    // One transfer at a time: not called again before one of the callbacks came.
    void doUpdate(const QString &path, const HbGadgetModuleDfu::Success &success,
                  const HbGadgetModuleDfu::Failure &failure, const HbGadgetModuleDfu::Progress &progress);

    // Reads the package at path: its version and the image for the model. False for a file
    // that is no package, lacks "version" or "branch", or has no non-empty image for it.
    bool decodeFile(const QString &path);
    // The image entry of the package for a model (HbGadgetModelName::Flag).
    static QString imageName(int modelName);
    // Case-sensitive and in full: any text but the three known ones is COMMAND_ERROR.
    static HbGadgetModuleDfuError::Flag decodeError(const QString &text);

    QByteArray image() const { return m_image; }
    int packageVersion() const { return m_packageVersion; }
    QString imageHash() const { return m_imageHash; }

private:
    using ControlSuccess = std::function<void(bool control, int version)>;
    using DataSuccess = std::function<void(int offset)>;
    using Done = std::function<void()>;

    void dfuControlGet(const ControlSuccess &success, const HbGadgetModuleDfu::Failure &failure);
    void dfuControlSet(bool control, int version, const QString &hash, const Done &success,
                       const HbGadgetModuleDfu::Failure &failure);
    void dfuDataGet(const DataSuccess &success, const HbGadgetModuleDfu::Failure &failure);
    void dfuDataSet(const QByteArray &page, const DataSuccess &success, const HbGadgetModuleDfu::Failure &failure);
    void startAfresh(const HbGadgetModuleDfu::Success &success, const HbGadgetModuleDfu::Failure &failure,
                     const HbGadgetModuleDfu::Progress &progress);
    void sendNextPage(const HbGadgetModuleDfu::Success &success, const HbGadgetModuleDfu::Failure &failure,
                      const HbGadgetModuleDfu::Progress &progress);
    // Calls back unless the module was destroyed meanwhile (the connection ended).
    void command(HbGadgetCommands::Flag command, HbGadgetParameters::Flag parameter, const QJsonValue &value,
                 const std::function<void(const HbGadgetResponsePacket &)> &answer);

    const int m_pageSize = 512;
    QByteArray m_image;
    qint32 m_packageVersion = 0;
    QString m_imageHash;
    qint32 m_offset = 0;
    HbHardwareProtocol *const m_protocol;   // not owned
    const HbGadgetInfo m_descriptor;
};

} // namespace detail::modules
