// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

QT_BEGIN_NAMESPACE
class QTranslator;
QT_END_NAMESPACE

// One language the user interface can be shown in.
class HbLanguage
{
public:
    HbLanguage() = default;
    HbLanguage(const QString &code, const QString &filePath, const QString &nativeName, const QString &displayName);
    virtual ~HbLanguage() = default;
    HbLanguage(const HbLanguage &) = default;
    HbLanguage &operator=(const HbLanguage &) = default;

    QString code() const { return m_code; }                 // e.g. fr_FR; a file's base name
    QString filePath() const { return m_filePath; }         // empty for the default language
    QString nativeName() const { return m_nativeName; }     // the language's name in itself
    QString displayName() const { return m_displayName; }   // its name in the current language
    void setDisplayName(const QString &name) { m_displayName = name; }

private:
    QString m_code;
    QString m_filePath;
    QString m_nativeName;
    QString m_displayName;
};

// Finds the translations shipped in the "translations" folder beside the executable and
// installs the chosen one. Seven languages have built-in names; a translation of any
// other language is offered under the name Qt's locale data gives it.
class HbLanguageManager_ : public QObject
{
    Q_OBJECT
public:
    static HbLanguageManager_ *instance();
    // The singleton scans "<binary location>translations/"; tests scan a folder of their own.
    explicit HbLanguageManager_(const QString &translationFolder, QObject *parent = nullptr);

    // Inquiry
    QList<HbLanguage> languages() const { return m_languages.values(); }   // in code order
    QString currentLanguage() const;
    bool hasLanguage(const QString &code) const { return m_languages.contains(code); }
    QString defaultLanguage() const { return m_defaultCode; }
    QString translationFolder() const { return m_translationFolder; }

    // Loading; true when the language's translation is installed.
    bool loadLanguage(const QString &code);
    bool loadSystemLanguage();

    // Construction steps
    void addLanguage(const QString &code, const QString &filePath);
    void scanTranslations();

protected:
    // The system locale's name, language and territory joined by "_" (fr_CA).
    virtual QString systemLocaleName() const;

private:
    void reportDefaultLoaded();
    void translateDisplayNames();

    const QString m_defaultCode;                           // the untranslated interface
    const QString m_translationFolder;                     // ends in "/"
    QMap<QString, QPair<QString, QString>> m_builtIn;      // code -> (native name, English name)
    QMap<QString, HbLanguage> m_languages;                 // available, by code
    QTranslator *m_translator = nullptr;                   // the installed translation, if any
    bool m_installed = false;
};
