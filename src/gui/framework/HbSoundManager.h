// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QSoundEffect;
QT_END_NAMESPACE

class HbDefaultAudioOutput;
class HbMediaPlugin;
class HbThemeManager_;

// Plays the client's short event sounds: the current theme bundle's files, one per
// HbSoundEffect::Flag, loaded with the media library on the first sound (most starts play
// none) and again after every theme change. Sounds follow the system's default audio
// output. Nothing is ever shown to the user: a sound that cannot play is only logged.
class HbSoundManager_ : public QObject
{
    Q_OBJECT
public:
    static HbSoundManager_ *instance();
    // The singleton follows the process's theme manager and the media library's default
    // output; tests pass their own (the output may be null).
    HbSoundManager_(HbThemeManager_ *themes, std::unique_ptr<HbDefaultAudioOutput> defaultOutput,
                    QObject *parent = nullptr);
    ~HbSoundManager_() override;

    // Plays the effect unless sounds are off or it is missing, not loaded yet or playing.
    // The first sound loads the media library and the effects, and plays once its own is
    // loaded.
    void playEffect(int effect);
    // Loads the media library and the theme's effects now; false without the library.
    bool load();
    bool isLoaded() const { return m_media != nullptr; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The effect's sound, null where the theme has no file for it or before load().
    QSoundEffect *soundEffect(int effect) const { return m_effects.value(effect); }

signals:
    // Every request, before it is known whether the sound can play: what tests listen to.
    void effectRequested(int effect);

public slots:
    void onThemeChanged();
    void onAudioOutputsChanged();

private:
    void initialize();
    QSoundEffect *getSoundEffect(int effect);
    void loadEffects();
    void unloadEffects();
    void onEffectLoaded(int effect);
    void play(int effect, QSoundEffect *sound);

    HbThemeManager_ *const m_themes;
    std::unique_ptr<HbDefaultAudioOutput> m_defaultOutput;   // may be null
    bool m_defaultOutputFromMedia = false;          // the singleton's, made with the library
    bool m_enabled = true;                          // setting THEME_SOUND_ENABLED
    QMap<int, QSoundEffect *> m_effects;            // children; null where the theme has no file
    HbMediaPlugin *m_media = nullptr;               // null until loaded
    QObject *m_audioDevices = nullptr;              // child, watches Qt's outputs
    int m_firstEffect = -1;                         // the request that loaded everything
};
