// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/SettingStore.h"
#include "core/HbLogger.h"
#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbVideoPlayer.h"
#include "gui/widget/Exercises.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>

using gui::widget::Exercises;

namespace {
// Upper bound for the wait in playsARealClip(). The wait returns as soon as the signal arrives, so
// the full time is spent only when the clip doesn't end.
constexpr int kPlaybackTimeout = 20000;   // ms for a four-second clip, real media I/O

// Writes the flags as a plain int. The tests call this before they construct a widget, so the
// first selection is already drawn from these areas.
void setAreas(HbSettingExercise::Options areas)
{
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISES, int(areas));
}

// With a policy that allows 0 (the built-in one starts at 1).
void setCount(int count)
{
    // Set before the widget is built: with 0 the widget has no player and videoPlayer() is null,
    // which lets a test check texts or navigation without media.
    test::putSetting(HbSetting::EXERCISE_DISPLAY_COUNT, count, R"({"Min": 0, "Max": 10})");
}

// Returns a marker instead of an empty string when no such label exists, so a comparison with an
// empty text can't pass merely because the label is absent.
QString labelText(const Exercises &widget, const char *name)
{
    const auto *label = widget.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Reads the dynamic property "state" of the button. The button must exist, since the result of
// findChild() is dereferenced directly.
QString playState(const Exercises &widget)
{
    return widget.findChild<QPushButton *>(QStringLiteral("PlayButton"))->property("state").toString();
}

HbProgressBar *frontBar(const Exercises &widget)
{
    return widget.findChild<HbProgressBar *>(QStringLiteral("Front"));
}

// Takes the list by value, so the caller's order survives. Needed wherever a shuffled selection is
// compared with a fixed set of numbers.
QList<int> sorted(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for its namesake. Tests write their settings first and then build their own
// Exercises. Most player events are imitated by emitting the player's signals by hand;
// playsARealClip() is the one test that waits for a clip to run to its end.
class tst_Exercises : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogue_data();
    void catalogue();
    void selectionIsAPermutation();
    void noAreaSelected();
    void textsAndClipOfAnExercise();
    void missingTextsAreEmpty();
    void navigationWraps();
    void thirdEndedClipFinishes();
    void playButtonFollowsThePlayer();
    void progressOnlyWhilePlaying();
    void layoutsRebuild();
    void sizeForScreen_data();
    void sizeForScreen();
    void noPlayerWithACountOfZero();
    void playsARealClip();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_Exercises::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
    // Some tests search the log for particular messages, so the level is set to the detailed one
    // before any widget exists.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

// Runs before every test function and every data row, so settings changed by one test don't reach
// the next. 63 has the six lowest bits set, which selects all 25 exercises, and a count of 3 gives
// the widget a player.
void tst_Exercises::init()
{
    setAreas(HbSettingExercise::Options(63));
    setCount(3);
}

// Qt Test calls this after a failed test as well, so failures are noted along with passes.
void tst_Exercises::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// The lists are compared element by element, so their order is part of the expectation: numbers
// are grouped by area and are not ascending overall.
void tst_Exercises::catalogue_data()
{
    QTest::addColumn<int>("areas");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("neck") << int(HbSettingExercise::NECK) << QList<int>{14, 15, 17, 18, 37};
    QTest::newRow("shoulders") << int(HbSettingExercise::SHOULDERS) << QList<int>{1, 2, 4, 5, 36, 38};
    QTest::newRow("arms") << int(HbSettingExercise::ARMS) << QList<int>{9, 10, 22, 24, 41, 42, 43};
    QTest::newRow("hands") << int(HbSettingExercise::HANDS) << QList<int>{11, 13};
    QTest::newRow("torso") << int(HbSettingExercise::TORSO) << QList<int>{21, 54, 57};
    QTest::newRow("legs") << int(HbSettingExercise::LEGS) << QList<int>{59, 60};
    // Hands is named first, yet the neck numbers are expected first: the order comes from the
    // bits, not from how the flags were written. Hence 37 stands before 11.
    QTest::newRow("neck and hands, ascending bits")
        << int(HbSettingExercise::HANDS | HbSettingExercise::NECK) << QList<int>{14, 15, 17, 18, 37, 11, 13};
    // The areas don't overlap: 5 + 6 + 7 + 2 + 3 + 2 = 25. An added exercise changes its area's
    // row, this row and the count of 25 in missingTextsAreEmpty().
    QTest::newRow("all, 25 exercises") << 63
                                       << QList<int>{14, 15, 17, 18, 37, 1, 2, 4, 5, 36, 38, 9, 10,
                                                     22, 24, 41, 42, 43, 11, 13, 21, 54, 57, 59, 60};
}

void tst_Exercises::catalogue()
{
    QFETCH(int, areas);
    QFETCH(QList<int>, numbers);
    QCOMPARE(Exercises::catalogue(HbSettingExercise::Options(areas)), numbers);
}

void tst_Exercises::selectionIsAPermutation()
{
    const auto areas = HbSettingExercise::NECK | HbSettingExercise::HANDS;
    setAreas(areas);
    setCount(0);   // no player: only the draw matters here
    // The catalogue yields 14, 15, 17, 18, 37, 11, 13 for these areas. Sorting makes it comparable
    // with a sorted draw.
    const QList<int> expected = sorted(Exercises::catalogue(areas));
    QCOMPARE(expected, (QList<int>{11, 13, 14, 15, 17, 18, 37}));

    // Every number turns up in every place, and the orders differ from draw to draw.
    QList<QSet<int>> seenAt(expected.size());
    QSet<QList<int>> orders;
    Exercises widget;
    // Fixed seeds instead of random ones keep the result the same from run to run. The one widget
    // is redrawn each time.
    for (quint64 seed = 1; seed <= 300; ++seed) {
        HbRandom::seed(seed);
        widget.updateExerciseSelection();
        const QList<int> selection = widget.selection();
        // Equality after sorting shows that the draw neither lost, repeated nor invented a number.
        QCOMPARE(sorted(selection), expected);
        for (int place = 0; place < selection.size(); ++place)
            seenAt[place].insert(selection.at(place));
        orders.insert(selection);
    }
    // Each of the seven places must have held all seven numbers. With a fair shuffle, the chance
    // that a given number misses a given place in 300 draws is (6/7)^300, which is negligible.
    for (const QSet<int> &seen : std::as_const(seenAt))
        QCOMPARE(seen.size(), expected.size());
    // Seven numbers have 5040 orders, so 300 fair draws repeat an earlier one about nine times. A
    // limit of 250 leaves ample room for that and still catches a poor shuffle.
    QVERIFY(orders.size() > 250);

    // The same seed, the same order.
    HbRandom::seed(42);
    widget.updateExerciseSelection();
    const QList<int> first = widget.selection();
    HbRandom::seed(42);
    widget.updateExerciseSelection();
    QCOMPARE(widget.selection(), first);
}

// The count stays at 3 from init(), so a player exists but has nothing to load. This differs from
// noPlayerWithACountOfZero(), where the player itself is absent.
void tst_Exercises::noAreaSelected()
{
    setAreas({});
    // Created before the widget so that messages logged during construction count as new.
    const test::LogReader log;
    Exercises widget;
    QVERIFY(widget.selection().isEmpty());
    // Qt treats a null and an empty QString as equal, so this accepts an empty label but not the
    // "<missing>" marker.
    QCOMPARE(labelText(widget, "ExerciseName"), QString());
    QCOMPARE(labelText(widget, "AimText"), QString());
    // Stepping through an empty selection must leave the index at 0. A wrap computed modulo the
    // size would divide by zero here.
    widget.onNextClick();
    widget.onPrevClick();
    QCOMPARE(widget.currentIndex(), 0);
    QVERIFY(!widget.videoPlayer()->isPlaying());
    const QStringList messages = log.newMessages(QStringLiteral("gui.VideoPlayer"));
    QVERIFY2(messages.filter(QStringLiteral("Loading media")).isEmpty(), qPrintable(messages.join(u'\n')));
}

void tst_Exercises::textsAndClipOfAnExercise()
{
    setAreas(HbSettingExercise::SHOULDERS);
    setCount(0);   // the texts only: the clip is played below
    const test::LogReader log;
    Exercises widget;
    // value(0) yields an empty string for an empty list, so a missing message fails the comparison
    // instead of reading out of range.
    QCOMPARE(log.newMessages(QStringLiteral("gui.widget.Exercises")).value(0), QStringLiteral("Exercise::Exercise ()"));
    // The order is shuffled, so exercise 1 may be at any place. The loop ends because the shoulder
    // area contains 1 and stepping wraps around.
    while (widget.selection().at(widget.currentIndex()) != 1)
        widget.onNextClick();

    QCOMPARE(labelText(widget, "ExerciseName"), QStringLiteral("Shoulder Shrugs"));
    QCOMPARE(labelText(widget, "AimText"),
             QStringLiteral("To encourage relaxation of your shoulders. It helps to counter our normal tendency to "
                            "hunch our shoulders when working."));
    QCOMPARE(labelText(widget, "StartPositionText"),
             QStringLiteral("Standing or sitting with your hands dropped loosely at your sides."));
    QCOMPARE(labelText(widget, "MethodText"),
             QStringLiteral("Shrug your shoulders up then let them relax down as low as possible."));
    QCOMPARE(labelText(widget, "Aim"), QStringLiteral("Aim"));
    QCOMPARE(labelText(widget, "StartPos"), QStringLiteral("Starting Position"));
    QCOMPARE(labelText(widget, "Method"), QStringLiteral("Method"));

    // Numbers below ten are padded to two digits: 1 becomes Ex01.
    QCOMPARE(Exercises::videoPath(1), QCoreApplication::applicationDirPath() + QStringLiteral("/exercise/Ex01.ogv"));
}

void tst_Exercises::missingTextsAreEmpty()
{
    // Every catalogue number has its four texts; a number outside it has none.
    setCount(0);
    Exercises widget;
    QCOMPARE(widget.selection().size(), 25);
    // 25 steps over 25 exercises visit each one once; the last step wraps to the start.
    for (int step = 0; step < 25; ++step) {
        for (const char *name : {"ExerciseName", "AimText", "StartPositionText", "MethodText"})
            QVERIFY2(!labelText(widget, name).isEmpty(), name);
        widget.onNextClick();
    }
    // The last eight characters are exactly the file name, so the check doesn't depend on the
    // directory.
    QCOMPARE(Exercises::videoPath(60).right(8), QStringLiteral("Ex60.ogv"));
}

// Two leg and two hand exercises give indices 0 to 3. Going back from 0 leads to 3, and going
// forward from 3 leads to 0.
void tst_Exercises::navigationWraps()
{
    setAreas(HbSettingExercise::LEGS | HbSettingExercise::HANDS);
    setCount(0);
    Exercises widget;
    QCOMPARE(widget.selection().size(), 4);
    QCOMPARE(widget.currentIndex(), 0);
    widget.onPrevClick();
    QCOMPARE(widget.currentIndex(), 3);
    widget.onNextClick();
    QCOMPARE(widget.currentIndex(), 0);
    widget.onNextClick();
    widget.onNextClick();
    widget.onNextClick();
    QCOMPARE(widget.currentIndex(), 3);
    widget.onNextClick();
    QCOMPARE(widget.currentIndex(), 0);

    // The buttons are the same steps.
    QTest::mouseClick(widget.findChild<QPushButton *>(QStringLiteral("NextButton")), Qt::LeftButton);
    QCOMPARE(widget.currentIndex(), 1);
    QTest::mouseClick(widget.findChild<QPushButton *>(QStringLiteral("PrevButton")), Qt::LeftButton);
    QCOMPARE(widget.currentIndex(), 0);
}

// Emitting ended() by hand stands in for three played clips. With a count of 3 the first two move
// the index to 1 and 2, and the third emits exercisesFinished() without moving on.
void tst_Exercises::thirdEndedClipFinishes()
{
    setCount(3);
    Exercises widget;
    QSignalSpy finished(&widget, &Exercises::exercisesFinished);
    const QString name = labelText(widget, "ExerciseName");

    emit widget.videoPlayer()->ended();
    QCOMPARE(widget.currentIndex(), 1);
    QCOMPARE(widget.remainingVideos(), 2);
    emit widget.videoPlayer()->ended();
    QCOMPARE(widget.currentIndex(), 2);
    QCOMPARE(finished.count(), 0);
    QVERIFY(labelText(widget, "ExerciseName") != name || widget.selection().at(0) == widget.selection().at(2));

    emit widget.videoPlayer()->ended();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(widget.currentIndex(), 2);   // the last clip stays at its end
    QCOMPARE(widget.remainingVideos(), 0);
}

void tst_Exercises::playButtonFollowsThePlayer()
{
    Exercises widget;
    QCOMPARE(playState(widget), QStringLiteral("playing"));
    emit widget.videoPlayer()->paused();
    QCOMPARE(playState(widget), QStringLiteral("paused"));
    emit widget.videoPlayer()->playing();
    QCOMPARE(playState(widget), QStringLiteral("playing"));
}

void tst_Exercises::progressOnlyWhilePlaying()
{
    Exercises widget;
    // The player counts as playing right after construction, so it has to be paused first;
    // otherwise the position below would be allowed to move the bar.
    widget.pauseVideo();
    widget.onPositionChanged(1500, 4000);   // not playing: the bar stays empty
    QCOMPARE(frontBar(widget)->maximum(), 1);
    QCOMPARE(frontBar(widget)->value(), 0);
    widget.onPositionChanged(0, 0);
    QCOMPARE(frontBar(widget)->maximum(), 1);
}

void tst_Exercises::layoutsRebuild()
{
    Exercises widget;
    QCOMPARE(widget.property("screenType").toString(), QStringLiteral("default"));
    // Layouts are compared by address: the same pointer after a call shows that nothing was
    // rebuilt.
    const QLayout *first = widget.layout();
    QVERIFY(first);

    widget.setDefaultLayout();   // already default: kept
    QCOMPARE(widget.layout(), first);

    widget.setPortraitLayout();
    QCOMPARE(widget.property("screenType").toString(), QStringLiteral("portrait"));
    QCOMPARE(widget.screenType(), HbDialogScreenType::PORTRAIT);
    widget.setDefaultLayout();
    QCOMPARE(widget.screenType(), HbDialogScreenType::DEFAULT);
    widget.setPortraitLayout();
    QCOMPARE(widget.screenType(), HbDialogScreenType::PORTRAIT);

    widget.setSmallLandscapeLayout();
    QCOMPARE(widget.property("screenType").toString(), QStringLiteral("smallLandscape"));
    const QLayout *small = widget.layout();
    auto *videoContainer = widget.findChild<QWidget *>(QStringLiteral("VideoContainer"));
    QVERIFY(videoContainer);
    QCOMPARE(widget.videoPlayer()->parentWidget(), videoContainer);
    // isHidden() reports the widget's own state. isVisible() would be false for any child here,
    // because the window is never shown.
    QVERIFY(widget.findChild<QFrame *>(QStringLiteral("TextFrame"))->isHidden());
    widget.setSmallLandscapeLayout();   // asked twice: built once
    QCOMPARE(widget.layout(), small);

    widget.setSmallPortraitLayout();
    QCOMPARE(widget.property("screenType").toString(), QStringLiteral("smallPortrait"));
    // No event loop runs in this test, so objects passed to deleteLater() would linger and
    // findChild() could still return the old container. This delivers the pending deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("VideoContainer")));
    QVERIFY(widget.findChild<QWidget *>(QStringLiteral("Media")));
    auto *breakButtons = widget.findChild<QWidget *>(QStringLiteral("BreakButtons"));
    QVERIFY(breakButtons);
    QCOMPARE(widget.buttonBox()->parentWidget(), breakButtons);

    widget.setDefaultLayout();
    // No deletions are flushed this time, so both containers must be out of the widget's tree by
    // the time setDefaultLayout() returns.
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("Media")));
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("BreakButtons")));
    // The button box must be moved out before its container goes, since a QWidget deletes its
    // children along with itself.
    QCOMPARE(widget.buttonBox()->parentWidget(), &widget);
    QVERIFY(!widget.findChild<QFrame *>(QStringLiteral("TextFrame"))->isHidden());
    // No part was lost with the containers.
    for (const char *name : {"VideoRender", "ProgressBar", "ControlsWidget", "ButtonBox", "ExerciseName"})
        QVERIFY2(widget.findChild<QWidget *>(QLatin1String(name)), name);
}

