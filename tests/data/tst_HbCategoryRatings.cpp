// SPDX-License-Identifier: MIT
#include "ScratchDatabase.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbCategoryRatings.h"
#include "data/HbDataStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// The category that messages() asks for, so lines logged under other names do not reach the
// checks.
const QString kCategory = QStringLiteral("data.DataStore");
// These texts must match the log exactly. contains() on a string list compares whole messages,
// while filter() finds a part, which is why failures with an error text behind them are looked up
// with filter().
const QString kExecute = QStringLiteral("Execute SQL query => ");
const QString kLoadTrace = QStringLiteral("HbDataStore::loadCategoryRatings ()");
const QString kSaveTrace = QStringLiteral("HbDataStore_::saveCategoryRatings ()");
// Ends without a space, because the error text brings its own: " refused" follows directly after
// the arrow.
const QString kSelectFailed = QStringLiteral("Select [CategoryRatings] failed =>");
const QString kDeleteFailed = QStringLiteral("Delete [CategoryRatings] failed =>");
const QString kInsertFailed = QStringLiteral("Insert [CategoryRatings] failed =>");
const QString kVerify = QStringLiteral("HbDataStore_::verify ()");
// Named placeholders in alphabetical order, level before score. The SELECT in tableRows() uses a
// different order, so positions cannot be carried over from one to the other.
const QString kInsertSql = QStringLiteral(
    "INSERT INTO CategoryRatings (BreaksLevel, BreaksScore, ComputerUseLevel, ComputerUseScore, OverallLevel, "
    "OverallScore, SitStandLevel, SitStandScore, WearablesLevel, WearablesScore) VALUES (:BreaksLevel, "
    ":BreaksScore, :ComputerUseLevel, :ComputerUseScore, :OverallLevel, :OverallScore, :SitStandLevel, "
    ":SitStandScore, :WearablesLevel, :WearablesScore)");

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
    // Joined without a separator, so dataFolder() has to end with one. The same text serves as the
    // connection name in storeIsOpen().
    return dataFolder() + QStringLiteral("quillmaren.hbd");
}

QStringList backups()
{
    // The pattern needs an underscore after the file name, so neither the data file itself nor its
    // -journal counts as a backup.
    return QDir(dataFolder()).entryList({QStringLiteral("quillmaren.hbd_*")}, QDir::Files | QDir::System, QDir::Name);
}

bool storeIsOpen()
{
    // The false keeps Qt from opening the connection while asking for it. Otherwise the question
    // itself would reopen a store that had just closed when idle.
    return QSqlDatabase::database(filePath(), false).isOpen();
}

// One set of ratings as a value, so that _data() tables can hold it.
struct Ratings
{
    // The defaults equal those of a new HbCategoryRatings, so Ratings() stands for "nothing was
    // loaded" in the checks below.
    double computerUseScore = 0.0;
    int computerUseLevel = 0;
    double breaksScore = 0.0;
    int breaksLevel = 0;
    double sitStandScore = 0.0;
    int sitStandLevel = 0;
    double wearablesScore = 0.0;
    int wearablesLevel = 0;
    double overallScore = 0.0;
    int overallLevel = 0;

    // The list follows the declaration order above, score before level. The valid flag is left
    // out, so tests have to check it on their own.
    static Ratings of(const HbCategoryRatings &r)
    {
        return {r.computerUseScore, r.computerUseLevel, r.breaksScore,    r.breaksLevel,  r.sitStandScore,
                r.sitStandLevel,    r.wearablesScore,   r.wearablesLevel, r.overallScore, r.overallLevel};
    }

    // Each call gives a new object whose valid flag is still false, so a true flag after a save
    // can only come from the save.
    QSharedPointer<HbCategoryRatings> make() const
    {
        auto r = QSharedPointer<HbCategoryRatings>::create();
        r->computerUseScore = computerUseScore;
        r->computerUseLevel = computerUseLevel;
        r->breaksScore = breaksScore;
        r->breaksLevel = breaksLevel;
        r->sitStandScore = sitStandScore;
        r->sitStandLevel = sitStandLevel;
        r->wearablesScore = wearablesScore;
        r->wearablesLevel = wearablesLevel;
        r->overallScore = overallScore;
        r->overallLevel = overallLevel;
        return r;
    }

