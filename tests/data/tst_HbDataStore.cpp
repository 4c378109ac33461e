// SPDX-License-Identifier: MIT
#include "ScratchDatabase.h"
#include "common/FileModes.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbCurrentStateRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbDeviceIdRecord.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDownloadRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbSettingRecord.h"
#include "data/HbWidgetGeometryRecord.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using Operation = std::function<void()>;
// Lets a test table hold a callable as column value. A row can then name the store call it is
// about, and the test body runs it later, after its own setup.
Q_DECLARE_METATYPE(Operation)

namespace {

const QString kCategory = QStringLiteral("data.DataStore");
const QString kExecute = QStringLiteral("Execute SQL query => ");
// Year to second without separators: 6 May 2025, 09:30:12 becomes 20250506093012. init() sets the
// clock to this same moment before each test, so backup names are known in advance; the two have
// to be changed together.
const QString kStamp = QStringLiteral("20250506093012");   // the manual clock's start

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

QString dataFolder()
{
    return test::TemporaryProfile::current()->dataFolder();
}

QString filePath()
{
    // The folder text has to end in a separator, since the file name is simply appended. The
    // result must equal databasePath() to the letter, because it also serves as the name of the
    // store's database connection.
    return dataFolder() + QStringLiteral("quillmaren.hbd");
}

QString masked(const QString &path)
{
    // Expected log texts go through the store's own masking, so the comparisons hold for whatever
    // account runs the tests.
    return HbDataStore_::maskUserName(path, HbEnvironment_::instance()->qualifiedUserName());
}

QStringList backups()
{
    // QDir::System is needed to list links whose target does not exist, such as the one
    // fileWithoutBackupIsKept() creates; without it init() would not find and remove a leftover
    // one. Sorting by name puts the plain stamp before the same stamp with a suffix, which the
    // uses of first() and last() rely on.
    return QDir(dataFolder()).entryList({QStringLiteral("quillmaren.hbd_*")}, QDir::Files | QDir::System, QDir::Name);
}

bool storeIsOpen()
{
    // The second argument forbids opening. With the default, asking for the connection would open
    // it and the answer would be true for a store that had just closed. A connection that is not
    // registered counts as closed.
    return QSqlDatabase::database(filePath(), false).isOpen();
}

// The statements the store logged, without the prefix.
QStringList statements(const QStringList &messages)
{
    // Lines without the prefix are dropped, so an empty result means that no statement was logged
    // as executed, whatever else the store reported.
    QStringList result;
    for (const QString &message : messages) {
        if (message.startsWith(kExecute))
            result.append(message.mid(kExecute.size()));
    }
    return result;
}

// True when the expected texts occur in the messages in this order (others may stand between).
bool inOrder(const QStringList &messages, const QStringList &expected)
{
    // Counts how many expected texts have been met so far. For {a, b}, the messages a, x, b end at
    // 2 and pass; b, a end at 1 and fail. One message satisfies one expected entry, so a text
    // listed twice has to occur twice.
    int at = 0;
    for (const QString &message : messages) {
        if (at < expected.size() && message == expected.at(at))
            ++at;
    }
    return at == expected.size();
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison
    // with non-empty content also proves that the file exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // Replaces the old content completely and reports success only when each byte was accepted. A
    // test that builds a damaged file must not go on with half of it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

template<class T>
QSharedPointer<T> newRecord()
{
    return HbDataStore_::createRecord<T>();
}

QSharedPointer<HbDeviceIdRecord> device(int id, const QString &name)
{
    auto record = newRecord<HbDeviceIdRecord>();
    record->setId(id);
    record->setName(name);
    return record;
}

QSharedPointer<HbWidgetGeometryRecord> geometry(const QString &name, const QByteArray &data)
{
    // A default QByteArray() as data is null and is bound as NULL, which the column refuses.
    // replaceRecordKeepsOldRowOnFailure() uses this to make an insert fail on purpose.
    auto record = QSharedPointer<HbWidgetGeometryRecord>::create();
    record->setName(name);
    record->setData(data);
    return record;
}

} // namespace

// Tests the store through its singleton, one data file in the temporary profile and the log it
// writes. Qt Test runs the slots in the order of declaration, and constructionTouchesNoFile() has
// to stay first because any earlier store() call would already have built the singleton. From then
// on init() gives each test a closed store, no file, no backups and a fresh log mark. A test may
// prepare the file with a ScratchDatabase, call the store, then compare results, log lines and the
// file's content.
class tst_HbDataStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Lifecycle
    void constructionTouchesNoFile();
    void firstStatementCreatesFile();
    void olderFileIsUpgraded_data();
    void olderFileIsUpgraded();
    void newerFileIsLeftAlone();
    void damagedFileIsReplaced_data();
    void damagedFileIsReplaced();
    void unusableFileIsSetAside_data();
    void unusableFileIsSetAside();
    void backupNamesNeverClash();
    void fileWithoutBackupIsKept();
    void lockedFileIsKept_data();
    void lockedFileIsKept();
    void failedUpgradeRunsNoStatement();
    void upgradeFindsTheFileReady();
    void filesAreOwnerOnly();
    void verifyAcceptsHealthyFile();
    void archiveStartsFresh();
    void deletedFileIsCreatedAgain();
    void closeLeavesMissingFileMissing();
    void unopenableFileRunsNothing();
    void idleClose();
    void vacuum();
    void maskUserName_data();
    void maskUserName();

    // Statements
    void statementTexts_data();
    void statementTexts();
    void boundValuesAreNeverLogged();
    void builders_data();
    void builders();

    // Queries
    void selectRecordFoundOrNew();
    void selectRecordsWithConditionAndOrder();
    void selectRecordsSqlMatchesColumnNames();
    void countRecords();
    void failedReadReportsNothing_data();
    void failedReadReportsNothing();

    // Writes
    void insertRecord();
    void insertNullIntoNotNullFails();
    void updateRecord();
    void keylessWritesAreRefused_data();
    void keylessWritesAreRefused();
    void upsertRecord();
    void computedAndMemoryOnlyProperties();
    void deleteRecords();
    void replaceRecordKeepsOldRowOnFailure();
    void transactionRollsBack();
    void failedStatementFailsTheTransaction();

    // Device row
    void loadDeviceId_data();
    void loadDeviceId();
    void loadDeviceIdKeepsIdWhenInsertFails();
    void findOrAddDeviceIdForAnyDevice();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    test::LogReader m_log;
    // Narrows the log to the store's own category and to what came after the last mark(). Tests
    // that have to see other categories too, for errors or leaked values, read newLines() instead.
    QStringList messages() const { return m_log.newMessages(kCategory); }
};

