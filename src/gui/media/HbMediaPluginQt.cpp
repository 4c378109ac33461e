// SPDX-License-Identifier: MIT
#include "gui/media/HbMediaPluginQt.h"
#include "gui/media/HbVideoSurface.h"
#include "platform/HbDefaultAudioOutputLinux.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>

namespace {
// Plays sound and video through Qt Multimedia. For video, createVideoBackend hands out a backend
// whose player sends its frames to a surface widget, while the player's signals are translated by
// statusOf and stateOf and passed to the listener. Sounds are plain QSoundEffect objects:
// createSound starts the load, loadEnded tells of its end, and the other sound methods act on the
// pointer they are given. The plugin keeps no list of sounds, so setOutput moves just those passed
// to it.
class VideoBackend : public HbVideoBackend
{
public:
    VideoBackend(QWidget *parent, Listener listener)
        : m_surface(new HbVideoSurface(parent))
        , m_listener(std::move(listener))
    {
        m_surface->setObjectName(QStringLiteral("VideoSurface"));
        m_player.setVideoSink(m_surface->videoSink());
        // The player is also the context object of these connections, so they end with it at the
        // latest.
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) { m_listener.statusChanged(statusOf(status)); });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player,
                         [this](QMediaPlayer::PlaybackState state) { m_listener.stateChanged(stateOf(state)); });
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player,
                         [this](qint64 position) { m_listener.positionChanged(position); });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error error, const QString &reason) {
                             // A signal carrying NoError is dropped, so the listener hears of
                             // failures only.
                             if (error != QMediaPlayer::NoError)
                                 m_listener.failed(reason);
                         });
    }
    // The player tells nobody of its own end.
    ~VideoBackend() override { QObject::disconnect(&m_player, nullptr, nullptr, nullptr); }

    QWidget *surface() const override { return m_surface; }
    void setSource(const QUrl &source) override { m_player.setSource(source); }
    QUrl source() const override { return m_player.source(); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    State state() const override { return stateOf(m_player.playbackState()); }
    qint64 duration() const override { return m_player.duration(); }

private:
    static Status statusOf(QMediaPlayer::MediaStatus status)
    {
        switch (status) {
        case QMediaPlayer::LoadingMedia:
            return Status::Loading;
        case QMediaPlayer::EndOfMedia:
            return Status::End;
        case QMediaPlayer::InvalidMedia:
            return Status::Invalid;
        // Loaded, buffering, buffered and stalled media, and no media at all, are not told apart
        // for the listener.
        default:
            return Status::Other;
        }
    }
    static State stateOf(QMediaPlayer::PlaybackState state)
    {
        switch (state) {
        case QMediaPlayer::PlayingState:
            return State::Playing;
        case QMediaPlayer::PausedState:
            return State::Paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return State::Stopped;
    }

    // The backend does not delete it; destroying the backend leaves the widget to its parent.
    HbVideoSurface *const m_surface;   // the parent's child
    QMediaPlayer m_player;
    const Listener m_listener;
};
} // namespace

QSoundEffect *HbMediaPluginQt::createSound(const QUrl &source, float volume, QObject *parent,
                                           std::function<void()> loadEnded)
{
    auto *sound = new QSoundEffect(parent);
    // Connected before setSource, so that a status change made during that call is not missed. The
    // lambda runs on every status change but passes on just Ready and Error: a failed load also
    // calls loadEnded, and soundStatus tells the two apart.
    connect(sound, &QSoundEffect::statusChanged, sound, [sound, loadEnded = std::move(loadEnded)] {
        if (sound->status() == QSoundEffect::Ready || sound->status() == QSoundEffect::Error)
            loadEnded();
    });
    sound->setSource(source);
    sound->setVolume(volume);
    return sound;
}

HbMediaPlugin::SoundStatus HbMediaPluginQt::soundStatus(const QSoundEffect *sound) const
{
    switch (sound->status()) {
    case QSoundEffect::Null:
        return SoundStatus::Null;
    case QSoundEffect::Loading:
        return SoundStatus::Loading;
    case QSoundEffect::Ready:
        return SoundStatus::Ready;
    case QSoundEffect::Error:
        break;
    }
    return SoundStatus::Error;
}

bool HbMediaPluginQt::isPlaying(const QSoundEffect *sound) const
{
    return sound->isPlaying();
}

void HbMediaPluginQt::play(QSoundEffect *sound)
{
    sound->play();
}

void HbMediaPluginQt::destroy(QSoundEffect *sound)
{
    // Deletes at once, which also removes the sound from its parent; the pointer must not be used
    // afterwards, nor stay in a list given to setOutput.
    delete sound;
}

void HbMediaPluginQt::setOutput(const QList<QSoundEffect *> &sounds, const QByteArray &id)
{
    // The default device stands in both for an empty id and for an id that no present output has,
    // such as that of an unplugged device.
    QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (!id.isEmpty()) {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        for (const QAudioDevice &each : outputs) {
            if (each.id() == id) {
                output = each;
                break;
            }
        }
    }
    for (QSoundEffect *sound : sounds) {
        // Null entries are skipped, and a sound already on the chosen device is not set again:
        // with output "b", a sound on "a" is moved and one on "b" is left alone.
        if (sound && sound->audioDevice().id() != output.id())
            sound->setAudioDevice(output);
    }
}

QObject *HbMediaPluginQt::watchOutputs(QObject *parent, std::function<void()> changed)
{
    auto *devices = new QMediaDevices(parent);
    // The returned object is the connection's context too, so deleting it, or its parent, ends the
    // notifications.
    connect(devices, &QMediaDevices::audioOutputsChanged, devices, std::move(changed));
    return devices;
}

std::unique_ptr<HbDefaultAudioOutput> HbMediaPluginQt::createDefaultAudioOutput()
{
    return std::make_unique<HbDefaultAudioOutputLinux>();
}

std::unique_ptr<HbVideoBackend> HbMediaPluginQt::createVideoBackend(QWidget *parent, HbVideoBackend::Listener listener)
{
    return std::make_unique<VideoBackend>(parent, std::move(listener));
}
