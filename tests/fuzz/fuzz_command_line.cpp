// SPDX-License-Identifier: MIT
// The command line: arguments separated by NUL bytes, the program name first.
#include "FuzzSupport.h"
#include "core/HbCommandLine.h"

#include <QStringList>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QMap<int, QString> options = HbCommandLine::optionTable();
    QStringList arguments{QStringLiteral("quillmaren")};
    for (const QByteArray &argument : fuzz::bytes(data, size).split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    (void)HbCommandLine::matchOption(arguments, options);
    return 0;
}
