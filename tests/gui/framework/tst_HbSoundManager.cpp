// SPDX-License-Identifier: MIT
#include "common/AudioServer.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "common/ThemeBundles.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbDefaultAudioOutputScripted.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// Used both to pick the manager's messages out of the log and to build the full lines expected
// there.
const QString kCategory = QStringLiteral("gui.SoundManager");
constexpr int kAsyncTimeoutMs = 10000;   // Qt decodes and plays on threads of its own

// Gives the enumerator's name, as the log prints it. A value without an enumerator gives an empty
// string, because valueToKey() returns null for it.
QString key(int effect)
{
    return QString::fromLatin1(QMetaEnum::fromType<HbSoundEffect::Flag>().valueToKey(effect));
}

// Builds a whole log line, for example "[ERROR] [gui.SoundManager] [MICROPAUSE_START] Sound effect
// is null". Passing the four strings to one arg() call replaces them in a single pass, so a
// percent sign in one of them is not taken for a placeholder.
QString logLine(const char *level, int effect, const char *message)
{
    return QStringLiteral("[%1] [%2] [%3] %4").arg(QString::fromLatin1(level), kCategory, key(effect),
                                                   QString::fromLatin1(message));
}
} // namespace

// With the private sound server running unless QM_TEST_NO_AUDIO_SERVER is set: the client
// must also run on, silently, on a machine without one.
class tst_HbSoundManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsEveryEffectOfTheTheme_data();
    void loadsEveryEffectOfTheTheme();
    void noThemeNoEffects();
    void themeWithoutSounds();
    void themeChangeReplacesEffects();
    void disabledUntilEnabled();
    void stillLoadingIsNotPlayedLater();
    void playsOnceAtATime();
    void soundThatDoesNotDecode();
    void followsTheDefaultOutput();
    void nothingLoadedBeforeTheFirstSound();
    void firstSoundPlaysOnceLoaded();

private:
    // A sound manager for the test's themes, its effects loaded unless told otherwise; the
    // scripted default output stays reachable.
    std::unique_ptr<HbSoundManager_> makeManager(bool load = true);
    static bool allLoaded(const HbSoundManager_ &manager);

    // Declared first and so destroyed last: the folder with the bundles outlives the theme manager
    // that was given its path.
    QTemporaryDir m_themesFolder;
    // Stays null when the tests run without a sound server; tests check it before they expect real
    // volumes, an end of playback or a new sink.
    std::unique_ptr<test::AudioServer> m_server;
    // Made anew for each test, so a test starts without a theme until it calls setTheme().
    std::unique_ptr<HbThemeManager_> m_themes;
    HbDefaultAudioOutputScripted *m_defaultOutput = nullptr;   // owned by the last manager made
};

void tst_HbSoundManager::initTestCase()
{
    // Several tests compare detailed messages such as "HbSoundManager_::load ()", so the level is
    // lowered to keep these from being filtered out.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // An unset variable and one set to an empty string both count as empty, so only a non-empty
    // value turns the server off.
    if (qEnvironmentVariableIsEmpty("QM_TEST_NO_AUDIO_SERVER")) {
        m_server = std::make_unique<test::AudioServer>();
        QVERIFY(m_server->isRunning());
    }
    // Light: the client's own bundle with every sound; Dark: no sounds; Light High
    // Contrast: one sound that does not decode.
    QVERIFY(QFile::copy(QStringLiteral(QM_LIGHT_BUNDLE), m_themesFolder.filePath(QStringLiteral("light.hbt"))));
    // QFile::copy() does not overwrite, so the copies rely on a fresh folder and on a separate
    // file name for each bundle.
    QVERIFY(QFile::copy(QStringLiteral(QM_TEST_DARK_BUNDLE), m_themesFolder.filePath(QStringLiteral("dark.hbt"))));
    QVERIFY(QFile::copy(QStringLiteral(QM_TEST_BAD_SOUND_BUNDLE),
                        m_themesFolder.filePath(QStringLiteral("light_high_contrast.hbt"))));
    // Comes after the copies, so that all three bundles are in the folder when it is listed.
    QVERIFY(test::listThemeBundles(m_themesFolder.path()));
}

void tst_HbSoundManager::init()
{
    // Written before each test because disabledUntilEnabled() leaves the setting at false, and a
    // manager made after that would start disabled.
    HbDataStore_::instance()->setSetting(HbSetting::THEME_SOUND_ENABLED, true);
    m_themes = std::make_unique<HbThemeManager_>(m_themesFolder.path(), m_themesFolder.path());
}

