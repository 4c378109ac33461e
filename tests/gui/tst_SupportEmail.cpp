// SPDX-License-Identifier: MIT
// The support e-mail written from its template, and the prompt for the issue description.
#include "common/FileModes.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/MessageBoxes.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "data/HbDataStore.h"
#include "gui/detail/SupportEmail.h"
#include "gui/widget/ScreenTroubleshooting.h"
#include "gui/dialog/SendLogsIssueDescriptionPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>

namespace {
// A file that cannot be opened reads as an empty array, so a missing draft fails the caller's
// comparison instead of stopping the run.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Undoes quoted-printable: soft breaks go, "=XX" becomes its byte.
QByteArray decodeQuotedPrintable(QByteArray text)
{
    // Soft breaks have to go before the escapes are decoded: the loop below would otherwise take
    // the "\r\n" after a "=" for two hex digits. In "b=20\r\nend" nothing is removed, as the "="
    // does not stand directly before the break.
    text.replace("=\r\n", "");
    QByteArray decoded;
    for (int i = 0; i < text.size(); ++i) {
        // A "=" with fewer than two characters after it is copied as it stands. For "=3D" at the
        // very end, i + 2 is the last index, so it still decodes.
        if (text.at(i) == '=' && i + 2 < text.size()) {
            decoded += QByteArray::fromHex(text.mid(i + 1, 2));
            i += 2;
        } else {
            decoded += text.at(i);
        }
    }
    return decoded;
}

// The e-mail's parts: the text between the body's blank line and the next boundary, and the
// decoded attachment.
QByteArray between(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    // Gives the text after the first `from`, up to the first `to` that follows it. The search for
    // `to` begins behind `from`, so an earlier match does not count. Without `from` the result is
    // empty; without `to` it runs to the end of the text, since mid() takes -1 as "all the rest".
    const int start = text.indexOf(from);
    if (start < 0)
        return {};
    const int end = text.indexOf(to, start + from.size());
    return text.mid(start + from.size(), end < 0 ? -1 : end - start - from.size());
}
} // namespace

// Qt Test runs the slots in the order of their declaration, with init() and cleanup() around each
// test and each data row. The tests share one profile, one logger and one draft path,
// hbsendlogs.eml, so each reads the draft only after its own send. A failed QVERIFY or QCOMPARE
// returns from the slot at once, which is why several tests put global state back before they
// check anything.
class tst_SupportEmail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void templateBytes();
    void subject_data();
    void subject();
    void writtenEmail();
    void emptyDescriptionGivesThePlaceholder();
    void quotedPrintableLines();
    void secondEmailReplacesTheFirst();
    void linkInPlaceIsNotFollowed();
    void noMailProgramIsToldWhereTheDraftIs();
    void removedTemporaryFolderIsMadeAgain();
    void troubleshootingCopyRemovedWhereItIsMade();
    void headerValue_data();
    void headerValue();
    void serverNameCannotAddHeaders_data();
    void serverNameCannotAddHeaders();
    void largeLogIsStreamed();

    void promptRefusesShortDescriptions();
    void promptCancelEmitsNothing();

private:
    // Ends with a slash: file names are appended to it directly. Read once in initTestCase(), it
    // keeps its value when a test changes the environment.
    QString m_temp;
    // Made anew in init() for each test and data row, so time moved on in one test does not carry
    // over to the next.
    std::unique_ptr<test::ManualClock> m_clock;
};

