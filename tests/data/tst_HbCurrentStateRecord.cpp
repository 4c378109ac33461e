// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "data/HbCurrentStateRecord.h"
#include "data/settings/HbCurrentState.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Checks one record type on its own, with no database behind it: what a written value reads back
// as, and when the timeout signal fires. Each row of values() goes through the typed setters first
// and then through the Qt properties "Id" and "Value", and both ways have to give the same result.
// expiry() moves time with the manual clock that initTestCase() creates, so it does not wait for
// real milliseconds.
class tst_HbCurrentStateRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void values_data();
    void values();
    void expiry();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbCurrentStateRecord::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbCurrentStateRecord::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbCurrentStateRecord::values_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");

    // Rows with this id expect a closing slash to be added unless the text is empty or already
    // ends in a slash or backslash. The same address under UPDATE_URL comes back unchanged, so the
    // rule depends on the id and not on the text.
    const int server = HbCurrentState::SERVER_URL;
    QTest::newRow("server address gains a slash")
        << server << QVariant(QStringLiteral("https://cloud.example/api"))
        << QVariant(QStringLiteral("https://cloud.example/api/"));
    QTest::newRow("server address with slash kept") << server << QVariant(QStringLiteral("https://cloud.example/"))
                                                    << QVariant(QStringLiteral("https://cloud.example/"));
    QTest::newRow("server address with backslash kept") << server << QVariant(QStringLiteral("\\\\host\\share\\"))
                                                        << QVariant(QStringLiteral("\\\\host\\share\\"));
    QTest::newRow("server address empty") << server << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
    QTest::newRow("server address none") << server << QVariant() << QVariant(QStringLiteral(""));
    QTest::newRow("other address untouched") << int(HbCurrentState::UPDATE_URL)
                                             << QVariant(QStringLiteral("https://cloud.example/api"))
                                             << QVariant(QStringLiteral("https://cloud.example/api"));
    QTest::newRow("bytes untouched") << int(HbCurrentState::STATE_MACHINES_DATA) << QVariant(QByteArray("{}"))
                                     << QVariant(QByteArray("{}"));
}

void tst_HbCurrentStateRecord::values()
{
    QFETCH(int, id);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);

    HbCurrentStateRecord record;
    record.setId(id);
    record.setValue(written);
    QCOMPARE(record.value(), read);
    // Equal values do not settle the stored form, because a null QString compares equal to an
    // empty one. Type and null state are therefore checked apart: an invalid QVariant written as
    // server address must read back as a real, empty text.
    QCOMPARE(record.value().typeId(), read.typeId());
    if (read.typeId() == QMetaType::QString)
        QVERIFY(!record.value().toString().isNull());

    // As the table mapping writes a row: Id before Value.
    HbCurrentStateRecord loaded;
    loaded.setProperty("Id", id);
    loaded.setProperty("Value", written);
    QCOMPARE(loaded.property("Value"), read);
}

void tst_HbCurrentStateRecord::expiry()
{
    HbCurrentStateRecord record;
    record.setId(HbCurrentState::ENABLED);
    QSignalSpy spy(&record, &HbCurrentStateRecord::recordTimeout);
    record.restartTimeout();
    // The limit is 7500 ms. The restart after 7499 ms has to drop the time already counted: 14998
    // ms have passed at the second check and the signal is still silent, then one more millisecond
    // completes 7500 since the restart.
    m_clock->advance(7499);
    QCOMPARE(spy.count(), 0);
    record.restartTimeout();
    m_clock->advance(7499);
    QCOMPARE(spy.count(), 0);
    m_clock->advance(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), int(HbCurrentState::ENABLED));
}

QM_TEST_GUILESS_MAIN(tst_HbCurrentStateRecord)
#include "tst_HbCurrentStateRecord.moc"
