// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"
#include "gui/dialog/DvtError.h"
#include "gui/dialog/GadgetLinking.h"
#include "gui/dialog/SoftwareUpdate.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "network/HbDownloadManager.h"
#include "tessaron/HbTessaron.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <memory>

using gui::dialog::GadgetLinking;
using gui::dialog::SoftwareUpdate;

namespace {
// The countdown sentence: the last text label of the dialog.
QString countdown(const QWidget &dialog)
{
    // findChildren() searches the whole tree in child order, so the last label depends on the
    // order in which the dialog creates its labels. Without any label the text is empty, and the
    // endsWith() checks fail instead of reading past the list.
    const QList<HbLabelText *> labels = dialog.findChildren<HbLabelText *>();
    return labels.isEmpty() ? QString() : labels.constLast()->text();
}

// The text has to match the button's caption exactly. The callers click the result straight away,
// so a renamed caption must be changed here in the tests too.
HbPushButton *buttonWithText(const QWidget &dialog, const QString &text)
{
    for (HbPushButton *button : dialog.findChildren<HbPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
} // namespace

// The tests move time by hand through m_clock and count what the dialogs trigger through
// m_actions. Dialogs are told about events by clicking their buttons or by emitting the signals of
// the HbTessaron_ singleton.
class tst_UpdateAndGadgetDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void updateCountsDownAMinute();
    void updateRestartsAtOnce_data();
    void updateRestartsAtOnce();
    void companionErrorCountsDown();
    void gadgetCannotBeAuthenticated();
    void gadgetRegistration_data();
    void gadgetRegistration();
    void gadgetStatusWhileAsking();
    void gadgetInterruptionClosesIt();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_UpdateAndGadgetDialogs::init()
{
    // The clock and the two actions have to exist before a test builds its dialog, since the
    // countdowns are driven and counted through them.
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    m_actions->add(HbAction::RESTART);
    m_actions->add(HbAction::SEND_SUPPORT_EMAIL);
}

void tst_UpdateAndGadgetDialogs::cleanup()
{
    // deleteLater() only posts an event. Handling it here destroys closed dialogs while the clock
    // and the actions still exist, and keeps them out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_UpdateAndGadgetDialogs::updateCountsDownAMinute()
{
    const QString url = QStringLiteral("https://updates.example/quillmaren-2.12.0.deb");
    auto download = HbDataStore_::createRecord<HbDownloadRecord>();
    download->setUrl(url);
    download->setVersion(QStringLiteral("2.12.0.11000"));
    download->setType(1);
    download->setPlatform(1);
    // A download the manager accepted: its file matches the hash and has not expired.
    const QByteArray content("package");
    const QString path = HbDownloadManager_::downloadFolder() + QStringLiteral("quillmaren-2.12.0.deb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes to disk, so the content is complete before loadData() is
    // called.
    file.close();
    // The hash is taken from the same bytes that went into the file, written as lower-case hex.
    download->setHash(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
    download->setFilename(path);
    download->setExpireDate(HbClock::currentDateTime().addDays(7));
    download->setStatus(HbDownloadStatus::OK);
    // The record is stored first and loadData() called afterwards. The version check that follows
    // shows that the manager knows the URL, so a broken setup fails there and not in the dialog's
    // texts.
    HbDataStore_::instance()->insertRecord(download);
    HbDownloadManager_::instance()->loadData();
    QCOMPARE(HbDownloadManager_::instance()->version(url), QStringLiteral("2.12.0.11000"));

    SoftwareUpdate dialog(url, nullptr);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogUpdate"));
    // The version sentence may be in any label, so all texts are gathered; the joined list is
    // printed when the sentence is not found.
    QStringList texts;
    for (const HbLabelText *label : dialog.findChildren<HbLabelText *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Version 2.12.0.11000 is ready to be installed.")), qPrintable(texts.join('|')));
    // A full minute is written as "1:00 mins."; from 59 down the sentence changes to plain
    // seconds.
    QVERIFY(countdown(dialog).endsWith(QLatin1String("restarts automatically in 1:00 mins.")));
    // One second per pass: the first step must show 59 secs, the last one 1 secs. Checking every
    // step also catches a skipped or doubled count.
    for (int left = 59; left >= 1; --left) {
        m_clock->advance(1000);
        QVERIFY2(countdown(dialog).endsWith(QStringLiteral("restarts automatically in %1 secs.").arg(left)),
                 qPrintable(countdown(dialog)));
    }
    // With one second still on display nothing may have been triggered yet.
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
    m_clock->advance(1000);   // the 61st step
    QVERIFY(!dialog.isVisible());
    // The dialog hides first, and the restart is counted only after one more millisecond, so it
    // need not happen inside the close itself.
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 1);
    // Five further seconds prove that the countdown has ended with the dialog and does not restart
    // a second time.
    m_clock->advance(5000);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 1);
}

void tst_UpdateAndGadgetDialogs::updateRestartsAtOnce_data()
{
    QTest::addColumn<bool>("byClose");
    QTest::newRow("Update") << false;
    QTest::newRow("window closed") << true;
}

void tst_UpdateAndGadgetDialogs::updateRestartsAtOnce()
{
    QFETCH(bool, byClose);
    // No stored download: the version is empty, the dialog still comes.
    SoftwareUpdate dialog(QStringLiteral("https://updates.example/unknown"), nullptr);
    dialog.show();
    // Three seconds leave most of the minute, so the restart counted below can only come from the
    // click or the close, not from the countdown running out.
    m_clock->advance(3000);
    if (byClose)
        dialog.closeClickedEvent();
    else
        buttonWithText(dialog, QStringLiteral("Update"))->click();
    QVERIFY(!dialog.isVisible());
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 1);
}

void tst_UpdateAndGadgetDialogs::companionErrorCountsDown()
{
    gui::dialog::DvtError dialog(QStringLiteral("The companion stopped."), nullptr);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogDvtError"));
    QVERIFY(countdown(dialog).endsWith(QLatin1String("App will restart in 1:00 mins.")));
    buttonWithText(dialog, QStringLiteral("Send logs"))->click();
    // 61 seconds is longer than the whole countdown. A countdown still running after "Send logs"
    // would have triggered RESTART by now, so the zero below shows that the click called it off.
    m_clock->advance(61000);
    QCOMPARE(m_actions->triggered(HbAction::SEND_SUPPORT_EMAIL), 1);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
}

void tst_UpdateAndGadgetDialogs::gadgetCannotBeAuthenticated()
{
    // The dialog deletes itself on close, so it is made with new and watched by a QPointer, which
    // turns null at that moment. The second argument picks the text: false reports the failed
    // authentication, true asks about registering.
    QPointer<GadgetLinking> dialog = new GadgetLinking(nullptr, false);
    dialog->show();
    QCOMPARE(dialog->message(),
             QStringLiteral("This Quillmaren Tessaron cannot be authenticated, please contact Quillmaren support."));
    // A child counts as visible only while its window is shown, which is why show() comes before
    // these checks.
    QVERIFY(dialog->okButton()->isVisible());
    QVERIFY(!dialog->yesButton()->isVisible());
    QVERIFY(!dialog->noButton()->isVisible());
    QVERIFY(!dialog->retryButton()->isVisible());
    dialog->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);   // deleted on close
}

void tst_UpdateAndGadgetDialogs::gadgetRegistration_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("retry");
    // Status 1 ends with OK alone, while 200 offers Retry next to it.
    QTest::newRow("completed") << 1 << "Registration completed." << false;
    QTest::newRow("not completed") << 200 << "Registration not completed." << true;
}

void tst_UpdateAndGadgetDialogs::gadgetRegistration()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(bool, retry);

