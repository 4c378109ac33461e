// SPDX-License-Identifier: MIT
#include "common/FileModes.h"
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/widget/ScreenTroubleshooting.h"
#include "network/HbSyncController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Drives the troubleshooting screen through clicks, showing and hiding, and checks what that does
// to the log file, the log level and the synchronize action. init() gives each test a hand-driven
// clock, registered actions, an empty log and a new screen, in that order, and cleanup() takes
// them down in reverse. The logger and the sync controller are shared singletons, so a test that
// raises the level or starts a run also brings it back. Tests write their log after the screen is
// made but before they show it, because showing loads the file.
const QString kTooLarge = QStringLiteral("The log file is too large to display. Click 'Open' to display the log file "
                                         "in your default text editor.");

// Replaces the log file with these bytes; whatever the logger held is written first.
void writeLog(const QByteArray &bytes)
{
    // Flushing before the truncation keeps buffered lines from landing after it and changing the
    // size a test relies on. A failed check returns from this helper only, so the calling test
    // still runs on.
    HbLogger_ *logger = HbLogger_::instance();
    logger->flush();
    QFile file(logger->logFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Lines of 100 bytes, the last one cut, markup in each.
QByteArray logOfSize(int size)
{
    // The text has 19 bytes, 80 x's bring it to 99, and the newline makes 100.
    QByteArray line = "<b>bold?</b> entry ";
    line += QByteArray(99 - line.size(), 'x');
    line += '\n';
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += line;
    // For 200000 the loop ends at exactly 2000 lines and the cut changes nothing. For 200001 it
    // adds one more line, cuts 200100 bytes back to 200001, and the single '<' left of that line
    // becomes a newline. The size must be above zero, as back() needs a byte.
    bytes.truncate(size);
    bytes.back() = '\n';
    return bytes;
}

// Presses the button with this caption on the modal box once it is open.
void answerModal(const QString &caption)
{
    // Call this before the click that opens the box: that click returns only after the box is
    // answered, and the timer fires inside the box's own event loop. The caption is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, qApp, [caption] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->text() == caption) {
                // Leave the loop at once, since the click can close the box that owns the
                // remaining buttons.
                button->click();
                return;
            }
        }
        box->close();   // never leave the test waiting on the box
        QFAIL("no such button");
    });
}

} // namespace

class tst_ScreenTroubleshooting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeLimit_data();
    void sizeLimit();
    void emptyLogDisablesOpenAndClear();
    void newLineShowsWithinASecond();
    void debugCheckFollowsTheLevel();
    void clearOnlyAfterOk();
    void openMakesAPrivateCopy();
    void openAfterTheTemporaryFolderWasRemoved();
    void synchronizeButtonWaitsForTheRun();
    void hiddenToolsOnShortcuts();

private:
    // These helpers search at each call, so they follow m_screen when a test replaces it.
    // findChild returns null unless a child has exactly this object name.
    QTextEdit *view() const { return m_screen->findChild<QTextEdit *>(QStringLiteral("TextTroubleshootingLogs")); }
    QCheckBox *debugCheck() const { return m_screen->findChild<QCheckBox *>(QStringLiteral("CheckTroubleshootDebug")); }
    QPushButton *button(const QString &name) const { return m_screen->findChild<QPushButton *>(name); }

    // Members are destroyed in reverse order, so even without cleanup() the screen goes before the
    // actions and the clock.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    std::unique_ptr<gui::widget::ScreenTroubleshooting> m_screen;
};

void tst_ScreenTroubleshooting::initTestCase()
{
    HbMessageBox::initializeButtonCaptions();
    // As in the client, the environment (whose temporary folder takes the copy) is made
    // before a test writes its log: its first lines would change the log's size.
    HbEnvironment_::instance();
}

void tst_ScreenTroubleshooting::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    for (int id : {HbAction::SEND_SUPPORT_EMAIL, HbAction::DIAGNOSTICS_TRACE, HbAction::SYNCHRONIZE})
        m_actions->add(id);
    // Undoes a level left behind by a test that failed half-way. It comes before writeLog() so
    // that anything logged up to here is wiped with the old content.
    HbLogger_::instance()->setLevel(HbLogLevel::SYSTEM);
    writeLog(QByteArray());
    m_screen = std::make_unique<gui::widget::ScreenTroubleshooting>();
}

