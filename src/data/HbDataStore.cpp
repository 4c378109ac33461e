// SPDX-License-Identifier: MIT
#include "data/HbDataStore.h"

#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "data/HbCurrentStateRecord.h"
#include "data/HbDataStoreScripts.h"
#include "data/HbDeviceIdRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/HbSettingRecord.h"
#include "platform/HbDataProtection.h"
#include "platform/HbFileMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

namespace {

const QString kCategory = QStringLiteral("data.DataStore");
const QString kDriver = QStringLiteral("QSQLITE");
const QString kFileName = QStringLiteral("%1quillmaren.hbd");
constexpr int kIdleCloseMs = 5000;
// A file with the current schema is far larger; anything smaller is not ours.
constexpr qint64 kSmallestFile = 6000;
// How long a statement waits for a lock that another process holds before it fails.
constexpr int kBusyTimeoutMs = 2000;

// SQLite's primary result codes that say nothing about the file's content: the file may be
// sound once the lock is gone, the disk has room or the memory is there. Every other error of
// a statement against the file (no such table, a malformed schema, a corrupt page, not a
// database) shows that the file is not what it should be.
constexpr int kSqlitePermission = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNoMemory = 7;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteInterrupt = 9;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;

int primaryResultCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// Also an error without SQLite's code: it did not come from the file.
bool isTransient(const QSqlError &error)
{
    switch (primaryResultCode(error)) {
    case -1:
    case kSqlitePermission:
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteNoMemory:
    case kSqliteReadOnly:
    case kSqliteInterrupt:
    case kSqliteIoError:
    case kSqliteFull:
    case kSqliteCantOpen:
        return true;
    default:
        return false;
    }
}

// Runs a prepared query. One that did not prepare keeps SQLite's reason from then: running
// it would only report that there is no statement, without the code that tells a missing
// table from a lock.
bool execute(QSqlQuery &query, QSqlError *error)
{
    if (!query.lastError().isValid() && query.exec())
        return true;
    *error = query.lastError();
    return false;
}

// The table that every schema version of the file has had since the first.
const QString kOwnTable = QStringLiteral("CurrentState");

// Freed and overwritten content is zeroed, so a value once stored in clear (a token that
// an older schema kept) leaves no trace in the file after it is replaced.
void useSecureDelete(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA secure_delete = ON")))
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("Secure delete could not be enabled => %1").arg(query.lastError().text()));
}

void logAt(int level, const QString &text)
{
    HbLogger_ *logger = HbLogger_::instance();
    if (!logger->isEnabled(level, kCategory))
        return;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        logger->log(level, kCategory, trimmed);
}

} // namespace

HbDataStore_ *HbDataStore_::instance()
{
    static HbDataStore_ *store = new HbDataStore_();
    return store;
}

HbDataStore_::HbDataStore_()
    : QObject(nullptr)
{
    HbDataStoreScripts::registerResources();
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing data store."));
    m_databasePath = kFileName.arg(HbEnvironment_::instance()->dataLocation());
    m_idleTimer = new HbSignal(this);
    m_idleTimer->setInterval(kIdleCloseMs);
    m_idleTimer->connectTimeout(this, SLOT(onTimeout()));
}

HbDataStore_::~HbDataStore_()
{
    close();
    HbDataStoreScripts::unregisterResources();
}

// ---------------------------------------------------------------------------------------
// Connection

QSqlDatabase HbDataStore_::connection(bool reopen) const
{
    return QSqlDatabase::database(m_databasePath, reopen);
}

QSqlDatabase HbDataStore_::addOrFetchConnection() const
{
    if (QSqlDatabase::contains(m_databasePath))
        return connection(false);
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_databasePath);
    // Wait a little for a lock held elsewhere rather than fail at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    return db;
}

bool HbDataStore_::fileExists() const
{
    return QFileInfo::exists(m_databasePath);
}

QString HbDataStore_::maskUserName(const QString &path, const QString &qualifiedUserName)
{
    const QString user = qualifiedUserName.contains(QLatin1Char('\\'))
                             ? qualifiedUserName.split(QLatin1Char('\\'), Qt::KeepEmptyParts).value(1)
                             : qualifiedUserName;
    if (user.isEmpty())
        return path;
    QString masked = path;
    return masked.replace(user, QStringLiteral("%user%"), Qt::CaseSensitive);
}

QString HbDataStore_::maskedPath(const QString &path) const
{
    return maskUserName(path, HbEnvironment_::instance()->qualifiedUserName());
}

bool HbDataStore_::ensureOpen()
{
    // Only a connection whose file was checked for the current schema takes record
    // statements. A closed connection is opened (and its file checked) again, and a file
    // left behind by a failed upgrade goes through the upgrade again.
    if (m_schemaReady && fileExists() && connection(false).isOpen())
        return true;
    return open();
}

bool HbDataStore_::open()
{
    logTrace(QStringLiteral("HbDataStore_::open ()"));
    // Another process may have made the file meanwhile: then that one is opened.
    if (!fileExists() && !create() && !fileExists())
        return false;
    if (!m_filesRestricted) {
        m_filesRestricted = true;
        restrictFilesToOwner();
    }

    QSqlDatabase db = addOrFetchConnection();
    bool result = true;
    bool statementFailed = false;
    bool foreign = false;
    bool upgraded = false;
    if (!db.isOpen()) {
        HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Opening data store."));
        db.setDatabaseName(m_databasePath);
        if (!db.open()) {
            logError(db.lastError().text());
            result = false;
        } else {
            useSecureDelete(db);
        }
    }
    if (result) {
        QSqlError error;
        const int version = readPragma(QStringLiteral("user_version"), &error);
        const std::optional<QStringList> tables = version < 0 ? std::nullopt : tableNames(&error);
        if (!tables) {
            // Unknown version: upgrading from a guess could break the file for good.
            logError(error.text());
            connection(false).close();
            result = false;
            statementFailed = true;
        } else if (!tables->isEmpty() && !tables->contains(kOwnTable)) {
            // Another program's file: never written into.
            connection(false).close();
            result = false;
            foreign = true;
        } else if (version < HbDataStoreScripts::kTargetVersion) {
            result = upgrade(version);
            statementFailed = !result;
            upgraded = result;
        }
    }
    m_schemaReady = result;
    restartIdleTimer();

    if (foreign && !m_verifying) {
        // Not a file of this client (or one without its oldest table): set aside, as in verify.
        logError(QStringLiteral("Verification failed: No table %1 in data store %2.")
                     .arg(kOwnTable, maskedPath(m_databasePath)));
        backupAndDelete();
        return m_schemaReady && fileExists() && connection(false).isOpen();
    }
    // A failed statement may mean a damaged file: verify replaces it only if it is.
    if (statementFailed && !m_verifying) {
        verify();
        result = m_schemaReady && fileExists() && connection(false).isOpen();
    }
    // An older file may hold a token in clear that an upgrade moved: it is protected before
    // the file is used, so no run leaves it readable. A run in which that failed (no key to
    // be had) is followed by the next run's first open.
    if (result && (upgraded || !m_tokensChecked)) {
        m_tokensChecked = true;
        protectClearTokens();
    }
    return result;
}

