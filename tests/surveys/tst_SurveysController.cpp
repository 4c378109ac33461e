// SPDX-License-Identifier: MIT
// The survey controller on the test clock: reading the surveys file, scheduling, offering
// one survey at a time and remembering the answers in SURVEYS_DATA.
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingDefaults.h"
#include "surveys/Controller.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <limits>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("surveys.Controller");
// Late December, so that seven days, a month's expiry and "tomorrow" cross a month or year end.
// The 10:00 start puts the first check at 10:00:10, from which the expected times below are
// counted.
const QDateTime kStart(QDate(2029, 12, 30), QTime(10, 0));
// In milliseconds, the unit the clock is advanced by. Being 64 bits wide, it also makes products
// such as minutes * kMinute 64-bit.
constexpr qint64 kMinute = 60 * 1000;

// Builds one survey element; extra takes further attributes as raw XML text, such as days="7".
// Title and description are derived from the id, so a test can tell which survey was read.
QString survey(const QString &id, const QString &trigger, const QString &extra = QString(),
               const QString &url = QStringLiteral("https://surveys.example.com/s?u=$user"))
{
    // The address is escaped because a plain & in its query would make the XML malformed. All four
    // values go to a single arg() call, which replaces the markers in one pass: a % inside an
    // address, as in %zz, is left as it is.
    return QStringLiteral("<survey id=\"%1\" trigger=\"%2\" %3><title>Title %1</title>"
                          "<description>About %1</description><url>%4</url></survey>")
        .arg(id, trigger, extra, url.toHtmlEscaped());
}

// Reads the saved state from the data store instead of asking the controller, so tests see what a
// restart would find. An unknown id gives an empty object, and so does empty or unparsable data,
// since the parsed document then has an empty array.
QJsonObject storedState(const QString &id)
{
    const QByteArray text = HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::SURVEYS_DATA);
    for (const QJsonValue &value : QJsonDocument::fromJson(text).array()) {
        if (value.toObject().value(QLatin1String("Id")).toString() == id)
            return value.toObject();
    }
    return {};
}
} // namespace

// Each test writes a surveys file, may preset SURVEYS_DATA or the clock, and then calls start(),
// which loads the file. Time moves when the test moves m_clock. Offers are read through taken(),
// saved answers through storedState(), and opened addresses through a RecordedLinks object that
// must exist before the survey is executed.
class tst_SurveysController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each test function, and around each row of a
    // data-driven one, so rows share no controller, clock or saved answers.
    void init();
    void cleanup();

    void installSevenDaysIsSavedAndOfferedAfterwards();
    void installZeroDaysIsOfferedAtTheFirstCheck();
    void dateWindow();
    void dateSurveyExpiresUnoffered();
    void dateSurveyLastsThroughItsExpiryDay();
    void twoDueSurveysOneAtATime();
    void busyRetriesEveryTenSeconds();
    void answers_data();
    void answers();
    void tomorrowAtTen();
    void placeholdersAreReplaced();
    void failedOpenKeepsTheSurveyDue();
    void refusedAddressIsInvalidAtLoad();
    void executeOnCompletedSurveyClearsBusy();
    void uninstallTrigger();
    void stateIsRestored();
    void removedSurveyIsDropped();
    void malformedXmlKeepsWhatWasRead();
    void invalidSurveys_data();
    void invalidSurveys();
    void triggerIsCaseInsensitive();
    void intervalWithinBuiltInRange_data();
    void intervalWithinBuiltInRange();

private:
    void writeSurveys(const QString &surveys);
    void start();
    QStringList taken() const;

    QString m_file;
    // Created in init(), before any controller, and replaced for each test.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<surveys::Controller_> m_controller;
    // Records the take signal, whose first argument is the id of the survey offered. It watches
    // m_controller and is renewed with it in start().
    std::unique_ptr<QSignalSpy> m_take;
};

void tst_SurveysController::initTestCase()
{
    // The value expected in place of $softwareVersion in placeholdersAreReplaced().
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    // The lowest level lets tests look for ordinary messages such as "Ignore survey => a", and
    // makes the check that refused addresses stay out of the log cover detailed output too.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    m_file = test::TemporaryProfile::current()->filePath(QStringLiteral("surveys.xml"));
}

