// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/HbVideoPlayer.h"

#include <QApplication>
#include <QResizeEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
// Plays a real one-second clip through an HbVideoPlayer and checks its signals, its log messages
// and when its child widget "VideoSurface" is hidden. A fresh player is built before each test,
// and each positionChanged it emits is recorded as a Sample for later inspection. Playback is
// asynchronous, so a test starts a file and then waits on signal spies with a timeout. If the clip
// does not play, the player's own log lines become the failure text.
const QString kCategory = QStringLiteral("gui.VideoPlayer");
constexpr int kPlaybackTimeout = 10000;   // ms for the one-second clip, real media I/O

// One positionChanged report in milliseconds. The surface's state is read at the same moment,
// because it cannot be worked out once playback is over.
struct Sample
{
    qint64 position = 0;
    qint64 duration = 0;
    bool surfaceShown = false;
};
} // namespace

class tst_HbVideoPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void surfaceOnlyAwayFromBothEnds();
    void playFileWhilePlayingStartsOver();
    void pauseAndResume();
    void unplayableFileIsLoggedAndStops();
    void surfaceStaysWithinASquare();

private:
    // The reason the player logged for not playing the generated clip. The set-up installs
    // the media back end, so a clip that does not play fails the test.
    QString whyNotPlayed() const;

    std::unique_ptr<test::LogReader> m_log;   // what the player logged since the test began

    HbVideoPlayer *m_player = nullptr;
    QWidget *m_surface = nullptr;
    QList<Sample> m_samples;
    QString m_clip;
};

void tst_HbVideoPlayer::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clip = QStringLiteral(QM_TEST_CLIP);
    // A failure here makes QtTest skip the test functions, so a missing clip is reported once and
    // not as a series of playback failures.
    QVERIFY2(QFileInfo::exists(m_clip), qPrintable(m_clip));
}

void tst_HbVideoPlayer::init()
{
    m_log = std::make_unique<test::LogReader>();
    m_player = new HbVideoPlayer;
    m_player->resize(160, 120);
    m_player->show();
    // The surface belongs to the player, so this pointer is valid only until cleanup() deletes the
    // player.
    m_surface = m_player->findChild<QWidget *>(QStringLiteral("VideoSurface"));
    QVERIFY(m_surface);
    m_samples.clear();
    connect(m_player, &HbVideoPlayer::positionChanged, this, [this](qint64 position, qint64 duration) {
        m_samples.append({position, duration, !m_surface->isHidden()});
    });
}

