// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbRandom.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/EasterEgg.h"
#include "gui/easteregg/GameKeySequence.h"
#include "gui/easteregg/GameShooter.h"
#include "gui/easteregg/GameWorm.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using gui::easteregg::GameKeySequence;

namespace {
// The ten keys differ from one another, so a key's position is unique. The tests cut this list by
// index: mid(0, 9) lacks only Tab, and index 4 is W.
const QList<int> kSequence = {Qt::Key_F7, Qt::Key_Q,   Qt::Key_3, Qt::Key_Home, Qt::Key_W,
                              Qt::Key_K,  Qt::Key_End, Qt::Key_9, Qt::Key_P,    Qt::Key_Tab};
}

// type() sends keys to m_widget, m_sequence sees them there as an event filter, and m_completed
// counts the signals that come out. The tests compare that count with the keys collected so far.
class tst_EasterEgg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sequenceCompletes();
    void keysReachTheWidget();
    void oneWrongKeyMeansStartingAgain();
    void escapeClears();
    void otherKeysNeitherCountNorClear_data();
    void otherKeysNeitherCountNorClear();
    void gameByOrientation_data();
    void gameByOrientation();
    void escapeDoesNotCloseTheGame();
    void gamesLeaveTheSharedRandomSourceAlone();

private:
    // Every key is sent as a press followed by a release, so the filter sees both events.
    void type(const QList<int> &keys)
    {
        for (const int key : keys)
            QTest::keyClick(m_widget.get(), Qt::Key(key));
    }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<QWidget> m_widget;
    // Owned by m_widget as its child, so it must not be deleted here, and it dangles once the
    // widget is gone.
    GameKeySequence *m_sequence = nullptr;
    std::unique_ptr<QSignalSpy> m_completed;
};

void tst_EasterEgg::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_widget = std::make_unique<QWidget>();
    m_widget->setFocusPolicy(Qt::StrongFocus);
    m_sequence = new GameKeySequence(m_widget.get());
    // Being a child only settles ownership; as a filter the object gets to see the widget's key
    // events.
    m_widget->installEventFilter(m_sequence);
    m_completed = std::make_unique<QSignalSpy>(m_sequence, &GameKeySequence::completed);
}

void tst_EasterEgg::cleanup()
{
    // The spy goes before the widget, which takes the watched object with it, and the clock goes
    // last.
    m_completed.reset();
    m_widget.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Nine keys are collected without a signal, the tenth sends it and empties the list. The second
// run shows that the sequence can be typed again without a reset.
void tst_EasterEgg::sequenceCompletes()
{
    type(kSequence.mid(0, 9));
    QCOMPARE(m_completed->count(), 0);
    QCOMPARE(m_sequence->keys(), kSequence.mid(0, 9));
    type({kSequence.last()});
    QCOMPARE(m_completed->count(), 1);
    QVERIFY(m_sequence->keys().isEmpty());
    type(kSequence);
    QCOMPARE(m_completed->count(), 2);
}

void tst_EasterEgg::keysReachTheWidget()
{
    // The filter only watches: a line edit still gets its letters.
    class Recorder : public QWidget
    {
    public:
        QList<int> keys;
    protected:
        // A filter that returned true would swallow the event before it got here. Q belongs to the
        // sequence and Escape clears it, so both are keys the filter acts on.
        void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
    } recorder;
    GameKeySequence sequence;
    recorder.installEventFilter(&sequence);
    QTest::keyClick(&recorder, Qt::Key_Q);
    QTest::keyClick(&recorder, Qt::Key_Escape);
    QCOMPARE(recorder.keys, QList<int>({Qt::Key_Q, Qt::Key_Escape}));
}

void tst_EasterEgg::oneWrongKeyMeansStartingAgain()
{
    QList<int> wrong = kSequence;
    // The keys become F7, Q, 3, Home, K, K, End, 9, P, Tab. That is ten keys of the sequence, so
    // the list fills up, does not match and is emptied.
    wrong[4] = Qt::Key_K;   // a key of the sequence in the wrong place
    type(wrong);
    QCOMPARE(m_completed->count(), 0);
    QVERIFY(m_sequence->keys().isEmpty());
    // Typing the right keys from the wrong one on does not help ...
    type(kSequence.mid(4));
    QCOMPARE(m_completed->count(), 0);
    // ... only the whole sequence does, once the list has cleared.
    type(kSequence.mid(0, 4));
    // The six keys from W to Tab plus these four make ten again, in the wrong order, so the list
    // clears once more without a signal.
    QVERIFY(m_sequence->keys().isEmpty());
    type(kSequence);
    QCOMPARE(m_completed->count(), 1);
}

void tst_EasterEgg::escapeClears()
{
    // Had Escape kept these six keys, the next four would fill the list with a wrong order and the
    // full sequence below would not complete.
    type(kSequence.mid(0, 6));
    type({Qt::Key_Escape});
    QVERIFY(m_sequence->keys().isEmpty());
    type(kSequence);
    QCOMPARE(m_completed->count(), 1);
}

// None of these keys occurs in the sequence, though a letter, a digit and a cursor key have
// relatives in it.
void tst_EasterEgg::otherKeysNeitherCountNorClear_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("letter") << int(Qt::Key_X);
    QTest::newRow("A") << int(Qt::Key_A);
    QTest::newRow("B") << int(Qt::Key_B);
    QTest::newRow("arrow") << int(Qt::Key_Left);
    QTest::newRow("digit") << int(Qt::Key_5);
}