void tst_HbDataStore::initTestCase()
{
    // Has to come before the first use of the store, because constructionTouchesNoFile() looks for
    // a message written while the store is being built. Later tests compare method entries and
    // statement texts as well, so the level must let these through.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Backup names and the idle close follow the test clock.
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbDataStore::init()
{
    // Every test starts without a data file (the first one checks the store's construction).
    if (QString::fromLatin1(QTest::currentTestFunction()) != QLatin1String("constructionTouchesNoFile")) {
        // The connection is closed before its file is removed, so the next statement has to open a
        // new one. The journal goes too: SQLite could take a leftover journal beside a new file of
        // the same name for an unfinished transaction and play it back.
        store()->close();
        QFile::remove(filePath());
        QFile::remove(filePath() + QStringLiteral("-journal"));
        for (const QString &name : backups())
            QFile::remove(dataFolder() + name);
    }
    // Tests such as idleClose() move the clock, so it is put back for each one. The mark comes
    // last, which keeps the messages of the clean-up above out of the test's own log.
    m_clock->set(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    m_log.mark();
}

void tst_HbDataStore::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void tst_HbDataStore::constructionTouchesNoFile()
{
    // init() skips its clean-up for this test, since even closing the store would create it. The
    // store() call below is thus the first in the process, and neither a file nor a registered
    // connection may result from it.
    QVERIFY(!QFile::exists(filePath()));
    store();
    QCOMPARE(store()->databasePath(), filePath());
    QVERIFY(!QFile::exists(filePath()));
    QVERIFY(m_log.newMessages(kCategory).contains(QStringLiteral("Initializing data store.")));
    QVERIFY(!QSqlDatabase::contains(filePath()));
}

void tst_HbDataStore::firstStatementCreatesFile()
{
    // One count on a missing file sets off the whole chain: the call opens, opening creates an
    // empty file, the upgrade builds the tables up to version 32, and only then does the SELECT
    // run. The result 1 is a row the new file already contains, so the upgrade fills tables as
    // well as creating them.
    QCOMPARE(store()->countRecords<HbComputerUseApplicationRecord>(QString()), 1);

    const QStringList log = messages();
    QVERIFY2(inOrder(log, {QStringLiteral("HbDataStore_::countRecords ()"), QStringLiteral("HbDataStore_::open ()"),
                           QStringLiteral("HbDataStore_::create ()"),
                           QStringLiteral("Creating new data store => %1.").arg(masked(filePath())),
                           QStringLiteral("Opening data store."), QStringLiteral("HbDataStore_::upgrade ()"),
                           QStringLiteral("Upgrading data file %1 to version 32.").arg(filePath()),
                           QStringLiteral("Data store upgrade successful."),
                           kExecute + QStringLiteral("SELECT COUNT(*) AS RowCount FROM ComputerUseApplications")}),
             qPrintable(log.join(QLatin1Char('\n'))));
    test::ScratchDatabase file(filePath(), false);
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
    QCOMPARE(file.tables().size(), 25);
}

void tst_HbDataStore::olderFileIsUpgraded_data()
{
    QTest::addColumn<int>("version");
    // Covers a file at version 0, two versions on the way and 31, the one directly below the
    // current 32.
    for (int version : {0, 4, 21, 31})
        QTest::addRow("%d", version) << version;
}

void tst_HbDataStore::olderFileIsUpgraded()
{
    QFETCH(int, version);
    {
        // The inner block ends the scratch object's life before the store gets to the file, so the
        // two do not work on it at the same time.
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(version));
    }

    // The count of 63 settings has to come out the same for each starting version. That create()
    // is absent from the log shows that the existing file was upgraded and not replaced by a new
    // one.
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    QVERIFY(messages().contains(QStringLiteral("Upgrading data file %1 to version 32.").arg(filePath())));
    QVERIFY(!messages().contains(QStringLiteral("HbDataStore_::create ()")));
    test::ScratchDatabase file(filePath(), false);
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
}

void tst_HbDataStore::newerFileIsLeftAlone()
{
    {
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(32));
        // 33 is one above the version the store knows. Such a file is used as it is: no upgrade,
        // no lowering of the number, and verification accepts it. unusableFileIsSetAside() has the
        // counterpart, where a high number does not help a file that lacks the store's tables.
        QVERIFY(file.exec(QStringLiteral("PRAGMA user_version = 33")));
    }
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    QVERIFY(!messages().contains(QStringLiteral("HbDataStore_::upgrade ()")));
    QVERIFY(store()->verify());
    QCOMPARE(store()->selectVersion(), 33);
}

void tst_HbDataStore::damagedFileIsReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("copied");

    const QString invalid = QStringLiteral("Verification failed: Invalid data store %1.").arg(masked(filePath()));
    // The last column says whether a backup is expected. An empty file holds nothing worth keeping
    // and is replaced without a copy.
    QTest::newRow("empty") << QByteArray() << invalid << false;
    QTest::newRow("small junk") << QByteArray("not a database at all, just some words\n").repeated(3) << invalid << true;
    // 16 bytes repeated 1000 times make 16000 bytes. This junk passes the check that stops the 117
    // bytes of the row above and is found out one step later, when the schema version is read.
    QTest::newRow("large junk")
        << QByteArray("0123456789abcdef").repeated(1000)
        << QStringLiteral("Verification failed: Incorrect schema version for data store %1.").arg(masked(filePath()))
        << true;
    QTest::newRow("broken pages")
        << QByteArray()   // built below from a real file
        << QStringLiteral("Verification failed: Integrity check fail for data store %1.").arg(masked(filePath()))
        << true;
}

void tst_HbDataStore::damagedFileIsReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    QFETCH(bool, copied);

    if (QByteArray(QTest::currentDataTag()) == "broken pages") {
        int rootPage = 0;
        int pageSize = 0;
        {
            test::ScratchDatabase file(filePath());
            QVERIFY(file.buildTo(32));
            // 400 rows make the table grow beyond one page, so its root page leads to further
            // pages and a scan of the devices has to start there.
            for (int i = 0; i < 400; ++i)
                QVERIFY(file.exec(QStringLiteral("INSERT INTO DeviceIds (Id, Name) VALUES (%1, 'device-%1')").arg(i + 1)));
            // SQLite numbers pages from 1, so page n starts at byte (n - 1) * pageSize. With root
            // page 5 and 4096-byte pages that is 4 * 4096 = 16384. Both values are asked from the
            // file because they depend on how it was built.
            rootPage = file.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'DeviceIds'")).toInt();
            pageSize = file.value(QStringLiteral("PRAGMA page_size")).toInt();
        }
        // Page 1 carries the file header and the schema. Damaging it would trip an earlier check
        // than the integrity check this row is about.
        QVERIFY(rootPage > 1 && pageSize > 0);
        content = readAll(filePath());
        // Overwrite the first page of the devices, which every read of them passes.
        content.replace((rootPage - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
    }
    QVERIFY(writeFile(filePath(), content));

    // The statement comes first; verification replaces the file on the way.
    store()->selectRecords<HbDeviceIdRecord>(QString());
    const QStringList log = messages();
    QVERIFY2(log.contains(failure), qPrintable(log.join(QLatin1Char('\n'))));

    // The old file stands beside the new one under its 14-digit name.
    if (copied) {
        // The backup has to match the damaged bytes exactly. This shows that the copy was taken
        // before anything repaired or rewrote the file.
        QCOMPARE(backups(), QStringList{QStringLiteral("quillmaren.hbd_") + kStamp});
        QCOMPARE(readAll(dataFolder() + backups().first()), content);
    } else {
        QCOMPARE(backups(), QStringList());
    }
    // The replacement is a new file and not a rescue of the old one: the application row that
    // comes with each new file is there, the 400 devices of the last data row are not.
    QCOMPARE(store()->countRecords<HbComputerUseApplicationRecord>(QString()), 1);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 0);
    QCOMPARE(store()->selectVersion(), 32);
}

// Damage that shows when a statement is prepared, and files of other programs: set aside
// (copied first, never written into) and replaced, once.
void tst_HbDataStore::unusableFileIsSetAside_data()
{
    QTest::addColumn<QStringList>("build");   // statements after the file is at version 32
    QTest::addColumn<int>("version");         // user version; -1 for a file of another program
    QTest::addColumn<QString>("failure");

    const QString path = masked(filePath());
    // Each row fails at a different check, and the expected text tells which one. A missing
    // Settings table shows when its rows are loaded, a missing CurrentState table by a check for
    // the table itself.
    QTest::newRow("no Settings") << QStringList{QStringLiteral("DROP TABLE Settings")} << 32
                                 << QStringLiteral("Verification failed: Error loading data [Settings] from data store %1.").arg(path);
    QTest::newRow("no CurrentState") << QStringList{QStringLiteral("DROP TABLE CurrentState")} << 32
                                     << QStringLiteral("Verification failed: No table CurrentState in data store %1.").arg(path);
    QTest::newRow("corrupt schema page") << QStringList() << 32
                                         << QStringLiteral("Verification failed: Integrity check fail for data store %1.").arg(path);
    QTest::newRow("another program's file") << QStringList() << -1
                                            << QStringLiteral("Verification failed: No table CurrentState in data store %1.").arg(path);
    // A version above 32 alone would look like a file from a newer release, which
    // newerFileIsLeftAlone() requires to be kept. Here the missing CurrentState table has to
    // outweigh the number.
    QTest::newRow("another program's file, high version") << QStringList{QStringLiteral("PRAGMA user_version = 40")} << -1
                                                          << QStringLiteral("Verification failed: No table CurrentState in data store %1.").arg(path);
}

