// SPDX-License-Identifier: MIT
#include "common/ThemeBundles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace test {

bool listThemeBundles(const QString &folder)
{
    const QDir dir(folder);
    QByteArray list;
    for (const QString &name : dir.entryList({QStringLiteral("*.hbt")}, QDir::Files, QDir::Name)) {
        QFile bundle(dir.filePath(name));
        if (!bundle.open(QIODevice::ReadOnly))
            return false;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&bundle);
        list += hash.result().toHex() + "  " + name.toUtf8() + '\n';
    }
    QFile file(dir.filePath(QStringLiteral("themes.sha256")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(list) == list.size();
}

bool installThemeBundle(const QString &bundle, const QString &folder, const QString &fileName)
{
    const QString target = QDir(folder).filePath(fileName);
    QFile::remove(target);
    return QFile::copy(bundle, target) && listThemeBundles(folder);
}

} // namespace test
