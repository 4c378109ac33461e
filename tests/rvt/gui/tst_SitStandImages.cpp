// SPDX-License-Identifier: MIT
// The sit-stand image registry: every id's path, the ids left out, a second registration,
// and the pictures of each theme bundle behind the paths.
#include "common/TemporaryProfile.h"
#include "core/HbManager.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "rvt/gui/Images.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

// Checks the process-wide image registry, from its empty start to the pictures the theme bundles
// deliver. The slots share that one registry and Qt Test runs them in the order declared, so the
// lookup on an empty registry has to stay ahead of the tests that register something. The next
// tests compare ids with paths, and the last two load pictures through a theme manager they build
// themselves. The standard set is registered again after each test, so a replaced path does not
// reach the next one.
class tst_SitStandImages : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    // Runs first: nothing registered yet.
    void lookupBeforeRegistrationIsEmpty();
    void pathOfEachId_data();
    void pathOfEachId();
    void idsLeftOutHaveNoPicture_data();
    void idsLeftOutHaveNoPicture();
    void secondRegistrationReplaces();
    void everyThemeHoldsEveryPicture_data();
    void everyThemeHoldsEveryPicture();
    void themeChangeLoadsTheNewBundlesPicture();
};

void tst_SitStandImages::cleanup()
{
    // Puts back id 313, which secondRegistrationReplaces() points at another file. This also runs
    // after the first test, so from then on the registry is filled.
    rvt::gui::registerImages();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandImages::lookupBeforeRegistrationIsEmpty()
{
    // An unregistered id gives a null pixmap and an empty path. The id list is read last, so it
    // also shows that neither lookup added an entry.
    QVERIFY(rvt::gui::imagePixmap(313).isNull());
    QVERIFY(rvt::gui::imagePath(313).isEmpty());
    QVERIFY(HbManager<QString>::instance()->ids().isEmpty());
}

void tst_SitStandImages::pathOfEachId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("path");
    const QList<std::pair<int, const char *>> rows = {
        {300, ":/images/ConfigurationWizardStart.png"},
        {306, ":/images/ConfigurationWizardCableNotConnectedUsbc.png"},
        {309, ":/images/ConfigurationWizardCalibrateDesk.png"},
        {313, ":/images/ConfigurationWizardSitting.png"},
        {314, ":/images/ConfigurationWizardStanding.png"},
        {315, ":/images/ConfigurationWizardBluetoothDongle.png"},
        {316, ":/images/ConfigurationWizardVessikSensor.png"},
        {317, ":/images/ConfigurationWizardArvune.png"},
        {318, ":/images/ConfigurationWizardElectricSitStandDesk.png"},
        {319, ":/images/ConfigurationWizardTessaron200.png"},
        {320, ":/images/ConfigurationWizardTessaron300.png"},
        {504, ":/images/button-sitstand-sit.svg"},
        {505, ":/images/button-sitstand-stand.svg"},
        {508, ":/images/button-sitstand-pause.svg"},
        {509, ":/images/button-sitstand-pause-disabled.svg"},
        {510, ":/images/button-sitstand-reset.svg"},
        {600, ":/images/desk-move-animation-up.svg"},
        {601, ":/images/desk-move-animation-down.svg"},
        {605, ":/images/desk-collision-animation-up.svg"},
        {606, ":/images/desk-collision-animation-down.svg"},
    };
    for (const auto &[id, path] : rows)
        QTest::addRow("%d", id) << id << QString::fromLatin1(path);
}

void tst_SitStandImages::pathOfEachId()
{
    QFETCH(int, id);
    QFETCH(QString, path);
    rvt::gui::registerImages();
    QCOMPARE(rvt::gui::imagePath(quint16(id)), path);
    // The table has 20 rows, so an id registered but not listed there fails here. The count also
    // holds across the rows, because registering the same ids again adds no entries.
    QCOMPARE(HbManager<QString>::instance()->ids().size(), 20);
}

void tst_SitStandImages::idsLeftOutHaveNoPicture_data()
{
    QTest::addColumn<int>("id");
    // Besides 0 and 999 these are gaps between registered ids: 307 and 308, for instance, lie
    // between 306 and 309.
    for (const int id : {0, 301, 305, 307, 308, 310, 312, 506, 507, 602, 604, 999})
        QTest::addRow("%d", id) << id;
}

void tst_SitStandImages::idsLeftOutHaveNoPicture()
{
    QFETCH(int, id);
    rvt::gui::registerImages();
    QVERIFY(rvt::gui::imagePath(quint16(id)).isEmpty());
    QVERIFY(rvt::gui::imagePixmap(quint16(id)).isNull());
}

void tst_SitStandImages::secondRegistrationReplaces()
{
    rvt::gui::registerImages();
    // The path goes in without the ":/" prefix and imagePath() returns it with the prefix. The
    // count stays at 20 because the entry is replaced, not added.
    rvt::gui::registerImage(313, QStringLiteral("images/ConfigurationWizardStanding.png"));
    QCOMPARE(rvt::gui::imagePath(313), QStringLiteral(":/images/ConfigurationWizardStanding.png"));
    QCOMPARE(HbManager<QString>::instance()->ids().size(), 20);
}

void tst_SitStandImages::everyThemeHoldsEveryPicture_data()
{
    QTest::addColumn<int>("theme");
    for (const int theme : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::DARK_HIGH_CONTRAST, HbTheme::LIGHT_HIGH_CONTRAST})
        QTest::addRow("%d", theme) << theme;
}

void tst_SitStandImages::everyThemeHoldsEveryPicture()
{
    QFETCH(int, theme);
    // Declared before the theme manager so that it is destroyed after it: the folder exists for as
    // long as the manager holds its path.
    const QTemporaryDir overrides;
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), overrides.path());
    QVERIFY(themes.setTheme(theme));
    rvt::gui::registerImages();
    // Gathers the ids without a picture and checks once at the end, so that a failure names all of
    // them and not just the first.
    QStringList missing;
    for (const int id : HbManager<QString>::instance()->ids()) {
        if (rvt::gui::imagePixmap(quint16(id)).isNull())
            missing << QString::number(id);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void tst_SitStandImages::themeChangeLoadsTheNewBundlesPicture()
{
    const QTemporaryDir overrides;
    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), overrides.path());
    rvt::gui::registerImages();
    QVERIFY(themes.setTheme(HbTheme::LIGHT));
    // Nothing is registered again between the two themes: the same id has to lead to the new
    // bundle's picture by itself.
    const QImage light = rvt::gui::imagePixmap(313).toImage();
    QVERIFY(themes.setTheme(HbTheme::DARK));
    const QImage dark = rvt::gui::imagePixmap(313).toImage();
    // A null image differs from a loaded one, so without these two checks a picture missing from
    // one bundle would pass the comparison below.
    QVERIFY(!light.isNull());
    QVERIFY(!dark.isNull());
    QVERIFY(light != dark);
}

QM_TEST_WIDGETS_MAIN(tst_SitStandImages)
#include "tst_SitStandImages.moc"
