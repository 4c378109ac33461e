// SPDX-License-Identifier: MIT
// The device identifier file "device.dat": 16 UUID bytes and their SHA-256.
#include "FuzzSupport.h"
#include "core/HbEnvironment.h"

#include <QDir>
#include <QFile>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("fuzz-device/"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("device.dat"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(fuzz::bytes(data, size));
        file.close();
    }
    (void)HbEnvironment_::readDeviceId(folder);
    return 0;
}
