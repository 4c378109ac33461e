// SPDX-License-Identifier: MIT
#include "ScratchDatabase.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbCurrentStateRecord.h"
#include "data/HbDataStore.h"
#include "data/HbSettingRecord.h"
#include "data/settings/HbSettingDefaults.h"
#include "data/settings/HbSettingValues.h"
#include "platform/HbDataProtection.h"
#include "platform/HbKeyStore.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The typed settings and current-state access of the data store, against real files.
class tst_HbDataStoreSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Settings
    void readWithoutRowInsertsDefault();
    void readWithoutRowOrDefault();
    void scriptRowsAreRead();
    void metadataRules_data();
    void metadataRules();
    void changeRows_data();
    void changeRows();
    void changeRowNeedsADeviceRow();
    void changesInOneMillisecondAreOneRow();
    void setterWritesAtOnce();
    void nullTextIsStoredEmpty();
    void nameIsWrittenOnlyBySetters();
    void metadataReplaced();
    void typedSettings();
    void valueLines();
    void addressValueLines_data();
    void addressValueLines();

    // Current state
    void missingCurrentStateReadsEmpty();
    void currentStateRoundTrip_data();
    void currentStateRoundTrip();
    void serverAddress_data();
    void serverAddress();

    // Caches
    void cachesExpire();
    void recordOutlivesItsExpirySignal();
    void failedReadIsNotAMissingRow();

    // Tokens
    void tokenIsStoredProtected_data();
    void tokenIsStoredProtected();
    void clearTokenFromOlderSchema();
    void upgradeProtectsTokensAtOnce();
    void clearTokenInCurrentSchema();
    void failedProtectionKeepsOldRow();
    void unreadableTokenReadsEmpty();
    void emptyTokenClears();

private:
    QStringList messages() const { return m_log.newMessages(QStringLiteral("data.DataStore")); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<HbDataProtection> m_protection;
    test::LogReader m_log;
};

namespace {

const QString kExecute = QStringLiteral("Execute SQL query => ");
const QString kSelectSetting = kExecute + QStringLiteral("SELECT * FROM Settings WHERE Id = :Id");
const QString kSelectState = kExecute + QStringLiteral("SELECT * FROM CurrentState WHERE Id = :Id");
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.dG9rZW4tZm9yLXRlc3Rz.c2lnbmF0dXJl");
const QString kMask = QStringLiteral("********");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

QString filePath()
{
    return test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.hbd");
}

QByteArray fileBytes()
{
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool exec(const QString &sql, const QVariantMap &bindings = {})
{
    test::ScratchDatabase file(filePath(), false);
    if (file.exec(sql, bindings))
        return true;
    qWarning("%s", qPrintable(file.lastError()));
    return false;
}

QList<QVariantList> rows(const QString &sql, const QVariantMap &bindings = {})
{
    test::ScratchDatabase file(filePath(), false);
    return file.rows(sql, bindings);
}

QVariant value(const QString &sql, const QVariantMap &bindings = {})
{
    test::ScratchDatabase file(filePath(), false);
    return file.value(sql, bindings);
}

QVariantMap byId(int id)
{
    return {{QStringLiteral(":id"), id}};
}

// Id, Name, Value, Modified, Metadata of a Settings row; empty when there is none.
QVariantList settingRow(int id)
{
    const auto found = rows(QStringLiteral("SELECT Id, Name, Value, Modified, Metadata FROM Settings WHERE Id = :id"),
                            byId(id));
    return found.isEmpty() ? QVariantList() : found.first();
}

QVariant stateValue(int id)
{
    return value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = :id"), byId(id));
}

bool putSetting(int id, const QString &text, bool modified, const QByteArray &metadata)
{
    return exec(QStringLiteral("INSERT OR REPLACE INTO Settings (Id, Name, Value, Modified, Metadata) "
                               "VALUES (:id, :name, :value, :modified, :metadata)"),
                {{QStringLiteral(":id"), id},
                 {QStringLiteral(":name"), HbSetting::toString(id)},
                 {QStringLiteral(":value"), text},
                 {QStringLiteral(":modified"), modified ? 1 : 0},
                 {QStringLiteral(":metadata"), QString::fromUtf8(metadata)}});
}

bool putState(int id, const QVariant &stored)
{
    return exec(QStringLiteral("INSERT OR REPLACE INTO CurrentState (Id, Name, Value) VALUES (:id, :name, :value)"),
                {{QStringLiteral(":id"), id},
                 {QStringLiteral(":name"), HbCurrentState::toString(id)},
                 {QStringLiteral(":value"), stored}});
}

int changeRowCount()
{
    return value(QStringLiteral("SELECT COUNT(*) FROM SettingChanges")).toInt();
}

// The file exists with the current schema.
void openFile()
{
    store()->countRecords<HbSettingRecord>(QString());
}

// Calls the setter overload that the value's type selects, as typed callers do.
void setState(HbCurrentState::Flag id, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        store()->setCurrentState(id, value.toBool());
        break;
    case QMetaType::Int:
        store()->setCurrentState(id, value.toInt());
        break;
    case QMetaType::UInt:
        store()->setCurrentState(id, value.toUInt());
        break;
    case QMetaType::QByteArray:
        store()->setCurrentState(id, value.toByteArray());
        break;
    case QMetaType::QDate:
        store()->setCurrentState(id, value.toDate());
        break;
    case QMetaType::QDateTime:
        store()->setCurrentState(id, value.toDateTime());
        break;
    default:
        store()->setCurrentState(id, value.toString());
        break;
    }
}

} // namespace