void tst_EasterEgg::otherKeysNeitherCountNorClear()
{
    QFETCH(int, key);

    type(kSequence.mid(0, 5));
    // Pressed twice in the middle of the sequence, the key must leave the five collected ones as
    // they are, so that the other five still complete it.
    type({key, key});
    QCOMPARE(m_sequence->keys(), kSequence.mid(0, 5));
    type(kSequence.mid(5));
    QCOMPARE(m_completed->count(), 1);
}

void tst_EasterEgg::gameByOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("worm");

    QTest::newRow("vertical panel") << int(HbSettingStatusPanelOrientation::VERTICAL) << true;
    QTest::newRow("horizontal panel") << int(HbSettingStatusPanelOrientation::HORIZONTAL) << false;
}

void tst_EasterEgg::gameByOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, worm);

    QCOMPARE(gui::dialog::EasterEgg::isWormFor(orientation), worm);
    const QPointer<gui::dialog::EasterEgg> dialog = new gui::dialog::EasterEgg(worm, m_widget.get());
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogEasterEgg"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->positionPolicy(), HbDialogPositionPolicy::CENTER);
    // Exactly one of the two games may exist, so the second check is the opposite of the first.
    QCOMPARE(dialog->findChild<gui::easteregg::GameWorm *>() != nullptr, worm);
    QCOMPARE(dialog->findChild<gui::easteregg::GameShooter *>() != nullptr, !worm);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void tst_EasterEgg::escapeDoesNotCloseTheGame()
{
    const QPointer<gui::dialog::EasterEgg> dialog = new gui::dialog::EasterEgg(false, nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape goes to the dialog and to the game inside it, since either of them could react by
    // closing.
    QTest::keyClick(dialog->findChild<gui::easteregg::GameShooter *>(), Qt::Key_Escape);
    QVERIFY(dialog);
    // A closed dialog may still exist until its deferred deletion, so a pointer that is not null
    // does not prove enough.
    QVERIFY(dialog->isVisible());
    // Never closed and without a parent, the dialog has to be deleted by hand.
    delete dialog;
}

void tst_EasterEgg::gamesLeaveTheSharedRandomSourceAlone()
{
    const auto draws = [] {
        QList<quint64> values;
        for (int i = 0; i < 8; ++i)
            values.append(HbRandom::bounded(1000000));
        return values;
    };
    HbRandom::seed(4711);
    // The reference is drawn before any game exists. One single draw by a game from HbRandom would
    // shift the eight values compared at the end.
    const QList<quint64> expected = draws();

    // Tips and exercise orders drawn after a game are those of the seed, not of the time.
    HbRandom::seed(4711);
    {
        gui::dialog::EasterEgg worm(true, nullptr);
        gui::dialog::EasterEgg shooter(false, nullptr);
        worm.show();
        shooter.show();
        // A key for each game and two seconds of clock time give both of them the chance to draw
        // random numbers. The block then destroys them before the values are compared.
        QTest::keyClick(worm.findChild<gui::easteregg::GameWorm *>(), Qt::Key_Space);
        QTest::keyClick(shooter.findChild<gui::easteregg::GameShooter *>(), Qt::Key_Space);
        m_clock->advance(2000);
    }
    QCOMPARE(draws(), expected);
}

QM_TEST_WIDGETS_MAIN(tst_EasterEgg)
#include "tst_EasterEgg.moc"