void tst_HbDataStore::unusableFileIsSetAside()
{
    QFETCH(QStringList, build);
    QFETCH(int, version);
    QFETCH(QString, failure);

    {
        test::ScratchDatabase file(filePath());
        // A negative version is a marker and is not passed to buildTo(). The file is then a valid
        // SQLite database with one table the store does not know.
        if (version < 0) {
            QVERIFY(file.exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Text TEXT)")));
            for (int i = 0; i < 300; ++i)
                QVERIFY(file.exec(QStringLiteral("INSERT INTO Notes (Text) VALUES ('note %1')").arg(i)));
        } else {
            QVERIFY(file.buildTo(version));
        }
        for (const QString &statement : std::as_const(build))
            QVERIFY2(file.exec(statement), qPrintable(file.lastError()));
    }
    // Taken before the store sees the file, as the measure for the backup. In the corrupted case
    // the bytes are changed here first, so the backup is compared with the damaged state.
    QByteArray content = readAll(filePath());
    // Bytes 0 to 99 are the SQLite file header and stay intact, with its magic text and the user
    // version at offset 60. The file is still recognised as a database, and the damage comes to
    // light only when SQLite reads the schema.
    if (QByteArray(QTest::currentDataTag()) == "corrupt schema page") {
        // The schema table's page after the file header: no statement can be prepared.
        content.replace(100, 200, QByteArray(200, '\x5a'));
        QVERIFY(writeFile(filePath(), content));
    }

    // The statement may fail on the way; what it finds out replaces the file.
    store()->countRecords<HbSettingRecord>(QString());
    const QStringList log = messages();
    QVERIFY2(log.contains(failure), qPrintable(log.join(QLatin1Char('\n'))));
    // "Verification incomplete" is the outcome for a locked file, which is kept. Damage must not
    // be mistaken for that, or the unusable file would stay in place.
    QVERIFY(log.filter(QStringLiteral("Verification incomplete")).isEmpty());
    QCOMPARE(backups(), QStringList{QStringLiteral("quillmaren.hbd_") + kStamp});
    QCOMPARE(readAll(dataFolder() + backups().first()), content);
    QCOMPARE(store()->selectVersion(), 32);

    // The new file serves the next statements without another check.
    m_log.mark();
    // 63 settings come from the new file. Without the mark above, the verification that led to the
    // replacement would still be in the log and the next check would fail.
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    QVERIFY(!messages().contains(QStringLiteral("Verifying data store.")));
}

void tst_HbDataStore::backupNamesNeverClash()
{
    // The clock stands still between the two archive() calls, so both backups get the same stamp.
    // The second takes the suffix _1 instead of overwriting the first, and its content "2" proves
    // which file went where.
    store()->insertRecord(geometry(QStringLiteral("first"), "1"));
    QVERIFY(store()->archive());
    store()->insertRecord(geometry(QStringLiteral("second"), "2"));
    QVERIFY(store()->archive());

    QCOMPARE(backups(), (QStringList{QStringLiteral("quillmaren.hbd_") + kStamp,
                                     QStringLiteral("quillmaren.hbd_%1_1").arg(kStamp)}));
    test::ScratchDatabase second(dataFolder() + backups().last(), false);
    QCOMPARE(second.value(QStringLiteral("SELECT Data FROM WidgetGeometry")).toString(), QStringLiteral("2"));
}

void tst_HbDataStore::fileWithoutBackupIsKept()
{
    auto marker = geometry(QStringLiteral("marker"), "kept");
    store()->insertRecord(marker);
    QVERIFY(marker->valid);
    // A dangling link where the backup would go: the copy cannot be made.
    const QString backupPath = filePath() + QLatin1Char('_') + kStamp;
    QVERIFY(QFile::link(dataFolder() + QStringLiteral("missing/folder/file"), backupPath));

    // archive() has to give up when the copy fails. Going on to start a new file would destroy the
    // only copy of the data, so the marker row must still be found once the link is gone.
    QVERIFY(!store()->archive());
    QVERIFY(messages().contains(QStringLiteral("Could not create data store backup at %1.").arg(masked(backupPath))));
    QFile::remove(backupPath);
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QStringLiteral("Name = 'marker'")), 1);
}

void tst_HbDataStore::lockedFileIsKept_data()
{
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("open connection") << false;
    QTest::newRow("closed connection") << true;
}

// A lock held elsewhere is waited for, then logged; the file is never taken for damaged.
void tst_HbDataStore::lockedFileIsKept()
{
    QFETCH(bool, closedFirst);

    // With the connection left open, the lock is met by the statement itself; after close() it is
    // met while the store opens the file again. Both paths have to end in the same result.
    store()->insertRecord(geometry(QStringLiteral("marker"), "kept"));
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 1);
    if (closedFirst)
        store()->close();
    {
        test::ScratchDatabase other(filePath(), false);
        // An exclusive transaction keeps other connections from reading as well as writing, so
        // even a count cannot get through.
        QVERIFY2(other.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(other.lastError()));
        m_log.mark();

        // This 0 stands for a read that failed and not for an empty table; the same call gives 1
        // again after the ROLLBACK. A caller can tell the two apart only by the log.
        QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 0);
        const QStringList log = messages();
        QVERIFY2(!log.filter(QStringLiteral("Verification incomplete: data store")).isEmpty(),
                 qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(log.filter(QStringLiteral("Verification failed")).isEmpty());
        QCOMPARE(backups(), QStringList());
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 1);
}

// After a failed upgrade nothing is written to the old schema, and the next statement tries again.
void tst_HbDataStore::failedUpgradeRunsNoStatement()
{
    {
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(29));
        // Takes Id 52 in Settings in advance, so that an upgrade step after version 29 collides
        // with it and fails. Deleting the row further down is all it takes to let the upgrade
        // through.
        QVERIFY(file.exec(QStringLiteral("INSERT INTO Settings (Id, Name, Value) VALUES (52, 'Taken', '1')")));
    }

    auto record = device(1, QStringLiteral("this computer"));
    store()->insertRecord(record);
    QVERIFY(!record->valid);
    QStringList log = messages();
    QVERIFY(!log.filter(QStringLiteral("Query failed => ")).isEmpty());
    // The failure leads to a verification, which finds the file healthy. That is why no backup
    // appears and the user version is still 29: a failed upgrade is not a reason to replace the
    // file.
    QVERIFY(log.contains(QStringLiteral("Data store verification successful.")));
    QCOMPARE(statements(log), QStringList());
    QCOMPARE(backups(), QStringList());
    {
        test::ScratchDatabase file(filePath(), false);
        QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 29);
        QVERIFY(file.exec(QStringLiteral("DELETE FROM Settings WHERE Id = 52")));
    }

    m_log.mark();
    // The same record object is used again. Its insert was held back the first time, so it
    // succeeds now without a clash, after the upgrade that the call itself starts.
    store()->insertRecord(record);
    QVERIFY(record->valid);
    log = messages();
    QVERIFY(log.contains(QStringLiteral("Data store upgrade successful.")));
    QCOMPARE(store()->selectVersion(), 32);
}

// Another process upgraded the file while this one waited for the lock: nothing runs twice.
void tst_HbDataStore::upgradeFindsTheFileReady()
{
    {
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(32));
    }
    QVERIFY(store()->ensureOpen());
    m_log.mark();

    // The argument 0 is the stale version a waiting process would have read before it got the
    // lock, while the file is already at 32. upgrade() therefore has to look at the version again;
    // starting from 0 would try to create tables that exist. It reports success but logs no
    // upgrade.
    QVERIFY(store()->upgrade(0));
    const QStringList log = m_log.newLines();
    QVERIFY2(log.filter(QStringLiteral("[ERROR]")).isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(!messages().contains(QStringLiteral("Data store upgrade successful.")));
    QCOMPARE(store()->selectVersion(), 32);
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
}

// The file and its backups are the owner's alone.
void tst_HbDataStore::filesAreOwnerOnly()
{
    store()->insertRecord(geometry(QStringLiteral("marker"), "kept"));
    QVERIFY(test::isOwnerOnly(filePath()));
    QVERIFY(store()->archive());
    QVERIFY(test::isOwnerOnly(dataFolder() + backups().first()));
}

