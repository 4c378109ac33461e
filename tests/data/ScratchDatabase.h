// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreScripts.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace test {

// A database file of the test's own, on a connection apart from the data store's, for
// building files of any schema version and looking into them.
class ScratchDatabase
{
public:
    // The connection name is made from the path, so two live objects on one path would claim the
    // same connection. Pass false for removeFirst to look into a file that something else has
    // written; the default starts from an empty one.
    explicit ScratchDatabase(const QString &path, bool removeFirst = true)
        : m_connection(QStringLiteral("scratch:") + path)
    {
        // The file has to go before the connection opens it. A missing file is no problem, because
        // the result of the removal is not used.
        if (removeFirst)
            QFile::remove(path);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        db.open();
        // Test files need no durability, and the many small commits add up.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    // Closes the connection and takes its name out of Qt's list, so a later object can use the
    // same path again. The file itself stays on disk.
    ~ScratchDatabase()
    {
        {
            // The inner block ends the life of this handle before removeDatabase() runs. Qt warns
            // that a connection is still in use when a handle to it outlives that call.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    // A copy would carry the same connection name, and the first of the two to be destroyed would
    // remove the connection under the other.
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    // Looks the connection up by name instead of keeping a handle as a member, which would still
    // be alive when the destructor removes the connection. Handles and queries taken from here
    // must be gone by then too. The false means a closed connection is not reopened.
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }
    // The text of the latest failure in exec() or rows(). A later success does not clear it, and a
    // failed begin or commit does not set it.
    QString lastError() const { return m_lastError; }

    // Runs one statement. The keys of bindings are the placeholders with their colon, such as
    // ":t".
    bool exec(const QString &sql, const QVariantMap &bindings = {})
    {
        QSqlQuery query(db());
        query.prepare(sql);
        for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
            query.bindValue(it.key(), it.value());
        if (query.exec())
            return true;
        m_lastError = query.lastError().text() + QStringLiteral(" in: ") + sql;
        return false;
    }

    // Every row of a statement, each row as its column values.
    QList<QVariantList> rows(const QString &sql, const QVariantMap &bindings = {})
    {
        // Stays empty both when the statement fails and when it finds no rows.
        QList<QVariantList> result;
        QSqlQuery query(db());
        query.prepare(sql);
        for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
            query.bindValue(it.key(), it.value());
        if (!query.exec()) {
            m_lastError = query.lastError().text() + QStringLiteral(" in: ") + sql;
            return result;
        }
        while (query.next()) {
            QVariantList row;
            // The column count comes from the result, because the statement can be any SELECT.
            const int count = query.record().count();
            for (int i = 0; i < count; ++i)
                row.append(query.value(i));
            result.append(row);
        }
        return result;
    }

    // The first column of the first row, for statements that give a single value. Without a row,
    // or after a failure, the result is an invalid QVariant.
    QVariant value(const QString &sql, const QVariantMap &bindings = {})
    {
        const QList<QVariantList> result = rows(sql, bindings);
        return result.isEmpty() || result.first().isEmpty() ? QVariant() : result.first().first();
    }

    // Runs the statements of one script in order; stops at the first failure.
    bool runStatements(const QStringList &statements)
    {
        // Opens no transaction of its own, so statements before the failing one keep their effect
        // until the caller rolls back. An empty list succeeds.
        for (const QString &statement : statements) {
            if (!exec(statement))
                return false;
        }
        return true;
    }

    // A new file as the program of that schema version left it: the create script and
    // the upgrades up to the version, and the version recorded.
    bool buildTo(int version)
    {
        // The create script is committed by itself. The upgrades then share a second transaction,
        // so a failing upgrade leaves the created tables in place.
        if (!db().transaction() || !runStatements(HbDataStoreScripts::createStatements()) || !db().commit())
            return false;
        if (!db().transaction())
            return false;
        // Version 0 runs no upgrade and gives the bare create script; version 2 runs upgrades 1
        // and 2.
        for (int n = 1; n <= version; ++n) {
            if (!runStatements(HbDataStoreScripts::upgradeStatements(n))) {
                db().rollback();
                return false;
            }
        }
        return exec(QStringLiteral("PRAGMA user_version = %1").arg(version)) && db().commit();
    }

    // What the data store does to an older file: the later upgrades in one transaction.
    bool upgradeFrom(int version)
    {
        if (!db().transaction())
            return false;
        // Starts after the given version, which is taken from the caller and not read from the
        // file. With kTargetVersion itself no upgrade runs and the version is just written again.
        for (int n = version + 1; n <= HbDataStoreScripts::kTargetVersion; ++n) {
            if (!runStatements(HbDataStoreScripts::upgradeStatements(n))) {
                db().rollback();
                return false;
            }
        }
        return exec(QStringLiteral("PRAGMA user_version = %1").arg(HbDataStoreScripts::kTargetVersion))
               && db().commit();
    }

    QStringList tables()
    {
        QStringList names;
        // Names that start with sqlite_ belong to SQLite, such as sqlite_sequence for
        // AUTOINCREMENT keys, and would disturb a comparison with the expected tables.
        const auto result = rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        for (const QVariantList &row : result)
            names.append(row.first().toString());
        return names;
    }

    // The columns of a table as "Name TYPE[ NOT NULL][ DEFAULT value]", in table order.
    QStringList columns(const QString &table)
    {
        QStringList result;
        const auto info = rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(:t) ORDER BY cid"),
                               {{QStringLiteral(":t"), table}});
        for (const QVariantList &row : info) {
            QString text = row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString();
            if (row.at(2).toInt() != 0)
                text += QStringLiteral(" NOT NULL");
            // The default arrives as SQL text, so a string default keeps its quotes. A row of
            // Count, INTEGER, 1, 0 becomes "Count INTEGER NOT NULL DEFAULT 0".
            if (!row.at(3).isNull())
                text += QStringLiteral(" DEFAULT ") + row.at(3).toString();
            result.append(text);
        }
        return result;
    }

    QStringList columnNames(const QString &table)
    {
        QStringList result;
        const auto info = rows(QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                               {{QStringLiteral(":t"), table}});
        for (const QVariantList &row : info)
            result.append(row.first().toString());
        return result;
    }

    QString columnType(const QString &table, const QString &column)
    {
        // An unknown table or column gives an empty string, as does a column declared without a
        // type.
        return value(QStringLiteral("SELECT type FROM pragma_table_info(:t) WHERE name = :c"),
                     {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), column}})
            .toString();
    }

    // The key columns in key order.
    QStringList primaryKey(const QString &table)
    {
        QStringList result;
        // pk is 0 for a column outside the key and otherwise its position in the key, counted from
        // 1. A table with columns A, B and PRIMARY KEY (B, A) therefore gives B, A.
        const auto info = rows(QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk"),
                               {{QStringLiteral(":t"), table}});
        for (const QVariantList &row : info)
            result.append(row.first().toString());
        return result;
    }

    // Foreign keys as "Column -> Table(Column)", sorted.
    QStringList references(const QString &table)
    {
        QStringList result;
        // The three column names are SQL keywords and need the quotes. A key over several columns
        // gives one row, and so one entry, for each column.
        const auto info = rows(QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(:t)"),
                               {{QStringLiteral(":t"), table}});
        for (const QVariantList &row : info)
            result.append(QStringLiteral("%1 -> %2(%3)").arg(row.at(0).toString(), row.at(1).toString(),
                                                           row.at(2).toString()));
        result.sort();
        return result;
    }

    // Columns of UNIQUE constraints (not the key), sorted.
    QStringList uniqueColumns(const QString &table)
    {
        QStringList result;
        // Origin u marks an index made by a UNIQUE constraint; c stands for CREATE INDEX and pk
        // for the primary key.
        const auto indexes = rows(QStringLiteral("SELECT name FROM pragma_index_list(:t) WHERE origin = 'u'"),
                                  {{QStringLiteral(":t"), table}});
        for (const QVariantList &index : indexes) {
            QStringList names;
            const auto info = rows(QStringLiteral("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"),
                                   {{QStringLiteral(":i"), index.first()}});
            for (const QVariantList &row : info)
                names.append(row.first().toString());
            // One entry per constraint, so a constraint over two columns reads "A, B".
            result.append(names.join(QStringLiteral(", ")));
        }
        result.sort();
        return result;
    }

    // Indices made by CREATE INDEX (those of keys and UNIQUE constraints have no SQL text).
    QStringList namedIndices()
    {
        QStringList names;
        // No order is asked for, so a caller that compares the list should sort it.
        const auto result = rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        for (const QVariantList &row : result)
            names.append(row.first().toString());
        return names;
    }

    // Everything that makes up the schema, as comparable text.
    QStringList schemaDump()
    {
        QStringList dump;
        // Ordering by type and name hides the order of creation. The sql column is the stored
        // statement text, so schemas that differ just in how a statement was written compare as
        // different.
        const auto objects = rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
        for (const QVariantList &row : objects) {
            QStringList parts;
            for (const QVariant &value : row)
                parts.append(value.toString());
            dump.append(parts.join(QStringLiteral(" | ")));
        }
        // These lines name the differing column, key or reference directly, where the statement
        // text above would show one long mismatch.
        for (const QString &table : tables()) {
            dump.append(table + QStringLiteral(": ") + columns(table).join(QStringLiteral(", ")));
            dump.append(table + QStringLiteral(" key: ") + primaryKey(table).join(QStringLiteral(", ")));
            dump.append(table + QStringLiteral(" references: ") + references(table).join(QStringLiteral(", ")));
            // The entries can hold commas themselves, so a semicolon separates one constraint from
            // the next.
            dump.append(table + QStringLiteral(" unique: ") + uniqueColumns(table).join(QStringLiteral("; ")));
        }
        return dump;
    }

private:
    // Fixed at construction; the other methods find the database through this name.
    QString m_connection;
    QString m_lastError;
};

} // namespace test
