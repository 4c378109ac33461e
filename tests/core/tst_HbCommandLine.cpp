// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbCommandLine.h"
#include "core/HbGuiApplicationMessage.h"

#include <QMetaEnum>
#include <QTest>

class tst_HbCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void optionTable();
    void everyOptionMatchesItsCode();
    void matchOption_data();
    void matchOption();
};

void tst_HbCommandLine::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbCommandLine::optionTable()
{
    const QMap<int, QString> table = HbCommandLine::optionTable();
    QCOMPARE(table.size(), 27);
    const QMetaEnum codes = QMetaEnum::fromType<HbGuiApplicationMessage::Flag>();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        QVERIFY2(codes.valueToKey(it.key()), qPrintable(it.value()));
        QCOMPARE(it.value(), it.value().toLower());
        QVERIFY(it.value().startsWith(QLatin1Char('-')));
        QVERIFY(!it.value().startsWith(QLatin1String("--")));
    }
    // Codes that are only ever sent have no option.
    for (const int code : {0, 2, 4, 5, 115, 116, 117})
        QVERIFY(!table.contains(code));
    QCOMPARE(table.value(HbGuiApplicationMessage::CLEAR_SYNC_URL), QStringLiteral("-clear-synchronize-url"));
    QCOMPARE(table.value(HbGuiApplicationMessage::RESET_WEEKLYLIMIT), QStringLiteral("-reset-weeklylimit"));
}

void tst_HbCommandLine::everyOptionMatchesItsCode()
{
    const QMap<int, QString> table = HbCommandLine::optionTable();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        QCOMPARE(HbCommandLine::matchOption({QStringLiteral("quillmaren"), it.value()}, table), it.key());
        QCOMPARE(HbCommandLine::matchOption({QStringLiteral("quillmaren"), it.value().toUpper()}, table), it.key());
    }
}

void tst_HbCommandLine::matchOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");

    const QString program = QStringLiteral("/opt/quillmaren/quillmaren");
    QTest::newRow("no argument") << QStringList{program} << 0;
    QTest::newRow("upper case") << QStringList{program, QStringLiteral("-ENABLE")} << 1;
    QTest::newRow("mixed case") << QStringList{program, QStringLiteral("-Enable")} << 1;
    QTest::newRow("first matching argument decides")
        << QStringList{program, QStringLiteral("foo"), QStringLiteral("-sync"), QStringLiteral("-quit")} << 7;
    QTest::newRow("doubled hyphen") << QStringList{program, QStringLiteral("--sync")} << 0;
    QTest::newRow("no hyphen") << QStringList{program, QStringLiteral("sync")} << 0;
    QTest::newRow("appended value") << QStringList{program, QStringLiteral("-sync=1")} << 0;
    QTest::newRow("not trimmed") << QStringList{program, QStringLiteral(" -sync")} << 0;
    QTest::newRow("prefix only") << QStringList{program, QStringLiteral("-remote-desktop")} << 0;
    QTest::newRow("remote desktop on") << QStringList{program, QStringLiteral("-remote-desktop-on")} << 10;
    QTest::newRow("unknown then quit") << QStringList{program, QStringLiteral("-x"), QStringLiteral("-QUIT")} << 8;
}

void tst_HbCommandLine::matchOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);

    QCOMPARE(HbCommandLine::matchOption(arguments, HbCommandLine::optionTable()), code);
}

QM_TEST_GUILESS_MAIN(tst_HbCommandLine)
#include "tst_HbCommandLine.moc"
