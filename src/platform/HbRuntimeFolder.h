// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The user's private runtime folder, where the single-instance channel keeps its socket
// and marker: $XDG_RUNTIME_DIR when it is a real folder (no link) of this user that only
// this user may enter, else the client's own "quillmaren-runtime" in the user's cache folder.
// A runtime folder that others may enter is not the client's to change: it is passed over.
class HbRuntimeFolder
{
public:
    // The folder without a trailing "/"; empty when no private folder can be had.
    static QString privateFolder();
    // The fallback inside the user's cache folder.
    static QString fallbackFolder();
    // For a folder the client names and makes: creates it owner-only when missing, and makes
    // an existing one of this user owner-only. True when it is private afterwards; a link, a
    // file or another user's folder never is.
    static bool makePrivate(const QString &folder);
    // Whether the folder is a real folder of this user that only this user may enter.
    static bool isPrivate(const QString &folder);
};
