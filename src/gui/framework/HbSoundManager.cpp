// SPDX-License-Identifier: MIT
#include "gui/framework/HbSoundManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbDefaultAudioOutput.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMetaEnum>
#include <QSoundEffect>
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
} // namespace

HbSoundManager_ *HbSoundManager_::instance()
{
    static HbSoundManager_ *manager = new HbSoundManager_(HbThemeManager_::instance(), HbDefaultAudioOutput::create());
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
    if (m_themes->currentTheme() != HbTheme::NONE)
        loadEffects();
    m_enabled = HbDataStore_::instance()->setting<bool>(HbSetting::THEME_SOUND_ENABLED);
    m_audioDevices = new QMediaDevices(this);
    connect(m_audioDevices, &QMediaDevices::audioOutputsChanged, this, &HbSoundManager_::onAudioOutputsChanged);
    // Qt does not report a new default output on every platform; the platform layer does.
    if (m_defaultOutput)
        m_defaultOutput->start([this] { onAudioOutputsChanged(); });
}

QSoundEffect *HbSoundManager_::getSoundEffect(int effect)
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::getSoundEffect (HbSoundEffect::Flag)"));
    const QString key = effectKey(effect).toLower();
    if (key.isEmpty() || !QFileInfo::exists(QStringLiteral(":/sound/") + key))
        return nullptr;
    auto *sound = new QSoundEffect(this);
    // Qt loads the file on its own thread; the effect is ready some time later.
    QUrl source(QStringLiteral("qrc:/sound/") + key);
    source.setFragment(QString::number(g_loads));
    sound->setSource(source);
    sound->setVolume(kVolume);
    return sound;
}

void HbSoundManager_::loadEffects()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::loadEffects ()"));
    ++g_loads;
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect)
        m_effects.insert(effect, getSoundEffect(effect));
    if (QSoundEffect *notification = m_effects.value(HbSoundEffect::NOTIFICATION_SHOWN))
        notification->setVolume(kNotificationVolume);
}

void HbSoundManager_::unloadEffects()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::unloadEffects ()"));
    const QList<QSoundEffect *> effects = m_effects.values();
    m_effects.clear();
    qDeleteAll(effects);
}

void HbSoundManager_::onThemeChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::onThemeChanged () "));
    unloadEffects();
    loadEffects();
}

QAudioDevice HbSoundManager_::defaultAudioOutput() const
{
    const QByteArray id = m_defaultOutput ? m_defaultOutput->deviceId() : QByteArray();
    if (!id.isEmpty()) {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        for (const QAudioDevice &output : outputs) {
            if (output.id() == id)
                return output;
        }
    }
    return QMediaDevices::defaultAudioOutput();
}

void HbSoundManager_::onAudioOutputsChanged()
{
    HB_TRACE(kCategory, QStringLiteral("HbSoundManager_::onAudioOutputsChanged ()"));
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Audio outputs changed"));
    const QAudioDevice output = defaultAudioOutput();
    for (QSoundEffect *effect : std::as_const(m_effects)) {
        if (effect && effect->audioDevice().id() != output.id())
            effect->setAudioDevice(output);
    }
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
    const auto error = [&key](const char *message) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("[%1] %2").arg(key, QString::fromLatin1(message)));
    };
    QSoundEffect *sound = m_effects.value(effect);
    if (!sound) {
        error("Sound effect is null");
        return;
    }
    switch (sound->status()) {
    case QSoundEffect::Null:
        error("Sound effect source not set or null");
        break;
    case QSoundEffect::Loading:
        // Not played later: a late sound would no longer fit the moment.
        error("Sound effect is still loading");
        break;
    case QSoundEffect::Ready:
        if (!sound->isPlaying())
            sound->play();
        break;
    case QSoundEffect::Error:
        error("Error loading the source");
        break;
    }
}