void tst_SurveysController::init()
{
    m_clock = std::make_unique<test::ManualClock>(kStart);
    // Answers saved by the previous test would otherwise be restored for the same ids: a survey
    // "a" ignored there would count as completed here.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SURVEYS_DATA, QByteArray());
    // The steps of 5 * kMinute in the tests are one check interval long because of this value.
    HbDataStore_::instance()->setSetting(HbSetting::SURVEYS_INTERVAL, 5);
}

void tst_SurveysController::cleanup()
{
    // intervalWithinBuiltInRange() replaces the metadata of this setting with an empty record. The
    // data store outlives the test, so the built-in limits are put back here, whether or not the
    // test got to its end.
    HbSettingRecordMetadata builtIn;
    defaultSetting(HbSetting::SURVEYS_INTERVAL, nullptr, &builtIn);
    HbDataStore_::instance()->setSettingMetadata(HbSetting::SURVEYS_INTERVAL, builtIn);
    // Users go before what they use: the spy watches the controller, and the controller runs on
    // the clock.
    m_take.reset();
    m_controller.reset();
    m_clock.reset();
    QFile::remove(m_file);
    test::TemporaryProfile::current()->noteTestResult();
}

// Call it before start(), as the controller reads the file when it is constructed. A failed
// QVERIFY in here marks the test as failed but returns from this helper alone, so the calling test
// goes on.
void tst_SurveysController::writeSurveys(const QString &surveys)
{
    // The file is closed when this local object is destroyed, so the text is on disk by the time
    // the caller reaches start().
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<surveys>%1</surveys>\n").arg(surveys).toUtf8());
}

// Loads the file and the saved state, so both have to be in place, as does any clock time the test
// wants as its starting point. The spy can be attached after construction because the first offer
// comes no sooner than the check 10 s later.
void tst_SurveysController::start()
{
    m_controller = std::make_unique<surveys::Controller_>(m_file);
    m_take = std::make_unique<QSignalSpy>(m_controller.get(), &surveys::Controller_::take);
}

// Ids in the order of the offers. A survey offered twice is listed twice, which is why tests use
// the size to count repeated offers.
QStringList tst_SurveysController::taken() const
{
    QStringList ids;
    for (const QList<QVariant> &arguments : std::as_const(*m_take))
        ids.append(arguments.first().toString());
    return ids;
}

void tst_SurveysController::installSevenDaysIsSavedAndOfferedAfterwards()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"), QStringLiteral("days=\"7\"")));
    start();
    // Seven days from the start: 30 December 10:00 plus 7 days is 6 January 10:00. The time is
    // saved on load, before any check has run.
    QCOMPARE(storedState(QStringLiteral("a")).value(QLatin1String("NextReminderTime")).toString(),
             QStringLiteral("2030-01-06T10:00:00.000"));
    QCOMPARE(storedState(QStringLiteral("a")).value(QLatin1String("IsCompleted")).toBool(), false);

    m_clock->advance(10000);
    QVERIFY(taken().isEmpty());
    m_clock->set(QDateTime(QDate(2030, 1, 6), QTime(9, 59)));   // the check that was due runs at once
    m_clock->advance(10);
    QVERIFY(taken().isEmpty());
    // Brings the clock to just after 10:04, past the next check, which is the first one after the
    // due time of 10:00.
    m_clock->advance(5 * kMinute);
    QCOMPARE(taken(), QStringList{QStringLiteral("a")});
    QVERIFY(m_controller->isBusy());
}

void tst_SurveysController::installZeroDaysIsOfferedAtTheFirstCheck()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    // One millisecond short of the first check, which pins the delay to exactly 10 s. Without a
    // days attribute the survey is due from the start, so the delay is all that holds it back.
    m_clock->advance(9999);
    QVERIFY(taken().isEmpty());
    m_clock->advance(1);
    QCOMPARE(taken(), QStringList{QStringLiteral("a")});
}

void tst_SurveysController::dateWindow()
{
    writeSurveys(survey(QStringLiteral("d"), QStringLiteral("DATE"),
                        QStringLiteral("start=\"2030-01-01\" expire=\"2030-01-31\"")));
    m_clock->set(QDateTime(QDate(2029, 12, 31), QTime(23, 50)));
    start();
    QCOMPARE(storedState(QStringLiteral("d")).value(QLatin1String("NextReminderTime")).toString(),
             QStringLiteral("2030-01-01T00:00:00.000"));
    // Checks at 23:50:10 and 23:55:10 pass without an offer, as the survey starts at midnight. The
    // clock now shows 23:59, and the next check is at 00:00:10.
    m_clock->advance(9 * kMinute);
    QVERIFY(taken().isEmpty());
    m_clock->advance(5 * kMinute);   // the check after midnight
    QCOMPARE(taken(), QStringList{QStringLiteral("d")});
}