    // Doubles are compared exactly, without a tolerance: a score must come back from the database
    // as the very same number.
    friend bool operator==(const Ratings &a, const Ratings &b)
    {
        return a.computerUseScore == b.computerUseScore && a.computerUseLevel == b.computerUseLevel
               && a.breaksScore == b.breaksScore && a.breaksLevel == b.breaksLevel
               && a.sitStandScore == b.sitStandScore && a.sitStandLevel == b.sitStandLevel
               && a.wearablesScore == b.wearablesScore && a.wearablesLevel == b.wearablesLevel
               && a.overallScore == b.overallScore && a.overallLevel == b.overallLevel;
    }
};

// The five scores differ from each other and so do the five levels, so two swapped columns would
// show.
const Ratings kFirst = {61.5, 2, 72.25, 3, 40.0, 1, 0.5, 4, 88.75, 501};
// Differs from kFirst in every member, so a mixture of old and new ratings equals neither of them.
const Ratings kSecond = {10.0, 5, 20.0, 4, 30.0, 3, 40.0, 2, 50.0, 505};
// What a new file holds: an overall score of -1 and 0 elsewhere. This differs from Ratings(),
// where the overall score is 0 as well.
const Ratings kNewFile = {0.0, 0, 0.0, 0, 0.0, 0, 0.0, 0, -1.0, 0};

} // namespace

