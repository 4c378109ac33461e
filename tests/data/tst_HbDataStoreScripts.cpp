// SPDX-License-Identifier: MIT
#include "ScratchDatabase.h"
#include "common/TemporaryProfile.h"
#include "core/HbHelpers.h"
#include "data/HbDataStoreScripts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Runs the embedded SQL scripts of the data store on scratch SQLite files and compares the result
// with schemas and rows written out by hand. The constants in the unnamed namespace say what a new
// file must hold. The upgrade tests build a file of an older version, seed it with values, run the
// remaining scripts and read the values back, and upgradeFromVersion() also compares the schema
// with that of a freshly built file. initTestCase() has to come first, because it registers the
// resources and creates the folder that the scratch files go into.
QStringList zeros(const QStringList &names)
{
    // The suffix has to match the text ScratchDatabase::columns() gives for such a column, so
    // "Keystrokes" becomes "Keystrokes INTEGER NOT NULL DEFAULT 0". The order of the names is
    // kept, because the column lists are compared element by element.
    QStringList columns;
    for (const QString &name : names)
        columns.append(name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0"));
    return columns;
}

// Both texts follow the form "column -> table(column)" that ScratchDatabase::references() is
// compared with. Where a table has both, the tests list the application before the device, and
// that order counts in the comparison of the lists.
const QString kDeviceRef = QStringLiteral("DeviceId -> DeviceIds(Id)");
const QString kApplicationRef = QStringLiteral("ApplicationId -> ComputerUseApplications(Id)");

// The first five columns of the tables that record a period of use. ComputerUse has just these;
// KeyboardUse, KeyboardUseDynamic and MouseUse add a Data column at the end. A change here
// therefore alters the expectation for four tables at once.
const QStringList kPeriodColumns = {
    QStringLiteral("DateStart TEXT NOT NULL"), QStringLiteral("DateStop TEXT NOT NULL"),
    QStringLiteral("DeviceId INTEGER NOT NULL"), QStringLiteral("DeskPosition INTEGER NOT NULL"),
    QStringLiteral("ApplicationId INTEGER NOT NULL")};
// Sixteen counters shared by ComputerDailyUsage and ComputerApplicationDailyUsage, in column
// order. Each table appends its own trailing counters before zeros() adds the type, so a name
// inserted here moves every later column in both expectations.
const QStringList kDailyCounters = {
    QStringLiteral("ComputerUseStatic"), QStringLiteral("KeyboardUseStatic"), QStringLiteral("KeyboardUseDynamic"),
    QStringLiteral("MouseUseStatic"), QStringLiteral("Keystrokes"), QStringLiteral("TypingSpeed"),
    QStringLiteral("MouseClicksLeft"), QStringLiteral("MouseClicksRight"), QStringLiteral("MouseClicks"),
    QStringLiteral("MouseClicksDouble"), QStringLiteral("MouseDirectionChanges"), QStringLiteral("MouseDownTime"),
    QStringLiteral("MouseKiloPixel"), QStringLiteral("MouseWheelDown"), QStringLiteral("MouseWheelUp"),
    QStringLiteral("MouseWheel")};

// One expected row of Settings. Value is compared as text even where it looks like a number, and
// the initializers of min and max let rows without a range leave them out. A max of 0 is what
// newFileRows() takes as "no metadata", so a setting with a range needs a max other than 0.
struct SettingRow
{
    int id;
    const char *name;
    const char *value;
    int min = 0;   // Min and Max of the metadata; 0 and 0 when there is none
    int max = 0;
};

// Every Settings row of a new file.
const SettingRow kNewSettings[] = {
    {1, "SynchronizeURL", ""},
    {2, "ApplicationDisplayName", "Quillmaren"},
    {3, "SynchronizeInterval", "15", 1, 720},
    {4, "SurveysInterval", "5", 1, 720},
    {5, "OptIn", "1"},
    {6, "TestConnectionBeforeNavigate", "1"},
    {7, "SkipStartupChecks", "0"},
    {8, "AllowQuillmarenHardware", "0"},
    {9, "AutoDeleteDataEnabled", "1"},
    {10, "AutoDeleteDataDays", "180", 1, 365},
    {11, "RequestTimeout", "10", 1, 60},
    {12, "SupportContact", "Quillmaren"},
    {13, "SupportURL", "https://www.quillmaren.com/support/"},
    {14, "ShowTips", "1"},
    {15, "Tips", "39"},
    {16, "Exercises", "63"},
    {17, "ExerciseDisplay", "1"},
    {18, "SuspendInRemoteSession", "1"},
    {19, "SuspendInPresentation", "0"},
    {20, "ThemeSoundEnabled", "1"},
    {21, "BlankScreenEffect", "2"},
    {22, "BlankScreenEffectLevel", "10"},
    {23, "BreaksFrequency", "1"},
    {24, "BreaksEnforcement", "1"},
    {25, "StatusPanelDisplayOptions", "881"},
    {26, "StatusPanelType", "1"},
    {27, "StatusPanelOrientation", "0"},
    {28, "StatusPanelAlwaysOnTop", "1"},
    {29, "StatusPanelOpacity", "100"},
    {30, "FollowSystemTheme", "1"},
    {32, "DisplayStatusPanel", "1"},
    {33, "Language", ""},
    {34, "Theme", "1"},
    {35, "EnableDovetrelRestartWarning", "1"},
    {36, "EnableDovetrelRecordingWarning", "1"},
    {37, "EnableDovetrelRestartAction", "1"},
    {38, "EnableDovetrelRecordingAction", "1"},
    {50, "ONBOARDING_COMPLETED", "0"},
    {52, "NOTIFICATION_SCREEN_POLICY", "2"},
    {53, "USE_NEW_NOTIFICATION_SYSTEM", "1"},
    {300, "SITSTAND_ENABLED", "0"},
    {301, "SittingPosition", "0"},
    {302, "StandingPosition", "0"},
    {303, "SittingDuration", "45"},
    {304, "StandingDuration", "15"},
    {305, "DeskBaseHeight", "0"},
    {306, "DisplayUnit", "1"},
    {307, "TimerMode", "1"},
    {308, "ReminderLevel", "1"},
    {309, "Postpones", "3"},
    {310, "PostponeDuration", "5"},
    {312, "AlwaysIgnoreDeskError", "0"},
    {313, "UserWeight", "70"},
    {316, "ConnectedDesk", "0"},
    {317, "SittingPositionDisplay", "0"},
    {318, "StandingPositionDisplay", "0"},
    {319, "StartPosition", "0"},
    {320, "DisplayDeskHeight", "0"},
    {321, "DeskAutoAdjust", "1"},
    {322, "HotkeyEnabled", "0"},
    {323, "Hotkey", ""},
    {324, "SitStandLanguage", "0"},
    {328, "CUSTOM_SITSTAND_HOTKEYS", ""},
};

// One expected row of CurrentState, which has no Modified or Metadata column and so needs no more
// than these three fields. The rows must be listed by ascending Id, because newFileRows() pairs
// them by position with a query ordered by Id.
struct StateRow
{
    int id;
    const char *name;
    const char *value;
};

// Every CurrentState row of a new file.
const StateRow kNewStates[] = {
    {1, "Enabled", "1"},
    {2, "ModuleAttributes", "63"},
    {3, "BreakAlertsEnabled", "1"},
    {4, "ServerConnection", "0"},
    {5, "StateMachinesData", ""},
    {6, "SurveysData", ""},
    {7, "SitStandConfigurationProgress", "0"},
    {8, "SitStandConfigurationConnectedDesk", "0"},
    {9, "SitStandTakingHelpDisplay", "1"},
    {10, "SitStandWarningHelpDisplayCount", "1"},
    {11, "SitStandDeskAutoAdjustNoticeDisplay", "0"},
    {12, "SitStandStatisticsDaysToDisplay", "0"},
    {13, "Port", "11223"},
    {14, "ConfigurationHash", ""},
    {15, "ServerURL", ""},
    {16, "ConfigurationSettingsURL", ""},
    {17, "BreaksSettingsURL", ""},
    {18, "SitStandSettingsURL", ""},
    {19, "UpdateURL", ""},
    {20, "SettingsStatusData", ""},
    {21, "BreaksPresets", ""},
    {22, "DeviceUseComparisonTimestamp", ""},
    {29, "ACCESS_TOKEN", ""},
    {30, "DEVICE_ID", ""},
    {31, "USER_FIRST_NAME", ""},
    {32, "USER_LAST_NAME", ""},
    {33, "USER_EMAIL", ""},
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test of its own: it fills the table of rows for the slot of the same name, which
// then runs once for each row and reads its values with QFETCH.
class tst_HbDataStoreScripts : public QObject
{
    Q_OBJECT
private slots:
    // Called once, before the first test and before the _data slots, some of which already ask
    // HbDataStoreScripts for its paths and target version.
    void initTestCase();
    // Called after each test function, and in a data-driven one after each row, also when the row
    // has failed.
    void cleanup();

    void scriptsAreEmbedded();
    void splitStatements_data();
    void splitStatements();
    void textsAreSingleQuoted_data();
    void textsAreSingleQuoted();

    void newFileTables();
    void newFileTable_data();
    void newFileTable();
    void newFileRows();

    void upgradeFromVersion_data();
    void upgradeFromVersion();
    void notificationPosition_data();
    void notificationPosition();
    void failedStatementCommitsNothing();

private:
    // Puts a scratch file into the data folder of the current temporary profile. The name is
    // appended without a separator, so this relies on dataFolder() ending in one.
    QString filePath(const QString &name) const
    {
        return test::TemporaryProfile::current()->dataFolder() + name;
    }
};

void tst_HbDataStoreScripts::initTestCase()
{
    HbDataStoreScripts::registerResources();
    // mkpath() also creates missing parent folders and succeeds when the folder is already there.
    // SQLite can create a missing database file, but not the folder it belongs in.
    QDir().mkpath(test::TemporaryProfile::current()->dataFolder());
}

void tst_HbDataStoreScripts::cleanup()
{
    // Tells the profile after every test or row, while Qt Test still holds the result of the one
    // that just ran.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDataStoreScripts::scriptsAreEmbedded()
{
    // A resource that is not registered would show up here as an empty list. Checking this on its
    // own matters because a missing script would otherwise surface only as a confusing schema
    // difference in the later tests. The loop starts at 1, as script n is the one that brings a
    // file from version n - 1 to n.
    QVERIFY(!HbDataStoreScripts::createStatements().isEmpty());
    for (int n = 1; n <= HbDataStoreScripts::kTargetVersion; ++n)
        QVERIFY2(!HbDataStoreScripts::upgradeStatements(n).isEmpty(), qPrintable(QString::number(n)));
    // Version 0 and versions past the target have no script: nothing to run.
    QVERIFY(HbDataStoreScripts::upgradeStatements(0).isEmpty());
    QVERIFY(HbDataStoreScripts::upgradeStatements(HbDataStoreScripts::kTargetVersion + 1).isEmpty());
}

void tst_HbDataStoreScripts::splitStatements_data()
{
    // The rows pin down three rules: the script is cut at semicolons, a piece is kept only when it
    // is longer than ten characters, and countTrimmed decides whether surrounding blanks count
    // towards that length. Kept pieces are returned as they stand in either mode.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("countTrimmed");
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("blank tail dropped") << QStringLiteral("DROP TABLE Abc;\n") << true
                                        << QStringList{QStringLiteral("DROP TABLE Abc")};
    // Trimming affects only the count. The second piece still begins with its line break and two
    // spaces although countTrimmed is true.
    QTest::newRow("pieces stay untrimmed")
        << QStringLiteral("DROP TABLE Abc;\n  DROP TABLE Xyz;") << true
        << QStringList{QStringLiteral("DROP TABLE Abc"), QStringLiteral("\n  DROP TABLE Xyz")};
    // The limit lies between ten and eleven: "0123456789" has ten characters and is dropped,
    // "01234567890" has eleven and is kept.
    QTest::newRow("ten characters skipped") << QStringLiteral("0123456789;01234567890;") << true
                                            << QStringList{QStringLiteral("01234567890")};
    // Two line breaks, three spaces and the six letters of VACUUM make eleven characters, just
    // enough when blanks count. The next row passes the same script with trimming, where only six
    // characters remain and the statement is dropped. A short statement in an upgrade script would
    // thus never run.
    QTest::newRow("create counts blanks") << QStringLiteral("\n\n   VACUUM;") << false
                                          << QStringList{QStringLiteral("\n\n   VACUUM")};
    QTest::newRow("upgrade trims before counting") << QStringLiteral("\n\n   VACUUM;") << true << QStringList();
    QTest::newRow("empty") << QString() << true << QStringList();
}

void tst_HbDataStoreScripts::splitStatements()
{
    QFETCH(QString, script);
    QFETCH(bool, countTrimmed);
    QFETCH(QStringList, statements);

    QCOMPARE(HbDataStoreScripts::splitStatements(script, countTrimmed), statements);
}

void tst_HbDataStoreScripts::textsAreSingleQuoted_data()
{
    // One row for the create script and one for each upgrade script from 1 to the target, so a
    // failure names the script it was found in. A new upgrade script is covered as soon as
    // kTargetVersion is raised.
    QTest::addColumn<QString>("path");
    QTest::newRow("create") << HbDataStoreScripts::createScriptPath();
    for (int n = 1; n <= HbDataStoreScripts::kTargetVersion; ++n)
        QTest::addRow("upgrade %d", n) << HbDataStoreScripts::upgradeScriptPath(n);
}

// A double-quoted text works only while SQLite tolerates it; the scripts must not need that.
void tst_HbDataStoreScripts::textsAreSingleQuoted()
{
    QFETCH(QString, path);

    const QString script = readTextFile(path);
    // Without this check an unreadable or empty script would pass, since the loop below would find
    // nothing to object to.
    QVERIFY(!script.isEmpty());
    // A small scanner with three states: plain SQL, inside a single-quoted text, inside a comment.
    // At most one of the two flags is set at a time. Double quotes count only in plain SQL, so one
    // inside a text, such as the JSON of a metadata value, or inside a comment is accepted.
    bool inText = false;
    bool inComment = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (inComment) {
            inComment = c != QLatin1Char('\n');
        } else if (inText) {
            // A doubled quote needs no case of its own. In 'it''s' the second quote closes the
            // text and the third opens it again at once, so the scanner is back inside the text
            // before the s.
            inText = c != QLatin1Char('\'');
        } else if (c == QLatin1Char('\'')) {
            // Testing for the quote before the dashes does not matter here, but testing inText
            // earlier does: a "--" within a text must not start a comment, or the closing quote
            // would be missed.
            inText = true;
        } else if (c == QLatin1Char('-') && script.mid(i, 2) == QLatin1String("--")) {
            // mid(i, 2) returns a single character at the very end of the script, so a trailing
            // dash compares unequal instead of reading past the end. A lone minus sign stays plain
            // SQL.
            inComment = true;
        } else {
            QVERIFY2(c != QLatin1Char('"'), qPrintable(QStringLiteral("double quote at %1").arg(i)));
        }
    }
    // If the script ended inside a text, the quotes would have been paired wrongly somewhere, and
    // double quotes after that point would have been skipped as part of a text.
    QVERIFY(!inText);
}

void tst_HbDataStoreScripts::newFileTables()
{
    test::ScratchDatabase file(filePath(QStringLiteral("new-tables.hbd")));
    QVERIFY2(file.buildTo(HbDataStoreScripts::kTargetVersion), qPrintable(file.lastError()));

    const QStringList expected = {
        QStringLiteral("BreaksDailyUsage"), QStringLiteral("BreaksUse"), QStringLiteral("CategoryRatings"),
        QStringLiteral("ComputerApplicationDailyUsage"), QStringLiteral("ComputerDailyUsage"),
        QStringLiteral("ComputerUse"), QStringLiteral("ComputerUseApplications"), QStringLiteral("CurrentState"),
        QStringLiteral("DeskUse"), QStringLiteral("DeviceIds"), QStringLiteral("DiagnosticsDailyUsage"),
        QStringLiteral("DiagnosticsUse"), QStringLiteral("DovetrelDaily"), QStringLiteral("DovetrelDailyDates"),
        QStringLiteral("Downloads"), QStringLiteral("GadgetDiagnosticsDailyUsage"),
        QStringLiteral("GadgetInformation"), QStringLiteral("KeyboardUse"), QStringLiteral("KeyboardUseDynamic"),
        QStringLiteral("MouseUse"), QStringLiteral("SettingChanges"), QStringLiteral("Settings"),
        QStringLiteral("SitStandDailyBreaks"), QStringLiteral("SitStandDailyUsage"), QStringLiteral("WidgetGeometry")};
    // The lists are compared in order, so a new table has to be entered at its alphabetical place.
    // It also needs the count below raised and a row of its own in newFileTable_data().
    QCOMPARE(file.tables(), expected);
    QCOMPARE(file.tables().size(), 25);
    // SQLite makes its own indexes for keys and UNIQUE columns, for instance for the Name of
    // DeviceIds. The list is expected to be empty all the same, so it covers only indexes that a
    // script creates by name.
    QCOMPARE(file.namedIndices(), QStringList());
    // Written as a number on purpose of comparison with the script itself: the file is built to
    // kTargetVersion, and this ties both to 32. Raising the target means changing this line and
    // the same check in upgradeFromVersion().
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
}

void tst_HbDataStoreScripts::newFileTable_data()
{
    // The tag of each row is the table name, which newFileTable() reads back to know what to
    // inspect, so it must be spelled as in the script. Each column is given as name, type and
    // constraints, in the order of the table.
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QStringList>("unique");

    // Shortens the many literals below. It captures nothing and expects Latin-1 text, which the
    // ASCII column definitions satisfy.
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    const QStringList dateDevice = {s("Date TEXT NOT NULL"), s("DeviceId INTEGER NOT NULL")};
    const QStringList dateDeviceKey = {s("Date"), s("DeviceId")};
    // DeskPosition and ApplicationId are not part of the key, so a device can have only one row
    // for a given start and stop. Two rows that differ only in the desk position collide, which is
    // the case upgradeFromVersion() prepares with its doubled period.
    const QStringList periodKey = {s("DateStart"), s("DateStop"), s("DeviceId")};

    QTest::newRow("Settings") << QStringList{s("Id INTEGER NOT NULL"), s("Name TEXT NOT NULL"), s("Value TEXT NOT NULL"),
                                             s("Modified INTEGER NOT NULL DEFAULT 0"), s("Metadata TEXT")}
                              << QStringList{s("Id")} << QStringList() << QStringList();
    QTest::newRow("CurrentState") << QStringList{s("Id INTEGER NOT NULL"), s("Name TEXT NOT NULL"), s("Value TEXT")}
                                  << QStringList{s("Id")} << QStringList() << QStringList();
    // The key allows one change per setting, device and moment. Older files could hold two, and
    // the upgrade has to settle for one of them.
    QTest::newRow("SettingChanges") << QStringList{s("Timestamp TEXT NOT NULL"), s("DeviceId INTEGER NOT NULL"),
                                                   s("Setting INTEGER NOT NULL"), s("OldValue TEXT"), s("NewValue TEXT")}
                                    << QStringList{s("Timestamp"), s("DeviceId"), s("Setting")}
                                    << QStringList{kDeviceRef} << QStringList();
    // The only table here with a unique column outside its key: two devices may not share a name,
    // while ComputerUseApplications below puts no such limit on its names.
    QTest::newRow("DeviceIds") << QStringList{s("Id INTEGER NOT NULL"), s("Name TEXT NOT NULL"),
                                              s("Description TEXT NOT NULL DEFAULT ''")}
                               << QStringList{s("Id")} << QStringList() << QStringList{s("Name")};
    QTest::newRow("ComputerUseApplications") << QStringList{s("Id INTEGER NOT NULL"), s("Name TEXT NOT NULL"),
                                                            s("Description TEXT NOT NULL")}
                                             << QStringList{s("Id")} << QStringList() << QStringList();
    QTest::newRow("ComputerUse") << kPeriodColumns << periodKey << QStringList{kApplicationRef, kDeviceRef}
                                 << QStringList();
    for (const char *table : {"KeyboardUse", "KeyboardUseDynamic", "MouseUse"}) {
        QTest::newRow(table) << kPeriodColumns + QStringList{s("Data TEXT NOT NULL DEFAULT ''")} << periodKey
                             << QStringList{kApplicationRef, kDeviceRef} << QStringList();
    }
    QTest::newRow("BreaksUse") << QStringList{s("Timestamp TEXT NOT NULL"), s("DeviceId INTEGER NOT NULL"),
                                              s("BreakType INTEGER NOT NULL"), s("EventType INTEGER NOT NULL")}
                               << QStringList{s("Timestamp"), s("DeviceId")} << QStringList{kDeviceRef}
                               << QStringList();
    // EventType belongs to this key but not to that of BreaksUse. Two desk events of different
    // types can share a timestamp on one device, whereas two break events cannot.
    QTest::newRow("DeskUse") << QStringList{s("Timestamp TEXT NOT NULL"), s("DeviceId INTEGER NOT NULL"),
                                            s("EventType INTEGER NOT NULL"), s("Controller INTEGER NOT NULL"),
                                            s("Method INTEGER NOT NULL"), s("Position INTEGER NOT NULL"),
                                            s("PositionHeight INTEGER NOT NULL")}
                             << QStringList{s("Timestamp"), s("DeviceId"), s("EventType")} << QStringList{kDeviceRef}
                             << QStringList();
    // There is no key, so identical events at the same moment may be stored more than once.
    QTest::newRow("DiagnosticsUse") << QStringList{s("Timestamp TEXT NOT NULL"), s("DeviceId INTEGER NOT NULL"),
                                                   s("EventType INTEGER NOT NULL"), s("Event INTEGER NOT NULL"),
                                                   s("Data TEXT DEFAULT NULL")}
                                    << QStringList() << QStringList{kDeviceRef} << QStringList();
    // The plus operators bind tighter than the stream operator, so the joined lists arrive as one
    // value for the columns. The result is two key columns, two texts, the sixteen shared counters
    // and two more, 22 in all.
    QTest::newRow("ComputerDailyUsage")
        << dateDevice + QStringList{s("DayStart TEXT NOT NULL DEFAULT ''"), s("DayEnd TEXT NOT NULL DEFAULT ''")}
               + zeros(kDailyCounters + QStringList{s("StandbyTime"), s("Synchronized")})
        << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("ComputerApplicationDailyUsage")
        << dateDevice + QStringList{s("ApplicationId INTEGER NOT NULL")} + zeros(kDailyCounters + QStringList{s("Synchronized")})
        << QStringList{s("Date"), s("DeviceId"), s("ApplicationId")} << QStringList{kApplicationRef, kDeviceRef}
        << QStringList();
    QTest::newRow("BreaksDailyUsage")
        << dateDevice
               + zeros({s("MonitorOnly"), s("MicropauseEnabled"), s("MicropauseInterval"), s("MicropauseDuration"),
                        s("MicropauseWarningLevel"), s("MicropausesPrompted"), s("MicropausesTaken"),
                        s("MicropausesIgnored"), s("MicropausesInsufficient"), s("RestBreakEnabled"),
                        s("RestBreakInterval"), s("RestBreakDuration"), s("RestBreakWarningLevel"),
                        s("RestBreaksPrompted"), s("RestBreaksTaken"), s("RestBreaksIgnored"),
                        s("RestBreaksInsufficient"), s("RestBreaksTime"), s("DailyLimitEnabled"),
                        s("DailyLimitInterval"), s("DailyLimitWarningLevel"), s("DailyLimitsPrompted"),
                        s("DailyLimitsTaken"), s("DailyLimitsIgnored"), s("WeeklyLimitEnabled"),
                        s("WeeklyLimitInterval"), s("WeeklyLimitWarningLevel"), s("WeeklyLimitsPrompted"),
                        s("WeeklyLimitsTaken"), s("WeeklyLimitsIgnored"), s("Synchronized")})
        << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("SitStandDailyUsage")
        << dateDevice
               + zeros({s("BelowSitting"), s("ExactSitting"), s("AboveSitting"), s("InBetween"), s("BelowStanding"),
                        s("ExactStanding"), s("AboveStanding"), s("Unknown"), s("Sitting"), s("Standing"),
                        s("StandbyRDP"), s("Standby"), s("ManualSitting"), s("ManualStanding"), s("TotalSitting"),
                        s("TotalStanding"), s("Total"), s("Synchronized")})
        << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    // zeros() writes INTEGER for whatever it is given, so the one REAL column has to be spelled
    // out between two calls. It must stay at this place, as the order of the columns is compared
    // too.
    QTest::newRow("SitStandDailyBreaks")
        << dateDevice
               + zeros({s("Breaks"), s("Prompts"), s("ChangesPrompted"), s("ChangesVoluntary"), s("ChangesPostural"),
                        s("ChangesHardware"), s("ChangesSoftware"), s("ChangesUnknown"), s("ChangesNoAutoMove"),
                        s("ChangesAutoMove"), s("ChangesShortcut"), s("ChangesTotal")})
               + QStringList{s("ChangesAvgPerHour REAL NOT NULL DEFAULT 0")}
               + zeros({s("ChangesAvgTimeBetween"), s("Calories"), s("Ignores"), s("QuitCount"), s("ReminderLevel"),
                        s("Synchronized")})
        << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("DiagnosticsDailyUsage") << dateDevice + QStringList{s("Data TEXT NOT NULL DEFAULT ''")}
                                           << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("GadgetDiagnosticsDailyUsage")
        << dateDevice + QStringList{s("MacAddress TEXT NOT NULL"), s("Data TEXT NOT NULL")}
        << QStringList{s("Date"), s("DeviceId"), s("MacAddress")} << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("DovetrelDaily") << dateDevice + QStringList{s("Data TEXT NOT NULL DEFAULT ''"),
                                                               s("Synchronized INTEGER NOT NULL DEFAULT 0")}
                                   << dateDeviceKey << QStringList{kDeviceRef} << QStringList();
    QTest::newRow("DovetrelDailyDates") << QStringList{s("Date TEXT NOT NULL")} << QStringList{s("Date")}
                                        << QStringList() << QStringList();
    QTest::newRow("WidgetGeometry") << QStringList{s("Name TEXT NOT NULL DEFAULT ''"), s("Data TEXT NOT NULL DEFAULT ''")}
                                    << QStringList{s("Name")} << QStringList() << QStringList();
    QTest::newRow("Downloads") << QStringList{s("URL TEXT NOT NULL"), s("Type INTEGER NOT NULL"),
                                              s("Platform INTEGER NOT NULL"), s("Version TEXT NOT NULL"),
                                              s("Hash TEXT NOT NULL"), s("Filename TEXT NOT NULL"),
                                              s("ExpireDate TEXT NOT NULL"), s("Status INTEGER NOT NULL")}
                               << QStringList{s("URL")} << QStringList() << QStringList();
    QTest::newRow("GadgetInformation") << QStringList{s("MacAddress TEXT NOT NULL"), s("Data TEXT NOT NULL DEFAULT ''")}
                                       << QStringList{s("MacAddress")} << QStringList() << QStringList();
    // No key, no references and no defaults: an insert has to supply all ten values. newFileRows()
    // expects a new file to hold a single such row.
    QTest::newRow("CategoryRatings")
        << QStringList{s("ComputerUseScore REAL NOT NULL"), s("ComputerUseLevel INTEGER NOT NULL"),
                       s("BreaksScore REAL NOT NULL"), s("BreaksLevel INTEGER NOT NULL"),
                       s("SitStandScore REAL NOT NULL"), s("SitStandLevel INTEGER NOT NULL"),
                       s("WearablesScore REAL NOT NULL"), s("WearablesLevel INTEGER NOT NULL"),
                       s("OverallScore REAL NOT NULL"), s("OverallLevel INTEGER NOT NULL")}
        << QStringList() << QStringList() << QStringList();
}

void tst_HbDataStoreScripts::newFileTable()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, key);
    QFETCH(QStringList, references);
    QFETCH(QStringList, unique);

    // The row's tag doubles as the table name. The same file name is used for each row, and the
    // file is built again each time, so the result must not depend on what an earlier row left
    // behind.
    const QString table = QString::fromLatin1(QTest::currentDataTag());
    test::ScratchDatabase file(filePath(QStringLiteral("new-table.hbd")));
    QVERIFY2(file.buildTo(HbDataStoreScripts::kTargetVersion), qPrintable(file.lastError()));

    QCOMPARE(file.columns(table), columns);
    QCOMPARE(file.primaryKey(table), key);
    QCOMPARE(file.references(table), references);
    QCOMPARE(file.uniqueColumns(table), unique);
}