void tst_SurveysController::dateSurveyExpiresUnoffered()
{
    writeSurveys(survey(QStringLiteral("d"), QStringLiteral("DATE"),
                        QStringLiteral("start=\"2030-01-01\" expire=\"2030-01-31\"")));
    // Five seconds into the day after the expiry date, so the survey has already ended when the
    // first check runs.
    m_clock->set(QDateTime(QDate(2030, 2, 1), QTime(0, 0, 5)));
    start();
    m_clock->advance(10000);
    QVERIFY(taken().isEmpty());
    // An expired survey is closed by the check itself, without having been offered or answered.
    QCOMPARE(storedState(QStringLiteral("d")).value(QLatin1String("IsCompleted")).toBool(), true);
}

void tst_SurveysController::twoDueSurveysOneAtATime()
{
    // The file lists b before a, so that the order of the offers cannot come from the order in the
    // file.
    writeSurveys(survey(QStringLiteral("b"), QStringLiteral("INSTALL"))
                 + survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    m_clock->advance(10000);
    QCOMPARE(taken(), QStringList{QStringLiteral("a")});   // id order
    // Answering frees the controller for the next survey but does not bring the check forward: b
    // waits until 5 minutes after the check that offered a.
    m_controller->ignore(QStringLiteral("a"));
    QVERIFY(!m_controller->isBusy());
    // The next check is the interval's, not an earlier one.
    m_clock->advance(5 * kMinute - 1);
    QCOMPARE(taken().size(), 1);
    m_clock->advance(1);
    QCOMPARE(taken(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void tst_SurveysController::busyRetriesEveryTenSeconds()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"))
                 + survey(QStringLiteral("b"), QStringLiteral("INSTALL")));
    start();
    m_clock->advance(10000);
    m_clock->advance(5 * kMinute);   // busy: a retry in 10 s
    QCOMPARE(taken().size(), 1);
    // In seconds from the start: a is offered at 10, the check at 310 finds it unanswered, and
    // retries follow at 320 and 330. The clock now shows 335, so the next retry is at 340.
    m_clock->advance(25000);
    m_controller->postpone(QStringLiteral("a"), SurveyPostponeTime::ONE_HOUR);
    // The retry already scheduled keeps its time after the answer: nothing at 339.999 s, then b at
    // 340 s. Survey a is not offered again, being postponed by an hour.
    m_clock->advance(4999);
    QCOMPARE(taken().size(), 1);
    m_clock->advance(1);
    QCOMPARE(taken(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// The postponed times end in :10 because the answer is given at the first check, 10 s after 10:00,
// and the delay counts from the answer. The saved time has milliseconds, the logged one has not.
// Rows that complete the survey leave "next" empty, as it is not compared for them.
void tst_SurveysController::answers_data()
{
    QTest::addColumn<int>("answer");   // -1 execute, -2 ignore, otherwise a postpone time
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("logged");

    QTest::newRow("execute") << -1 << true << QString() << "Executing survey => a";
    QTest::newRow("ignore") << -2 << true << QString() << "Ignore survey => a";
    QTest::newRow("one hour") << int(SurveyPostponeTime::ONE_HOUR) << false << "2029-12-30T11:00:10.000"
                              << "Postpone survey => a until 2029-12-30T11:00:10";
    QTest::newRow("two hours") << int(SurveyPostponeTime::TWO_HOURS) << false << "2029-12-30T12:00:10.000"
                               << "Postpone survey => a until 2029-12-30T12:00:10";
    QTest::newRow("four hours") << int(SurveyPostponeTime::FOUR_HOURS) << false << "2029-12-30T14:00:10.000"
                                << "Postpone survey => a until 2029-12-30T14:00:10";
    QTest::newRow("tomorrow") << int(SurveyPostponeTime::TOMORROW) << false << "2029-12-31T10:00:10.000"
                              << "Postpone survey => a until 2029-12-31T10:00:10";
    QTest::newRow("none: now") << int(SurveyPostponeTime::NONE) << false << "2029-12-30T10:00:10.000"
                               << "Postpone survey => a until 2029-12-30T10:00:10";
}

void tst_SurveysController::answers()
{
    QFETCH(int, answer);
    QFETCH(bool, completed);
    QFETCH(QString, next);
    QFETCH(QString, logged);

    test::RecordedLinks links;
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    m_clock->advance(10000);
    QCOMPARE(taken().size(), 1);
    // Created after the offer and before the answer, as the message looked for belongs to the
    // answer.
    test::LogReader log;
    if (answer == -1)
        m_controller->execute(QStringLiteral("a"));
    else if (answer == -2)
        m_controller->ignore(QStringLiteral("a"));
    else
        m_controller->postpone(QStringLiteral("a"), SurveyPostponeTime::Flag(answer));

    QVERIFY(!m_controller->isBusy());
    // Opening the address is what sets execute apart from ignore; both complete the survey.
    QCOMPARE(links.urls().size(), answer == -1 ? 1 : 0);
    QCOMPARE(storedState(QStringLiteral("a")).value(QLatin1String("IsCompleted")).toBool(), completed);
    if (!completed) {
        QCOMPARE(storedState(QStringLiteral("a")).value(QLatin1String("NextReminderTime")).toString(), next);
    }
    QVERIFY2(log.newMessages(kCategory).contains(logged), qPrintable(log.newMessages(kCategory).join('\n')));

    // A completed survey is never offered again; a postponed one at the first check after its time.
    if (!completed) {
        // Moves to a minute before the postponed time, where the overdue check must not offer yet.
        // For one hour that is 10:59:10, and the offer follows at about 11:04. With NONE the
        // result would be 09:59:10, earlier than now, so qMax keeps the clock from going back.
        m_clock->set(qMax(m_clock->now(), QDateTime::fromString(next, Qt::ISODateWithMs).addSecs(-60)));
        m_clock->advance(10);
        QCOMPARE(taken().size(), 1);
    } else {
        // Two days is well past the longest postponement, so an answer wrongly treated as a delay
        // would show up as a second offer.
        m_clock->set(m_clock->now().addDays(2));
    }
    m_clock->advance(5 * kMinute);
    QCOMPARE(taken().size(), completed ? 1 : 2);
}

void tst_SurveysController::tomorrowAtTen()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    m_clock->advance(10000);
    // Given at 10:00:10, so the survey is due 24 hours later, at 10:00:10 on the 31st. The steps
    // below look just after midnight, just before ten and just after ten.
    m_controller->postpone(QStringLiteral("a"), SurveyPostponeTime::TOMORROW);
    m_clock->set(QDateTime(QDate(2029, 12, 31), QTime(0, 1)));
    m_clock->advance(5 * kMinute);
    QCOMPARE(taken().size(), 1);   // not at midnight
    m_clock->set(QDateTime(QDate(2029, 12, 31), QTime(9, 59)));
    m_clock->advance(30000);
    QCOMPARE(taken().size(), 1);
    m_clock->advance(5 * kMinute);   // the check at 10:04
    QCOMPARE(taken().size(), 2);
}

void tst_SurveysController::placeholdersAreReplaced()
{
    test::RecordedLinks links;
    // $user stands in the path and in the query, to show that each occurrence is replaced. The &
    // between the parameters also has to survive the escaping in the file.
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"), QString(),
                        QStringLiteral("https://surveys.example.com/$user/s?u=$user&v=$softwareVersion")));
    start();
    const QString hash = HbEnvironment_::instance()->userHash();
    // Replacement is done on load: the entry holds the final address before anything is executed.
    QCOMPARE(m_controller->survey(QStringLiteral("a"))->url,
             QStringLiteral("https://surveys.example.com/%1/s?u=%1&v=1.2.3.4").arg(hash));
    // No check has offered the survey yet; execute() opens it all the same.
    m_controller->execute(QStringLiteral("a"));
    QCOMPARE(links.urls(), QList<QUrl>{QUrl(QStringLiteral("https://surveys.example.com/%1/s?u=%1&v=1.2.3.4").arg(hash))});
}

void tst_SurveysController::failedOpenKeepsTheSurveyDue()
{
    // Attempts are still recorded but reported as failed, hence one address below although nothing
    // opened.
    test::RecordedLinks links(false);
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    m_clock->advance(10000);
    test::LogReader log;
    m_controller->execute(QStringLiteral("a"));
    // A failed open ends the offer without completing the survey, so the controller does not stay
    // blocked and the next interval check offers it again.
    QVERIFY(!m_controller->isBusy());
    QCOMPARE(links.urls().size(), 1);
    QVERIFY(!m_controller->survey(QStringLiteral("a"))->completed);
    QVERIFY(log.contains(QStringLiteral("[ERROR] [surveys.Controller] Survey not opened => a")));
    m_clock->advance(5 * kMinute);
    QCOMPARE(taken().size(), 2);
}

void tst_SurveysController::refusedAddressIsInvalidAtLoad()
{
    // Addresses the link opener would refuse: such a survey could never open on "Yes".
    test::RecordedLinks links;
    // One case per reason: a scheme other than https, a percent sign without two hex digits after
    // it, and a local file. Each contains $user, so the rule has to hold for addresses with
    // placeholders too.
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"), QString(),
                        QStringLiteral("http://surveys.example.com/secret$user"))
                 + survey(QStringLiteral("b"), QStringLiteral("INSTALL"), QString(),
                          QStringLiteral("https://surveys.example.com/%zz$user"))
                 + survey(QStringLiteral("c"), QStringLiteral("INSTALL"), QString(),
                          QStringLiteral("file:///etc/passwd?$user")));
    test::LogReader log;
    start();
    for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        QVERIFY(!m_controller->survey(id));
        QCOMPARE(log.newMessages(kCategory).count(QStringLiteral("Survey load from file failed => ") + id), 1);
    }
    // The log names a refused survey by its id alone; no part of the address may appear.
    QVERIFY(!log.contains(QStringLiteral("surveys.example.com")));
    QVERIFY(!log.contains(QStringLiteral("passwd")));
    m_clock->advance(10000);
    // Several more checks pass, to show that refused surveys are neither offered nor reported
    // again.
    m_clock->advance(30 * kMinute);
    QVERIFY(taken().isEmpty());
    QVERIFY(links.urls().isEmpty());
    QCOMPARE(log.newMessages(kCategory).filter(QStringLiteral("failed")).size(), 3);   // once each
}