// The default layout prefers 1400 x 850 and portrait 650 x 1100, each side cut to the target: 1280
// x 1024 gives 1280 x 850. The small layouts take the whole target.
void tst_Exercises::sizeForScreen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("layout");

    // Held as int because Qt Test requires the streamed type to match the column's type.
    const int portrait = HbDialogScreenType::PORTRAIT;
    const int standard = HbDialogScreenType::DEFAULT;
    QTest::newRow("default") << standard << QSize(1920, 1080) << QSize(1400, 850) << "default";
    QTest::newRow("default, narrow") << standard << QSize(1280, 1024) << QSize(1280, 850) << "default";
    QTest::newRow("default, low") << standard << QSize(1600, 800) << QSize(1400, 800) << "default";
    QTest::newRow("portrait") << portrait << QSize(1080, 1920) << QSize(650, 1100) << "portrait";
    QTest::newRow("portrait, low") << portrait << QSize(800, 1000) << QSize(650, 1000) << "portrait";
    QTest::newRow("small landscape") << int(HbDialogScreenType::SMALL_LANDSCAPE) << QSize(1366, 650)
                                     << QSize(1366, 650) << "smallLandscape";
    QTest::newRow("small portrait") << int(HbDialogScreenType::SMALL_PORTRAIT) << QSize(600, 900)
                                    << QSize(600, 900) << "smallPortrait";
}

