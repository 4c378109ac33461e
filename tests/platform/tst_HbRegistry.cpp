// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "platform/HbRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Checks that registry values are looked up in an INI file in the profile's configuration folder.
// The tests put text there with write() and read it back through HbRegistry, using key paths as
// Windows spells them. The file is shared by all tests, so init() removes it before each test and
// each data row.
const QString kPersonalize =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
// The trailing backslash is deliberate: the matching section in kRegistry ends without a
// separator, and the lookup must still find it.
const QString kTerminalServer =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\");

// Section names use forward slashes while the key paths above use backslashes, so a lookup has to
// convert them.
const QByteArray kRegistry = "[HKEY_CURRENT_USER/SOFTWARE/Microsoft/Windows/CurrentVersion/Themes/Personalize]\n"
                             "AppsUseLightTheme=0\n"
                             "[HKEY_CURRENT_USER/Control Panel/Colors]\n"
                             "WindowText=255 255 255\n"
                             "[HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Terminal Server]\n"
                             "GlassSessionId=2\n";
} // namespace

class tst_HbRegistry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultFile();
    void missingFile();
    void values_data();
    void values();
    void editsTakeEffectAtOnce();
    void malformedFileReadsNothing();

private:
    void write(const QByteArray &text);
};

// The result of remove() is ignored because a missing file is the usual case, for instance before
// the first test.
void tst_HbRegistry::init()
{
    QFile::remove(HbRegistry::defaultFilePath());
}

void tst_HbRegistry::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Replaces the whole file. The folder is made first because opening a file does not create its
// parents, and the data is flushed when the QFile goes out of scope, before the caller reads.
void tst_HbRegistry::write(const QByteArray &text)
{
    QVERIFY(QDir().mkpath(test::TemporaryProfile::current()->configFolder()));
    QFile file(HbRegistry::defaultFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

void tst_HbRegistry::defaultFile()
{
    // The name is appended without a separator, so configFolder() has to end in a slash.
    QCOMPARE(HbRegistry::defaultFilePath(), test::TemporaryProfile::current()->configFolder() + QStringLiteral("registry.ini"));
    QCOMPARE(HbRegistry().filePath(), HbRegistry::defaultFilePath());
}

void tst_HbRegistry::missingFile()
{
    QVERIFY(!HbRegistry().value(kPersonalize, QStringLiteral("AppsUseLightTheme")).isValid());
    // An empty file path must behave like a missing file: an invalid QVariant and no failure.
    QVERIFY(!HbRegistry(QString()).value(kPersonalize, QStringLiteral("AppsUseLightTheme")).isValid());
}

void tst_HbRegistry::values_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // Values come back as the text in the file, so the expected result is the string "0" and not a
    // number.
    QTest::newRow("as the registry writes it") << kPersonalize << QStringLiteral("AppsUseLightTheme") << QVariant(QStringLiteral("0"));
    QTest::newRow("trailing backslash") << kTerminalServer << QStringLiteral("GlassSessionId") << QVariant(QStringLiteral("2"));
    QTest::newRow("with forward slashes") << QStringLiteral("HKEY_CURRENT_USER/Control Panel/Colors")
                                          << QStringLiteral("WindowText") << QVariant(QStringLiteral("255 255 255"));
    // Here the section exists and only the name is absent; the next row lacks the section as well.
    // Both give an invalid QVariant.
    QTest::newRow("missing value") << kPersonalize << QStringLiteral("SystemUsesLightTheme") << QVariant();
    QTest::newRow("missing key") << QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Accessibility\\HighContrast")
                                 << QStringLiteral("Flags") << QVariant();
    // Names must match letter for letter, unlike in the Windows registry, which ignores case.
    QTest::newRow("other letter case") << kPersonalize << QStringLiteral("appsuselighttheme") << QVariant();
}

void tst_HbRegistry::values()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    write(kRegistry);
    QCOMPARE(HbRegistry().value(keyPath, name), expected);
}

void tst_HbRegistry::editsTakeEffectAtOnce()
{
    // The object is built before the file exists and is kept across both writes. The 1 at the end
    // can only come from the second text, so values must not be held from one call to the next.
    const HbRegistry registry;
    write(kRegistry);
    QCOMPARE(registry.value(kPersonalize, QStringLiteral("AppsUseLightTheme")).toInt(), 0);
    write("[HKEY_CURRENT_USER/SOFTWARE/Microsoft/Windows/CurrentVersion/Themes/Personalize]\nAppsUseLightTheme=1\n");
    QCOMPARE(registry.value(kPersonalize, QStringLiteral("AppsUseLightTheme")).toInt(), 1);
}

void tst_HbRegistry::malformedFileReadsNothing()
{
    // The section header lacks its closing bracket. The value line below it is well formed, yet
    // nothing may be read from the file.
    write("[HKEY_CURRENT_USER/SOFTWARE/Microsoft/Windows/CurrentVersion/Themes/Personalize\nAppsUseLightTheme=0\n");
    // Created before the reads, so that what they log counts as new.
    const test::LogReader log;
    const HbRegistry registry;
    QVERIFY(!registry.value(kPersonalize, QStringLiteral("AppsUseLightTheme")).isValid());
    // The repeated read must fail in the same way but add no second message to the one counted
    // below.
    QVERIFY(!registry.value(kPersonalize, QStringLiteral("AppsUseLightTheme")).isValid());
    QCOMPARE(log.newMessages(QStringLiteral("platform.Registry")).size(), 1);   // said once
}

QM_TEST_GUILESS_MAIN(tst_HbRegistry)
#include "tst_HbRegistry.moc"