    QPointer<GadgetLinking> dialog = new GadgetLinking(nullptr, true);
    dialog->show();
    QCOMPARE(dialog->message(), QStringLiteral("Register this Quillmaren Tessaron against your account?"));
    QVERIFY(dialog->yesButton()->isVisible() && dialog->noButton()->isVisible());
    QVERIFY(!dialog->okButton()->isVisible());
    dialog->yesButton()->click();
    // Waiting for the browser: no button at all, other statuses change nothing.
    for (HbPushButton *button : {dialog->yesButton(), dialog->noButton(), dialog->okButton(), dialog->retryButton()})
        QVERIFY(!button->isVisible());
    QVERIFY(dialog->message().startsWith(QLatin1String("Look for a browser tab or window opening.\n\n")));
    // Status 2 is neither of the two results in the data rows, so the dialog has to go on waiting
    // without an OK button.
    emit HbTessaron_::instance()->gadgetLinkStatus(2);
    QVERIFY(!dialog->okButton()->isVisible());

    // The dialog lives in the same thread, so its slot runs before emit returns and the new
    // message can be read on the next line.
    emit HbTessaron_::instance()->gadgetLinkStatus(status);
    QCOMPARE(dialog->message(), text);
    QVERIFY(dialog->okButton()->isVisible());
    QCOMPARE(dialog->retryButton()->isVisible(), retry);
    if (retry) {
        // Retry leads back to the waiting state that Yes started, with the same text and OK hidden
        // again.
        dialog->retryButton()->click();
        QVERIFY(!dialog->okButton()->isVisible());
        QVERIFY(dialog->message().startsWith(QLatin1String("Look for a browser tab")));
    }
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

// A result that arrives before Yes or No was clicked replaces the question but does not take its
// buttons away: all four are visible, and No must still close the dialog.
void tst_UpdateAndGadgetDialogs::gadgetStatusWhileAsking()
{
    QPointer<GadgetLinking> dialog = new GadgetLinking(nullptr, true);
    dialog->show();
    emit HbTessaron_::instance()->gadgetLinkStatus(200);
    QCOMPARE(dialog->message(), QStringLiteral("Registration not completed."));
    QVERIFY(dialog->yesButton()->isVisible() && dialog->noButton()->isVisible());
    QVERIFY(dialog->okButton()->isVisible() && dialog->retryButton()->isVisible());
    dialog->noButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void tst_UpdateAndGadgetDialogs::gadgetInterruptionClosesIt()
{
    // One dialog of each kind is open, one asking and one reporting the failure, because a single
    // interruption signal has to close both.
    QPointer<GadgetLinking> first = new GadgetLinking(nullptr, true);
    QPointer<GadgetLinking> second = new GadgetLinking(nullptr, false);
    first->show();
    second->show();
    emit HbTessaron_::instance()->tessaronLinkingCheckingLinkStatusInterrupted();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
}

QM_TEST_WIDGETS_MAIN(tst_UpdateAndGadgetDialogs)
#include "tst_UpdateAndGadgetDialogs.moc"