void tst_SurveysController::dateSurveyLastsThroughItsExpiryDay()
{
    writeSurveys(survey(QStringLiteral("d"), QStringLiteral("DATE"),
                        QStringLiteral("start=\"2030-01-01\" expire=\"2030-01-31\"")));
    // Twenty minutes before the end of the last day: the expiry date counts as a whole day, so an
    // offer at 23:40:10 is still allowed.
    m_clock->set(QDateTime(QDate(2030, 1, 31), QTime(23, 40)));
    start();
    m_clock->advance(10000);
    QCOMPARE(taken(), QStringList{QStringLiteral("d")});   // still offered on its last day
    QVERIFY(!m_controller->survey(QStringLiteral("d"))->completed);
    // Postponed to 00:40:10 on 1 February, beyond the expiry. The postponement is accepted as it
    // is, and the survey stays open until a check finds the day over.
    m_controller->postpone(QStringLiteral("d"), SurveyPostponeTime::ONE_HOUR);
    QCOMPARE(storedState(QStringLiteral("d")).value(QLatin1String("IsCompleted")).toBool(), false);

    // The first check of the next day ends it, though its postponed time has come.
    m_clock->advance(5 * kMinute);
    QCOMPARE(storedState(QStringLiteral("d")).value(QLatin1String("IsCompleted")).toBool(), false);
    m_clock->set(QDateTime(QDate(2030, 2, 1), QTime(0, 50)));
    m_clock->advance(5 * kMinute);
    // At 00:50 both the postponed time and the expiry have passed. Expiry wins: the survey is
    // completed and not offered a second time.
    QCOMPARE(taken().size(), 1);
    QCOMPARE(storedState(QStringLiteral("d")).value(QLatin1String("IsCompleted")).toBool(), true);
}