void HbDataStore_::restrictFilesToOwner()
{
    // What an earlier version wrote open to others: the file, its journal and its backups.
    restrictToOwner(m_databasePath);
    restrictToOwner(m_databasePath + QStringLiteral("-journal"));
    const QFileInfo file(m_databasePath);
    const QStringList backups = file.dir().entryList({file.fileName() + QStringLiteral("_*")}, QDir::Files);
    for (const QString &backup : backups)
        restrictToOwner(file.dir().filePath(backup));
}

std::optional<QStringList> HbDataStore_::tableNames(QSqlError *error)
{
    QSqlQuery query(connection(true));
    query.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!execute(query, error))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return std::nullopt;
    }
    return names;
}

void HbDataStore_::protectClearTokens()
{
    const QMetaEnum ids = QMetaEnum::fromType<HbCurrentState::Flag>();
    for (int i = 0; i < ids.keyCount(); ++i) {
        const auto id = HbCurrentState::Flag(ids.value(i));
        if (!HbCurrentState::isSecret(id))
            continue;
        bool failed = false;
        const QSharedPointer<HbCurrentStateRecord> record = selectFirst<HbCurrentStateRecord>(
            QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), QString::number(id)}}, &failed);
        if (record)
            protectStoredToken(record);
    }
}

bool HbDataStore_::create()
{
    logTrace(QStringLiteral("HbDataStore_::create ()"));
    if (fileExists())
        return false;
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                               QStringLiteral("Creating new data store => %1.").arg(maskedPath(m_databasePath)));

    // Built under a name of its own and moved into place complete: a process that starts at
    // the same moment never finds a half-made file, and the one that comes second keeps the
    // first one's. The file is the owner's alone from its first byte; SQLite gives its journal
    // the same mode.
    QTemporaryFile scratch(m_databasePath + QStringLiteral("-XXXXXX"));
    if (!scratch.open()) {
        logError(scratch.errorString());
        return false;
    }
    scratch.close();
    const QString building = scratch.fileName();
    bool built = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, building);
        db.setDatabaseName(building);
        if (!db.open()) {
            logError(db.lastError().text());
        } else if (!db.transaction()) {
            logError(db.lastError().text());
        } else {
            built = runScript(db, HbDataStoreScripts::createStatements(), false);
            if (built && !db.commit()) {
                logError(db.lastError().text());
                built = false;
            }
            if (!built)
                db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(building);
    if (!built)
        return false;
    // Never QFile::rename here: when another process's file appears between its check and
    // the rename, it copies over that file, which the other process is already using.
    QString moveError;
    if (!HbFileMove::moveNoReplace(building, m_databasePath, &moveError)) {
        if (fileExists())
            HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                                       QStringLiteral("Another process created the data store first."));
        else
            logError(QStringLiteral("The new data store could not be put in place => %1").arg(moveError));
        return false;
    }
    // A connection still open is one to a file deleted meanwhile.
    close();
    // A new file holds no row of this computer: the id is looked up (or made) again.
    m_deviceId = 0;
    return true;
}

bool HbDataStore_::runScript(QSqlDatabase &db, const QStringList &statements, bool logStatement)
{
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            logError(query.lastError().text());
            if (logStatement)
                logError(QStringLiteral("Query failed => %1").arg(statement));
            return false;
        }
    }
    return true;
}

bool HbDataStore_::upgrade(int version)
{
    logTrace(QStringLiteral("HbDataStore_::upgrade ()"));
    const int target = HbDataStoreScripts::kTargetVersion;
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                               QStringLiteral("Upgrading data file %1 to version %2.").arg(m_databasePath).arg(target));
    if (version < 0) {
        logError(QStringLiteral("Upgrade failed => the data store version is unknown."));
        return false;
    }
    QSqlDatabase db = connection(true);
    // Exclusive from the start: another process that upgrades the same file waits here,
    // and then finds the version it left.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        logError(begin.lastError().text());
        return false;
    }
    begin.finish();
    const auto fail = [&db] {
        db.rollback();
        db.close();
        return false;
    };
    QSqlError error;
    const int current = readPragma(QStringLiteral("user_version"), &error);
    if (current < 0) {
        logError(error.text());
        return fail();
    }
    if (current >= target) {
        db.rollback();
        return true;
    }
    for (int n = current + 1; n <= target; ++n) {
        if (!runScript(db, HbDataStoreScripts::upgradeStatements(n), true))
            return fail();
    }
    // Without the new version the file would later be upgraded again on top of itself.
    QSqlQuery versionQuery(db);
    versionQuery.prepare(QStringLiteral("PRAGMA user_version = %1;").arg(target));
    if (!versionQuery.exec()) {
        logError(versionQuery.lastError().text());
        versionQuery.finish();
        return fail();
    }
    versionQuery.finish();
    if (!db.commit()) {
        logError(db.lastError().text());
        return fail();
    }
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Data store upgrade successful."));
    return true;
}

int HbDataStore_::readPragma(const QString &pragma, QSqlError *error)
{
    QSqlQuery query(connection(true));
    query.prepare(QStringLiteral("PRAGMA %1").arg(pragma));
    QSqlError failure;
    if (!execute(query, &failure)) {
        if (error)
            *error = failure;
        return -1;
    }
    const int value = query.next() ? query.value(0).toInt() : 0;
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return -1;
    }
    return value;
}

int HbDataStore_::selectVersion()
{
    logTrace(QStringLiteral("HbDataStore_::selectVersion ()"));
    QSqlError error;
    const int version = readPragma(QStringLiteral("user_version"), &error);
    if (version < 0)
        logError(error.text());
    return version;
}

int HbDataStore_::selectSchemaVersion()
{
    logTrace(QStringLiteral("HbDataStore_::selectVersion ()"));
    QSqlError error;
    const int version = readPragma(QStringLiteral("schema_version"), &error);
    if (version < 0)
        logError(error.text());
    return version;
}

