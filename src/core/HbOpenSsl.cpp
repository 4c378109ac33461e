// SPDX-License-Identifier: MIT
#include "core/HbOpenSsl.h"

#include "core/HbLogger.h"

#include <QLibrary>

#include <string.h>   // explicit_bzero

namespace {
const QString kCategory = QStringLiteral("core.OpenSsl");

const HbOpenSsl *load()
{
    // The version the headers are from: a library of another major version has other
    // structures behind the same names.
    static QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
    if (!library.load()) {
        HB_LOG(HbLogLevel::ERROR, kCategory,
               QStringLiteral("OpenSSL's crypto library could not be loaded => %1").arg(library.errorString()));
        return nullptr;
    }
    static HbOpenSsl table;
    bool complete = true;
#define HB_OPENSSL_RESOLVE(name)                                                                     \
    table.name = reinterpret_cast<decltype(table.name)>(library.resolve(#name));                    \
    if (!table.name) {                                                                               \
        HB_LOG(HbLogLevel::ERROR, kCategory,                                                         \
               QStringLiteral("OpenSSL's crypto library has no %1 => not used").arg(QLatin1String(#name))); \
        complete = false;                                                                            \
    }
    HB_OPENSSL_FUNCTIONS(HB_OPENSSL_RESOLVE)
#undef HB_OPENSSL_RESOLVE
    return complete ? &table : nullptr;
}
} // namespace

const HbOpenSsl *HbOpenSsl::get()
{
    static const HbOpenSsl *const table = load();
    return table;
}

void HbOpenSsl::cleanse(void *data, std::size_t size)
{
    if (data && size > 0)
        explicit_bzero(data, size);
}