void tst_HbDataStoreScripts::newFileRows()
{
    test::ScratchDatabase file(filePath(QStringLiteral("new-rows.hbd")));
    QVERIFY2(file.buildTo(HbDataStoreScripts::kTargetVersion), qPrintable(file.lastError()));

    // Settings: exactly the listed rows, values stored as text, Modified 0.
    const auto settings = file.rows(QStringLiteral(
        "SELECT Id, Name, Value, typeof(Value), Modified, Metadata FROM Settings ORDER BY Id"));
    // The size is compared with the list first, because a failed QCOMPARE leaves the function and
    // so keeps the loop from indexing past kNewSettings. The fixed number after it catches a row
    // lost from the script and the list together.
    QCOMPARE(settings.size(), int(std::size(kNewSettings)));
    QCOMPARE(settings.size(), 63);
    for (int i = 0; i < settings.size(); ++i) {
        const QVariantList &row = settings.at(i);
        const SettingRow &expected = kNewSettings[i];
        // Used as the message of the QVERIFY2 checks, so that a failure names the Id of the
        // setting.
        const QByteArray tag = QByteArray::number(expected.id);
        QCOMPARE(row.at(0).toInt(), expected.id);
        QCOMPARE(row.at(1).toString(), QString::fromLatin1(expected.name));
        QCOMPARE(row.at(2).toString(), QString::fromLatin1(expected.value));
        QVERIFY2(row.at(3).toString() == QLatin1String("text"), tag.constData());
        QCOMPARE(row.at(4).toInt(), 0);
        // A setting without a range stores an empty text, not NULL, although the column permits
        // NULL. Both would read as an empty string, hence the separate isNull() check.
        if (expected.max == 0) {
            QVERIFY2(row.at(5).toString().isEmpty() && !row.at(5).isNull(), tag.constData());
        } else {
            // Comparing parsed objects ignores key order and spacing and rejects additional keys.
            // For Id 3 the object must be Min 1 and Max 720. The raw text is then checked for a
            // line break, which the parsed form no longer shows.
            const QJsonObject metadata = QJsonDocument::fromJson(row.at(5).toByteArray()).object();
            QCOMPARE(metadata, QJsonObject({{QStringLiteral("Min"), expected.min}, {QStringLiteral("Max"), expected.max}}));
            QVERIFY2(row.at(5).toString().contains(QLatin1Char('\n')), tag.constData());
        }
    }

    const auto states = file.rows(QStringLiteral("SELECT Id, Name, Value FROM CurrentState ORDER BY Id"));
    // Keeps the loop within kNewStates, which has 27 entries. The list and this number have to
    // change together.
    QCOMPARE(states.size(), 27);
    for (int i = 0; i < states.size(); ++i) {
        QCOMPARE(states.at(i).at(0).toInt(), kNewStates[i].id);
        QCOMPARE(states.at(i).at(1).toString(), QString::fromLatin1(kNewStates[i].name));
        QCOMPARE(states.at(i).at(2).toString(), QString::fromLatin1(kNewStates[i].value));
    }

    // A new file starts with one application that has Id 1 and an empty name and description.
    // upgradeFromVersion() later expects periods from files without applications to be assigned to
    // this Id.
    QCOMPARE(file.rows(QStringLiteral("SELECT Id, Name, Description FROM ComputerUseApplications")),
             (QList<QVariantList>{{1, QString(), QString()}}));
    // SELECT * returns the columns in table order, so index 8 is OverallScore, the one value that
    // starts at -1 instead of 0. All values are compared as doubles, because the row mixes REAL
    // scores with INTEGER levels.
    const auto ratings = file.rows(QStringLiteral("SELECT * FROM CategoryRatings"));
    QCOMPARE(ratings.size(), 1);
    const QVariantList expectedRatings = {0, 0, 0, 0, 0, 0, 0, 0, -1, 0};
    for (int i = 0; i < expectedRatings.size(); ++i)
        QCOMPARE(ratings.first().at(i).toDouble(), expectedRatings.at(i).toDouble());

    // No other rows anywhere.
    for (const QString &table : file.tables()) {
        // The four tables checked above are the only ones that may contain rows. A script that
        // starts to fill another one has to be added here along with a check of its rows.
        if (table == QLatin1String("Settings") || table == QLatin1String("CurrentState")
            || table == QLatin1String("ComputerUseApplications") || table == QLatin1String("CategoryRatings"))
            continue;
        // A table name cannot be bound as a parameter in SQLite, so it is put into the text. The
        // names come from the file's own schema.
        QVERIFY2(file.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() == 0, qPrintable(table));
    }
}