void tst_HbDataStoreSettings::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    m_clock = std::make_unique<test::ManualClock>();
    m_protection = std::make_unique<HbDataProtection>(
        std::make_unique<HbMemoryKeyStore>(QByteArray(HbDataProtection::kKeySize, 'k')));
    store()->setDataProtection(m_protection.get());
}

void tst_HbDataStoreSettings::init()
{
    // Let every cached record of the last test expire, then start from a new file.
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QVERIFY(!store()->cachedSetting(HbSetting::THEME));
    store()->close();
    QFile::remove(filePath());
    QFile::remove(filePath() + QStringLiteral("-journal"));
    openFile();
    m_log.mark();
}

void tst_HbDataStoreSettings::cleanup()
{
    store()->setDataProtection(m_protection.get());
    test::TemporaryProfile::current()->noteTestResult();
}

// ---------------------------------------------------------------------------------------
// Settings

void tst_HbDataStoreSettings::readWithoutRowInsertsDefault()
{
    QVERIFY(exec(QStringLiteral("DELETE FROM Settings WHERE Id = 34")));
    m_log.mark();

    QCOMPARE(store()->setting<int>(HbSetting::THEME), 1);
    const QVariantList row = settingRow(HbSetting::THEME);
    QCOMPARE(row.value(0).toInt(), 34);
    QCOMPARE(row.value(1).toString(), QStringLiteral("THEME"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("1"));
    QCOMPARE(row.value(3).toInt(), 0);
    QCOMPARE(row.value(4).toString(), QStringLiteral("{\n}\n"));
    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("HbDataStore_::setting ()")));
    QVERIFY(log.contains(QStringLiteral("HbDataStore_::loadSetting ()")));
    QVERIFY(log.contains(QStringLiteral("Get Setting THEME => 1")));
    QCOMPARE(log.filter(QStringLiteral("INSERT INTO Settings")).size(), 1);

    // The row is there now: a later load reads it and inserts nothing.
    m_log.mark();
    const QSharedPointer<HbSettingRecord> loaded = store()->loadSetting(HbSetting::THEME);
    QCOMPARE(loaded->id(), int(HbSetting::THEME));
    QCOMPARE(loaded->value(), QVariant(QStringLiteral("1")));
    QVERIFY(loaded->valid);
    QVERIFY(messages().filter(QStringLiteral("INSERT INTO")).isEmpty());
}

// Ids 35 to 38 have no default: the read yields no value, and the insert that the table
// refuses does not stop it.
void tst_HbDataStoreSettings::readWithoutRowOrDefault()
{
    QVERIFY(exec(QStringLiteral("DELETE FROM Settings WHERE Id = 35")));
    m_log.mark();
    QVERIFY(!store()->setting(HbSetting::ENABLE_DOVETREL_RESTART_WARNING).isValid());
    QCOMPARE(store()->setting<bool>(HbSetting::ENABLE_DOVETREL_RESTART_WARNING), false);
    QVERIFY(!messages().filter(QStringLiteral("Insert failed [Settings]")).isEmpty());
    QVERIFY(store()->cachedSetting(HbSetting::ENABLE_DOVETREL_RESTART_WARNING));
    QVERIFY(settingRow(HbSetting::ENABLE_DOVETREL_RESTART_WARNING).isEmpty());
}

// A new database and the built-in defaults agree where the scripts write a row.
void tst_HbDataStoreSettings::scriptRowsAreRead()
{
    const QString support = store()->setting<QString>(HbSetting::SUPPORT_URL);
    QCOMPARE(support, QStringLiteral("https://www.quillmaren.com/support/"));
    QCOMPARE(QVariant(support), defaultSettings().value(HbSetting::SUPPORT_URL).value);
    QVERIFY(messages().filter(QStringLiteral("INSERT INTO")).isEmpty());

    QVERIFY(exec(QStringLiteral("DELETE FROM Settings WHERE Id = 13")));
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QCOMPARE(store()->setting<QString>(HbSetting::SUPPORT_URL), support);
    QCOMPARE(settingRow(HbSetting::SUPPORT_URL).value(2).toString(), support);
}

