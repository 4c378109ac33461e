// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "dv/Exercises.h"
#include "dv/FeatureUpdates.h"
#include "dv/tips/Ergonomic.h"
#include "dv/tips/Family.h"
#include "dv/tips/HealthyLiving.h"
#include "dv/tips/HomeWorking.h"
#include "dv/tips/KeyboardShortcuts.h"
#include "dv/tips/MentalVitality.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Factory = std::function<std::unique_ptr<dv::TranslationData>()>;

template<class Table>
Factory factory()
{
    return [] { return std::make_unique<Table>(); };
}

// The keys "<prefix><number>" for every number from first to last, three digits wide.
QStringList tipKeys(const QString &prefix, int first, int last)
{
    QStringList keys;
    for (int number = first; number <= last; ++number)
        keys.append(prefix + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
    return keys;
}

QStringList exerciseKeys()
{
    QStringList keys;
    const int numbers[] = {1, 2, 4, 5, 9, 10, 11, 13, 14, 15, 17, 18, 21, 22, 24, 36, 37, 38, 41, 42, 43, 54, 57, 59, 60};
    for (const int number : numbers) {
        for (int field = 1; field <= 4; ++field)
            keys.append(QStringLiteral("09%1%2").arg(number, 2, 10, QLatin1Char('0')).arg(field));
    }
    keys << QStringLiteral("09016") << QStringLiteral("09017") << QStringLiteral("09026") << QStringLiteral("09027")
         << QStringLiteral("09046") << QStringLiteral("09047") << QStringLiteral("09057");
    keys.sort();
    return keys;
}
} // namespace

Q_DECLARE_METATYPE(Factory)

class tst_TranslationData : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void tables_data();
    void tables();
    void quotedRows_data();
    void quotedRows();
    void unknownKeysAreEmpty();
    void shortcutTipsCarryKeyGroups();
};

void tst_TranslationData::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_TranslationData::tables_data()
{
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("ergonomic") << factory<dv::tips::Ergonomic>() << "Ergonomic tips" << "Ergonomic Tip"
                               << tipKeys(QStringLiteral("TIP01"), 2, 41);
    QTest::newRow("family") << factory<dv::tips::Family>() << "Family tips" << "Family healthy living tip"
                            << tipKeys(QStringLiteral("TIP02"), 2, 17);
    QTest::newRow("mental vitality") << factory<dv::tips::MentalVitality>() << "Mental Vitality tips"
                                     << "Mental vitality tip" << tipKeys(QStringLiteral("TIP03"), 2, 23);
    QTest::newRow("keyboard shortcuts") << factory<dv::tips::KeyboardShortcuts>() << "Keyboard Shortcuts tips"
                                        << "Learn your keyboard shortcuts" << tipKeys(QStringLiteral("TIP04"), 2, 47);
    QTest::newRow("healthy living") << factory<dv::tips::HealthyLiving>() << "Healthy Living tips"
                                    << "Healthy living tip" << tipKeys(QStringLiteral("TIP05"), 2, 9);
    QTest::newRow("home working") << factory<dv::tips::HomeWorking>() << "Home Working tips" << "Home working tips"
                                  << tipKeys(QStringLiteral("TIP06"), 1, 17);
    QTest::newRow("exercises") << factory<dv::Exercises>() << "Exercises" << QString() << exerciseKeys();
    QTest::newRow("feature updates") << factory<dv::FeatureUpdates>() << "FeatureUpdates" << QString()
                                     << QStringList();
}

void tst_TranslationData::tables()
{
    QFETCH(Factory, create);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QStringList, keys);

    const std::unique_ptr<dv::TranslationData> table = create();
    QCOMPARE(table->name(), name);
    QCOMPARE(table->title(), title);
    QCOMPARE(table->data().keys(), keys);
    QVERIFY(table->parent() == nullptr);
    for (auto it = table->data().cbegin(); it != table->data().cend(); ++it)
        QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
}

