// SPDX-License-Identifier: MIT
// The firmware transfer module against our simulated gadget over TCP, with packages made by
// Qt's resource compiler: pages, progress, resuming, the gadget's refusals and bad packages.
#include "HbHardware/detail/modules/HbGadgetModuleDfu_.h"

#include "HbHardware/HbGadgetModuleDfu.h"
#include "core/HbLogger.h"

#include "FirmwarePackage.h"
#include "GadgetLink.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using detail::modules::HbGadgetModuleDfu_;

namespace {

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toBase64());
}

// A USB descriptor of the given model (the top nibble of the model number).
HbGadgetInfo descriptor(int model)
{
    const QString serial = QStringLiteral("0001C0FFEE000001%1") .arg(QString::number(model, 16) + "09EFF01030F00");
    return HbGadgetInfo(HbSerialPortSource::Port {QStringLiteral("/dev/ttyACM0"), serial});
}

struct Outcome
{
    QList<int> progress;
    QList<int> errors;
    int successes = 0;
    bool done() const { return successes + errors.size() > 0; }
};

// One transfer; true when a callback ended it within the wait.
bool transfer(HbGadgetModuleDfu_ &module, const QString &path, Outcome &outcome)
{
    module.doUpdate(
        path, [&outcome] { ++outcome.successes; },
        [&outcome](HbGadgetModuleDfuError::Flag error) { outcome.errors << int(error); },
        [&outcome](int percent) { outcome.progress << percent; });
    return QTest::qWaitFor([&outcome] { return outcome.done(); }, 10000);
}

// The commands sent after the Core chain as "get X" / "set X".
QStringList steps(const test::GadgetLink &link)
{
    QStringList steps;
    for (const QString &line : link.receivedAfterCore()) {
        const QJsonObject command = QJsonDocument::fromJson(line.toUtf8()).object();
        steps << (command.value("command").toString() == "get_parameter" ? "get " : "set ")
                     + command.value("argument").toString();
    }
    return steps;
}

QList<QJsonValue> valuesOf(const test::GadgetLink &link, const QString &argument)
{
    QList<QJsonValue> values;
    for (const QString &line : link.receivedAfterCore()) {
        const QJsonObject command = QJsonDocument::fromJson(line.toUtf8()).object();
        if (command.value("command").toString() == "set_parameter" && command.value("argument").toString() == argument)
            values << command.value("value");
    }
    return values;
}

} // namespace

class tst_HbGadgetModuleDfu_ : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void transfer_data();
    void transfer();
    void freshKeyNeverCutsTransfer_data();
    void freshKeyNeverCutsTransfer();
    void refusals_data();
    void refusals();
    void badPackages_data();
    void badPackages();
    void damagedResourceFiles_data();
    void damagedResourceFiles();
    void imageByModel_data();
    void imageByModel();
    void decodeError_data();
    void decodeError();
    void facadeOfGoneModule();

private:
    QTemporaryDir m_dir;
};

void tst_HbGadgetModuleDfu_::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    QVERIFY(m_dir.isValid());
}