void tst_HbDataStoreSettings::metadataRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<bool>("integer");   // the rules made the value an integer

    const int interval = HbSetting::SYNCHRONIZE_INTERVAL;
    const QByteArray range(R"({"Min": 1, "Max": 720})");
    const QVariant none;
    // Range
    QTest::newRow("range: below Min") << interval << range << "15" << false << true << QVariant(0) << "1" << "1"
                                      << true;
    QTest::newRow("range: above Max") << interval << range << "15" << false << true << QVariant(1000) << "720"
                                      << "720" << true;
    QTest::newRow("range: stored text") << interval << range << "15" << false << false << none << "15" << "15"
                                        << true;
    QTest::newRow("range: Min alone clamps nothing")
        << int(HbSetting::TIPS) << QByteArray(R"({"Min": 1})") << "39" << false << true << QVariant(0) << "0" << "0"
        << false;
    QTest::newRow("range: Min above Max") << interval << QByteArray(R"({"Min": 5, "Max": 3})") << "4" << false
                                          << true << QVariant(1) << "3" << "3" << true;
    // Allowed values
    QTest::newRow("allowed: notification position to Min")
        << int(HbSetting::NOTIFICATION_ALERT_POSITION) << QByteArray(R"({"Min": 3, "Max": 8, "Flags": [3, 4, 5, 6, 7, 8]})")
        << "8" << false << true << QVariant(2) << "3" << "3" << true;
    QTest::newRow("allowed: break position to Min")
        << int(HbSetting::BREAK_ALERT_POSITION)
        << QByteArray(R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})") << "8" << false << true
        << QVariant(0) << "1" << "1" << true;
    const int free = HbSetting::DO_NOT_DISTURB;
    QTest::newRow("allowed: stored text in list") << free << QByteArray(R"({"Flags": [3, 4, 5]})") << "5" << false
                                                  << false << none << "5" << "5" << false;
    QTest::newRow("allowed: outside becomes Value") << free << QByteArray(R"({"Flags": [3, 4, 5], "Value": 4})")
                                                    << "3" << false << true << QVariant(7) << "4" << "4" << false;
    QTest::newRow("allowed: outside becomes first") << free << QByteArray(R"({"Flags": [3, 4, 5], "Value": 9})")
                                                    << "3" << true << true << QVariant(7) << "3" << "3" << false;
    QTest::newRow("allowed: empty list leaves the value") << free << QByteArray(R"({"Flags": []})") << "15" << false
                                                          << true << QVariant(7) << "7" << "7" << false;
    // Organisation's value and lock
    const int theme = HbSetting::THEME;
    QTest::newRow("value: wins over an unchanged value") << theme << QByteArray(R"({"Value": 5})") << "1" << false
                                                         << false << none << "5" << "1" << false;
    QTest::newRow("value: yields to a changed value") << theme << QByteArray(R"({"Value": 5})") << "1" << true
                                                      << false << none << "1" << "1" << false;
    QTest::newRow("value: set by the user") << theme << QByteArray(R"({"Value": 5})") << "1" << false << true
                                            << QVariant(2) << "2" << "2" << false;
    QTest::newRow("lock: unchanged") << theme << QByteArray(R"({"Locked": true, "Value": 5})") << "1" << false
                                     << false << none << "5" << "1" << false;
    QTest::newRow("lock: a write stores the value") << theme << QByteArray(R"({"Locked": true, "Value": 5})") << "5"
                                                    << true << true << QVariant(7) << "5" << "5" << false;
    QTest::newRow("lock: without Value forces nothing") << theme << QByteArray(R"({"Locked": true})") << "1"
                                                        << false << true << QVariant(2) << "2" << "2" << false;
    QTest::newRow("value: null forces nothing") << theme << QByteArray(R"({"Value": null})") << "1" << false << false
                                                << none << "1" << "1" << false;
    QTest::newRow("value: empty text forces the empty text")
        << int(HbSetting::HOTKEY) << QByteArray(R"({"Value": ""})") << "F8" << false << false << none << ""
        << "F8" << false;
    // Texts and unusable metadata
    QTest::newRow("text: address gains a slash") << int(HbSetting::SUPPORT_URL) << QByteArray() << "x" << false
                                                 << true << QVariant(QStringLiteral("https://help.example/q"))
                                                 << "https://help.example/q/" << "https://help.example/q/" << false;
    QTest::newRow("text: backslash kept") << int(HbSetting::SUPPORT_URL) << QByteArray() << "x" << false << true
                                          << QVariant(QStringLiteral("\\\\server\\help\\")) << "\\\\server\\help\\"
                                          << "\\\\server\\help\\" << false;
    QTest::newRow("metadata not JSON") << interval << QByteArray("Min: 1") << "15" << false << true << QVariant(1000)
                                       << "1000" << "1000" << false;
}

// Each rule as the store applies it: to the value read from the row and to the value written.
void tst_HbDataStoreSettings::metadataRules()
{
    QFETCH(int, id);
    QFETCH(QByteArray, metadata);
    QFETCH(QString, stored);
    QFETCH(bool, modified);
    QFETCH(bool, write);
    QFETCH(QVariant, written);
    QFETCH(QString, read);
    QFETCH(QString, storedAfter);
    QFETCH(bool, integer);

    const auto flag = HbSetting::Flag(id);
    QVERIFY(putSetting(id, stored, modified, metadata));
    if (write)
        store()->setSetting(flag, written);
    QCOMPARE(store()->setting<QString>(flag), read);
    QCOMPARE(settingRow(id).value(2).toString(), storedAfter);
    if (integer)
        QCOMPARE(store()->setting(flag).typeId(), int(QMetaType::Int));

    // The same from the file once the cache has let the record go.
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QVERIFY(!store()->cachedSetting(id));
    QCOMPARE(store()->setting<QString>(flag), read);
}

void tst_HbDataStoreSettings::changeRows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("read");

    const int interval = HbSetting::SYNCHRONIZE_INTERVAL;
    const QByteArray range(R"({"Min": 1, "Max": 720})");
    QTest::newRow("15 to 30") << interval << range << "15" << QVariant(30) << true << "15" << "30" << "30";
    QTest::newRow("stored text 15 to 15") << interval << range << "15" << QVariant(15) << false << "" << ""
                                          << "15";
    QTest::newRow("same text") << int(HbSetting::HOTKEY) << QByteArray() << "F8" << QVariant(QStringLiteral("F8"))
                               << false << "" << "" << "F8";
    QTest::newRow("locked 5 to 7") << interval << QByteArray(R"({"Locked": true, "Value": 5})") << "5" << QVariant(7)
                                   << true << "5" << "7" << "5";
    QTest::newRow("true to false") << int(HbSetting::ALLOW_EXIT) << QByteArray() << "1" << QVariant(false) << true
                                   << "1" << "0" << "0";
    QTest::newRow("unsigned") << interval << range << "15" << QVariant(16u) << true << "15" << "16" << "16";
    QTest::newRow("invalid variant") << int(HbSetting::THEME) << QByteArray() << "1" << QVariant() << false << ""
                                     << "" << "1";
}

