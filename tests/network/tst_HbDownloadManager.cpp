// SPDX-License-Identifier: MIT
#include "common/FileModes.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ProcessMaps.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"
#include "HbHardware/HbGadgetModuleDfu.h"
#include "network/HbDownloadManager.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("network.DownloadManager");
// What a firmware package may hold: the limit the firmware update downloads with.
constexpr qint64 kPackageLimit = HbGadgetModuleDfu::kMaxEntrySize;
constexpr qint64 kMiB = 1024 * 1024;
// How long a download may take in all: what the firmware update gives its package.
constexpr int kDeadline = 120000;

HbDownloadManager_ *downloads()
{
    return HbDownloadManager_::instance();
}

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

QString sha1(const QByteArray &content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

// The stored row of the address; null when there is none.
QSharedPointer<HbDownloadRecord> row(const QString &url)
{
    const auto rows =
        store()->selectRecords<HbDownloadRecord>(QStringLiteral("URL = :URL"), {{QStringLiteral(":URL"), url}});
    return rows->isEmpty() ? QSharedPointer<HbDownloadRecord>() : rows->first();
}

// Every file in the download folder, temporary ones included.
QStringList folderFiles()
{
    return QDir(HbDownloadManager_::downloadFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

// The download manager against our HTTPS test server; expiry on the test clock.
class tst_HbDownloadManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void upperCaseHashAccepted();
    void refusedDownloads_data();
    void refusedDownloads();
    void noneTypeAcceptedWithoutSignal();
    void notFetched_data();
    void notFetched();
    void unsafeFileNames_data();
    void unsafeFileNames();
    void sameNameTwoAddresses();
    void addAgainReplacesEntry();
    void editedFilePurgedAtNextStart();
    void foreignFileNeverDeleted();
    void expiryPass();
    void setExpiryTwenty();
    void oversizeRefusedWithMemoryBounded_data();
    void oversizeRefusedWithMemoryBounded();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
    void addressesLoggedWithoutQuery();
    void tricklingServerMeetsDeadline();
    void removalEndsTransfer_data();
    void removalEndsTransfer();

private:
    // Serves content at path; returns the address.
    QString serve(const QString &path, const QByteArray &content, int times = 0);
    // Adds a firmware download and waits until the manager has settled it.
    bool fetch(const QString &url, const QString &hash, int type = HbDownloadManager_::FIRMWARE_UPDATE);
    // A failed download: known, without a file, not stored, and nothing of it left open.
    void verifyFailed(const QString &url);

    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::ManualClock> m_clock;
    QJsonArray m_rules;
    int m_served = 0;
};

void tst_HbDownloadManager::initTestCase()
{
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    // The manager's expiry timer runs on the test clock from its first start.
    m_clock = std::make_unique<test::ManualClock>();
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG_VERBOSE);
    downloads();
}

void tst_HbDownloadManager::init()
{
    m_rules = QJsonArray();
    m_server->setRules(m_rules);
    m_server->clearRequests();
}

void tst_HbDownloadManager::cleanup()
{
    for (const QString &file : folderFiles())
        QFile::remove(HbDownloadManager_::downloadFolder() + file);
    store()->deleteRecords<HbDownloadRecord>(QString());
    downloads()->loadData();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDownloadManager::cleanupTestCase()
{
    m_clock.reset();
    m_server.reset();
}

QString tst_HbDownloadManager::serve(const QString &path, const QByteArray &content, int times)
{
    const QString name = QStringLiteral("served-%1").arg(++m_served);
    QFile file(QDir(m_server->folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    file.close();
    QJsonObject rule{{"method", "GET"}, {"path", path}, {"file", name}};
    if (times > 0)
        rule.insert("times", times);
    m_rules.prepend(rule);
    m_server->setRules(m_rules);
    return m_server->url(path.mid(1));
}

bool tst_HbDownloadManager::fetch(const QString &url, const QString &hash, int type)
{
    const test::LogReader log;
    const int before = m_server->requests().size();
    downloads()->add(url, type, HbDownloadManager_::OS_WINDOWS, QStringLiteral("12"), hash, kPackageLimit, kDeadline);
    if (!m_server->waitForRequests(before + 1))
        return false;
    // Settled: accepted, refused or failed, each says so in the log.
    const auto settled = [&log] {
        bool added = false;
        for (const QString &line : log.newMessages(kCategory)) {
            if (line.startsWith(QLatin1String("Added => ")))
                added = true;
            else if (added && (line.startsWith(QLatin1String("Downloaded and ready")) || line.startsWith(QLatin1String("Removed"))
                || line.startsWith(QLatin1String("File "))))
                return true;
        }
        return false;
    };
    return QTest::qWaitFor(settled, 10000);
}

void tst_HbDownloadManager::verifyFailed(const QString &url)
{
    QVERIFY(downloads()->contains(url));
    QCOMPARE(downloads()->filePath(url), QString());
    QVERIFY(!row(url));
    // Managers and replies go with deleteLater.
    QTRY_VERIFY(downloads()->findChildren<QNetworkAccessManager *>().isEmpty());
    QVERIFY(downloads()->findChildren<QNetworkReply *>().isEmpty());
    QCOMPARE(folderFiles(), QStringList());
    // Also no file without a name (a temporary one) is held open there.
    const QString folder = QDir(HbDownloadManager_::downloadFolder()).canonicalPath();
    const QFileInfoList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo &descriptor : descriptors)
        QVERIFY2(!descriptor.symLinkTarget().startsWith(folder + QLatin1Char('/')), qPrintable(descriptor.symLinkTarget()));
}

void tst_HbDownloadManager::upperCaseHashAccepted()
{
    const QByteArray content("firmware image 1");
    const QString url = serve("/files/fw-1.bin", content);
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy client(downloads(), &HbDownloadManager_::clientUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const QDateTime acceptedAround = HbClock::currentDateTime();

    QVERIFY(fetch(url, sha1(content).toUpper()));

    QCOMPARE(firmware.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(firmware.first().first().toString(), url);
    QCOMPARE(client.count(), 0);
    const QString path = downloads()->filePath(url);
    QCOMPARE(path, HbDownloadManager_::downloadFolder() + QStringLiteral("fw-1.bin"));
    QCOMPARE(QFileInfo(path).absolutePath(),
             QDir::cleanPath(HbEnvironment_::instance()->dataLocation() + QStringLiteral("downloads")));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), content);
    QVERIFY(test::isOwnerOnly(path));
    QVERIFY(test::isOwnerOnly(HbDownloadManager_::downloadFolder()));
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("fw-1.bin")});
    QCOMPARE(downloads()->version(url), QStringLiteral("12"));

    const QSharedPointer<HbDownloadRecord> stored = row(url);
    QVERIFY(stored);
    QCOMPARE(stored->status(), int(HbDownloadStatus::OK));
    QCOMPARE(stored->filename(), path);
    QCOMPARE(stored->type(), int(HbDownloadType::FIRMWARE_UPDATE));
    QCOMPARE(stored->platform(), int(HbDownloadPlatform::OS_WINDOWS));
    QCOMPARE(stored->expireDate().toSecsSinceEpoch(), acceptedAround.addSecs(600).toSecsSinceEpoch());
    // No credentials of ours travel with a download.
    QVERIFY(!m_server->requests().last().value("headers").toObject().contains("authorization"));
}

void tst_HbDownloadManager::refusedDownloads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");        // of the served answer; 0: the content with a wrong hash
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("entryKept");   // a failed download stays known, a refused one not
    QTest::addColumn<int>("type");          // only a firmware download reports its failure

    const int firmware = HbDownloadManager_::FIRMWARE_UPDATE;
    QTest::newRow("wrong hash") << "/files/wrong.bin" << 0 << "CRC check failed => " << false << firmware;
    QTest::newRow("404") << "/files/missing.bin" << 404 << "File download error => ContentNotFoundError" << true << firmware;
    QTest::newRow("500") << "/files/broken.bin" << 500 << "File download error => InternalServerError" << true << firmware;
    QTest::newRow("wrong hash, no type") << "/files/wrong.dat" << 0 << "CRC check failed => " << false
                                         << int(HbDownloadType::NONE);
    QTest::newRow("404, no type") << "/files/missing.dat" << 404 << "File download error => ContentNotFoundError" << true
                                  << int(HbDownloadType::NONE);
}

