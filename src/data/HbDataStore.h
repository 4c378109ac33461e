// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbCategoryRatings.h"
#include "data/HbDataStoreDataRecord.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingRecordMetadata.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <type_traits>

class HbCurrentStateRecord;
class HbDataProtection;
class HbSettingRecord;
class HbSignal;
class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class QSqlRecord;

// A list of records as a query returns it: never null, empty when nothing was read.
template<class T>
using HbRecordList = QSharedPointer<QList<QSharedPointer<T>>>;

namespace detail {
// A stored value as the type a caller asks for, with QVariant's conversions; flag sets go
// through int.
template<class T>
struct HbVariantTo
{
    static T convert(const QVariant &value) { return value.value<T>(); }
};
template<>
struct HbVariantTo<QVariant>
{
    static QVariant convert(const QVariant &value) { return value; }
};
template<class E>
struct HbVariantTo<QFlags<E>>
{
    static QFlags<E> convert(const QVariant &value) { return QFlags<E>::fromInt(value.toInt()); }
};
} // namespace detail

// The local SQLite database file "quillmaren.hbd" in the data folder. It is opened at the
// first statement, created and upgraded to the current schema there, closed 5000 ms after
// the last record statement, and set aside and replaced only when it is plainly damaged.
//
// Record operations are templates over the record classes (HbXxxRecord). Conditions and
// orders are SQL text placed into the statement as given: pass constants with ":Column"
// placeholders and put every value into the bindings, never into the text.
class HbDataStore_ : public QObject
{
    Q_OBJECT
public:
    static HbDataStore_ *instance();
    ~HbDataStore_() override;

    // Lifecycle of the file and its connection
    bool ensureOpen();
    bool open();
    bool create();
    bool upgrade(int version);
    int selectVersion();
    int selectSchemaVersion();
    bool integrityCheck();
    bool verify();
    bool backupAndDelete();
    bool archive();
    void vacuum();
    bool close();
    void restartIdleTimer();

    QString databasePath() const { return m_databasePath; }
    // The path with the user part of the qualified user name replaced by "%user%".
    static QString maskUserName(const QString &path, const QString &qualifiedUserName);

    // This computer's row in DeviceIds
    void loadDeviceId();
    int deviceId() const { return m_deviceId; }
    // The DeviceIds id of the name; when there is none, a new row numbered after the highest
    // id (taken in the statement that writes the row) and described by this computer's device
    // information. Every writer of DeviceIds numbers its rows through this. 0 when neither
    // worked.
    int findOrAddDeviceId(const QString &name);

    // The wellbeing ratings in CategoryRatings
    // New ratings, filled and valid when the table's first row could be read. Never null.
    QSharedPointer<HbCategoryRatings> loadCategoryRatings();
    // Replaces the table's row with the ratings in one transaction, so a failed write keeps
    // the old row. valid becomes whether the row was written; a failed delete leaves it alone.
    void saveCategoryRatings(const QSharedPointer<HbCategoryRatings> &ratings);

    // Settings: the value after the metadata rules, as bool, int, QString, QVariant or a
    // flag set. A setter writes its row at once and records a real change in SettingChanges.
    template<class T = QVariant>
    T setting(HbSetting::Flag id);
    void setSetting(HbSetting::Flag id, const char *value);
    void setSetting(HbSetting::Flag id, int value);
    void setSetting(HbSetting::Flag id, bool value);
    void setSetting(HbSetting::Flag id, const QString &value);
    void setSetting(HbSetting::Flag id, const QVariant &value);
    void setSetting(HbSetting::Flag id, unsigned int value);
    HbSettingRecordMetadata settingMetadata(HbSetting::Flag id);
    void setSettingMetadata(HbSetting::Flag id, const HbSettingRecordMetadata &metadata);