void tst_HbDataStore::verifyAcceptsHealthyFile()
{
    store()->insertRecord(geometry(QStringLiteral("marker"), "kept"));
    // A byte-for-byte copy from before the check. Verification of a healthy file may read but must
    // not write, and it leaves the connection open.
    const QByteArray before = readAll(filePath());

    QVERIFY(store()->verify());
    QVERIFY(storeIsOpen());
    QCOMPARE(readAll(filePath()), before);
    QCOMPARE(backups(), QStringList());
    const QStringList log = messages();
    // Fixes the order of the checks: schema version, user version, then integrity. The schema
    // version is asked from the store instead of being written here as a number, since it depends
    // on how the file was built.
    QVERIFY(inOrder(log, {QStringLiteral("HbDataStore_::verify ()"), QStringLiteral("Verifying data store."),
                          QStringLiteral("Data store schema version is %1.").arg(store()->selectSchemaVersion()),
                          QStringLiteral("Data store version is 32."), QStringLiteral("Data store integrity OK."),
                          QStringLiteral("Data store verification successful.")}));
    QVERIFY(store()->integrityCheck());
}

void tst_HbDataStore::archiveStartsFresh()
{
    store()->insertRecord(geometry(QStringLiteral("marker"), "kept"));
    QVERIFY(store()->archive());

    // Nothing is carried over into the new file. The widget row is gone and the 63 settings are
    // those a new file starts with, while the old row is found in the backup.
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 0);
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    test::ScratchDatabase old(dataFolder() + QStringLiteral("quillmaren.hbd_") + kStamp, false);
    QCOMPARE(old.value(QStringLiteral("SELECT Name FROM WidgetGeometry")).toString(), QStringLiteral("marker"));
}

void tst_HbDataStore::deletedFileIsCreatedAgain()
{
    store()->insertRecord(geometry(QStringLiteral("marker"), "gone"));
    // The store's connection is still open here. On Unix an open connection goes on working with a
    // removed file, so the count would still be 1 if the store did not check that the path exists
    // before it runs a statement.
    QVERIFY(QFile::remove(filePath()));

    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 0);
    QVERIFY(messages().contains(QStringLiteral("Creating new data store => %1.").arg(masked(filePath()))));
    QVERIFY(QFile::exists(filePath()));
}

void tst_HbDataStore::closeLeavesMissingFileMissing()
{
    store()->countRecords<HbSettingRecord>(QString());
    QVERIFY(store()->close());
    QVERIFY(QFile::remove(filePath()));
    // The second close() finds neither a connection nor a file. It must not open the store for any
    // last work, because that would create the file again.
    QVERIFY(store()->close());
    QVERIFY(!QFile::exists(filePath()));
}

// When the file cannot be opened, records are neither read nor written, and nothing is lost.
void tst_HbDataStore::unopenableFileRunsNothing()
{
    // SQLite cannot open a folder as a database, and the store cannot simply write over it either.
    QVERIFY(QDir().mkpath(filePath()));   // a folder where the file should be

    auto record = device(1, QStringLiteral("x"));
    store()->insertRecord(record);
    QVERIFY(!record->valid);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 0);
    QVERIFY(store()->selectRecords<HbDeviceIdRecord>(QString())->isEmpty());
    // Calls end early, before any statement is logged: the record stays invalid, the count is 0
    // and the list is empty but not null.
    QCOMPARE(statements(messages()), QStringList());
    QVERIFY(QFileInfo(filePath()).isDir());
    // init() removes the data file with QFile::remove(), which does not remove folders. Left in
    // place, this one would break the tests that follow.
    QVERIFY(QDir(filePath()).removeRecursively());
}

void tst_HbDataStore::idleClose()
{
    store()->countRecords<HbSettingRecord>(QString());
    QVERIFY(storeIsOpen());
    // The store closes 5000 ms after the last record statement. The SELECT after 4999 ms starts
    // the count again, so at 9998 ms it is still open, and one more millisecond closes it.
    m_clock->advance(4999);
    QVERIFY(storeIsOpen());
    // Every record statement starts the 5000 ms again.
    store()->selectRecord<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), 1}});
    m_clock->advance(4999);
    QVERIFY(storeIsOpen());
    m_log.mark();
    m_clock->advance(1);
    QVERIFY(!storeIsOpen());
    QVERIFY(messages().contains(QStringLiteral("Closing data store.")));

    // The next statement opens it again.
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    QVERIFY(storeIsOpen());
    // Version reads and vacuum do not keep it open.
    m_clock->advance(3000);
    // These calls come 3000 ms after the count. If they restarted the timer, the store would stay
    // open until 8000 ms; it has to be closed after 3000 + 2000 = 5000.
    store()->selectVersion();
    store()->vacuum();
    m_clock->advance(2000);
    QVERIFY(!storeIsOpen());
}

void tst_HbDataStore::vacuum()
{
    store()->countRecords<HbSettingRecord>(QString());
    // The call returns no result, so success is read from the log: the method was entered and no
    // failure was reported.
    store()->vacuum();
    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("HbDataStore_::vacuum ()")));
    QVERIFY(log.filter(QStringLiteral("Vacuum failed")).isEmpty());
}

void tst_HbDataStore::maskUserName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("masked");

    // Only the part after the backslash is the name to hide, so "corp\ann" masks "ann". Each
    // occurrence is replaced, in the file name as well as in the folder, and the comparison
    // respects case.
    QTest::newRow("domain and user") << QStringLiteral("/home/ann/.local/share/quillmaren.hbd")
                                     << QStringLiteral("corp\\ann") << QStringLiteral("/home/%user%/.local/share/quillmaren.hbd");
    QTest::newRow("user alone") << QStringLiteral("/home/ann/ann.hbd") << QStringLiteral("ann")
                                << QStringLiteral("/home/%user%/%user%.hbd");
    QTest::newRow("other case kept") << QStringLiteral("/home/Ann/x.hbd") << QStringLiteral("ann")
                                     << QStringLiteral("/home/Ann/x.hbd");
    QTest::newRow("no user") << QStringLiteral("/home/ann/x.hbd") << QString() << QStringLiteral("/home/ann/x.hbd");
    // A qualified name that ends in the backslash leaves an empty user part. It must be left
    // alone, because an empty search text would match everywhere in the path.
    QTest::newRow("empty user part") << QStringLiteral("/home/ann/x.hbd") << QStringLiteral("corp\\")
                                     << QStringLiteral("/home/ann/x.hbd");
}

void tst_HbDataStore::maskUserName()
{
    QFETCH(QString, path);
    QFETCH(QString, user);
    QFETCH(QString, masked);

    QCOMPARE(HbDataStore_::maskUserName(path, user), masked);
}

// ---------------------------------------------------------------------------------------
// Statements