namespace QTest {
template<>
char *toString(const Ratings &r)
{
    // Qt Test calls this for the failure message of QCOMPARE and releases the result with
    // delete[], which fits the new[] inside qstrdup(). The copy is made while the temporary byte
    // array still exists.
    return qstrdup(QStringLiteral("{%1 %2, %3 %4, %5 %6, %7 %8, %9 %10}")
                       .arg(r.computerUseScore)
                       .arg(r.computerUseLevel)
                       .arg(r.breaksScore)
                       .arg(r.breaksLevel)
                       .arg(r.sitStandScore)
                       .arg(r.sitStandLevel)
                       .arg(r.wearablesScore)
                       .arg(r.wearablesLevel)
                       .arg(r.overallScore)
                       .arg(r.overallLevel)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Needed for Ratings as a column type in the _data() tables. It must stand outside any namespace
// and after the complete struct.
Q_DECLARE_METATYPE(Ratings)

class tst_HbCategoryRatings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructedEmptyAndNotValid();
    void newFileLoadsValidWithNoOverallRating();
    void roundTripKeepsEveryMember_data();
    void roundTripKeepsEveryMember();
    void savingTwiceKeepsOneRow();
    void failedInsertKeepsOldRow_data();
    void failedInsertKeepsOldRow();
    void failedDeleteChangesNothing_data();
    void failedDeleteChangesNothing();
    void emptyTableLoadsNotValid();
    void unusualTableContent_data();
    void unusualTableContent();
    void missingTable();
    void unopenableStoreDoesNothing();
    void nullRatingsAreIgnored();
    void idleCloseFollowsLastStatement();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    test::LogReader m_log;
    // Covers what was logged since the last mark(), so a test marks again before the step whose
    // messages it wants to count.
    QStringList messages() const { return m_log.newMessages(kCategory); }
    // Makes the table refuse a statement from now on, as a failing disk or lock would.
    static void addTrigger(const QString &when, const QString &action);
    static QList<QVariantList> tableRows();
};

void tst_HbCategoryRatings::initTestCase()
{
    // The tests look for trace lines and SQL texts, so the level is lowered before the first use
    // of the store.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbCategoryRatings::init()
{
    // Every test starts from a new file.
    store()->close();
    // unopenableStoreDoesNothing() leaves a folder under the name of the data file, and
    // QFile::remove() does not delete folders. If the path is a normal file, this line does
    // nothing and the next one removes it.
    QDir(filePath()).removeRecursively();
    QFile::remove(filePath());
    // SQLite could take a journal left beside a new file for an interrupted transaction and try to
    // roll it back.
    QFile::remove(filePath() + QStringLiteral("-journal"));
    for (const QString &name : backups())
        QFile::remove(dataFolder() + name);
    // Undoes the time that an earlier test has let pass.
    m_clock->set(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    // Comes last, so that messages from closing the store do not count for the test.
    m_log.mark();
}

void tst_HbCategoryRatings::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// The table must already exist, so callers save ratings first. The trigger is part of the file and
// lasts until init() deletes it.
void tst_HbCategoryRatings::addTrigger(const QString &when, const QString &action)
{
    // A second connection, as another process would have.
    test::ScratchDatabase file(filePath(), false);
    QVERIFY2(file.exec(QStringLiteral("CREATE TRIGGER Refuse %1 ON CategoryRatings BEGIN %2; END").arg(when, action)),
             qPrintable(file.lastError()));
}

// Reads past the store, which shows surplus rows that loadCategoryRatings() would hide. Columns
// come in the order of Ratings, so index 8 is the overall score and index 9 the overall level.
QList<QVariantList> tst_HbCategoryRatings::tableRows()
{
    test::ScratchDatabase file(filePath(), false);
    return file.rows(QStringLiteral("SELECT ComputerUseScore, ComputerUseLevel, BreaksScore, BreaksLevel, SitStandScore, "
                                    "SitStandLevel, WearablesScore, WearablesLevel, OverallScore, OverallLevel "
                                    "FROM CategoryRatings"));
}

void tst_HbCategoryRatings::constructedEmptyAndNotValid()
{
    const HbCategoryRatings ratings;
    QVERIFY(!ratings.valid);
    QCOMPARE(Ratings::of(ratings), Ratings());

    // Destroyed through its base as a whole.
    std::unique_ptr<HbDataStoreData> base = std::make_unique<HbCategoryRatings>();
    QVERIFY(!base->valid);
}

void tst_HbCategoryRatings::newFileLoadsValidWithNoOverallRating()
{
    // init() removed the file, so this load has to create it together with its first row. That is
    // why the result is valid although nothing was saved.
    const QSharedPointer<HbCategoryRatings> ratings = store()->loadCategoryRatings();
    QVERIFY(ratings);
    QVERIFY(ratings->valid);
    QCOMPARE(ratings->overallScore, -1.0);
    QCOMPARE(Ratings::of(*ratings), kNewFile);

    const QStringList log = messages();
    QVERIFY(log.contains(kLoadTrace));
    QVERIFY(log.contains(kExecute + QStringLiteral("SELECT * FROM CategoryRatings")));
    QVERIFY2(log.filter(QStringLiteral("failed")).isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));
}

void tst_HbCategoryRatings::roundTripKeepsEveryMember_data()
{
    QTest::addColumn<Ratings>("ratings");

    QTest::newRow("all zero") << Ratings();
    QTest::newRow("typical") << kFirst;
    // The level -1 sets this row apart from a new file, which has the same score of -1 but level
    // 0.
    QTest::newRow("no overall rating") << Ratings{55.5, 3, 44.0, 2, 33.0, 1, 22.0, 5, -1.0, -1};
    // Thirds have no exact binary form, so a score written as text with too few digits would come
    // back changed.
    QTest::newRow("fractions") << Ratings{0.1, 1, 1.0 / 3.0, 2, 2.0 / 3.0, 3, 99.999, 4, 12.345678901234, 502};
    // Levels at both ends of int and very large or small scores must pass unchanged: saving
    // neither checks nor limits a range.
    QTest::newRow("extreme levels") << Ratings{-0.5,
                                               std::numeric_limits<int>::max(),
                                               1e300,
                                               std::numeric_limits<int>::min(),
                                               -1e-300,
                                               -1,
                                               100.0,
                                               0,
                                               0.0,
                                               503};
}

void tst_HbCategoryRatings::roundTripKeepsEveryMember()
{
    QFETCH(Ratings, ratings);

    const QSharedPointer<HbCategoryRatings> saved = ratings.make();
    store()->saveCategoryRatings(saved);
    QVERIFY(saved->valid);
    QCOMPARE(Ratings::of(*saved), ratings);

    const QSharedPointer<HbCategoryRatings> loaded = store()->loadCategoryRatings();
    QVERIFY(loaded->valid);
    QCOMPARE(Ratings::of(*loaded), ratings);
    // The load would succeed with two rows as well, so the count needs a look into the table
    // itself.
    QCOMPARE(tableRows().size(), 1);

    const QStringList log = messages();
    QVERIFY(log.contains(kSaveTrace));
    QVERIFY2(log.contains(kExecute + QStringLiteral("DELETE FROM CategoryRatings")), qPrintable(log.join(QLatin1Char('\n'))));
    // Columns in placeholder order, values bound and never logged.
    QVERIFY2(log.contains(kExecute + kInsertSql), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.filter(QStringLiteral("failed")).isEmpty());
}

void tst_HbCategoryRatings::savingTwiceKeepsOneRow()
{
    store()->saveCategoryRatings(kFirst.make());
    const QSharedPointer<HbCategoryRatings> second = kSecond.make();
    store()->saveCategoryRatings(second);
    QVERIFY(second->valid);

    const QList<QVariantList> rows = tableRows();
    QCOMPARE(rows.size(), 1);
    // Together with the count this shows that the second save replaced the row rather than failing
    // beside the old one.
    QCOMPARE(rows.first().at(8).toDouble(), kSecond.overallScore);
    QCOMPARE(rows.first().at(9).toInt(), kSecond.overallLevel);
    QCOMPARE(Ratings::of(*store()->loadCategoryRatings()), kSecond);
}

void tst_HbCategoryRatings::failedInsertKeepsOldRow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("errorStart");

    // ABORT makes the statement fail with the given text, which must follow the log prefix.
    QTest::newRow("insert refused") << QStringLiteral("SELECT RAISE(ABORT, 'refused')") << QStringLiteral(" refused");
    // No error, but no row written either.
    QTest::newRow("no row affected") << QStringLiteral("SELECT RAISE(IGNORE)") << QString();
}

void tst_HbCategoryRatings::failedInsertKeepsOldRow()
{
    QFETCH(QString, action);
    QFETCH(QString, errorStart);

    store()->saveCategoryRatings(kFirst.make());
    addTrigger(QStringLiteral("BEFORE INSERT"), action);
    // The first save logged the same INSERT text. Without a new mark the check for it below would
    // pass on that old message.
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> second = kSecond.make();
    // Set to true beforehand, so that false afterwards proves that the failed insert cleared it.
    second->valid = true;
    store()->saveCategoryRatings(second);
    QVERIFY(!second->valid);

    const QStringList log = messages();
    QVERIFY2(log.contains(kExecute + kInsertSql), qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList failures = log.filter(kInsertFailed);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(kInsertFailed + errorStart), qPrintable(failures.first()));
    // The file is checked, found healthy and kept.
    QVERIFY(log.contains(kVerify));
    QVERIFY(log.contains(QStringLiteral("Data store verification successful.")));
    QVERIFY(backups().isEmpty());

    // The delete was rolled back with the insert: the last ratings that were written stay.
    QCOMPARE(tableRows().size(), 1);
    m_log.mark();
    // The old row must be readable through the store too, not only through the second connection.
    const QSharedPointer<HbCategoryRatings> loaded = store()->loadCategoryRatings();
    QVERIFY(loaded->valid);
    QCOMPARE(Ratings::of(*loaded), kFirst);
    QVERIFY(messages().filter(kSelectFailed).isEmpty());
}

void tst_HbCategoryRatings::failedDeleteChangesNothing_data()
{
    QTest::addColumn<bool>("validBefore");

    // Both starting values are needed: a save that set the flag to a fixed value on this path
    // would still pass one of the rows. A failed insert differs, as it clears the flag.
    QTest::newRow("was valid") << true;
    QTest::newRow("was not valid") << false;
}

void tst_HbCategoryRatings::failedDeleteChangesNothing()
{
    QFETCH(bool, validBefore);

    // SQLite fires triggers once for each row, so the delete is refused only if there is a row to
    // delete.
    store()->saveCategoryRatings(kFirst.make());
    addTrigger(QStringLiteral("BEFORE DELETE"), QStringLiteral("SELECT RAISE(ABORT, 'kept')"));
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> second = kSecond.make();
    second->valid = validBefore;
    store()->saveCategoryRatings(second);
    QCOMPARE(second->valid, validBefore);

    const QStringList log = messages();
    const QStringList failures = log.filter(kDeleteFailed);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(kDeleteFailed + QStringLiteral(" kept")), qPrintable(failures.first()));
    // No insert after it, and no verification on this path.
    QVERIFY2(!log.contains(kExecute + kInsertSql), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(!log.contains(kVerify));
    QVERIFY(storeIsOpen());

    // The trigger blocks deletes but not reads, so the old ratings can still be loaded.
    QCOMPARE(Ratings::of(*store()->loadCategoryRatings()), kFirst);
}

void tst_HbCategoryRatings::emptyTableLoadsNotValid()
{
    // The result is not needed: this load creates the file and its table for the second connection
    // to change.
    store()->loadCategoryRatings();
    {
        // The braces end the life of this second connection before the store reads the file again.
        test::ScratchDatabase file(filePath(), false);
        QVERIFY(file.exec(QStringLiteral("DELETE FROM CategoryRatings")));
    }
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> ratings = store()->loadCategoryRatings();
    QVERIFY(!ratings->valid);
    // The overall score is 0 here and not -1: the -1 comes from the row of a new file, not from
    // the defaults of the class.
    QCOMPARE(Ratings::of(*ratings), Ratings());

    const QStringList log = messages();
    // No row is no error: the message ends where the error text would stand.
    QVERIFY2(log.contains(kSelectFailed), qPrintable(log.join(QLatin1Char('\n'))));
    // A missing row starts the verification just as an SQL error does, but the file is kept and no
    // backup appears.
    QVERIFY(log.contains(kVerify));
    QVERIFY(backups().isEmpty());

    // The next save writes the row again.
    const QSharedPointer<HbCategoryRatings> saved = kSecond.make();
    store()->saveCategoryRatings(saved);
    QVERIFY(saved->valid);
    QCOMPARE(Ratings::of(*store()->loadCategoryRatings()), kSecond);
}

void tst_HbCategoryRatings::unusualTableContent_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Ratings>("expected");

    const QString allColumns = QStringLiteral(
        "ComputerUseScore, ComputerUseLevel, BreaksScore, BreaksLevel, SitStandScore, SitStandLevel, "
        "WearablesScore, WearablesLevel, OverallScore, OverallLevel");
    // Columns without a type have no affinity, so SQLite keeps NULL, texts and blobs as they were
    // inserted and the conversion is left to the load.
    const QString loose = QStringLiteral("CREATE TABLE CategoryRatings (ComputerUseScore, ComputerUseLevel, BreaksScore, "
                                         "BreaksLevel, SitStandScore, SitStandLevel, WearablesScore, WearablesLevel, "
                                         "OverallScore, OverallLevel)");

    // Without a table text the original table stays and only its content is replaced. The expected
    // ones and 501 come from the first row, and the second row leaves no trace.
    QTest::newRow("only the first row counts")
        << QString()
        << QStringLiteral("INSERT INTO CategoryRatings (%1) VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1, 501), "
                          "(2, 2, 2, 2, 2, 2, 2, 2, 2, 502)")
               .arg(allColumns)
        << true << Ratings{1.0, 1, 1.0, 1, 1.0, 1, 1.0, 1, 1.0, 501};
    // Values that cannot be read as numbers become 0 without making the load fail: 'abc' gives
    // 0.0, while '12.5' gives 12.5, '7' gives 7 and the real 3.0 gives level 3.
    QTest::newRow("NULL and text read as 0")
        << loose
        << QStringLiteral("INSERT INTO CategoryRatings (%1) VALUES (NULL, NULL, 'abc', 'x', '12.5', '7', "
                          "X'00', 3.0, -1, 504)")
               .arg(allColumns)
        << true << Ratings{0.0, 0, 0.0, 0, 12.5, 7, 0.0, 3, -1.0, 504};
    // The table lacks OverallLevel. The other nine columns hold 1, yet all zeros are expected, so
    // a failed load must not leave a half filled object.
    QTest::newRow("column missing")
        << QStringLiteral("CREATE TABLE CategoryRatings (ComputerUseScore, ComputerUseLevel, BreaksScore, BreaksLevel, "
                          "SitStandScore, SitStandLevel, WearablesScore, WearablesLevel, OverallScore)")
        << QStringLiteral("INSERT INTO CategoryRatings VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1)") << false << Ratings();
}

void tst_HbCategoryRatings::unusualTableContent()
{
    QFETCH(QString, table);
    QFETCH(QString, rows);
    QFETCH(bool, valid);
    QFETCH(Ratings, expected);

    store()->loadCategoryRatings();
    {
        test::ScratchDatabase file(filePath(), false);
        // A row either brings its own table or uses the one made by the store, which already has a
        // row that must go first.
        if (!table.isEmpty()) {
            QVERIFY(file.exec(QStringLiteral("DROP TABLE CategoryRatings")));
            QVERIFY2(file.exec(table), qPrintable(file.lastError()));
        } else {
            QVERIFY(file.exec(QStringLiteral("DELETE FROM CategoryRatings")));
        }
        QVERIFY2(file.exec(rows), qPrintable(file.lastError()));
    }
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> ratings = store()->loadCategoryRatings();
    QCOMPARE(ratings->valid, valid);
    QCOMPARE(Ratings::of(*ratings), expected);
    const QStringList failures = messages().filter(kSelectFailed);
    // A failure is logged exactly when the ratings are not valid, so odd values alone must not
    // cause one.
    QCOMPARE(failures.isEmpty(), valid);
    QVERIFY(backups().isEmpty());
}

void tst_HbCategoryRatings::missingTable()
{
    store()->loadCategoryRatings();
    {
        test::ScratchDatabase file(filePath(), false);
        QVERIFY(file.exec(QStringLiteral("DROP TABLE CategoryRatings")));
    }
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> loaded = store()->loadCategoryRatings();
    QVERIFY(!loaded->valid);
    QCOMPARE(Ratings::of(*loaded), Ratings());
    QStringList log = messages();
    QStringList failures = log.filter(kSelectFailed);
    QCOMPARE(failures.size(), 1);
    // The text comes from SQLite and shows that the error of the database reaches the log.
    QVERIFY2(failures.first().contains(QStringLiteral("no such table")), qPrintable(failures.first()));
    QVERIFY(log.contains(kVerify));

    // The load above has logged a verification. Without this mark the check that the save runs
    // none would find it.
    m_log.mark();
    const QSharedPointer<HbCategoryRatings> saved = kFirst.make();
    store()->saveCategoryRatings(saved);
    // The save ends at the failed delete and leaves the flag as make() had it, which is false.
    QVERIFY(!saved->valid);
    log = messages();
    QCOMPARE(log.filter(kDeleteFailed).size(), 1);
    QVERIFY(!log.contains(kVerify));
    QVERIFY(!log.contains(kExecute + kInsertSql));
}

void tst_HbCategoryRatings::unopenableStoreDoesNothing()
{
    // A folder where the file should be: nothing can open it, create it or replace it.
    QVERIFY(QDir().mkpath(filePath()));
    m_log.mark();

    const QSharedPointer<HbCategoryRatings> loaded = store()->loadCategoryRatings();
    // Callers get an object even if the store cannot be opened, so they can test valid without a
    // null check first.
    QVERIFY(loaded);
    QVERIFY(!loaded->valid);
    QCOMPARE(Ratings::of(*loaded), Ratings());

    const QSharedPointer<HbCategoryRatings> saved = kFirst.make();
    // The flag starts as true, so the check after the save proves that it was left alone and not
    // just false from the start.
    saved->valid = true;
    store()->saveCategoryRatings(saved);
    QVERIFY(saved->valid);
    QCOMPARE(Ratings::of(*saved), kFirst);

    const QStringList log = messages();
    QVERIFY(log.contains(kLoadTrace));
    QVERIFY(log.contains(kSaveTrace));
    // The methods log their trace line and then stop: there is neither a statement nor a message
    // about a failed one.
    QVERIFY2(log.filter(QStringLiteral("[CategoryRatings]")).isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.filter(kExecute).isEmpty());
    // The folder must survive, as the store may not clear the way by removing what stands in its
    // place.
    QVERIFY(QFileInfo(filePath()).isDir());
}

void tst_HbCategoryRatings::nullRatingsAreIgnored()
{
    store()->saveCategoryRatings(kFirst.make());
    m_log.mark();

    store()->saveCategoryRatings(QSharedPointer<HbCategoryRatings>());
    // Not even the DELETE may run, since it would remove the old row with nothing to put in its
    // place.
    QVERIFY(messages().filter(kExecute).isEmpty());
    QCOMPARE(Ratings::of(*store()->loadCategoryRatings()), kFirst);
}

void tst_HbCategoryRatings::idleCloseFollowsLastStatement()
{
    store()->loadCategoryRatings();
    m_clock->advance(3000);
    // The save at 3000 starts the idle time again. Counted from the load, the store would close at
    // 5000; counted from the save, it is still open at 7999 and closes at 8000.
    store()->saveCategoryRatings(kFirst.make());
    m_clock->advance(4999);
    QVERIFY(storeIsOpen());
    m_clock->advance(1);
    QVERIFY(!storeIsOpen());

    // A closed store opens again by itself, and a load alone starts the same idle time of 5000.
    store()->loadCategoryRatings();
    m_clock->advance(4999);
    QVERIFY(storeIsOpen());
    m_clock->advance(1);
    QVERIFY(!storeIsOpen());
}

QM_TEST_GUILESS_MAIN(tst_HbCategoryRatings)
#include "tst_HbCategoryRatings.moc"
