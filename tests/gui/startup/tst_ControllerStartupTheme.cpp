// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "gui/Controller.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbSystemSignalsScripted.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <memory>

// The theme the controller settles on while it is built. The controller is built once per
// process, so each case builds it in a child run of this program; the themes beside the
// program are the dark and the light one.
namespace {
// Its presence in the environment decides the role of the process: startupTheme sets it for the
// child, and main runs one case instead of the tests when it finds it.
const char *const kCaseVariable = "QM_STARTUP_THEME_CASE";

// The child: "follow,systemDark,stored" in the environment; prints what was chosen.
int runCase(const QByteArray &spec)
{
    const QList<QByteArray> values = spec.split(',');
    // A malformed case ends with exit code 2, which the parent's check for 0 turns into a failure.
    if (values.size() != 3)
        return 2;
    // The system's theme as the platform reports it.
    const int light = values.at(1).toInt() ? 0 : 1;
    // Set before the controller is built, so that it meets the scripted system and not the real
    // one. light is captured by value, because the factory may run later.
    HbSystemSignalsBackend::setFactory([light] {
        auto backend = std::make_unique<HbSystemSignalsScripted>();
        backend->setRegistryValue(
            QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QStringLiteral("AppsUseLightTheme"), light);
        return backend;
    });
    HbDataStore_ *store = HbDataStore_::instance();
    // Both settings must be in the store before the next instance() call, as the controller reads
    // them while it is built.
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, values.at(0).toInt() != 0);
    store->setSetting(HbSetting::THEME, values.at(2).toInt());
    // Called only for its effect: building the controller makes the choice that is printed below.
    gui::Controller_::instance();
    HbThemeManager_ *themes = HbThemeManager_::instance();
    // The parent splits this line at the spaces and reads words 1, 3 and 5, so its wording and
    // startupTheme must change together.
    std::printf("stored %d current %d first %d\n", store->setting<int>(HbSetting::THEME), themes->currentTheme(),
                themes->availableThemes().value(0));
    return 0;
}
} // namespace

class tst_ControllerStartupTheme : public QObject
{
    Q_OBJECT
private slots:
    void startupTheme_data();
    void startupTheme();
};

void tst_ControllerStartupTheme::startupTheme_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");   // -1: the first available theme

    // The system is dark but not followed, so a controller that followed it anyway would end up
    // with the dark theme and fail.
    QTest::newRow("stored theme available") << false << true << int(HbTheme::LIGHT) << int(HbTheme::LIGHT);
    QTest::newRow("stored theme missing: first available") << false << false << int(HbTheme::DARK_HIGH_CONTRAST)
                                                           << -1;
    // In both following rows the stored theme is the opposite of the system's, so keeping the
    // stored one cannot pass by chance.
    QTest::newRow("following a dark system") << true << true << int(HbTheme::LIGHT) << int(HbTheme::DARK);
    QTest::newRow("following a light system") << true << false << int(HbTheme::DARK) << int(HbTheme::LIGHT);
}

void tst_ControllerStartupTheme::startupTheme()
{
    QFETCH(bool, follow);
    QFETCH(bool, systemDark);
    QFETCH(int, stored);
    QFETCH(int, expected);

    QProcess child;
    // The child starts from a full copy of this process's environment, so settings such as the Qt
    // platform plugin reach it too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCaseVariable),
                       QStringLiteral("%1,%2,%3").arg(int(follow)).arg(int(systemDark)).arg(stored));
    child.setProcessEnvironment(environment);
    // The same program without arguments. The variable makes the child's main return before it
    // gets to the tests, so it starts no children of its own.
    child.start(QCoreApplication::applicationFilePath(), {});
    // Also false if the child could not be started.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList words = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    // Three labels and three numbers. Other text on the child's standard output would change the
    // count and fail here, before words are read by index.
    QCOMPARE(words.size(), 6);
    const int storedAfter = words.at(1).toInt();
    const int current = words.at(3).toInt();
    const int first = words.at(5).toInt();
    // Checks the fallback itself, since the row that expects -1 takes its expected theme from the
    // child's own report.
    QVERIFY(first == HbTheme::LIGHT || first == HbTheme::DARK);
    const int want = expected < 0 ? first : expected;
    QCOMPARE(current, want);
    // The choice must also be written back to the store, even where it replaces the theme stored
    // before.
    QCOMPARE(storedAfter, want);
}

int main(int argc, char *argv[])
{
    // Made before the application and the data store in parent and child alike, and destroyed
    // after the application.
    test::TemporaryProfile profile;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    // Read once the application exists, because the controller is built inside runCase.
    const QByteArray spec = qgetenv(kCaseVariable);
    if (!spec.isEmpty())
        return runCase(spec);
    tst_ControllerStartupTheme tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ControllerStartupTheme.moc"