void tst_HbSoundManager::cleanup()
{
    // The manager that owned this object was a local of the test and is gone by now, so the
    // pointer would dangle. For the same reason the theme manager can be destroyed next: no sound
    // manager refers to it any more.
    m_defaultOutput = nullptr;
    m_themes.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

std::unique_ptr<HbSoundManager_> tst_HbSoundManager::makeManager(bool load)
{
    auto output = std::make_unique<HbDefaultAudioOutputScripted>();
    // Taken before the move below empties the unique_ptr. From then on the manager owns the
    // object, and the pointer is good only as long as that manager lives.
    m_defaultOutput = output.get();
    auto manager = std::make_unique<HbSoundManager_>(m_themes.get(), std::move(output));
    // Without this call the manager holds no effects until a sound is requested, which the last
    // two tests depend on.
    if (load)
        manager->load();
    return manager;
}

// True once no effect is in the Loading state. An effect that failed counts as loaded too, so a
// caller that needs Ready must check for it. Each effect must exist, because the pointers are not
// tested: call it only with a theme that has all the sounds.
bool tst_HbSoundManager::allLoaded(const HbSoundManager_ &manager)
{
    // Stepping an int from the first to the last effect relies on the enumerators having
    // consecutive values.
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect) {
        if (manager.soundEffect(effect)->status() == QSoundEffect::Loading)
            return false;
    }
    return true;
}

void tst_HbSoundManager::loadsEveryEffectOfTheTheme_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("source");
    QTest::addColumn<float>("volume");

    // The expected source ends in the effect's key in lower case: MICROPAUSE_START becomes
    // micropause_start.
    QTest::newRow("first") << int(HbSoundEffect::MICROPAUSE_START) << "qrc:/sound/micropause_start" << 0.5F;
    QTest::newRow("spelt as named") << int(HbSoundEffect::WEEKLYLIMIT_INIST) << "qrc:/sound/weeklylimit_inist" << 0.5F;
    QTest::newRow("notification, louder") << int(HbSoundEffect::NOTIFICATION_SHOWN) << "qrc:/sound/notification_shown"
                                          << 1.0F;
}

void tst_HbSoundManager::loadsEveryEffectOfTheTheme()
{
    QFETCH(int, effect);
    QFETCH(QString, source);
    QFETCH(float, volume);

    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    // Opened before the manager is made, since the messages compared at the end begin with its
    // constructor.
    const test::LogReader log;
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    QVERIFY(manager->isEnabled());
    for (int each = HbSoundEffect::MICROPAUSE_START; each <= HbSoundEffect::NOTIFICATION_SHOWN; ++each)
        QVERIFY2(manager->soundEffect(each), qPrintable(key(each)));
    // The value that stands for no effect gives null rather than one of the loaded effects.
    QVERIFY(!manager->soundEffect(HbSoundEffect::INVALID_VALUE));

    const QSoundEffect *sound = manager->soundEffect(effect);
    // The source carries a fragment that differs from load to load, as
    // themeChangeReplacesEffects() shows, so it is cut off before the comparison.
    QCOMPARE(sound->source().adjusted(QUrl::RemoveFragment), QUrl(source));
    // Without an output Qt reports its placeholder's volume.
    if (m_server)
        QCOMPARE(sound->volume(), volume);
    // As children of the manager the effects are deleted with it, and findChildren() can count
    // them in other tests.
    QCOMPARE(sound->parent(), static_cast<QObject *>(manager.get()));
    // Decoding goes on after load() has returned, so the status has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(sound->status() == QSoundEffect::Ready, kAsyncTimeoutMs);
    const QStringList messages = log.newMessages(kCategory);
    // Only the first four messages have a fixed place; whatever is logged after them is left open.
    QCOMPARE(messages.mid(0, 4), (QStringList {"HbSoundManager_::HbSoundManager_ ()", "HbSoundManager_::initialize ()",
                                               "HbSoundManager_::load ()", "HbSoundManager_::loadEffects ()"}));
}