// Sets what the expected texts below are built from: the support address in the "To" field, and
// the application's name and version in the subject, the body and the log's marker line.
void tst_SupportEmail::initTestCase()
{
    // The deployment's configuration names the support address.
    QDir().mkpath(test::TemporaryProfile::current()->dataFolder());
    // QFile creates the file but not its folder, hence the mkpath() first. The ini file is closed,
    // and so flushed to disk, before supportEmail() is asked for.
    QFile ini(test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("SupportEmail=help@example.com\n");
    ini.close();
    QCOMPARE(HbConfiguration_::instance()->supportEmail(), QStringLiteral("help@example.com"));

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillmaren"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    m_temp = HbEnvironment_::instance()->tempLocation();
}

void tst_SupportEmail::init()
{
    // This time comes back in the attachment's first line as "2029-05-06T09:30:12".
    m_clock = std::make_unique<test::ManualClock>(QDateTime(QDate(2029, 5, 6), QTime(9, 30, 12)));
    // Set again before each row, because subject() overwrites it. Subjects show it as
    // "sync.example.com/api", without the scheme and the last slash.
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_URL, QStringLiteral("https://sync.example.com/api/"));
}

void tst_SupportEmail::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SupportEmail::templateBytes()
{
    // The bytes matter as much as the text: a byte order mark with a line break of its own comes
    // first, and the lines end in CRLF. The placeholders are %1 for the address, %2 for the
    // subject, %3 for the body, %4 for the boundary and %5 for the attachment. %4 stands here
    // three times; the attachment brings a fourth boundary, which writtenEmail() counts.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "\r\n"
                                "To: <%1>\r\n"
                                "Subject: %2\r\n"
                                "MIME-Version: 1.0\r\n"
                                "Content-Type: multipart/mixed; boundary=\"%4\"\r\n"
                                "X-Unsent: 1\r\n"
                                "\r\n"
                                "--%4\r\n"
                                "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n"
                                "\r\n"
                                "%3\r\n"
                                "\r\n"
                                "%5\r\n"
                                "\r\n"
                                "--%4--\r\n";
    QCOMPARE(readFile(QStringLiteral(":/templates/sendlogs.eml")), expected);
}

void tst_SupportEmail::subject_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subject");

    // An empty title falls back to the application's name followed by "Support Request". The path
    // of the address stays in the parentheses; only the scheme and the trailing slash are dropped.
    QTest::newRow("no title") << "https://sync.example.com/api/" << QString()
                              << "Quillmaren Support Request (sync.example.com/api)";
    QTest::newRow("sync connection lost") << "https://sync.example.com/" << "Sync connection lost"
                                          << "Sync connection lost (sync.example.com)";
    // Without an address the parentheses stay, but empty.
    QTest::newRow("no address") << QString() << QString() << "Quillmaren Support Request ()";
    // Blanks around the title go, and a run of blanks inside it becomes a single one.
    QTest::newRow("title, no address") << QString() << "  Diagnostics   Trace " << "Diagnostics Trace ()";
}

void tst_SupportEmail::subject()
{
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, subject);
    // The address has to be stored before the e-mail object is asked for its subject, as it
    // reaches the object through the data store and not as an argument.
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    QCOMPARE(gui::detail::SupportEmail(title, QString()).subject(), subject);
}