void tst_TranslationData::quotedRows_data()
{
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    const Factory exercises = factory<dv::Exercises>();
    QTest::newRow("09012") << exercises << "09012"
                           << "To encourage relaxation of your shoulders. It helps to counter our normal tendency to "
                              "hunch our shoulders when working.";
    QTest::newRow("09013") << exercises << "09013"
                           << "Standing or sitting with your hands dropped loosely at your sides.";
    QTest::newRow("09014") << exercises << "09014"
                           << "Shrug your shoulders up then let them relax down as low as possible.";
    const QStringList names{"01 Shoulder Shrugs",      "02 Shoulder Stretch",     "04 Shoulder Stretch",
                            "05 Shoulder Rolls",       "09 Wrist Turns",          "10 Arm Shakes",
                            "11 Finger Spread",        "13 Hand and Finger Stretch", "14 Head Turns",
                            "15 Neck Side Stretches",  "17 Chin Tucks",           "18 Trapezius Stretch",
                            "21 Forward Lean",         "22 Hands Behind Head",    "24 Stretch and Relax",
                            "36 Shoulder Blade Setting", "37 Head Forward and Turn", "38 Shoulder Capsule Stretch",
                            "41 Arm and Shoulder Stretch", "42 Upper Arm Stretch", "43 Forearm Twists",
                            "54 Sitting Trunk Twists", "57 Trunk Side Stretch",   "59 Leg Stretch",
                            "60 Ankle Pumps"};
    for (const QString &entry : names) {
        const QString key = QStringLiteral("09") + entry.left(2) + QStringLiteral("1");
        QTest::newRow(qPrintable(key)) << exercises << key << entry.mid(3);
    }
    const QStringList extras{"09016 Relaxation", "09017 Forearm", "09026 Stretch", "09027 Neck",
                             "09046 Co-ordination", "09047 Hand", "09057 Eye/Miscellaneous"};
    for (const QString &entry : extras)
        QTest::newRow(qPrintable(entry.left(5))) << exercises << entry.left(5) << entry.mid(6);

    QTest::newRow("TIP01002") << factory<dv::tips::Ergonomic>() << "TIP01002"
                              << "Adjust your chair so that the back has a slight backwards tilt";
    QTest::newRow("TIP02003") << factory<dv::tips::Family>() << "TIP02003"
                              << "Support family members in sports training - join them on runs, cycling or "
                                 "swimming - it can get lonely!";
    QTest::newRow("TIP03002") << factory<dv::tips::MentalVitality>() << "TIP03002"
                              << "Learn to relax - try, yoga, exercise, massage, breathing exercises, meditation, or "
                                 "listening to music.";
    QTest::newRow("TIP05002") << factory<dv::tips::HealthyLiving>() << "TIP05002"
                              << "Use the stairs instead of the lift.";
    QTest::newRow("TIP06001") << factory<dv::tips::HomeWorking>() << "TIP06001"
                              << "Walk up and down the stairs in your house a few times (if you have stairs)";
    const Factory shortcuts = factory<dv::tips::KeyboardShortcuts>();
    QTest::newRow("TIP04002") << shortcuts << "TIP04002" << "Add page break (Microsoft Word) [Ctrl]+[enter]";
    QTest::newRow("TIP04003") << shortcuts << "TIP04003" << "Bold [Ctrl]+[B]";
    QTest::newRow("TIP04028") << shortcuts << "TIP04028" << "Maximize current window  [Alt],[Spacebar],[X]";
    QTest::newRow("TIP04045") << shortcuts << "TIP04045" << "Update all fields [Ctrl]+[A],[F9]";
    QTest::newRow("TIP04047") << shortcuts << "TIP04047" << "Add page break (Microsoft Word) [Ctrl]+[enter]";
}

void tst_TranslationData::quotedRows()
{
    QFETCH(Factory, create);
    QFETCH(QString, key);
    QFETCH(QString, text);

    QCOMPARE(create()->text(key), text);
}

void tst_TranslationData::unknownKeysAreEmpty()
{
    QVERIFY(dv::FeatureUpdates().text(QStringLiteral("TIP01002")).isNull());
    QVERIFY(dv::FeatureUpdates().text(QString()).isEmpty());
    QVERIFY(dv::tips::Ergonomic().text(QStringLiteral("TIP01001")).isEmpty());
    QVERIFY(dv::tips::Ergonomic().text(QStringLiteral("TIP01042")).isEmpty());
    QVERIFY(dv::Exercises().text(QStringLiteral("09015")).isEmpty());   // field 5 exists nowhere
    QVERIFY(dv::Exercises().text(QStringLiteral("09031")).isEmpty());   // no exercise 03
}

void tst_TranslationData::shortcutTipsCarryKeyGroups()
{
    // Every shortcut tip ends in one or more key groups without blanks inside a group.
    const QRegularExpression form(QStringLiteral("^\\S.*\\S\\s+(\\[[^\\]\\s]+\\][+,]?)+$"));
    const dv::tips::KeyboardShortcuts table;
    for (auto it = table.data().cbegin(); it != table.data().cend(); ++it)
        QVERIFY2(form.match(it.value()).hasMatch(), qPrintable(it.value()));
}

QM_TEST_GUILESS_MAIN(tst_TranslationData)
#include "tst_TranslationData.moc"