HbDataStore_::Finding HbDataStore_::checkIntegrity(QSqlError *error)
{
    QSqlQuery query(connection(true));
    query.prepare(QStringLiteral("PRAGMA quick_check"));
    if (!execute(query, error)) {
        logError(error->text());
        return isTransient(*error) ? Finding::Unknown : Finding::Damaged;
    }
    if (query.next()) {
        const QString result = query.value(0).toString();
        if (result.toUpper() != QLatin1String("OK")) {
            logError(QStringLiteral("Data store integrity check fail at %1").arg(result));
            return Finding::Damaged;
        }
    } else if (query.lastError().isValid()) {
        *error = query.lastError();
        logError(error->text());
        return isTransient(*error) ? Finding::Unknown : Finding::Damaged;
    }
    return Finding::Healthy;
}

bool HbDataStore_::integrityCheck()
{
    logTrace(QStringLiteral("HbDataStore_::integrityCheck ()"));
    QSqlError error;
    return checkIntegrity(&error) == Finding::Healthy;
}

bool HbDataStore_::replaceDamagedFile()
{
    backupAndDelete();
    return false;
}

bool HbDataStore_::keepFile(const QString &masked, const QSqlError &error)
{
    logError(QStringLiteral("Verification incomplete: data store %1 is kept => %2").arg(masked, error.text()));
    return false;
}

bool HbDataStore_::verify()
{
    logTrace(QStringLiteral("HbDataStore_::verify ()"));
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Verifying data store."));
    const QScopedValueRollback<bool> verifying(m_verifying, true);
    const QString masked = maskedPath(m_databasePath);

    {
        QSqlDatabase db = connection(false);
        if (db.isOpen())
            db.close();
    }
    m_schemaReady = false;

    const QFileInfo info(m_databasePath);
    if (info.exists() && info.size() < kSmallestFile) {
        logError(QStringLiteral("Verification failed: Invalid data store %1.").arg(masked));
        return replaceDamagedFile();
    }
    if (!info.exists()) {
        if (!open()) {
            logError(QStringLiteral("Verification failed: Could not open data store %1.").arg(masked));
            return false;
        }
    } else {
        // Only open the file here: the checks below judge it, whatever its version.
        QSqlDatabase db = addOrFetchConnection();
        if (!db.isOpen()) {
            db.setDatabaseName(m_databasePath);
            if (!db.open()) {
                logError(db.lastError().text());
                logError(QStringLiteral("Verification failed: Could not open data store %1.").arg(masked));
                // A file that cannot be opened right now is not known to be damaged.
                return false;
            }
            useSecureDelete(db);
        }
    }

    logTrace(QStringLiteral("HbDataStore_::selectVersion ()"));
    QSqlError error;
    const int schemaVersion = readPragma(QStringLiteral("schema_version"), &error);
    if (schemaVersion < 0 && isTransient(error))
        return keepFile(masked, error);
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                               QStringLiteral("Data store schema version is %1.").arg(schemaVersion));
    if (schemaVersion <= 0) {
        logError(QStringLiteral("Verification failed: Incorrect schema version for data store %1.").arg(masked));
        return replaceDamagedFile();
    }

    logTrace(QStringLiteral("HbDataStore_::selectVersion ()"));
    const int version = readPragma(QStringLiteral("user_version"), &error);
    if (version < 0 && isTransient(error))
        return keepFile(masked, error);
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Data store version is %1.").arg(version));
    if (version < 0) {
        logError(QStringLiteral("Verification failed: Incorrect version for data store %1.").arg(masked));
        return replaceDamagedFile();
    }

    logTrace(QStringLiteral("HbDataStore_::integrityCheck ()"));
    const Finding integrity = checkIntegrity(&error);
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                               QStringLiteral("Data store integrity %1.")
                                   .arg(integrity == Finding::Healthy ? QStringLiteral("OK") : QStringLiteral("NOT OK")));
    if (integrity == Finding::Unknown)
        return keepFile(masked, error);
    if (integrity == Finding::Damaged) {
        logError(QStringLiteral("Verification failed: Integrity check fail for data store %1.").arg(masked));
        return replaceDamagedFile();
    }

    for (const QString &table : {QStringLiteral("Settings"), QStringLiteral("CurrentState")}) {
        const QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, QStringLiteral("SELECT * FROM %1").arg(table));
        QSqlError loadError;
        if (execute(*query, &loadError))
            continue;
        // A missing table is damage as much as a broken page; a lock is not.
        if (isTransient(loadError))
            return keepFile(masked, loadError);
        logError(QStringLiteral("Verification failed: Error loading data [%1] from data store %2.").arg(table, masked));
        query->finish();
        return replaceDamagedFile();
    }
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Data store verification successful."));
    return true;
}

bool HbDataStore_::backupAndDelete()
{
    logTrace(QStringLiteral("HbDataStore_::backupAndDelete ()"));
    {
        QSqlDatabase db = connection(false);
        if (db.isOpen())
            db.close();
    }
    m_schemaReady = false;

    const QString stamp = HbClock::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString backupPath = QStringLiteral("%1_%2").arg(m_databasePath, stamp);
    // Two backups within one second must not overwrite or lose the first.
    for (int n = 1; QFileInfo::exists(backupPath); ++n)
        backupPath = QStringLiteral("%1_%2_%3").arg(m_databasePath, stamp).arg(n);

    const QFileInfo info(m_databasePath);
    if (info.exists() && info.size() > 0) {
        if (!QFile::copy(m_databasePath, backupPath)) {
            HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                                       QStringLiteral("Could not create data store backup at %1.")
                                           .arg(maskedPath(backupPath)));
            // Without a copy the file is the only one there is: keep it.
            return false;
        }
        restrictToOwner(backupPath);
    }
    if (!info.exists() || !QFile::remove(m_databasePath) || !create())
        return false;
    return open();
}

bool HbDataStore_::archive()
{
    return backupAndDelete();
}

void HbDataStore_::vacuum()
{
    logTrace(QStringLiteral("HbDataStore_::vacuum ()"));
    const QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, QStringLiteral("vacuum;"));
    if (!query->exec())
        logError(QStringLiteral("Vacuum failed => %2").arg(query->lastError().text()));
}

