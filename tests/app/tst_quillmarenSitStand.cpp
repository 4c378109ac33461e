// SPDX-License-Identifier: MIT
// Black-box tests of the sit-stand feature: the client executable in this test's private
// profile, a simulated gadget where the client looks for the virtual one, and the cloud
// service of our test server.
#include "ClientSession.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/ScratchDatabase.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "tessaron/TessaronRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// The virtual gadget's address, whatever the gadget calls itself.
const QString kGadget = QStringLiteral("11:22:33:44:55:66");
constexpr quint16 kVirtualGadgetPort = 1234;

// A desk event as stored: code, driver, move method, position class and height.
struct DeskEvent
{
    int code = 0;
    int controller = 0;
    int method = 0;
    int position = 0;
    int height = 0;
};

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The module settings the service answers: every feature on.
QJsonObject allModules()
{
    return {{QStringLiteral("ShowBreaksAndExerciseReminders"), true}, {QStringLiteral("SendComputerWellbeingData"), true},
            {QStringLiteral("ShowSitStandReminders"), true},          {QStringLiteral("SendSitStandData"), true},
            {QStringLiteral("SendWearableWellbeingData"), true}};
}
} // namespace

class tst_quillmarenSitStand : public QObject, private test::ClientSession
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void syncSignsInDownloadsAndUploads();
    void configurationValuesAtStart_data();
    void configurationValuesAtStart();
    void setupWizardAtStartCancelled();
    void linkedDeskPromptHotkeyAndLoss();
    void startWithDeskAtRest_data();
    void startWithDeskAtRest();
    void deskLinksAfterTheStart_data();
    void deskLinksAfterTheStart();
    void deskMovedWithItsOwnControls();
    void remoteDesktopRecordsDeskEvents();

private:
    test::TemporaryProfile *profile() const { return test::TemporaryProfile::current(); }
    // The client's configuration file: one in its data folder wins over the installed one.
    bool writeClientConfiguration(const QByteArray &text) const;
    // A configured workstation with the gadget desk and the saved heights 700 and 1100, the
    // service allowing the gadget; the client's configuration lets it seek the virtual one.
    bool configureGadgetDesk() const;
    // The simulated gadget's scenario: its desk at rest at `height`, the user's saved heights
    // 700 and 1100 already its own, written heights reported back only when they change.
    static QJsonObject deskAtRest(int height);
    // The sit-stand machine's changes of state in the client's log ("START to SITTING"), up
    // to the quit.
    QStringList machineStateChanges() const;
    // The client's windows whose names begin with "Setup": the set-up wizard.
    QStringList setupWindows() const;
    // A few seconds of use: xdotool's relative moves come from a device, as the user's would.
    // False when a move could not be made.
    bool useComputer(int seconds);
    // The day's sit-stand usage row by its columns; empty when there is not exactly one.
    QVariantMap sitStandDay() const;
    // The test's screen as a picture in the folder QM_SCREENSHOT_DIR names, if it names one:
    // for review, never checked.
    void saveScreen(const QString &name);
    // One row of each sit-stand table, a day old.
    void fillSitStandTables() const;
    QList<DeskEvent> deskEvents() const;
    // One machine of the document the client saved, by its type.
    QJsonObject savedMachine(int type) const;
    QString describeEvents() const;
    // Windows shown now that were not among those given.
    QStringList newWindows(const QStringList &before) const { return subtract(shownWindows(), before); }
    static QStringList subtract(QStringList windows, const QStringList &gone);
    // Commands the gadget received: the command objects of its plain input.
    QList<QJsonObject> gadgetCommands() const;
    bool gadgetReceived(const QString &argument, const QJsonValue &value = QJsonValue::Undefined) const;

    std::unique_ptr<test::TestServer> m_server;
    test::GadgetSimulator m_gadget;
};

void tst_quillmarenSitStand::initTestCase()
{
    QVERIFY2(QFileInfo(executable()).isExecutable(), qPrintable(executable()));
    m_server = std::make_unique<test::TestServer>(profile()->filePath(QStringLiteral("cloud-service")));
    QVERIFY(m_server->start());
    // The clients inherit the trust: SSL_CERT_FILE.
    m_server->trustCa();
}

void tst_quillmarenSitStand::init()
{
    const QString data = profile()->dataFolder();
    QDir().mkpath(data);
    store()->close();
    for (const QString &name : {QStringLiteral("hblog.txt"), QStringLiteral("quillmaren.hbd"), QStringLiteral("quillmaren.ini")})
        QFile::remove(data + name);
    QFile logging(data + QStringLiteral("hblog.xml"));
    QVERIFY(logging.open(QIODevice::WriteOnly | QIODevice::Truncate));
    logging.write("<logging level=\"DEBUG\"/>\n");
    m_server->setRules({test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/user/settings/module-settings"), allModules()),
                        test::answerEverything()});
    m_server->clearRequests();
}

void tst_quillmarenSitStand::cleanup()
{
    endClients();
    m_gadget.stop();
    store()->close();
    profile()->noteTestResult();
}

bool tst_quillmarenSitStand::writeClientConfiguration(const QByteArray &text) const
{
    QFile file(profile()->dataFolder() + QStringLiteral("quillmaren.ini"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool tst_quillmarenSitStand::configureGadgetDesk() const
{
    test::signIn(*m_server, true);
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store()->setSetting(HbSetting::SITTING_POSITION, 700);
    store()->setSetting(HbSetting::STANDING_POSITION, 1100);
    store()->setSetting(HbSetting::CONNECTED_DESK, true);
    store()->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    store()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, false);
    m_server->setRules(
        {test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/gadget/%1/status").arg(kGadget),
                            {{QStringLiteral("Status"), 1}}),
         test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/user/settings/configuration"),
                            {{QStringLiteral("AllowQuillmarenHardware"), true}}),
         test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/user/settings/module-settings"), allModules()),
         test::answerEverything()});
    // Periods by the clock, not by input: no reminder comes from the input a test makes.
    return writeClientConfiguration("AllowVirtualGadget=true\n[SitStand]\nTimerMode=0\n");
}

