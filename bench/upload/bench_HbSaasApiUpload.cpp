// SPDX-License-Identifier: MIT
// What the daily uploads cost: N days of companion rows and sit-stand pairs (default 365)
// posted by the cloud API controller (or, with "legacy", the legacy engine) to our HTTPS test
// server, against as many bare HTTPS POSTs of the same bodies from plain Qt in the same run.
// Prints both times, their ratio and the peak resident memory after the client's upload.
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncModule.h"
#include "network/LegacyService.h"
#include "network/HbTls.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstdio>
#include <memory>

namespace {

// Seeds a temporary profile with three records per day, times one upload controller sending them
// to a local test server, then replays the same bodies through plain Qt. The server's request log
// joins the two halves: the bodies it captured from the client are what barePosts() sends, so both
// sides carry equal payloads. Order matters, since the log is cleared before the timed run and
// read before the replays add to it. The exit status is 0 when posts and marked rows match the
// expected counts, 2 when they don't, and 1 when the server fails to start or the upload doesn't
// finish.
const QString kDevice = QStringLiteral("bench-device");

// A companion day as the analysis stores it: a statistic and the 47 short keys.
QByteArray companionDay(int day)
{
    QJsonObject data;
    // Keys run from k00 to k46. Multiplying the day by 47 keeps the value ranges of different days
    // apart: day 1 holds 47 to 93 and day 2 holds 94 to 140, so no two bodies are alike.
    for (int key = 0; key < 47; ++key)
        data.insert(QStringLiteral("k%1").arg(key, 2, 10, QLatin1Char('0')), day * 47 + key);
    // Minutes stays between 480 and 539; day 365 gives 480 + 5 = 485.
    const QJsonObject root{{"Statistic", QJsonObject{{"Version", 3}, {"Minutes", 480 + day % 60}}}, {"Data", data}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void fill(int days, const QDate &today)
{
    HbDataStore_ *store = HbDataStore_::instance();
    const int device = store->findOrAddDeviceId(kDevice);
    store->transaction([&] {
        // Counts down so that the oldest day goes in first, and i = 1 is today itself. With 365
        // days and today on 30 June 2025, i = 365 falls on 1 July 2024.
        for (int i = days; i >= 1; --i) {
            const QDate day = today.addDays(-i + 1);
            auto companion = HbDataStore_::createRecord<HbDovetrelDailyRecord>();
            companion->setDate(day);
            companion->setDeviceId(device);
            companion->setData(companionDay(i));
            store->insertRecord(companion);
            auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
            usage->setDate(day);
            usage->setDeviceId(device);
            // The total must stay the sum of the two parts below: for i = 5, 28805 = 20000 + 8805.
            usage->setTotal(28800 + i);
            usage->setTotalSitting(20000);
            usage->setTotalStanding(8800 + i);
            store->insertRecord(usage);
            auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
            breaks->setDate(day);
            breaks->setDeviceId(device);
            breaks->setChangesTotal(12);
            // Dividing by 1000.0 keeps the fraction, 1.865 for i = 365; an integer division would
            // give 0 for each i below 1000.
            breaks->setChangesAvgPerHour(1.5 + i / 1000.0);
            store->insertRecord(breaks);
        }
        return true;
    });
}

// Reads the process's high-water mark of resident memory, which doesn't fall when memory is freed.
// Returns -1 where the proc file can't be opened or has no such line.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   12345 kB" loses its six-character label, is trimmed to "12345
        // kB" and yields 12345.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The same number of POSTs from plain Qt; fresh: a new manager (and connection) per POST,
// as a one-shot program makes it, otherwise one manager for all.
qint64 barePosts(const QString &url, const QString &caFile, const QList<QByteArray> &bodies, bool fresh)
{
    // Trusting the test CA the plain way: the system's list and the one more.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + QSslCertificate::fromPath(caFile));
    // An empty path asks for the client's own TLS settings, which replace the configuration just
    // built.
    if (caFile.isEmpty())
        tls = HbTls::configuration();
    // Started after the certificates are loaded, so that cost stays out of the result; creating
    // managers and connecting is counted.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QNetworkAccessManager> shared;
    for (const QByteArray &body : bodies) {
        // Lives for one pass only, so in fresh mode the manager and its connection end with each
        // POST. In shared mode it stays empty and the outer pointer keeps the first manager.
        std::unique_ptr<QNetworkAccessManager> own;
        if (fresh || !shared)
            (fresh ? own : shared) = std::make_unique<QNetworkAccessManager>();
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer bench-access");
        request.setSslConfiguration(tls);
        QNetworkReply *reply = (fresh ? own : shared)->post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished won't emit the signal again, and waiting for it would
        // block forever.
        if (!reply->isFinished())
            loop.exec();
        // A failed post is only reported; the loop goes on and its time still counts.
        if (reply->error() != QNetworkReply::NoError)
            std::fprintf(stderr, "bare post failed: %s\n", qPrintable(reply->errorString()));
        (void)reply->readAll();
        // Deleted before the pass ends, because a fresh manager is destroyed there and would take
        // its child reply with it.
        delete reply;
    }
    return timer.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    test::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    app.setApplicationVersion(QStringLiteral("4.2.1.77"));
    // Text that is no number becomes 0 in atoi, and the lower bound lifts it to 1, as it does for
    // a negative count.
    const int days = argc > 1 ? std::max(1, atoi(argv[1])) : 365;
    const bool legacy = argc > 2 && QByteArray(argv[2]) == "legacy";
    // Used twice: to pick the client's data posts out of the log and as the target of the replays.
    const QString dataPath = legacy ? QStringLiteral("dataSend") : QStringLiteral("user/data");

    test::TestServer server(profile.filePath(QStringLiteral("server")));
    if (!server.start()) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    server.trustCa();
    server.setRules({test::answerEverything()});

    // Set up before the next line reads today's date, from which both the seeded days and the
    // last-sync date are counted.
    test::ManualClock clock(QDateTime(QDate(2025, 6, 30), QTime(12, 0)));
    const QDate today = HbClock::currentDate();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server.url());
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("bench-access"));
    store->setCurrentState(HbCurrentState::DEVICE_ID, kDevice);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 63);
    fill(days, today);
    if (legacy) {
        test::LegacyUser user;
        // One day before the oldest seeded record, so the whole seeded range lies after the last
        // sync; the cloud branch answers with the same date.
        user.lastSyncDate = today.addDays(-days);
        server.setRules(test::legacyService(user));
    } else {
        server.setRules({test::envelopeRule("GET", "/user/last-sync*", {{"LastSyncDate", today.addDays(-days).toString(Qt::ISODate)}}),
                         test::answerEverything()});
    }
    // Drops whatever was logged during setup, so the count below covers the upload alone.
    server.clearRequests();
    const qint64 peakBefore = peakKiB();

