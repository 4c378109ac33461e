// SPDX-License-Identifier: MIT
// The link opener: addresses from settings, servers and files, with a recording backend.
#include "FuzzSupport.h"
#include "core/HbLinkOpener.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize<QCoreApplication>(argc, argv);
    HbLinkOpener::setBackend([](const QUrl &url) {
        // Only web pages may get here.
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
            __builtin_trap();
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(fuzz::bytes(data, size));
    (void)HbLinkOpener::openLink(address);
    (void)HbLinkOpener::openUrl(QUrl(address, QUrl::StrictMode));
    return 0;
}
