// SPDX-License-Identifier: MIT
#include "common/FileModes.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class tst_HbLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultPaths();
    void levelFilter();
    void lineFormat();
    void emptyMessageWritesEmptyLine();
    void controlCharactersEscaped_data();
    void controlCharactersEscaped();
    void longMessageCut_data();
    void longMessageCut();
    void longMessagesKeepRollOver();
    void flushEveryTwoLevelsPlusTwo();
    void errorFlushesAtOnce();
    void categoryFilter_data();
    void categoryFilter();
    void configurationAttributes_data();
    void configurationAttributes();
    void loggingWithoutFileNameKeepsPath();
    void malformedConfigurationKeepsWhatWasRead();
    void autoClear();
    void rollOver();
    void rollOverClashKeepsBothCopies();
    void filesAreOwnerOnly();
    void escalation();
    void escalationLowerWhileHigherRuns();
    void escalationInvalidTimeout();
    void deescalate();
    void loweringLevelStillFlushes();
    void debugOutputForFatalAndDebug();

private:
    void writeConfiguration(const QByteArray &xml);
    QStringList fileLines() const;
    HbLogger_ *logger() const { return HbLogger_::instance(); }
};

void tst_HbLogger::writeConfiguration(const QByteArray &xml)
{
    QFile file(logger()->configurationFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    logger()->loadConfiguration();
}

QStringList tst_HbLogger::fileLines() const
{
    QFile file(logger()->logFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeAll(QString()); // trailing
    return lines;
}

void tst_HbLogger::init()
{
    QFile::remove(logger()->configurationFilePath());
    logger()->deescalate();
    logger()->loadConfiguration();
    logger()->flush();
    QFile::remove(logger()->logFilePath());
    const QStringList rolled = QDir(test::TemporaryProfile::current()->dataFolder())
                                   .entryList({QStringLiteral("hblog.txt_*")});
    for (const QString &name : rolled)
        QFile::remove(test::TemporaryProfile::current()->dataFolder() + name);
}

void tst_HbLogger::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLogger::defaultPaths()
{
    const QString folder = test::TemporaryProfile::current()->dataFolder();
    QCOMPARE(logger()->logFilePath(), folder + QStringLiteral("hblog.txt"));
    QCOMPARE(logger()->configurationFilePath(), folder + QStringLiteral("hblog.xml"));
    QCOMPARE(logger()->level(), int(HbLogLevel::SYSTEM));
    QCOMPARE(logger()->sizeLimit(), qint64(100000000));
}

void tst_HbLogger::levelFilter()
{
    logger()->log(HbLogLevel::INFO, QStringLiteral("core.Environment"), QStringLiteral("dropped"));
    QCOMPARE(logger()->bufferedCount(), 0);
    logger()->log(HbLogLevel::INFO, QString(), QStringLiteral("kept"));
    logger()->log(HbLogLevel::TRACE, QString(), QStringLiteral("kept too"));
    QCOMPARE(logger()->bufferedCount(), 2);
    logger()->flush();
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral(" [INFO] [system] kept")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" [TRACE] [system] kept too")));
}

void tst_HbLogger::lineFormat()
{
    HbLogEntry entry;
    entry.time = QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12, 345));
    entry.category = QStringLiteral("core.Environment");
    entry.level = HbLogLevel::INFO;
    entry.message = QStringLiteral("Initializing environment.");
    QCOMPARE(HbLogger_::formatLine(entry),
             QStringLiteral("2025-05-06T09:30:12 [INFO] [core.Environment] Initializing environment."));
    entry.level = 42;
    QCOMPARE(HbLogger_::formatLine(entry),
             QStringLiteral("2025-05-06T09:30:12 [UNKNOWN] [core.Environment] Initializing environment."));

    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    logger()->log(HbLogLevel::SYSTEM, QStringLiteral("core.Environment"), QStringLiteral("line"));
    logger()->flush();
    QCOMPARE(fileLines(), QStringList{QStringLiteral("2025-05-06T09:30:12 [SYSTEM] [core.Environment] line")});
}

