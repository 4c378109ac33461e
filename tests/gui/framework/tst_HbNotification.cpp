// SPDX-License-Identifier: MIT
#include "analysis/HbAnalysisListener.h"
#include "analysis/HbDiagnostics.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "data/HbDiagnosticsUseRecord.h"
#include "gui/framework/HbNotification.h"
#include "gui/framework/detail/HbNotificationDialog.h"
#include "recorder/HbRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
using Option = HbNotificationCustom::Option;
using Type = HbNotificationType::Flag;

// The tests share this one instance, so a notice left by one test would still be there in the
// next; cleanup() empties it.
HbNotification_ *dialogs()
{
    return HbNotification_::instance();
}

// Gives -1 when nothing is on screen, so a check against an expected type fails instead of
// following a null pointer.
int currentType()
{
    return dialogs()->current() ? int(dialogs()->current()->type()) : -1;
}

// Takes the type as an int so that tests can pass bare numbers such as 50, and casts it for
// showInformation().
void show(int type, HbNotificationCustom::Options options = HbNotificationCustom::NONE,
          const QString &message = QStringLiteral("Notice"))
{
    dialogs()->showInformation(Type(type), message, options);
}

// Names (or texts, for buttons without one) in the dialog's button box, left to right.
QStringList buttonBox(const QWidget *dialog)
{
    // The dialog must have a child named ButtonBox; its buttons may sit at any depth below it.
    const QWidget *box = dialog->findChild<QWidget *>(QStringLiteral("ButtonBox"));
    QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    // findChildren() follows the object tree, not the layout, so the buttons are sorted by screen
    // position. Global coordinates keep the order right even for buttons with different parents.
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton *a, const QPushButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList names;
    // Each entry is name, colon, text, so a button without an object name starts with the colon,
    // as in ":OK". Hidden buttons would be listed too, since findChildren() ignores visibility.
    for (const QPushButton *button : std::as_const(buttons))
        names.append(button->objectName() + QLatin1Char(':') + button->text());
    return names;
}
} // namespace

// The dialog fallback: one notice at a time, one waiting per type, highest type first.
class tst_HbNotification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void waitingTypesShowHighestFirst();
    void sameTypeReplaces();
    void dismiss_data();
    void dismiss();
    void selfClose_data();
    void selfClose();
    void buttons();
    void viewAccountLeavesItOpen();
    void messageIsPlainText();
    void shownNoticeIsRecordedInDiagnostics();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbNotification::initTestCase()
{
    // The diagnostics rows go the client's way: recorder -> listener -> handler.
    HbAnalysisListener_::instance()->listenTo(HbRecorder_::instance(), SIGNAL(event(HbRecorderEventPtr)));
    HbDiagnostics_::instance();
    HbRecorder_::instance()->start();
}

void tst_HbNotification::init()
{
    // The clock is in place before a test shows its first notice, so time-outs can be reached with
    // advance() instead of real waiting.
    m_clock = std::make_unique<test::ManualClock>();
    HbDataStore_::instance()->setSetting(HbSetting::NOTIFICATION_ALERT_POSITION, 8);
}