void tst_quillmarenSitStand::saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The gallery's screen grab, on the client's display.
    QProcess gallery;
    gallery.setProcessEnvironment(environment());
    gallery.setStandardOutputFile(QProcess::nullDevice());
    gallery.start(QFileInfo(executable()).dir().filePath(QStringLiteral("quillmaren-gallery")),
                  {QStringLiteral("--screen"), QDir(folder).filePath(name)});
    if (!gallery.waitForFinished(30000) || gallery.exitCode() != 0)
        qWarning("screen not saved: %s", qPrintable(name));
}

void tst_quillmarenSitStand::fillSitStandTables() const
{
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    // This computer's rows: the client's profile shares the test's device file.
    store()->loadDeviceId();
    const int device = store()->deviceId();
    auto desk = HbDataStore_::createRecord<HbDeskUseRecord>();
    desk->setDeviceId(device);
    desk->setTimestamp(yesterday);
    desk->setEventType(152);
    desk->setController(3);
    desk->setMethod(2);
    store()->insertRecord(desk);
    auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    usage->setDeviceId(device);
    usage->setDate(yesterday.date());
    usage->setSitting(3000);
    usage->setStanding(1200);
    usage->setTotal(4200);
    store()->insertRecord(usage);
    auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    breaks->setDeviceId(device);
    breaks->setDate(yesterday.date());
    breaks->setPrompts(2);
    store()->insertRecord(breaks);
    QVERIFY(device > 0 && desk->valid && usage->valid && breaks->valid);
}

QString tst_quillmarenSitStand::describeEvents() const
{
    QStringList events;
    for (const DeskEvent &event : deskEvents())
        events << QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(event.code)
                      .arg(event.controller)
                      .arg(event.method)
                      .arg(event.position)
                      .arg(event.height);
    return QStringLiteral("desk events: ") + events.join(QLatin1Char(' '));
}

QList<DeskEvent> tst_quillmarenSitStand::deskEvents() const
{
    test::ScratchDatabase file(databaseFile(), false);
    QList<DeskEvent> events;
    const QList<QVariantList> rows =
        file.rows(QStringLiteral("SELECT EventType, Controller, Method, Position, PositionHeight FROM DeskUse "
                                 "ORDER BY Timestamp, rowid"));
    for (const QVariantList &row : rows)
        events.append({row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt(), row.value(3).toInt(),
                       row.value(4).toInt()});
    return events;
}

QJsonObject tst_quillmarenSitStand::savedMachine(int type) const
{
    const QJsonArray machines =
        QJsonDocument::fromJson(storedCurrentState(HbCurrentState::STATE_MACHINES_DATA).toUtf8()).array();
    for (const QJsonValue &machine : machines) {
        if (machine.toObject().value(QLatin1String("Id")).toInt() == type)
            return machine.toObject();
    }
    return QJsonObject();
}

QStringList tst_quillmarenSitStand::subtract(QStringList windows, const QStringList &gone)
{
    for (const QString &window : gone)
        windows.removeAll(window);
    return windows;
}

QList<QJsonObject> tst_quillmarenSitStand::gadgetCommands() const
{
    QList<QJsonObject> commands;
    for (const QString &line : m_gadget.plain(QStringLiteral("rx"))) {
        const QJsonObject command = QJsonDocument::fromJson(line.toUtf8()).object();
        if (command.contains(QLatin1String("command")))
            commands.append(command);
    }
    return commands;
}

bool tst_quillmarenSitStand::gadgetReceived(const QString &argument, const QJsonValue &value) const
{
    const QList<QJsonObject> commands = gadgetCommands();
    return std::any_of(commands.cbegin(), commands.cend(), [&](const QJsonObject &command) {
        return command.value(QLatin1String("command")) == QLatin1String("set_parameter")
               && command.value(QLatin1String("argument")) == argument
               && (value.isUndefined() || command.value(QLatin1String("value")) == value);
    });
}

QJsonObject tst_quillmarenSitStand::deskAtRest(int height)
{
    const QString position = height == 700    ? QStringLiteral("sitting")
                             : height == 1100 ? QStringLiteral("standing")
                                              : QStringLiteral("in_between");
    return {{QStringLiteral("parameters"),
             QJsonObject{{QStringLiteral("CoreGadgetID"), kGadget},
                         {QStringLiteral("DeskHeight"), height},
                         {QStringLiteral("DeskSittingHeight"), 700},
                         {QStringLiteral("DeskStandingHeight"), 1100},
                         {QStringLiteral("DeskPosition"), position},
                         {QStringLiteral("DeskSitstandAction"),
                          height * 2 < 1800 ? QStringLiteral("to_standing") : QStringLiteral("to_sitting")}}},
            {QStringLiteral("desk"), QJsonObject{{QStringLiteral("reportWrites"), QStringLiteral("changes")},
                                                 {QStringLiteral("step"), 50},
                                                 {QStringLiteral("interval"), 20}}}};
}

QStringList tst_quillmarenSitStand::machineStateChanges() const
{
    QStringList changes;
    for (const QString &line : logLines()) {
        if (line.contains(QLatin1String("[gui.Controller] Preparing to shut down application.")))
            break;
        const QLatin1String change("[rvt.state.SitStandMachine] State change => ");
        const qsizetype at = line.indexOf(change);
        if (at >= 0)
            changes << line.mid(at + change.size());
    }
    return changes;
}