void tst_HbLogger::emptyMessageWritesEmptyLine()
{
    logger()->log(HbLogLevel::SYSTEM, QStringLiteral("a"), QString());
    logger()->flush();
    QFile file(logger()->logFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\n"));
}

void tst_HbLogger::controlCharactersEscaped_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");

    const QString forged = QStringLiteral("2025-05-06T09:30:12 [ERROR] [network.Request] forged");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a\\rb");
    QTest::newRow("forged line") << QStringLiteral("x\r\n") + forged << QStringLiteral("x\\r\\n") + forged;
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\\tb");
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("a\\x00b");
    QTest::newRow("terminal escape") << QStringLiteral("\x1b[31mred") << QStringLiteral("\\x1B[31mred");
    QTest::newRow("vertical tab and form feed") << QStringLiteral("\v\f") << QStringLiteral("\\x0B\\x0C");
    QTest::newRow("DEL") << QStringLiteral("a\x7f") << QStringLiteral("a\\x7F");
    QTest::newRow("next line") << QStringLiteral("a") + QChar(0x85) + QStringLiteral("b") << QStringLiteral("a\\u0085b");
    QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b")
                                    << QStringLiteral("a\\u2028b");
    QTest::newRow("paragraph separator") << QStringLiteral("a") + QChar(0x2029) << QStringLiteral("a\\u2029");
    // A server's "d\ne" must not read as an escaped line feed.
    QTest::newRow("backslash") << QStringLiteral("d\\ne C:\\temp") << QStringLiteral("d\\\\ne C:\\\\temp");
    QTest::newRow("right-to-left override") << QStringLiteral("a") + QChar(0x202E) + QStringLiteral("txt.exe")
                                            << QStringLiteral("a\\u202Etxt.exe");
    QTest::newRow("embeddings and overrides") << QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D)
                                              << QStringLiteral("\\u202A\\u202B\\u202C\\u202D");
    QTest::newRow("isolates") << QString(QChar(0x2066)) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069)
                              << QStringLiteral("\\u2066\\u2067\\u2068\\u2069");
    const QString neighbours = QString(QChar(0x202F)) + QChar(0x2065) + QChar(0x206A);
    QTest::newRow("neighbours of the controls unchanged") << neighbours << neighbours;
    QTest::newRow("printable text unchanged") << QStringLiteral("Grüße – C: temp ok 😀")
                                              << QStringLiteral("Grüße – C: temp ok 😀");
}

void tst_HbLogger::controlCharactersEscaped()
{
    QFETCH(QString, message);
    QFETCH(QString, written);

    // Whatever a message holds (a server's text, a gadget's), one call is one line.
    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("network.SaaSApiController"), message);
    logger()->flush();
    QFile file(logger()->logFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count('\n'), 1);
    QVERIFY(!bytes.contains('\r'));
    QCOMPARE(QString::fromUtf8(bytes),
             QStringLiteral("2025-05-06T09:30:12 [ERROR] [network.SaaSApiController] %1\n").arg(written));
}

void tst_HbLogger::longMessageCut_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");

    const int limit = 64 * 1024; // bytes of the written message, in UTF-8
    const QString cut = QStringLiteral(" [... %1 characters cut]");
    QTest::newRow("at the bound") << QString(limit, QLatin1Char('a')) << QString(limit, QLatin1Char('a'));
    QTest::newRow("one over") << QString(limit + 1, QLatin1Char('a'))
                              << QString(limit, QLatin1Char('a')) + cut.arg(1);
    // A legacy error answer's Info: escaping grows it fourfold, the bound holds on the escapes.
    QTest::newRow("4 Mi control characters") << QString(4 * 1024 * 1024, QChar(1))
                                             << QStringLiteral("\\x01").repeated(limit / 4)
                                                    + cut.arg(4 * 1024 * 1024 - limit / 4);
    QTest::newRow("six-unit escapes") << QString(limit, QChar(0x202E))
                                      << QStringLiteral("\\u202E").repeated(limit / 6) + cut.arg(limit - limit / 6);
    QTest::newRow("two-byte characters") << QString(limit, QChar(0xFC))
                                         << QString(limit / 2, QChar(0xFC)) + cut.arg(limit / 2);
    // 16383 pairs fill 65532 bytes; the next pair is cut whole, not split.
    const QString pair = QStringLiteral("😀");
    QTest::newRow("surrogate pairs") << QStringLiteral("a") + pair.repeated(limit / 4)
                                     << QStringLiteral("a") + pair.repeated(limit / 4 - 1) + cut.arg(2);
}

void tst_HbLogger::longMessageCut()
{
    QFETCH(QString, message);
    QFETCH(QString, written);

    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("network.LegacySync"), message);
    QFile file(logger()->logFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count('\n'), 1);
    const QByteArray prefix = "2025-05-06T09:30:12 [ERROR] [network.LegacySync] ";
    QVERIFY(bytes.startsWith(prefix));
    QCOMPARE(bytes.mid(prefix.size()), written.toUtf8() + '\n');
}