void tst_HbDataStoreScripts::upgradeFromVersion_data()
{
    // One row for each version from 0 to 31. The target itself is left out, as there would be
    // nothing to upgrade.
    QTest::addColumn<int>("version");
    for (int n = 0; n < HbDataStoreScripts::kTargetVersion; ++n)
        QTest::addRow("from %d", n) << n;
}

// A file of every older version carries its values forward and ends with the new schema.
void tst_HbDataStoreScripts::upgradeFromVersion()
{
    QFETCH(int, version);
    const int n = version;

    // The schema to arrive at is taken from a newly built file and not written out again. The
    // inner block ends the life of that scratch database before the older file is opened.
    QStringList freshSchema;
    {
        test::ScratchDatabase fresh(filePath(QStringLiteral("fresh.hbd")));
        QVERIFY2(fresh.buildTo(HbDataStoreScripts::kTargetVersion), qPrintable(fresh.lastError()));
        freshSchema = fresh.schemaDump();
    }

    test::ScratchDatabase file(filePath(QStringLiteral("old-%1.hbd").arg(n)));
    QVERIFY2(file.buildTo(n), qPrintable(file.lastError()));
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), n);

    // Seed values where the file of this version keeps them.
    const auto seed = [&file](const QString &sql) { QVERIFY2(file.exec(sql), qPrintable(file.lastError())); };
    // The range conditions from here on follow where each version keeps its data. Up to version 21
    // CurrentState has a column per value; from 22 it has one row per value, found by Id. Files up
    // to version 4 get no seed here, and their result is checked separately.
    if (n >= 5 && n <= 21)
        seed(QStringLiteral("UPDATE CurrentState SET Enabled = 0"));
    else if (n >= 22)
        seed(QStringLiteral("UPDATE CurrentState SET Value = '0' WHERE Id = 1"));
    if (n >= 7 && n <= 21)
        seed(QStringLiteral("UPDATE CurrentState SET Port = 4242"));
    else if (n >= 22)
        seed(QStringLiteral("UPDATE CurrentState SET Value = '4242' WHERE Id = 13"));
    if (n <= 20) {
        // The old columns use other values than the Settings rows that replace them. Both branches
        // must end with the same result, so the upgrade has to turn TipsFamily 1 into '55' and
        // BreaksFrequency 3 into '2'.
        seed(QStringLiteral("UPDATE CurrentUserSettings SET TipsFamily = 1, BreaksFrequency = 3"));
        if (n >= 10)
            seed(QStringLiteral("UPDATE CurrentUserSettings SET ExerciseDisplay = 0"));
        if (n >= 14)
            seed(QStringLiteral("UPDATE CurrentUserSettings SET StatusPanelOrientation = 1"));
    } else {
        seed(QStringLiteral("UPDATE Settings SET Value = '55' WHERE Id = 15"));
        seed(QStringLiteral("UPDATE Settings SET Value = '2' WHERE Id = 23"));
        seed(QStringLiteral("UPDATE Settings SET Value = '0' WHERE Id = 17"));
        // A chosen orientation survives; before upgrade 23 only when the user changed it.
        seed(QStringLiteral("UPDATE Settings SET Value = '1', Modified = %1 WHERE Id = 27").arg(n < 23 ? 1 : 0));
    }
    // Version 21 already has a Settings table but still keeps these values in SitStandSettings.
    // The weight of 80 is seeded to show that it is not carried over: the check after the upgrade
    // expects 70 for every version.
    if (n >= 3 && n <= 21)
        seed(QStringLiteral("UPDATE SitStandSettings SET Enabled = 1, SittingDuration = 50, UserWeight = 80"));
    else if (n >= 22)
        seed(QStringLiteral("UPDATE Settings SET Value = '50' WHERE Id = 303"));
    // The switch for this feature is row 42 from version 22 to 26 and row 300 from 27 on.
    // Afterwards row 42 must be gone and its value found in row 300.
    if (n >= 22 && n <= 26)
        seed(QStringLiteral("UPDATE Settings SET Value = '1' WHERE Id = 42"));
    else if (n >= 27)
        seed(QStringLiteral("UPDATE Settings SET Value = '1' WHERE Id = 300"));
    // Up to version 26 the token, device and address sit in tables of their own, later in rows 29,
    // 30 and 33 of CurrentState. The device column is called ComputerId before version 11, so the
    // column name is filled in by version.
    if (n <= 26) {
        seed(QStringLiteral("UPDATE SyncSettings SET Token = 'token-1', %1 = 'device-1'")
                 .arg(n < 11 ? QStringLiteral("ComputerId") : QStringLiteral("DeviceId")));
        seed(QStringLiteral("UPDATE UserInformation SET EMail = 'user@example.com'"));
    } else {
        seed(QStringLiteral("UPDATE CurrentState SET Value = 'token-1' WHERE Id = 29"));
        seed(QStringLiteral("UPDATE CurrentState SET Value = 'device-1' WHERE Id = 30"));
        seed(QStringLiteral("UPDATE CurrentState SET Value = 'user@example.com' WHERE Id = 33"));
    }
    if (n >= 18 && n <= 20)
        seed(QStringLiteral("UPDATE ConfigurationSettings SET AutoDeleteDataDays = 30"));
    else if (n >= 21)
        seed(QStringLiteral("UPDATE Settings SET Value = '30' WHERE Id = 10"));
    // A new file has no row 46, so the seed inserts it. The value 1 is one of those that upgrade
    // 31 replaces, which makes the result depend on whether that script still has to run.
    if (n >= 21)
        seed(QStringLiteral("INSERT INTO Settings (Id, Name, Value, Modified, Metadata) "
                            "VALUES (46, 'NOTIFICATION_POSITION', '1', 1, '')"));
    // One setting change written twice at the same moment, and a period recorded twice.
    if (n >= 3 && n <= 8) {
        // Files up to version 8 accept both rows of each pair, but the new keys do not. The pairs
        // differ in their values, 5 and 6 against 7 and 8, and position 2 against 3, so the checks
        // can tell which row was kept.
        seed(QStringLiteral("INSERT INTO SitStandSettingChanges VALUES ('2025-01-01T10:00:00', 1, 5, 6)"));
        seed(QStringLiteral("INSERT INTO SitStandSettingChanges VALUES ('2025-01-01T10:00:00', 1, 7, 8)"));
        seed(QStringLiteral("INSERT INTO SitStandComputerUse VALUES ('2025-01-01T10:00:00', '2025-01-01T10:05:00', 2)"));
        seed(QStringLiteral("INSERT INTO SitStandComputerUse VALUES ('2025-01-01T10:00:00', '2025-01-01T10:05:00', 3)"));
    } else if (n >= 9 && n <= 10) {
        seed(QStringLiteral("INSERT INTO SettingChanges VALUES ('2025-01-01T10:00:00', 1, 5, 6)"));
        seed(QStringLiteral("INSERT INTO ComputerUse VALUES ('2025-01-01T10:00:00', '2025-01-01T10:05:00', 2, 1)"));
    } else if (n >= 11) {
        // From version 11 the rows carry a device, given as the second value here and the third
        // below. No device is seeded, so the inserts count on SQLite not enforcing foreign keys,
        // which is its default. The old and new value are written as numbers up to version 21 and
        // as text from 22.
        seed(QStringLiteral("INSERT INTO SettingChanges VALUES ('2025-01-01T10:00:00', 1, 1, %1)")
                 .arg(n >= 22 ? QStringLiteral("'5', '6'") : QStringLiteral("5, 6")));
        seed(QStringLiteral("INSERT INTO ComputerUse VALUES ('2025-01-01T10:00:00', '2025-01-01T10:05:00', 1, 2, 1)"));
    }
    // This row and the next one are seeded to be lost: the checks at the end expect both tables to
    // be empty after the upgrade.
    if (n >= 16 && n <= 24)
        seed(QStringLiteral("INSERT INTO ComputerDailyUsage (Date, DeviceId) VALUES ('2025-01-01', 1)"));
    if (n >= 15 && n <= 27)
        seed(QStringLiteral("INSERT INTO GadgetInformation (Id, Data) VALUES ('gadget', 'x')"));
    // A failed QVERIFY2 inside the seed lambda returns only from the lambda. Without this check
    // the upgrade would run on a file that was only partly seeded and report misleading
    // differences.
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(file.upgradeFrom(n), qPrintable(file.lastError()));
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 32);
    // Compares the complete schema, so a column added to the create script but not to an upgrade
    // script, or the other way round, fails for the older versions.
    QCOMPARE(file.schemaDump(), freshSchema);

    const auto state = [&file](int id) {
        return file.value(QStringLiteral("SELECT Value FROM CurrentState WHERE Id = :Id"), {{QStringLiteral(":Id"), id}})
            .toString();
    };
    const auto setting = [&file](int id) {
        return file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = :Id"), {{QStringLiteral(":Id"), id}})
            .toString();
    };
    // Up to version 4 the stored state is overwritten with the text Enabled, which reads as on.
    QCOMPARE(state(1), n <= 4 ? QStringLiteral("1") : QStringLiteral("0"));
    // Before version 7 there was no port to seed, so those files must end with the value a new
    // file has. The other conditional checks work in the same way, with the first version that
    // stores the value as the limit.
    QCOMPARE(state(13), n >= 7 ? QStringLiteral("4242") : QStringLiteral("11223"));
    QCOMPARE(setting(15), QStringLiteral("55"));
    QCOMPARE(setting(23), QStringLiteral("2"));
    QCOMPARE(setting(17), n >= 10 ? QStringLiteral("0") : QStringLiteral("1"));
    // The orientation seeded in versions 14 to 20 is not kept and ends as '0'. From 21 on the
    // chosen '1' survives.
    QCOMPARE(setting(27), n >= 21 ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(setting(300), n >= 3 ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(setting(303), n >= 3 ? QStringLiteral("50") : QStringLiteral("45"));
    QCOMPARE(setting(313), QStringLiteral("70"));
    QCOMPARE(setting(10), n >= 18 ? QStringLiteral("30") : QStringLiteral("180"));
    QVERIFY(file.rows(QStringLiteral("SELECT Id FROM Settings WHERE Id IN (31, 42)")).isEmpty());
    QCOMPARE(state(29), QStringLiteral("token-1"));
    QCOMPARE(state(30), QStringLiteral("device-1"));
    QCOMPARE(state(33), QStringLiteral("user@example.com"));
    // The device that synchronised the file became device 1 only where DeviceIds was made from it.
    const auto devices = file.rows(QStringLiteral("SELECT Id, Name, Description FROM DeviceIds"));
    // With the seeds above, files before version 11 have 'device-1' in ComputerId, and the upgrade
    // makes it the device with Id 1. Later files already had a DeviceIds table, which the seeds
    // left empty, so it must stay empty.
    if (n < 11)
        QCOMPARE(devices, (QList<QVariantList>{{1, QStringLiteral("device-1"), QString()}}));
    else
        QVERIFY(devices.isEmpty());
    if (n >= 21) {
        // Files up to version 30 still pass through upgrade 31, which replaces position 1 by 6. A
        // file of version 31 is past that script and keeps its 1.
        QCOMPARE(setting(46), n <= 30 ? QStringLiteral("6") : QStringLiteral("1"));
    }
    if (n >= 3) {
        // The first of the doubled change and period stays, and belongs to device 1.
        QCOMPARE(file.rows(QStringLiteral("SELECT Timestamp, DeviceId, Setting, OldValue, typeof(OldValue), NewValue "
                                          "FROM SettingChanges")),
                 (QList<QVariantList>{{QStringLiteral("2025-01-01T10:00:00"), 1, 1, QStringLiteral("5"),
                                       QStringLiteral("text"), QStringLiteral("6")}}));
        // Device 1, desk position 2 and application 1. For files up to version 8 both the device
        // and the application are supplied by the upgrade, and position 2 shows that the first of
        // the doubled periods was kept.
        QCOMPARE(file.rows(QStringLiteral("SELECT DeviceId, DeskPosition, ApplicationId FROM ComputerUse")),
                 (QList<QVariantList>{{1, 2, 1}}));
    }
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM ComputerDailyUsage")).toInt(), 0);
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM GadgetInformation")).toInt(), 0);
}

void tst_HbDataStoreScripts::notificationPosition_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Values 0 to 2 become 6, while 3 to 8 stay as they are. Trying each value from 0 to 8 covers
    // both sides of the limit between 2 and 3.
    for (int value = 0; value <= 8; ++value)
        QTest::addRow("%d", value) << QString::number(value) << QString::number(value <= 2 ? 6 : value);
}

