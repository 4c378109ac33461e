// SPDX-License-Identifier: MIT
#include "gui/framework/HbVideoPlayer.h"
#include "core/HbLogger.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>

namespace {
// Wraps a back end made by the media plugin in a frame. The back end reports through four
// callbacks, and the handlers turn them into Qt signals, log lines and the surface's visibility.
// The back end and its surface are set together in the constructor or stay null together, so the
// public controls test for null first. A clip starts through playFile, while play and pause act on
// the source already set.
const QString kCategory = QStringLiteral("gui.VideoPlayer");
constexpr qint64 kEndMargin = 100;   // ms at either end during which the surface is hidden
}

HbVideoPlayer::HbVideoPlayer(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    if (HbMediaPlugin *media = HbMediaPlugin::instance()) {
        // The callbacks capture this, so they are valid only while the frame lives. The handlers
        // use m_player and m_surface without a test, so no report may arrive before both are
        // stored below.
        HbVideoBackend::Listener listener;
        listener.statusChanged = [this](HbVideoBackend::Status status) { onPlayerMediaStatusChanged(status); };
        listener.stateChanged = [this](HbVideoBackend::State state) { onPlayerStateChanged(state); };
        listener.positionChanged = [this](qint64 position) { onPlayerPositionChanged(position); };
        listener.failed = [this](const QString &reason) { onPlayerErrorOccurred(reason); };
        m_player = media->createVideoBackend(this, std::move(listener));
        m_surface = m_player->surface();
        m_surface->hide();
        layout->addWidget(m_surface);
    }
    emit playerLoaded();
}

// The player goes first: it reports nothing to a frame being destroyed.
HbVideoPlayer::~HbVideoPlayer()
{
    m_player.reset();
}

void HbVideoPlayer::playFile(const QString &path)
{
    HB_TRACE(kCategory, QStringLiteral("HbVideoPlayer::playFile (%1)").arg(path));
    if (!m_player) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Cannot play => %1: no media library").arg(path));
        return;
    }
    // Hidden first so that the old clip's picture does not stay up while the new one loads;
    // position reports show it again.
    m_surface->hide();
    m_player->stop();
    // Cleared after stop(), so that an error reported during the stop cannot use up the new file's
    // one warning.
    m_errorLogged = false;
    // Only ever a local file: the path is never read as an address.
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void HbVideoPlayer::play()
{
    if (m_player)
        m_player->play();
}

void HbVideoPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

bool HbVideoPlayer::isPlaying() const
{
    return m_player && m_player->state() == HbVideoBackend::State::Playing;
}

bool HbVideoPlayer::isPaused() const
{
    return m_player && m_player->state() == HbVideoBackend::State::Paused;
}

void HbVideoPlayer::hideVideoWidget()
{
    if (m_surface)
        m_surface->hide();
}

QString HbVideoPlayer::source() const
{
    return m_player->source().toString();
}

void HbVideoPlayer::onPlayerPositionChanged(qint64 position)
{
    const qint64 duration = m_player->duration();
    // With a duration of 5000, positions 101 to 4899 show the surface. A clip of 201 ms or less is
    // never shown, nor is one whose duration is still reported as 0.
    m_surface->setVisible(position > kEndMargin && position < duration - kEndMargin);
    emit positionChanged(position, duration);
}

void HbVideoPlayer::onPlayerMediaStatusChanged(HbVideoBackend::Status status)
{
    switch (status) {
    case HbVideoBackend::Status::Loading:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading media => %1").arg(source()));
        break;
    case HbVideoBackend::Status::End:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("End of media => %1").arg(source()));
        emit ended();
        break;
    case HbVideoBackend::Status::Invalid:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Invalid media => %1").arg(source()));
        // This branch emits nothing itself; stopped() follows only if the back end then reports
        // the Stopped state.
        m_player->stop();
        break;
    case HbVideoBackend::Status::Other:
        break;
    }
}

void HbVideoPlayer::onPlayerStateChanged(HbVideoBackend::State state)
{
    switch (state) {
    case HbVideoBackend::State::Stopped:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Stopped => %1").arg(source()));
        emit stopped();
        break;
    case HbVideoBackend::State::Playing:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Playing => %1").arg(source()));
        emit playing();
        break;
    case HbVideoBackend::State::Paused:
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Paused => %1").arg(source()));
        emit paused();
        break;
    }
}

void HbVideoPlayer::onPlayerErrorOccurred(const QString &errorString)
{
    // The media status only says "invalid"; the first error says why (a missing decoder,
    // an unreadable file) at a level the default log keeps. The back end repeats itself
    // after that.
    if (m_errorLogged)
        return;
    // Stays set until the next playFile, so play() after a failure logs no second warning for the
    // same file.
    m_errorLogged = true;
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Cannot play => %1: %2").arg(source(), errorString));
}

void HbVideoPlayer::resizeEvent(QResizeEvent *event)
{
    // A frame resized to 640 by 360 caps the surface at 360 by 360. It is a maximum, so the layout
    // may still give less.
    const int side = qMin(event->size().width(), event->size().height());
    if (m_surface)
        m_surface->setMaximumSize(side, side);
    QFrame::resizeEvent(event);
}
