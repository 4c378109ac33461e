// SPDX-License-Identifier: MIT
#pragma once

#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// Set-up shared by the fuzz targets: a private profile before any singleton reads a path, an
// application object of the given kind, and a quiet logger (millions of inputs must not grow
// the log file).
namespace fuzz {

template<class App>
void initialize(int *argc, char ***argv)
{
    static test::TemporaryProfile profile;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    // Never destroyed: Qt's GUI parts do not survive tearing down at exit.
    static App *app = new App(*argc, *argv);
    Q_UNUSED(app)
    QCoreApplication::setApplicationName(QStringLiteral("Quillmaren"));
    HbLogger_::instance()->setLevel(HbLogLevel::FATAL);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz

// The whole LLVMFuzzerInitialize of a target: the above, then the set-up statement. Work done
// once (creating the database, say) is not counted against the first input's time limit.
#define QM_FUZZ_INITIALIZE_THEN(AppClass, setUp)                                      \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                      \
    {                                                                                 \
        fuzz::initialize<AppClass>(argc, argv);                                       \
        setUp;                                                                        \
        return 0;                                                                     \
    }

// The same for a target that needs nothing more than the above.
#define QM_FUZZ_INITIALIZE(AppClass) QM_FUZZ_INITIALIZE_THEN(AppClass, (void)0)
