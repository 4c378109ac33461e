// SPDX-License-Identifier: MIT
// The survey dialog: its widgets and every answer reaching the survey controller once.
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "gui/dialog/Survey.h"
#include "surveys/Controller.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>

#include <memory>

namespace {
// Ids run from s00 to s11. Two tests take s00 and s01 by name, which leaves ten for the nine rows
// of answers(); adding rows may need a higher count.
constexpr int kSurveys = 12;

// Looks the widget up by object name in the whole tree below the dialog. isVisible() also depends
// on the parents, so the dialog must be shown first. A name that isn't found gives false, just as
// a hidden widget does.
bool visible(const QWidget *dialog, const char *name)
{
    const auto *widget = dialog->findChild<QWidget *>(QLatin1String(name));
    return widget && widget->isVisible();
}
} // namespace

// Qt Test runs the slots in the order declared here, and the tests share one controller, so the
// order matters: widgets() and remindMeLaterShowsTheChoices() settle s00 and s01 by id before
// answers() takes whatever the controller offers next.
class tst_Survey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void widgets();
    void remindMeLaterShowsTheChoices();
    void answers_data();
    void answers();

private:
    QString takeNext();

    QString m_file;
    // One clock serves the whole run, so the time a test has advanced stays advanced for the next
    // one.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RecordedLinks> m_links;
};

void tst_Survey::initTestCase()
{
    // The clock and the link recorder are in place before this test first asks for the controller.
    m_clock = std::make_unique<test::ManualClock>(QDateTime(QDate(2029, 3, 4), QTime(10, 0)));
    m_links = std::make_unique<test::RecordedLinks>();
    // The process's controller reads the surveys file beside the executable.
    m_file = HbEnvironment_::instance()->surveysFilePath();
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString xml = QStringLiteral("<surveys>");
    for (int i = 0; i < kSurveys; ++i) {
        // The title's tags are escaped so that they survive XML parsing as plain characters. arg()
        // fills every %1 with the number padded to two digits: 3 gives id s03, title "Help us
        // <b>03</b>" and a URL ending in /03.
        xml += QStringLiteral("<survey id=\"s%1\" trigger=\"INSTALL\"><title>Help us &lt;b&gt;%1&lt;/b&gt;</title>"
                              "<description>Two minutes about the client.</description>"
                              "<url>https://surveys.example.com/%1</url></survey>")
                   .arg(i, 2, 10, QLatin1Char('0'));
    }
    file.write((xml + QStringLiteral("</surveys>")).toUtf8());
    // Closing flushes the text to disk, which has to happen before the controller is asked for s00
    // below.
    file.close();
    QVERIFY(surveys::Controller_::instance()->survey(QStringLiteral("s00")));
}

void tst_Survey::cleanupTestCase()
{
    QFile::remove(m_file);
    m_links.reset();
    m_clock.reset();
}

void tst_Survey::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Moves on to the controller's next offer and returns its id.
QString tst_Survey::takeNext()
{
    // The spy must exist before the clock moves, as it records only what is emitted after its
    // creation. The loop stops at the first offer and gives up after 40 steps with an empty
    // string, which the caller has to check.
    QSignalSpy take(surveys::Controller_::instance(), &surveys::Controller_::take);
    for (int i = 0; i < 40 && take.isEmpty(); ++i)
        m_clock->advance(10000);
    return take.isEmpty() ? QString() : take.first().first().toString();
}

void tst_Survey::widgets()
{
    // Allocated with new because the dialog deletes itself once answered; the guard turns null
    // when that happens.
    auto *dialog = new gui::dialog::Survey(QStringLiteral("s00"), nullptr);
    QPointer<QWidget> guard(dialog);
    dialog->show();
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogSurvey"));
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->width() >= 450);
    // The file's texts are shown as they are.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("SurveyTitle"))->text(), QStringLiteral("Help us <b>00</b>"));
    // With plain text the label displays the tags literally instead of making the number bold.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("SurveyTitle"))->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("SurveyDescription"))->text(),
             QStringLiteral("Two minutes about the client."));
    QVERIFY(visible(dialog, "WidgetSurveyPage"));
    QVERIFY(!visible(dialog, "WidgetReminderPage"));
    for (const char *name : {"ButtonYes", "ButtonRemindMeLater", "ButtonNo"})
        QVERIFY2(visible(dialog, name), name);
    QVERIFY(!visible(dialog, "ButtonOk"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("ButtonRemindMeLater"))->text(),
             QStringLiteral("Remind me later"));
    const QStringList radios{QStringLiteral("RadioOneHour"), QStringLiteral("RadioTwoHours"),
                             QStringLiteral("RadioFourHours"), QStringLiteral("RadioTomorrow")};
    const QStringList texts{QStringLiteral("1 Hour"), QStringLiteral("2 Hours"), QStringLiteral("4 Hours"),
                            QStringLiteral("Tomorrow")};
    for (int i = 0; i < radios.size(); ++i) {
        auto *radio = dialog->findChild<QRadioButton *>(radios.at(i));
        QVERIFY(radio);
        QCOMPARE(radio->text(), texts.at(i));
        // The first radio, one hour, is preselected, which is why the answers() row that presses
        // OK without choosing expects 3600 seconds.
        QCOMPARE(radio->isChecked(), i == 0);
    }
    dialog->findChild<QPushButton *>(QStringLiteral("ButtonNo"))->click();   // answers s00 for the later tests
    // A deferred delete waits for the event loop, and none is running here, so these events are
    // delivered by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void tst_Survey::remindMeLaterShowsTheChoices()
{
    // Kept from before the dialog opens, to show later that merely turning to the reminder page
    // changes nothing in the controller.
    const QDateTime reminder = surveys::Controller_::instance()->survey(QStringLiteral("s01"))->nextReminderTime;
    gui::dialog::Survey dialog(QStringLiteral("s01"), nullptr);
    // This dialog lives on the stack, so it must not delete itself when it closes.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("ButtonRemindMeLater"))->click();
    QVERIFY(visible(&dialog, "WidgetReminderPage"));
    QVERIFY(!visible(&dialog, "WidgetSurveyPage"));
    QVERIFY(visible(&dialog, "LabelRemindMeIn"));
    QVERIFY(visible(&dialog, "ButtonOk"));
    for (const char *name : {"ButtonYes", "ButtonRemindMeLater", "ButtonNo"})
        QVERIFY2(!visible(&dialog, name), name);
    // The controller has not been told.
    QCOMPARE(surveys::Controller_::instance()->survey(QStringLiteral("s01"))->nextReminderTime, reminder);
    dialog.findChild<QRadioButton *>(QStringLiteral("RadioTomorrow"))->click();
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("RadioOneHour"))->isChecked());
    dialog.findChild<QPushButton *>(QStringLiteral("ButtonNo"))->click();   // hidden: still answers, once
    // The survey is already answered with No; OK with "Tomorrow" chosen must not turn that into a
    // postponement.
    dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    QCOMPARE(surveys::Controller_::instance()->survey(QStringLiteral("s01"))->completed, true);
}

