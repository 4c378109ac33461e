// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbExecute.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTest>

namespace {
const QString kCategory = QStringLiteral("core.Execute");
// Set while a test launches this very binary as "the client": the child records its
// arguments into the file and leaves.
const char kRecordVariable[] = "QM_TEST_EXECUTE_RECORD";
} // namespace

// Covers the launch path from the switch text of a command, through masking the user name in a
// path, to a real detached start. For the start test this binary is its own client:
// executeApplication launches the running program again, main sees the record variable and writes
// its arguments to a JSON file, and the parent compares that file and the log with what it asked
// for.
class tst_HbExecute : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void switchText_data();
    void switchText();
    void maskUserName_data();
    void maskUserName();
    void otherProgramsOnlyTrace_data();
    void otherProgramsOnlyTrace();
    void startsRunningBinaryWithOneArgument_data();
    void startsRunningBinaryWithOneArgument();
    void failedStartIsReported();

};

void tst_HbExecute::initTestCase()
{
    // The expected message lists include the trace line of executeApplication, so the logger has
    // to let TRACE through before the first test runs.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbExecute::cleanup()
{
    // A failed QVERIFY leaves the test function at once and skips its own qunsetenv. Clearing the
    // variable here as well keeps it from reaching processes started by later tests.
    qunsetenv(kRecordVariable);
    test::TemporaryProfile::current()->noteTestResult();
}

// Commands without a switch expect an empty text. QCOMPARE treats a null and an empty QString as
// equal, so these rows don't tell the two apart.
void tst_HbExecute::switchText_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");

    QTest::newRow("NONE") << int(HbApplicationCommand::NONE) << QString();
    QTest::newRow("ENABLE") << int(HbApplicationCommand::ENABLE) << QStringLiteral("-enable");
    QTest::newRow("SHOW_DASHBOARD") << int(HbApplicationCommand::SHOW_DASHBOARD) << QStringLiteral("-show-dashboard");
    // The texts can't be derived from the enumerators: this one is singular, and SYNCHRONISE
    // shortens to -sync.
    QTest::newRow("SHOW_EXERCISES") << int(HbApplicationCommand::SHOW_EXERCISES) << QStringLiteral("-exercise");
    QTest::newRow("SHOW_BREAKS") << int(HbApplicationCommand::SHOW_BREAKS) << QString();
    QTest::newRow("SYNCHRONISE") << int(HbApplicationCommand::SYNCHRONISE) << QStringLiteral("-sync");
    QTest::newRow("UPDATE") << int(HbApplicationCommand::UPDATE) << QStringLiteral("-update");
    QTest::newRow("BREAKS_DISABLE") << int(HbApplicationCommand::BREAKS_DISABLE) << QStringLiteral("-breaks-disable");
    QTest::newRow("BREAKS_ENABLE") << int(HbApplicationCommand::BREAKS_ENABLE) << QStringLiteral("-breaks-enable");
    QTest::newRow("CLEAR_ERRORLOG") << int(HbApplicationCommand::CLEAR_ERRORLOG) << QString();
    QTest::newRow("CLEAR_SYNCLOG") << int(HbApplicationCommand::CLEAR_SYNCLOG) << QString();
    QTest::newRow("CLEAR_ADVANCEDLOG") << int(HbApplicationCommand::CLEAR_ADVANCEDLOG) << QString();
    QTest::newRow("QUIT") << int(HbApplicationCommand::QUIT) << QStringLiteral("-quit");
    QTest::newRow("INVALID_VALUE") << int(HbApplicationCommand::INVALID_VALUE) << QString();
}

void tst_HbExecute::switchText()
{
    QFETCH(int, command);
    QFETCH(QString, text);
    QCOMPARE(HbApplicationCommand::switchText(command), text);
}

void tst_HbExecute::maskUserName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("qualifiedName");
    QTest::addColumn<QString>("masked");

    // Only the part after the backslash counts as the user name, so corp\ann masks the folder ann.
    QTest::newRow("folder named like the user") << QStringLiteral("/home/ann/apps/quillmaren") << QStringLiteral("corp\\ann")
                                               << QStringLiteral("/home/%user%/apps/quillmaren");
    QTest::newRow("case differs") << QStringLiteral("/home/Ann/apps/quillmaren") << QStringLiteral("corp\\ann")
                                  << QStringLiteral("/home/Ann/apps/quillmaren");
    // Without a backslash the whole name is used. The two neighbouring folders share one slash, so
    // a match that consumed the slashes on both sides would miss the second.
    QTest::newRow("no domain") << QStringLiteral("/home/ann/ann/quillmaren") << QStringLiteral("ann")
                               << QStringLiteral("/home/%user%/%user%/quillmaren");
    // An empty name must leave the path alone; a plain QString::replace with an empty search text
    // would insert the mask between the characters.
    QTest::newRow("no user name") << QStringLiteral("/opt/quillmaren") << QString() << QStringLiteral("/opt/quillmaren");
}

