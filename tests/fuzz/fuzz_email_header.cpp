// SPDX-License-Identifier: MIT
// The support e-mail's header values (display name, server address, title) and its
// quoted-printable body.
#include "FuzzSupport.h"
#include "gui/detail/SupportEmail.h"

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QByteArray value = gui::detail::headerValue(text);
    // No line may end the header or start another field: only folds ("\r\n ") are allowed.
    for (qsizetype i = value.indexOf('\n'); i >= 0; i = value.indexOf('\n', i + 1)) {
        if (i == 0 || value.at(i - 1) != '\r' || i + 1 >= value.size() || value.at(i + 1) != ' ')
            __builtin_trap();
    }
    (void)gui::detail::quotedPrintable(text);
    return 0;
}
