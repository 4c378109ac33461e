// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSettings;

// The whole text of a file or resource (UTF-8 unless it has a BOM); empty when unreadable.
QString readTextFile(const QString &path);

// True when Qt could not parse the settings' INI file. QSettings says so only the first time
// a process parses a file; this remembers the verdict until the file changes.
bool isMalformedIniFile(const QSettings &settings);

// Desk height conversions with the fixed factors 0.393701 and 2.54.
int cmToInch(quint32 centimetres);
int inchToCm(quint32 inches);
double mmToCm(qint32 millimetres);
double mmToInch(qint32 millimetres);