void tst_HbNotification::cleanup()
{
    // Waiting notices go first. If the one on screen went first, the highest waiting type would
    // take its place and have to be dismissed as well.
    for (const int type : dialogs()->waitingTypes())
        dialogs()->dismiss(Type(type));
    // Runs until nothing is current, because closing a notice can bring up another. Each pass has
    // to remove the current one for the loop to end.
    while (dialogs()->current())
        dialogs()->dismiss(dialogs()->current()->type());
    // Dialogs given to deleteLater() are destroyed here, while the test clock still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Type 50 is shown first and keeps the screen even when 102 arrives. The others come in as 1, 30,
// 102, so plain arrival order would give 50, 1, 30, 102; the expected 50, 102, 30, 1 shows that
// the highest type goes next.
void tst_HbNotification::waitingTypesShowHighestFirst()
{
    show(HbNotificationType::FEATURE_UPDATES_CANCELLED);
    // The QPointer turns null when the dialog is destroyed, which the last check of this test
    // relies on.
    QPointer<detail::HbNotificationDialog> first = dialogs()->current();
    QVERIFY(first && first->isVisible());
    show(HbNotificationType::BREAK_POSTPONED);
    show(HbNotificationType::SYNC_SERVER_CHANGE);
    show(HbNotificationType::SYNCHRONIZE_ERROR);
    // The list is in ascending order and leaves out the notice on screen, 50.
    QCOMPARE(dialogs()->waitingTypes(), (QList<int>{1, 30, 102}));

    QList<int> shown;
    while (dialogs()->current()) {
        shown.append(currentType());
        QVERIFY(dialogs()->current()->isVisible());
        // Completing a dialog must make the next one current before the call returns, since the
        // loop condition looks at it straight away.
        dialogs()->current()->onComplete();
    }
    QCOMPARE(shown, (QList<int>{50, 102, 30, 1}));
    // Without this the closed dialog could still be waiting for its deferred deletion and the
    // pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
}

void tst_HbNotification::sameTypeReplaces()
{
    // On screen: the first closes and the newer one takes its place.
    show(HbNotificationType::SYNC_SERVER_CHANGE, HbNotificationCustom::NONE, QStringLiteral("old"));
    QPointer<detail::HbNotificationDialog> old = dialogs()->current();
    show(HbNotificationType::SYNC_SERVER_CHANGE, HbNotificationCustom::NONE, QStringLiteral("new"));
    // The replaced dialog may be destroyed already or only hidden until its deferred deletion
    // runs; both are accepted.
    QVERIFY(!old || !old->isVisible());
    QCOMPARE(dialogs()->current()->message(), QStringLiteral("new"));

    // Waiting: replaced unshown.
    show(HbNotificationType::BREAK_POSTPONED, HbNotificationCustom::NONE, QStringLiteral("a"));
    show(HbNotificationType::BREAK_POSTPONED, HbNotificationCustom::NONE, QStringLiteral("b"));
    // Two notices of type 1 leave a single entry; the message checked below tells which of them
    // was kept.
    QCOMPARE(dialogs()->waitingTypes(), QList<int>{1});
    dialogs()->current()->onComplete();
    QCOMPARE(dialogs()->current()->message(), QStringLiteral("b"));
}

// Every row starts from the state dismiss() builds: 50 on screen, 1 and 30 waiting.
void tst_HbNotification::dismiss_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("waiting");

    QTest::newRow("waiting") << 1 << 50 << QList<int>{30};
    // With 50 gone, 30 moves up as the higher of the two, which leaves only 1 waiting.
    QTest::newRow("on screen") << 50 << 30 << QList<int>{1};
    // A type that is neither shown nor waiting changes nothing.
    QTest::newRow("neither") << 102 << 50 << QList<int>{1, 30};
}

void tst_HbNotification::dismiss()
{
    QFETCH(int, type);
    QFETCH(int, current);
    QFETCH(QList<int>, waiting);

    // The first call takes the screen and the next two wait, so 50 has to come first.
    show(50);
    show(1);
    show(30);
    dialogs()->dismiss(Type(type));
    QCOMPARE(currentType(), current);
    QCOMPARE(dialogs()->waitingTypes(), waiting);
}

void tst_HbNotification::selfClose_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("closesByItself");
    QTest::addColumn<bool>("closesOnClick");

    QTest::newRow("no extras") << 0 << false << true;
    QTest::newRow("auto timeout") << int(Option::AUTO_TIMEOUT) << true << false;
    QTest::newRow("OK button") << int(Option::OK_BUTTON) << false << false;
}

void tst_HbNotification::selfClose()
{
    QFETCH(int, options);
    QFETCH(bool, closesByItself);
    QFETCH(bool, closesOnClick);

    show(HbNotificationType::DND_ACTIVATED, HbNotificationCustom::Options(options));
    QPointer<detail::HbNotificationDialog> dialog = dialogs()->current();
    // These two steps test the limit exactly: at 3999 ms every variant is still open, at 4000 ms
    // only the one with AUTO_TIMEOUT has closed.
    m_clock->advance(3999);
    QVERIFY(dialogs()->current());
    m_clock->advance(1);
    QCOMPARE(!dialogs()->current(), closesByItself);
    if (closesByItself) {
        QVERIFY(!dialog || !dialog->isVisible());
        // The dialog may be gone by now, so there is nothing left to click.
        return;
    }
    // On the message: a click anywhere in the dialog reaches it.
    QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("LabelMessage")), Qt::LeftButton);
    QCOMPARE(!dialogs()->current(), closesOnClick);
    // The pointer is null if the click led to deletion, so it is tested before isVisible() is
    // called.
    QCOMPARE(dialog && dialog->isVisible(), !closesOnClick);
}