void tst_HbSoundManager::noThemeNoEffects()
{
    const test::LogReader log;
    // No setTheme() comes before this, so load() runs but must stop short of loadEffects(). A
    // request for a sound then ends in a logged error instead of a null access.
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    QVERIFY(!manager->soundEffect(HbSoundEffect::MICROPAUSE_START));
    QVERIFY(!log.newMessages(kCategory).contains(QStringLiteral("HbSoundManager_::loadEffects ()")));
    manager->playEffect(HbSoundEffect::MICROPAUSE_START);
    QVERIFY(log.contains(logLine("ERROR", HbSoundEffect::MICROPAUSE_START, "Sound effect is null")));
}

void tst_HbSoundManager::themeWithoutSounds()
{
    QVERIFY(m_themes->setTheme(HbTheme::DARK));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect)
        QVERIFY(!manager->soundEffect(effect));

    // Opened after the manager has loaded, so the exact list below holds only what playEffect()
    // logs.
    const test::LogReader log;
    manager->playEffect(HbSoundEffect::NOTIFICATION_SHOWN);
    QCOMPARE(log.newMessages(kCategory), (QStringList {"HbSoundManager_::playEffect (NOTIFICATION_SHOWN)",
                                                       "[NOTIFICATION_SHOWN] Sound effect is null"}));
    // newMessages() gives the text without level and category; the full line is looked up to check
    // that it was logged as an error.
    QVERIFY(log.contains(logLine("ERROR", HbSoundEffect::NOTIFICATION_SHOWN, "Sound effect is null")));
}

void tst_HbSoundManager::themeChangeReplacesEffects()
{
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    // A QPointer turns null when its object is deleted, so it can be tested after the theme change
    // without touching freed memory.
    const QPointer<QSoundEffect> first = manager->soundEffect(HbSoundEffect::RESTBREAK_START);
    QVERIFY(first);
    // Copied now, because the effect is deleted with the next theme change.
    const QUrl firstSource = first->source();

    const test::LogReader log;
    QVERIFY(m_themes->setTheme(HbTheme::DARK));
    // No event loop has run since setTheme(), so the old effects must be deleted within that call
    // and not by deleteLater().
    QVERIFY(!first);
    QVERIFY(!manager->soundEffect(HbSoundEffect::RESTBREAK_START));
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY(messages.contains(QStringLiteral("HbSoundManager_::onThemeChanged () ")));
    QVERIFY(messages.contains(QStringLiteral("HbSoundManager_::unloadEffects ()")));

    // Back at once, while Qt may still be freeing the first load: loaded afresh all the same.
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    QSoundEffect *again = manager->soundEffect(HbSoundEffect::RESTBREAK_START);
    QVERIFY(again);
    // The new URL differs from the old one only in its fragment: it names the same sound, but to
    // Qt it is a different source from the one that may still be being freed.
    QVERIFY(again->source() != firstSource);
    QCOMPARE(again->source().adjusted(QUrl::RemoveFragment), firstSource.adjusted(QUrl::RemoveFragment));
    // One child for each effect, so nothing is left over from the set that was loaded before Dark.
    QCOMPARE(manager->findChildren<QSoundEffect *>().size(), 28);
    // Six changes in a row without returning to the event loop, so loads are dropped before they
    // can finish.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(m_themes->setTheme(HbTheme::DARK));
        QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    }
    // The wait also ends for effects that failed, which is why the loop below asks for Ready one
    // by one.
    QTRY_VERIFY_WITH_TIMEOUT(allLoaded(*manager), kAsyncTimeoutMs);
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect)
        QCOMPARE(manager->soundEffect(effect)->status(), QSoundEffect::Ready);
}

void tst_HbSoundManager::disabledUntilEnabled()
{
    HbDataStore_::instance()->setSetting(HbSetting::THEME_SOUND_ENABLED, false);
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    QVERIFY(!manager->isEnabled());
    // Waits until loading is over, so that the silence checked next can only come from the sounds
    // being disabled. The loaded effect can then also play at once when they are enabled.
    QTRY_VERIFY_WITH_TIMEOUT(allLoaded(*manager), kAsyncTimeoutMs);

    QSoundEffect *sound = manager->soundEffect(HbSoundEffect::SITSTAND_START);
    const test::LogReader log;
    manager->playEffect(HbSoundEffect::SITSTAND_START);
    // The exact list shows that a disabled manager stops before it reports anything about the
    // effect itself.
    QCOMPARE(log.newMessages(kCategory),
             (QStringList {"HbSoundManager_::playEffect (SITSTAND_START)", "Sounds disabled"}));
    QVERIFY(log.contains(QStringLiteral("[DEBUG] [gui.SoundManager] Sounds disabled")));
    QVERIFY(!sound->isPlaying());

    // Enabling needs no reload: the effect fetched before is the one that plays.
    manager->setEnabled(true);
    manager->playEffect(HbSoundEffect::SITSTAND_START);
    QVERIFY(sound->isPlaying());
}