QStringList tst_quillmarenSitStand::setupWindows() const
{
    QString found;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Setup")},
            &found);
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool tst_quillmarenSitStand::useComputer(int seconds)
{
    for (int i = 0; i < 2 * seconds; ++i) {
        if (!xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QLatin1String(i % 2 ? "-5" : "5"),
                      QStringLiteral("3")}))
            return false;
        QTest::qWait(500);
    }
    return true;
}

QVariantMap tst_quillmarenSitStand::sitStandDay() const
{
    const QStringList columns{QStringLiteral("ExactSitting"),  QStringLiteral("InBetween"),
                              QStringLiteral("ExactStanding"), QStringLiteral("BelowSitting"),
                              QStringLiteral("AboveSitting"),  QStringLiteral("BelowStanding"),
                              QStringLiteral("AboveStanding"), QStringLiteral("Unknown"),
                              QStringLiteral("ManualSitting"), QStringLiteral("ManualStanding"),
                              QStringLiteral("Sitting"),       QStringLiteral("Standing"),
                              QStringLiteral("TotalSitting"),  QStringLiteral("TotalStanding"),
                              QStringLiteral("Total")};
    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> days =
        file.rows(QStringLiteral("SELECT %1 FROM SitStandDailyUsage").arg(columns.join(QLatin1String(", "))));
    QVariantMap day;
    if (days.size() != 1)
        return day;
    for (qsizetype i = 0; i < columns.size(); ++i)
        day.insert(columns.at(i), days.first().value(i));
    return day;
}

