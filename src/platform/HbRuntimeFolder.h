// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The user's private runtime folder, where the single-instance channel keeps its socket
// and marker: $XDG_RUNTIME_DIR, or "<TMPDIR or /tmp>/quillmaren-runtime-<uid>" without it.
// The folder must be a real folder (no link) owned by this user; it is created 0700 when
// missing and tightened to 0700 when others could enter it.
class HbRuntimeFolder
{
public:
    // The folder without a trailing "/"; empty when no private folder can be had.
    static QString privateFolder();
    // Applies the rules above to one folder; true when it is private afterwards.
    static bool makePrivate(const QString &folder);
};