void tst_HbLogger::longMessagesKeepRollOver()
{
    // Each flush adds at most one batch of bounded lines, so the next flush still finds the
    // file over the limit and rolls it over, however long the messages were.
    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    writeConfiguration("<logging sizelimit=\"1000\"/>");
    // An ERROR resets the call counter: the eight lines below are one batch.
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("reset"));
    QFile::remove(logger()->logFilePath());
    const QString huge(4 * 1024 * 1024, QLatin1Char('\n'));
    for (int i = 0; i < 7; ++i)
        logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), huge);
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), huge);
    const qint64 batch = QFileInfo(logger()->logFilePath()).size();
    QVERIFY2(batch <= 8 * (64 * 1024 + 100), QByteArray::number(batch));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("next"));
    const QString rolled = logger()->logFilePath() + QStringLiteral("_20250506093012");
    QCOMPARE(QFileInfo(rolled).size(), batch);
    QCOMPARE(fileLines().size(), 1);
}

void tst_HbLogger::flushEveryTwoLevelsPlusTwo()
{
    logger()->flush(); // resets nothing but empties the buffer
    // Bring the call counter to a known state: an ERROR resets it.
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("reset"));
    QFile::remove(logger()->logFilePath());
    for (int i = 0; i < 7; ++i)
        logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), QString::number(i));
    QCOMPARE(logger()->bufferedCount(), 7);
    QVERIFY(!QFile::exists(logger()->logFilePath()));
    logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), QStringLiteral("7"));
    QCOMPARE(logger()->bufferedCount(), 0);
    QCOMPARE(fileLines().size(), 8);
}

void tst_HbLogger::errorFlushesAtOnce()
{
    logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), QStringLiteral("before"));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("failure"));
    QCOMPARE(logger()->bufferedCount(), 0);
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).endsWith(QStringLiteral("[ERROR] [x] failure")));
}

void tst_HbLogger::categoryFilter_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("written");

    const QByteArray network = "<config><feature name=\"network\"/><exclude name=\"network.Download\"/></config>";
    QTest::newRow("feature prefix") << network << "network.SyncController" << true;
    QTest::newRow("excluded prefix") << network << "network.DownloadManager" << false;
    QTest::newRow("outside features") << network << "core.Environment" << false;
    const QByteArray gui = "<x><feature name=\"gui\"/><exclude name=\"gui.dialog\"/></x>";
    QTest::newRow("exclude wins") << gui << "gui.dialog.Survey" << false;
    QTest::newRow("other gui") << gui << "gui.widget.ScreenBreaks" << true;
    QTest::newRow("no dot boundary") << gui << "guidance" << true;
    QTest::newRow("case-sensitive") << gui << "GUI.widget" << false;
    QTest::newRow("no lists") << QByteArray("<x/>") << "anything" << true;
    QTest::newRow("empty name ignored") << QByteArray("<x><feature name=\"\"/></x>") << "anything" << true;
}

void tst_HbLogger::categoryFilter()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, category);
    QFETCH(bool, written);
    writeConfiguration(xml);
    QCOMPARE(logger()->isCategoryEnabled(category), written);
    logger()->log(HbLogLevel::SYSTEM, category, QStringLiteral("m"));
    QCOMPARE(logger()->bufferedCount(), written ? 1 : 0);
}

