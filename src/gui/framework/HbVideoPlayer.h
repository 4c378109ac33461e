// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QMediaPlayer>

QT_BEGIN_NAMESPACE
class QVideoWidget;
QT_END_NAMESPACE

// Plays one local video file in a frame. The video surface is shown only while playback
// is more than 100 ms away from both ends, so the first and last frames (and the empty
// surface before the first) are never seen; the video stays within a square as large as
// the frame's shorter side.
class HbVideoPlayer : public QFrame
{
    Q_OBJECT
public:
    explicit HbVideoPlayer(QWidget *parent = nullptr);
    ~HbVideoPlayer() override;

    void playFile(const QString &path);
    void play();
    void pause();
    bool isPlaying() const;
    bool isPaused() const;
    // Hides the video until playback is under way again (more than 100 ms in).
    void hideVideoWidget();

signals:
    void playing();
    void paused();
    void stopped();
    void ended();
    void positionChanged(qint64 position, qint64 duration);
    // Emitted at the end of construction.
    void playerLoaded();

public slots:
    void onPlayerMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onPlayerStateChanged(QMediaPlayer::PlaybackState state);
    void onPlayerPositionChanged(qint64 position);
    void onPlayerErrorOccurred(QMediaPlayer::Error error, const QString &errorString);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString source() const;

    QVideoWidget *m_surface = nullptr;   // hidden near both ends of the file
    QMediaPlayer *m_player = nullptr;
    bool m_errorLogged = false;          // for the file being played
};