    QElapsedTimer timer;
    timer.start();
    bool finished = false;
    if (legacy) {
        HbLegacySyncController_ *controller = HbLegacySyncController_::instance();
        controller->setSyncUrl(server.url());
        controller->setModules(HbSyncModule::POST_DATA);
        controller->synchronize();
        finished = test::finishLegacyRun(3600000);
    } else {
        HbSaasApiController_::instance()->add(HbSaasApiController_::dataFeatures());
        finished = test::finishCloudRun(3600000);
    }
    if (!finished) {
        std::fprintf(stderr, "the upload did not finish\n");
        return 1;
    }
    const qint64 clientMs = timer.elapsed();
    // Taken before the replays, whose own memory use would otherwise raise the mark.
    const qint64 peakAfter = peakKiB();

    QList<QByteArray> bodies;
    for (const QJsonObject &request : server.requests()) {
        // Other requests of the run, such as handshakes and status posts, go to other targets and
        // are left out.
        if (request.value("method").toString() == QLatin1String("POST")
            && request.value("target").toString() == QLatin1Char('/') + dataPath)
            bodies << request.value("body").toString().toUtf8();
    }
    // Breaks rows aren't counted, so a fully marked day adds two, the same as its number of posts.
    const int synchronized = store->countRecords<HbDovetrelDailyRecord>(QStringLiteral("Synchronized = 1"))
                             + store->countRecords<HbSitStandDailyUsageRecord>(QStringLiteral("Synchronized = 1"));
    const qint64 freshMs = barePosts(server.url(dataPath), server.caFile(), bodies, true);
    const qint64 clientTlsMs = barePosts(server.url(dataPath), QString(), bodies, true);
    const qint64 sharedMs = barePosts(server.url(dataPath), server.caFile(), bodies, false);

    std::printf("%s, days %d: %lld posts (%d rows marked), client %lld ms (incl. %s)\n",
                legacy ? "legacy" : "cloud", days, static_cast<long long>(bodies.size()), synchronized,
                static_cast<long long>(clientMs), legacy ? "4 handshakes and the settings status" : "2 last-sync GETs");
    // The divisor is at least 1, so a replay measured as 0 ms can't divide by zero. A client time
    // of 9000 ms against 6000 ms prints 1.50.
    std::printf("bare Qt, connection per post: %lld ms, ratio %.2f\n", static_cast<long long>(freshMs),
                double(clientMs) / double(std::max<qint64>(1, freshMs)));
    std::printf("bare Qt, client's TLS settings: %lld ms, ratio %.2f\n", static_cast<long long>(clientTlsMs),
                double(clientMs) / double(std::max<qint64>(1, clientTlsMs)));
    std::printf("bare Qt, one kept connection: %lld ms, ratio %.2f\n", static_cast<long long>(sharedMs),
                double(clientMs) / double(std::max<qint64>(1, sharedMs)));
    std::printf("peak RSS before upload %lld KiB, after %lld KiB\n", static_cast<long long>(peakBefore),
                static_cast<long long>(peakAfter));
    // The legacy protocol leaves today unmarked: it is sent again until the day is over.
    const int marked = legacy ? 2 * (days - 1) : 2 * days;
    // For 365 days both modes must send 730 posts; the cloud run must mark 730 rows and the legacy
    // run 728.
    return bodies.size() == 2 * days && synchronized == marked ? 0 : 2;
}