void tst_HbDownloadManager::refusedDownloads()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, logged);
    QFETCH(bool, entryKept);
    QFETCH(int, type);

    QString url = m_server->url(path.mid(1));
    QString hash = sha1("anything");
    if (status == 0) {
        url = serve(path, "the real content");
    } else {
        m_server->setRules({test::TestServer::rule("GET", path, status, {{"error", status}})});
    }
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const test::LogReader log;

    QVERIFY(fetch(url, hash, type));

    QCOMPARE(firmware.count(), 0);
    if (type == HbDownloadManager_::FIRMWARE_UPDATE) {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), url);
    } else {
        QCOMPARE(failed.count(), 0);
    }
    QVERIFY(!row(url));
    QCOMPARE(store()->countRecords<HbDownloadRecord>(QString()), 0);
    QCOMPARE(folderFiles(), QStringList());
    QCOMPARE(downloads()->filePath(url), QString());
    QCOMPARE(downloads()->contains(url), entryKept);
    bool found = false;
    for (const QString &line : log.newMessages(kCategory))
        found = found || line.startsWith(logged);
    QVERIFY2(found, qPrintable(log.newMessages(kCategory).join('\n')));
}

void tst_HbDownloadManager::noneTypeAcceptedWithoutSignal()
{
    const QByteArray content("plain file");
    const QString url = serve("/files/plain.dat", content);
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy client(downloads(), &HbDownloadManager_::clientUpdateDownloaded);

    QVERIFY(fetch(url, sha1(content), HbDownloadType::NONE));

    QVERIFY(!downloads()->filePath(url).isEmpty());
    QCOMPARE(row(url)->status(), int(HbDownloadStatus::OK));
    QCOMPARE(firmware.count() + client.count(), 0);
}