// Here load() has already been called, so a request for an effect that is not ready is dropped
// with an error. It differs from firstSoundPlaysOnceLoaded(), where the request itself starts the
// loading and is kept until the sound is ready.
void tst_HbSoundManager::stillLoadingIsNotPlayedLater()
{
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    QSoundEffect *sound = manager->soundEffect(HbSoundEffect::MICROPAUSE_END);
    // Must be checked before anything runs the event loop, which could let the effect become ready
    // and leave the test without its starting point.
    QCOMPARE(sound->status(), QSoundEffect::Loading);
    // Records even a sound that starts and ends between two checks, which isPlaying() alone would
    // miss.
    const QSignalSpy playing(sound, &QSoundEffect::playingChanged);

    const test::LogReader log;
    manager->playEffect(HbSoundEffect::MICROPAUSE_END);
    QVERIFY(log.contains(logLine("ERROR", HbSoundEffect::MICROPAUSE_END, "Sound effect is still loading")));
    QTRY_VERIFY_WITH_TIMEOUT(sound->status() == QSoundEffect::Ready, kAsyncTimeoutMs);
    // One more round of events gives a playback queued on Ready the chance to start before the
    // test says there was none.
    QCoreApplication::processEvents();
    QVERIFY(!sound->isPlaying());
    QCOMPARE(playing.count(), 0);
}

void tst_HbSoundManager::playsOnceAtATime()
{
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    QTRY_VERIFY_WITH_TIMEOUT(allLoaded(*manager), kAsyncTimeoutMs);
    QSoundEffect *insist = manager->soundEffect(HbSoundEffect::RESTBREAK_INSIST);
    QSoundEffect *notification = manager->soundEffect(HbSoundEffect::NOTIFICATION_SHOWN);
    const QSignalSpy insistPlaying(insist, &QSoundEffect::playingChanged);

    const test::LogReader log;
    manager->playEffect(HbSoundEffect::RESTBREAK_INSIST);
    QVERIFY(insist->isPlaying());
    // Again while it plays: not restarted.
    manager->playEffect(HbSoundEffect::RESTBREAK_INSIST);
    QVERIFY(insist->isPlaying());
    // The start is the one change so far. Stopping and starting again would have added to the
    // count even though isPlaying() is true both times.
    QCOMPARE(insistPlaying.count(), 1);
    // Another effect plays beside it.
    manager->playEffect(HbSoundEffect::NOTIFICATION_SHOWN);
    QVERIFY(notification->isPlaying());
    QVERIFY(insist->isPlaying());
    QVERIFY(!log.contains(QStringLiteral("[ERROR]")));
    // The sounds are short and end by themselves (without an output Qt never ends them).
    if (m_server)
        QTRY_VERIFY_WITH_TIMEOUT(!insist->isPlaying() && !notification->isPlaying(), kAsyncTimeoutMs);
}

void tst_HbSoundManager::soundThatDoesNotDecode()
{
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT_HIGH_CONTRAST));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();
    // An effect whose data is bad still exists and reports Error, while one that the theme does
    // not have is null. The two give different log messages.
    QSoundEffect *sound = manager->soundEffect(HbSoundEffect::SITSTAND_IGNORE);
    QVERIFY(sound);
    QVERIFY(!manager->soundEffect(HbSoundEffect::MICROPAUSE_START));
    // allLoaded() cannot be used for this wait, because the theme leaves other effects null.
    QTRY_VERIFY_WITH_TIMEOUT(sound->status() == QSoundEffect::Error, kAsyncTimeoutMs);

    const test::LogReader log;
    manager->playEffect(HbSoundEffect::SITSTAND_IGNORE);
    QVERIFY(log.contains(logLine("ERROR", HbSoundEffect::SITSTAND_IGNORE, "Error loading the source")));
    QVERIFY(!sound->isPlaying());
}