    // Current state: as bool, int, a flag set, QByteArray, QDate, QDateTime or QString; a
    // value without row reads empty. The token entries are stored protected.
    template<class T = QVariant>
    T currentState(HbCurrentState::Flag id);
    void setCurrentState(HbCurrentState::Flag id, const char *value);
    void setCurrentState(HbCurrentState::Flag id, const QByteArray &value);
    void setCurrentState(HbCurrentState::Flag id, const QDate &value);
    void setCurrentState(HbCurrentState::Flag id, const QDateTime &value);
    void setCurrentState(HbCurrentState::Flag id, const QString &value);
    void setCurrentState(HbCurrentState::Flag id, int value);
    void setCurrentState(HbCurrentState::Flag id, bool value);
    void setCurrentState(HbCurrentState::Flag id, unsigned int value);

    // The row of the id, or a new default row (inserted) when there is none.
    QSharedPointer<HbSettingRecord> loadSetting(HbSetting::Flag id);
    // The row of the id, or an empty record carrying the id (nothing written).
    QSharedPointer<HbCurrentStateRecord> loadCurrentState(HbCurrentState::Flag id);
    // Writes one SettingChanges row for this device.
    void settingChanged(HbSetting::Flag id, const QVariant &oldValue, const QVariant &newValue);

    // The cached record of an id, or null; touches neither the cache nor the file.
    QSharedPointer<HbSettingRecord> cachedSetting(int id) const;
    QSharedPointer<HbCurrentStateRecord> cachedCurrentState(int id) const;

    // What protects the token entries; null restores the process's own. Not owned.
    void setDataProtection(HbDataProtection *protection);

    // Records
    template<class T>
    static QSharedPointer<T> createRecord();
    template<class T>
    int countRecords(const QString &condition, const QVariantMap &bindings = {});
    template<class T>
    QSharedPointer<T> selectRecord(const QString &condition, const QVariantMap &bindings = {});
    template<class T>
    HbRecordList<T> selectRecords(const QString &condition, const QVariantMap &bindings = {},
                                  const QString &order = QString());
    template<class T>
    HbRecordList<T> selectRecordsSql(const QString &sql, const QVariantMap &bindings = {});
    template<class T>
    void deleteRecords(const QString &condition, const QVariantMap &bindings = {});
    template<class T>
    void insertRecord(const QSharedPointer<T> &record);
    template<class T>
    void updateRecord(const QSharedPointer<T> &record);
    template<class T>
    void upsertRecord(const QSharedPointer<T> &record);
    // Deletes the rows that match and inserts the record, in one transaction: when the
    // insert fails the old rows stay.
    template<class T>
    void replaceRecord(const QString &condition, const QVariantMap &bindings, const QSharedPointer<T> &record);

    // Runs the work in one transaction: commits when it returns true, otherwise rolls back.
    // Nested calls join the outer transaction. All or nothing: once a statement in it fails,
    // the statements after it are not run and the transaction is rolled back. False when the
    // store cannot be opened or the transaction was not committed.
    bool transaction(const std::function<bool()> &work);

    // Statement texts (no connection, no logging)
    static QString insertSql(const QString &table, const QVariantMap &bindings);
    static QString updateSql(const QString &table, const QVariantMap &bindings);
    static QString upsertSql(const QString &table, const QString &conflictTarget, const QVariantMap &bindings);

    // A query on the named connection, prepared and with every value bound; not executed.
    QSharedPointer<QSqlQuery> prepareQuery(const QString &connectionName, const QString &sql,
                                           const QVariantMap &bindings = {}) const;

    static void logError(const QString &text);
    static void logVerbose(const QString &text);
    static void logTrace(const QString &text);

public slots:
    void onTimeout();
    void onSettingRecordTimeout(int id);
    void onCurrentStateRecordTimeout(int id);

private:
    // What a check found out about the file.
    enum class Finding { Healthy, Damaged, Unknown };

    HbDataStore_();

    QSqlDatabase connection(bool reopen = true) const;
    QSqlDatabase addOrFetchConnection() const;
    bool fileExists() const;
    QString maskedPath(const QString &path) const;

