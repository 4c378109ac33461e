// SPDX-License-Identifier: MIT
#pragma once

// Firmware packages for tests, made the way the maker makes them: Qt's resource compiler
// in binary mode over a metadata file and the images.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>

namespace test {

// Builds folder/<name>.rcc holding /tessaron-firmware/metadata.json (when metadata is not
// null) and each image under its entry name; the package's path, or empty on failure.
inline QString buildFirmwarePackage(const QString &folder, const QString &name, const QByteArray &metadata,
                                     const QMap<QString, QByteArray> &images)
{
    QDir dir(folder);
    const QString source = dir.filePath(name + QStringLiteral(".src"));
    if (!QDir().mkpath(source))
        return {};
    QMap<QString, QByteArray> entries = images;
    if (!metadata.isNull())
        entries.insert(QStringLiteral("metadata.json"), metadata);
    QByteArray qrc = "<RCC><qresource prefix=\"/tessaron-firmware\">";
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QFile file(QDir(source).filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return {};
        qrc += "<file>" + it.key().toUtf8() + "</file>";
    }
    qrc += "</qresource></RCC>\n";
    QFile list(QDir(source).filePath(QStringLiteral("package.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc) != qrc.size())
        return {};
    list.close();
    const QString output = dir.filePath(name + QStringLiteral(".rcc"));
    QProcess rcc;
    // No compression: an image is stored as its bytes, the way the gadget takes them.
    rcc.start(QStringLiteral(QM_RCC), {QStringLiteral("--binary"), QStringLiteral("--no-compress"),
                                       QStringLiteral("-o"), output, list.fileName()});
    if (!rcc.waitForFinished(30000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
        return {};
    return output;
}

// A package's metadata: its version, and a branch unless told to leave it out.
inline QByteArray firmwareMetadata(int version, bool branch = true)
{
    QJsonObject object {{QStringLiteral("version"), version}};
    if (branch)
        object.insert(QStringLiteral("branch"), QStringLiteral("release"));
    return QJsonDocument(object).toJson();
}

// A test image: size bytes of a repeating, position-dependent pattern.
inline QByteArray firmwareImage(int size, char seed = 1)
{
    QByteArray image(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 31 + seed) & 0xFF);
    return image;
}

} // namespace test