void tst_HbVideoPlayer::cleanup()
{
    delete m_player;
    m_player = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

QString tst_HbVideoPlayer::whyNotPlayed() const
{
    const QStringList messages = m_log ? m_log->newMessages(kCategory) : QStringList();
    const QStringList reasons = messages.filter(QRegularExpression(QStringLiteral("^Cannot play")));
    return reasons.isEmpty() ? QStringLiteral("the clip did not play in time") : reasons.join(QLatin1Char('\n'));
}

void tst_HbVideoPlayer::surfaceOnlyAwayFromBothEnds()
{
    const test::LogReader log;
    QSignalSpy playing(m_player, &HbVideoPlayer::playing);
    QSignalSpy ended(m_player, &HbVideoPlayer::ended);
    QVERIFY(m_surface->isHidden());

    m_player->playFile(m_clip);
    QVERIFY(m_surface->isHidden());
    QVERIFY2(ended.wait(kPlaybackTimeout), qPrintable(whyNotPlayed()));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(playing.count(), 1);
    QVERIFY(m_samples.size() >= 5);

    int shown = 0;
    for (const Sample &sample : std::as_const(m_samples)) {
        // Both comparisons are strict: in a 1000 ms clip the surface is hidden at 100, shown from
        // 101 to 899 and hidden again at 900. A duration of 0 never counts as away from the ends.
        const bool away = sample.position > 100 && sample.position < sample.duration - 100;
        QVERIFY2(sample.surfaceShown == away,
                 qPrintable(QStringLiteral("%1 of %2 ms").arg(sample.position).arg(sample.duration)));
        shown += sample.surfaceShown ? 1 : 0;
    }
    // Had no report fallen in the middle, the loop would also pass with a surface that never
    // appears.
    QVERIFY(shown > 0);
    QVERIFY(m_surface->isHidden());
    QCOMPARE(m_samples.constLast().duration, 1000);

    const QString address = QUrl::fromLocalFile(m_clip).toString();
    const QStringList messages = log.newMessages(kCategory);
    for (const QString &expected : {QStringLiteral("Loading media => "), QStringLiteral("Playing => "),
                                    QStringLiteral("End of media => ")})
        QVERIFY2(messages.contains(expected + address), qPrintable(expected));
}

void tst_HbVideoPlayer::playFileWhilePlayingStartsOver()
{
    QSignalSpy position(m_player, &HbVideoPlayer::positionChanged);
    QSignalSpy stopped(m_player, &HbVideoPlayer::stopped);
    QSignalSpy playing(m_player, &HbVideoPlayer::playing);
    QSignalSpy ended(m_player, &HbVideoPlayer::ended);
    m_player->playFile(m_clip);
    // Waits through position reports until the surface is shown, so the second playFile()
    // interrupts a clip that is well under way. The timeout applies to each report, not to the
    // whole loop.
    while (m_surface->isHidden()) {
        QVERIFY2(position.wait(kPlaybackTimeout), qPrintable(whyNotPlayed()));
    }
    QVERIFY(m_player->isPlaying());

    m_player->playFile(m_clip);
    QVERIFY(m_surface->isHidden());
    // Checked before returning to the event loop, so the first run must be stopped inside
    // playFile() itself.
    QCOMPARE(stopped.count(), 1);
    QVERIFY(ended.wait(kPlaybackTimeout));
    QCOMPARE(playing.count(), 2);
    QCOMPARE(ended.count(), 1);
}

void tst_HbVideoPlayer::pauseAndResume()
{
    QSignalSpy position(m_player, &HbVideoPlayer::positionChanged);
    QSignalSpy paused(m_player, &HbVideoPlayer::paused);
    QSignalSpy playing(m_player, &HbVideoPlayer::playing);
    m_player->playFile(m_clip);
    QVERIFY2(position.wait(kPlaybackTimeout), qPrintable(whyNotPlayed()));
    m_player->pause();
    QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, kPlaybackTimeout);
    QVERIFY(m_player->isPaused());
    QVERIFY(!m_player->isPlaying());
    m_player->play();
    // The count is 2 because the first start and the resume each emit playing.
    QTRY_COMPARE_WITH_TIMEOUT(playing.count(), 2, kPlaybackTimeout);
    QVERIFY(m_player->isPlaying());
}

void tst_HbVideoPlayer::unplayableFileIsLoggedAndStops()
{
    const QString path = test::TemporaryProfile::current()->filePath(QStringLiteral("Ex1.wmv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();

    const test::LogReader log;
    QSignalSpy stopped(m_player, &HbVideoPlayer::stopped);
    m_player->playFile(path);
    // wait() counts only emissions made after it begins, so the stop has to arrive through the
    // event loop, not during playFile().
    QVERIFY(stopped.wait(kPlaybackTimeout));
    QVERIFY(!m_player->isPlaying());
    QVERIFY(m_surface->isHidden());

    const QString address = QUrl::fromLocalFile(path).toString();
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY2(messages.contains(QStringLiteral("Invalid media => ") + address), qPrintable(messages.join('\n')));
    // Only the fixed start of the message is matched, since the reason follows the colon.
    const QStringList reasons = messages.filter(QStringLiteral("Cannot play => ") + address + QStringLiteral(": "));
    QCOMPARE(reasons.size(), 1);
}

void tst_HbVideoPlayer::surfaceStaysWithinASquare()
{
    m_player->resize(400, 300);
    // The limit is a square on the player's shorter side: 300 for 400 x 300, and 200 for 200 x
    // 500.
    QCOMPARE(m_surface->maximumSize(), QSize(300, 300));
    m_player->resize(200, 500);
    QCOMPARE(m_surface->maximumSize(), QSize(200, 200));
}

QM_TEST_WIDGETS_MAIN(tst_HbVideoPlayer)
#include "tst_HbVideoPlayer.moc"