void tst_HbDataStoreSettings::changeRows()
{
    QFETCH(int, id);
    QFETCH(QByteArray, metadata);
    QFETCH(QString, stored);
    QFETCH(QVariant, written);
    QFETCH(bool, changed);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, read);

    const auto flag = HbSetting::Flag(id);
    QVERIFY(putSetting(id, stored, false, metadata));
    QCOMPARE(changeRowCount(), 0);
    m_log.mark();

    store()->setSetting(flag, written);
    const QStringList log = messages();
    QCOMPARE(log.contains(QStringLiteral("HbDataStore_::settingChanged ()")), changed);
    QVERIFY(!log.contains(QStringLiteral("HbDataStore_::setting ()")));
    QVERIFY(!log.filter(QStringLiteral("Set Setting %1 =>").arg(HbSetting::toString(id))).isEmpty());

    QCOMPARE(changeRowCount(), changed ? 1 : 0);
    QCOMPARE(settingRow(id).value(3).toInt(), changed ? 1 : 0);   // Modified
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QCOMPARE(store()->setting<QString>(flag), read);
    if (!changed)
        return;

    const QVariant device = value(QStringLiteral("SELECT Id FROM DeviceIds WHERE Name = :name"),
                                  {{QStringLiteral(":name"), HbEnvironment_::instance()->deviceId()}});
    QVERIFY(device.isValid());
    QCOMPARE(store()->deviceId(), device.toInt());
    const QVariantList change =
        rows(QStringLiteral("SELECT Timestamp, DeviceId, Setting, OldValue, NewValue FROM SettingChanges")).value(0);
    QCOMPARE(change.value(1).toInt(), device.toInt());
    QCOMPARE(change.value(2).toInt(), id);
    QCOMPARE(change.value(3).toString(), oldText);
    QCOMPARE(change.value(4).toString(), newText);
    QCOMPARE(change.value(0).toDateTime(), m_clock->now().addMSecs(-HbSettingRecord::kExpiryMs));
}

// A change row names a device that DeviceIds holds, never 0; without one the setting is
// written all the same.
void tst_HbDataStoreSettings::changeRowNeedsADeviceRow()
{
    QVERIFY(putSetting(HbSetting::SYNCHRONIZE_INTERVAL, QStringLiteral("15"), false, QByteArray()));
    // Stands in for whatever keeps the row from being written (another process's lock).
    QVERIFY(exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON DeviceIds BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    m_log.mark();

    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 30);
    QCOMPARE(changeRowCount(), 0);
    QCOMPARE(settingRow(HbSetting::SYNCHRONIZE_INTERVAL).value(2).toString(), QStringLiteral("30"));
    QVERIFY(messages().contains(
        QStringLiteral("Setting change of SYNCHRONIZE_INTERVAL not recorded => this computer has no row in DeviceIds.")));

    // Once the row can be made, changes are recorded with its id.
    QVERIFY(exec(QStringLiteral("DROP TRIGGER Refuse")));
    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 45);
    QCOMPARE(changeRowCount(), 1);
    QCOMPARE(value(QStringLiteral("SELECT DeviceId FROM SettingChanges")).toInt(), store()->deviceId());
    QVERIFY(store()->deviceId() > 0);
}

// Another process of this computer may record the same change at the same millisecond
// (simultaneous first starts); two writes in a row may too. Either is one change: no failed
// insert, the first old value and the latest new one.
void tst_HbDataStoreSettings::changesInOneMillisecondAreOneRow()
{
    QVERIFY(putSetting(HbSetting::SYNCHRONIZE_INTERVAL, QStringLiteral("15"), false, QByteArray()));
    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 30);
    m_log.mark();
    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 45);

    QCOMPARE(changeRowCount(), 1);
    const QVariantList change = rows(QStringLiteral("SELECT OldValue, NewValue FROM SettingChanges")).value(0);
    QCOMPARE(change.value(0).toString(), QStringLiteral("15"));
    QCOMPARE(change.value(1).toString(), QStringLiteral("45"));
    for (const QString &line : messages())
        QVERIFY2(!line.contains(QStringLiteral("Insert failed")), qPrintable(line));
}

void tst_HbDataStoreSettings::setterWritesAtOnce()
{
    store()->setSetting(HbSetting::THEME, 2);
    QCOMPARE(settingRow(HbSetting::THEME).value(2).toString(), QStringLiteral("2"));
    store()->setCurrentState(HbCurrentState::VERSION, QStringLiteral("1.2.3"));
    QCOMPARE(stateValue(HbCurrentState::VERSION).toString(), QStringLiteral("1.2.3"));
}

// Value is NOT NULL: a null text must reach the row as the empty text, not fail the write.
void tst_HbDataStoreSettings::nullTextIsStoredEmpty()
{
    store()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("F9"));
    QCOMPARE(settingRow(HbSetting::CUSTOM_SITSTAND_HOTKEYS).value(2).toString(), QStringLiteral("F9"));
    m_clock->advance(1000);   // change rows are keyed by the second
    m_log.mark();
    store()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QString());
    const QVariant stored = settingRow(HbSetting::CUSTOM_SITSTAND_HOTKEYS).value(2);
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.toString(), QString());
    for (const QString &message : messages())
        QVERIFY2(!message.contains(QStringLiteral("failed")), qPrintable(message));
}