void tst_HbDataStore::statementTexts_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("statement");

    // Columns follow the alphabet, not the order of the setter calls. The key column Id is
    // inserted but left out of the SET list, since it is what the conflict was found by.
    QTest::newRow("upsert CurrentState") << Operation([] {
        auto record = newRecord<HbCurrentStateRecord>();
        record->setId(43);
        record->setName(QStringLiteral("LOCAL_SERVER_ADDR"));
        record->setValue(QStringLiteral("x"));
        store()->upsertRecord(record);
    }) << QStringLiteral("INSERT INTO CurrentState (Id, Name, Value) VALUES (:Id, :Name, :Value) "
                         "ON CONFLICT(Id) DO UPDATE SET Name = :Name, Value = :Value");
    QTest::newRow("update DeviceIds") << Operation([] { store()->updateRecord(device(1, QStringLiteral("x"))); })
                                      << QStringLiteral("UPDATE DeviceIds SET Description = :Description, Name = :Name "
                                                        "WHERE Id = :Id");
    QTest::newRow("insert WidgetGeometry") << Operation([] { store()->insertRecord(geometry(QStringLiteral("a"), "b")); })
                                           << QStringLiteral("INSERT INTO WidgetGeometry (Data, Name) VALUES (:Data, :Name)");
    QTest::newRow("delete Downloads") << Operation([] {
        store()->deleteRecords<HbDownloadRecord>(QStringLiteral("URL = :URL"), {{QStringLiteral(":URL"), QStringLiteral("u")}});
    }) << QStringLiteral("DELETE FROM Downloads WHERE URL = :URL");
    // The key has three columns here. All three form the conflict target and are missing from the
    // SET list, which leaves ApplicationId, Data and DeskPosition to be updated.
    QTest::newRow("upsert KeyboardUseDynamic") << Operation([] {
        auto record = newRecord<HbKeyboardUseDynamicRecord>();
        record->setDateStart(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
        record->setDateStop(QDateTime(QDate(2025, 5, 6), QTime(9, 5)));
        store()->upsertRecord(record);
    }) << QStringLiteral("INSERT INTO KeyboardUseDynamic (ApplicationId, Data, DateStart, DateStop, DeskPosition, DeviceId) "
                         "VALUES (:ApplicationId, :Data, :DateStart, :DateStop, :DeskPosition, :DeviceId) "
                         "ON CONFLICT(DateStart, DateStop, DeviceId) DO UPDATE SET ApplicationId = :ApplicationId, "
                         "Data = :Data, DeskPosition = :DeskPosition");
    // Data is set on the record and still does not appear in the statement, neither among the
    // inserted columns nor in the SET list. The other columns match those of KeyboardUseDynamic
    // above.
    QTest::newRow("upsert ComputerUse leaves Data out") << Operation([] {
        auto record = newRecord<HbComputerUseRecord>();
        record->setDateStart(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
        record->setDateStop(QDateTime(QDate(2025, 5, 6), QTime(9, 5)));
        record->setData("ignored");
        store()->upsertRecord(record);
    }) << QStringLiteral("INSERT INTO ComputerUse (ApplicationId, DateStart, DateStop, DeskPosition, DeviceId) "
                         "VALUES (:ApplicationId, :DateStart, :DateStop, :DeskPosition, :DeviceId) "
                         "ON CONFLICT(DateStart, DateStop, DeviceId) DO UPDATE SET ApplicationId = :ApplicationId, "
                         "DeskPosition = :DeskPosition");
    QTest::newRow("select one Settings row") << Operation([] {
        store()->selectRecord<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), QStringLiteral("3")}});
    }) << QStringLiteral("SELECT * FROM Settings WHERE Id = :Id");
    QTest::newRow("select whole table") << Operation([] { store()->selectRecords<HbDeviceIdRecord>(QString()); })
                                        << QStringLiteral("SELECT * FROM DeviceIds");
    // The two blanks before ORDER BY are part of the expected text: the comparison is exact, and
    // an empty condition leaves its place empty.
    QTest::newRow("select with order only")
        << Operation([] { store()->selectRecords<HbDeviceIdRecord>(QString(), {}, QStringLiteral("Id ASC")); })
        << QStringLiteral("SELECT * FROM DeviceIds  ORDER BY Id ASC");
    QTest::newRow("count") << Operation([] { store()->countRecords<HbComputerUseApplicationRecord>(QString()); })
                           << QStringLiteral("SELECT COUNT(*) AS RowCount FROM ComputerUseApplications");
    QTest::newRow("delete all") << Operation([] { store()->deleteRecords<HbWidgetGeometryRecord>(QString()); })
                                << QStringLiteral("DELETE FROM WidgetGeometry");
    // A percent sign in the condition has to reach SQLite unchanged. This guards against building
    // the statement in a way that treats it as a placeholder.
    QTest::newRow("condition with percent")
        << Operation([] { store()->deleteRecords<HbWidgetGeometryRecord>(QStringLiteral("Name LIKE 'dialog%'")); })
        << QStringLiteral("DELETE FROM WidgetGeometry WHERE Name LIKE 'dialog%'");
}

// The statement text after "Execute SQL query => ", byte for byte.
void tst_HbDataStore::statementTexts()
{
    QFETCH(Operation, operation);
    QFETCH(QString, statement);

    // Opens and creates the file ahead of the mark, so that only the operation's own output is
    // compared. The comparison is with a list of one, so an operation that ran a second statement
    // would fail too.
    store()->countRecords<HbSettingRecord>(QString());
    m_log.mark();
    operation();
    QCOMPARE(statements(messages()), QStringList{statement});
}

void tst_HbDataStore::boundValuesAreNeverLogged()
{
    auto state = newRecord<HbCurrentStateRecord>();
    state->setId(29);
    state->setName(QStringLiteral("ACCESS_TOKEN"));
    state->setValue(QStringLiteral("s3cr3t-token"));
    store()->upsertRecord(state);
    QVERIFY(state->valid);
    // Stored once here and once more below. The second insert violates the primary key, which
    // brings the error path into the log, where a value could slip in through the message.
    store()->insertRecord(device(7, QStringLiteral("s3cr3t-name")));
    store()->selectRecords<HbDeviceIdRecord>(QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), QStringLiteral("s3cr3t-name")}});
    // A failing write logs its failure, still without the values.
    store()->insertRecord(device(7, QStringLiteral("s3cr3t-name")));

    // Reads the lines of all categories, since a value could also be logged outside the store. The
    // check that the failure was logged comes first; without it, an empty log would pass as well.
    const QStringList lines = m_log.newLines();
    QVERIFY(!lines.filter(QStringLiteral("Insert failed [DeviceIds]")).isEmpty());
    QVERIFY(lines.filter(QStringLiteral("s3cr3t")).isEmpty());
}

void tst_HbDataStore::builders_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");

    // QVariantMap keeps its keys sorted, so the order in which they are written here has no effect
    // on the statement. The leading colon belongs to the key and is taken off for the column name.
    const QVariantMap values = {{QStringLiteral(":DeviceId"), 1}, {QStringLiteral(":Data"), 2},
                                {QStringLiteral(":ApplicationId"), 3}, {QStringLiteral(":DateStart"), 4}};
    QTest::newRow("insert orders by placeholder")
        << HbDataStore_::insertSql(QStringLiteral("T"), values)
        << QStringLiteral("INSERT INTO T (ApplicationId, Data, DateStart, DeviceId) "
                          "VALUES (:ApplicationId, :Data, :DateStart, :DeviceId)");
    // The builder gives assignments only and adds no WHERE. The condition on the key comes from
    // the caller, as the "update DeviceIds" row of statementTexts_data() shows.
    QTest::newRow("update assigns every column")
        << HbDataStore_::updateSql(QStringLiteral("T"), values)
        << QStringLiteral("UPDATE T SET ApplicationId = :ApplicationId, Data = :Data, DateStart = :DateStart, "
                          "DeviceId = :DeviceId");
    // The order goes by character code, and a name sorts before a longer one that starts with it:
    // Metadata before Modified because e precedes o, Standby before StandbyRDP.
    QTest::newRow("upper case sorts first")
        << HbDataStore_::insertSql(QStringLiteral("T"), {{QStringLiteral(":StandbyRDP"), 1}, {QStringLiteral(":Standby"), 2},
                                                        {QStringLiteral(":Modified"), 3}, {QStringLiteral(":Metadata"), 4}})
        << QStringLiteral("INSERT INTO T (Metadata, Modified, Standby, StandbyRDP) "
                          "VALUES (:Metadata, :Modified, :Standby, :StandbyRDP)");
    QTest::newRow("upsert with every column in the target")
        << HbDataStore_::upsertSql(QStringLiteral("T"), QStringLiteral("A, B"), {{QStringLiteral(":A"), 1}, {QStringLiteral(":B"), 2}})
        << QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B) ON CONFLICT(A, B) DO UPDATE SET ");
    // Key columns are compared with case. Xy is not the XY of the conflict target, so it stays in
    // the SET list, while Z matches and is left out.
    QTest::newRow("key spelled otherwise stays")
        << HbDataStore_::upsertSql(QStringLiteral("T"), QStringLiteral("XY, Z"),
                                   {{QStringLiteral(":Xy"), 1}, {QStringLiteral(":Z"), 2}, {QStringLiteral(":V"), 3}})
        << QStringLiteral("INSERT INTO T (V, Xy, Z) VALUES (:V, :Xy, :Z) ON CONFLICT(XY, Z) DO UPDATE SET V = :V, Xy = :Xy");
    QTest::newRow("empty map") << HbDataStore_::insertSql(QStringLiteral("T"), {})
                               << QStringLiteral("INSERT INTO T () VALUES ()");
}

