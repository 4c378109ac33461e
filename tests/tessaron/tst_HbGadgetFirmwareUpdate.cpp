// SPDX-License-Identifier: MIT
// The firmware update of the linked gadget, end to end: the version check and the package at
// our test server, the transfer to a USB gadget simulated on a pty, its restart, and every
// wait on the test clock.
#include "tessaron/HbTessaron.h"

#include "HbHardware/HbGadgetManager.h"
#include "core/HbLogger.h"
#include "network/HbDownloadManager.h"

#include "FirmwarePackage.h"
#include "TessaronRig.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>

namespace {
const QString kA = QStringLiteral("11:22:33:44:55:66");
const QString kCategory = QStringLiteral("tessaron.GadgetFirmwareUpdate");
using Status = HbGadgetFirmwareUpdateStatus;

HbTessaron_ *tessaron()
{
    return HbTessaron_::instance();
}

detail::HbGadgetFirmwareUpdate *update()
{
    return const_cast<detail::HbGadgetFirmwareUpdate *>(&tessaron()->firmwareUpdate());
}

QString sha1(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

class tst_HbGadgetFirmwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void offerDownloadTransferRestart();
    void packageWithoutBranch();
    void noAnswerToTheCheck();
    void failedDownloadEndsTheWait_data();
    void failedDownloadEndsTheWait();
    void otherFailedDownloadIsNotOurs();
    void unpluggedWhileDownloading();
    void plainHttpIsRefused();
    void restartWithAnotherVersion();
    void anotherDownloadIsNotSent();
    void slowButSteadyPackageArrives();
    void tricklingPackageEndsWithTheWait();
    void unpluggedEndsDownload();
    void restartingGadgetIsWaitedFor();

private:
    // Offers the package file (version, served bytes, hash) for the gadget's next check.
    // delivery: more keys of the package's rule (a trickle).
    QString offer(int version, const QByteArray &package, const QString &hash = QString(), const QString &scheme = "https",
                  const QString &query = QString(), const QJsonObject &delivery = {});
    // Offers a small package served a byte at a time, every intervalMs.
    QString offerTrickling(int version, int intervalMs = 50)
    {
        return offer(version, test::firmwareImage(4000), QString(), "https", QString(),
                     {{"trickle", QJsonObject{{"bytes", 1}, {"intervalMs", intervalMs}}}});
    }
    // The package's download as it runs.
    static QNetworkReply *downloadReply();
    // Ends the gadget's connection and takes it again: a new take-over and check.
    void relink();

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::TestServer> m_server;
    test::UsbGadget m_gadget;
    QByteArray m_image;
    int m_served = 0;
    QString m_installedUrl;   // the package the first test installed
};

void tst_HbGadgetFirmwareUpdate::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    m_server->setRules({test::answerEverything()});
    test::signIn(*m_server, true);
    test::installSerialPorts();
    const QJsonObject firmware {{"number", 5}, {"branch", "release"}, {"bootloader", 3}};
    QVERIFY(m_gadget.start(kA, {{"parameters", QJsonObject {{"CoreFirmwareVersion", firmware}}},
                                {"dfu", QJsonObject {{"rebootDelay", 20}}}}));
    m_image = test::firmwareImage(1500);
}

void tst_HbGadgetFirmwareUpdate::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

QNetworkReply *tst_HbGadgetFirmwareUpdate::downloadReply()
{
    return HbDownloadManager_::instance()->findChild<QNetworkReply *>();
}