void tst_HbSoundManager::followsTheDefaultOutput()
{
    if (!m_server)
        QSKIP("needs the private sound server");
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<HbSoundManager_> manager = makeManager();

    // A headset is plugged in and becomes the default.
    const QByteArray headset("quillmaren_headset");
    QVERIFY(m_server->addSink(QString::fromLatin1(headset)));
    // Adding the sink does not mean that Qt knows it yet. The wait on this check makes sure that
    // the id can be found among Qt's outputs before it is made the default.
    const auto listed = [&headset] {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        return std::any_of(outputs.cbegin(), outputs.cend(),
                           [&headset](const QAudioDevice &output) { return output.id() == headset; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(), kAsyncTimeoutMs);
    const test::LogReader log;
    // The manager reacts within this call: the log and the devices are compared directly
    // afterwards, with no wait.
    m_defaultOutput->setDeviceId(headset);

    QCOMPARE(log.newMessages(kCategory),
             (QStringList {"HbSoundManager_::onAudioOutputsChanged ()", "Audio outputs changed"}));
    // The effects are moved as they are, idle ones included, not only one that happens to be
    // playing.
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect)
        QCOMPARE(manager->soundEffect(effect)->audioDevice().id(), headset);
}

void tst_HbSoundManager::nothingLoadedBeforeTheFirstSound()
{
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const test::LogReader log;
    const std::unique_ptr<HbSoundManager_> manager = makeManager(false);
    // Two theme changes on a manager that is not loaded: following the theme must not start a load
    // by itself.
    QVERIFY(m_themes->setTheme(HbTheme::DARK));
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    QVERIFY(!manager->isLoaded());
    QVERIFY(!manager->soundEffect(HbSoundEffect::RESTBREAK_START));
    QVERIFY(manager->findChildren<QSoundEffect *>().isEmpty());

    // Nor does a sound while sounds are off.
    manager->setEnabled(false);
    // The signal reports the request, not the playback, so it is emitted even with sounds off.
    QSignalSpy requested(manager.get(), &HbSoundManager_::effectRequested);
    manager->playEffect(HbSoundEffect::RESTBREAK_START);
    QCOMPARE(requested.count(), 1);
    QVERIFY(!manager->isLoaded());
    // The log was opened before the manager was made, so this covers its whole life up to here.
    QVERIFY(!log.newMessages(kCategory).contains(QStringLiteral("HbSoundManager_::load ()")));
}

void tst_HbSoundManager::firstSoundPlaysOnceLoaded()
{
    // Dark has no sounds. Had the manager held on to the theme it was made with, the effect below
    // would be null.
    QVERIFY(m_themes->setTheme(HbTheme::DARK));
    const std::unique_ptr<HbSoundManager_> manager = makeManager(false);
    // The theme of the first sound's moment is the one loaded.
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
    const test::LogReader log;
    manager->playEffect(HbSoundEffect::RESTBREAK_START);
    // playEffect() creates the effects before it returns; only their decoding is still going on.
    QVERIFY(manager->isLoaded());
    QSoundEffect *sound = manager->soundEffect(HbSoundEffect::RESTBREAK_START);
    QVERIFY(sound);
    QCOMPARE(sound->status(), QSoundEffect::Loading);
    const QSignalSpy playing(sound, &QSoundEffect::playingChanged);
    QCOMPARE(manager->findChildren<QSoundEffect *>().size(),
             HbSoundEffect::NOTIFICATION_SHOWN - HbSoundEffect::MICROPAUSE_START + 1);
    // Waits for the signal rather than for isPlaying(), because a short sound could be over
    // between two polls.
    QTRY_VERIFY_WITH_TIMEOUT(playing.count() > 0, kAsyncTimeoutMs);
    QCOMPARE(sound->status(), QSoundEffect::Ready);
    QVERIFY2(!log.contains(QStringLiteral("[ERROR]")), qPrintable(log.newMessages(kCategory).join('\n')));
    // Only the first request waits: the others loading with it are not played.
    for (int effect = HbSoundEffect::MICROPAUSE_START; effect <= HbSoundEffect::NOTIFICATION_SHOWN; ++effect) {
        if (effect != HbSoundEffect::RESTBREAK_START)
            QVERIFY2(!manager->soundEffect(effect)->isPlaying(), qPrintable(key(effect)));
    }
}

QM_TEST_WIDGETS_MAIN(tst_HbSoundManager)
#include "tst_HbSoundManager.moc"
