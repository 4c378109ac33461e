// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbHelpers.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_HbThemeManager : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void noBundlesNoThemes();
    void availableInProbingOrder();
    void unavailableChangesNothing();
    void bundleThatDoesNotRegister();
    void bundleThatRegisters();
    void singletonProbesThemesFolder();

private:
    void writeFile(const QString &path, const QByteArray &content);
};

void tst_HbThemeManager::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbThemeManager::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void tst_HbThemeManager::noBundlesNoThemes()
{
    QTemporaryDir folder;
    HbThemeManager_ manager(folder.path());
    QVERIFY(manager.availableThemes().isEmpty());
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
}

void tst_HbThemeManager::availableInProbingOrder()
{
    QTemporaryDir folder;
    for (const QString &name : {QStringLiteral("dark_high_contrast"), QStringLiteral("light_high_contrast"),
                                QStringLiteral("dark")})
        writeFile(folder.filePath(name + QStringLiteral(".hbt")), "x");
    HbThemeManager_ manager(folder.path());
    QCOMPARE(manager.availableThemes(),
             (QList<int>{HbTheme::DARK, HbTheme::LIGHT_HIGH_CONTRAST, HbTheme::DARK_HIGH_CONTRAST}));
    QCOMPARE(manager.bundlePath(HbTheme::DARK), folder.filePath(QStringLiteral("dark.hbt")));
}

void tst_HbThemeManager::unavailableChangesNothing()
{
    QTemporaryDir folder;
    HbThemeManager_ manager(folder.path());
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);
    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QVERIFY(!manager.setTheme(42));
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    QCOMPARE(changed.count(), 0);
}

void tst_HbThemeManager::bundleThatDoesNotRegister()
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("light.hbt")), "not a resource bundle");
    HbThemeManager_ manager(folder.path());
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);
    QVERIFY(!manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.currentTheme(), int(HbTheme::NONE));
    QCOMPARE(changed.count(), 1);
}

void tst_HbThemeManager::bundleThatRegisters()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QStringLiteral(QM_TEST_THEME_BUNDLE), folder.filePath(QStringLiteral("dark.hbt"))));
    QVERIFY(QFile::copy(QStringLiteral(QM_TEST_THEME_BUNDLE), folder.filePath(QStringLiteral("light.hbt"))));
    HbThemeManager_ manager(folder.path());
    QSignalSpy changed(&manager, &HbThemeManager_::themeChanged);

    QVERIFY(manager.setTheme(HbTheme::DARK));
    QCOMPARE(manager.currentTheme(), int(HbTheme::DARK));
    QCOMPARE(changed.count(), 1);
    QVERIFY(readTextFile(QStringLiteral(":/theme.qss")).contains(QLatin1String(".variables")));

    // Switching unloads the previous bundle first.
    QVERIFY(manager.setTheme(HbTheme::LIGHT));
    QCOMPARE(manager.currentTheme(), int(HbTheme::LIGHT));
    QCOMPARE(changed.count(), 2);
}

void tst_HbThemeManager::singletonProbesThemesFolder()
{
    QVERIFY(HbThemeManager_::instance()->bundlePath(HbTheme::LIGHT)
                .startsWith(HbEnvironment_::instance()->themesLocation()));
    QVERIFY(HbThemeManager_::instance()->bundlePath(HbTheme::LIGHT).endsWith(QLatin1String("/light.hbt")));
}

QM_TEST_WIDGETS_MAIN(tst_HbThemeManager)
#include "tst_HbThemeManager.moc"
