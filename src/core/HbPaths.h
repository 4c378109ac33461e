// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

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
// Creates or checks an owner-only folder of the current user; true when it is safe to use.
// The platform layer installs its own (which checks the real owner); without it a Qt-only
// check stands in.
using HbPrivateFolderMaker = std::function<bool(const QString &folder)>;
void setPrivateFolderMaker(HbPrivateFolderMaker maker);
