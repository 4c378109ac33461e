// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetInterface.h"
#include "HbHardware/HbGadgetMessages.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QSet>
#include <QTest>

namespace {
// Plain ints, so the versions fit the int data columns and can stand beside values outside the
// range, such as -1 and 2.
constexpr int V0 = HbGadgetInterfaceVersion::VERSION_0;
constexpr int V1 = HbGadgetInterfaceVersion::VERSION_1;
} // namespace

// Each function ending in _data fills a table, and QTest runs the function of the same name once
// for each row. The two parameter lookups are first checked by sample in both directions, then
// namesRoundTrip runs one against the other over the whole id range.
class tst_HbGadgetInterface : public QObject
{
    Q_OBJECT
private slots:
    void parameterFromName_data();
    void parameterFromName();
    void parameterName_data();
    void parameterName();
    void tableSizes_data();
    void tableSizes();
    void namesRoundTrip();
    void parameterKeys();
    void modulesFromNames_data();
    void modulesFromNames();
    void commandNames_data();
    void commandNames();
    void messageAndEventNames();
};

// An id may have a different name in each version or none in one of them, so most names are asked
// for under both. Id 0 is CoreGadgetID in version 1 and gadget_id_i_str17 in version 0; asking for
// either under the other version gives -1.
void tst_HbGadgetInterface::parameterFromName_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");

    QTest::newRow("CoreGadgetID v1") << V1 << "CoreGadgetID" << 0;
    QTest::newRow("CoreGadgetID v0") << V0 << "CoreGadgetID" << -1;
    QTest::newRow("legacy id v0") << V0 << "gadget_id_i_str17" << 0;
    QTest::newRow("legacy id v1") << V1 << "gadget_id_i_str17" << -1;
    // The same name is valid in both versions here and must lead to the same id.
    QTest::newRow("log_entry v0") << V0 << "log_entry" << 48;
    QTest::newRow("log_entry v1") << V1 << "log_entry" << 48;
    // Parameter names must match in case, unlike the module and command names tested further down.
    QTest::newRow("lower-case v1") << V1 << "coregadgetid" << -1;
    // The name is valid in version 1, so the -1 can only come from the version being out of range.
    QTest::newRow("version -1") << -1 << "CoreGadgetID" << -1;
    QTest::newRow("version 2") << 2 << "CoreGadgetID" << -1;
    QTest::newRow("legacy only v0") << V0 << "battery_percentage_uint8" << 71;
    QTest::newRow("legacy only v1") << V1 << "battery_percentage_uint8" << -1;
    QTest::newRow("speaker demo") << V1 << "SpeakerDemo" << 67;
    // Ids without a name in a version read back as an empty string, but an empty name must not
    // lead to one of them.
    QTest::newRow("empty") << V1 << "" << -1;
    QTest::newRow("recorder") << V1 << "RecorderLive" << 88;
}

void tst_HbGadgetInterface::parameterFromName()
{
    QFETCH(int, version);
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(int(HbGadgetInterface_::instance()->parameterFromName(version, name)), expected);
}

void tst_HbGadgetInterface::parameterName_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("expected");

    // A parameter that lacks a name in the asked version gives an empty string, not its name from
    // the other version.
    QTest::newRow("standing height v0") << V0 << int(HbGadgetParameters::DESK_STANDING_HEIGHT) << "";
    QTest::newRow("standing height v1") << V1 << int(HbGadgetParameters::DESK_STANDING_HEIGHT) << "DeskStandingHeight";
    QTest::newRow("legacy only v1") << V1 << int(HbGadgetParameters::LEGACY_DESK_MODEL) << "";
    QTest::newRow("legacy only v0") << V0 << int(HbGadgetParameters::LEGACY_DESK_MODEL) << "desk_model_str_str32";
    QTest::newRow("desk height v0") << V0 << int(HbGadgetParameters::DESK_HEIGHT) << "desk_position_mm_uint16";
    QTest::newRow("version -1") << -1 << 0 << "";
    QTest::newRow("invalid id") << V1 << -1 << "";
    // One past 88, the highest id the loops below visit.
    QTest::newRow("id 89") << V1 << 89 << "";
    QTest::newRow("lightsensor v0") << V0 << int(HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL) << "lightsensor";
}

void tst_HbGadgetInterface::parameterName()
{
    QFETCH(int, version);
    QFETCH(int, parameter);
    QFETCH(QString, expected);
    QCOMPARE(HbGadgetInterface_::instance()->parameterName(version, parameter), expected);
}

// Of the 89 ids, 45 have a name in version 0 and 82 in version 1. These add up to 127, so at least
// 38 ids are named in both.
void tst_HbGadgetInterface::tableSizes_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("names");
    QTest::newRow("version 0") << V0 << 45;
    QTest::newRow("version 1") << V1 << 82;
}