void tst_HbDownloadManager::notFetched_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("type");

    QTest::newRow("client installer") << "https" << int(HbDownloadType::CLIENT_UPDATE);
    QTest::newRow("plain http") << "http" << int(HbDownloadType::FIRMWARE_UPDATE);
}

void tst_HbDownloadManager::notFetched()
{
    QFETCH(QString, scheme);
    QFETCH(int, type);

    const QByteArray content("never fetched");
    QString url = serve("/files/setup.exe", content);
    url.replace(QRegularExpression(QStringLiteral("^https")), scheme);

    downloads()->add(url, type, HbDownloadManager_::OS_WINDOWS, QStringLiteral("9.0.0.1"), sha1(content), kPackageLimit,
                     kDeadline);
    QTest::qWait(300);

    QCOMPARE(m_server->requests().size(), 0);
    QVERIFY(!downloads()->contains(url));
    QCOMPARE(store()->countRecords<HbDownloadRecord>(QString()), 0);
}

void tst_HbDownloadManager::unsafeFileNames_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("no name") << "/files/";
    QTest::newRow("dot") << "/files/%2E";
    QTest::newRow("dot dot") << "/files/%2E%2E";
    QTest::newRow("slash inside") << "/files/a%2Fb.bin";
    QTest::newRow("backslash inside") << "/files/a%5Cb.bin";
}

void tst_HbDownloadManager::unsafeFileNames()
{
    QFETCH(QString, path);

    const QByteArray content("content");
    serve("/*", content);
    const QString url = m_server->url(path.mid(1));
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    const test::LogReader log;

    QVERIFY(fetch(url, sha1(content)));

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("File save error => %1").arg(url)));
    QCOMPARE(firmware.count(), 0);
    QCOMPARE(folderFiles(), QStringList());
    QVERIFY(!QFileInfo::exists(HbEnvironment_::instance()->dataLocation() + QStringLiteral("b.bin")));
    QCOMPARE(store()->countRecords<HbDownloadRecord>(QString()), 0);
    QVERIFY(!downloads()->contains(url));
}

void tst_HbDownloadManager::sameNameTwoAddresses()
{
    const QByteArray first("first image");
    const QByteArray second("second image");
    const QString a = serve("/a/fw.bin", first);
    const QString b = serve("/b/fw.bin", second);

    QVERIFY(fetch(a, sha1(first)));
    QVERIFY(fetch(b, sha1(second)));

    const QString pathA = downloads()->filePath(a);
    const QString pathB = downloads()->filePath(b);
    QVERIFY(!pathA.isEmpty() && !pathB.isEmpty());
    QVERIFY(pathA != pathB);
    QVERIFY(downloads()->crcCheck(pathA, sha1(first)));
    QVERIFY(downloads()->crcCheck(pathB, sha1(second)));

    // Removing one address leaves the other's file, also through a save and a fresh load.
    downloads()->remove(a);
    downloads()->saveData();
    downloads()->loadData();
    QVERIFY(!QFileInfo::exists(pathA));
    QCOMPARE(downloads()->filePath(b), pathB);
    QVERIFY(downloads()->crcCheck(pathB, sha1(second)));
}

