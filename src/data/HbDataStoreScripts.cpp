// SPDX-License-Identifier: MIT
#include "data/HbDataStoreScripts.h"

#include "core/HbHelpers.h"

#include <QtGlobal>

namespace {
// Shortest statement that is run; anything shorter is the blank tail after the last ";".
constexpr int kShortestStatement = 11;
}

QString HbDataStoreScripts::createScriptPath()
{
    return QStringLiteral(":/scripts/db-datafile-create.sql");
}

QString HbDataStoreScripts::upgradeScriptPath(int version)
{
    return QStringLiteral(":/scripts/db-datafile-upgrade-%1.sql").arg(version);
}

QStringList HbDataStoreScripts::createStatements()
{
    return splitStatements(readTextFile(createScriptPath()), false);
}

QStringList HbDataStoreScripts::upgradeStatements(int version)
{
    return splitStatements(readTextFile(upgradeScriptPath(version)), true);
}

QStringList HbDataStoreScripts::splitStatements(const QString &script, bool countTrimmed)
{
    QStringList statements;
    const QStringList pieces = script.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString &piece : pieces) {
        const qsizetype length = countTrimmed ? piece.trimmed().size() : piece.size();
        if (length >= kShortestStatement)
            statements.append(piece);
    }
    return statements;
}

void HbDataStoreScripts::registerResources()
{
    // The scripts are linked from a static library, whose resource initialiser nothing
    // else would pull in.
    Q_INIT_RESOURCE(qm_data_scripts);
}

void HbDataStoreScripts::unregisterResources()
{
    Q_CLEANUP_RESOURCE(qm_data_scripts);
}