void tst_ScreenTroubleshooting::cleanup()
{
    m_screen.reset();
    m_actions.reset();
    m_clock.reset();
    // copyPath() is static and still works with the screen gone. Most tests make no copy, and
    // remove() then just returns false.
    QFile::remove(gui::widget::ScreenTroubleshooting::copyPath());
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_ScreenTroubleshooting::sizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("shown");

    // The limit is inclusive: 200000 bytes are displayed, and a single byte more brings up the
    // message instead.
    QTest::newRow("at the limit") << 200000 << true;
    QTest::newRow("one byte over") << 200001 << false;
}

void tst_ScreenTroubleshooting::sizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, shown);

    const QByteArray bytes = logOfSize(size);
    writeLog(bytes);
    m_screen->show();
    // Shown as plain text: the markup in the lines stays as it is.
    QCOMPARE(view()->toPlainText(), shown ? QString::fromUtf8(bytes) : kTooLarge);
    // Open has to stay enabled in the oversized case too, because the message sends the user to
    // that button.
    QVERIFY(button(QStringLiteral("ButtonThroubleshootingOpen"))->isEnabled());
}

void tst_ScreenTroubleshooting::emptyLogDisablesOpenAndClear()
{
    m_screen->show();
    QVERIFY(view()->toPlainText().isEmpty());
    QVERIFY(!button(QStringLiteral("ButtonThroubleshootingOpen"))->isEnabled());
    QVERIFY(!button(QStringLiteral("ButtonTroubleshootingClear"))->isEnabled());
}

void tst_ScreenTroubleshooting::newLineShowsWithinASecond()
{
    writeLog("first line\n");
    m_screen->show();
    QVERIFY(view()->toPlainText().contains(QLatin1String("first line")));
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, QStringLiteral("test.Troubleshooting"), QStringLiteral("a new line"));
    // The view catches up once per 1000 ms of the manual clock, counted from show(): nothing at
    // 999, the new line at 1000.
    m_clock->advance(999);
    QVERIFY(!view()->toPlainText().contains(QLatin1String("a new line")));
    m_clock->advance(1);
    QVERIFY(view()->toPlainText().contains(QLatin1String("a new line")));
    // Hidden, the screen stops following the log.
    m_screen->hide();
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, QStringLiteral("test.Troubleshooting"), QStringLiteral("unseen"));
    // Three full periods pass, so a refresh still running while hidden would have picked up the
    // line.
    m_clock->advance(3000);
    QVERIFY(!view()->toPlainText().contains(QLatin1String("unseen")));
}

void tst_ScreenTroubleshooting::debugCheckFollowsTheLevel()
{
    HbLogger_ *logger = HbLogger_::instance();
    writeLog("line\n");
    m_screen->show();
    QVERIFY(!debugCheck()->isChecked());
    debugCheck()->click();
    QCOMPARE(logger->level(), int(HbLogLevel::DEBUG));
    debugCheck()->click();
    QCOMPARE(logger->level(), int(HbLogLevel::SYSTEM));

    // The level changes behind the screen's back here. Hiding and showing makes the check box read
    // it again, and TRACE counts as checked because it is more detailed than DEBUG.
    logger->setLevel(HbLogLevel::TRACE);
    m_screen->hide();
    m_screen->show();
    QVERIFY(debugCheck()->isChecked());
    debugCheck()->click();
    // Unchecking lowers DEBUG to SYSTEM, as above, but leaves a TRACE level set elsewhere alone.
    QCOMPARE(logger->level(), int(HbLogLevel::TRACE));
    logger->setLevel(HbLogLevel::SYSTEM);
}

void tst_ScreenTroubleshooting::clearOnlyAfterOk()
{
    writeLog("keep me\n");
    m_screen->show();
    const QString path = HbLogger_::instance()->logFilePath();
    answerModal(QStringLiteral("Cancel"));
    button(QStringLiteral("ButtonTroubleshootingClear"))->click();
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(view()->toPlainText().contains(QLatin1String("keep me")));
    answerModal(QStringLiteral("OK"));
    button(QStringLiteral("ButtonTroubleshootingClear"))->click();
    // Clearing deletes the file rather than emptying it, and the view goes blank at once, without
    // the clock moving.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(view()->toPlainText().isEmpty());
}

