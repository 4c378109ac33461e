// SPDX-License-Identifier: MIT
// A theme bundle and the checksum list beside it: the input is the list's text, a NUL byte,
// then the bundle's bytes. The manager probes the folder and tries to load the theme.
#include "FuzzSupport.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>

QM_FUZZ_INITIALIZE(QApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QString folder = test::TemporaryProfile::current()->filePath(QStringLiteral("fuzz-themes/"));
    QDir().mkpath(folder);
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    };
    write(QStringLiteral("themes.sha256"), split < 0 ? input : input.left(split));
    write(QStringLiteral("light.hbt"), split < 0 ? QByteArray() : input.mid(split + 1));
    HbThemeManager_ manager(folder, folder);
    for (const int id : manager.availableThemes())
        (void)manager.setTheme(id);
    (void)manager.setTheme(HbTheme::LIGHT);
    return 0;
}