// Reads keep the Name that an older schema gave a row; a setter writes the key text.
void tst_HbDataStoreSettings::nameIsWrittenOnlyBySetters()
{
    QVERIFY(exec(QStringLiteral("UPDATE Settings SET Name = 'SynchronizeURL' WHERE Id = 1")));
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), QString());
    QCOMPARE(settingRow(1).value(1).toString(), QStringLiteral("SynchronizeURL"));
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, "https://sync.example");
    QCOMPARE(settingRow(1).value(1).toString(), QStringLiteral("SYNCHRONIZE_URL"));
    QCOMPARE(settingRow(1).value(2).toString(), QStringLiteral("https://sync.example/"));
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), QStringLiteral("https://sync.example/"));
}

void tst_HbDataStoreSettings::metadataReplaced()
{
    const auto id = HbSetting::BREAKS_FREQUENCY;
    QVERIFY(putSetting(id, QStringLiteral("1"), false, QByteArray()));
    QCOMPARE(store()->setting<int>(id), 1);
    HbSettingRecordMetadata metadata = store()->settingMetadata(id);
    QCOMPARE(metadata, HbSettingRecordMetadata());
    metadata.setMin(1);
    metadata.setMax(3);
    metadata.setValue(2);
    m_log.mark();
    store()->setSettingMetadata(id, metadata);

    QCOMPARE(settingRow(id).value(4).toByteArray(), metadata.toJson());
    // The whole row is written, with the value the new rules give.
    QCOMPARE(settingRow(id).value(2).toString(), QStringLiteral("2"));
    QCOMPARE(store()->settingMetadata(id), metadata);
    QCOMPARE(store()->setting<int>(id), 2);   // at once: the cached record carries it
    QCOMPARE(changeRowCount(), 0);
    QVERIFY(messages().filter(QStringLiteral("Set Setting")).isEmpty());
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QCOMPARE(store()->setting<int>(id), 2);
}

void tst_HbDataStoreSettings::typedSettings()
{
    store()->setSetting(HbSetting::LANGUAGE, "de");
    store()->setSetting(HbSetting::ALLOW_EXIT, false);
    store()->setSetting(HbSetting::TIPS, int(HbSettingTip::ERGONOMICS | HbSettingTip::FAMILY));
    store()->setSetting(HbSetting::HOTKEY, QVariant(QStringLiteral("F9")));
    m_clock->advance(HbSettingRecord::kExpiryMs);

    QCOMPARE(store()->setting<QString>(HbSetting::LANGUAGE), QStringLiteral("de"));
    QCOMPARE(store()->setting<bool>(HbSetting::ALLOW_EXIT), false);
    QCOMPARE(store()->setting<bool>(HbSetting::SHOW_TIPS), true);
    QCOMPARE(store()->setting<HbSettingTip::Options>(HbSetting::TIPS),
             HbSettingTip::Options(HbSettingTip::ERGONOMICS | HbSettingTip::FAMILY));
    QCOMPARE(store()->setting<QVariant>(HbSetting::HOTKEY), QVariant(QStringLiteral("F9")));
    QCOMPARE(store()->setting<int>(HbSetting::HOTKEY), 0);
}

void tst_HbDataStoreSettings::valueLines()
{
    QVERIFY(putSetting(HbSetting::LANGUAGE, QString(""), false, QByteArray()));
    store()->setting<int>(HbSetting::THEME);
    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 30);
    store()->setting<QString>(HbSetting::LANGUAGE);
    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("Get Setting THEME => 1")));
    QVERIFY(log.contains(QStringLiteral("Set Setting SYNCHRONIZE_INTERVAL => 30")));
    QVERIFY(log.contains(QStringLiteral("Get Setting LANGUAGE =>")));   // trimmed

    // Nothing is built or written above the level.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_log.mark();
    store()->setting<int>(HbSetting::THEME);
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    QVERIFY(messages().filter(QStringLiteral("Get Setting")).isEmpty());
}

void tst_HbDataStoreSettings::addressValueLines_data()
{
    QTest::addColumn<bool>("setting");   // else a current-state entry
    QTest::addColumn<int>("id");

    for (const HbSetting::Flag id : {HbSetting::SYNCHRONIZE_URL, HbSetting::SUPPORT_URL})
        QTest::addRow("setting %s", qPrintable(HbSetting::toString(id))) << true << int(id);
    for (const HbCurrentState::Flag id : {HbCurrentState::SERVER_URL, HbCurrentState::CONFIGURATION_SETTINGS_URL,
                                          HbCurrentState::BREAK_SETTINGS_URL, HbCurrentState::SIT_STAND_SETTINGS_URL,
                                          HbCurrentState::UPDATE_URL})
        QTest::addRow("current state %s", qPrintable(HbCurrentState::toString(id))) << false << int(id);
}

// An address may carry user info, or a token in its query or fragment: kept whole, it is
// logged only as every log line shows addresses, at the most verbose level too.
void tst_HbDataStoreSettings::addressValueLines()
{
    QFETCH(bool, setting);
    QFETCH(int, id);
    const QString written = QStringLiteral("https://keeper:pw-secret@cloud.example/api/?key=q-secret#f-secret");
    QCOMPARE(HbLogger_::instance()->level(), int(HbLogLevel::TRACE));

    QString read;
    QString key;
    if (setting) {
        store()->setSetting(HbSetting::Flag(id), written);
        read = store()->setting<QString>(HbSetting::Flag(id));
        key = QStringLiteral("Setting ") + HbSetting::toString(id);
    } else {
        store()->setCurrentState(HbCurrentState::Flag(id), written);
        read = store()->currentState<QString>(HbCurrentState::Flag(id));
        key = QStringLiteral("CurrentState ") + HbCurrentState::toString(id);
    }

    QVERIFY2(read.startsWith(written), qPrintable(read));
    const QStringList log = messages();
    for (const QString &verb : {QStringLiteral("Set"), QStringLiteral("Get")}) {
        const QString line = QStringLiteral("%1 %2 => https://cloud.example/api/").arg(verb, key);
        QVERIFY2(log.contains(line), qPrintable(line + QLatin1Char('\n') + log.join(QLatin1Char('\n'))));
    }
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(QLatin1String("secret")) && !line.contains(QLatin1String("keeper")), qPrintable(line));
}