void tst_SupportEmail::writtenEmail()
{
    test::RecordedLinks links;
    // The omega has no place in Latin-1 while the u with umlaut has one. The attachment is checked
    // for "?" and the single byte FC in their places.
    HbLogger_::instance()->log(HbLogLevel::ERROR, QStringLiteral("test.SupportEmail"),
                               QStringLiteral("Last line before sending: \u03A9 f\u00FCr"));
    // An empty hblogs.txt is put in place first, so that its absence after the send proves that it
    // was removed. The attachment has a similar but different name, hblog.txt.
    QFile::remove(m_temp + QStringLiteral("hblogs.txt"));
    QFile leftover(m_temp + QStringLiteral("hblogs.txt"));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    // The "=" has to be escaped in quoted-printable, and the accented and Japanese letters become
    // several escaped bytes each, so this text exercises the encoder on the way out and the
    // decoder here.
    const QString description = QStringLiteral("Sync fails = always, \u00E9t\u00E9 \u65E5\u672C");
    gui::detail::SupportEmail::sendDescription(description);

    const QString path = m_temp + QStringLiteral("hbsendlogs.eml");
    QCOMPARE(links.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(!QFileInfo::exists(m_temp + QStringLiteral("hblogs.txt")));
    // The draft carries the client's log, so no other account may read it.
    QVERIFY(test::isOwnerOnly(path));

    const QByteArray mail = readFile(path);
    QVERIFY(mail.startsWith("\xEF\xBB\xBF\r\nTo: <help@example.com>\r\n"
                            "Subject: Quillmaren Support Request (sync.example.com/api)\r\n"));
    // The boundary is made for the mail, so it is read out of the header as 32 lower-case hex
    // digits and then used to find the parts.
    const QRegularExpressionMatch boundary =
        QRegularExpression(QStringLiteral("boundary=\"([0-9a-f]{32})\"\r\n")).match(QString::fromUtf8(mail));
    QVERIFY(boundary.hasMatch());
    const QByteArray id = boundary.captured(1).toLatin1();
    // Once in the header, once before the text part, once before the attachment and once in the
    // closing line.
    QCOMPARE(mail.count(id), 4);
    QVERIFY(mail.endsWith("\r\n--" + id + "--\r\n"));

    // The body is quoted-printable UTF-8: "=" and every language arrive intact.
    const QByteArray body = between(mail, "quoted-printable\r\n\r\n", "\r\n\r\n--" + id);
    QVERIFY(body.contains("=3D"));
    QCOMPARE(QString::fromUtf8(decodeQuotedPrintable(body)),
             QStringLiteral("Attached are my Quillmaren log files. I'm sending these because I've had the following "
                            "issues with the software I'd like to report.\r\n\r\n")
                 + description);
    // A line may have 76 characters, the soft break's "=" included. Splitting at "\n" leaves the
    // "\r" on the line, which makes 77.
    for (const QByteArray &line : body.split('\n'))
        QVERIFY2(line.size() <= 77, line.constData());

    // One attachment: the log file in Base64 after its marker line.
    QVERIFY(mail.contains("--" + id + "\nContent-Type: application/octet-stream; name=\"hblog.txt\"\n"
                          "Content-Description: hblog.txt\n"
                          "Content-Disposition: attachment; filename=\"hblog.txt\"\n"
                          "Content-Transfer-Encoding: base64\n\n"));
    // The attachment's own lines end in a bare "\n", unlike the template's. Its Base64 runs up to
    // the first blank line, and fromBase64() skips the line breaks within it.
    const QByteArray log = QByteArray::fromBase64(between(mail, "Content-Transfer-Encoding: base64\n\n", "\n\n"));
    QVERIFY2(log.startsWith("2029-05-06T09:30:12 [SYSTEM] *** Log file sent by Quillmaren 1.2.3.4\n"), log.left(200));
    QVERIFY(log.contains("Last line before sending: ? f\xFCr\n"));
}

void tst_SupportEmail::emptyDescriptionGivesThePlaceholder()
{
    test::RecordedLinks links;
    // Only a title is given here, so the body has the fixed introduction and then the placeholder
    // where the description would stand.
    gui::detail::SupportEmail::send(QStringLiteral("Sync connection lost"));
    const QByteArray mail = readFile(m_temp + QStringLiteral("hbsendlogs.eml"));
    QVERIFY(mail.contains("Subject: Sync connection lost (sync.example.com/api)\r\n"));
    const QByteArray body = decodeQuotedPrintable(between(mail, "quoted-printable\r\n\r\n", "\r\n\r\n--"));
    QVERIFY(body.endsWith(
        "\r\n\r\n<Write a description of any technical issues you've had here so support can help you>"));
}

void tst_SupportEmail::quotedPrintableLines()
{
    // A blank directly before a line break or the end of the text is escaped: the space after "b"
    // becomes =20 and the final tab =09. The space before that tab is not the last character and
    // stays. A "\n" comes out as CRLF.
    QCOMPARE(gui::detail::quotedPrintable(QStringLiteral("a=b \nend \t")), QByteArray("a=3Db=20\r\nend =09"));
    // 75 characters and the "=" of the soft break fill the 76 allowed; the other 25 go to the next
    // line.
    const QByteArray longLine = gui::detail::quotedPrintable(QString(100, QLatin1Char('x')));
    QCOMPARE(longLine, QByteArray(75, 'x') + "=\r\n" + QByteArray(25, 'x'));
    // An escape is never split by a soft break.
    const QByteArray escapes = gui::detail::quotedPrintable(QString(74, QLatin1Char('x')) + QStringLiteral("\u00E9"));
    // After 74 characters only one more fits before the "=", but the escape "=C3" needs three, so
    // the break comes early.
    QCOMPARE(escapes, QByteArray(74, 'x') + "=\r\n=C3=A9");
}

void tst_SupportEmail::secondEmailReplacesTheFirst()
{
    test::RecordedLinks links;
    // Both sends use the same path. The second must leave nothing of the first behind, yet each
    // hands the draft to the opener, which makes two links.
    gui::detail::SupportEmail::send(QStringLiteral("First"));
    const QString path = m_temp + QStringLiteral("hbsendlogs.eml");
    QVERIFY(readFile(path).contains("Subject: First ("));
    gui::detail::SupportEmail::send(QStringLiteral("Second"));
    const QByteArray second = readFile(path);
    QVERIFY(second.contains("Subject: Second ("));
    QVERIFY(!second.contains("Subject: First"));
    QCOMPARE(links.urls().size(), 2);
}

// The draft is written, but no program takes it: the user learns where it lies, and so does
// the log, with the folder as it is named on disk.
void tst_SupportEmail::noMailProgramIsToldWhereTheDraftIs()
{
    // With false the recorder still notes the address but reports that nothing opened it, which
    // leads the send to its message box and log entry.
    test::RecordedLinks links(false);
    test::LogReader log;
    // Takes away boxes noted earlier, so that the single one counted below comes from this send.
    test::takeShownMessageBoxes();
    gui::detail::SupportEmail::send(QStringLiteral("Sync connection lost"));
    const QString path = m_temp + QStringLiteral("hbsendlogs.eml");
    QCOMPARE(links.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    const QStringList shown = test::takeShownMessageBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.constFirst().contains(QStringLiteral("No mail program opened the support e-mail. It is saved as %1")
                                             .arg(path)),
             qPrintable(shown.constFirst()));
    QVERIFY(log.newMessages(QStringLiteral("core.LinkOpener"))
                .contains(QStringLiteral("No handler opened the file => %1").arg(path)));
}

void tst_SupportEmail::linkInPlaceIsNotFollowed()
{
    test::RecordedLinks links;
    const QString path = m_temp + QStringLiteral("hbsendlogs.eml");
    const QString elsewhere = test::TemporaryProfile::current()->filePath(QStringLiteral("elsewhere.txt"));
    QFile target(elsewhere);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("keep me");
    target.close();
    // QFile::link() does not overwrite, so a draft left by an earlier test has to go before the
    // link can take its name.
    QFile::remove(path);
    QVERIFY(QFile::link(elsewhere, path));

    gui::detail::SupportEmail::send(QStringLiteral("Linked"));
    // The send must replace the link itself with a plain file. Had it written through the link,
    // the target would hold the mail instead of "keep me".
    QCOMPARE(readFile(elsewhere), QByteArray("keep me"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(readFile(path).contains("Subject: Linked ("));
}

// Removed under a client that runs for weeks; one that another account made in its place is
// never written to.
void tst_SupportEmail::removedTemporaryFolderIsMadeAgain()
{
    test::RecordedLinks links;
    const QString path = m_temp + QStringLiteral("hbsendlogs.eml");
    // First case: the folder is simply gone. The send makes it again, readable by its owner alone,
    // and goes on as usual.
    QVERIFY(QDir(m_temp).removeRecursively());
    gui::detail::SupportEmail::send(QStringLiteral("Again"));
    QVERIFY(readFile(path).contains("Subject: Again ("));
    QVERIFY(test::isOwnerOnly(m_temp));
    QCOMPARE(links.urls().size(), 1);

    QVERIFY(QDir(m_temp).removeRecursively());
    // Second case: the folder cannot be made. Then no draft is written and nothing is opened, so
    // the count of links stays at one.
    setPrivateFolderMaker([](const QString &) { return false; });
    gui::detail::SupportEmail::send(QStringLiteral("Refused"));
    // Put back before the checks, since a failing one would leave later tests with a maker that
    // refuses.
    setPrivateFolderMaker(nullptr);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(links.urls().size(), 1);
    // The folder is still missing after the refused send; the tests that follow need it.
    QVERIFY(HbEnvironment_::instance()->makeTempLocation());
}

// The troubleshooting screen's copy of the log and the e-mail's clean-up agree on the
// folder, also when the environment's temporary folder is not the private default (a
// TempLocation of the deployment; here the system's temporary folder moves instead).
void tst_SupportEmail::troubleshootingCopyRemovedWhereItIsMade()
{
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QString elsewhere = test::TemporaryProfile::current()->filePath(QStringLiteral("othertmp"));
    QVERIFY(QDir().mkpath(elsewhere));
    // Moves the system's temporary folder while m_temp keeps the client's own. A copy path taken
    // from the system's folder would now differ from m_temp and fail the comparison below.
    qputenv("TMPDIR", elsewhere.toLocal8Bit());
    const QString copy = gui::widget::ScreenTroubleshooting::copyPath();
    QFile file(copy);
    const bool made = file.open(QIODevice::WriteOnly);
    file.close();
    // The results are kept in `made` and `left` and checked only after the copy is deleted and
    // TMPDIR is set back, so a failure does not carry the moved folder into other tests.
    gui::detail::SupportEmail::removeTemporaryFiles();
    const bool left = QFileInfo::exists(copy);
    QFile::remove(copy);
    qputenv("TMPDIR", savedTmp);
    QVERIFY(made);
    QCOMPARE(QFileInfo(copy).absolutePath() + QLatin1Char('/'), m_temp);
    QVERIFY(!left);
}

void tst_SupportEmail::headerValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");   // empty: encoded words that decode to the text

    QTest::newRow("ASCII") << "Quillmaren Support Request (sync.example.com)"
                           << QByteArray("Quillmaren Support Request (sync.example.com)");
    // Line breaks are dropped, not turned into blanks, so the text after them stays part of the
    // same header field.
    QTest::newRow("line breaks") << "Quillmaren\r\nBcc: someone@example.com"
                                 << QByteArray("QuillmarenBcc: someone@example.com");
    QTest::newRow("blank line") << "a\r\n\r\nb\n\rc" << QByteArray("abc");
    // The tab, U+0001, DEL, U+0085 and the line separator U+2028 are all dropped; only the letters
    // remain.
    QTest::newRow("other controls") << QStringLiteral("a\tb\x01\x7f\u0085c\u2028d") << QByteArray("abcd");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("non-ASCII") << QStringLiteral("Quillmar\u00E9n Support") << QByteArray();
    // Each repeat is 11 bytes of UTF-8 (3 + 3 + 4 + 1), 220 in all. A word of 75 characters has
    // room for 60 of Base64, or 45 bytes, so at least five words are needed and a careless split
    // would cut a character in two.
    QTest::newRow("long, several words") << QStringLiteral("\u65E5\u672C\U0001F600 ").repeated(20) << QByteArray();
}

void tst_SupportEmail::headerValue()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    const QByteArray value = gui::detail::headerValue(text);
    // An empty `expected` means "encoded words", except for the row whose text is empty too: there
    // the value itself must be empty.
    if (!expected.isEmpty() || text.isEmpty()) {
        QCOMPARE(value, expected);
        return;
    }
    // Folded encoded words of at most 75 characters, each whole UTF-8.
    QByteArray decoded;
    for (const QByteArray &line : value.split('\n')) {
        const QByteArray word = line.trimmed();
        QVERIFY2(word.size() <= 75, word.constData());
        QVERIFY(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
        // The opening "=?UTF-8?B?" takes 10 characters and the closing "?=" two, hence the 12
        // taken off the length.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // A character cut between two words would show up here as the replacement character,
        // although the joined bytes would still decode correctly.
        QVERIFY(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
        decoded += bytes;
    }
    // Each "\r" has to belong to a fold, a CRLF with a space after it; any other would end the
    // field.
    QVERIFY(!value.contains('\r') || value.count("\r\n ") == value.count('\r'));
    QCOMPARE(QString::fromUtf8(decoded), text);
}

void tst_SupportEmail::serverNameCannotAddHeaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");

    // The injected field must end up as plain text inside the subject. The name gets there because
    // send() is called below without a title.
    QTest::newRow("Bcc") << "Quillmaren\r\nBcc: someone@example.com"
                         << "QuillmarenBcc: someone@example.com Support Request (sync.example.com/api)";
    QTest::newRow("end of header") << "Q\n\nInjected body" << "QInjected body Support Request (sync.example.com/api)";
    QTest::newRow("non-ASCII") << QStringLiteral("Quillmar\u00E9n")
                               << QStringLiteral("Quillmar\u00E9n Support Request (sync.example.com/api)");
}

void tst_SupportEmail::serverNameCannotAddHeaders()
{
    QFETCH(QString, name);
    QFETCH(QString, subject);

    test::RecordedLinks links;
    QGuiApplication::setApplicationDisplayName(name);
    gui::detail::SupportEmail::send(QString());
    // The name goes back right after the send, ahead of the checks, as later tests expect the
    // usual one.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillmaren"));

    // The header holds exactly the template's fields, folded lines aside.
    const QByteArray mail = readFile(m_temp + QStringLiteral("hbsendlogs.eml"));
    // The byte order mark stands before the first CRLF, so that break is not taken for the blank
    // line that ends the header.
    QByteArray header = mail.left(mail.indexOf("\r\n\r\n"));
    // Unfolds long fields, so that each field is one line and the encoded words of a subject are
    // parted by single spaces.
    header.replace("\r\n ", " ");
    const QList<QByteArray> lines = header.split('\n');
    QStringList names;
    QByteArray value;
    // The first line holds only the byte order mark and is skipped. The last one lost its "\r"
    // when the header was cut off, so it alone may lack it.
    for (const QByteArray &line : lines.mid(1)) {
        QVERIFY2(line.endsWith('\r') || line == lines.last(), line.constData());
        names << QString::fromLatin1(line.left(line.indexOf(':')));
        if (line.startsWith("Subject: "))
            value = line.mid(9).trimmed();
    }
    // Names and order are compared as a whole: an added, missing or moved field fails.
    QCOMPARE(names, (QStringList{"To", "Subject", "MIME-Version", "Content-Type", "X-Unsent"}));
    if (value.startsWith("=?UTF-8?B?")) {
        QByteArray decoded;
        for (const QByteArray &word : value.split(' '))
            decoded += QByteArray::fromBase64(word.mid(10, word.size() - 12));
        value = decoded;
    }
    QCOMPARE(QString::fromUtf8(value), subject);
}

void tst_SupportEmail::largeLogIsStreamed()
{
    // A log near its size limit is read and encoded a piece at a time, never held whole.
    test::RecordedLinks links;
    // Lines the logger still holds have to reach the file before its size is taken and more is
    // appended behind the logger's back.
    HbLogger_::instance()->flush();
    const QString logPath = HbLogger_::instance()->logFilePath();
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::Append));
    // The size to which the log is cut back after the send.
    const qint64 before = log.size();
    const QByteArray line = QByteArray(99, 'x') + '\n';
    constexpr int kLines = 640 * 1024;   // 64 MiB
    for (int i = 0; i < kLines; ++i)
        log.write(line);
    log.close();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the highest use so far and never falls, so the difference after the send is
    // what the send added to the peak. Holding the whole log, 655,360 lines of 100 bytes, would by
    // itself go past the limit of 32 MiB.
    const long peakBefore = usage.ru_maxrss;   // KiB
    gui::detail::SupportEmail::send(QStringLiteral("Large log"));
    getrusage(RUSAGE_SELF, &usage);
    const long grown = usage.ru_maxrss - peakBefore;
    // Cut back before the checks, so that a failure does not leave later tests with the large log.
    QVERIFY(log.resize(before));

#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(grown)   // the sanitizer's allocator holds freed blocks back: its peak says nothing
#else
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grown)));
#endif
    QFile mail(m_temp + QStringLiteral("hbsendlogs.eml"));
    // Base64 turns three bytes into four: the 65,536,000 appended bytes alone give more than
    // 87,381,333 in the mail. A log that was cut short would stay below that.
    QVERIFY(mail.size() > qint64(kLines) * line.size() * 4 / 3);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    // Only the last 200 bytes are read; they are enough for the attachment's closing blank line,
    // the template's two CRLFs and the final boundary.
    QVERIFY(mail.seek(mail.size() - 200));
    const QByteArray tail = mail.readAll();
    QVERIFY2(tail.contains("\n\n\r\n\r\n--") && tail.endsWith("--\r\n"), tail.constData());
}