void tst_HbGadgetModuleDfu_::transfer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QJsonObject>("gadget");      // the simulator's "dfu" state
    QTest::addColumn<QStringList>("expected");    // commands after the Core chain
    QTest::addColumn<QList<int>>("pages");        // sizes of the pages sent
    QTest::addColumn<QList<int>>("progress");

    const QByteArray image2048 = test::firmwareImage(2048);
    const QStringList fresh {"get DfuControl", "set DfuControl"};
    QTest::newRow("1024 bytes: two pages") << 1024 << QJsonObject() << fresh + QStringList {"set DfuData", "set DfuData", "set DfuControl"}
                                           << QList<int> {512, 512} << QList<int> {0, 50, 100};
    QTest::newRow("1025 bytes: a last page of one")
        << 1025 << QJsonObject() << fresh + QStringList {"set DfuData", "set DfuData", "set DfuData", "set DfuControl"}
        << QList<int> {512, 512, 1} << QList<int> {0, 49, 99, 100};
    QTest::newRow("same version unfinished: resumed at 1024, no control write first")
        << 2048
        << QJsonObject {{"control", true}, {"version", 7}, {"offset", 1024}, {"hash", sha256(image2048)},
                        {"image", QString::fromLatin1(image2048.left(1024).toBase64())}}
        << QStringList {"get DfuControl", "get DfuData", "set DfuData", "set DfuData", "set DfuControl"}
        << QList<int> {512, 512} << QList<int> {50, 75, 100};
    QTest::newRow("another version unfinished: started afresh")
        << 1024 << QJsonObject {{"control", true}, {"version", 6}, {"offset", 512}}
        << fresh + QStringList {"set DfuData", "set DfuData", "set DfuControl"} << QList<int> {512, 512}
        << QList<int> {0, 50, 100};
    QTest::newRow("resume offset beyond the image: started afresh")
        << 1024 << QJsonObject {{"control", true}, {"version", 7}, {"offset", 4096}}
        << QStringList {"get DfuControl", "get DfuData", "set DfuControl", "set DfuData", "set DfuData", "set DfuControl"}
        << QList<int> {512, 512} << QList<int> {0, 50, 100};
    QTest::newRow("resume offset negative: started afresh")
        << 1024 << QJsonObject {{"control", true}, {"version", 7}, {"offset", -512}}
        << QStringList {"get DfuControl", "get DfuData", "set DfuControl", "set DfuData", "set DfuData", "set DfuControl"}
        << QList<int> {512, 512} << QList<int> {0, 50, 100};
}

void tst_HbGadgetModuleDfu_::transfer()
{
    QFETCH(int, size);
    QFETCH(QJsonObject, gadget);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, pages);
    QFETCH(QList<int>, progress);

    const QByteArray image = test::firmwareImage(size);
    const QString package = test::buildFirmwarePackage(m_dir.path(), QTest::currentDataTag(), test::firmwareMetadata(7),
                                                       {{"KRN-300.bin", image}});
    QVERIFY(!package.isEmpty());
    test::GadgetLink link;
    QVERIFY(link.start({{"dfu", gadget}}));
    HbGadgetModuleDfu_ module(link.link.get(), descriptor(HbGadgetModelName::KRN300));
    QVERIFY(module.initialise());

    Outcome outcome;
    QVERIFY(::transfer(module, package, outcome));
    QCOMPARE(outcome.errors, QList<int>());
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(outcome.progress, progress);
    QCOMPARE(steps(link), expected);
    QCOMPARE(module.packageVersion(), 7);
    QCOMPARE(module.imageHash(), sha256(image));

    // Pages in Base64: 684 characters for a full one; together they are the image's tail.
    QByteArray sent;
    QList<int> sizes;
    for (const QJsonValue &page : valuesOf(link, "DfuData")) {
        const QByteArray bytes = QByteArray::fromBase64(page.toString().toLatin1());
        QCOMPARE(page.toString().size(), bytes.size() == 512 ? 684 : int(bytes.toBase64().size()));
        sizes << int(bytes.size());
        sent += bytes;
    }
    QCOMPARE(sizes, pages);
    QVERIFY(image.endsWith(sent));
    // Both control writes name the version and the image's hash; the last ends the transfer.
    const QList<QJsonValue> controls = valuesOf(link, "DfuControl");
    QVERIFY(!controls.isEmpty());
    for (const QJsonValue &control : controls) {
        QCOMPARE(control.toObject().value("version").toInt(), 7);
        QCOMPARE(control.toObject().value("hash").toString(), sha256(image));
    }
    QCOMPARE(controls.last().toObject().value("control").toBool(), false);
    // The gadget accepted the end only because the image it holds has the announced SHA-256.
    QVERIFY(link.simulator.waitFor([](const QList<QJsonObject> &lines) {
        return lines.last().value("dir").toString() == "close";
    }));
    // The package is gone from the resource tree again.
    QVERIFY(!QFile::exists(":/tessaron-firmware/metadata.json"));
}

