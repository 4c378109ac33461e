// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How expandPath treats a path that begins with "//". Windows reads it as a network
// share and wants backslashes; elsewhere it is an ordinary absolute path.
enum class HbPathStyle { Native, Windows, Posix };

// Replaces $AppInstall, $AppData, $LocalAppData, $AppConfig, $Home, $Documents, $Temp and
// $Cache (in that order, case-sensitively, everywhere); with the flag, ensures a trailing "/".
QString expandPath(const QString &path, bool withTrailingSeparator = false,
                   HbPathStyle style = HbPathStyle::Native);
// expandPath without the separator, then creates the folder the file lives in.
QString expandFilePath(const QString &path);
// Creates the folder with its parents; true when it exists afterwards.
bool makePath(const QString &folder);
// Appends "/" unless the text is empty or already ends in "/" or "\".
QString ensureTrailingSlash(const QString &path);
// The private per-user temporary folder behind $Temp (created owner-only).
QString privateTempFolder();