void tst_SupportEmail::promptRefusesShortDescriptions()
{
    auto *prompt = new gui::dialog::SendLogsIssueDescriptionPrompt(nullptr);
    // Becomes null when the prompt is destroyed, which shows that the prompt deletes itself once
    // it is answered.
    QPointer<QWidget> guard(prompt);
    QSignalSpy entered(prompt, &gui::dialog::SendLogsIssueDescriptionPrompt::descriptionEntered);
    prompt->show();
    QCOMPARE(prompt->objectName(), QStringLiteral("DialogIssueDescriptionPrompt"));
    auto *edit = prompt->findChild<QPlainTextEdit *>();
    auto *warning = prompt->findChild<QLabel *>(QStringLiteral("IssueDescriptionWarning"));
    auto *ok = prompt->findChild<QPushButton *>(QStringLiteral("SendLogsOkButton"));
    QVERIFY(edit && warning && ok);
    QCOMPARE(edit->size(), QSize(500, 200));
    QVERIFY(!warning->isVisible());

    edit->setPlainText(QStringLiteral("Twenty-four characters.\n"));   // 24 with the line break
    ok->click();
    QVERIFY(entered.isEmpty());
    QVERIFY(warning->isVisible());
    QVERIFY(prompt->isVisible());
    // The warning stays for 5000 ms of the manual clock: still there at 4999, gone one later.
    m_clock->advance(4999);
    QVERIFY(warning->isVisible());
    m_clock->advance(1);
    QVERIFY(!warning->isVisible());

    ok->click();
    QVERIFY(warning->isVisible());
    // setPlainText() leaves the cursor at the start. Without this move the "x" would come first
    // and the text compared below would differ.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_X, Qt::NoModifier);   // the 25th character hides it at once
    QVERIFY(!warning->isVisible());
    ok->click();
    QCOMPARE(entered.size(), 1);
    QCOMPARE(entered.first().first().toString(), QStringLiteral("Twenty-four characters.\nx"));
    // The prompt is deleted through a posted event. No event loop runs here, so that event has to
    // be delivered by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void tst_SupportEmail::promptCancelEmitsNothing()
{
    auto *prompt = new gui::dialog::SendLogsIssueDescriptionPrompt(nullptr);
    QPointer<QWidget> guard(prompt);
    QSignalSpy entered(prompt, &gui::dialog::SendLogsIssueDescriptionPrompt::descriptionEntered);
    prompt->show();
    // 40 characters are more than the 25 asked for, so it is the Cancel button and not the length
    // that keeps the signal from coming.
    prompt->findChild<QPlainTextEdit *>()->setPlainText(QString(40, QLatin1Char('a')));
    prompt->findChild<QPushButton *>(QStringLiteral("SendLogsCancelButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(entered.isEmpty());
}

QM_TEST_WIDGETS_MAIN(tst_SupportEmail)
#include "tst_SupportEmail.moc"