void tst_HbGadgetModuleDfu_::freshKeyNeverCutsTransfer_data()
{
    QTest::addColumn<bool>("dueBefore");   // the link is past its mark before the transfer
    QTest::newRow("mark passed during the transfer: it runs to its end") << false;
    QTest::newRow("mark passed before: the link is renewed first") << true;
}

void tst_HbGadgetModuleDfu_::freshKeyNeverCutsTransfer()
{
    QFETCH(bool, dueBefore);
    const QString package = test::buildFirmwarePackage(m_dir.path(), QTest::currentDataTag(), test::firmwareMetadata(7),
                                                       {{"KRN-300.bin", test::firmwareImage(2048)}});
    QVERIFY(!package.isEmpty());
    test::GadgetLink link;
    QVERIFY(link.start(QJsonObject()));
    HbGadgetModuleDfu_ module(link.link.get(), descriptor(HbGadgetModelName::KRN300));
    QSignalSpy ended(link.link.get(), &detail::HbHardwareProtocol::disconnected);
    link.link->setFreshKeyMark(link.link->sealedMessages() + (dueBefore ? 0 : 1));
    const test::LogReader log;
    Outcome outcome;
    QVERIFY(::transfer(module, package, outcome));
    if (dueBefore) {
        // Nothing of the transfer went out; it starts over on the next connection.
        QCOMPARE(outcome.errors, QList<int> {int(HbGadgetModuleDfuError::DISCONNECTED)});
        QVERIFY(steps(link).isEmpty());
        QVERIFY(ended.count() >= 1);
        QVERIFY(log.newMessages(QStringLiteral("hardware.GadgetModuleDfu_"))
                    .contains(QStringLiteral("Link due for a fresh key; firmware transfer left for the next connection.")));
        return;
    }
    QCOMPARE(outcome.errors, QList<int>());
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(steps(link), (QStringList {"get DfuControl", "set DfuControl", "set DfuData", "set DfuData", "set DfuData",
                                        "set DfuData", "set DfuControl"}));
}

void tst_HbGadgetModuleDfu_::refusals_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("flash on the second page: nothing more sent")
        << test::fault("set_parameter", "DfuData", "refuse", {{"error", "flash"}, {"occurrence", 2}})
        << int(HbGadgetModuleDfuError::FLASH_ERROR)
        << QStringList {"get DfuControl", "set DfuControl", "set DfuData", "set DfuData"};
    QTest::newRow("Control with a capital: a command error")
        << test::fault("get_parameter", "DfuControl", "refuse", {{"error", "Control"}})
        << int(HbGadgetModuleDfuError::COMMAND_ERROR) << QStringList {"get DfuControl"};
    QTest::newRow("control on the start")
        << test::fault("set_parameter", "DfuControl", "refuse", {{"error", "control"}, {"occurrence", 1}})
        << int(HbGadgetModuleDfuError::CONTROL_ERROR) << QStringList {"get DfuControl", "set DfuControl"};
    QTest::newRow("verify on the end")
        << test::fault("set_parameter", "DfuControl", "refuse", {{"error", "verify"}, {"occurrence", 2}})
        << int(HbGadgetModuleDfuError::VERIFY_ERROR)
        << QStringList {"get DfuControl", "set DfuControl", "set DfuData", "set DfuData", "set DfuControl"};
}

void tst_HbGadgetModuleDfu_::refusals()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, error);
    QFETCH(QStringList, expected);

    const QString package = test::buildFirmwarePackage(m_dir.path(), QTest::currentDataTag(), test::firmwareMetadata(3),
                                                       {{"KRN-300.bin", test::firmwareImage(1024)}});
    QVERIFY(!package.isEmpty());
    test::GadgetLink link;
    QVERIFY(link.start({{"faults", QJsonArray {fault}}}));
    HbGadgetModuleDfu_ module(link.link.get(), descriptor(HbGadgetModelName::KRN300));
    Outcome outcome;
    QVERIFY(::transfer(module, package, outcome));
    QCOMPARE(outcome.errors, QList<int> {error});
    QCOMPARE(outcome.successes, 0);
    QVERIFY(!outcome.progress.contains(100));
    QTest::qWait(100);   // nothing further leaves after the failure
    QCOMPARE(steps(link), expected);
}