// ---------------------------------------------------------------------------------------
// Current state

void tst_HbDataStoreSettings::missingCurrentStateReadsEmpty()
{
    const auto id = HbCurrentState::SIT_STAND_TAKING_HELP_DISPLAY;
    QVERIFY(exec(QStringLiteral("DELETE FROM CurrentState WHERE Id = :id"), byId(id)));
    const int count = value(QStringLiteral("SELECT COUNT(*) FROM CurrentState")).toInt();
    m_log.mark();

    QCOMPARE(store()->currentState<bool>(id), false);
    QCOMPARE(store()->currentState<int>(id), 0);
    QCOMPARE(store()->currentState<QString>(id), QString());
    QCOMPARE(store()->currentState<QByteArray>(id), QByteArray());
    QVERIFY(!store()->currentState<QDate>(id).isValid());
    QVERIFY(!store()->currentState<QDateTime>(id).isValid());
    const QSharedPointer<HbCurrentStateRecord> record = store()->loadCurrentState(id);
    QCOMPARE(record->id(), int(id));
    QCOMPARE(record->name(), QStringLiteral(""));
    QVERIFY(!record->value().isValid());

    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("HbDataStore_::currentState ()")));
    QVERIFY(log.contains(QStringLiteral("HbDataStore_::loadCurrentState ()")));
    QCOMPARE(log.filter(kSelectState).size(), 2);   // the first read, and the direct load
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM CurrentState")).toInt(), count);

    QVERIFY(store()->cachedCurrentState(id));
    m_clock->advance(HbCurrentStateRecord::kExpiryMs);
    QVERIFY(!store()->cachedCurrentState(id));
}

void tst_HbDataStoreSettings::currentStateRoundTrip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("written");

    QTest::newRow("bool") << int(HbCurrentState::ENABLED) << QVariant(true);
    QTest::newRow("bool false") << int(HbCurrentState::APP_FIRST_RUN) << QVariant(false);
    QTest::newRow("int") << int(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS) << QVariant(3);
    QTest::newRow("unsigned") << int(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY) << QVariant(28u);
    QTest::newRow("bytes") << int(HbCurrentState::STATE_MACHINES_DATA) << QVariant(QByteArray("{\"a\": [1, 2]}"));
    QTest::newRow("date") << int(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE) << QVariant(QDate(2025, 5, 6));
    QTest::newRow("date-time") << int(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP)
                               << QVariant(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12, 345)));
    QTest::newRow("text") << int(HbCurrentState::USER_EMAIL) << QVariant(QStringLiteral("ada@example.org"));
}

void tst_HbDataStoreSettings::currentStateRoundTrip()
{
    QFETCH(int, id);
    QFETCH(QVariant, written);

    const auto flag = HbCurrentState::Flag(id);
    const int changes = changeRowCount();
    setState(flag, written);
    QCOMPARE(changeRowCount(), changes);
    QCOMPARE(store()->cachedCurrentState(id)->name(), HbCurrentState::toString(id));
    for (int pass = 0; pass < 2; ++pass) {
        QVariant read = store()->currentState(flag);
        QVERIFY(read.convert(written.metaType()));
        QCOMPARE(read, written);
        m_clock->advance(HbCurrentStateRecord::kExpiryMs);   // the second pass reads the file
    }
}

void tst_HbDataStoreSettings::serverAddress_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("without slash") << "https://cloud.example/api" << "https://cloud.example/api/";
    QTest::newRow("with slash") << "https://cloud.example/" << "https://cloud.example/";
    QTest::newRow("nothing") << "" << "";
}

void tst_HbDataStoreSettings::serverAddress()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    store()->setCurrentState(HbCurrentState::SERVER_URL, written);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::SERVER_URL), read);
    QCOMPARE(stateValue(HbCurrentState::SERVER_URL).toString(), read);
    m_clock->advance(HbCurrentStateRecord::kExpiryMs);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::SERVER_URL), read);
}

// ---------------------------------------------------------------------------------------
// Caches