void tst_HbDataStoreScripts::notificationPosition()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    test::ScratchDatabase file(filePath(QStringLiteral("position.hbd")));
    // Version 30 is the last one before the script that converts the position, so that conversion
    // is the first step of the upgrade below.
    QVERIFY2(file.buildTo(30), qPrintable(file.lastError()));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Settings (Id, Name, Value, Modified, Metadata) "
                                     "VALUES (46, 'NOTIFICATION_POSITION', :Value, 0, '')"),
                      {{QStringLiteral(":Value"), before}}));
    // Marks the metadata of an unrelated setting, so that the last check can show that the new
    // metadata is written to row 46 and not to every row.
    QVERIFY(file.exec(QStringLiteral("UPDATE Settings SET Metadata = 'old' WHERE Id = 29")));
    QVERIFY2(file.upgradeFrom(30), qPrintable(file.lastError()));

    QCOMPARE(file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = 46")).toString(), after);
    // Compared character by character, spacing included, unlike the parsed comparison in
    // newFileRows(). The range 3 to 8 matches the values that the conversion leaves in place.
    QCOMPARE(file.value(QStringLiteral("SELECT Metadata FROM Settings WHERE Id = 46")).toString(),
             QStringLiteral("{\"Min\": 3, \"Max\": 8, \"Flags\": [3, 4, 5, 6, 7, 8] }"));
    QCOMPARE(file.value(QStringLiteral("SELECT Metadata FROM Settings WHERE Id = 29")).toString(), QStringLiteral("old"));
}

