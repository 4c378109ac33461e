// SPDX-License-Identifier: MIT
// The configuration file "quillmaren.ini" and "environment.ini" beside the binary.
#include "FuzzSupport.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"

#include <QDir>
#include <QFile>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("fuzz-configuration/"));
    QDir().mkpath(folder);
    const QByteArray text = fuzz::bytes(data, size);
    // Folders the environment makes and writes to stay the profile's: fuzzed ones would be
    // created anywhere. Their keys are parsed all the same.
    QByteArray environment = text;
    for (const char *key : {"DataLocation", "TempLocation", "CacheLocation"})
        environment.replace(key, QByteArray(key) + "X");
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    };
    write(QStringLiteral("quillmaren.ini"), text);
    write(QStringLiteral("environment.ini"), environment);
    HbConfiguration_ configuration(folder + QStringLiteral("quillmaren.ini"));
    configuration.load();
    (void)configuration.appDisplayName();
    HbEnvironment_ locations(folder, nullptr, nullptr);
    (void)locations.deviceInfoJson();
    return 0;
}