void tst_HbNotification::buttons()
{
    show(HbNotificationType::SYNCHRONIZE_ERROR,
         Option::OK_BUTTON | Option::VIEW_ACCOUNT_BUTTON | Option::SYNC_BUTTON | Option::VIEW_DASHBOARD_BUTTON
             | Option::CLOSE_BUTTON);
    // Five options give four entries: CLOSE_BUTTON adds none to the box. The order is that of the
    // layout, not of the flags, as OK is named first above but stands third.
    QCOMPARE(buttonBox(dialogs()->current()),
             (QStringList{"ButtonViewAccount:View Account", "ButtonSyncNow:Try synchronize now", ":OK",
                          "ButtonViewDashboard:View Dashboard"}));
    dialogs()->current()->findChild<QPushButton *>("ButtonViewDashboard")->click();
    QVERIFY(!dialogs()->current());

    show(HbNotificationType::SYNCHRONIZE_ERROR, Option::CLOSE_BUTTON);
    // isHidden() asks whether the box itself was hidden; isVisible() would also be false because
    // of a hidden parent.
    QVERIFY(dialogs()->current()->findChild<QWidget *>("ButtonBox")->isHidden());
}

void tst_HbNotification::viewAccountLeavesItOpen()
{
    test::RegisteredActions actions;
    actions.add(HbAction::SHOW_ACCOUNT);
    show(HbNotificationType::SYNCHRONIZE_ERROR, Option::VIEW_ACCOUNT_BUTTON);
    dialogs()->current()->findChild<QPushButton *>("ButtonViewAccount")->click();
    // Work put off by up to 10 ms gets its turn before the checks, so a slightly delayed close
    // would be noticed too.
    m_clock->advance(10);
    QCOMPARE(actions.triggered(HbAction::SHOW_ACCOUNT), 1);
    QVERIFY(dialogs()->current());
    QVERIFY(dialogs()->current()->isVisible());
}

void tst_HbNotification::messageIsPlainText()
{
    show(HbNotificationType::NONE, HbNotificationCustom::NONE, QStringLiteral("<img src='x'>"));
    const auto *label = dialogs()->current()->findChild<QLabel *>(QStringLiteral("LabelMessage"));
    // A QLabel left on its automatic format could take this text for markup and try to load an
    // image; PlainText shows the characters as they are.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<img src='x'>"));
}

void tst_HbNotification::shownNoticeIsRecordedInDiagnostics()
{
    // Only this test's rows: what earlier tests showed is stored first and removed.
    HbAnalysisListener_::instance()->persist();
    HbDataStore_::instance()->deleteRecords<HbDiagnosticsUseRecord>(QString());
    show(HbNotificationType::SYNC_SERVER_CHANGE, HbNotificationCustom::NONE, QStringLiteral("Server moved"));
    show(HbNotificationType::BREAK_POSTPONED);   // waiting: not shown, not recorded
    // The notice has to be stored before the query below can find its row.
    HbAnalysisListener_::instance()->persist();

    const auto rows = HbDataStore_::instance()->selectRecords<HbDiagnosticsUseRecord>(QString(), {});
    // A failed check ends the test, so rows is not dereferenced when it is null, and constFirst()
    // is reached only with one row present.
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->constFirst()->eventType(), 3);
    QCOMPARE(rows->constFirst()->eventCode(), int(HbNotificationType::SYNC_SERVER_CHANGE));
    QCOMPARE(rows->constFirst()->data(), QByteArray("Server moved"));
}

QM_TEST_WIDGETS_MAIN(tst_HbNotification)
#include "tst_HbNotification.moc"