QString tst_HbGadgetFirmwareUpdate::offer(int version, const QByteArray &package, const QString &hash,
                                          const QString &scheme, const QString &query, const QJsonObject &delivery)
{
    const QString name = QStringLiteral("package-%1.rcc").arg(++m_served);
    QFile file(QDir(m_server->folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(package);
    file.close();
    QString url = m_server->url("firmware/" + name);
    url.replace(QLatin1String("https:"), scheme + QLatin1Char(':'));
    if (!query.isEmpty())
        url += QLatin1Char('?') + query;
    QJsonObject packageRule{{"method", "GET"}, {"path", "/firmware/" + name}, {"file", name}};
    for (auto it = delivery.begin(); it != delivery.end(); ++it)
        packageRule.insert(it.key(), it.value());
    m_server->setRules(
        {test::envelopeRule("GET", "/gadget/" + kA + "/status", {{"Status", 1}}),
         test::envelopeRule("GET", "/gadget/" + kA + "/firmware*",
                            {{"FirmwareURL", url}, {"CRC", hash.isEmpty() ? sha1(package) : hash}, {"Info", "notes"},
                             {"Version", version}}),
         packageRule, test::answerEverything()});
    m_server->clearRequests();
    return url;
}

void tst_HbGadgetFirmwareUpdate::relink()
{
    m_gadget.unplug();
    HbGadgetManager_::instance()->disconnectFromGadget(m_gadget.address());
    QTest::qWait(50);   // the ended connection lets go of the port
    m_gadget.plug();
    m_clock->advance(2000);
    QVERIFY(QTest::qWaitFor([this] { return tessaron()->linkedAddress() == m_gadget.address(); }, 15000));
}

void tst_HbGadgetFirmwareUpdate::offerDownloadTransferRestart()
{
    const QString package = test::buildFirmwarePackage(m_server->folder(), "v9", test::firmwareMetadata(9), {{"KRN-300.bin", m_image}});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString url = offer(9, file.readAll());

    QSignalSpy available(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateAvailable);
    QSignalSpy started(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateStarted);
    QSignalSpy progress(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateProgressChanged);
    QSignalSpy awaiting(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateAwaitingReboot);
    QSignalSpy successful(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateSuccessful);
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    const test::LogReader log;

    m_gadget.plug();
    m_clock->advance(2000);   // the next serial poll
    QVERIFY(QTest::qWaitFor([this] { return tessaron()->linkedAddress() == m_gadget.address(); }, 15000));
    QCOMPARE(update()->status(), Status::CHECKING_FOR_AVAILABLE_UPDATE);
    QVERIFY(test::finishCloudRun());
    // Offered (AWAITING_CONFIRMATION), confirmed at once by the link manager, and downloaded.
    QCOMPARE(available.count(), 1);
    const QStringList traces = log.newMessages(QStringLiteral("tessaron.Tessaron"));
    const qsizetype checked = traces.indexOf(QStringLiteral("HbTessaron_::onFirmwareUpdateChecked ()"));
    QVERIFY(checked >= 0);
    QCOMPARE(traces.value(checked + 1), QStringLiteral("HbTessaron_::firmwareUpdate ()"));
    QCOMPARE(available.first().at(0).toInt(), 9);
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    QVERIFY(QTest::qWaitFor([] { return update()->status() == Status::AWAITING_REBOOT; }, 20000));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().at(0).toInt(), 9);
    QList<int> percents;
    for (const QList<QVariant> &arguments : progress)
        percents << arguments.at(0).toInt();
    QCOMPARE(percents, (QList<int> {0, 34, 68, 100}));
    QCOMPARE(awaiting.count(), 1);
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    const QStringList lines = log.newMessages(kCategory);
    for (const QString &line : {QStringLiteral("Initializing firmware update for %1.").arg(kA),
                                QStringLiteral("Firmware update available for %1.").arg(kA),
                                QStringLiteral("Firmware update downloaded."),
                                QStringLiteral("Firmware update updating %1.").arg(kA),
                                QStringLiteral("Firmware update awaiting reboot of %1.").arg(kA)}) {
        QVERIFY2(lines.contains(line), qPrintable(line));
    }

    // The gadget restarts: its port goes away, the link manager waits 60 s for it.
    QTest::qWait(100);
    m_gadget.unplug();
    HbGadgetManager_::instance()->disconnectFromGadget(m_gadget.address());
    QCOMPARE(tessaron()->tryConnectRemaining(), HbTessaron_::kRebootConnectTimeout);
    QCOMPARE(update()->status(), Status::AWAITING_REBOOT);
    QCOMPARE(tessaron()->knownGadgets().value(m_gadget.address()).updateStatus, int(HbGadgetUpdateStatus::DANGER));
    m_clock->advance(30000);
    QCOMPARE(update()->status(), Status::AWAITING_REBOOT);

    // Back with the new firmware: up to date, and no timer runs any more.
    m_gadget.plug();
    m_clock->advance(2000);
    QVERIFY(QTest::qWaitFor([this] { return tessaron()->linkedAddress() == m_gadget.address(); }, 15000));
    QCOMPARE(successful.count(), 1);
    QCOMPARE(update()->status(), Status::UP_TO_DATE);
    m_clock->advance(detail::HbGadgetFirmwareUpdate::kRebootTimeout);
    QCOMPARE(update()->status(), Status::UP_TO_DATE);
    QVERIFY(test::finishCloudRun());
    // The gadget took the image that the package holds (it checks the SHA-256 itself).
    QVERIFY(m_gadget.simulator.plain("rx").filter("DfuControl").last().contains(
        QString::fromLatin1(QCryptographicHash::hash(m_image, QCryptographicHash::Sha256).toBase64())));
    QVERIFY(m_server->requests().size() >= 1);
    m_installedUrl = url;
}

void tst_HbGadgetFirmwareUpdate::packageWithoutBranch()
{
    const QString package = test::buildFirmwarePackage(m_server->folder(), "nobranch", test::firmwareMetadata(10, false),
                                                       {{"KRN-300.bin", m_image}});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    offer(10, file.readAll());
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateErrorFailed);
    const test::LogReader log;
    relink();
    QVERIFY(test::finishCloudRun());
    QVERIFY(QTest::qWaitFor([&failed] { return failed.count() > 0; }, 20000));
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("FILE_ERROR"));
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Firmware update error FILE_ERROR when updating %1.").arg(kA)));
    // The link manager marks the failure and resets the update.
    QCOMPARE(update()->status(), Status::NOT_STARTED);
    QCOMPARE(tessaron()->knownGadgets().value(m_gadget.address()).updateStatus, int(HbGadgetUpdateStatus::DANGER));
}