    // True, with a log line, inside a transaction that a statement failed: nothing more runs.
    bool skipInFailedTransaction(const QString &sql);
    // One record statement: logs it, runs it, lets the caller judge and read the result,
    // reports a failure with the failure text and verifies the file, restarts the idle timer.
    bool runStatement(const QString &sql, const QVariantMap &bindings, const QString &failureText,
                      const QString &table, const std::function<bool(QSqlQuery &)> &judge = nullptr);
    // Runs verify now, or once the open transaction has ended.
    void verifyAfterFailure();

    bool runScript(QSqlDatabase &db, const QStringList &statements, bool logStatement);
    void restrictFilesToOwner();
    // The tables of the open file; nothing when they cannot be read.
    std::optional<QStringList> tableNames(QSqlError *error);
    // Protects the tokens that an upgrade may have left in clear.
    void protectClearTokens();
    int readPragma(const QString &pragma, QSqlError *error);
    Finding checkIntegrity(QSqlError *error);
    bool replaceDamagedFile();
    bool keepFile(const QString &masked, const QSqlError &error);
    std::optional<int> findDeviceId(const QString &name, bool *failed);

    // Typed access: the non-template halves.
    QVariant settingValue(HbSetting::Flag id);
    void storeSetting(HbSetting::Flag id, const QVariant &value);
    QVariant currentStateValue(HbCurrentState::Flag id);
    void storeCurrentState(HbCurrentState::Flag id, const QVariant &value);
    // The cached record, else one read (and cached when the read worked). *readFailed tells
    // that the file could not be read: the record is then a stand-in that is not cached.
    QSharedPointer<HbSettingRecord> settingRecord(HbSetting::Flag id, bool *readFailed = nullptr);
    QSharedPointer<HbCurrentStateRecord> currentStateRecord(HbCurrentState::Flag id, bool *readFailed = nullptr);
    QSharedPointer<HbSettingRecord> readSetting(HbSetting::Flag id, bool *readFailed);
    QSharedPointer<HbCurrentStateRecord> readCurrentState(HbCurrentState::Flag id, bool *readFailed);
    // The first row that matches, or null; *failed when the statement failed.
    template<class T>
    QSharedPointer<T> selectFirst(const QString &condition, const QVariantMap &bindings, bool *failed);
    void protectStoredToken(const QSharedPointer<HbCurrentStateRecord> &record);
    HbDataProtection *protection() const;
    // How a value line shows a value: a token masked, an address as every log line shows one.
    enum class Shown { Whole, Masked, AsAddress };
    static Shown shownAs(HbSetting::Flag id);
    static Shown shownAs(HbCurrentState::Flag id);
    void logValue(const QString &format, const QString &key, const QVariant &value, Shown shown) const;

    // The non-template halves of the record operations.
    static QVariantMap bindRecord(const QObject *record, const QStringList &fields);
    static void loadRecord(HbDataStoreDataRecord *record, const QStringList &fields, const QSqlRecord &row);
    int countRows(const QString &table, const QString &condition, const QVariantMap &bindings);
    bool selectRows(const QString &table, const QStringList &fields, const QString &sql, const QVariantMap &bindings,
                    const std::function<HbDataStoreDataRecord *()> &newRecord);
    QString selectSql(const QString &table, const QString &condition, const QString &order) const;
    bool deleteRows(const QString &table, const QString &condition, const QVariantMap &bindings);
    bool insertRow(const QString &table, const QStringList &fields, HbDataStoreDataRecord *record);
    bool updateRow(const QString &table, const QStringList &keys, const QStringList &fields,
                   HbDataStoreDataRecord *record);
    bool upsertRow(const QString &table, const QStringList &keys, const QStringList &fields,
                   HbDataStoreDataRecord *record);

    QString m_databasePath;               // data folder + "quillmaren.hbd"; also the connection name
    HbSignal *m_idleTimer = nullptr;      // closes the connection after the last statement
    int m_deviceId = 0;                   // this computer's DeviceIds row, once loaded
    bool m_schemaReady = false;           // the open connection's file has the current schema
    bool m_filesRestricted = false;       // files an earlier version left open were closed
    bool m_tokensChecked = false;         // tokens left in clear were looked for in this process
    bool m_verifying = false;             // verify is running: open must not start another
    // A statement failed inside the open transaction: nothing more runs in it, it is rolled
    // back, and the file is verified after it.
    bool m_verifyPending = false;
    int m_transactionDepth = 0;           // transaction() calls in progress
    QMap<int, QSharedPointer<HbSettingRecord>> m_settings;            // settings cache, by id
    QMap<int, QSharedPointer<HbCurrentStateRecord>> m_currentStates;  // current-state cache, by id
    HbDataProtection *m_protection = nullptr;                         // null: the process's own
};