void tst_HbDownloadManager::addAgainReplacesEntry()
{
    const QByteArray first("version one");
    const QString url = serve("/files/again.bin", first, 1);
    QVERIFY(fetch(url, sha1(first)));
    const QString firstPath = downloads()->filePath(url);

    const QByteArray second("version two");
    serve("/files/again.bin", second);
    QVERIFY(fetch(url, sha1(second)));

    QCOMPARE(downloads()->filePath(url), firstPath);
    QVERIFY(downloads()->crcCheck(firstPath, sha1(second)));
    QCOMPARE(store()->countRecords<HbDownloadRecord>(QString()), 1);
    QCOMPARE(folderFiles().size(), 1);
}

void tst_HbDownloadManager::editedFilePurgedAtNextStart()
{
    const QByteArray content("signed image");
    const QString url = serve("/files/edit.bin", content);
    QVERIFY(fetch(url, sha1(content)));
    const QString path = downloads()->filePath(url);
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("tampered");
    file.close();
    const test::LogReader log;

    downloads()->loadData();   // what the next start does first

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("CRC check failed => %1").arg(path)));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!row(url));
    QVERIFY(!downloads()->contains(url));
}

void tst_HbDownloadManager::foreignFileNeverDeleted()
{
    // A row naming a file outside the download folder, or another row's file, deletes neither.
    const QString outside = test::TemporaryProfile::current()->filePath(QStringLiteral("precious.txt"));
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    const QByteArray content("shared");
    const QString url = serve("/files/shared.bin", content);
    QVERIFY(fetch(url, sha1(content)));
    const QString shared = downloads()->filePath(url);

    auto foreign = HbDataStore_::createRecord<HbDownloadRecord>();
    foreign->setUrl(QStringLiteral("https://elsewhere.example/precious.txt"));
    foreign->setFilename(outside);
    foreign->setHash(sha1("something else"));
    foreign->setExpireDate(HbClock::currentDateTime().addSecs(600));
    store()->insertRecord(foreign);
    auto twin = HbDataStore_::createRecord<HbDownloadRecord>();
    twin->setUrl(QStringLiteral("https://elsewhere.example/shared.bin"));
    twin->setFilename(shared);
    twin->setHash(sha1("not the shared content"));
    twin->setExpireDate(HbClock::currentDateTime().addSecs(600));
    store()->insertRecord(twin);

    downloads()->loadData();

    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(shared));
    QCOMPARE(store()->countRecords<HbDownloadRecord>(QString()), 1);
    QCOMPARE(downloads()->filePath(url), shared);
    QFile::remove(outside);
}

void tst_HbDownloadManager::expiryPass()
{
    const QByteArray content("expiring image");
    const QString url = serve("/files/expire.bin", content);
    QVERIFY(fetch(url, sha1(content)));
    const QString path = downloads()->filePath(url);
    const test::LogReader log;

    m_clock->advanceSeconds(9 * 60);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(row(url));

    m_clock->advanceSeconds(2 * 60);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!row(url));
    QVERIFY(!downloads()->contains(url));
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Download expired => %1").arg(url)));
}

void tst_HbDownloadManager::setExpiryTwenty()
{
    const QByteArray content("installer-like image");
    const QString url = serve("/files/soon.bin", content);
    QVERIFY(fetch(url, sha1(content)));
    const QString path = downloads()->filePath(url);

    downloads()->setExpiry(url, 20);
    QCOMPARE(row(url)->expireDate().toSecsSinceEpoch(), HbClock::currentDateTime().addSecs(20).toSecsSinceEpoch());
    m_clock->advanceSeconds(19);
    QVERIFY(QFileInfo::exists(path));
    m_clock->advanceSeconds(61);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!row(url));

    // An address without an entry is ignored.
    downloads()->setExpiry(QStringLiteral("https://unknown.example/x"), 20);
    QVERIFY(!downloads()->contains(QStringLiteral("https://unknown.example/x")));
}

void tst_HbDownloadManager::oversizeRefusedWithMemoryBounded_data()
{
    QTest::addColumn<bool>("announced");   // the answer names its length

    QTest::newRow("length announced") << true;
    QTest::newRow("length not announced") << false;
}