void tst_HbDataStore::builders()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);

    QCOMPARE(built, expected);
}

// ---------------------------------------------------------------------------------------
// Queries

void tst_HbDataStore::selectRecordFoundOrNew()
{
    store()->countRecords<HbSettingRecord>(QString());
    m_log.mark();

    // The id is bound as a text on purpose. It still has to find the row with the number 3, and
    // the value "15" comes back as a text.
    const auto found = store()->selectRecord<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), QStringLiteral("3")}});
    QVERIFY(found->valid);
    QCOMPARE(found->id(), 3);
    QCOMPARE(found->name(), QStringLiteral("SynchronizeInterval"));
    QCOMPARE(found->value(), QVariant(QStringLiteral("15")));
    // Compares the complete log and not just parts of it. A statement on an open store may neither
    // open, upgrade nor verify anything again.
    QCOMPARE(messages(), (QStringList{QStringLiteral("HbDataStore_::selectRecords ()"),
                                      QStringLiteral("HbDataStore_::selectRecordsSql ()"),
                                      kExecute + QStringLiteral("SELECT * FROM Settings WHERE Id = :Id")}));

    // A miss gives a new record with default values and not a null pointer; valid tells the
    // difference. Each miss gives its own object, and nothing is added to the table.
    const auto missing = store()->selectRecord<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), 999}});
    QVERIFY(!missing->valid);
    QCOMPARE(missing->id(), 0);
    QVERIFY(missing != store()->selectRecord<HbSettingRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), 999}}));
    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
}

void tst_HbDataStore::selectRecordsWithConditionAndOrder()
{
    for (int id : {2, 1, 3})
        store()->insertRecord(device(id, QStringLiteral("device %1").arg(id)));

    // The rows went in as 2, 1, 3. Id > 1 leaves 2 and 3, and the descending order puts 3 first,
    // so neither the order of insertion nor that of the key can produce this result by chance.
    const auto records = store()->selectRecords<HbDeviceIdRecord>(QStringLiteral("Id > :Id"), {{QStringLiteral(":Id"), 1}},
                                                                  QStringLiteral("Id DESC"));
    QCOMPARE(records->size(), 2);
    QCOMPARE(records->at(0)->id(), 3);
    QCOMPARE(records->at(1)->name(), QStringLiteral("device 2"));
    QVERIFY(records->at(0)->valid && records->at(1)->valid);
    QVERIFY(store()->selectRecords<HbDeviceIdRecord>(QStringLiteral("Id > 5"))->isEmpty());
}

void tst_HbDataStore::selectRecordsSqlMatchesColumnNames()
{
    auto period = newRecord<HbComputerUseRecord>();
    period->setDateStart(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
    period->setDateStop(QDateTime(QDate(2025, 5, 6), QTime(9, 5)));
    period->setDeviceId(4);
    store()->upsertRecord(period);
    QVERIFY(period->valid);

    // Records of a daily table made from another table, by column names in any case.
    const auto days = store()->selectRecordsSql<HbBreaksDailyUsageRecord>(
        QStringLiteral("SELECT 7 AS MicropausesTaken, DATE(DateStart) AS date, deviceid, 1 AS Unrelated FROM ComputerUse"));
    // Columns find their properties without regard to case: "date" fills Date and "deviceid" fills
    // DeviceId. A column without a property, Unrelated, is passed over, and a property without a
    // column keeps its default, as restBreaksTaken() shows with 0.
    QCOMPARE(days->size(), 1);
    const auto day = days->first();
    QVERIFY(day->valid);
    QCOMPARE(day->date(), QDate(2025, 5, 6));
    QCOMPARE(day->deviceId(), 4);
    QCOMPARE(day->micropausesTaken(), 7);
    QCOMPARE(day->restBreaksTaken(), 0);

    // Periods read back as they were written.
    const auto periods = store()->selectRecords<HbComputerUseRecord>(QString());
    QCOMPARE(periods->size(), 1);
    QCOMPARE(periods->first()->dateStart(), period->dateStart());
    QCOMPARE(periods->first()->dateStop(), period->dateStop());
}

void tst_HbDataStore::countRecords()
{
    for (int id : {1, 2, 3})
        store()->insertRecord(device(id, QStringLiteral("device %1").arg(id)));
    // Three rows count 3, and Id >= 2 leaves 2. Grouping by Id = 3 puts ids 1 and 2 into a group
    // with value 0 and count 2, and id 3 into one with value 1 and count 1. Ordered by that value
    // the second group comes last, so the result is 1.
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 3);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QStringLiteral("Id >= :Id"), {{QStringLiteral(":Id"), 2}}), 2);
    // With groups, the last group delivered counts.
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QStringLiteral("Id > 0 GROUP BY Id = 3 ORDER BY Id = 3")), 1);
    // A plain count over no rows still delivers one row with 0, but a grouped one delivers no row
    // at all. The result has to be 0 in this case too.
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QStringLiteral("Id > 9 GROUP BY Id")), 0);
}

void tst_HbDataStore::failedReadReportsNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("failure");

    // Three blanks are not an empty condition: they still produce a WHERE with nothing behind it,
    // which SQLite rejects. A QVERIFY that fails inside the lambda leaves the lambda only, but the
    // test still counts as failed.
    QTest::newRow("select with blank condition") << Operation([] {
        QVERIFY(store()->selectRecords<HbDeviceIdRecord>(QStringLiteral("   "))->isEmpty());
    }) << QStringLiteral("Select failed [DeviceIds] => ");
    QTest::newRow("select one with bad condition") << Operation([] {
        const auto record = store()->selectRecord<HbSettingRecord>(QStringLiteral("NoSuchColumn = 1"));
        QVERIFY(!record->valid);
        QCOMPARE(record->id(), 0);
    }) << QStringLiteral("Select failed [Settings] => ");
    // The message names the table of the record type that was asked for, DeviceIds, and not the
    // table in the statement.
    QTest::newRow("statement of other tables") << Operation([] {
        QVERIFY(store()->selectRecordsSql<HbDeviceIdRecord>(QStringLiteral("SELECT * FROM NoSuchTable"))->isEmpty());
    }) << QStringLiteral("Select failed [DeviceIds] => ");
    QTest::newRow("count") << Operation([] {
        QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QStringLiteral("   ")), 0);
    }) << QStringLiteral("Count failed [DeviceIds] => ");
    // The most important of the blank cases. An empty condition deletes the whole table, so a
    // blank one has to fail; the test body checks that the row is still there.
    QTest::newRow("delete") << Operation([] { store()->deleteRecords<HbDeviceIdRecord>(QStringLiteral("   ")); })
                            << QStringLiteral("Delete failed [DeviceIds] => ");
}

// The caller gets an empty result; the log has the failure, and the healthy file is kept.
void tst_HbDataStore::failedReadReportsNothing()
{
    QFETCH(Operation, operation);
    QFETCH(QString, failure);

    store()->insertRecord(device(1, QStringLiteral("kept")));
    m_log.mark();
    operation();
    const QStringList log = messages();
    const QStringList failures = log.filter(failure);
    // One failure gives one message, followed by a verification that finds the file healthy. The
    // message must be longer than its prefix, which means that the database's own error text has
    // been added.
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.first().size() > failure.size());
    QVERIFY(inOrder(log, {failures.first(), QStringLiteral("HbDataStore_::verify ()"),
                          QStringLiteral("Data store verification successful.")}));
    QCOMPARE(backups(), QStringList());
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 1);
}

// ---------------------------------------------------------------------------------------
// Writes