void tst_HbDataStoreSettings::cachesExpire()
{
    QVERIFY(putState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL_SHOW)));
    m_log.mark();

    QCOMPARE(store()->setting<int>(HbSetting::THEME), 1);
    QCOMPARE(store()->currentState<HbModuleAttribute::Options>(HbCurrentState::MODULE_ATTRIBUTES),
             HbModuleAttribute::Options(HbModuleAttribute::ALL_SHOW));
    m_clock->advance(5000);
    QCOMPARE(store()->setting<int>(HbSetting::THEME), 1);
    QCOMPARE(store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES), int(HbModuleAttribute::ALL_SHOW));
    QCOMPARE(messages().filter(kSelectSetting).size(), 1);
    QCOMPARE(messages().filter(kSelectState).size(), 1);

    // Changed in the file: the cache answers until 7500 ms after the last use.
    QVERIFY(putSetting(HbSetting::THEME, QStringLiteral("2"), true, QByteArray()));
    QVERIFY(putState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL)));
    m_clock->advance(7499);
    QCOMPARE(store()->setting<int>(HbSetting::THEME), 1);
    QCOMPARE(store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES), int(HbModuleAttribute::ALL_SHOW));
    m_clock->advance(7499);
    QVERIFY(store()->cachedSetting(HbSetting::THEME));
    QVERIFY(store()->cachedCurrentState(HbCurrentState::MODULE_ATTRIBUTES));
    m_clock->advance(1);
    QVERIFY(!store()->cachedSetting(HbSetting::THEME));
    QVERIFY(!store()->cachedCurrentState(HbCurrentState::MODULE_ATTRIBUTES));

    QCOMPARE(store()->setting<int>(HbSetting::THEME), 2);
    QCOMPARE(store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES), int(HbModuleAttribute::ALL));
    QCOMPARE(messages().filter(kSelectSetting).size(), 2);
    QCOMPARE(messages().filter(kSelectState).size(), 2);
}

// The store drops a record from inside the record's own timeout signal; the record must
// live until that signal has returned.
void tst_HbDataStoreSettings::recordOutlivesItsExpirySignal()
{
    store()->setting<int>(HbSetting::THEME);
    store()->currentState<bool>(HbCurrentState::ENABLED);
    QPointer<HbSettingRecord> setting = store()->cachedSetting(HbSetting::THEME).data();
    QPointer<HbCurrentStateRecord> state = store()->cachedCurrentState(HbCurrentState::ENABLED).data();
    QVERIFY(setting && state);

    // Connected after the store: runs once the store has dropped the record.
    int settingProbes = 0;
    int stateProbes = 0;
    connect(setting.data(), &HbSettingRecord::recordTimeout, this, [&](int id) {
        ++settingProbes;
        QVERIFY(!store()->cachedSetting(id));
        QVERIFY(setting);
        QCOMPARE(setting->id(), id);
    });
    connect(state.data(), &HbCurrentStateRecord::recordTimeout, this, [&](int id) {
        ++stateProbes;
        QVERIFY(!store()->cachedCurrentState(id));
        QVERIFY(state);
        QCOMPARE(state->id(), id);
    });
    m_clock->advance(HbSettingRecord::kExpiryMs);
    QCOMPARE(settingProbes, 1);
    QCOMPARE(stateProbes, 1);
    // Released once the event loop has run the deferred release.
    QVERIFY(!setting);
    QVERIFY(!state);
}

// A read that fails is not a missing row: the default serves the read but is neither cached
// nor inserted, so the organisation's metadata in the row survives.
void tst_HbDataStoreSettings::failedReadIsNotAMissingRow()
{
    const auto id = HbSetting::SYNCHRONIZE_INTERVAL;
    const QByteArray policy(R"({"Locked": true, "Value": 30, "Min": 1, "Max": 720})");
    QVERIFY(putSetting(id, QStringLiteral("30"), false, policy));
    QVERIFY(putState(HbCurrentState::USER_EMAIL, QStringLiteral("ada@example.org")));
    {
        test::ScratchDatabase other(filePath(), false);
        QVERIFY2(other.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(other.lastError()));
        m_log.mark();

        QCOMPARE(store()->setting<int>(id), 15);
        QVERIFY(!store()->cachedSetting(id));
        QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_EMAIL), QString());
        QVERIFY(!store()->cachedCurrentState(HbCurrentState::USER_EMAIL));
        const QStringList log = messages();
        QVERIFY(log.contains(QStringLiteral("Setting SYNCHRONIZE_INTERVAL could not be read; its default applies "
                                            "until it can be.")));
        QVERIFY(log.filter(QStringLiteral("INSERT INTO")).isEmpty());
        QVERIFY(log.filter(QStringLiteral("Verification failed")).isEmpty());
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }

    // The file answers again: the row, its policy and its value are all still there.
    QCOMPARE(store()->setting<int>(id), 30);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_EMAIL), QStringLiteral("ada@example.org"));
    store()->setSetting(id, 60);
    QCOMPARE(store()->setting<int>(id), 30);
    const QVariantList row = settingRow(id);
    QCOMPARE(row.value(2).toString(), QStringLiteral("30"));
    HbSettingRecordMetadata stored;
    stored.fromJson(row.value(4).toByteArray());
    QVERIFY(stored.isLocked());
    QCOMPARE(stored.value(), QVariant(30));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Settings WHERE Id = :id"), byId(id)).toInt(), 1);
}

// ---------------------------------------------------------------------------------------
// Tokens

void tst_HbDataStoreSettings::tokenIsStoredProtected_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("access token") << int(HbCurrentState::ACCESS_TOKEN);
    QTest::newRow("refresh token") << int(HbCurrentState::REFRESH_TOKEN);
    QTest::newRow("oauth access token") << int(HbCurrentState::OAUTH_ACCESS_TOKEN);
}

