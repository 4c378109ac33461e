// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QObject;
class QSoundEffect;
class QWidget;
QT_END_NAMESPACE

class HbDefaultAudioOutput;

// One video file played on a surface widget: what HbVideoPlayer drives.
class HbVideoBackend
{
public:
    enum class Status { Loading, End, Invalid, Other };
    enum class State { Stopped, Playing, Paused };
    // Called on the GUI thread, never after the backend is destroyed.
    struct Listener
    {
        std::function<void(Status)> statusChanged;
        std::function<void(State)> stateChanged;
        std::function<void(qint64 position)> positionChanged;
        std::function<void(const QString &reason)> failed;   // each error but "none"
    };

    virtual ~HbVideoBackend() = default;
    virtual QWidget *surface() const = 0;   // a child of the parent it was made for
    virtual void setSource(const QUrl &source) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual qint64 duration() const = 0;
};

// Sound and video playback, in a library of its own: Qt Multimedia and the sound server's
// libraries are loaded with the first sound or clip, not with every start of the client.
class HbMediaPlugin
{
public:
    enum class SoundStatus { Null, Loading, Ready, Error };

    virtual ~HbMediaPlugin() = default;

    // A sound at the given volume, a child of parent; it loads on Qt's thread and calls
    // loadEnded once, on the GUI thread, when it is ready or has failed.
    virtual QSoundEffect *createSound(const QUrl &source, float volume, QObject *parent,
                                      std::function<void()> loadEnded) = 0;
    virtual SoundStatus soundStatus(const QSoundEffect *sound) const = 0;
    virtual bool isPlaying(const QSoundEffect *sound) const = 0;
    virtual void play(QSoundEffect *sound) = 0;
    virtual void destroy(QSoundEffect *sound) = 0;   // the type is not complete outside
    // Moves the sounds to the output Qt names by this id, or to Qt's default when none is.
    virtual void setOutput(const QList<QSoundEffect *> &sounds, const QByteArray &id) = 0;
    // Calls changed when Qt's list of outputs changes, for the life of the returned child of parent.
    virtual QObject *watchOutputs(QObject *parent, std::function<void()> changed) = 0;
    // The system's default output as the platform layer follows it.
    virtual std::unique_ptr<HbDefaultAudioOutput> createDefaultAudioOutput() = 0;

    virtual std::unique_ptr<HbVideoBackend> createVideoBackend(QWidget *parent, HbVideoBackend::Listener listener) = 0;

    // The library, loaded on the first call from beside the executable or else from the
    // build tree; null, logged once, when it cannot be loaded.
    static HbMediaPlugin *instance();
};

#define HbMediaPlugin_iid "org.quillmaren.HbMediaPlugin/1"
Q_DECLARE_INTERFACE(HbMediaPlugin, HbMediaPlugin_iid)
