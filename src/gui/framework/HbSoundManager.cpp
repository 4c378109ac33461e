// SPDX-License-Identifier: MIT
#include "gui/framework/HbSoundManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbMediaPlugin.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbDefaultAudioOutput.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QUrl>

namespace {
const QString kCategory = QStringLiteral("gui.SoundManager");
constexpr float kVolume = 0.5F;
constexpr float kNotificationVolume = 1.0F;

// Qt keeps decoded sounds by address, and frees an unused one later on a thread of its own:
// asking again for an address just given up (as every theme change does) can get the sound
// being freed, which then never loads. So each load of the effects asks for addresses of its
// own, told apart by a fragment that Qt ignores when it reads the file.
int g_loads = 0;

QString effectKey(int effect)
{
    return QString::fromLatin1(QMetaEnum::fromType<HbSoundEffect::Flag>().valueToKey(effect));
}

void error(int effect, const char *message)
{
    HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                               QStringLiteral("[%1] %2").arg(effectKey(effect), QString::fromLatin1(message)));
}
} // namespace

HbSoundManager_ *HbSoundManager_::instance()
{
    static HbSoundManager_ *manager = [] {
        auto *made = new HbSoundManager_(HbThemeManager_::instance(), nullptr);
        made->m_defaultOutputFromMedia = true;
        return made;
    }();
    return manager;
}

HbSoundManager_::HbSoundManager_(HbThemeManager_ *themes, std::unique_ptr<HbDefaultAudioOutput> defaultOutput,
                                 QObject *parent)
    : QObject(parent)
    , m_themes(themes)
    , m_defaultOutput(std::move(defaultOutput))
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::HbSoundManager_ ()"));
    initialize();
}

HbSoundManager_::~HbSoundManager_() = default;

void HbSoundManager_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::initialize ()"));
    connect(m_themes, &HbThemeManager_::themeChanged, this, &HbSoundManager_::onThemeChanged);
    m_enabled = HbDataStore_::instance()->setting<bool>(HbSetting::THEME_SOUND_ENABLED);
}

bool HbSoundManager_::load()
{
    if (m_media)
        return true;
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::load ()"));
    m_media = HbMediaPlugin::instance();
    if (!m_media)
        return false;
    if (m_themes->currentTheme() != HbTheme::NONE)
        loadEffects();
    m_audioDevices = m_media->watchOutputs(this, [this] { onAudioOutputsChanged(); });
    // Qt does not report a new default output on every platform; the platform layer does.
    if (m_defaultOutputFromMedia)
        m_defaultOutput = m_media->createDefaultAudioOutput();
    if (m_defaultOutput)
        m_defaultOutput->start([this] { onAudioOutputsChanged(); });
    return true;
}

QSoundEffect *HbSoundManager_::getSoundEffect(int effect)
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::getSoundEffect (HbSoundEffect::Flag)"));
    const QString key = effectKey(effect).toLower();
    if (key.isEmpty() || !QFileInfo::exists(QStringLiteral(":/sound/") + key))
        return nullptr;
    // Qt loads the file on its own thread; the effect is ready some time later.
    QUrl source(QStringLiteral("qrc:/sound/") + key);
    source.setFragment(QString::number(g_loads));
    const float volume = effect == HbSoundEffect::NOTIFICATION_SHOWN ? kNotificationVolume : kVolume;
    return m_media->createSound(source, volume, this, [this, effect] { onEffectLoaded(effect); });
}

void HbSoundManager_::loadEffects()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::loadEffects ()"));
    ++g_loads;
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect)
        m_effects.insert(effect, getSoundEffect(effect));
}

void HbSoundManager_::unloadEffects()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::unloadEffects ()"));
    const QList<QSoundEffect *> effects = m_effects.values();
    m_effects.clear();
    for (QSoundEffect *effect : effects) {
        if (effect)
            m_media->destroy(effect);
    }
}

void HbSoundManager_::onThemeChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::onThemeChanged () "));
    if (!m_media)
        return;   // loaded with the first sound, from the theme of that moment
    m_firstEffect = -1;
    unloadEffects();
    loadEffects();
}

void HbSoundManager_::onAudioOutputsChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::onAudioOutputsChanged ()"));
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Audio outputs changed"));
    if (m_media)
        m_media->setOutput(m_effects.values(), m_defaultOutput ? m_defaultOutput->deviceId() : QByteArray());
}

void HbSoundManager_::playEffect(int effect)
{
    const QString key = effectKey(effect);
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("HbSoundManager_::playEffect (%1)").arg(key));
    emit effectRequested(effect);
    if (!m_enabled) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Sounds disabled"));
        return;
    }
    const bool first = !m_media;
    if (!load()) {
        error(effect, "Sound playback is not available");
        return;
    }
    QSoundEffect *sound = m_effects.value(effect);
    // The first sound waits for the loading it started; later ones never wait.
    if (first && sound && m_media->soundStatus(sound) == HbMediaPlugin::SoundStatus::Loading) {
        m_firstEffect = effect;
        return;
    }
    play(effect, sound);
}

void HbSoundManager_::onEffectLoaded(int effect)
{
    if (effect != m_firstEffect)
        return;
    m_firstEffect = -1;
    if (m_enabled)
        play(effect, m_effects.value(effect));
}

void HbSoundManager_::play(int effect, QSoundEffect *sound)
{
    if (!sound) {
        error(effect, "Sound effect is null");
        return;
    }
    switch (m_media->soundStatus(sound)) {
    case HbMediaPlugin::SoundStatus::Null:
        error(effect, "Sound effect source not set or null");
        break;
    case HbMediaPlugin::SoundStatus::Loading:
        // Not played later: a late sound would no longer fit the moment.
        error(effect, "Sound effect is still loading");
        break;
    case HbMediaPlugin::SoundStatus::Ready:
        if (!m_media->isPlaying(sound))
            m_media->play(sound);
        break;
    case HbMediaPlugin::SoundStatus::Error:
        error(effect, "Error loading the source");
        break;
    }
}