void tst_HbGadgetFirmwareUpdate::noAnswerToTheCheck()
{
    m_server->setRules({test::envelopeRule("GET", "/gadget/" + kA + "/status", {{"Status", 1}}),
                        test::TestServer::rule("GET", "/gadget/" + kA + "/firmware*", 500), test::answerEverything()});
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateCheckFailed);
    const test::LogReader log;
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::CHECKING_FOR_AVAILABLE_UPDATE);
    QCOMPARE(failed.count(), 0);
    m_clock->advance(detail::HbGadgetFirmwareUpdate::kCheckTimeout);
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Firmware update timed out CHECKING_FOR_AVAILABLE_UPDATE for %1.").arg(kA)));
    QCOMPARE(update()->status(), Status::ERRORED);
}

void tst_HbGadgetFirmwareUpdate::failedDownloadEndsTheWait_data()
{
    QTest::addColumn<QString>("hash");          // empty: the package's own
    QTest::addColumn<QJsonObject>("delivery");

    QTest::newRow("wrong hash") << sha1("something else") << QJsonObject{};
    QTest::newRow("404") << QString() << QJsonObject{{"status", 404}};
}

void tst_HbGadgetFirmwareUpdate::failedDownloadEndsTheWait()
{
    QFETCH(QString, hash);
    QFETCH(QJsonObject, delivery);

    // The download fails at once: the update reports it then, not when its wait runs out.
    offer(11, QByteArrayLiteral("not the package"), hash, "https", QString(), delivery);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    relink();
    QVERIFY(test::finishCloudRun());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    const QStringList lines = log.newMessages(kCategory);
    QVERIFY(lines.contains(QStringLiteral("Firmware update download failed for %1.").arg(kA)));
    QVERIFY(!lines.contains(QStringLiteral("Firmware update timed out DOWNLOADING for %1.").arg(kA)));
    QCOMPARE(update()->status(), Status::ERRORED);
    QCOMPARE(tessaron()->knownGadgets().value(m_gadget.address()).updateStatus, int(HbGadgetUpdateStatus::DANGER));
    // The wait's timer no longer runs: no second report.
    m_clock->advance(detail::HbGadgetFirmwareUpdate::kDownloadTimeout);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(update()->status(), Status::ERRORED);
}