bool HbDataStore_::close()
{
    logTrace(QStringLiteral("HbDataStore_::close ()"));
    // Fetched without reopening: reopening a missing file would create an empty one.
    QSqlDatabase db = connection(false);
    if (db.isOpen()) {
        HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory, QStringLiteral("Closing data store."));
        db.close();
    }
    m_schemaReady = false;
    return true;
}

void HbDataStore_::restartIdleTimer()
{
    m_idleTimer->stop();
    m_idleTimer->start();
}

void HbDataStore_::onTimeout()
{
    close();
}

bool HbDataStore_::transaction(const std::function<bool()> &work)
{
    logTrace(QStringLiteral("HbDataStore_::transaction ()"));
    if (m_transactionDepth > 0)
        return work();
    if (!ensureOpen())
        return false;
    QSqlDatabase db = connection(true);
    if (!db.transaction()) {
        logError(db.lastError().text());
        restartIdleTimer();
        return false;
    }
    ++m_transactionDepth;
    bool done = work();
    --m_transactionDepth;
    const bool statementFailed = m_verifyPending;
    done = done && !statementFailed;
    if (done && !db.commit()) {
        logError(db.lastError().text());
        done = false;
    }
    if (!done && !db.rollback()) {
        // After a full disk or an I/O error SQLite has already rolled the transaction back.
        if (statementFailed)
            logTrace(db.lastError().text());
        else
            logError(db.lastError().text());
    }
    if (m_verifyPending) {
        m_verifyPending = false;
        verify();
    }
    restartIdleTimer();
    return done;
}

// ---------------------------------------------------------------------------------------
// Statements

namespace {
// The column names and the placeholders of a bound-value map, in the map's order.
QStringList columnList(const QVariantMap &bindings)
{
    QStringList columns;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        columns.append(it.key().mid(1));
    return columns;
}

QString assignments(const QVariantMap &bindings, const std::function<bool(const QString &)> &skip = nullptr)
{
    QStringList parts;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
        const QString column = it.key().mid(1);
        if (!skip || !skip(column))
            parts.append(QStringLiteral("%1 = %2").arg(column, it.key()));
    }
    return parts.join(QStringLiteral(", "));
}
} // namespace

QString HbDataStore_::insertSql(const QString &table, const QVariantMap &bindings)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columnList(bindings).join(QStringLiteral(", ")), bindings.keys().join(QStringLiteral(", ")));
}

QString HbDataStore_::updateSql(const QString &table, const QVariantMap &bindings)
{
    return QStringLiteral("UPDATE %1 SET %2").arg(table, assignments(bindings));
}

QString HbDataStore_::upsertSql(const QString &table, const QString &conflictTarget, const QVariantMap &bindings)
{
    const QString updates = assignments(bindings, [&conflictTarget](const QString &column) {
        return conflictTarget.contains(column, Qt::CaseSensitive);
    });
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO UPDATE SET %5")
        .arg(table, columnList(bindings).join(QStringLiteral(", ")), bindings.keys().join(QStringLiteral(", ")),
             conflictTarget, updates);
}

QSharedPointer<QSqlQuery> HbDataStore_::prepareQuery(const QString &connectionName, const QString &sql,
                                                     const QVariantMap &bindings) const
{
    auto query = QSharedPointer<QSqlQuery>::create(QSqlDatabase::database(connectionName, true));
    // A statement that does not prepare fails again at exec, where Qt replaces the driver's
    // text with a generic one: log the real cause here.
    if (!query->prepare(sql))
        logError(QStringLiteral("Prepare failed => %1").arg(query->lastError().text()));
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        query->bindValue(it.key(), it.value(), QSql::In);
    return query;
}

bool HbDataStore_::skipInFailedTransaction(const QString &sql)
{
    // SQLite ends the whole transaction at some errors (a full disk, an I/O error): what
    // followed would run on its own and be committed statement by statement, half of an
    // all-or-nothing write that the caller then retries or reports as failed.
    if (m_transactionDepth == 0 || !m_verifyPending)
        return false;
    logAt(HbLogLevel::DEBUG, QStringLiteral("Not run, the transaction failed before => %1").arg(sql));
    return true;
}

void HbDataStore_::logError(const QString &text)
{
    logAt(HbLogLevel::ERROR, text);
}

void HbDataStore_::logVerbose(const QString &text)
{
    logAt(HbLogLevel::DEBUG_VERBOSE, text);
}

void HbDataStore_::logTrace(const QString &text)
{
    logAt(HbLogLevel::TRACE, text);
}

bool HbDataStore_::runStatement(const QString &sql, const QVariantMap &bindings, const QString &failureText,
                                const QString &table, const std::function<bool(QSqlQuery &)> &judge)
{
    if (skipInFailedTransaction(sql))
        return false;
    // The text holds placeholders only: bound values never reach the log.
    logVerbose(QStringLiteral("Execute SQL query => %1").arg(sql));
    QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, sql, bindings);
    QSqlError error;
    bool done = execute(*query, &error);
    if (done && judge) {
        done = judge(*query);
        error = query->lastError();
    }
    if (!done) {
        const QString errorText = error.text();
        query.reset();
        logError(failureText.arg(table, errorText));
        verifyAfterFailure();
    }
    restartIdleTimer();
    return done;
}

void HbDataStore_::verifyAfterFailure()
{
    // Verifying closes the connection, which would end the transaction half done.
    if (m_transactionDepth > 0)
        m_verifyPending = true;
    else
        verify();
}

// ---------------------------------------------------------------------------------------
// Records

QVariantMap HbDataStore_::bindRecord(const QObject *record, const QStringList &fields)
{
    QVariantMap bindings;
    for (const QString &field : fields)
        bindings.insert(QStringLiteral(":%1").arg(field), record->property(field.toLatin1().constData()));
    return bindings;
}

void HbDataStore_::loadRecord(HbDataStoreDataRecord *record, const QStringList &fields, const QSqlRecord &row)
{
    const QMetaObject *meta = record->metaObject();
    for (const QString &field : fields) {
        const QByteArray name = field.toLatin1();
        const int index = meta->indexOfProperty(name.constData());
        // Sums and properties that are not columns are never loaded.
        if (index < 0 || !meta->property(index).isWritable())
            continue;
        record->setProperty(name.constData(), row.value(field));
    }
    record->valid = true;
}

QString HbDataStore_::selectSql(const QString &table, const QString &condition, const QString &order) const
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral("WHERE %1").arg(condition);
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral("ORDER BY %1").arg(order);
    return QStringLiteral("SELECT * FROM %1 %2 %3").arg(table, where, orderBy);
}

