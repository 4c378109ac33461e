// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLanguageManager.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("core.LanguageManager");
}

// A manager whose system locale the test chooses.
class LanguageManager : public HbLanguageManager_
{
public:
    LanguageManager(const QString &folder, const QString &locale)
        : HbLanguageManager_(folder)
        , m_locale(locale)
    {
    }

protected:
    QString systemLocaleName() const override { return m_locale; }

private:
    const QString m_locale;
};

class tst_HbLanguageManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingFolderGivesDefaultOnly();
    void listsTranslationsInCodeOrder();
    void emptyOrBrokenFileIsNotOffered();
    void loadLanguageTranslatesDisplayNames();
    void loadUnavailable();
    void loadDefaultKeepsInstalledTranslation();
    void systemLanguage_data();
    void systemLanguage();
    void singletonScansBesideExecutable();

private:
    void addTranslation(const QString &code);
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_HbLanguageManager::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbLanguageManager::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_HbLanguageManager::cleanup()
{
    m_folder.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLanguageManager::addTranslation(const QString &code)
{
    const QString source = QStringLiteral(QM_TEST_TRANSLATIONS "/%1.qm").arg(code);
    QVERIFY2(QFile::copy(source, m_folder->filePath(code + QStringLiteral(".qm"))), qPrintable(source));
}

void tst_HbLanguageManager::missingFolderGivesDefaultOnly()
{
    const HbLanguageManager_ manager(m_folder->filePath(QStringLiteral("absent")));
    const QList<HbLanguage> languages = manager.languages();
    QCOMPARE(languages.size(), 1);
    QCOMPARE(languages.first().code(), QStringLiteral("en_US"));
    QVERIFY(languages.first().filePath().isEmpty());
    QCOMPARE(languages.first().nativeName(), QStringLiteral("English"));
    QCOMPARE(languages.first().displayName(), QStringLiteral("English"));
    QCOMPARE(manager.currentLanguage(), QStringLiteral("en_US"));
}

void tst_HbLanguageManager::listsTranslationsInCodeOrder()
{
    addTranslation(QStringLiteral("fr_FR"));
    addTranslation(QStringLiteral("de_DE"));
    const HbLanguageManager_ manager(m_folder->path());

    const QList<HbLanguage> languages = manager.languages();
    QCOMPARE(languages.size(), 3);
    QCOMPARE(languages.at(0).code(), QStringLiteral("de_DE"));
    QCOMPARE(languages.at(0).nativeName(), QStringLiteral("Deutsch"));
    QCOMPARE(languages.at(0).displayName(), QString());
    QCOMPARE(languages.at(0).filePath(), m_folder->filePath(QStringLiteral("de_DE.qm")));
    QCOMPARE(languages.at(1).code(), QStringLiteral("en_US"));
    QCOMPARE(languages.at(1).filePath(), QString());
    QCOMPARE(languages.at(2).code(), QStringLiteral("fr_FR"));
    QCOMPARE(languages.at(2).nativeName(), QStringLiteral("français"));
    QCOMPARE(languages.at(2).displayName(), QStringLiteral("French"));
    QVERIFY(manager.hasLanguage(QStringLiteral("de_DE")));
    QVERIFY(!manager.hasLanguage(QStringLiteral("es_ES")));
}

void tst_HbLanguageManager::emptyOrBrokenFileIsNotOffered()
{
    QFile empty(m_folder->filePath(QStringLiteral("es_ES.qm")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile broken(m_folder->filePath(QStringLiteral("nl_NL.qm")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();

    const HbLanguageManager_ manager(m_folder->path());
    QCOMPARE(manager.languages().size(), 1);
    QVERIFY(!manager.hasLanguage(QStringLiteral("es_ES")));
    QVERIFY(!manager.hasLanguage(QStringLiteral("nl_NL")));
}

void tst_HbLanguageManager::loadLanguageTranslatesDisplayNames()
{
    addTranslation(QStringLiteral("fr_FR"));
    addTranslation(QStringLiteral("de_DE"));
    HbLanguageManager_ manager(m_folder->path());
    const test::LogReader log;

    QVERIFY(manager.loadLanguage(QStringLiteral("fr_FR")));
    QCOMPARE(manager.currentLanguage(), QStringLiteral("fr_FR"));
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Language loaded => fr_FR")});
    const QList<HbLanguage> languages = manager.languages();
    QCOMPARE(languages.at(0).displayName(), QString());                      // de_DE: no built-in name
    QCOMPARE(languages.at(1).displayName(), QStringLiteral("Anglais"));      // en_US
    QCOMPARE(languages.at(2).displayName(), QStringLiteral("Français"));     // fr_FR

    // Another language replaces the installed translation.
    QVERIFY(manager.loadLanguage(QStringLiteral("de_DE")));
    QCOMPARE(manager.currentLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(manager.languages().at(2).displayName(), QStringLiteral("Französisch"));
    QCOMPARE(QCoreApplication::translate("HbLanguageManager_", "English"), QStringLiteral("English"));
}

void tst_HbLanguageManager::loadUnavailable()
{
    HbLanguageManager_ manager(m_folder->path());
    const test::LogReader log;
    QVERIFY(!manager.loadLanguage(QStringLiteral("pt_BR")));
    QCOMPARE(log.newMessages(kCategory), (QStringList{QStringLiteral("Requested language is not available => pt_BR"),
                                                      QStringLiteral("Language loaded => en_US")}));
    QCOMPARE(manager.currentLanguage(), QStringLiteral("en_US"));
}

void tst_HbLanguageManager::loadDefaultKeepsInstalledTranslation()
{
    addTranslation(QStringLiteral("fr_FR"));
    HbLanguageManager_ manager(m_folder->path());
    QVERIFY(manager.loadLanguage(QStringLiteral("fr_FR")));
    const test::LogReader log;

    QVERIFY(!manager.loadLanguage(QStringLiteral("en_US")));
    QCOMPARE(log.newMessages(kCategory), (QStringList{QStringLiteral("Requested language could not be loaded => en_US"),
                                                      QStringLiteral("Language loaded => en_US")}));
    QCOMPARE(manager.currentLanguage(), QStringLiteral("fr_FR"));
    QCOMPARE(QCoreApplication::translate("HbLanguageManager_", "French"), QStringLiteral("Français"));
}

void tst_HbLanguageManager::systemLanguage_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("exact locale") << QStringList{QStringLiteral("fr_FR")} << QStringLiteral("fr_FR")
                                  << QStringLiteral("fr_FR") << QStringList{QStringLiteral("Language loaded => fr_FR")};
    QTest::newRow("same language, built-in") << QStringList{QStringLiteral("fr_FR")} << QStringLiteral("fr_CA")
                                             << QStringLiteral("fr_FR")
                                             << QStringList{QStringLiteral("Language loaded => fr_FR")};
    QTest::newRow("built-in language not installed")
        << QStringList{} << QStringLiteral("fr_CA") << QStringLiteral("en_US")
        << QStringList{QStringLiteral("Requested language is not available => fr_FR"),
                       QStringLiteral("Language loaded => en_US")};
    QTest::newRow("same language, found by scanning")
        << QStringList{QStringLiteral("de_DE")} << QStringLiteral("de_AT") << QStringLiteral("de_DE")
        << QStringList{QStringLiteral("Language loaded => de_DE")};
    QTest::newRow("unknown language") << QStringList{QStringLiteral("fr_FR")} << QStringLiteral("ja_JP")
                                      << QStringLiteral("en_US")
                                      << QStringList{QStringLiteral("Requested language is not available => ja_JP"),
                                                     QStringLiteral("Language loaded => en_US")};
}

void tst_HbLanguageManager::systemLanguage()
{
    QFETCH(QStringList, files);
    QFETCH(QString, locale);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);

    for (const QString &code : std::as_const(files))
        addTranslation(code);
    LanguageManager manager(m_folder->path(), locale);
    const test::LogReader log;
    manager.loadSystemLanguage();
    QCOMPARE(manager.currentLanguage(), current);
    QCOMPARE(log.newMessages(kCategory), messages);
}

void tst_HbLanguageManager::singletonScansBesideExecutable()
{
    QCOMPARE(HbLanguageManager_::instance()->translationFolder(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/translations/"));
    QCOMPARE(HbLanguageManager_::instance(), HbLanguageManager_::instance());
}

QM_TEST_GUILESS_MAIN(tst_HbLanguageManager)
#include "tst_HbLanguageManager.moc"