void tst_HbGadgetFirmwareUpdate::otherFailedDownloadIsNotOurs()
{
    // The update's own package trickles on; another firmware download fails meanwhile.
    offerTrickling(21);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    QSignalSpy otherFailed(HbDownloadManager_::instance(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    const QString other = m_server->url(QStringLiteral("firmware/other.rcc"));
    HbDownloadManager_::instance()->add(other, HbDownloadManager_::FIRMWARE_UPDATE, HbDownloadManager_::OS_WINDOWS,
                                        QStringLiteral("1"), sha1("something else"), 1024 * 1024, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(otherFailed.count(), 1, 5000);
    QCOMPARE(otherFailed.first().at(0).toString(), other);
    QTest::qWait(100);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    QVERIFY(downloadReply());
    // Its own wait still runs and ends it once.
    m_clock->advance(detail::HbGadgetFirmwareUpdate::kDownloadTimeout);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(update()->status(), Status::ERRORED);
    QTest::qWait(100);
    QCOMPARE(failed.count(), 1);
}

void tst_HbGadgetFirmwareUpdate::unpluggedWhileDownloading()
{
    // A package that trickles: the download still runs when the gadget goes.
    offerTrickling(12);
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateConnectionFailed);
    const test::LogReader log;
    m_gadget.unplug();
    HbGadgetManager_::instance()->disconnectFromGadget(m_gadget.address());
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Firmware update connection failed for Tessaron address %1.").arg(kA)));
    QCOMPARE(update()->status(), Status::NOT_STARTED);
    QCOMPARE(tessaron()->tryConnectRemaining(), HbTessaron_::kConnectTimeout);
    QTest::qWait(200);
    m_gadget.plug();
    m_clock->advance(2000);
    QVERIFY(QTest::qWaitFor([this] { return tessaron()->linkedAddress() == m_gadget.address(); }, 15000));
    QVERIFY(test::finishCloudRun());
}

void tst_HbGadgetFirmwareUpdate::plainHttpIsRefused()
{
    // Pre-signed: the signature stays out of the log.
    const QString url = offer(13, QByteArrayLiteral("package"), QString(), QStringLiteral("http"),
                              QStringLiteral("X-Signature=s3cr3t"));
    const test::LogReader log;
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::NOT_STARTED);
    QTest::qWait(200);
    for (const QJsonObject &request : m_server->requests())
        QVERIFY(!url.endsWith(request.value("target").toString()));
    bool refused = false;
    for (const QString &line : log.newLines()) {
        refused |= line.contains("[ERROR] [" + kCategory + "] Firmware update refused: not an https address");
        QVERIFY2(!line.contains(QLatin1String("s3cr3t")), qPrintable(line));
    }
    QVERIFY(refused);
}

void tst_HbGadgetFirmwareUpdate::restartWithAnotherVersion()
{
    // The reboot wait ends wrongly when the gadget comes back with another version.
    const QString package = test::buildFirmwarePackage(m_server->folder(), "v14", test::firmwareMetadata(14), {{"KRN-300.bin", m_image}});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    offer(15, file.readAll());   // the cloud says 15, the package holds 14
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateAwaitFailed);
    relink();
    QVERIFY(test::finishCloudRun());
    QVERIFY(QTest::qWaitFor([] { return update()->status() == Status::AWAITING_REBOOT; }, 20000));
    QTest::qWait(100);
    relink();
    QCOMPARE(failed.count(), 1);
    QVERIFY(test::finishCloudRun());
}