void tst_HbGadgetInterface::tableSizes()
{
    QFETCH(int, version);
    QFETCH(int, names);
    int count = 0;
    // The bound is written out, here and in namesRoundTrip: an id above 88 is not covered until
    // both are raised.
    for (int id = 0; id <= 88; ++id)
        count += HbGadgetInterface_::instance()->parameterName(version, id).isEmpty() ? 0 : 1;
    QCOMPARE(count, names);
}

void tst_HbGadgetInterface::namesRoundTrip()
{
    // Within a version each name belongs to one id.
    for (const int version : {V0, V1}) {
        // Fresh for each version, because a name such as log_entry occurs in both and would
        // otherwise count as a duplicate.
        QSet<QString> seen;
        for (int id = 0; id <= 88; ++id) {
            const QString name = HbGadgetInterface_::instance()->parameterName(version, id);
            // An unnamed id cannot make the round trip, since an empty name looks up as -1.
            if (name.isEmpty())
                continue;
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
            QCOMPARE(int(HbGadgetInterface_::instance()->parameterFromName(version, name)), id);
        }
    }
}

void tst_HbGadgetInterface::parameterKeys()
{
    const QMetaEnum keys = QMetaEnum::fromType<HbGadgetParameters::Flag>();
    // INVALID is among the keys counted, so adding or removing any key changes this number.
    QCOMPARE(keys.keyCount(), 91);
    // valueToKey gives a null pointer for an unknown value; wrapped in a QByteArray, that becomes
    // a failed comparison.
    QCOMPARE(QByteArray(keys.valueToKey(67)), QByteArray("SPEAKRE_DEMO"));
    QCOMPARE(QByteArray(keys.valueToKey(88)), QByteArray("RECORDER_LIVE"));
    QCOMPARE(keys.keyToValue("INVALID"), -1);
}

void tst_HbGadgetInterface::modulesFromNames_data()
{
    QTest::addColumn<QJsonArray>("names");
    QTest::addColumn<int>("expected");

    // Each known name adds its bit, whatever its case: 32 for desk and 131072 for Recorder make
    // 131104.
    QTest::newRow("desk and Recorder") << QJsonArray {"desk", "Recorder"} << (32 | 131072);
    QTest::newRow("unknown skipped") << QJsonArray {"desk", "toaster"} << 32;
    QTest::newRow("NONE adds nothing") << QJsonArray {"NONE"} << 0;
    QTest::newRow("empty") << QJsonArray() << 0;
    // 32 is the desk's bit, but a number in the list is not taken as a mask; only text counts.
    QTest::newRow("not text") << QJsonArray {32, true} << 0;
    QTest::newRow("the Core module's case")
        << QJsonArray {"desk", "Core", "recorder", "speaker", "nothing", "NONE"} << (32 | 512 | 131072 | 2);
    // The 18 names together fill the 18 lowest bits: 0x3ffff is 2 to the power of 18, less 1.
    QTest::newRow("every module")
        << QJsonArray {"AmbientSound", "Speaker", "TemperatureHumidity", "LightLevel", "LCD", "Desk", "USB",
                       "Motion", "Bluetooth", "Core", "NFC", "HardwareTest", "Compass", "RFID", "LED", "DFU",
                       "ResourceFile", "Recorder"}
        << 0x3ffff;
}

void tst_HbGadgetInterface::modulesFromNames()
{
    QFETCH(QJsonArray, names);
    QFETCH(int, expected);
    QCOMPARE(int(HbGadgetModules::fromNames(names)), expected);
}

// Case is ignored. An unknown text must give -1 and not 0, because 0 is a real command,
// authenticate.
void tst_HbGadgetInterface::commandNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("lower case") << "get_parameter" << 1;
    QTest::newRow("upper case") << "GET_PARAMETER" << 1;
    QTest::newRow("mixed case") << "Set_Parameter" << 2;
    QTest::newRow("authenticate") << "authenticate" << 0;
    QTest::newRow("unknown") << "reboot" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_HbGadgetInterface::commandNames()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(HbGadgetCommands::fromName(text)), expected);
}

// Names are given out in lower case, while the event lookup also takes mixed case.
void tst_HbGadgetInterface::messageAndEventNames()
{
    QCOMPARE(HbGadgetCommands::name(HbGadgetCommands::GET_PARAMETER), QStringLiteral("get_parameter"));
    QCOMPARE(HbGadgetMessages::name(HbGadgetMessages::ARGUMENT), QStringLiteral("argument"));
    QCOMPARE(HbGadgetMessages::name(HbGadgetMessages::VALUE), QStringLiteral("value"));
    QCOMPARE(HbGadgetEvents::fromName(QStringLiteral("Parameter_Changed")), HbGadgetEvents::PARAMETER_CHANGED);
    QCOMPARE(HbGadgetEvents::fromName(QStringLiteral("parameter_removed")), HbGadgetEvents::INVALID);
}

QTEST_GUILESS_MAIN(tst_HbGadgetInterface)
#include "tst_HbGadgetInterface.moc"