int HbDataStore_::countRows(const QString &table, const QString &condition, const QVariantMap &bindings)
{
    logTrace(QStringLiteral("HbDataStore_::countRecords ()"));
    if (!ensureOpen())
        return 0;
    const QString where = condition.isEmpty() ? QString() : QStringLiteral("WHERE %1").arg(condition);
    int count = 0;
    const bool done = runStatement(QStringLiteral("SELECT COUNT(*) AS RowCount FROM %1 %2").arg(table, where), bindings,
                                   QStringLiteral("Count failed [%1] => %2"), table, [&count](QSqlQuery &query) {
                                       while (query.next())
                                           count = query.value(0).toInt();
                                       return !query.lastError().isValid();
                                   });
    return done ? count : 0;
}

bool HbDataStore_::selectRows(const QString &table, const QStringList &fields, const QString &sql,
                              const QVariantMap &bindings, const std::function<HbDataStoreDataRecord *()> &newRecord)
{
    logTrace(QStringLiteral("HbDataStore_::selectRecordsSql ()"));
    if (!ensureOpen())
        return false;
    return runStatement(sql, bindings, QStringLiteral("Select failed [%1] => %2"), table,
                        [&fields, &newRecord](QSqlQuery &query) {
                            while (query.next())
                                loadRecord(newRecord(), fields, query.record());
                            // A row that fails half way through is a failed read, not the end.
                            return !query.lastError().isValid();
                        });
}

bool HbDataStore_::deleteRows(const QString &table, const QString &condition, const QVariantMap &bindings)
{
    logTrace(QStringLiteral("HbDataStore_::deleteRecords ()"));
    if (!ensureOpen())
        return false;
    const QString where = condition.isEmpty() ? QString() : QStringLiteral("WHERE %1").arg(condition);
    return runStatement(QStringLiteral("DELETE FROM %1 %2").arg(table, where), bindings,
                        QStringLiteral("Delete failed [%1] => %2"), table);
}

bool HbDataStore_::insertRow(const QString &table, const QStringList &fields, HbDataStoreDataRecord *record)
{
    logTrace(QStringLiteral("HbDataStore_::insertRecord ()"));
    if (!ensureOpen())
        return false;
    const QVariantMap bindings = bindRecord(record, fields);
    record->valid = runStatement(insertSql(table, bindings), bindings, QStringLiteral("Insert failed [%1] => %2"), table,
                                 [](QSqlQuery &query) { return query.numRowsAffected() == 1; });
    return record->valid;
}

bool HbDataStore_::updateRow(const QString &table, const QStringList &keys, const QStringList &fields,
                             HbDataStoreDataRecord *record)
{
    logTrace(QStringLiteral("HbDataStore_::updateRecord ()"));
    if (!ensureOpen())
        return false;
    if (keys.isEmpty()) {
        record->valid = false;
        logError(QStringLiteral("Update error: %1 does not have a primary key defined.").arg(table));
        restartIdleTimer();
        return false;
    }
    QStringList values;
    for (const QString &field : fields) {
        if (!keys.contains(field, Qt::CaseSensitive))
            values.append(field);
    }
    QVariantMap bindings = bindRecord(record, values);
    const QString set = updateSql(table, bindings);
    QStringList condition;
    for (const QString &key : keys) {
        condition.append(QStringLiteral("%1 = :%2").arg(key, key));
        bindings.insert(QStringLiteral(":%1").arg(key), record->property(key.toLatin1().constData()));
    }
    const QString sql = QStringLiteral("%1 %2").arg(set, QStringLiteral("WHERE %1").arg(condition.join(QStringLiteral(" AND "))));
    record->valid = runStatement(sql, bindings, QStringLiteral("Update failed [%1] => %2"), table);
    return record->valid;
}

bool HbDataStore_::upsertRow(const QString &table, const QStringList &keys, const QStringList &fields,
                             HbDataStoreDataRecord *record)
{
    logTrace(QStringLiteral("HbDataStore_::upsertRecord ()"));
    if (!ensureOpen())
        return false;
    if (keys.isEmpty()) {
        record->valid = false;
        logError(QStringLiteral("Upsert error: %1 does not have a primary key defined.").arg(table));
        restartIdleTimer();
        return false;
    }
    const QVariantMap bindings = bindRecord(record, fields);
    record->valid = runStatement(upsertSql(table, keys.join(QStringLiteral(", ")), bindings), bindings,
                                 QStringLiteral("Update failed [%1] => %2"), table);
    return record->valid;
}

// ---------------------------------------------------------------------------------------
// Device row

std::optional<int> HbDataStore_::findDeviceId(const QString &name, bool *failed)
{
    const QString sql = QStringLiteral("SELECT Id FROM DeviceIds WHERE Name = :Name");
    if (skipInFailedTransaction(sql)) {
        *failed = true;
        return std::nullopt;
    }
    const QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, sql, {{QStringLiteral(":Name"), name}});
    QSqlError error;
    *failed = !execute(*query, &error);
    std::optional<int> id;
    if (!*failed && query->next())
        id = query->value(QStringLiteral("Id")).toInt();
    if (!*failed && query->lastError().isValid()) {
        *failed = true;
        error = query->lastError();
    }
    if (*failed) {
        query->finish();
        logError(QStringLiteral("Select failed [%1] => %2").arg(HbDeviceIdRecord::tableName, error.text()));
        verifyAfterFailure();
    }
    restartIdleTimer();
    return id;
}

void HbDataStore_::loadDeviceId()
{
    logTrace(QStringLiteral("HbDataStore_::loadDeviceId ()"));
    if (const int id = findOrAddDeviceId(HbEnvironment_::instance()->deviceId()); id > 0)
        m_deviceId = id;
}

int HbDataStore_::findOrAddDeviceId(const QString &name)
{
    if (!ensureOpen())
        return 0;
    bool failed = false;
    if (const std::optional<int> id = findDeviceId(name, &failed))
        return *id;
    // Without a successful look-up a new row could duplicate the device.
    if (failed)
        return 0;

    // One statement takes the next id after the highest and writes the row, so two processes
    // never pick the same id; a row that another process wrote meanwhile is left as it is.
    // The existence test stays outside the aggregate: an aggregate yields its one row even
    // when a WHERE beside it excludes every row, which wrote id 1 again.
    const QVariantMap bindings = {{QStringLiteral(":Description"), HbEnvironment_::instance()->deviceInfoJson()},
                                  {QStringLiteral(":Name"), name}};
    const bool inserted = runStatement(
        QStringLiteral("INSERT INTO DeviceIds (Id, Name, Description) "
                       "SELECT (SELECT COALESCE(MAX(Id), 0) + 1 FROM DeviceIds), :Name, :Description "
                       "WHERE NOT EXISTS (SELECT 1 FROM DeviceIds WHERE Name = :Name)"),
        bindings, QStringLiteral("Insert failed [%1] => %2"), HbDeviceIdRecord::tableName);
    if (!inserted || !ensureOpen())
        return 0;
    return findDeviceId(name, &failed).value_or(0);
}