void tst_HbGadgetFirmwareUpdate::anotherDownloadIsNotSent()
{
    // The offered package trickles on; meanwhile another firmware download finishes, the
    // package installed before.
    QVERIFY(!m_installedUrl.isEmpty());
    const QString url = offerTrickling(16);
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    QVERIFY(m_server->waitForRequests(3));
    QTest::qWait(200);
    QSignalSpy started(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateStarted);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);
    const int transfers = int(m_gadget.steps().filter(QStringLiteral("DfuControl")).size());
    QVERIFY(m_installedUrl != url);
    emit HbDownloadManager_::instance()->firmwareUpdateDownloaded(m_installedUrl);
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    QCOMPARE(int(m_gadget.steps().filter(QStringLiteral("DfuControl")).size()), transfers);
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    // Its own wait goes on (advanced within the download's stall time-out, which would end it).
    m_clock->advance(9000);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(update()->status(), Status::DOWNLOADING);
}

void tst_HbGadgetFirmwareUpdate::slowButSteadyPackageArrives()
{
    // A package that takes far longer than a request, though it never stalls, still arrives.
    const QString package = test::buildFirmwarePackage(m_server->folder(), "v18", test::firmwareMetadata(18),
                                                       {{"KRN-300.bin", m_image}});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    offer(18, bytes, QString(), "https", QString(),
          {{"trickle", QJsonObject{{"bytes", qMax(1, int(bytes.size() / 40))}, {"intervalMs", 30}}}});
    QSignalSpy started(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateStarted);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    const QPointer<QNetworkReply> reply = downloadReply();
    QVERIFY(reply);
    QSignalSpy arrived(reply.data(), &QNetworkReply::readyRead);

    // 3 s pass on the test clock with every piece: well within the stall time-out each time.
    int advanced = 0;
    while (started.isEmpty() && failed.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&] { return !arrived.isEmpty() || !started.isEmpty() || !failed.isEmpty(); }, 10000));
        if (!arrived.isEmpty() && started.isEmpty()) {
            arrived.clear();
            m_clock->advance(3000);
            advanced += 3000;
        }
    }
    QCOMPARE(failed.count(), 0);
    QCOMPARE(started.count(), 1);
    QVERIFY2(advanced > 30000, qPrintable(QString::number(advanced)));
    QVERIFY(QTest::qWaitFor([] { return update()->status() == Status::AWAITING_REBOOT; }, 20000));
    QTest::qWait(100);   // the gadget restarts
    relink();
    QCOMPARE(update()->status(), Status::UP_TO_DATE);
    QVERIFY(test::finishCloudRun());
}

void tst_HbGadgetFirmwareUpdate::tricklingPackageEndsWithTheWait()
{
    // A byte at a time keeps clear of the stall time-out: the update's wait ends the download.
    offerTrickling(19, 20);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);
    const test::LogReader log;
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    const QPointer<QNetworkReply> reply = downloadReply();
    QVERIFY(reply);
    QSignalSpy arrived(reply.data(), &QNetworkReply::readyRead);
    const int wait = detail::HbGadgetFirmwareUpdate::kDownloadTimeout;
    int advanced = 0;
    while (advanced + 5000 < wait) {
        QVERIFY(!arrived.isEmpty() || arrived.wait());
        arrived.clear();
        m_clock->advance(5000);
        advanced += 5000;
        QCOMPARE(failed.count(), 0);
    }
    QVERIFY(reply);
    QVERIFY(!arrived.isEmpty() || arrived.wait());
    m_clock->advance(wait - advanced);

    QCOMPARE(failed.count(), 1);
    // The download's deadline, started first, ends it and reports its failure; the wait's
    // timer, due at the same time, reports nothing more.
    const QStringList lines = log.newMessages(kCategory);
    QCOMPARE(lines.count(QStringLiteral("Firmware update download failed for %1.").arg(kA))
                 + lines.count(QStringLiteral("Firmware update timed out DOWNLOADING for %1.").arg(kA)),
             1);
    // The download ended with the wait, failed once, and left no file behind.
    QTRY_VERIFY(!reply);
    QVERIFY(!downloadReply());
    QCOMPARE(log.newMessages(QStringLiteral("network.DownloadManager")).count(QStringLiteral("File download error => TimeoutError")), 1);
    QCOMPARE(QDir(HbDownloadManager_::downloadFolder()).entryList(QDir::Files | QDir::Hidden).filter(".download-"),
             QStringList());
    QCOMPARE(update()->status(), Status::ERRORED);
}

