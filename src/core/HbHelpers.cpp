// SPDX-License-Identifier: MIT
#include "core/HbHelpers.h"

#include <QFile>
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