void tst_HbGadgetModuleDfu_::badPackages_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("rcc");   // false: the file is no resource file at all

    QTest::newRow("no branch") << test::firmwareMetadata(3, false) << test::firmwareImage(64) << true;
    QTest::newRow("no version") << QByteArray("{\"branch\": \"x\"}") << test::firmwareImage(64) << true;
    QTest::newRow("metadata no JSON") << QByteArray("version=3") << test::firmwareImage(64) << true;
    QTest::newRow("no metadata") << QByteArray() << test::firmwareImage(64) << true;
    QTest::newRow("empty image") << test::firmwareMetadata(3) << QByteArray("") << true;
    QTest::newRow("not a resource file") << test::firmwareMetadata(3) << test::firmwareImage(64) << false;
}

void tst_HbGadgetModuleDfu_::badPackages()
{
    QFETCH(QByteArray, metadata);
    QFETCH(QByteArray, image);
    QFETCH(bool, rcc);

    QString package;
    if (rcc) {
        package = test::buildFirmwarePackage(m_dir.path(), QTest::currentDataTag(), metadata,
                                             {{"KRN-300.bin", image}});
    } else {
        package = m_dir.filePath("plain.bin");
        QFile file(package);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    }
    QVERIFY(!package.isEmpty());
    test::GadgetLink link;
    QVERIFY(link.start({}));
    HbGadgetModuleDfu_ module(link.link.get(), descriptor(HbGadgetModelName::KRN300));
    Outcome outcome;
    QVERIFY(::transfer(module, package, outcome));
    QCOMPARE(outcome.errors, QList<int> {int(HbGadgetModuleDfuError::FILE_ERROR)});
    QTest::qWait(50);
    QCOMPARE(steps(link), QStringList());   // nothing was sent
}

// A package whose resource tree names places outside the file, or is no tree, is refused
// before Qt's resource reader, which trusts every offset, gets to it.
void tst_HbGadgetModuleDfu_::damagedResourceFiles_data()
{
    QTest::addColumn<int>("node");     // in the tree: 0 the root, 1 the package's folder, 2 and 3 its files
    QTest::addColumn<int>("field");    // offset within the node
    QTest::addColumn<quint32>("value");

    QTest::newRow("name outside the file") << 2 << 0 << 0x7fffff00u;
    QTest::newRow("data outside the file") << 2 << 10 << 0x7fffff00u;
    QTest::newRow("more children than nodes") << 1 << 6 << 0x10000u;
    QTest::newRow("children past the last node") << 1 << 10 << 0xfffffff0u;
    QTest::newRow("a child naming the root") << 1 << 10 << 0u;
    QTest::newRow("the root is a file") << 0 << 4 << 0u;   // flags, and the next half word
}

void tst_HbGadgetModuleDfu_::damagedResourceFiles()
{
    QFETCH(int, node);
    QFETCH(int, field);
    QFETCH(quint32, value);

    const QString package = test::buildFirmwarePackage(m_dir.path(), "damaged", test::firmwareMetadata(2),
                                                       {{"KRN-300.bin", test::firmwareImage(64)}});
    QVERIFY(!package.isEmpty());
    HbGadgetModuleDfu_ intact(nullptr, descriptor(HbGadgetModelName::KRN300));
    QVERIFY(intact.decodeFile(package));

    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 4), 3u);   // the resource compiler's version: 22-byte nodes
    const quint32 tree = qFromBigEndian<quint32>(bytes.constData() + 8);
    qToBigEndian<quint32>(value, bytes.data() + tree + node * 22 + field);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    test::LogReader log;
    HbGadgetModuleDfu_ module(nullptr, descriptor(HbGadgetModelName::KRN300));
    QVERIFY(!module.decodeFile(package));
    QVERIFY(module.image().isEmpty());
    QVERIFY(log.contains(QStringLiteral("[ERROR] [hardware.GadgetModuleDfu_] Firmware package is no well-formed resource file => not used.")));
}