void tst_HbDataStoreSettings::tokenIsStoredProtected()
{
    QFETCH(int, id);
    const auto flag = HbCurrentState::Flag(id);
    const QString key = HbCurrentState::toString(id);

    store()->setCurrentState(flag, kToken);
    QCOMPARE(store()->currentState<QString>(flag), kToken);
    const QString stored = stateValue(id).toString();
    QVERIFY(HbDataProtection::isProtected(stored));
    QVERIFY(!stored.contains(kToken));

    m_clock->advance(HbCurrentStateRecord::kExpiryMs);
    QCOMPARE(store()->currentState<QString>(flag), kToken);

    const QStringList log = messages();
    QVERIFY(log.contains(QStringLiteral("Set CurrentState %1 => %2").arg(key, kMask)));
    QVERIFY(log.contains(QStringLiteral("Get CurrentState %1 => %2").arg(key, kMask)));
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(kToken) && !line.contains(stored), qPrintable(line));

    store()->close();
    QVERIFY(!QFile::exists(filePath() + QStringLiteral("-journal")));
    const QByteArray bytes = fileBytes();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains(kToken.toUtf8()));
}

// Upgrade 27 copies the old sync token into the current state in clear: it still reads, and
// from its first read on only its protected form is in the file.
void tst_HbDataStoreSettings::clearTokenFromOlderSchema()
{
    store()->close();
    {
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(26));
        QVERIFY(file.exec(QStringLiteral("UPDATE SyncSettings SET Token = :token"), {{QStringLiteral(":token"), kToken}}));
    }
    QVERIFY(fileBytes().contains(kToken.toUtf8()));
    m_log.mark();

    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kToken);
    QVERIFY(messages().contains(QStringLiteral("CurrentState ACCESS_TOKEN was stored unprotected and is now protected.")));
    QVERIFY(HbDataProtection::isProtected(stateValue(HbCurrentState::ACCESS_TOKEN).toString()));
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(kToken), qPrintable(line));

    store()->close();
    QVERIFY(!fileBytes().contains(kToken.toUtf8()));
    m_clock->advance(HbCurrentStateRecord::kExpiryMs);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kToken);
}

// The upgrade that moves the token protects it before the file is used for anything else:
// a run that never reads the token leaves no clear copy either.
void tst_HbDataStoreSettings::upgradeProtectsTokensAtOnce()
{
    store()->close();
    {
        test::ScratchDatabase file(filePath());
        QVERIFY(file.buildTo(26));
        QVERIFY(file.exec(QStringLiteral("UPDATE SyncSettings SET Token = :token"), {{QStringLiteral(":token"), kToken}}));
    }
    m_log.mark();

    QCOMPARE(store()->countRecords<HbSettingRecord>(QString()), 63);
    QVERIFY(messages().contains(QStringLiteral("CurrentState ACCESS_TOKEN was stored unprotected and is now protected.")));
    store()->close();
    QVERIFY(!fileBytes().contains(kToken.toUtf8()));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kToken);
}

void tst_HbDataStoreSettings::clearTokenInCurrentSchema()
{
    QVERIFY(putState(HbCurrentState::REFRESH_TOKEN, kToken));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kToken);
    QVERIFY(HbDataProtection::isProtected(stateValue(HbCurrentState::REFRESH_TOKEN).toString()));
    QCOMPARE(value(QStringLiteral("SELECT Name FROM CurrentState WHERE Id = :id"), byId(HbCurrentState::REFRESH_TOKEN))
                 .toString(),
             QStringLiteral("REFRESH_TOKEN"));
    store()->close();
    QVERIFY(!fileBytes().contains(kToken.toUtf8()));
}

// Without protection the token is not written at all, never in clear.
void tst_HbDataStoreSettings::failedProtectionKeepsOldRow()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kToken);
    const QString before = stateValue(HbCurrentState::ACCESS_TOKEN).toString();

    auto keyStore = std::make_unique<HbMemoryKeyStore>();
    keyStore->setAvailable(false);
    HbDataProtection broken(std::move(keyStore));
    store()->setDataProtection(&broken);
    m_log.mark();
    const QString newToken = QStringLiteral("a-newer-token-that-must-stay-hidden");
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, newToken);

    QCOMPARE(stateValue(HbCurrentState::ACCESS_TOKEN).toString(), before);
    const QStringList log = messages();
    QVERIFY(!log.filter(QStringLiteral("Set CurrentState ACCESS_TOKEN failed => the value could not be protected")).isEmpty());
    QVERIFY(log.filter(QStringLiteral("Execute SQL query")).isEmpty());
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(newToken), qPrintable(line));

    store()->setDataProtection(m_protection.get());
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kToken);
    store()->close();
    QVERIFY(!fileBytes().contains(newToken.toUtf8()));
}

// A value protected with another key cannot be read back: it reads empty, and is logged
// without its content.
void tst_HbDataStoreSettings::unreadableTokenReadsEmpty()
{
    HbDataProtection other(std::make_unique<HbMemoryKeyStore>(QByteArray(HbDataProtection::kKeySize, 'o')));
    QString foreign;
    QVERIFY(other.protect(kToken, &foreign));
    QVERIFY(putState(HbCurrentState::ACCESS_TOKEN, foreign));
    m_log.mark();

    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), QString());
    QVERIFY(!messages().filter(QStringLiteral("Get CurrentState ACCESS_TOKEN failed")).isEmpty());
    for (const QString &line : m_log.newLines())
        QVERIFY2(!line.contains(kToken) && !line.contains(foreign), qPrintable(line));
    // Left as it is: not taken for a clear value and protected a second time.
    QCOMPARE(stateValue(HbCurrentState::ACCESS_TOKEN).toString(), foreign);
}

void tst_HbDataStoreSettings::emptyTokenClears()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kToken);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), QString());
    QCOMPARE(stateValue(HbCurrentState::ACCESS_TOKEN).toString(), QString());
    m_clock->advance(HbCurrentStateRecord::kExpiryMs);
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbDataStoreSettings)
#include "tst_HbDataStoreSettings.moc"