// A row the scripts insert that the file already holds stops the run, and nothing of it stays.
void tst_HbDataStoreScripts::failedStatementCommitsNothing()
{
    test::ScratchDatabase file(filePath(QStringLiteral("conflict.hbd")));
    // Version 29 comes before the scripts that add row 52, and Id is the key of Settings. The row
    // inserted by hand below therefore makes a later insert of the same Id fail in the middle of
    // the upgrade.
    QVERIFY2(file.buildTo(29), qPrintable(file.lastError()));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Settings (Id, Name, Value) VALUES (52, 'NOTIFICATION_SCREEN_POLICY', '1')")));

    QVERIFY(!file.upgradeFrom(29));
    // SQLite treats user_version as part of the transaction, so a rollback restores it as well.
    // The file still counts as version 29 and its content still agrees with that number.
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), 29);
    // Row 50 belongs to the rows a complete upgrade adds, so its absence shows that no insert was
    // kept. The next check covers the opposite direction: a setting that a new file no longer
    // lists must still be there after the failed run.
    QVERIFY(file.rows(QStringLiteral("SELECT Id FROM Settings WHERE Id = 50")).isEmpty());
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM Settings WHERE Name = 'StatusPanelOnboardingTooltip'")).toInt(), 1);
}

// The class is declared in a source file, so the moc output has to be included at the end, after
// the full class definition. Without it the meta object that Q_OBJECT declares would have no
// definition.
QM_TEST_GUILESS_MAIN(tst_HbDataStoreScripts)
#include "tst_HbDataStoreScripts.moc"
