// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbGadgetKeySalt.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using Getter = std::function<QVariant(const HbConfiguration_ &)>;
Q_DECLARE_METATYPE(Getter)

namespace {
const QString kCategory = QStringLiteral("core.Configuration");

// name, getter, default: one row per key of "quillmaren.ini".
struct Key
{
    const char *name;
    Getter get;
    QVariant defaultValue;
};

#define QM_KEY(name, getter, value) Key {name, [](const HbConfiguration_ &c) { return QVariant::fromValue(c.getter()); }, QVariant::fromValue(value)}

const QList<Key> &keys()
{
    static const QList<Key> list {
        QM_KEY("AppDisplayName", appDisplayName, QStringLiteral("Quillmaren")),
        QM_KEY("SynchronizeInterval", synchronizeInterval, 15),
        QM_KEY("SurveysInterval", surveysInterval, 5),
        QM_KEY("UseCustomTitleBar", useCustomTitleBar, false),
        QM_KEY("AllowExit", allowExit, true),
        QM_KEY("SkipStartupChecks", skipStartupChecks, false),
        QM_KEY("FullAnalysisEnabled", fullAnalysisEnabled, true),
        QM_KEY("AutoDeleteDataEnabled", autoDeleteDataEnabled, true),
        QM_KEY("RequestTimeout", requestTimeout, 10),
        QM_KEY("MonitorOnly", monitorOnly, false),
        QM_KEY("AllowVirtualGadget", allowVirtualGadget, false),
        QM_KEY("SupportEmail", supportEmail, QString()),
        QM_KEY("HelpSiteURL", helpSiteURL, QString()),
        QM_KEY("Components/ClientExecutable", clientExecutable, QStringLiteral("quillmaren")),
        QM_KEY("Components/DovetrelExecutable", dovetrelExecutable, QStringLiteral("dovetrel.exe")),
        QM_KEY("SitStand/ConnectedDesk", connectedDesk, false),
        QM_KEY("SitStand/StartPosition", startPosition, 0u),
        QM_KEY("SitStand/SittingDuration", sittingDuration, 40u),
        QM_KEY("SitStand/StandingDuration", standingDuration, 20u),
        QM_KEY("SitStand/TimerMode", timerMode, 1u),
        QM_KEY("SitStand/AllowTimerMode", allowTimerMode, false),
        QM_KEY("SitStand/ReminderLevel", reminderLevel, 1u),
        QM_KEY("SitStand/Postpones", postpones, 1u),
        QM_KEY("SitStand/PostponeDuration", postponeDuration, 5u),
        QM_KEY("SitStand/DisplayUnit", displayUnit, 1u),
        QM_KEY("SitStand/SettingsLocked", settingsLocked, false),
        QM_KEY("SitStand/DeskBaseHeight", deskBaseHeight, 6400u),
        QM_KEY("SitStand/MinimumDeskHeight", minimumDeskHeight, 4000u),
        QM_KEY("SitStand/MaximumDeskHeight", maximumDeskHeight, 20000u),
        QM_KEY("SitStand/SupportContact", supportContact, QStringLiteral("Quillmaren")),
        QM_KEY("SitStand/SupportURL", supportURL, QStringLiteral("https://www.quillmaren.com/support/sit-stand")),
        QM_KEY("SitStand/MonitorOnlyEndDate", monitorOnlyEndDate, QDate()),
        QM_KEY("SitStand/ForceConfiguration", forceConfiguration, true),
        QM_KEY("SitStand/AllowDeskCalibration", allowDeskCalibration, false),
        QM_KEY("SitStand/DeskAutoAdjust", deskAutoAdjust, 1u),
        QM_KEY("SitStand/AllowDeskAutoAdjust", allowDeskAutoAdjust, true),
        QM_KEY("SitStand/DeskAdjustDuration", deskAdjustDuration, 5u),
        QM_KEY("SitStand/ReminderOverdue1Duration", reminderOverdue1Duration, 3u),
        QM_KEY("SitStand/ReminderOverdue2Duration", reminderOverdue2Duration, 3u),
        QM_KEY("SitStand/ReminderOverdue3Duration", reminderOverdue3Duration, 3u),
        QM_KEY("SitStand/ReminderBounceInterval", reminderBounceInterval, 30u),
        QM_KEY("SitStand/AlwaysIgnoreDeskError", alwaysIgnoreDeskError, false),
        QM_KEY("SyncDirectoryURL", syncDirectoryURL, QString()),
        QM_KEY("SyncDirectoryToken", syncDirectoryToken, QString()),
        QM_KEY("GadgetKeySalt", gadgetKeySalt, QByteArray::fromHex(kDefaultGadgetKeySalt)),
    };
    return list;
}

Getter getterOf(const char *name)
{
    for (const Key &key : keys()) {
        if (qstrcmp(key.name, name) == 0)
            return key.get;
    }
    qFatal("unknown key %s", name);
}
} // namespace

