// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The embedded scripts that build the data file: the create script and one upgrade script
// per schema version. Statements are split at every ";", so no script text may hold a ";"
// inside a statement, string or comment.
class HbDataStoreScripts
{
public:
    // The schema version the last upgrade script reaches.
    static constexpr int kTargetVersion = 32;

    static QString createScriptPath();
    static QString upgradeScriptPath(int version);

    // The statements of a script, in order; a missing script has none.
    static QStringList createStatements();
    static QStringList upgradeStatements(int version);

    // Splits a script at every ";" and drops the pieces of 10 characters or fewer, counted
    // as they stand (create script) or trimmed (upgrade scripts). Pieces stay untrimmed.
    static QStringList splitStatements(const QString &script, bool countTrimmed);

    // Registers the resource bundle that holds the scripts (idempotent) and removes it again.
    static void registerResources();
    static void unregisterResources();
};
