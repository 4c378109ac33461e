// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbMediaPlugin.h"

#include <QObject>

// Sound and video playback on Qt Multimedia, and the default output on the platform layer's
// sound-server backend: the whole of the client that needs their libraries.
class HbMediaPluginQt : public QObject, public HbMediaPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HbMediaPlugin_iid)
    Q_INTERFACES(HbMediaPlugin)
public:
    QSoundEffect *createSound(const QUrl &source, float volume, QObject *parent,
                              std::function<void()> loadEnded) override;
    SoundStatus soundStatus(const QSoundEffect *sound) const override;
    bool isPlaying(const QSoundEffect *sound) const override;
    void play(QSoundEffect *sound) override;
    void destroy(QSoundEffect *sound) override;
    void setOutput(const QList<QSoundEffect *> &sounds, const QByteArray &id) override;
    QObject *watchOutputs(QObject *parent, std::function<void()> changed) override;
    std::unique_ptr<HbDefaultAudioOutput> createDefaultAudioOutput() override;
    std::unique_ptr<HbVideoBackend> createVideoBackend(QWidget *parent, HbVideoBackend::Listener listener) override;
};
