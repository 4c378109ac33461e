// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSettings;

// The whole text of a file or resource (UTF-8 unless it has a BOM); empty when unreadable.
QString readTextFile(const QString &path);

// The text of an INI value as it is written in the file. Qt reads a value with an unquoted
// comma as a list, which loses its spacing: such a value is taken from its line instead.
QString iniText(const QSettings &settings, const QString &key, const QString &defaultValue = QString());

// True when Qt could not parse the settings' INI file. QSettings says so only the first time
// a process parses a file; this remembers the verdict until the file changes.
bool isMalformedIniFile(const QSettings &settings);

// Desk height conversions with the fixed factors 0.393701 and 2.54.
int cmToInch(quint32 centimetres);
int inchToCm(quint32 inches);
double mmToCm(qint32 millimetres);
double mmToInch(qint32 millimetres);
// A desk height as the GUI shows it: whole centimetres ("105cm") or inches with one decimal
// ("41.5\"").
QString deskHeightText(qint32 millimetres, bool imperial);
