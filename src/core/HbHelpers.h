// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The whole text of a file or resource (UTF-8 unless it has a BOM); empty when unreadable.
QString readTextFile(const QString &path);

// Desk height conversions with the fixed factors 0.393701 and 2.54.
int cmToInch(quint32 centimetres);
int inchToCm(quint32 inches);
double mmToCm(qint32 millimetres);
double mmToInch(qint32 millimetres);