// ---------------------------------------------------------------------------------------
// Category ratings

namespace {

const QString kRatingsTable = QStringLiteral("CategoryRatings");

// Fills the ratings from a row of CategoryRatings. A row that lacks a column is no set of
// ratings: false, with the missing column in the error text, and nothing is changed.
bool readRatings(const QSqlRecord &row, HbCategoryRatings *ratings, QString *errorText)
{
    static const QStringList columns = {
        QStringLiteral("ComputerUseScore"), QStringLiteral("ComputerUseLevel"), QStringLiteral("BreaksScore"),
        QStringLiteral("BreaksLevel"),      QStringLiteral("SitStandScore"),    QStringLiteral("SitStandLevel"),
        QStringLiteral("WearablesScore"),   QStringLiteral("WearablesLevel"),   QStringLiteral("OverallScore"),
        QStringLiteral("OverallLevel")};
    for (const QString &column : columns) {
        if (row.indexOf(column) < 0) {
            *errorText = QStringLiteral("no such column: %1").arg(column);
            return false;
        }
    }
    // NULL and text that is not a number read as 0.
    ratings->computerUseScore = row.value(QStringLiteral("ComputerUseScore")).toDouble();
    ratings->computerUseLevel = row.value(QStringLiteral("ComputerUseLevel")).toInt();
    ratings->breaksScore = row.value(QStringLiteral("BreaksScore")).toDouble();
    ratings->breaksLevel = row.value(QStringLiteral("BreaksLevel")).toInt();
    ratings->sitStandScore = row.value(QStringLiteral("SitStandScore")).toDouble();
    ratings->sitStandLevel = row.value(QStringLiteral("SitStandLevel")).toInt();
    ratings->wearablesScore = row.value(QStringLiteral("WearablesScore")).toDouble();
    ratings->wearablesLevel = row.value(QStringLiteral("WearablesLevel")).toInt();
    ratings->overallScore = row.value(QStringLiteral("OverallScore")).toDouble();
    ratings->overallLevel = row.value(QStringLiteral("OverallLevel")).toInt();
    return true;
}

QVariantMap bindRatings(const HbCategoryRatings &ratings)
{
    return {{QStringLiteral(":ComputerUseScore"), ratings.computerUseScore},
            {QStringLiteral(":ComputerUseLevel"), ratings.computerUseLevel},
            {QStringLiteral(":BreaksScore"), ratings.breaksScore},
            {QStringLiteral(":BreaksLevel"), ratings.breaksLevel},
            {QStringLiteral(":SitStandScore"), ratings.sitStandScore},
            {QStringLiteral(":SitStandLevel"), ratings.sitStandLevel},
            {QStringLiteral(":WearablesScore"), ratings.wearablesScore},
            {QStringLiteral(":WearablesLevel"), ratings.wearablesLevel},
            {QStringLiteral(":OverallScore"), ratings.overallScore},
            {QStringLiteral(":OverallLevel"), ratings.overallLevel}};
}

} // namespace

QSharedPointer<HbCategoryRatings> HbDataStore_::loadCategoryRatings()
{
    logTrace(QStringLiteral("HbDataStore::loadCategoryRatings ()"));
    const auto ratings = QSharedPointer<HbCategoryRatings>::create();
    if (!ensureOpen())
        return ratings;

    const QString sql = QStringLiteral("SELECT * FROM %1").arg(kRatingsTable);
    logVerbose(QStringLiteral("Execute SQL query => %1").arg(sql));
    QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, sql);
    QString errorText;
    bool read = false;
    if (query->exec() && query->next())
        read = readRatings(query->record(), ratings.data(), &errorText);
    if (read) {
        ratings->valid = true;
    } else {
        // Empty when the table simply has no row.
        if (errorText.isEmpty())
            errorText = query->lastError().text();
        query.reset();
        logError(QStringLiteral("Select [CategoryRatings] failed => %2").arg(errorText));
        verifyAfterFailure();
    }
    restartIdleTimer();
    return ratings;
}

void HbDataStore_::saveCategoryRatings(const QSharedPointer<HbCategoryRatings> &ratings)
{
    logTrace(QStringLiteral("HbDataStore_::saveCategoryRatings ()"));
    if (!ratings || !ensureOpen())
        return;

    bool deleteFailed = false;
    // One transaction: a failed insert rolls the delete back and the last ratings stay.
    const bool written = transaction([&] {
        const QString deleteSql = QStringLiteral("DELETE FROM %1").arg(kRatingsTable);
        logVerbose(QStringLiteral("Execute SQL query => %1").arg(deleteSql));
        QSharedPointer<QSqlQuery> query = prepareQuery(m_databasePath, deleteSql);
        if (!query->exec()) {
            const QString errorText = query->lastError().text();
            query.reset();
            // Nothing changed, so the file is not put in question here.
            logError(QStringLiteral("Delete [CategoryRatings] failed => %2").arg(errorText));
            deleteFailed = true;
            return false;
        }
        query.reset();
        const QVariantMap bindings = bindRatings(*ratings);
        return runStatement(insertSql(kRatingsTable, bindings), bindings, QStringLiteral("Insert [%1] failed => %2"),
                            kRatingsTable, [](QSqlQuery &insert) { return insert.numRowsAffected() == 1; });
    });
    if (!deleteFailed)
        ratings->valid = written;
}

// ---------------------------------------------------------------------------------------
// Settings and current state

namespace {
// What value lines show in place of a token.
const QString kSecretMask = QStringLiteral("********");
} // namespace

void HbDataStore_::setDataProtection(HbDataProtection *protection)
{
    m_protection = protection;
}

HbDataProtection *HbDataStore_::protection() const
{
    return m_protection ? m_protection : HbDataProtection::instance();
}