void tst_HbDataStore::insertRecord()
{
    // A new record stores empty texts, not NULL.
    auto record = newRecord<HbDeviceIdRecord>();
    QVERIFY(!record->valid);
    store()->insertRecord(record);
    QVERIFY(record->valid);
    {
        test::ScratchDatabase file(filePath(), false);
        // typeof() separates an empty text from NULL, which would read back alike through the
        // record. The row has Id 0 because the record was never given another one.
        QCOMPARE(file.rows(QStringLiteral("SELECT Id, typeof(Name), Name, typeof(Description) FROM DeviceIds")),
                 (QList<QVariantList>{{0, QStringLiteral("text"), QString(), QStringLiteral("text")}}));
    }

    // The same key again fails, is logged and verified, and leaves the row alone.
    auto again = newRecord<HbDeviceIdRecord>();
    again->setName(QStringLiteral("other"));
    // Set beforehand so that the check below proves something: the failing insert has to clear the
    // flag itself. The record's key is the default 0 again, which the first one has taken.
    again->valid = true;
    m_log.mark();
    store()->insertRecord(again);
    QVERIFY(!again->valid);
    const QStringList log = messages();
    QCOMPARE(log.filter(QStringLiteral("Insert failed [DeviceIds] => ")).size(), 1);
    QVERIFY(log.contains(QStringLiteral("Data store verification successful.")));
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 1);
}

void tst_HbDataStore::insertNullIntoNotNullFails()
{
    auto record = newRecord<HbDiagnosticsDailyUsageRecord>();
    record->setDate(QDate(2025, 5, 6));
    // Data was never set and goes in as NULL, unlike the texts of a new device, which are stored
    // empty. The same record passes as soon as Data is filled, so a failed insert leaves it
    // usable.
    store()->insertRecord(record);
    QVERIFY(!record->valid);
    QVERIFY(!messages().filter(QStringLiteral("Insert failed [DiagnosticsDailyUsage] => ")).isEmpty());

    record->setData("{}");
    store()->insertRecord(record);
    QVERIFY(record->valid);
}

void tst_HbDataStore::updateRecord()
{
    store()->insertRecord(device(1, QStringLiteral("before")));
    auto changed = device(1, QStringLiteral("after"));
    changed->setDescription(QStringLiteral("{}"));
    store()->updateRecord(changed);
    QVERIFY(changed->valid);
    const auto stored = store()->selectRecord<HbDeviceIdRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), 1}});
    QCOMPARE(stored->name(), QStringLiteral("after"));
    QCOMPARE(stored->description(), QStringLiteral("{}"));

    // No matching row is no failure, and changes nothing.
    auto missing = device(9, QStringLiteral("nobody"));
    // valid reports that the statement ran, not that it found a row. A caller that needs the row
    // to exist has to check that by itself or use upsertRecord().
    store()->updateRecord(missing);
    QVERIFY(missing->valid);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 1);
}

void tst_HbDataStore::keylessWritesAreRefused_data()
{
    QTest::addColumn<bool>("upsert");
    QTest::newRow("update") << false;
    QTest::newRow("upsert") << true;
}

void tst_HbDataStore::keylessWritesAreRefused()
{
    QFETCH(bool, upsert);

    store()->insertRecord(geometry(QStringLiteral("dialog"), "old"));
    auto record = geometry(QStringLiteral("dialog"), "new");
    // Set so that the refusal has to clear it. A flag that kept its old value would tell the
    // caller that the new data was stored.
    record->valid = true;
    m_log.mark();
    if (upsert)
        store()->upsertRecord(record);
    else
        store()->updateRecord(record);

    QVERIFY(!record->valid);
    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("%1 error: WidgetGeometry does not have a primary key defined.")
                             .arg(upsert ? QStringLiteral("Upsert") : QStringLiteral("Update"))));
    // The refusal comes before any SQL. Without a key, an UPDATE would have no condition and would
    // change each row. It is an error of the caller and no sign of damage, so no verification
    // follows.
    QCOMPARE(statements(log), QStringList());
    QVERIFY(!log.contains(QStringLiteral("HbDataStore_::verify ()")));
    const auto rows = store()->selectRecords<HbWidgetGeometryRecord>(QString());
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first()->data(), QByteArray("old"));
}

void tst_HbDataStore::upsertRecord()
{
    const QDateTime moment(QDate(2025, 5, 6), QTime(10, 0));
    auto event = newRecord<HbBreaksUseRecord>();
    event->setTimestamp(moment);
    event->setDeviceId(1);
    event->setBreakType(1);
    store()->upsertRecord(event);
    event->setBreakType(2);
    // Timestamp and device are unchanged, so this meets the row of the first call. One row
    // remains, with break type 2.
    store()->upsertRecord(event);
    QVERIFY(event->valid);
    const auto events = store()->selectRecords<HbBreaksUseRecord>(QString());
    QCOMPARE(events->size(), 1);
    QCOMPARE(events->first()->breakType(), 2);
    QCOMPARE(events->first()->timestamp(), moment);

    // Desk events differ by their event type as well.
    for (int type : {1, 2, 2}) {
        auto desk = newRecord<HbDeskUseRecord>();
        desk->setTimestamp(moment);
        desk->setDeviceId(1);
        desk->setEventType(type);
        desk->setPosition(type * 10);
        store()->upsertRecord(desk);
        QVERIFY(desk->valid);
    }
    // The types 1, 2, 2 share timestamp and device. The first two differ in type and make two
    // rows; the third meets the second one's key and updates it.
    QCOMPARE(store()->countRecords<HbDeskUseRecord>(QString()), 2);
}

void tst_HbDataStore::computedAndMemoryOnlyProperties()
{
    auto day = newRecord<HbBreaksDailyUsageRecord>();
    day->setDate(QDate(2025, 5, 6));
    day->setDeviceId(1);
    day->setMonitorOnly(true);
    day->setMicropausesTaken(3);
    day->setMicropausesIgnored(2);
    store()->insertRecord(day);
    QVERIFY(day->valid);
    {
        test::ScratchDatabase file(filePath(), false);
        // MonitorOnly was set to true on the record but stays in memory, so the file has 0.
        // MicropausesPrompted was never set: it is computed as 3 taken + 2 ignored = 5 and stored.
        QCOMPARE(file.rows(QStringLiteral("SELECT MonitorOnly, MicropausesPrompted FROM BreaksDailyUsage")),
                 (QList<QVariantList>{{0, 5}}));
        // Writes misleading values past the store. Reading must take neither: the loaded record
        // computes 5 again from its two parts instead of accepting 9, and monitorOnly() stays
        // false although the file says 1.
        QVERIFY(file.exec(QStringLiteral("UPDATE BreaksDailyUsage SET MicropausesPrompted = 9, MonitorOnly = 1")));
    }
    const auto loaded = store()->selectRecord<HbBreaksDailyUsageRecord>(
        QStringLiteral("DATE(Date) = :Date AND DeviceId = :DeviceId"),
        {{QStringLiteral(":Date"), QDate(2025, 5, 6)}, {QStringLiteral(":DeviceId"), 1}});
    QVERIFY(loaded->valid);
    QCOMPARE(loaded->micropausesPrompted(), 5);
    QVERIFY(!loaded->monitorOnly());
}

void tst_HbDataStore::deleteRecords()
{
    for (const char *name : {"dialog main", "dialog side", "panel"})
        store()->insertRecord(geometry(QString::fromLatin1(name), "x"));
    // Two of the three names start with "dialog", which leaves one row. The delete after it
    // matches nothing and changes nothing; the last one has an empty condition and clears the
    // table.
    store()->deleteRecords<HbWidgetGeometryRecord>(QStringLiteral("Name LIKE 'dialog%'"));
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 1);
    store()->deleteRecords<HbWidgetGeometryRecord>(QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), QStringLiteral("none")}});
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 1);
    store()->deleteRecords<HbWidgetGeometryRecord>(QString());
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 0);
}