void tst_HbExecute::maskUserName()
{
    QFETCH(QString, path);
    QFETCH(QString, qualifiedName);
    QFETCH(QString, masked);
    QCOMPARE(detail::maskUserName(path, qualifiedName), masked);
}

void tst_HbExecute::otherProgramsOnlyTrace_data()
{
    QTest::addColumn<int>("program");
    QTest::newRow("DOVETREL") << int(HbApplicationExecutable::DOVETREL);
    QTest::newRow("SITSTAND") << int(HbApplicationExecutable::SITSTAND);
    QTest::newRow("NONE") << int(HbApplicationExecutable::NONE);
}

void tst_HbExecute::otherProgramsOnlyTrace()
{
    QFETCH(int, program);
    const test::LogReader log;
    // SHOW_DASHBOARD has a switch text, so the refusal here comes from the program and not from
    // the command. The single trace message shows that no "Executing" line was logged.
    QVERIFY(!executeApplication(program, HbApplicationCommand::SHOW_DASHBOARD));
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("executeApplication ()")});
}

void tst_HbExecute::startsRunningBinaryWithOneArgument_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("SHOW_DASHBOARD") << int(HbApplicationCommand::SHOW_DASHBOARD)
                                    << QStringList{QStringLiteral("-show-dashboard")};
    // A command without a switch still passes one argument, an empty one. The child therefore
    // records a list holding one empty string, which differs from an empty list.
    QTest::newRow("NONE: one empty argument") << int(HbApplicationCommand::NONE) << QStringList{QString()};
}

void tst_HbExecute::startsRunningBinaryWithOneArgument()
{
    QFETCH(int, command);
    QFETCH(QStringList, arguments);

    const test::LogReader log;
    const QString record = test::TemporaryProfile::current()->filePath(QStringLiteral("launch.json"));
    // The child inherits this variable, which must be set before the launch. encodeName pairs with
    // decodeName in main, so the path survives the trip through the environment.
    qputenv(kRecordVariable, QFile::encodeName(record));
    QVERIFY(executeApplication(HbApplicationExecutable::QUILLMAREN_CLIENT, command));
    qunsetenv(kRecordVariable);
    // A detached child leaves nothing to wait on, so the test polls for its file for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray recorded = QJsonDocument::fromJson(file.readAll()).array();
    file.close();
    // Each data row uses the same file name. A leftover would satisfy the wait of the next row
    // before its child had written anything.
    QFile::remove(record);

    QStringList received;
    for (const QJsonValue &value : recorded)
        received.append(value.toString());
    QCOMPARE(received, arguments);
    // The launch adds exactly one message after the trace line. For NONE the expected text ends in
    // the space before the empty argument.
    QCOMPARE(log.newMessages(kCategory),
             (QStringList{QStringLiteral("executeApplication ()"),
                          QStringLiteral("Executing %1 %2")
                              .arg(QCoreApplication::applicationFilePath(), arguments.constFirst())}));
}

void tst_HbExecute::failedStartIsReported()
{
    const test::LogReader log;
    // Calling startDetached directly bypasses executeApplication, so no trace line is expected and
    // the error must be the only new line.
    QVERIFY(!detail::startDetached(QStringLiteral("/nonexistent/quillmaren"), QStringLiteral("-quit")));
    const QStringList lines = log.newLines();
    QCOMPARE(lines.size(), 1);
    // Reads the whole line rather than the message alone, because level and category are checked
    // too; contains leaves room for other text around them.
    QVERIFY2(lines.first().contains(QLatin1String("[ERROR] [core.Execute] Executing /nonexistent/quillmaren -quit failed")),
             qPrintable(lines.first()));
}

// Chooses between two roles. With the record variable set the process acts as the launched client
// and returns before a profile, an application or a test exists; otherwise it runs the tests.
int main(int argc, char *argv[])
{
    const QByteArray record = qgetenv(kRecordVariable);
    if (!record.isEmpty()) {
        QJsonArray arguments;
        // Starts at 1 to skip the program path, so only the arguments passed by the launch are
        // recorded.
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        // QSaveFile puts the file under its final name only on commit. The parent, which waits for
        // the file to exist, can't read a half-written one.
        QSaveFile file(QFile::decodeName(record));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QJsonDocument(arguments).toJson());
        return file.commit() ? 0 : 1;
    }
    // Must outlive the test run, since the tests reach it through current(). Being declared before
    // the application, it is also destroyed after it.
    test::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    tst_HbExecute tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_HbExecute.moc"
