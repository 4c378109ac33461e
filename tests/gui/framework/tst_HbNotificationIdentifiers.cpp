// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationPreset.h"
#include "gui/framework/HbNotificationType.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTest>

// Notices are logged and dismissed by their identifiers' key names.
class tst_HbNotificationIdentifiers : public QObject
{
    Q_OBJECT
private slots:
    void keysPrintByName_data();
    void keysPrintByName();
    void extrasCombine();
};

// The numbers are written out on purpose: renumbering an enumerator makes its row fail, which a
// comparison of the enumerator with itself would not.
void tst_HbNotificationIdentifiers::keysPrintByName_data()
{
    QTest::addColumn<QMetaEnum>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("key");

    const QMetaEnum type = QMetaEnum::fromType<HbNotificationType::Flag>();
    QTest::newRow("type, first") << type << int(HbNotificationType::INVALID_VALUE) << QByteArray("INVALID_VALUE");
    QTest::newRow("type, postponed") << type << 1 << QByteArray("BREAK_POSTPONED");
    QTest::newRow("type, module change") << type << 20 << QByteArray("MODULE_ATTRIBUTE_CHANGE");
    QTest::newRow("type, what's-new postponed") << type << 51 << QByteArray("FEATURE_UPDATES_POSTPONED");
    QTest::newRow("type, sync error") << type << 102 << QByteArray("SYNCHRONIZE_ERROR");
    QTest::newRow("type, last") << type << 104 << QByteArray("TESSARON_ERROR");
    // No enumerator has the value 4, so the expected key is empty.
    QTest::newRow("type, gap") << type << 4 << QByteArray();

    const QMetaEnum level = QMetaEnum::fromType<HbNotificationLevel::Flag>();
    QTest::newRow("level, information") << level << 1 << QByteArray("INFORMATION");
    QTest::newRow("level, critical") << level << 3 << QByteArray("CRITICAL");

    // This is taken from the Options flag type, not from a plain enum, so the values are single
    // bits such as 1 and 32.
    const QMetaEnum custom = QMetaEnum::fromType<HbNotificationCustom::Options>();
    QTest::newRow("extra, time-out") << custom << 1 << QByteArray("AUTO_TIMEOUT");
    QTest::newRow("extra, dashboard") << custom << 32 << QByteArray("VIEW_DASHBOARD_BUTTON");

    const QMetaEnum preset = QMetaEnum::fromType<HbNotificationPreset::Flag>();
    QTest::newRow("preset") << preset << 1 << QByteArray("PRESET_1");
}

void tst_HbNotificationIdentifiers::keysPrintByName()
{
    QFETCH(QMetaEnum, enumeration);
    QFETCH(int, value);
    QFETCH(QByteArray, key);

    // valueToKey() returns null for an unknown value. Wrapped in a QByteArray, that equals the
    // empty key of the gap row.
    QCOMPARE(QByteArray(enumeration.valueToKey(value)), key);
}

void tst_HbNotificationIdentifiers::extrasCombine()
{
    const HbNotificationCustom::Options options = HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON;
    // 6 is 2 + 4, so the two extras take one bit each and do not overlap.
    QCOMPARE(options.toInt(), 6);
    // valueToKeys() splits the number into its bits again and joins their names with a bar;
    // valueToKey() handles only a single value.
    QCOMPARE(QMetaEnum::fromType<HbNotificationCustom::Options>().valueToKeys(options.toInt()),
             QByteArray("CLOSE_BUTTON|OK_BUTTON"));
    // This holds only if the type is registered with Qt as a flag and not as an ordinary enum.
    QVERIFY(QMetaEnum::fromType<HbNotificationCustom::Options>().isFlag());
}

QM_TEST_GUILESS_MAIN(tst_HbNotificationIdentifiers)
#include "tst_HbNotificationIdentifiers.moc"