void tst_HbLogger::configurationAttributes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("autoclear");
    QTest::addColumn<qint64>("sizeLimit");

    QTest::newRow("lower-case level") << QByteArray("<logging level=\"debug\"/>") << int(HbLogLevel::DEBUG) << false << qint64(100000000);
    QTest::newRow("unknown level") << QByteArray("<logging level=\"verbose\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(100000000);
    QTest::newRow("nested anywhere") << QByteArray("<a><b><logging level=\"TRACE\" autoclear=\"yes\"/></b></a>") << int(HbLogLevel::TRACE) << true << qint64(100000000);
    QTest::newRow("autoclear other") << QByteArray("<logging autoclear=\"true\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(100000000);
    QTest::newRow("sizelimit number") << QByteArray("<logging sizelimit=\"2048\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(2048);
    // Text that is no number keeps the default: 0 would roll over at every flush.
    QTest::newRow("sizelimit garbage") << QByteArray("<logging sizelimit=\"abc\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(100000000);
    QTest::newRow("sizelimit above 2^31") << QByteArray("<logging sizelimit=\"5000000000\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(5000000000);
    QTest::newRow("sizelimit zero") << QByteArray("<logging sizelimit=\"0\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(0);
    QTest::newRow("sizelimit empty") << QByteArray("<logging sizelimit=\"\"/>") << int(HbLogLevel::SYSTEM) << false << qint64(100000000);
    QTest::newRow("later element wins") << QByteArray("<r><logging level=\"INFO\"/><logging level=\"ERROR\"/></r>") << int(HbLogLevel::ERROR) << false << qint64(100000000);
}

void tst_HbLogger::configurationAttributes()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, level);
    QFETCH(bool, autoclear);
    QFETCH(qint64, sizeLimit);
    writeConfiguration(xml);
    QCOMPARE(logger()->level(), level);
    QCOMPARE(logger()->escalatedLevel(), level);
    QCOMPARE(logger()->autoClear(), autoclear);
    QCOMPARE(logger()->sizeLimit(), sizeLimit);
}

void tst_HbLogger::loggingWithoutFileNameKeepsPath()
{
    const QString other = test::TemporaryProfile::current()->filePath(QStringLiteral("logs/sub/other.txt"));
    writeConfiguration(QStringLiteral("<r><logging filename=\"%1\"/><logging level=\"INFO\"/></r>").arg(other).toUtf8());
    QCOMPARE(logger()->logFilePath(), other);
    QVERIFY(QFileInfo(other).dir().exists());
    QCOMPARE(logger()->level(), int(HbLogLevel::INFO));

    writeConfiguration("<logging filename=\"$AppData/macro.txt\"/>");
    QCOMPARE(logger()->logFilePath(), test::TemporaryProfile::current()->dataFolder() + QStringLiteral("macro.txt"));
}

void tst_HbLogger::malformedConfigurationKeepsWhatWasRead()
{
    writeConfiguration("<r><logging level=\"DEBUG\"/><feature name=\"core\"/><broken <logging level=\"TRACE\"/>");
    QCOMPARE(logger()->level(), int(HbLogLevel::DEBUG));
    QCOMPARE(logger()->features(), QStringList{QStringLiteral("core")});
    writeConfiguration("not xml at all \x01\x02");
    QCOMPARE(logger()->level(), int(HbLogLevel::SYSTEM));
    QVERIFY(logger()->features().isEmpty());
}

void tst_HbLogger::autoClear()
{
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("old run"));
    QVERIFY(QFile::exists(logger()->logFilePath()));
    writeConfiguration("<logging autoclear=\"NO\"/>");
    QVERIFY(QFile::exists(logger()->logFilePath()));
    writeConfiguration("<logging autoclear=\"Yes\"/>");
    QVERIFY(!QFile::exists(logger()->logFilePath()));
}

void tst_HbLogger::rollOver()
{
    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    writeConfiguration("<logging sizelimit=\"20\"/>");
    {
        QFile file(logger()->logFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20, 'a'));
    }
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("exactly at limit"));
    const QString rolled = logger()->logFilePath() + QStringLiteral("_20250506093012");
    QVERIFY(!QFile::exists(rolled));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("over the limit"));
    QVERIFY(QFile::exists(rolled));
    QCOMPARE(fileLines().size(), 1);
    QVERIFY(fileLines().constFirst().endsWith(QStringLiteral("over the limit")));

    // A limit of 0 rolls every non-empty file over; the copy is the owner's alone.
    writeConfiguration("<logging sizelimit=\"0\"/>");
    clock.advanceSeconds(1);
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("again"));
    const QString again = logger()->logFilePath() + QStringLiteral("_20250506093013");
    QVERIFY(QFile::exists(again));
    QVERIFY(test::isOwnerOnly(again));

    // Garbage leaves the default limit: no roll-over at every flush.
    writeConfiguration("<logging sizelimit=\"abc\"/>");
    clock.advanceSeconds(1);
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("kept"));
    QVERIFY(!QFile::exists(logger()->logFilePath() + QStringLiteral("_20250506093014")));
}

void tst_HbLogger::filesAreOwnerOnly()
{
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("new file"));
    QVERIFY(test::isOwnerOnly(logger()->logFilePath()));

    // What an earlier version left open to others is closed when the configuration is read;
    // a file of another name in the folder is not the logger's.
    const QString rolled = logger()->logFilePath() + QStringLiteral("_20240101000000");
    const QString foreign = test::TemporaryProfile::current()->dataFolder() + QStringLiteral("notes.txt");
    for (const QString &path : {rolled, foreign}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther;
    for (const QString &path : {logger()->logFilePath(), rolled, foreign})
        QVERIFY(QFile::setPermissions(path, open));
    logger()->loadConfiguration();
    QVERIFY(test::isOwnerOnly(logger()->logFilePath()));
    QVERIFY(test::isOwnerOnly(rolled));
    QCOMPARE(QFileInfo(foreign).permissions() & test::kOthers, open & test::kOthers);
    QFile::remove(foreign);
}