void tst_Exercises::sizeForScreen()
{
    QFETCH(int, type);
    QFETCH(QSize, target);
    QFETCH(QSize, size);
    QFETCH(QString, layout);

    Exercises widget;
    // One call both returns the size and switches the layout, so the property is checked after it.
    QCOMPARE(widget.adjustToScreen(HbDialogScreenType::Flag(type), target), size);
    QCOMPARE(widget.property("screenType").toString(), layout);
}

void tst_Exercises::noPlayerWithACountOfZero()
{
    setCount(0);
    const test::LogReader log;
    Exercises widget;
    QVERIFY(!widget.videoPlayer());
    QVERIFY(!widget.findChild<HbVideoPlayer *>());
    QVERIFY(!labelText(widget, "ExerciseName").isEmpty());
    QVERIFY(widget.findChild<QPushButton *>(QStringLiteral("PlayButton"))->isHidden());
    QVERIFY(widget.findChild<QWidget *>(QStringLiteral("ProgressBar"))->isHidden());

    // Every layout and the player's operations do without it.
    widget.setPortraitLayout();
    widget.setSmallLandscapeLayout();
    widget.setSmallPortraitLayout();
    widget.setDefaultLayout();
    // None of these calls may dereference the null player; reaching the index check below is part
    // of the test.
    widget.playVideo();
    widget.pauseVideo();
    widget.hideVideoWidget();
    widget.onPlayPausedClick();
    widget.onNextClick();
    QCOMPARE(widget.currentIndex(), 1);
    QVERIFY(log.newMessages(QStringLiteral("gui.VideoPlayer")).isEmpty());
}

