// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QFileDevice>
#include <QString>

#include <functional>

// Every file the client writes is its owner's alone (0600), and so is every folder it makes (0700).
inline constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// How expandPath treats a path that begins with "//". Windows reads it as a network
// share and wants backslashes; elsewhere it is an ordinary absolute path.
enum class HbPathStyle { Native, Windows, Posix };

// Replaces $AppInstall, $AppData, $LocalAppData, $AppConfig, $Home, $Documents, $Temp and
// $Cache (in that order, case-sensitively, everywhere); with the flag, ensures a trailing "/".
QString expandPath(const QString &path, bool withTrailingSeparator = false,
                   HbPathStyle style = HbPathStyle::Native);
// expandPath without the separator, then creates the folder the file lives in.
QString expandFilePath(const QString &path);
// Creates the folder with its missing parents, each owner-only; true when it exists afterwards.
// A folder that exists already is left as it is.
bool makePath(const QString &folder);
// Makes a file that the client wrote owner-only when others may read it; a link or a
// missing file is left alone. True when the file is owner-only or missing afterwards.
bool restrictToOwner(const QString &file);
// Makes one of the client's own folders owner-only, creating it when missing; a link is
// left alone. Only for folders the client made: others' folders are never changed.
bool makeOwnFolderPrivate(const QString &folder);
// Opens a new owner-only file at the path for writing, in place of whatever was there: a
// file or a link planted there is removed, never followed. False when it could not be made.
bool createPrivateFile(QFile &file);

// Appends "/" unless the text is empty or already ends in "/" or "\".
QString ensureTrailingSlash(const QString &path);
// The private per-user temporary folder behind $Temp (created owner-only), named after the
// account's login name.
QString privateTempFolder();
// Creates or checks an owner-only folder of the current user; true when it is safe to use.
// The platform layer installs its own (which checks the real owner); without it a Qt-only
// check stands in.
using HbPrivateFolderMaker = std::function<bool(const QString &folder)>;
void setPrivateFolderMaker(HbPrivateFolderMaker maker);
// Through the installed maker (or the Qt-only check): makes the folder owner-only when it is
// missing; true when it is the current user's own, private folder afterwards.
bool makePrivateFolder(const QString &folder);
