// SPDX-License-Identifier: MIT
#include "core/HbLanguageManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Finds the translation files in one folder and swaps the application's installed translator. The
// constructor fills the built-in names before it scans, because addLanguage looks them up.
// loadSystemLanguage only chooses a code; loadLanguage does the installing and then has the
// display names translated again. When a load fails, the translator in use stays as it was.
const QString kCategory = QStringLiteral("core.LanguageManager");
} // namespace

HbLanguage::HbLanguage(const QString &code, const QString &filePath, const QString &nativeName,
                       const QString &displayName)
    : m_code(code)
    , m_filePath(filePath)
    , m_nativeName(nativeName)
    , m_displayName(displayName)
{
}

HbLanguageManager_ *HbLanguageManager_::instance()
{
    // Built at the first call, which also needs the environment's binary location. The object has
    // no parent and is kept for the life of the process.
    static HbLanguageManager_ *manager = new HbLanguageManager_(
        HbEnvironment_::instance()->binaryLocation() + QStringLiteral("translations/"));
    return manager;
}

HbLanguageManager_::HbLanguageManager_(const QString &translationFolder, QObject *parent)
    : QObject(parent)
    , m_defaultCode(QStringLiteral("en_US"))
    , m_translationFolder(ensureTrailingSlash(translationFolder))
{
    // QT_TR_NOOP only marks the English names for the translation tools; the lookup happens later
    // through tr(), in this class's context, once a translator may be installed.
    m_builtIn = {
        {QStringLiteral("en_US"), {QStringLiteral("English"), QStringLiteral(QT_TR_NOOP("English"))}},
        {QStringLiteral("fr_FR"), {QStringLiteral("français"), QStringLiteral(QT_TR_NOOP("French"))}},
        {QStringLiteral("es_ES"), {QStringLiteral("español"), QStringLiteral(QT_TR_NOOP("Spanish"))}},
        {QStringLiteral("nl_NL"), {QStringLiteral("Nederlands"), QStringLiteral(QT_TR_NOOP("Dutch"))}},
        {QStringLiteral("pt_BR"), {QStringLiteral("português"), QStringLiteral(QT_TR_NOOP("Portuguese"))}},
        {QStringLiteral("th_TH"), {QStringLiteral("ไทย"), QStringLiteral(QT_TR_NOOP("Thai"))}},
        {QStringLiteral("zh_CN"), {QStringLiteral("简体中文"), QStringLiteral(QT_TR_NOOP("Chinese (Simplified)"))}},
    };
    m_translator = new QTranslator(this);
    scanTranslations();
}

void HbLanguageManager_::scanTranslations()
{
    const QDir folder(m_translationFolder);
    const QStringList names = folder.entryList({QStringLiteral("*.qm")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    m_languages.clear();
    // The default goes in first and without a file, so it is offered even when the folder is
    // empty. A file named en_US.qm found below replaces this entry and gives it a path.
    addLanguage(m_defaultCode, QString());
    for (const QString &name : names) {
        const QString path = m_translationFolder + name;
        if (!QFileInfo::exists(path))
            continue;
        // A trial load keeps damaged files out of the list. The probe is never installed and ends
        // with the loop pass.
        QTranslator probe;
        if (probe.load(path))
            addLanguage(QFileInfo(path).baseName(), path);
    }
}

void HbLanguageManager_::addLanguage(const QString &code, const QString &filePath)
{
    QString nativeName;
    QString displayName;
    if (m_builtIn.contains(code)) {
        nativeName = m_builtIn.value(code).first;
        const QString english = m_builtIn.value(code).second;
        // tr() answers in the language installed at this moment, which is why
        // translateDisplayNames repeats this after each switch.
        displayName = english.isEmpty() ? QString() : tr(english.toUtf8().constData());
    } else {
        nativeName = QLocale(code).nativeLanguageName();
        m_builtIn.insert(code, {QString(), QString()});
    }
    m_languages.insert(code, HbLanguage(code, filePath, nativeName, displayName));
}

QString HbLanguageManager_::currentLanguage() const
{
    // The code comes from inside the translation file, not from its name. A file that states no
    // language makes this fall back to the default code.
    if (m_installed && m_translator && !m_translator->language().isEmpty())
        return m_translator->language();
    return m_defaultCode;
}

void HbLanguageManager_::reportDefaultLoaded()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Language loaded => %1").arg(m_defaultCode));
}

bool HbLanguageManager_::loadLanguage(const QString &code)
{
    if (!m_languages.contains(code)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Requested language is not available => %1").arg(code));
        reportDefaultLoaded();
        return false;
    }
    const QString path = m_languages.value(code).filePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // Load into a fresh translator: a failed load must not drop the installed one.
        auto *translator = new QTranslator(this);
        // The new translator is installed before the old one is removed. If either step here
        // fails, the old one has not been touched and only the new object is deleted.
        if (translator->load(path) && QCoreApplication::installTranslator(translator)) {
            // The translator made by the constructor was never installed, so the first successful
            // load has nothing to remove, only an object to delete.
            if (m_installed)
                QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
            m_translator = translator;
            m_installed = true;
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Language loaded => %1").arg(code));
            translateDisplayNames();
            return true;
        }
        delete translator;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Requested language could not be loaded => %1").arg(code));
    reportDefaultLoaded();
    return false;
}

bool HbLanguageManager_::loadSystemLanguage()
{
    const QString name = systemLocaleName();
    // An exact match wins over one that shares only the language.
    if (hasLanguage(name))
        return loadLanguage(name);
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    // With fr_CA the language is "fr", so fr_FR is tried. addLanguage also puts the codes it meets
    // in the folder into this map, so a de_DE file can serve de_AT. The first match in code order
    // decides, and its result is returned even when the load fails.
    for (auto it = m_builtIn.constBegin(); it != m_builtIn.constEnd(); ++it) {
        if (it.key().section(QLatin1Char('_'), 0, 0) == language)
            return loadLanguage(it.key());
    }
    // Nothing matched: loadLanguage logs the unknown name and returns false, so this case is
    // reported like any other unavailable language.
    return loadLanguage(name);
}

QString HbLanguageManager_::systemLocaleName() const
{
    return QLocale::system().name();
}

void HbLanguageManager_::translateDisplayNames()
{
    for (auto it = m_languages.begin(); it != m_languages.end(); ++it) {
        if (!m_builtIn.contains(it.key()))
            continue;
        // Languages outside the built-in list have an empty English name, so their display name
        // stays empty and only the native name identifies them.
        const QString english = m_builtIn.value(it.key()).second;
        it->setDisplayName(english.isEmpty() ? QString() : tr(english.toUtf8().constData()));
    }
}
