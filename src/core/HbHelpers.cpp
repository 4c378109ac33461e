// SPDX-License-Identifier: MIT
#include "core/HbHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTextStream>

#include <cmath>

QString readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(true);
    return stream.readAll();
}

bool isMalformedIniFile(const QSettings &settings)
{
    struct Stamp
    {
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp &other) const { return modified == other.modified && size == other.size; }
    };
    static QHash<QString, Stamp> malformed;   // file -> the version found malformed

    const QString path = settings.fileName();
    const QFileInfo info(path);
    const Stamp stamp {info.lastModified(), info.size()};
    if (settings.status() == QSettings::FormatError) {
        malformed.insert(path, stamp);
        return true;
    }
    const auto known = malformed.constFind(path);
    if (known == malformed.constEnd())
        return false;
    if (known.value() == stamp)
        return true;
    malformed.remove(path);
    return false;
}

int cmToInch(quint32 centimetres)
{
    return static_cast<int>(std::round(centimetres * 0.393701));
}

int inchToCm(quint32 inches)
{
    return static_cast<int>(inches * 2.54 + 0.5);
}

double mmToCm(qint32 millimetres)
{
    return static_cast<double>(millimetres / 10);
}

double mmToInch(qint32 millimetres)
{
    return static_cast<double>(millimetres) * 0.393701 / 10;
}