void tst_HbDownloadManager::oversizeRefusedWithMemoryBounded()
{
    QFETCH(bool, announced);

    QJsonObject huge{{"method", "GET"}, {"path", "/files/huge.bin"}, {"generate", double(kPackageLimit + 32 * kMiB)}};
    if (!announced)
        huge.insert("noLength", true);
    m_server->setRules({huge});
    const QString url = m_server->url(QStringLiteral("files/huge.bin"));
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    if (!test::resetPeakResident())
        QSKIP("The kernel does not let the peak resident memory be reset.");
    const qint64 before = test::peakResident();

    QVERIFY(fetch(url, sha1("whatever")));

    const qint64 grown = test::peakResident() - before;
    QVERIFY2(grown < 24 * kMiB, qPrintable(QStringLiteral("peak resident grew by %1 MiB").arg(grown / kMiB)));
    QVERIFY2(log.newMessages(kCategory).contains(
                 QStringLiteral("File download error => size limit of %1 bytes exceeded").arg(kPackageLimit)),
             qPrintable(log.newMessages(kCategory).join('\n')));
    QCOMPARE(firmware.count(), 0);
    QCOMPARE(failed.count(), 1);
    verifyFailed(url);
}

void tst_HbDownloadManager::silentServerTimesOut_data()
{
    QTest::addColumn<QJsonObject>("answer");

    QTest::newRow("no answer") << QJsonObject{{"hang", true}};
    QTest::newRow("stops mid-body") << QJsonObject{{"generate", double(kMiB)}, {"stallAfter", 65536}};
}

void tst_HbDownloadManager::silentServerTimesOut()
{
    QFETCH(QJsonObject, answer);

    answer.insert("method", "GET");
    answer.insert("path", "/files/slow.bin");
    m_server->setRules({answer});
    const QString url = m_server->url(QStringLiteral("files/slow.bin"));
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    const QString timedOut = QStringLiteral("File download error => TimeoutError");

    downloads()->add(url, HbDownloadManager_::FIRMWARE_UPDATE, HbDownloadManager_::OS_WINDOWS, QStringLiteral("12"),
                     sha1("whatever"), kPackageLimit, kDeadline);
    QVERIFY(m_server->waitForRequests(1));
    // What the server sends before it falls silent has arrived.
    if (answer.contains("stallAfter")) {
        QNetworkReply *reply = downloads()->findChild<QNetworkReply *>();
        QVERIFY(reply);
        QSignalSpy arrived(reply, &QNetworkReply::readyRead);
        QVERIFY(arrived.wait());
    }
    QTest::qWait(200);

    // The request time-out (10 s) without progress ends the download, not before.
    m_clock->advanceSeconds(9);
    QTest::qWait(100);
    QVERIFY(!log.newMessages(kCategory).contains(timedOut));
    QCOMPARE(failed.count(), 0);
    m_clock->advanceSeconds(2);
    QTRY_VERIFY(log.newMessages(kCategory).contains(timedOut));

    QCOMPARE(firmware.count(), 0);
    QCOMPARE(failed.count(), 1);
    verifyFailed(url);
}

