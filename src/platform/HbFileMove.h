// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Moves a finished file into place only where nothing is yet, in one step: of two processes
// that move at the same moment exactly one wins and the other's file stays where it was.
// (QFile::rename is no such move: when the target appears between its check and the
// rename, it falls back to copying over the target, truncating it first.)
class HbFileMove
{
public:
    // True when moved. False when the target exists (error says so) or the move failed; the
    // target is then left as it was.
    static bool moveNoReplace(const QString &from, const QString &to, QString *error = nullptr);
};