void tst_HbGadgetModuleDfu_::imageByModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("entry");

    QTest::newRow("KRN100") << int(HbGadgetModelName::KRN100) << "KRN-100.bin";
    QTest::newRow("KRN200 takes the generic image") << int(HbGadgetModelName::KRN200) << "KRN-XXX.bin";
    QTest::newRow("KRN300") << int(HbGadgetModelName::KRN300) << "KRN-300.bin";
    QTest::newRow("unknown") << int(HbGadgetModelName::UNKNOWN) << "KRN-XXX.bin";
    QTest::newRow("number without a name") << 9 << "KRN-XXX.bin";
}

void tst_HbGadgetModuleDfu_::imageByModel()
{
    QFETCH(int, model);
    QFETCH(QString, entry);

    const QMap<QString, QByteArray> images {{"KRN-100.bin", test::firmwareImage(10, 1)},
                                            {"KRN-300.bin", test::firmwareImage(10, 3)},
                                            {"KRN-XXX.bin", test::firmwareImage(10, 9)}};
    const QString package = test::buildFirmwarePackage(m_dir.path(), "models", test::firmwareMetadata(2), images);
    QVERIFY(!package.isEmpty());
    HbGadgetModuleDfu_ module(nullptr, descriptor(model));
    QVERIFY(module.decodeFile(package));
    QCOMPARE(module.image(), images.value(entry));

    // A package without the model's image is refused.
    QMap<QString, QByteArray> others = images;
    others.remove(entry);
    const QString without = test::buildFirmwarePackage(m_dir.path(), "without-" + entry, test::firmwareMetadata(2), others);
    HbGadgetModuleDfu_ refusing(nullptr, descriptor(model));
    QVERIFY(!refusing.decodeFile(without));
}

void tst_HbGadgetModuleDfu_::decodeError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::newRow("control") << "control" << int(HbGadgetModuleDfuError::CONTROL_ERROR);
    QTest::newRow("flash") << "flash" << int(HbGadgetModuleDfuError::FLASH_ERROR);
    QTest::newRow("verify") << "verify" << int(HbGadgetModuleDfuError::VERIFY_ERROR);
    QTest::newRow("Control") << "Control" << int(HbGadgetModuleDfuError::COMMAND_ERROR);
    QTest::newRow("FLASH") << "FLASH" << int(HbGadgetModuleDfuError::COMMAND_ERROR);
    QTest::newRow("flash with a blank") << "flash " << int(HbGadgetModuleDfuError::COMMAND_ERROR);
    QTest::newRow("empty") << "" << int(HbGadgetModuleDfuError::COMMAND_ERROR);
}

void tst_HbGadgetModuleDfu_::decodeError()
{
    QFETCH(QString, text);
    QFETCH(int, error);
    QCOMPARE(int(HbGadgetModuleDfu_::decodeError(text)), error);
}

void tst_HbGadgetModuleDfu_::facadeOfGoneModule()
{
    auto module = QSharedPointer<HbGadgetModuleDfu_>::create(nullptr, descriptor(HbGadgetModelName::KRN300));
    const HbGadgetModuleDfu facade(module.toWeakRef());
    QVERIFY(facade.isValid());
    module.reset();
    QVERIFY(!facade.isValid());
    QList<int> errors;
    facade.doUpdate(
        "none", [] { QFAIL("no success from a gone module"); },
        [&errors](HbGadgetModuleDfuError::Flag error) { errors << int(error); }, [](int) {});
    QCOMPARE(errors, QList<int> {int(HbGadgetModuleDfuError::DISCONNECTED)});
    QVERIFY(!HbGadgetModuleDfu().isValid());
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleDfu_)
#include "tst_HbGadgetModuleDfu_.moc"