void tst_Exercises::playsARealClip()
{
    setAreas(HbSettingExercise::HANDS);
    // With a count of 1, the first clip to end finishes the exercises.
    setCount(1);
    const QString clip = Exercises::videoPath(11);
    // Fails at once with the path if the clip isn't there, rather than after the long timeout.
    QVERIFY2(QFileInfo::exists(clip), qPrintable(clip));

    const test::LogReader log;
    Exercises widget;
    QCOMPARE(sorted(widget.selection()), (QList<int>{11, 13}));
    QCOMPARE(playState(widget), QStringLiteral("playing"));
    widget.resize(1400, 850);
    widget.show();
    QSignalSpy finished(&widget, &Exercises::exercisesFinished);
    QSignalSpy positions(widget.videoPlayer(), &HbVideoPlayer::positionChanged);
    int longest = 0;
    // The maximum is sampled at each position signal because the bar may already be reset once the
    // clip is over. Qt calls slots in the order they were connected, so handlers connected earlier
    // have run by then.
    connect(widget.videoPlayer(), &HbVideoPlayer::positionChanged, this, [&](qint64, qint64) {
        longest = qMax(longest, frontBar(widget)->maximum());
    });
    if (!finished.wait(kPlaybackTimeout)) {
        const QStringList messages = test::LogReader().newMessages(QStringLiteral("gui.VideoPlayer"));
        // A logged "Cannot play" message turns the timeout into a skip that shows the reason;
        // without one, the timeout is a failure.
        const QStringList reasons = messages.filter(QStringLiteral("Cannot play"));
        if (!reasons.isEmpty())
            QSKIP(qPrintable(reasons.constFirst()));
        QFAIL("the clip never ended");
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(positions.count() > 3);
    QCOMPARE(longest, 4000);   // four seconds of clip drove the bar while playing
    // The draw decides whether 11 or 13 is played, so the expected address is built from the
    // selection.
    const QString played = QUrl::fromLocalFile(Exercises::videoPath(widget.selection().at(0))).toString();
    const QStringList messages = log.newMessages(QStringLiteral("gui.VideoPlayer"));
    for (const QString &expected : {QStringLiteral("Loading media => "), QStringLiteral("End of media => ")})
        QVERIFY2(messages.contains(expected + played), qPrintable(messages.join(u'\n')));
}

// The moc include has to follow because a Q_OBJECT class is declared in this source file; without
// it the class's meta-object code would be missing at link time.
QM_TEST_WIDGETS_MAIN(tst_Exercises)
#include "tst_Exercises.moc"
