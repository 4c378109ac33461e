// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QAudioDevice;
class QMediaDevices;
class QSoundEffect;
QT_END_NAMESPACE

class HbDefaultAudioOutput;
class HbThemeManager_;

// Plays the client's short event sounds: the current theme bundle's files, one per
// HbSoundEffect::Flag, loaded when a theme is loaded and again after every theme change.
// Sounds follow the system's default audio output. Nothing is ever shown to the user: a
// sound that cannot play is only logged.
class HbSoundManager_ : public QObject
{
    Q_OBJECT
public:
    static HbSoundManager_ *instance();
    // The singleton follows the process's theme manager and the installed platform layer's
    // default output; tests pass their own (the output may be null).
    HbSoundManager_(HbThemeManager_ *themes, std::unique_ptr<HbDefaultAudioOutput> defaultOutput,
                    QObject *parent = nullptr);
    ~HbSoundManager_() override;

    // Plays the effect unless sounds are off or it is missing, not loaded yet or playing.
    void playEffect(int effect);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The effect's sound, null where the theme has no file for it.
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
    QAudioDevice defaultAudioOutput() const;

    HbThemeManager_ *const m_themes;
    const std::unique_ptr<HbDefaultAudioOutput> m_defaultOutput;   // may be null
    bool m_enabled = true;                          // setting THEME_SOUND_ENABLED
    QMap<int, QSoundEffect *> m_effects;            // children; null where the theme has no file
    QMediaDevices *m_audioDevices = nullptr;        // child
};