class tst_HbConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaults_data();
    void defaults();
    void values_data();
    void values();
    void unusableFileIsNamed_data();
    void unusableFileIsNamed();
    void loadLogs();
    void badGadgetKeySaltIsNeverLogged();
    void processInstanceReadsEnvironmentFile();

private:
    QString writeIni(const QByteArray &text);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_HbConfiguration::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbConfiguration::init()
{
    m_dir = std::make_unique<QTemporaryDir>(test::TemporaryProfile::current()->filePath(QStringLiteral("ini-XXXXXX")));
    QVERIFY(m_dir->isValid());
}

void tst_HbConfiguration::cleanup()
{
    m_dir.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

QString tst_HbConfiguration::writeIni(const QByteArray &text)
{
    const QString path = m_dir->filePath(QStringLiteral("quillmaren.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_HbConfiguration::defaults_data()
{
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QVariant>("expected");
    for (const Key &key : keys())
        QTest::newRow(key.name) << key.get << key.defaultValue;
}

void tst_HbConfiguration::defaults()
{
    QFETCH(Getter, get);
    QFETCH(QVariant, expected);
    // No file at all, and a file without the key.
    const HbConfiguration_ missing(m_dir->filePath(QStringLiteral("none.ini")));
    QCOMPARE(get(missing), expected);
    const HbConfiguration_ other(writeIni("Unrelated=1\n[SitStand]\nUnrelated=2\n"));
    QCOMPARE(get(other), expected);
}

void tst_HbConfiguration::values_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, const QByteArray &ini, const char *key, const QVariant &expected) {
        QTest::newRow(name) << ini << getterOf(key) << expected;
    };
    row("SynchronizeInterval 0", "SynchronizeInterval=0\n", "SynchronizeInterval", 1);
    row("SynchronizeInterval -5", "SynchronizeInterval=-5\n", "SynchronizeInterval", 1);
    row("SynchronizeInterval 1000", "SynchronizeInterval=1000\n", "SynchronizeInterval", 480);
    row("SynchronizeInterval 480", "SynchronizeInterval=480\n", "SynchronizeInterval", 480);
    row("SynchronizeInterval text", "SynchronizeInterval=often\n", "SynchronizeInterval", 1);
    row("SynchronizeInterval 30", "SynchronizeInterval=30\n", "SynchronizeInterval", 30);
    row("SurveysInterval 61", "SurveysInterval=61\n", "SurveysInterval", 60);
    row("SurveysInterval 1", "SurveysInterval=1\n", "SurveysInterval", 1);
    row("RequestTimeout 0", "RequestTimeout=0\n", "RequestTimeout", 1);
    row("RequestTimeout 99", "RequestTimeout=99\n", "RequestTimeout", 60);
    row("AllowVirtualGadget true", "AllowVirtualGadget=true\n", "AllowVirtualGadget", true);
    row("AllowExit false", "AllowExit=false\n", "AllowExit", false);
    row("MonitorOnly 1", "MonitorOnly=1\n", "MonitorOnly", true);
    row("MonitorOnly 0", "MonitorOnly=0\n", "MonitorOnly", false);
    row("SupportEmail", "SupportEmail=help@example.com\n", "SupportEmail", QStringLiteral("help@example.com"));
    row("AppDisplayName", "AppDisplayName=Acme Wellbeing\n", "AppDisplayName", QStringLiteral("Acme Wellbeing"));
    row("AppDisplayName with a comma", "AppDisplayName=Acme, Inc.\n", "AppDisplayName", QStringLiteral("Acme, Inc."));
    // Qt reads an unquoted comma as a list; the text is read as written all the same.
    row("comma without a space", "SyncDirectoryToken=abc,def==\n", "SyncDirectoryToken", QStringLiteral("abc,def=="));
    row("commas and spaces", "AppDisplayName=a ,b,  c\n", "AppDisplayName", QStringLiteral("a ,b,  c"));
    row("comma in a group", "[SitStand]\nSupportContact=Desk,Team\n", "SitStand/SupportContact",
        QStringLiteral("Desk,Team"));
    row("comma in a quoted value", "SyncDirectoryToken=\"abc,def\"\n", "SyncDirectoryToken", QStringLiteral("abc,def"));
    row("address with a comma", "SyncDirectoryURL=https://sync.example.com/a,b\n", "SyncDirectoryURL",
        QStringLiteral("https://sync.example.com/a,b/"));
    row("Components/ClientExecutable", "[Components]\nClientExecutable=qm-client\n", "Components/ClientExecutable",
        QStringLiteral("qm-client"));
    row("SittingDuration -1", "[SitStand]\nSittingDuration=-1\n", "SitStand/SittingDuration", 0u);
    row("SittingDuration text", "[SitStand]\nSittingDuration=long\n", "SitStand/SittingDuration", 0u);
    row("SittingDuration 90", "[SitStand]\nSittingDuration=90\n", "SitStand/SittingDuration", 90u);
    row("MaximumDeskHeight", "[SitStand]\nMaximumDeskHeight=12500\n", "SitStand/MaximumDeskHeight", 12500u);
    row("ReminderOverdue2Duration 7", "[SitStand]\nReminderOverdue2Duration=7\nReminderOverdue3Duration=9\n",
        "SitStand/ReminderOverdue2Duration", 7u);
    row("ReminderOverdue3Duration 9", "[SitStand]\nReminderOverdue2Duration=7\nReminderOverdue3Duration=9\n",
        "SitStand/ReminderOverdue3Duration", 9u);
    row("MonitorOnlyEndDate", "[SitStand]\nMonitorOnlyEndDate=2025-12-31\n", "SitStand/MonitorOnlyEndDate",
        QDate(2025, 12, 31));
    row("MonitorOnlyEndDate unreadable", "[SitStand]\nMonitorOnlyEndDate=31.12.2025\n", "SitStand/MonitorOnlyEndDate",
        QDate());
    row("SupportURL", "[SitStand]\nSupportURL=https://help.example.com/desk\n", "SitStand/SupportURL",
        QStringLiteral("https://help.example.com/desk"));
    row("SyncDirectoryURL gets a slash", "SyncDirectoryURL=https://sync.example.com\n", "SyncDirectoryURL",
        QStringLiteral("https://sync.example.com/"));
    row("SyncDirectoryURL with a slash", "SyncDirectoryURL=https://sync.example.com/dir/\n", "SyncDirectoryURL",
        QStringLiteral("https://sync.example.com/dir/"));
    row("SyncDirectoryURL with a backslash", "SyncDirectoryURL=\\\\\\\\server\\\\share\\\\\n", "SyncDirectoryURL",
        QStringLiteral("\\\\server\\share\\"));
    row("SyncDirectoryURL empty", "SyncDirectoryURL=\n", "SyncDirectoryURL", QString());
    row("SyncDirectoryToken", "SyncDirectoryToken=abc123\n", "SyncDirectoryToken", QStringLiteral("abc123"));
    row("key in the wrong group", "[SitStand]\nMonitorOnly=true\n", "MonitorOnly", false);
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    row("GadgetKeySalt", "GadgetKeySalt=00112233445566778899AABBCCDDEEFF\n", "GadgetKeySalt", salt);
    const QByteArray defaultSalt = QByteArray::fromHex(kDefaultGadgetKeySalt);
    row("GadgetKeySalt too short", "GadgetKeySalt=0011223344556677\n", "GadgetKeySalt", defaultSalt);
    row("GadgetKeySalt not hex", "GadgetKeySalt=00112233445566778899aabbccddeefg\n", "GadgetKeySalt", defaultSalt);
    row("GadgetKeySalt in a group", "[SitStand]\nGadgetKeySalt=00112233445566778899aabbccddeeff\n", "GadgetKeySalt",
        defaultSalt);
}

void tst_HbConfiguration::values()
{
    QFETCH(QByteArray, ini);
    QFETCH(Getter, get);
    QFETCH(QVariant, expected);
    const HbConfiguration_ configuration(writeIni(ini));
    QCOMPARE(get(configuration), expected);
}

void tst_HbConfiguration::unusableFileIsNamed_data()
{
    QTest::addColumn<QString>("kind");      // what lies at the path: "file", "folder" or "pipe"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");   // "%1" the path; empty: the file is read

    const QString unreadable = QStringLiteral("Configuration file unreadable, ignored => %1: not a regular file.");
    const QString foreign = QStringLiteral("Not a configuration file, ignored => %1.");
    const QString malformed = QStringLiteral("Malformed configuration file ignored => %1.");
    const QByteArray good("SynchronizeInterval=100\n[SitStand]\nSittingDuration=9\n");
    QTest::newRow("good file") << "file" << good << QString();
    QTest::newRow("good file, Windows line ends") << "file" << QByteArray(good).replace("\n", "\r\n") << QString();
    QTest::newRow("unreadable: a folder") << "folder" << QByteArray() << unreadable;
    QTest::newRow("unreadable: a pipe") << "pipe" << QByteArray() << unreadable;
    // Fixed random bytes, with keys Qt would find in them.
    QByteArray random;
    QRandomGenerator generator(82);
    for (int i = 0; i < 4096; ++i)
        random.append(char(generator.bounded(256)));
    QTest::newRow("random bytes") << "file" << random << foreign;
    QTest::newRow("random bytes around keys") << "file" << random + "\n" + good + random << foreign;
    static const char garbage[] = "\xff\xfe\x00\x01garbage[[[=]]]\n\x00\x00";
    QTest::newRow("binary garbage") << "file" << QByteArray(garbage, sizeof garbage - 1) << foreign;
    QTest::newRow("text in UTF-16") << "file"
                                    << QByteArray(reinterpret_cast<const char *>(u"SynchronizeInterval=100\n"), 48)
                                    << foreign;
    QTest::newRow("unclosed section") << "file" << QByteArray("SynchronizeInterval=100\n[SitStand\nSittingDuration=9\n")
                                      << malformed;
    QTest::newRow("unclosed section first") << "file" << QByteArray("[General\nSynchronizeInterval=100\n") << malformed;
}

void tst_HbConfiguration::unusableFileIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    const test::LogReader log;
    QString path = m_dir->filePath(QStringLiteral("quillmaren.ini"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        path = writeIni(bytes);
    const HbConfiguration_ configuration(path);
    const QStringList warnings = log.newLines().filter(QStringLiteral("[WARNING] [core.Configuration]"));
    if (warning.isEmpty()) {
        QCOMPARE(warnings, QStringList());
        QCOMPARE(configuration.synchronizeInterval(), 100);
        QCOMPARE(configuration.sittingDuration(), 9u);
        return;
    }
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().endsWith(warning.arg(path)), qPrintable(warnings.first()));
    const HbConfiguration_ defaults(m_dir->filePath(QStringLiteral("none.ini")));
    for (const Key &key : keys())
        QVERIFY2(key.get(configuration) == key.get(defaults), key.name);
    // Qt reports a malformed file only at its first parse; a second load must not trust it.
    const HbConfiguration_ again(path);
    for (const Key &key : keys())
        QVERIFY2(key.get(again) == key.get(defaults), key.name);
}

void tst_HbConfiguration::loadLogs()
{
    const test::LogReader log;
    const HbConfiguration_ configuration(writeIni("MonitorOnly=true\n"));
    QCOMPARE(log.newMessages(kCategory),
             (QStringList {QStringLiteral("HbConfiguration_::load ()"), QStringLiteral("Loading configuration.")}));
}

void tst_HbConfiguration::badGadgetKeySaltIsNeverLogged()
{
    const test::LogReader log;
    const HbConfiguration_ configuration(writeIni("GadgetKeySalt=c0ffee00c0ffee00c0ffee00c0ffee0\n"));
    QCOMPARE(configuration.gadgetKeySalt(), QByteArray::fromHex(kDefaultGadgetKeySalt));
    QVERIFY(log.contains(QStringLiteral("GadgetKeySalt is not 32 hexadecimal digits")));
    const QString written = log.newLines().join(QLatin1Char('\n'));
    QVERIFY(!written.contains(QStringLiteral("c0ffee")));
    QVERIFY(!written.contains(QString::fromLatin1(kDefaultGadgetKeySalt)));
}

void tst_HbConfiguration::processInstanceReadsEnvironmentFile()
{
    // A file in the application-data folder is the one the environment points at.
    const QString path = test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("SynchronizeInterval=42\n[SitStand]\nConnectedDesk=true\n");
    file.close();

    QCOMPARE(HbEnvironment_::instance()->configurationFilePath(), path);
    QCOMPARE(HbConfiguration_::instance()->synchronizeInterval(), 42);
    QVERIFY(HbConfiguration_::instance()->connectedDesk());
    QVERIFY(QFile::remove(path));
}

QM_TEST_GUILESS_MAIN(tst_HbConfiguration)
#include "tst_HbConfiguration.moc"
