// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbMediaPlugin.h"

#include <QFrame>

#include <memory>

// Plays one local video file in a frame. The video surface is shown only while playback
// is more than 100 ms away from both ends, so the first and last frames (and the empty
// surface before the first) are never seen; the video stays within a square as large as
// the frame's shorter side. The media library is loaded with the first player (a player is
// made only where a clip is about to play); without it nothing plays and that is logged.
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPlayerMediaStatusChanged(HbVideoBackend::Status status);
    void onPlayerStateChanged(HbVideoBackend::State state);
    void onPlayerPositionChanged(qint64 position);
    void onPlayerErrorOccurred(const QString &errorString);
    QString source() const;

    std::unique_ptr<HbVideoBackend> m_player;   // null without the media library
    QWidget *m_surface = nullptr;                // the player's child; hidden near both ends of the file
    bool m_errorLogged = false;          // for the file being played
};
