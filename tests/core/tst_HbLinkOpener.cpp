// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "core/HbLinkOpener.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {
const QString kCategory = QStringLiteral("core.LinkOpener");
}

class tst_HbLinkOpener : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void links_data();
    void links();
    void refusalLogHidesQueryAndUserInfo();
    void desktopRefusalIsReported();
    void localFiles_data();
    void localFiles();
};

void tst_HbLinkOpener::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLinkOpener::links_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << QStringLiteral("https://www.example.com/help?x=1") << true;
    QTest::newRow("https, upper-case scheme") << QStringLiteral("HTTPS://example.com/") << true;
    QTest::newRow("blanks around") << QStringLiteral("  https://example.com/a  ") << true;
    QTest::newRow("http to localhost") << QStringLiteral("http://localhost:8080/report") << true;
    QTest::newRow("http to 127.0.0.1") << QStringLiteral("http://127.0.0.1:5000/") << true;
    QTest::newRow("http to ::1") << QStringLiteral("http://[::1]:5000/") << true;
    QTest::newRow("http to another host") << QStringLiteral("http://example.com/") << false;
    QTest::newRow("http to a name starting localhost") << QStringLiteral("http://localhost.example.com/") << false;
    QTest::newRow("https without host") << QStringLiteral("https:///path") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("bare path") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("relative") << QStringLiteral("www.example.com") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("mailto") << QStringLiteral("mailto:someone@example.com") << false;
    QTest::newRow("custom scheme") << QStringLiteral("smb://server/share") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_HbLinkOpener::links()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);

    test::RecordedLinks desktop;
    test::LogReader log;
    QCOMPARE(HbLinkOpener::openLink(address), opened);
    QCOMPARE(desktop.urls().size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(desktop.urls().constFirst(), QUrl(address.trimmed(), QUrl::TolerantMode));
    const QStringList warnings = log.newMessages(kCategory);
    QCOMPARE(warnings.filter(QStringLiteral("Link not opened => ")).size(), opened ? 0 : 1);
    if (address.isEmpty())
        QVERIFY2(warnings.contains(QStringLiteral("Link not opened => no address")), qPrintable(warnings.join(u'\n')));
}

void tst_HbLinkOpener::refusalLogHidesQueryAndUserInfo()
{
    test::RecordedLinks desktop;
    test::LogReader log;
    QVERIFY(!HbLinkOpener::openLink(QStringLiteral("http://user:secret@example.com/a?token=abc#frag")));
    const QStringList lines = log.newMessages(kCategory);
    QVERIFY(lines.contains(QStringLiteral("Link not opened => http://example.com/a")));
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("secret")));
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("abc")));
}

void tst_HbLinkOpener::desktopRefusalIsReported()
{
    test::RecordedLinks desktop(false);
    test::LogReader log;
    QVERIFY(!HbLinkOpener::openLink(QStringLiteral("https://example.com/x")));
    QCOMPARE(desktop.urls().size(), 1);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("No handler opened the link => https://example.com/x")));
}

void tst_HbLinkOpener::localFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opened");

    const QString file = test::TemporaryProfile::current()->filePath(QStringLiteral("support.eml"));
    QTest::newRow("existing file") << file << true;
    QTest::newRow("missing file") << file + QStringLiteral(".missing") << false;
    QTest::newRow("folder") << test::TemporaryProfile::current()->root() << false;
    QTest::newRow("relative path") << QStringLiteral("support.eml") << false;
    QTest::newRow("web address") << QStringLiteral("https://example.com/") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_HbLinkOpener::localFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, opened);

    QFile file(test::TemporaryProfile::current()->filePath(QStringLiteral("support.eml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    test::RecordedLinks desktop;
    QCOMPARE(HbLinkOpener::openLocalFile(path), opened);
    QCOMPARE(desktop.urls().size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(desktop.urls().constFirst(), QUrl::fromLocalFile(path));
}

QM_TEST_MAIN_IMPL(tst_HbLinkOpener, QGuiApplication)
#include "tst_HbLinkOpener.moc"
