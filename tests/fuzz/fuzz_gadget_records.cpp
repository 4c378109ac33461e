// SPDX-License-Identifier: MIT
// The known-gadget document as the GadgetInformation table holds it, and the firmware package
// reader. The first byte picks: even, the rest is a stored document; odd, the rest is a
// downloaded package file.
#include "FuzzSupport.h"
#include "HbHardware/detail/modules/HbGadgetModuleDfu_.h"
#include "tessaron/HbGadgetInformation.h"

#include <QJsonDocument>
#include <QTemporaryFile>

#include <cstdlib>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        HbGadgetInformation information;
        information.fromJson(QString::fromLocal8Bit(rest));
        // What was read is written as a complete document that reads back the same.
        const QString written = information.toJson();
        HbGadgetInformation again;
        again.fromJson(written);
        if (again.toJson() != written)
            std::abort();
        (void)HbConnectedGadgetInfo::fromJson(QJsonDocument::fromJson(rest).object()).toJson();
        return 0;
    }
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        return 0;
    file.resize(0);
    file.write(rest);
    file.flush();
    detail::modules::HbGadgetModuleDfu_ module(nullptr, HbGadgetInfo());
    if (module.decodeFile(file.fileName()) && module.image().isEmpty())
        std::abort();   // a package is only taken with an image to send
    return 0;
}
