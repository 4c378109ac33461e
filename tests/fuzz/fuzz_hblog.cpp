// SPDX-License-Identifier: MIT
// The logger's configuration "hblog.xml".
#include "FuzzSupport.h"
#include "core/HbPaths.h"

#include <QFile>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HbLogger_ *logger = HbLogger_::instance();
    // The log file's own path stays the profile's: a fuzzed one would create folders anywhere.
    QByteArray xml = fuzz::bytes(data, size);
    xml.replace("filename", "filenameX");
    QFile file(expandFilePath(QStringLiteral("$AppData/hblog.xml")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(xml);
        file.close();
    }
    logger->loadConfiguration();
    (void)logger->excludes();
    logger->setLevel(HbLogLevel::FATAL);
    return 0;
}