void tst_SurveysController::executeOnCompletedSurveyClearsBusy()
{
    test::RecordedLinks links;
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    start();
    // Answered before any offer, which completes it too, so the first check finds nothing due.
    m_controller->ignore(QStringLiteral("a"));
    m_clock->advance(10000);
    QVERIFY(taken().isEmpty());
    // Late or stray answers, one for a completed survey and one for an id that is not in the file,
    // must open nothing and must not leave the controller busy.
    m_controller->execute(QStringLiteral("a"));
    m_controller->execute(QStringLiteral("unknown"));
    QVERIFY(!m_controller->isBusy());
    QVERIFY(links.urls().isEmpty());
}

void tst_SurveysController::uninstallTrigger()
{
    test::RecordedLinks links;
    // OPTOUT and UNINSTALL surveys have no due time. The checks pass them by, and they wait for
    // executeTrigger().
    writeSurveys(survey(QStringLiteral("o"), QStringLiteral("OPTOUT"), QString(), QStringLiteral("https://o.example.com/"))
                 + survey(QStringLiteral("u"), QStringLiteral("UNINSTALL"), QString(),
                          QStringLiteral("https://u.example.com/")));
    start();
    QVERIFY(!storedState(QStringLiteral("u")).contains(QLatin1String("Id")));   // nothing to save yet
    m_clock->advance(60 * kMinute);
    QVERIFY(taken().isEmpty());
    // No survey in the file has this trigger, so the call does nothing.
    m_controller->executeTrigger(SurveyTrigger::INSTALL);
    QVERIFY(links.urls().isEmpty());
    // Opens the survey with this very trigger and not the OPTOUT one, and saves it as completed,
    // so that the repeated call below opens nothing.
    m_controller->executeTrigger(SurveyTrigger::UNINSTALL);
    QCOMPARE(links.urls(), QList<QUrl>{QUrl(QStringLiteral("https://u.example.com/"))});
    QCOMPARE(storedState(QStringLiteral("u")).value(QLatin1String("IsCompleted")).toBool(), true);
    m_controller->executeTrigger(SurveyTrigger::UNINSTALL);   // done already
    QCOMPARE(links.urls().size(), 1);
}

