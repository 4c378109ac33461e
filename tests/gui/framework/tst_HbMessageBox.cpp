// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbMessageBox.h"

#include <QApplication>
#include <QTest>

class tst_HbMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void noCaptionsBeforeInitialization();
    void captionsAfterInitialization_data();
    void captionsAfterInitialization();
};

void tst_HbMessageBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbMessageBox::noCaptionsBeforeInitialization()
{
    QVERIFY(HbMessageBox::buttonCaptions().isEmpty());
}

void tst_HbMessageBox::captionsAfterInitialization_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");

    QTest::newRow("NO_BUTTON") << int(HbMessageBox::Button::NO_BUTTON) << QString();
    QTest::newRow("OK") << int(HbMessageBox::Button::OK) << QStringLiteral("OK");
    QTest::newRow("SAVE_ALL") << int(HbMessageBox::Button::SAVE_ALL) << QStringLiteral("Save all");
    QTest::newRow("NO_TO_ALL") << int(HbMessageBox::Button::NO_TO_ALL) << QStringLiteral("No to all");
    QTest::newRow("CANCEL") << int(HbMessageBox::Button::CANCEL) << QStringLiteral("Cancel");
    QTest::newRow("RESTORE_DEFAULTS") << int(HbMessageBox::Button::RESTORE_DEFAULTS)
                                      << QStringLiteral("Restore defaults");
}

void tst_HbMessageBox::captionsAfterInitialization()
{
    QFETCH(int, button);
    QFETCH(QString, caption);

    HbMessageBox::initializeButtonCaptions();
    const QMap<int, QString> captions = HbMessageBox::buttonCaptions();
    QCOMPARE(captions.size(), 19);
    QVERIFY(captions.contains(button));
    QCOMPARE(captions.value(button), caption);
}

QM_TEST_WIDGETS_MAIN(tst_HbMessageBox)
#include "tst_HbMessageBox.moc"