template<class T>
T HbDataStore_::setting(HbSetting::Flag id)
{
    return detail::HbVariantTo<T>::convert(settingValue(id));
}

template<class T>
T HbDataStore_::currentState(HbCurrentState::Flag id)
{
    return detail::HbVariantTo<T>::convert(currentStateValue(id));
}

template<class T>
QSharedPointer<T> HbDataStore_::selectFirst(const QString &condition, const QVariantMap &bindings, bool *failed)
{
    logTrace(QStringLiteral("HbDataStore_::selectRecords ()"));
    QList<QSharedPointer<T>> records;
    const auto newRecord = [&records]() -> HbDataStoreDataRecord * {
        records.append(createRecord<T>());
        return records.constLast().data();
    };
    *failed = !selectRows(T::tableName, T::fields, selectSql(T::tableName, condition, QString()), bindings, newRecord);
    return *failed || records.isEmpty() ? QSharedPointer<T>() : records.constFirst();
}

template<class T>
QSharedPointer<T> HbDataStore_::createRecord()
{
    static_assert(std::is_base_of_v<HbDataStoreDataRecord, T>, "records derive from HbDataStoreDataRecord");
    return QSharedPointer<T>(new T);
}

template<class T>
int HbDataStore_::countRecords(const QString &condition, const QVariantMap &bindings)
{
    return countRows(T::tableName, condition, bindings);
}

template<class T>
QSharedPointer<T> HbDataStore_::selectRecord(const QString &condition, const QVariantMap &bindings)
{
    const HbRecordList<T> records = selectRecords<T>(condition, bindings, QString());
    return records->isEmpty() ? createRecord<T>() : records->first();
}

template<class T>
HbRecordList<T> HbDataStore_::selectRecords(const QString &condition, const QVariantMap &bindings,
                                            const QString &order)
{
    logTrace(QStringLiteral("HbDataStore_::selectRecords ()"));
    return selectRecordsSql<T>(selectSql(T::tableName, condition, order), bindings);
}

template<class T>
HbRecordList<T> HbDataStore_::selectRecordsSql(const QString &sql, const QVariantMap &bindings)
{
    auto records = HbRecordList<T>::create();
    const auto newRecord = [&records]() -> HbDataStoreDataRecord * {
        const QSharedPointer<T> record = createRecord<T>();
        records->append(record);
        return record.data();
    };
    if (!selectRows(T::tableName, T::fields, sql, bindings, newRecord))
        records->clear();
    return records;
}

template<class T>
void HbDataStore_::deleteRecords(const QString &condition, const QVariantMap &bindings)
{
    deleteRows(T::tableName, condition, bindings);
}

template<class T>
void HbDataStore_::insertRecord(const QSharedPointer<T> &record)
{
    if (record)
        insertRow(T::tableName, T::fields, record.data());
}

template<class T>
void HbDataStore_::updateRecord(const QSharedPointer<T> &record)
{
    if (record)
        updateRow(T::tableName, T::primaryKeys, T::fields, record.data());
}

template<class T>
void HbDataStore_::upsertRecord(const QSharedPointer<T> &record)
{
    if (record)
        upsertRow(T::tableName, T::primaryKeys, T::fields, record.data());
}

template<class T>
void HbDataStore_::replaceRecord(const QString &condition, const QVariantMap &bindings,
                                 const QSharedPointer<T> &record)
{
    if (!record)
        return;
    const bool replaced = transaction([&] {
        return deleteRows(T::tableName, condition, bindings) && insertRow(T::tableName, T::fields, record.data());
    });
    if (!replaced)
        record->valid = false;
}