void tst_SurveysController::stateIsRestored()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"))
                 + survey(QStringLiteral("b"), QStringLiteral("INSTALL"), QStringLiteral("days=\"3\"")));
    // The saved state takes precedence over what the file would give: a would be due at once but
    // is completed, and b would be due on 2 January by its three days but keeps 12:30 today.
    HbDataStore_::instance()->setCurrentState(
        HbCurrentState::SURVEYS_DATA,
        QByteArray(R"([{"Id": "a", "NextReminderTime": "", "IsCompleted": true},
                      {"Id": "b", "NextReminderTime": "2029-12-30T12:30:00.000", "IsCompleted": false}])"));
    start();
    QVERIFY(m_controller->survey(QStringLiteral("a"))->completed);
    QCOMPARE(m_controller->survey(QStringLiteral("b"))->nextReminderTime, QDateTime(QDate(2029, 12, 30), QTime(12, 30)));
    // Checks fall 10 s after each fifth minute. This step ends at 12:25, and the next one, to
    // 12:31, takes in the checks at 12:25:10 and 12:30:10; the second is the first after 12:30.
    m_clock->advance(145 * kMinute);
    QVERIFY(taken().isEmpty());
    m_clock->advance(6 * kMinute);
    QCOMPARE(taken(), QStringList{QStringLiteral("b")});
}

void tst_SurveysController::removedSurveyIsDropped()
{
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL")));
    HbDataStore_::instance()->setCurrentState(
        HbCurrentState::SURVEYS_DATA, QByteArray(R"([{"Id": "gone", "NextReminderTime": "", "IsCompleted": false}])"));
    // Loading writes the state back for the surveys in the file: the entry without a survey
    // disappears and the new one gets its own.
    start();
    QVERIFY(storedState(QStringLiteral("gone")).isEmpty());
    QCOMPARE(storedState(QStringLiteral("a")).value(QLatin1String("Id")).toString(), QStringLiteral("a"));
}

void tst_SurveysController::malformedXmlKeepsWhatWasRead()
{
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The mismatched end tag comes inside b, when a is already complete. Reading stops there: a is
    // kept, and the half-read b is dropped.
    file.write((QStringLiteral("<surveys>") + survey(QStringLiteral("a"), QStringLiteral("INSTALL"))
                + QStringLiteral("<survey id=\"b\" trigger=\"INSTALL\"><title>B</titel></survey>"))
                   .toUtf8());
    // Closed by hand because the file object is still alive when start() reads the same path;
    // buffered text might otherwise not be on disk yet.
    file.close();
    // Saved state that does not parse must not stop the load either; it counts as no saved state.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SURVEYS_DATA, QByteArray("{not json"));
    test::LogReader log;
    start();
    QVERIFY(m_controller->survey(QStringLiteral("a")));
    QVERIFY(!m_controller->survey(QStringLiteral("b")));
    QVERIFY(log.contains(QStringLiteral("[ERROR] [surveys.Controller] Surveys file malformed at line")));
}