void tst_Survey::answers_data()
{
    QTest::addColumn<QStringList>("steps");   // buttons and radios clicked, "escape", "close"
    QTest::addColumn<bool>("completed");
    // Compared only in rows where completed is false; the 0 in the other rows is just a filler.
    QTest::addColumn<qint64>("postponedSecs");
    QTest::addColumn<bool>("opened");

    QTest::newRow("yes") << QStringList{"ButtonYes"} << true << 0LL << true;
    QTest::newRow("no") << QStringList{"ButtonNo"} << true << 0LL << false;
    QTest::newRow("later, ok: one hour") << QStringList{"ButtonRemindMeLater", "ButtonOk"} << false << 3600LL << false;
    QTest::newRow("later, two hours") << QStringList{"ButtonRemindMeLater", "RadioTwoHours", "ButtonOk"} << false
                                      << 7200LL << false;
    QTest::newRow("later, four hours") << QStringList{"ButtonRemindMeLater", "RadioFourHours", "ButtonOk"} << false
                                       << 14400LL << false;
    QTest::newRow("later, tomorrow") << QStringList{"ButtonRemindMeLater", "RadioTomorrow", "ButtonOk"} << false
                                     << 86400LL << false;
    // Closing ignores the radio chosen: "Tomorrow" would be 86400 seconds, yet the one-hour delay
    // of a plain close is expected.
    QTest::newRow("later, close button") << QStringList{"ButtonRemindMeLater", "RadioTomorrow", "close"} << false
                                         << 3600LL << false;
    QTest::newRow("close button") << QStringList{"close"} << false << 3600LL << false;
    QTest::newRow("escape") << QStringList{"escape"} << false << 3600LL << false;
}

// Runs once per row, each on a fresh offer. A row has to leave the controller idle, since the next
// one starts by waiting for another offer.
void tst_Survey::answers()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, completed);
    QFETCH(qint64, postponedSecs);
    QFETCH(bool, opened);

    surveys::Controller_ *controller = surveys::Controller_::instance();
    const QString id = takeNext();
    QVERIFY(!id.isEmpty());
    QVERIFY(controller->isBusy());
    // Drops links recorded earlier, so the count at the end belongs to this row alone.
    m_links->clear();

    auto *dialog = new gui::dialog::Survey(id, nullptr);
    QPointer<QWidget> guard(dialog);
    dialog->show();
    // Names are tried as radios first. "RadioTwoHours" is found there, while "ButtonOk" is no
    // QRadioButton, gives null and falls through to the push buttons.
    for (const QString &step : steps) {
        if (step == QLatin1String("close"))
            dialog->closeClickedEvent();
        else if (step == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (auto *radio = dialog->findChild<QRadioButton *>(step))
            radio->click();
        else
            dialog->findChild<QPushButton *>(step)->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());

    QVERIFY(!controller->isBusy());
    const QSharedPointer<surveys::SurveyEntry> entry = controller->survey(id);
    QCOMPARE(entry->completed, completed);
    // The clock stands still between the answer and this check, so the reminder time can be
    // compared exactly: two hours means now plus 7200 seconds.
    if (!completed)
        QCOMPARE(entry->nextReminderTime, m_clock->now().addSecs(postponedSecs));
    QCOMPARE(m_links->urls().size(), opened ? 1 : 0);
}

QM_TEST_WIDGETS_MAIN(tst_Survey)
#include "tst_Survey.moc"
