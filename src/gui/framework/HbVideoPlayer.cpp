// SPDX-License-Identifier: MIT
#include "gui/framework/HbVideoPlayer.h"
#include "core/HbLogger.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>
#include <QVideoWidget>

namespace {
const QString kCategory = QStringLiteral("gui.VideoPlayer");
constexpr qint64 kEndMargin = 100;   // ms at either end during which the surface is hidden
}

HbVideoPlayer::HbVideoPlayer(QWidget *parent)
    : QFrame(parent)
    , m_surface(new QVideoWidget(this))
    , m_player(new QMediaPlayer(this))
{
    m_surface->hide();
    m_player->setVideoOutput(m_surface);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &HbVideoPlayer::onPlayerMediaStatusChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &HbVideoPlayer::onPlayerStateChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &HbVideoPlayer::onPlayerPositionChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &HbVideoPlayer::onPlayerErrorOccurred);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
    emit playerLoaded();
}

HbVideoPlayer::~HbVideoPlayer() = default;

void HbVideoPlayer::playFile(const QString &path)
{
    HB_TRACE(kCategory, QStringLiteral("HbVideoPlayer::playFile (%1)").arg(path));
    m_surface->hide();
    m_player->stop();
    m_errorLogged = false;
    // Only ever a local file: the path is never read as an address.
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void HbVideoPlayer::play()
{
    m_player->play();
}

void HbVideoPlayer::pause()
{
    m_player->pause();
}

bool HbVideoPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool HbVideoPlayer::isPaused() const
{
    return m_player->playbackState() == QMediaPlayer::PausedState;
}

void HbVideoPlayer::hideVideoWidget()
{
    m_surface->hide();
}

QString HbVideoPlayer::source() const
{
    return m_player->source().toString();
}

void HbVideoPlayer::onPlayerPositionChanged(qint64 position)
{
    const qint64 duration = m_player->duration();
    m_surface->setVisible(position > kEndMargin && position < duration - kEndMargin);
    emit positionChanged(position, duration);
}

void HbVideoPlayer::onPlayerMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadingMedia:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading media => %1").arg(source()));
        break;
    case QMediaPlayer::EndOfMedia:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("End of media => %1").arg(source()));
        emit ended();
        break;
    case QMediaPlayer::InvalidMedia:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Invalid media => %1").arg(source()));
        m_player->stop();
        break;
    default:
        break;
    }
}

void HbVideoPlayer::onPlayerStateChanged(QMediaPlayer::PlaybackState state)
{
    switch (state) {
    case QMediaPlayer::StoppedState:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Stopped => %1").arg(source()));
        emit stopped();
        break;
    case QMediaPlayer::PlayingState:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Playing => %1").arg(source()));
        emit playing();
        break;
    case QMediaPlayer::PausedState:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Paused => %1").arg(source()));
        emit paused();
        break;
    }
}

void HbVideoPlayer::onPlayerErrorOccurred(QMediaPlayer::Error error, const QString &errorString)
{
    // The media status only says "invalid"; the first error says why (a missing decoder,
    // an unreadable file) at a level the default log keeps. The back end repeats itself
    // after that.
    if (error == QMediaPlayer::NoError || m_errorLogged)
        return;
    m_errorLogged = true;
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Cannot play => %1: %2").arg(source(), errorString));
}

void HbVideoPlayer::resizeEvent(QResizeEvent *event)
{
    const int side = qMin(event->size().width(), event->size().height());
    m_surface->setMaximumSize(side, side);
    QFrame::resizeEvent(event);
}