HbDataStore_::Shown HbDataStore_::shownAs(HbSetting::Flag id)
{
    // Addresses may carry user info, or a token in their query.
    return id == HbSetting::SYNCHRONIZE_URL || id == HbSetting::SUPPORT_URL ? Shown::AsAddress : Shown::Whole;
}

HbDataStore_::Shown HbDataStore_::shownAs(HbCurrentState::Flag id)
{
    if (HbCurrentState::isSecret(id))
        return Shown::Masked;
    return HbCurrentState::isAddress(id) ? Shown::AsAddress : Shown::Whole;
}

void HbDataStore_::logValue(const QString &format, const QString &key, const QVariant &value, Shown shown) const
{
    // Values can be long JSON texts: build the line only when it is kept.
    if (!HbLogger_::instance()->isEnabled(HbLogLevel::DEBUG_VERBOSE, kCategory))
        return;
    const QString text = shown == Shown::Masked      ? kSecretMask
                         : shown == Shown::AsAddress ? loggableUrl(value.toString())
                                                     : value.toString();
    logVerbose(format.arg(key, text));
}

QSharedPointer<HbSettingRecord> HbDataStore_::cachedSetting(int id) const
{
    return m_settings.value(id);
}

QSharedPointer<HbCurrentStateRecord> HbDataStore_::cachedCurrentState(int id) const
{
    return m_currentStates.value(id);
}

QSharedPointer<HbSettingRecord> HbDataStore_::settingRecord(HbSetting::Flag id, bool *readFailed)
{
    bool failed = false;
    QSharedPointer<HbSettingRecord> record = m_settings.value(id);
    if (!record) {
        record = readSetting(id, &failed);
        if (!failed) {
            m_settings.insert(id, record);
            connect(record.data(), &HbSettingRecord::recordTimeout, this, &HbDataStore_::onSettingRecordTimeout);
        }
    }
    if (!failed)
        record->restartTimeout();
    if (readFailed)
        *readFailed = failed;
    return record;
}

QSharedPointer<HbCurrentStateRecord> HbDataStore_::currentStateRecord(HbCurrentState::Flag id, bool *readFailed)
{
    bool failed = false;
    QSharedPointer<HbCurrentStateRecord> record = m_currentStates.value(id);
    if (!record) {
        record = readCurrentState(id, &failed);
        if (!failed) {
            m_currentStates.insert(id, record);
            connect(record.data(), &HbCurrentStateRecord::recordTimeout, this,
                    &HbDataStore_::onCurrentStateRecordTimeout);
        }
    }
    if (!failed)
        record->restartTimeout();
    if (readFailed)
        *readFailed = failed;
    return record;
}

// The record emits from inside its own timer: it must outlive the emission, so the cache's
// reference is handed to a queued call and released when the event loop runs it.
void HbDataStore_::onSettingRecordTimeout(int id)
{
    const auto it = m_settings.find(id);
    if (it == m_settings.end() || (sender() && it->data() != sender()))
        return;
    QSharedPointer<HbSettingRecord> dropped = it.value();
    m_settings.erase(it);
    QMetaObject::invokeMethod(this, [dropped] {}, Qt::QueuedConnection);
}

void HbDataStore_::onCurrentStateRecordTimeout(int id)
{
    const auto it = m_currentStates.find(id);
    if (it == m_currentStates.end() || (sender() && it->data() != sender()))
        return;
    QSharedPointer<HbCurrentStateRecord> dropped = it.value();
    m_currentStates.erase(it);
    QMetaObject::invokeMethod(this, [dropped] {}, Qt::QueuedConnection);
}

QSharedPointer<HbSettingRecord> HbDataStore_::loadSetting(HbSetting::Flag id)
{
    bool failed = false;
    return readSetting(id, &failed);
}

QSharedPointer<HbSettingRecord> HbDataStore_::readSetting(HbSetting::Flag id, bool *readFailed)
{
    logTrace(QStringLiteral("HbDataStore_::loadSetting ()"));
    QSharedPointer<HbSettingRecord> record =
        selectFirst<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), QString::number(id)}},
                                     readFailed);
    if (*readFailed) {
        // Not "no row": inserting or caching defaults now could later overwrite the
        // organisation's metadata kept in the row.
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("Setting %1 could not be read; its default applies until it can be.")
                                       .arg(HbSetting::toString(id)));
        record = defaultSettingRecord(id);
        record->setModified(false);
        return record;
    }
    if (!record || record->id() != id) {
        record = defaultSettingRecord(id);
        record->setModified(false);
        // A failed insert is logged; the default still serves this read.
        insertRecord(record);
    }
    return record;
}

QSharedPointer<HbCurrentStateRecord> HbDataStore_::loadCurrentState(HbCurrentState::Flag id)
{
    bool failed = false;
    return readCurrentState(id, &failed);
}

QSharedPointer<HbCurrentStateRecord> HbDataStore_::readCurrentState(HbCurrentState::Flag id, bool *readFailed)
{
    logTrace(QStringLiteral("HbDataStore_::loadCurrentState ()"));
    QSharedPointer<HbCurrentStateRecord> record = selectFirst<HbCurrentStateRecord>(
        QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), QString::number(id)}}, readFailed);
    if (*readFailed)
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("CurrentState %1 could not be read; it reads as empty until it can be.")
                                       .arg(HbCurrentState::toString(id)));
    if (!record || record->id() != id) {
        record = createRecord<HbCurrentStateRecord>();
        record->setId(id);
        return record;
    }
    if (HbCurrentState::isSecret(id))
        protectStoredToken(record);
    return record;
}

// A token that an older schema stored in clear is protected as soon as it is read.
void HbDataStore_::protectStoredToken(const QSharedPointer<HbCurrentStateRecord> &record)
{
    const QString stored = record->value().toString();
    if (stored.isEmpty() || HbDataProtection::isProtected(stored))
        return;
    const QString key = HbCurrentState::toString(record->id());
    QString sealed;
    HbError error;
    if (!protection()->protect(stored, &sealed, &error)) {
        logError(QStringLiteral("CurrentState %1 is stored unprotected and could not be protected => %2")
                     .arg(key, error.message()));
        return;
    }
    record->setValue(sealed);
    upsertRecord(record);
    if (record->valid)
        HbLogger_::instance()->log(HbLogLevel::INFO, kCategory,
                                   QStringLiteral("CurrentState %1 was stored unprotected and is now protected.").arg(key));
}