void tst_SurveysController::invalidSurveys_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("logged");

    QTest::newRow("missing url") << "<survey id=\"m\" trigger=\"INSTALL\"><title>T</title><description>D</description>"
                                    "</survey>"
                                 << "Survey load from file failed => m";
    QTest::newRow("unknown trigger") << survey(QStringLiteral("m"), QStringLiteral("soon"))
                                     << "Survey load from file failed => m";
    QTest::newRow("no trigger") << "<survey id=\"m\"><title>T</title><description>D</description><url>u</url></survey>"
                                << "Survey load from file failed => m";
    QTest::newRow("no id") << survey(QString(), QStringLiteral("INSTALL")) << "Survey load from file failed => ";
}

void tst_SurveysController::invalidSurveys()
{
    QFETCH(QString, xml);
    QFETCH(QString, logged);
    // The valid survey comes after the bad one, which shows that an invalid entry is skipped and
    // reading goes on.
    writeSurveys(xml + survey(QStringLiteral("ok"), QStringLiteral("INSTALL")));
    test::LogReader log;
    start();
    QVERIFY(!m_controller->survey(QStringLiteral("m")));
    QVERIFY(m_controller->survey(QStringLiteral("ok")));
    QVERIFY(log.newMessages(kCategory).contains(logged));
    // The same message once more, now together with its level, which the lookup by category does
    // not cover.
    QVERIFY(log.contains(QStringLiteral("[ERROR] [surveys.Controller] ") + logged));
}

void tst_SurveysController::triggerIsCaseInsensitive()
{
    // Lenient reading: a survey is found inside another element, its trigger matches in lower
    // case, and a days value that is not a number counts as 0 instead of making the survey
    // invalid.
    writeSurveys(QStringLiteral("<group>") + survey(QStringLiteral("a"), QStringLiteral("install"),
                                                    QStringLiteral("repeat=\"true\" days=\"x\""))
                 + QStringLiteral("</group>"));
    start();
    const QSharedPointer<surveys::SurveyEntry> a = m_controller->survey(QStringLiteral("a"));
    QVERIFY(a);
    QCOMPARE(a->trigger, SurveyTrigger::INSTALL);
    QCOMPARE(a->days, 0);
    QVERIFY(a->repeat);
    QCOMPARE(a->title, QStringLiteral("Title a"));
    QCOMPARE(a->description, QStringLiteral("About a"));
}

void tst_SurveysController::intervalWithinBuiltInRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("minutes");

    // The server may drop the limits from the metadata: the built-in 1 to 720 minutes hold.
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 720;
    QTest::newRow("a day") << 1440 << 720;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -30 << 1;
}

void tst_SurveysController::intervalWithinBuiltInRange()
{
    QFETCH(int, stored);
    QFETCH(int, minutes);

    // Empty metadata takes the limits away from the store. The comparison two lines down proves
    // that the out-of-range value really is stored, so the range must be enforced where the
    // controller uses the interval.
    HbDataStore_::instance()->setSettingMetadata(HbSetting::SURVEYS_INTERVAL, HbSettingRecordMetadata());
    HbDataStore_::instance()->setSetting(HbSetting::SURVEYS_INTERVAL, stored);
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::SURVEYS_INTERVAL), stored);
    writeSurveys(survey(QStringLiteral("a"), QStringLiteral("INSTALL"), QStringLiteral("days=\"7\"")));
    start();
    m_clock->advance(10000);   // the first check, 10 s after start
    // Checks go on: the survey due a second after this is offered within one interval.
    m_clock->set(QDateTime(QDate(2030, 1, 6), QTime(9, 59, 59)));
    m_clock->advance(1);
    QVERIFY(taken().isEmpty());
    // One full interval plus a second of slack. With 0 stored the offer must come within about a
    // minute; with 1440 stored, within 720 minutes instead of a day.
    m_clock->advance(minutes * kMinute + 1000);
    QCOMPARE(taken(), QStringList{QStringLiteral("a")});
}

QM_TEST_GUILESS_MAIN(tst_SurveysController)
#include "tst_SurveysController.moc"
