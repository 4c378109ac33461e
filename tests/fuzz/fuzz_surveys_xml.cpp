// SPDX-License-Identifier: MIT
// The surveys file "surveys.xml", read by the survey controller with its stored state.
#include "FuzzSupport.h"
#include "surveys/Controller.h"

#include <QFile>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = test::TemporaryProfile::current()->filePath(QStringLiteral("surveys.xml"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(fuzz::bytes(data, size));
        file.close();
    }
    surveys::Controller_ controller(path);
    QCoreApplication::processEvents();
    return 0;
}