void HbDataStore_::settingChanged(HbSetting::Flag id, const QVariant &oldValue, const QVariant &newValue)
{
    logTrace(QStringLiteral("HbDataStore_::settingChanged ()"));
    if (m_deviceId <= 0)
        loadDeviceId();
    // A change row must name a device that DeviceIds holds; the setting itself is written.
    if (m_deviceId <= 0) {
        logError(QStringLiteral("Setting change of %1 not recorded => this computer has no row in DeviceIds.")
                     .arg(HbSetting::toString(id)));
        return;
    }
    const QSharedPointer<HbSettingChangeRecord> record = createRecord<HbSettingChangeRecord>();
    record->setDeviceId(m_deviceId);
    record->setTimestamp(HbClock::currentDateTime());
    record->setSetting(id);
    record->setOldValue(oldValue);
    record->setNewValue(newValue);
    // Two changes of one setting within the same millisecond (another process of this
    // computer writing the same value, or two writes in a row) are one change: it keeps the
    // first old value and takes the latest new one, rather than failing on the table's key.
    if (!ensureOpen())
        return;
    const QVariantMap bindings = bindRecord(record.data(), HbSettingChangeRecord::fields);
    record->valid = runStatement(
        insertSql(HbSettingChangeRecord::tableName, bindings)
            + QStringLiteral(" ON CONFLICT(Timestamp, DeviceId, Setting) DO UPDATE SET NewValue = excluded.NewValue"),
        bindings, QStringLiteral("Insert failed [%1] => %2"), HbSettingChangeRecord::tableName);
}

QVariant HbDataStore_::settingValue(HbSetting::Flag id)
{
    logTrace(QStringLiteral("HbDataStore_::setting ()"));
    const QSharedPointer<HbSettingRecord> record = settingRecord(id);
    const QVariant value = record->value();
    logValue(QStringLiteral("Get Setting %1 => %2"), HbSetting::toString(id), value, shownAs(id));
    return value;
}

void HbDataStore_::storeSetting(HbSetting::Flag id, const QVariant &value)
{
    const QString key = HbSetting::toString(id);
    bool readFailed = false;
    const QSharedPointer<HbSettingRecord> record = settingRecord(id, &readFailed);
    if (readFailed) {
        // The stand-in holds defaults: writing it would replace the row's metadata.
        logError(QStringLiteral("Set Setting %1 failed => the stored setting could not be read.").arg(key));
        return;
    }
    QVariant old = record->value();
    // A missing or unconvertible old value becomes the type's empty value; only a new
    // value without type leaves the old one invalid.
    old.convert(value.metaType());
    const bool changed = old.isValid() && old != value;
    if (changed)
        settingChanged(id, old, value);
    record->setId(id);
    if (changed)
        record->setModified(true);
    record->setValue(value);
    record->setName(key);
    logValue(QStringLiteral("Set Setting %1 => %2"), key, record->value(), shownAs(id));
    upsertRecord(record);
}

void HbDataStore_::setSetting(HbSetting::Flag id, const char *value)
{
    storeSetting(id, QString::fromUtf8(value));
}

void HbDataStore_::setSetting(HbSetting::Flag id, int value)
{
    storeSetting(id, QVariant(value));
}

void HbDataStore_::setSetting(HbSetting::Flag id, bool value)
{
    storeSetting(id, QVariant(value));
}

void HbDataStore_::setSetting(HbSetting::Flag id, const QString &value)
{
    // A null text would bind NULL into the NOT NULL Value column and the write would fail.
    storeSetting(id, QVariant(value.isNull() ? QStringLiteral("") : value));
}

void HbDataStore_::setSetting(HbSetting::Flag id, const QVariant &value)
{
    storeSetting(id, value);
}

void HbDataStore_::setSetting(HbSetting::Flag id, unsigned int value)
{
    storeSetting(id, QVariant(value));
}

HbSettingRecordMetadata HbDataStore_::settingMetadata(HbSetting::Flag id)
{
    return settingRecord(id)->metadata();
}

void HbDataStore_::setSettingMetadata(HbSetting::Flag id, const HbSettingRecordMetadata &metadata)
{
    bool readFailed = false;
    const QSharedPointer<HbSettingRecord> record = settingRecord(id, &readFailed);
    if (readFailed) {
        // The stand-in holds the default value: writing it would replace the row's value.
        logError(QStringLiteral("Set Setting %1 metadata failed => the stored setting could not be read.")
                     .arg(HbSetting::toString(id)));
        return;
    }
    record->setMetadata(metadata);
    updateRecord(record);
}

QVariant HbDataStore_::currentStateValue(HbCurrentState::Flag id)
{
    logTrace(QStringLiteral("HbDataStore_::currentState ()"));
    const QSharedPointer<HbCurrentStateRecord> record = currentStateRecord(id);
    QVariant value = record->value();
    const bool secret = HbCurrentState::isSecret(id);
    if (secret && HbDataProtection::isProtected(value.toString())) {
        QString clear;
        HbError error;
        if (!protection()->unprotect(value.toString(), &clear, &error))
            logError(QStringLiteral("Get CurrentState %1 failed => the protected value could not be read: %2")
                         .arg(HbCurrentState::toString(id), error.message()));
        value = clear;
    }
    logValue(QStringLiteral("Get CurrentState %1 => %2"), HbCurrentState::toString(id), value, shownAs(id));
    return value;
}

void HbDataStore_::storeCurrentState(HbCurrentState::Flag id, const QVariant &value)
{
    const QString key = HbCurrentState::toString(id);
    const bool secret = HbCurrentState::isSecret(id);
    QVariant stored = value;
    if (secret) {
        QString sealed;
        HbError error;
        if (!protection()->protect(value.toString(), &sealed, &error)) {
            // Never the token in clear: the old row stays as it is.
            logError(QStringLiteral("Set CurrentState %1 failed => the value could not be protected: %2")
                         .arg(key, error.message()));
            return;
        }
        stored = sealed;
    }
    const QSharedPointer<HbCurrentStateRecord> record = currentStateRecord(id);
    record->setId(id);
    record->setValue(stored);
    record->setName(key);
    logValue(QStringLiteral("Set CurrentState %1 => %2"), key, record->value(), shownAs(id));
    upsertRecord(record);
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, const char *value)
{
    storeCurrentState(id, QString::fromUtf8(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, const QByteArray &value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, const QDate &value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, const QDateTime &value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, const QString &value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, int value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, bool value)
{
    storeCurrentState(id, QVariant(value));
}

void HbDataStore_::setCurrentState(HbCurrentState::Flag id, unsigned int value)
{
    storeCurrentState(id, QVariant(value));
}
