// SPDX-License-Identifier: MIT
#include "core/HbLogger.h"
#include "platform/HbPlatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    HbPlatform::installNativeBackends();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmaren"));
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, QStringLiteral("core.Application"), QStringLiteral("Started."));
    HbLogger_::instance()->flush();
    return 0;
}