void tst_HbLogger::rollOverClashKeepsBothCopies()
{
    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    writeConfiguration("<logging sizelimit=\"0\"/>");
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("first"));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("second"));
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("third"));
    const QStringList copies = QDir(test::TemporaryProfile::current()->dataFolder())
                                   .entryList({QStringLiteral("hblog.txt_20250506093012*")});
    QCOMPARE(copies.size(), 2); // nothing lost within one second
    QVERIFY(fileLines().constFirst().endsWith(QStringLiteral("third")));
}

void tst_HbLogger::escalation()
{
    test::ManualClock clock;
    test::LogReader reader;
    logger()->escalate(HbLogLevel::TRACE, 300);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::TRACE));
    QVERIFY(logger()->isEnabled(HbLogLevel::TRACE, QStringLiteral("x")));
    clock.advanceSeconds(299);
    QVERIFY(logger()->isEnabled(HbLogLevel::TRACE, QStringLiteral("x")));
    clock.advanceSeconds(1);
    QVERIFY(!logger()->isEnabled(HbLogLevel::TRACE, QStringLiteral("x")));
    QCOMPARE(reader.newMessages(QStringLiteral("Logger")),
             (QStringList{QStringLiteral("Escalating log level to TRACE"), QStringLiteral("Returning log level to SYSTEM")}));

    // Asking again for the running level restarts its time without a message.
    reader.mark();
    logger()->escalate(HbLogLevel::DEBUG, 10);
    clock.advanceSeconds(8);
    logger()->escalate(HbLogLevel::DEBUG, 10);
    clock.advanceSeconds(8);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::DEBUG));
    clock.advanceSeconds(2);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::SYSTEM));
    QCOMPARE(reader.newMessages(QStringLiteral("Logger")).size(), 2);
}

void tst_HbLogger::escalationLowerWhileHigherRuns()
{
    test::ManualClock clock;
    logger()->escalate(HbLogLevel::TRACE, 100);
    test::LogReader reader;
    logger()->escalate(HbLogLevel::DEBUG, 10);
    clock.advanceSeconds(50);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::TRACE));
    QVERIFY(reader.newMessages(QStringLiteral("Logger")).isEmpty());
    clock.advanceSeconds(50);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::SYSTEM));
}

void tst_HbLogger::escalationInvalidTimeout()
{
    test::LogReader reader;
    logger()->escalate(HbLogLevel::DEBUG, 0);
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::SYSTEM));
    QCOMPARE(reader.newMessages(QStringLiteral("Logger")),
             QStringList{QStringLiteral("Log escalation to DEBUG was ignored because the timeout provided was invalid (0).")});
}

void tst_HbLogger::deescalate()
{
    test::LogReader reader;
    logger()->deescalate();
    QVERIFY(reader.newLines().isEmpty());
    logger()->escalate(HbLogLevel::DEBUG, 60);
    logger()->deescalate();
    QCOMPARE(logger()->effectiveLevel(), int(HbLogLevel::SYSTEM));
    QCOMPARE(reader.newMessages(QStringLiteral("Logger")).last(), QStringLiteral("Returning log level to SYSTEM"));
}

void tst_HbLogger::loweringLevelStillFlushes()
{
    logger()->setLevel(HbLogLevel::TRACE);
    logger()->log(HbLogLevel::ERROR, QStringLiteral("x"), QStringLiteral("reset"));
    for (int i = 0; i < 10; ++i)
        logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), QString::number(i));
    logger()->setLevel(HbLogLevel::SYSTEM);
    // The counter is already past 8: the next call must flush, not wait for a wrap.
    logger()->log(HbLogLevel::SYSTEM, QStringLiteral("x"), QStringLiteral("next"));
    QCOMPARE(logger()->bufferedCount(), 0);
}

void tst_HbLogger::debugOutputForFatalAndDebug()
{
    logger()->setLevel(HbLogLevel::TRACE);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("\\[DEBUG\\] \\[x\\] shown$")));
    logger()->log(HbLogLevel::DEBUG, QStringLiteral("x"), QStringLiteral("shown"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("\\[FATAL\\] \\[x\\] fatal$")));
    logger()->log(HbLogLevel::FATAL, QStringLiteral("x"), QStringLiteral("fatal"));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("\\[INFO\\]")));
    logger()->log(HbLogLevel::INFO, QStringLiteral("x"), QStringLiteral("not shown"));
    logger()->setLevel(HbLogLevel::SYSTEM);
}

QM_TEST_GUILESS_MAIN(tst_HbLogger)
#include "tst_HbLogger.moc"