void tst_HbDownloadManager::addressesLoggedWithoutQuery()
{
    // Pre-signed addresses carry their signature in the query: it stays out of the log.
    const QByteArray content("signed image");
    const QString query = QStringLiteral("?X-Signature=sig-secret-93&Expires=1");
    serve(QStringLiteral("/files/signed.bin") + query, content);
    const QString plain = m_server->url(QStringLiteral("files/signed.bin"));
    const QString accepted = plain + query;
    const QString withUser = QString(accepted).replace(QStringLiteral("https://"), QStringLiteral("https://fw-user:pw-secret@"));
    const test::LogReader log;

    QVERIFY(fetch(accepted, sha1(content)));                 // accepted
    QVERIFY(!downloads()->filePath(accepted).isEmpty());
    QVERIFY(fetch(withUser, sha1("other content")));         // refused by its hash, removed
    m_clock->advanceSeconds(11 * 60);                        // the accepted one expires
    QVERIFY(!downloads()->contains(accepted));

    const QStringList messages = log.newMessages(kCategory);
    QVERIFY(messages.contains(QStringLiteral("Added => %1").arg(plain)));
    QVERIFY(messages.contains(QStringLiteral("Downloaded and ready => %1").arg(plain)));
    QVERIFY(messages.contains(QStringLiteral("Removed => %1").arg(plain)));
    QVERIFY(messages.contains(QStringLiteral("Download expired => %1").arg(plain)));
    for (const QString &line : log.newLines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void tst_HbDownloadManager::tricklingServerMeetsDeadline()
{
    // A byte every 1.5 s keeps clear of a 2 s stall time-out for ever: the deadline ends it.
    HbDataStore_::instance()->setSetting(HbSetting::REQUEST_TIMEOUT, 2);
    m_server->setRules({QJsonObject{{"method", "GET"}, {"path", "/files/trickle.bin"}, {"generate", double(kMiB)},
                                    {"trickle", QJsonObject{{"bytes", 1}, {"intervalMs", 20}}}}});
    const QString url = m_server->url(QStringLiteral("files/trickle.bin"));
    constexpr int kShortDeadline = 20000;
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    const QString timedOut = QStringLiteral("File download error => TimeoutError");

    downloads()->add(url, HbDownloadManager_::FIRMWARE_UPDATE, HbDownloadManager_::OS_WINDOWS, QStringLiteral("12"),
                     sha1("whatever"), kPackageLimit, kShortDeadline);
    HbDataStore_::instance()->setSetting(HbSetting::REQUEST_TIMEOUT, 10);
    QVERIFY(m_server->waitForRequests(1));
    QPointer<QNetworkReply> reply = downloads()->findChild<QNetworkReply *>();
    QVERIFY(reply);
    QSignalSpy arrived(reply.data(), &QNetworkReply::readyRead);
    int advanced = 0;
    while (advanced + 1500 < kShortDeadline) {
        QVERIFY(arrived.count() > 0 || arrived.wait());
        arrived.clear();
        m_clock->advance(1500);
        advanced += 1500;
        QVERIFY2(!log.newMessages(kCategory).contains(timedOut), qPrintable(QString::number(advanced)));
    }
    // A last byte: the stall time-out is far off when the deadline comes.
    QVERIFY(arrived.count() > 0 || arrived.wait());
    m_clock->advance(kShortDeadline - advanced);

    QTRY_VERIFY(log.newMessages(kCategory).contains(timedOut));
    QCOMPARE(log.newMessages(kCategory).count(timedOut), 1);
    QCOMPARE(firmware.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), url);
    verifyFailed(url);
}

void tst_HbDownloadManager::removalEndsTransfer_data()
{
    QTest::addColumn<bool>("addAgain");   // else removed

    QTest::newRow("removed") << false;
    QTest::newRow("added again") << true;
}

void tst_HbDownloadManager::removalEndsTransfer()
{
    QFETCH(bool, addAgain);

    const QByteArray content("the image at last");
    const QString url = serve("/files/again.bin", content);
    // The first request trickles for minutes.
    m_rules.prepend(QJsonObject{{"method", "GET"}, {"path", "/files/again.bin"}, {"generate", double(kMiB)}, {"times", 1},
                                {"trickle", QJsonObject{{"bytes", 1}, {"intervalMs", 50}}}});
    m_server->setRules(m_rules);
    QSignalSpy firmware(downloads(), &HbDownloadManager_::firmwareUpdateDownloaded);
    QSignalSpy failed(downloads(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    downloads()->add(url, HbDownloadManager_::FIRMWARE_UPDATE, HbDownloadManager_::OS_WINDOWS, QStringLiteral("12"),
                     sha1(content), kPackageLimit, kDeadline);
    QVERIFY(m_server->waitForRequests(1));
    QPointer<QNetworkReply> first = downloads()->findChild<QNetworkReply *>();
    QVERIFY(first);
    QSignalSpy arrived(first.data(), &QNetworkReply::readyRead);
    QVERIFY(arrived.wait());

    if (addAgain) {
        QVERIFY(fetch(url, sha1(content)));
        QCOMPARE(firmware.count(), 1);
        QVERIFY(downloads()->crcCheck(downloads()->filePath(url), sha1(content)));
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("again.bin")});
    } else {
        downloads()->remove(url);
        QVERIFY(!downloads()->contains(url));
        QCOMPARE(folderFiles(), QStringList());
    }

    // The first transfer ended at once, as nobody's, and said so once.
    QTRY_VERIFY(!first);
    QVERIFY(downloads()->findChildren<QNetworkReply *>().isEmpty());
    const QStringList messages = log.newMessages(kCategory);
    QCOMPARE(messages.count(QStringLiteral("Download no longer wanted => %1").arg(url)), 1);
    // Ended on purpose: no failure to report.
    QCOMPARE(failed.count(), 0);
    for (const QString &message : messages)
        QVERIFY2(!message.startsWith(QLatin1String("File download error")), qPrintable(message));
}

QM_TEST_GUILESS_MAIN(tst_HbDownloadManager)
#include "tst_HbDownloadManager.moc"