void tst_ScreenTroubleshooting::openMakesAPrivateCopy()
{
    // Has to exist before the click, as it records the URL that would otherwise go to the desktop.
    test::RecordedLinks links;
    writeLog("the log\n");
    m_screen->show();
    const QString copy = gui::widget::ScreenTroubleshooting::copyPath();
    QCOMPARE(QFileInfo(copy).path(), privateTempFolder());
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("hblogs.txt"));
    // A link planted where the copy goes is replaced, never followed.
    const QString target = test::TemporaryProfile::current()->filePath(QStringLiteral("elsewhere.txt"));
    QFile elsewhere(target);
    QVERIFY(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("untouched");
    elsewhere.close();
    // link() does not overwrite, so no copy may exist yet; cleanup() of the test before sees to
    // that.
    QVERIFY(QFile::link(target, copy));

    button(QStringLiteral("ButtonThroubleshootingOpen"))->click();
    QVERIFY(!QFileInfo(copy).isSymLink());
    QFile copied(copy);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("the log\n"));
    QVERIFY(test::isOwnerOnly(copy));
    // Had the copy been written through the link, the log text would now be in this file.
    QVERIFY(elsewhere.open(QIODevice::ReadOnly));
    QCOMPARE(elsewhere.readAll(), QByteArray("untouched"));
    // Exactly one URL is opened, that of the copy and not of the live log.
    QCOMPARE(links.urls(), QList<QUrl>({QUrl::fromLocalFile(copy)}));

    // Saving the screen (hiding it after a change) takes the copy away.
    m_screen->markModified();
    m_screen->hide();
    QVERIFY(!QFileInfo::exists(copy));
}

// systemd-tmpfiles removes folders left unused for days, under a client that runs for weeks.
void tst_ScreenTroubleshooting::openAfterTheTemporaryFolderWasRemoved()
{
    test::RecordedLinks links;
    writeLog("the log\n");
    m_screen->show();
    const QString copy = gui::widget::ScreenTroubleshooting::copyPath();
    // The folder goes after the screen is shown, so only the click on Open can bring it back.
    QVERIFY(QDir(QFileInfo(copy).path()).removeRecursively());

    button(QStringLiteral("ButtonThroubleshootingOpen"))->click();
    QFile copied(copy);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("the log\n"));
    // The recreated folder must be private again, not just the file in it.
    QVERIFY(test::isOwnerOnly(QFileInfo(copy).path()));
    QCOMPARE(links.urls(), QList<QUrl>({QUrl::fromLocalFile(copy)}));
}

void tst_ScreenTroubleshooting::synchronizeButtonWaitsForTheRun()
{
    m_screen->show();
    QPushButton *synchronize = button(QStringLiteral("ButtonTroubleshootingSynchronize"));
    synchronize->click();
    QVERIFY(!synchronize->isEnabled());
    // The click disables the button at once, but the action is triggered only when the clock moves
    // on.
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), 1);
    // The signals are emitted by hand in place of a real run. The start leaves the button
    // disabled, and only the completion enables it.
    emit HbSyncController_::instance()->synchronizeStart();
    QVERIFY(!synchronize->isEnabled());
    emit HbSyncController_::instance()->synchronizeComplete();
    QVERIFY(synchronize->isEnabled());

    // A screen made while a run goes on waits for its end too.
    emit HbSyncController_::instance()->synchronizeStart();
    // The old button dies with the old screen, so the pointer must be fetched again. The new
    // screen is never shown: its button state is already right after construction.
    m_screen = std::make_unique<gui::widget::ScreenTroubleshooting>();
    synchronize = button(QStringLiteral("ButtonTroubleshootingSynchronize"));
    QVERIFY(!synchronize->isEnabled());
    emit HbSyncController_::instance()->synchronizeComplete();
    QVERIFY(synchronize->isEnabled());
    m_screen = std::make_unique<gui::widget::ScreenTroubleshooting>();
    QVERIFY(button(QStringLiteral("ButtonTroubleshootingSynchronize"))->isEnabled());
}

void tst_ScreenTroubleshooting::hiddenToolsOnShortcuts()
{
    m_screen->show();
    QPushButton *diagnostics = button(QStringLiteral("ButtonTroubleshootingDiagnosticsTrace"));
    QVERIFY(diagnostics);
    // isVisible() is false for any child of a hidden window, so the screen must be shown first for
    // this check to mean something.
    QVERIFY(!diagnostics->isVisible());
    m_screen->onDiagnosticsShortcutActivated();
    QVERIFY(diagnostics->isVisible());
    // Every show hides the tools again.
    m_screen->hide();
    m_screen->show();
    QVERIFY(!diagnostics->isVisible());
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QM_TEST_WIDGETS_MAIN(tst_ScreenTroubleshooting)
#include "tst_ScreenTroubleshooting.moc"