// A rewrite whose insert fails keeps the old row.
void tst_HbDataStore::replaceRecordKeepsOldRowOnFailure()
{
    const QString condition = QStringLiteral("Name = :Name");
    const QVariantMap key = {{QStringLiteral(":Name"), QStringLiteral("dialog")}};
    store()->insertRecord(geometry(QStringLiteral("dialog"), "old"));

    auto broken = geometry(QStringLiteral("dialog"), QByteArray());   // NULL into a NOT NULL column
    broken->valid = true;
    store()->replaceRecord(condition, key, broken);
    QVERIFY(!broken->valid);
    const QStringList log = messages();
    // Both statements really ran, the delete first. That the old row is still there afterwards can
    // therefore only come from a rollback that covers the two together.
    QVERIFY(inOrder(log, {kExecute + QStringLiteral("DELETE FROM WidgetGeometry WHERE Name = :Name"),
                          kExecute + QStringLiteral("INSERT INTO WidgetGeometry (Data, Name) VALUES (:Data, :Name)")}));
    QVERIFY(!log.filter(QStringLiteral("Insert failed [WidgetGeometry] => ")).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Data store verification successful.")));
    auto rows = store()->selectRecords<HbWidgetGeometryRecord>(QString());
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first()->data(), QByteArray("old"));

    auto fresh = geometry(QStringLiteral("dialog"), "new");
    // The same call with a complete record. The failed attempt has left no open transaction behind
    // that would stand in its way.
    store()->replaceRecord(condition, key, fresh);
    QVERIFY(fresh->valid);
    rows = store()->selectRecords<HbWidgetGeometryRecord>(QString());
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first()->data(), QByteArray("new"));
}

void tst_HbDataStore::transactionRollsBack()
{
    // The callable's return value decides: false takes the delete back, so the row is still
    // counted, and true commits it. SQLite does not allow a BEGIN inside a transaction, which is
    // why the nested call has to join the outer one.
    store()->insertRecord(geometry(QStringLiteral("dialog"), "old"));
    QVERIFY(!store()->transaction([] {
        store()->deleteRecords<HbWidgetGeometryRecord>(QString());
        return false;
    }));
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 1);

    QVERIFY(store()->transaction([] {
        store()->deleteRecords<HbWidgetGeometryRecord>(QString());
        // A nested call joins the outer transaction.
        return store()->transaction([] { return true; });
    }));
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 0);
}

void tst_HbDataStore::failedStatementFailsTheTransaction()
{
    // A full disk: SQLite rolls the whole transaction back at the statement that finds no room,
    // and a statement after it would then be committed on its own.
    store()->insertRecord(geometry(QStringLiteral("dialog"), "old"));
    {
        // Uses the store's own connection, because SQLite applies max_page_count to the connection
        // that sets it. The block ends the query object before the transaction begins.
        QSqlQuery pragma(QSqlDatabase::database(filePath(), false));
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA page_count")) && pragma.next());
        // Taking the present number of pages as the limit leaves the file no room to grow. The 256
        // * 1024 = 262144 bytes of the large record then bring the same error as a full disk.
        const int pages = pragma.value(0).toInt();
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    }
    m_log.mark();
    auto large = geometry(QStringLiteral("large"), QByteArray(256 * 1024, 'x'));
    auto small = geometry(QStringLiteral("small"), "x");
    QVERIFY(!store()->transaction([&] {
        store()->insertRecord(large);
        store()->insertRecord(small);
        return true;
    }));
    QVERIFY(!large->valid);
    // The small record might well have fitted. It is held back because the transaction had already
    // failed, and the callable's true does not turn the result into a success.
    QVERIFY(!small->valid);
    const QStringList log = messages();
    QCOMPARE(log.filter(QStringLiteral("Insert failed [WidgetGeometry] => database or disk is full")).size(), 1);
    // A COMMIT after SQLite's own rollback would fail with this text, so its absence shows that
    // none was tried. The small insert is logged as not run and does not count among the executed
    // statements.
    QVERIFY(log.filter(QStringLiteral("cannot commit")).isEmpty());
    QCOMPARE(log.filter(kExecute + QStringLiteral("INSERT INTO WidgetGeometry")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("Not run, the transaction failed before => INSERT INTO WidgetGeometry")).size(), 1);

    auto rows = store()->selectRecords<HbWidgetGeometryRecord>(QString());
    QCOMPARE(rows->size(), 1);
    // Neither of the two new rows is in the file, only the one from before the transaction.
    QCOMPARE(rows->first()->name(), QStringLiteral("dialog"));

    // The next transaction starts afresh.
    QVERIFY(store()->transaction([&] {
        store()->insertRecord(small);
        return small->valid;
    }));
    QCOMPARE(store()->countRecords<HbWidgetGeometryRecord>(QString()), 2);
}

// ---------------------------------------------------------------------------------------
// Device row

void tst_HbDataStore::loadDeviceId_data()
{
    QTest::addColumn<QList<int>>("otherIds");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty table") << QList<int>() << 1;
    QTest::newRow("two other computers") << QList<int>{1, 2} << 3;
    // A new id is the highest one plus 1. The gap between 1 and 5 is not filled, so the result is
    // 6 and not 2.
    QTest::newRow("ids with a gap") << QList<int>{1, 5} << 6;
}

void tst_HbDataStore::loadDeviceId()
{
    QFETCH(QList<int>, otherIds);
    QFETCH(int, expected);

    for (int id : std::as_const(otherIds))
        store()->insertRecord(device(id, QStringLiteral("other %1").arg(id)));
    m_log.mark();

    store()->loadDeviceId();
    QCOMPARE(store()->deviceId(), expected);
    QVERIFY(messages().contains(QStringLiteral("HbDataStore_::loadDeviceId ()")));
    const auto row = store()->selectRecord<HbDeviceIdRecord>(QStringLiteral("Id = :Id"), {{QStringLiteral(":Id"), expected}});
    QVERIFY(row->valid);
    // The row is recognised by this name and not by its number. That is why the second
    // loadDeviceId() gets the same id and the table grows by exactly one row.
    QCOMPARE(row->name(), HbEnvironment_::instance()->deviceId());
    QCOMPARE(row->description(), HbEnvironment_::instance()->deviceInfoJson());

    // Found again by its name, not created twice.
    store()->loadDeviceId();
    QCOMPARE(store()->deviceId(), expected);
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), otherIds.size() + 1);
}

void tst_HbDataStore::loadDeviceIdKeepsIdWhenInsertFails()
{
    store()->loadDeviceId();
    const int before = store()->deviceId();
    store()->deleteRecords<HbDeviceIdRecord>(QString());
    // Puts another computer on the number 1, so this one is no longer found by name and would have
    // to be added as 2.
    store()->insertRecord(device(1, QStringLiteral("other")));
    {
        // Stands in for whatever makes the insert fail.
        test::ScratchDatabase file(filePath(), false);
        // ABORT cancels the insert and hands "refused" on as the error text, which is looked for
        // in the log below. The trigger sits in the file itself and so applies to the store's
        // connection too.
        QVERIFY(file.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON DeviceIds "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    m_log.mark();

    store()->loadDeviceId();
    // The number changes only when its row has been stored. A jump to 2 would make later records
    // point to a device that is not in the table.
    QCOMPARE(store()->deviceId(), before);
    QVERIFY(!messages().filter(QStringLiteral("Insert failed [DeviceIds] => refused")).isEmpty());
    QCOMPARE(store()->countRecords<HbDeviceIdRecord>(QString()), 1);
}

// The one routine that numbers DeviceIds rows, for this computer and for other devices.
void tst_HbDataStore::findOrAddDeviceIdForAnyDevice()
{
    store()->insertRecord(device(1, QStringLiteral("other 1")));
    store()->insertRecord(device(5, QStringLiteral("other 5")));
    m_log.mark();

    // The highest id is 5, so the first unknown name gets 6. Asking again finds that row, the next
    // new name gets 7, and a name that is already there keeps its 5.
    QCOMPARE(store()->findOrAddDeviceId(QStringLiteral("keyboard")), 6);
    QCOMPARE(store()->findOrAddDeviceId(QStringLiteral("keyboard")), 6);
    QCOMPARE(store()->findOrAddDeviceId(QStringLiteral("mouse")), 7);
    QCOMPARE(store()->findOrAddDeviceId(QStringLiteral("other 5")), 5);
    const auto row = store()->selectRecord<HbDeviceIdRecord>(QStringLiteral("Id = 6"));
    QCOMPARE(row->name(), QStringLiteral("keyboard"));
    QCOMPARE(row->description(), HbEnvironment_::instance()->deviceInfoJson());
    // Names travel as bound values only.
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(QStringLiteral("keyboard")), qPrintable(line));
}

QM_TEST_GUILESS_MAIN(tst_HbDataStore)
#include "tst_HbDataStore.moc"