namespace {
QString describeDay(const QVariantMap &day)
{
    QStringList parts;
    for (auto it = day.cbegin(); it != day.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
    return parts.isEmpty() ? QStringLiteral("no day's row") : parts.join(QLatin1Char(' '));
}
} // namespace

// "-sync" to a running client that is not signed in: the sign-in, the settings downloads and
// the daily sit-stand upload, all against the service at the stored address.
void tst_quillmarenSitStand::syncSignsInDownloadsAndUploads()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 2);
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    // Sit-stand shown but left unconfigured: no set-up wizard in the way.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 101);
    fillSitStandTables();
    store()->close();

    // The service is down while the client starts: the sign-in of its start-up run fails.
    m_server->setRules({test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/*"), 503)});
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests().isEmpty(), 10000);
    QTest::qWait(1000);
    QVERIFY(storedCurrentState(HbCurrentState::ACCESS_TOKEN).isEmpty());

    m_server->setRules(
        {test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/authentication"),
                            {{QStringLiteral("Token"), QStringLiteral("sign-in-7a1")},
                             {QStringLiteral("AuthenticationURL"), QStringLiteral("https://signin.example.com/")}}),
         test::envelopeRule(QStringLiteral("POST"), QStringLiteral("/authentication"),
                            {{QStringLiteral("Activated"), 1},
                             {QStringLiteral("AccessToken"), QStringLiteral("access-7a1")},
                             {QStringLiteral("RefreshToken"), QStringLiteral("refresh-7a1")}}),
         test::envelopeRule(QStringLiteral("GET"), QStringLiteral("/user/settings/module-settings"), allModules()),
         test::answerEverything()});
    m_server->clearRequests();
    QCOMPARE(run({QStringLiteral("-sync")}), 0);

    const auto posted = [this] {
        for (const QJsonObject &request : m_server->requests()) {
            if (request.value(QLatin1String("method")) == QLatin1String("POST")
                && request.value(QLatin1String("target")) == QLatin1String("/user/data"))
                return QJsonDocument::fromJson(request.value(QLatin1String("body")).toString().toUtf8()).object();
        }
        return QJsonObject();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!posted().isEmpty(), 20000);
    const QStringList asked = test::targets(m_server->requests());

    // Signed in: the start, then the confirmation with the token handed out.
    const qsizetype start = asked.indexOf(QStringLiteral("GET /authentication"));
    const qsizetype confirmed = asked.indexOf(QStringLiteral("POST /authentication"));
    QVERIFY2(start >= 0 && confirmed > start, qPrintable(asked.join(QLatin1Char('\n'))));
    const QJsonObject confirmation =
        QJsonDocument::fromJson(m_server->requests().value(confirmed).value(QLatin1String("body")).toString().toUtf8())
            .object();
    QCOMPARE(confirmation.value(QLatin1String("token")).toString(), QStringLiteral("sign-in-7a1"));
    // Downloads with the new token.
    for (const QString &download : {QStringLiteral("GET /user/settings/module-settings"),
                                    QStringLiteral("GET /user/settings/sit-stand")})
        QVERIFY2(asked.contains(download), qPrintable(asked.join(QLatin1Char('\n'))));
    for (const QJsonObject &request : m_server->requests()) {
        if (request.value(QLatin1String("target")).toString().startsWith(QLatin1String("/user/")))
            QCOMPARE(request.value(QLatin1String("headers")).toObject().value(QLatin1String("authorization")).toString(),
                     QStringLiteral("Bearer access-7a1"));
    }
    // The upload: yesterday's sit-stand day.
    const QJsonObject body = posted();
    QCOMPARE(body.value(QLatin1String("DataSet")).toInt(), 2);
    QCOMPARE(body.value(QLatin1String("DataDate")).toString(), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    QCOMPARE(body.value(QLatin1String("DataComplete")).toInt(), 1);
    QVERIFY(body.value(QLatin1String("Data")).toObject().contains(QLatin1String("Usage")));

    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY(!storedCurrentState(HbCurrentState::ACCESS_TOKEN).isEmpty());
    test::ScratchDatabase file(databaseFile(), false);
    QCOMPARE(file.value(QStringLiteral("SELECT Synchronized FROM SitStandDailyUsage")).toInt(), 1);
}

void tst_quillmarenSitStand::configurationValuesAtStart_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("sit-stand not shown: its tables emptied")
        << int(HbModuleAttribute::ALL & ~HbModuleAttribute::SHOW_SITSTANDREMINDERS) << false;
    QTest::newRow("sit-stand shown: its tables kept") << int(HbModuleAttribute::ALL) << true;
}

// A locked configuration forces its sit-stand values, and the defaults of those it leaves
// out, on the user's settings; each change is recorded.
void tst_quillmarenSitStand::configurationValuesAtStart()
{
    QFETCH(int, attributes);
    QFETCH(bool, kept);
    QVERIFY(writeClientConfiguration("[SitStand]\nSettingsLocked=true\nSittingDuration=30\n"));
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    // Not configured by choice: no activation, so nothing but the start writes.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 101);
    fillSitStandTables();
    store()->close();

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    // SittingDuration from the file; StandingDuration 20, Postpones 1 and DeskBaseHeight
    // 6400 are the configuration's defaults (the settings' own are 15, 2 and 0).
    const QList<QPair<int, int>> expected{{HbSetting::SITTING_DURATION, 30},
                                          {HbSetting::STANDING_DURATION, 20},
                                          {HbSetting::POSTPONES, 1},
                                          {HbSetting::DESK_BASE_HEIGHT, 6400}};
    test::ScratchDatabase file(databaseFile(), false);
    for (const auto &[id, value] : expected) {
        QCOMPARE(file.value(QStringLiteral("SELECT Value FROM Settings WHERE Id = %1").arg(id)).toInt(), value);
        const QVariant changes = file.value(
            QStringLiteral("SELECT COUNT(*) FROM SettingChanges WHERE Setting = %1 AND NewValue = %2").arg(id).arg(value));
        QVERIFY2(changes.toInt() == 1, qPrintable(QStringLiteral("setting %1: %2 %3").arg(id).arg(changes.toInt()).arg(file.lastError())));
    }
    for (const QString &table :
         {QStringLiteral("DeskUse"), QStringLiteral("SitStandDailyUsage"), QStringLiteral("SitStandDailyBreaks")}) {
        const QVariant rows = file.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        QVERIFY2(rows.isValid(), qPrintable(file.lastError()));
        QVERIFY2((rows.toInt() > 0) == kept, qPrintable(QStringLiteral("%1: %2 rows").arg(table).arg(rows.toInt())));
    }
}

// Sit-stand shown and never configured: the set-up wizard comes with start-up; cancelled, it
// leaves the feature inactive and unconfigured.
void tst_quillmarenSitStand::setupWizardAtStartCancelled()
{
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    store()->setSetting(HbSetting::ONBOARDING_COMPLETED, true);
    store()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, false);
    store()->close();
    QVERIFY(startDesktop());

    QElapsedTimer started;
    started.start();
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    const auto setupWindow = [this] { return setupWindows().value(0); };
    QString wizard;
    while (wizard.isEmpty() && started.elapsed() < 20000) {
        QTest::qWait(100);
        wizard = setupWindow();
    }
    const qint64 shownAfter = started.elapsed();
    if (wizard.isEmpty())
        run({QStringLiteral("-quit")});   // its log complete for the failure
    QVERIFY2(!wizard.isEmpty(), "no set-up wizard");
    // Start-up completion a second after start, the activation a second after that.
    QVERIFY2(shownAfter >= 1900, qPrintable(QString::number(shownAfter)));

    // Escape cancels the wizard.
    for (int i = 0; i < 20 && !setupWindow().isEmpty(); ++i) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), wizard});
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTest::qWait(300);
    }
    QVERIFY(setupWindow().isEmpty());
    // Past the start completion an activation would have had.
    QTest::qWait(1500);
    QVERIFY(setupWindow().isEmpty());
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    QVERIFY(logContains(QStringLiteral("[INFO] [rvt.gui.Controller] Activating sit stand.")));
    const QString progress = storedCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
    QVERIFY2(progress.isEmpty() || progress == QLatin1String("0"), qPrintable(progress));
    // Never active: no start completion, so no desk status event of it (130 or 131).
    for (const DeskEvent &event : deskEvents())
        QVERIFY2(event.code != 130 && event.code != 131, qPrintable(QString::number(event.code)));
}

// A configured workstation with the simulated gadget's desk: the saved heights go to the desk,
// the test reminder brings the prompt, the hotkey stands the desk up and the prompt closes a
// second after it arrived, and a lost gadget brings the no-desk dialog; the prompted change
// is stored where the desk arrived, and the machine as the quit left it.
void tst_quillmarenSitStand::linkedDeskPromptHotkeyAndLoss()
{
    // Periods by the clock: the test reminder comes without typing.
    QVERIFY(configureGadgetDesk());
    store()->setSetting(HbSetting::HOTKEY_ENABLED, true);
    store()->setSetting(HbSetting::HOTKEY, QStringLiteral("F8"));
    store()->close();
    // The desk sits at 700 mm; its own saved heights are others than the user's.
    const QJsonObject scenario{
        {QStringLiteral("parameters"),
         QJsonObject{{QStringLiteral("CoreGadgetID"), kGadget},
                     {QStringLiteral("DeskHeight"), 700},
                     {QStringLiteral("DeskSittingHeight"), 680},
                     {QStringLiteral("DeskStandingHeight"), 1050}}},
        {QStringLiteral("desk"), QJsonObject{{QStringLiteral("step"), 50}, {QStringLiteral("interval"), 20}}}};
    QVERIFY2(m_gadget.startTcp(scenario, {}, kVirtualGadgetPort), "port 1234 taken?");
    QVERIFY(startDesktop());

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    const auto describe = [this] {
        QStringList lines;
        for (const QJsonObject &command : gadgetCommands())
            lines << QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact));
        return lines.join(QLatin1Char('\n'));
    };
    // Activated with the desk: the saved heights pushed to it, the desk stopped.
    QVERIFY2(QTest::qWaitFor([this] { return gadgetReceived(QStringLiteral("DeskSittingHeight"), 700)
                                              && gadgetReceived(QStringLiteral("DeskStandingHeight"), 1100); },
                             30000),
             qPrintable(describe()));
    QVERIFY2(QTest::qWaitFor([this] { return gadgetReceived(QStringLiteral("DeskMotion"), QStringLiteral("stop")); }, 5000),
             qPrintable(describe()));
    // Past the start completion, 100 ms after the activation.
    QTest::qWait(1000);

    // The test reminder: five seconds of sitting left, then the warning prompt.
    const QStringList before = shownWindows();
    QStringList prompt;
    for (int attempt = 0; attempt < 3 && prompt.isEmpty(); ++attempt) {
        QCOMPARE(run({QStringLiteral("-test-sitstand")}), 0);
        for (int i = 0; i < 100 && prompt.isEmpty(); ++i) {
            QTest::qWait(100);
            prompt = newWindows(before);
        }
    }
    if (prompt.isEmpty())
        run({QStringLiteral("-quit")});
    QVERIFY(!prompt.isEmpty());

    // The hotkey, through XTEST as a user's: the desk goes to its standing height.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("F8")}));
    QVERIFY2(QTest::qWaitFor([this] { return gadgetReceived(QStringLiteral("DeskStanding")); }, 5000),
             qPrintable(describe()));
    const auto arrived = [this] {
        for (const QString &line : m_gadget.plain(QStringLiteral("tx"))) {
            const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
            if (event.value(QLatin1String("argument")) == QLatin1String("DeskHeight")
                && event.value(QLatin1String("value")).toInt() == 1100)
                return true;
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor(arrived, 10000));
    QElapsedTimer sinceArrival;
    sinceArrival.start();
    const auto promptShown = [this, &prompt] {
        const QStringList shown = shownWindows();
        return std::any_of(prompt.cbegin(), prompt.cend(), [&shown](const QString &id) { return shown.contains(id); });
    };
    QVERIFY(QTest::qWaitFor([&promptShown] { return !promptShown(); }, 5000));
    const qint64 closedAfter = sinceArrival.elapsed();
    QVERIFY2(closedAfter >= 600 && closedAfter <= 3000, qPrintable(QString::number(closedAfter)));

    // The gadget goes away: the desk is lost, and the no-desk dialog says so.
    const QStringList standing = shownWindows();
    m_gadget.stop();
    QStringList noDesk;
    for (int i = 0; i < 100 && noDesk.isEmpty(); ++i) {
        QTest::qWait(100);
        noDesk = newWindows(standing);
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    QVERIFY2(!noDesk.isEmpty(), "no no-desk dialog");

    // The desk events, stored by the analysis at the latest when the client quits: the desk
    // found (131 at start completion, or 141 when it came after); a warning while sitting
    // (157); the prompted change by the gadget desk driver (3), moved by the client (1); then
    // the desk lost (140).
    const QList<DeskEvent> events = deskEvents();
    const auto find = [&events](int code, QList<DeskEvent>::const_iterator from) {
        return std::find_if(from, events.cend(), [code](const DeskEvent &event) { return event.code == code; });
    };
    const auto found = find(131, events.cbegin()) != events.cend() ? find(131, events.cbegin()) : find(141, events.cbegin());
    const auto warned = find(157, found);
    const auto changed = find(155, warned);
    QVERIFY2(found != events.cend() && warned != events.cend() && changed != events.cend()
                 && find(140, changed) != events.cend(),
             qPrintable(describeEvents()));
    QCOMPARE(changed->controller, 3);
    QCOMPARE(changed->method, 1);
    // Where the move left the desk: at the user's standing height.
    QCOMPARE(changed->position, 2);   // STANDING
    QCOMPARE(changed->height, 1100);

    // The sit-stand machine as the quit saved it: running, the desk lost, the prompt answered
    // by the move, and the periods in seconds of the user's 45 and 15 minutes.
    const QJsonObject machine = savedMachine(2);   // SITSTAND
    QVERIFY2(!machine.isEmpty(), qPrintable(storedCurrentState(HbCurrentState::STATE_MACHINES_DATA)));
    QCOMPARE(machine.value(QLatin1String("CurrentStateId")).toInt(), 8);   // ERROR
    QCOMPARE(machine.value(QLatin1String("Enabled")).toBool(false), true);
    QCOMPARE(machine.value(QLatin1String("PulseInterval")).toInt(), 1000);
    QCOMPARE(machine.value(QLatin1String("Overdue")).toBool(true), false);
    QCOMPARE(machine.value(QLatin1String("AlertsCount")).toInt(-1), 0);
    QCOMPARE(machine.value(QLatin1String("AlertsEnabled")).toBool(false), true);
    QMap<int, QJsonObject> timers;
    for (const QJsonValue &timer : machine.value(QLatin1String("Timers")).toArray())
        timers.insert(timer.toObject().value(QLatin1String("Id")).toInt(), timer.toObject());
    QCOMPARE(timers.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 20, 21, 30, 31}));
    // SITTING_ACTIVITY: left behind when the desk stood up.
    QCOMPARE(timers[2].value(QLatin1String("Ticks")).toInt(-1), 0);
    QCOMPARE(timers[2].value(QLatin1String("Timeout")).toInt(), 45 * 60);
    // STANDING_ACTIVITY: stopped when the desk was lost.
    QCOMPARE(timers[4].value(QLatin1String("Timeout")).toInt(), 15 * 60);
    QCOMPARE(timers[4].value(QLatin1String("Enabled")).toBool(true), false);
    // WARNING_IDLE: the prompt from sitting asked for the standing period.
    QCOMPARE(timers[6].value(QLatin1String("Timeout")).toInt(), 15 * 60);
}

void tst_quillmarenSitStand::startWithDeskAtRest_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("positionLine");   // the machine's, logged when it changes
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("positionClass");      // of desk and computer-use rows
    QTest::addColumn<QString>("timeColumn");     // the day's column that gets the time
    QTest::addColumn<bool>("wrongPosition");     // the dialog that offers to move the desk back

    QTest::newRow("at the sitting height") << 700 << QStringLiteral("Desk position change => SITTING.")
                                           << QStringLiteral("SITTING") << 1 << QStringLiteral("ExactSitting") << false;
    QTest::newRow("at the standing height") << 1100 << QStringLiteral("Desk position change => STANDING.")
                                            << QStringLiteral("STANDING") << 2 << QStringLiteral("ExactStanding") << false;
    // Halfway counts as the sitting side for the machine.
    QTest::newRow("between the two") << 900 << QStringLiteral("Desk position change => SITTING.")
                                     << QStringLiteral("WRONG") << 3 << QStringLiteral("InBetween") << true;
}

// A start with the desk at rest on a gadget that reports a written height back only when it
// changes (its saved heights already are the user's): the machine takes the desk's position
// without a dialog unless the desk stands between its saved heights, and the rows stored by
// the clean quit carry the position class of that height: the desk found, the computer use,
// and the day's time in the column of that class alone.
void tst_quillmarenSitStand::startWithDeskAtRest()
{
    QFETCH(int, height);
    QFETCH(QString, positionLine);
    QFETCH(QString, state);
    QFETCH(int, positionClass);
    QFETCH(QString, timeColumn);
    QFETCH(bool, wrongPosition);

    QVERIFY(configureGadgetDesk());
    // The status panel as a user has it: its readout shows the position taken.
    store()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    store()->close();
    QVERIFY2(m_gadget.startTcp(deskAtRest(height), {}, kVirtualGadgetPort), "port 1234 taken?");
    // On a desktop of the test's own: its input makes the computer use, and its windows show.
    QVERIFY(startDesktop());
    const QStringList before = shownWindows();

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    QVERIFY(QTest::qWaitFor([this] { return gadgetReceived(QStringLiteral("DeskStandingHeight"), 1100); }, 30000));
    const QString entered = QStringLiteral("START to ") + state;
    const bool inState = QTest::qWaitFor([&] { return machineStateChanges().contains(entered); }, 10000);

    // A few seconds of use, the desk still at rest.
    QVERIFY(useComputer(4));
    const QStringList shown = newWindows(before);
    saveScreen(QStringLiteral("sitstand-start-%1.png").arg(height));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    QVERIFY2(inState, qPrintable(machineStateChanges().join(QLatin1String(", "))));
    // and stays there.
    QCOMPARE(machineStateChanges().constLast(), entered);
    // The status panel, and the dialog where the desk stands between its heights.
    QCOMPARE(shown.size(), wrongPosition ? 2 : 1);
    QVERIFY(logContains(positionLine));
    // No other position, above all no other side, on the way in.
    const QStringList lines = logLines();
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                           [](const QString &line) { return line.contains(QLatin1String("Desk position change => ")); }),
             1);
    // Nor a move of the desk at a saved height.
    if (!wrongPosition)
        QVERIFY(!gadgetReceived(QStringLiteral("DeskSitting")) && !gadgetReceived(QStringLiteral("DeskStanding")));

    // The desk found, where it rests. The start completes 100 ms after the activation: on a
    // loaded machine the gadget has not answered by then, and the class is still unknown (0),
    // but never another one.
    const QList<DeskEvent> events = deskEvents();
    const auto found = std::find_if(events.cbegin(), events.cend(),
                                    [](const DeskEvent &event) { return event.code == 131 || event.code == 141; });
    QVERIFY2(found != events.cend(), qPrintable(describeEvents()));
    if (found->position == 0) {
        qInfo("the start completed before the heights were known: %s", qPrintable(describeEvents()));
        QVERIFY2(found->height == height || found->height <= 0, qPrintable(describeEvents()));
    } else {
        QCOMPARE(found->position, positionClass);
        QCOMPARE(found->height, height);
    }
    for (const DeskEvent &event : events)
        QVERIFY2(event.position == 0 || event.position == positionClass, qPrintable(describeEvents()));

    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> periods =
        file.rows(QStringLiteral("SELECT DeskPosition, COUNT(*) FROM ComputerUse GROUP BY DeskPosition"));
    QCOMPARE(periods.size(), 1);
    QCOMPARE(periods.first().value(0).toInt(), positionClass);

    const QVariantMap day = sitStandDay();
    QVERIFY2(!day.isEmpty(), "not one day's row");
    const int seconds = day.value(timeColumn).toInt();
    QVERIFY2(seconds > 0, qPrintable(describeDay(day)));
    // The sums of the side, if the class has one; every other column empty.
    const QStringList side = timeColumn == QLatin1String("ExactSitting")
                                 ? QStringList{QStringLiteral("Sitting"), QStringLiteral("TotalSitting")}
                             : timeColumn == QLatin1String("ExactStanding")
                                 ? QStringList{QStringLiteral("Standing"), QStringLiteral("TotalStanding")}
                                 : QStringList();
    for (auto it = day.cbegin(); it != day.cend(); ++it) {
        const QString &column = it.key();
        const int expected = column == timeColumn || column == QLatin1String("Total") || side.contains(column) ? seconds : 0;
        QVERIFY2(it.value().toInt() == expected, qPrintable(column + QLatin1String(": ") + describeDay(day)));
    }
}

void tst_quillmarenSitStand::deskLinksAfterTheStart_data()
{
    QTest::addColumn<int>("gadgetAfter");   // ms after the client's start; -1: never
    QTest::addColumn<QJsonArray>("faults");

    QTest::newRow("the gadget comes seconds after the start") << 6000 << QJsonArray();
    // Within the second the client waits for it: the link comes about when the feature starts.
    const QJsonObject lateKey{{QStringLiteral("command"), QStringLiteral("set_parameter")},
                              {QStringLiteral("argument"), QStringLiteral("CoreEncryptionKey")},
                              {QStringLiteral("kind"), QStringLiteral("delay")},
                              {QStringLiteral("after"), 800}};
    QTest::newRow("the gadget answers its key exchange late") << 0 << QJsonArray{lateKey};
    // Beyond it, the first time: the link closes, and the gadget is tried again.
    QJsonObject tooLateKey = lateKey;
    tooLateKey.insert(QStringLiteral("after"), 1500);
    tooLateKey.insert(QStringLiteral("occurrence"), 1);
    QTest::newRow("the gadget answers its first key exchange too late") << 0 << QJsonArray{tooLateKey};
    QTest::newRow("the gadget never comes") << -1 << QJsonArray();
}

// A user set up with the gadget desk, whose gadget is not linked when the client starts: no
// set-up wizard and no manual desk; the feature waits for the desk, and once it links at rest
// at the sitting height the machine sits, the stand-up prompt comes after the sitting period,
// and the quit stores the desk events and the day's usage.
void tst_quillmarenSitStand::deskLinksAfterTheStart()
{
    QFETCH(int, gadgetAfter);
    QFETCH(QJsonArray, faults);

    QVERIFY(configureGadgetDesk());
    store()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    store()->close();
    // The log is written some lines at a time, and a client waiting for its desk logs little
    // else: the machines' trace lines, every second, keep it coming.
    QFile logging(profile()->dataFolder() + QStringLiteral("hblog.xml"));
    QVERIFY(logging.open(QIODevice::WriteOnly | QIODevice::Truncate));
    logging.write("<logging level=\"TRACE\"/>\n");
    logging.close();
    QJsonObject scenario = deskAtRest(700);
    scenario.insert(QStringLiteral("faults"), faults);
    if (gadgetAfter == 0)
        QVERIFY2(m_gadget.startTcp(scenario, {}, kVirtualGadgetPort), "port 1234 taken?");
    QVERIFY(startDesktop());
    QElapsedTimer started;
    started.start();
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    const auto log = [this] { return machineStateChanges().join(QLatin1String(", ")); };
    const auto lastChange = [this] { return machineStateChanges().value(machineStateChanges().size() - 1); };

    // Active, waiting for its desk: the no-desk state (a gadget that answers late may have
    // linked by the activation).
    const auto sitting = [&] { return lastChange().endsWith(QLatin1String(" to SITTING")); };
    const auto waiting = [&] { return lastChange().endsWith(QLatin1String(" to ERROR")); };
    QVERIFY2(QTest::qWaitFor([&] { return waiting() || sitting(); }, 20000), qPrintable(log()));
    if (gadgetAfter != 0) {
        QVERIFY2(waiting(), qPrintable(log()));
        QVERIFY(setupWindows().isEmpty());
        if (gadgetAfter > 0)
            saveScreen(QStringLiteral("sitstand-start-before-link.png"));
    }
    if (gadgetAfter > 0) {
        QTest::qWait(int(qMax<qint64>(0, gadgetAfter - started.elapsed())));
        QVERIFY2(m_gadget.startTcp(scenario, {}, kVirtualGadgetPort), "port 1234 taken?");
    }

    if (gadgetAfter >= 0) {
        // Linked, at rest at the sitting height: the machine sits.
        QVERIFY2(QTest::qWaitFor(sitting, 30000), qPrintable(log()));
        QVERIFY(useComputer(3));
        QVERIFY(setupWindows().isEmpty());
        if (gadgetAfter > 0)
            saveScreen(QStringLiteral("sitstand-start-after-link.png"));
        QVERIFY2(sitting(), qPrintable(log()));
        // The sitting period runs out (five seconds left): the prompt to stand up.
        QCOMPARE(run({QStringLiteral("-test-sitstand")}), 0);
        QVERIFY2(QTest::qWaitFor([&] { return lastChange() == QLatin1String("SITTING to WARNING"); }, 20000),
                 qPrintable(log()));
    } else {
        // A while with no desk: the feature still waits, and asks for no set-up.
        QVERIFY(useComputer(5));
        QVERIFY(setupWindows().isEmpty());
        QVERIFY2(waiting(), qPrintable(log()));
    }
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));
    // Neither the start nor the link took a position before it was known: the desk never
    // stood between its heights, so no wrong-position dialog, not even for a moment.
    QVERIFY2(!logContains(QStringLiteral("Controller_::showDialogWrongPosition ()")), qPrintable(log()));

    // The manual desk was never loaded for this user of a gadget desk.
    QVERIFY(!logContains(QStringLiteral("Loading desk driver Manual desk.")));
    QVERIFY(logContains(QStringLiteral("[INFO] [rvt.gui.Controller] Activating sit stand.")));

    // The start without a desk (130); the desk found (141) where it rests, and the prompt
    // (157) while sitting.
    const QList<DeskEvent> events = deskEvents();
    const auto find = [&events](int code) {
        return std::find_if(events.cbegin(), events.cend(), [code](const DeskEvent &event) { return event.code == code; });
    };
    if (gadgetAfter != 0)
        QVERIFY2(find(130) != events.cend(), qPrintable(describeEvents()));
    const auto found = find(141) != events.cend() ? find(141) : find(131);
    if (gadgetAfter >= 0) {
        QVERIFY2(found != events.cend() && find(157) != events.cend(), qPrintable(describeEvents()));
        QCOMPARE(found->controller, 3);
        // Found before its heights were known (the class is then unknown), never elsewhere.
        QVERIFY2(found->position == 1 || (found->position == 0 && (found->height == 700 || found->height <= 0)),
                 qPrintable(describeEvents()));
    } else {
        QVERIFY2(found == events.cend(), qPrintable(describeEvents()));
    }

    // The day: the time before the desk in Unknown, the time at the sitting height sitting.
    const QVariantMap day = sitStandDay();
    QVERIFY2(!day.isEmpty(), "not one day's row");
    QVERIFY2(day.value(QStringLiteral("Total")).toInt() > 0, qPrintable(describeDay(day)));
    QVERIFY2((day.value(QStringLiteral("ExactSitting")).toInt() > 0) == (gadgetAfter >= 0), qPrintable(describeDay(day)));
    QCOMPARE(day.value(QStringLiteral("Total")).toInt(),
             day.value(QStringLiteral("ExactSitting")).toInt() + day.value(QStringLiteral("Unknown")).toInt());
}

// A day with the desk moved by its own controls from the standing height to one between the
// saved heights: the time after the move is counted where the desk rests, in InBetween.
void tst_quillmarenSitStand::deskMovedWithItsOwnControls()
{
    QVERIFY(configureGadgetDesk());
    store()->close();
    QJsonObject scenario = deskAtRest(1100);
    QJsonObject desk = scenario.value(QStringLiteral("desk")).toObject();
    // Long after the start has found the desk standing.
    desk.insert(QStringLiteral("moves"),
                QJsonArray{QJsonObject{{QStringLiteral("after"), 12000}, {QStringLiteral("to"), 900}}});
    scenario.insert(QStringLiteral("desk"), desk);
    QVERIFY2(m_gadget.startTcp(scenario, {}, kVirtualGadgetPort), "port 1234 taken?");
    QVERIFY(startDesktop());
    QProcess *instance = startInstance({});
    QVERIFY(instance);
    QVERIFY2(QTest::qWaitFor([this] { return machineStateChanges().contains(QStringLiteral("START to STANDING")); }, 20000),
             qPrintable(machineStateChanges().join(QLatin1String(", "))));

    // Standing, at work, until the desk moves; then at work again once it rests at 900.
    const auto sent = [this](const QString &argument, const QJsonValue &value) {
        const QStringList lines = m_gadget.plain(QStringLiteral("tx"));
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
            return event.value(QLatin1String("argument")) == argument && event.value(QLatin1String("value")) == value;
        });
    };
    QElapsedTimer working;
    working.start();
    while (!sent(QStringLiteral("DeskSitstandAction"), QStringLiteral("manual_control")) && working.elapsed() < 30000)
        QVERIFY(useComputer(1));
    QVERIFY(QTest::qWaitFor([&] { return sent(QStringLiteral("DeskMotion"), QStringLiteral("stop")); }, 10000));
    QTest::qWait(500);
    QVERIFY(useComputer(4));
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    // The machine stays standing: no prompt for a move of the user's own.
    QCOMPARE(machineStateChanges().value(machineStateChanges().size() - 1), QStringLiteral("START to STANDING"));
    test::ScratchDatabase file(databaseFile(), false);
    const QList<QVariantList> periods =
        file.rows(QStringLiteral("SELECT DeskPosition FROM ComputerUse ORDER BY DateStart"));
    QStringList classes;
    for (const QVariantList &period : periods)
        classes << period.value(0).toString();
    QVERIFY2(classes.size() >= 2 && classes.constFirst() == QLatin1String("2") && classes.constLast() == QLatin1String("3"),
             qPrintable(classes.join(QLatin1Char(' '))));
    const QVariantMap day = sitStandDay();
    QVERIFY2(day.value(QStringLiteral("ExactStanding")).toInt() > 0 && day.value(QStringLiteral("InBetween")).toInt() > 0,
             qPrintable(describeDay(day)));
    // Only the classes the desk rested in.
    QCOMPARE(day.value(QStringLiteral("Total")).toInt(),
             day.value(QStringLiteral("ExactStanding")).toInt() + day.value(QStringLiteral("InBetween")).toInt());
}

// The sit-stand feature active: a remote desktop and the return to the local one are desk
// status events.
void tst_quillmarenSitStand::remoteDesktopRecordsDeskEvents()
{
    // Configured for a desk without motor: its positions reported by the user.
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store()->setSetting(HbSetting::CONNECTED_DESK, false);
    store()->setSetting(HbSetting::SITTING_POSITION, 700);
    store()->setSetting(HbSetting::STANDING_POSITION, 1100);
    store()->setSetting(HbSetting::SITTING_POSITION_DISPLAY, true);
    store()->setSetting(HbSetting::STANDING_POSITION_DISPLAY, true);
    store()->close();

    QProcess *instance = startInstance({});
    QVERIFY(instance);
    waitForStartupCompletion();
    // Past the activation, a second after start-up completion.
    QTest::qWait(1500);
    QCOMPARE(run({QStringLiteral("-remote-desktop-on")}), 0);
    QTest::qWait(1100);   // the end in another second than the start
    QCOMPARE(run({QStringLiteral("-remote-desktop-off")}), 0);
    QTest::qWait(500);
    QCOMPARE(run({QStringLiteral("-quit")}), 0);
    QVERIFY(instance->waitForFinished(10000));

    // Stored by the analysis at the latest when the client quits: active (its start
    // completion: 131 with the manual desk loaded, 130 before), then remote (121), then
    // local (120).
    QList<int> codes;
    for (const DeskEvent &event : deskEvents())
        codes << event.code;
    const qsizetype started = codes.contains(131) ? codes.indexOf(131) : codes.indexOf(130);
    const qsizetype remote = codes.indexOf(121, started);
    QVERIFY2(started >= 0 && remote > started && codes.indexOf(120, remote) > remote, qPrintable(describeEvents()));
    test::ScratchDatabase file(databaseFile(), false);
    // Status events carry no position.
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM DeskUse WHERE EventType IN (120, 121) AND (Position <> 0 "
                                       "OR PositionHeight <> 0)"))
                 .toInt(),
             0);
}

QM_TEST_GUILESS_MAIN(tst_quillmarenSitStand)
#include "tst_quillmarenSitStand.moc"