void tst_HbGadgetFirmwareUpdate::unpluggedEndsDownload()
{
    offerTrickling(20);
    relink();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(update()->status(), Status::DOWNLOADING);
    const QPointer<QNetworkReply> reply = downloadReply();
    QVERIFY(reply);
    QSignalSpy downloadFailed(HbDownloadManager_::instance(), &HbDownloadManager_::firmwareUpdateDownloadFailed);
    QSignalSpy failed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateDownloadFailed);

    m_gadget.unplug();
    HbGadgetManager_::instance()->disconnectFromGadget(m_gadget.address());
    QCOMPARE(update()->status(), Status::NOT_STARTED);
    // Nobody waits for the package any more; ended on purpose, it is no failure.
    QTRY_VERIFY(!reply);
    QVERIFY(!downloadReply());
    QCOMPARE(downloadFailed.count(), 0);
    QCOMPARE(failed.count(), 0);
    QTest::qWait(200);
    m_gadget.plug();
    m_clock->advance(2000);
    QVERIFY(QTest::qWaitFor([this] { return tessaron()->linkedAddress() == m_gadget.address(); }, 15000));
    QVERIFY(test::finishCloudRun());
}

void tst_HbGadgetFirmwareUpdate::restartingGadgetIsWaitedFor()
{
    const QString package = test::buildFirmwarePackage(m_server->folder(), "v17", test::firmwareMetadata(17),
                                                       {{"KRN-300.bin", m_image}});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    offer(17, file.readAll());
    relink();
    QVERIFY(test::finishCloudRun());
    QVERIFY(QTest::qWaitFor([] { return update()->status() == Status::AWAITING_REBOOT; }, 20000));
    QTest::qWait(100);   // the gadget restarts
    QSignalSpy awaitFailed(update(), &detail::HbGadgetFirmwareUpdate::firmwareUpdateAwaitFailed);
    QSignalSpy connectionTimeout(tessaron(), &HbTessaron_::tessaronConnectionTimeout);
    const test::LogReader log;

    // Its connection ends while its port is still listed: the link manager gives the
    // restarting gadget 60 s, and discovery reporting it again at once does not cut them short.
    HbGadgetManager_::instance()->disconnectFromGadget(m_gadget.address());
    QCOMPARE(tessaron()->desiredAddress(), m_gadget.address());
    QCOMPARE(tessaron()->tryConnectRemaining(), 60000);
    QCOMPARE(update()->status(), Status::AWAITING_REBOOT);

    // Then its port goes too, and it does not come back.
    m_gadget.unplug();
    QTest::qWait(50);
    m_clock->advance(2000);   // the next poll finds nothing
    QCOMPARE(tessaron()->tryConnectRemaining(), 58000);
    m_clock->advance(57999);
    QCOMPARE(connectionTimeout.count(), 0);
    m_clock->advance(1);
    QCOMPARE(connectionTimeout.count(), 1);

    // The firmware update waits 120 s in all for the gadget to come back.
    QCOMPARE(update()->status(), Status::AWAITING_REBOOT);
    m_clock->advance(59999);
    QCOMPARE(awaitFailed.count(), 0);
    QCOMPARE(update()->status(), Status::AWAITING_REBOOT);
    m_clock->advance(1);
    QCOMPARE(awaitFailed.count(), 1);
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("Firmware update timed out AWAITING_REBOOT for %1.").arg(kA)));
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetFirmwareUpdate)
#include "tst_HbGadgetFirmwareUpdate.moc"
