// SPDX-License-Identifier: MIT
#include "common/CompleteTheme.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbDialog.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Button = HbMessageBox::Button;

QList<QPushButton *> buttonsOf(const QWidget *box)
{
    return box->findChildren<QPushButton *>();
}

QStringList captionsOf(const QWidget *box)
{
    QStringList captions;
    for (const QPushButton *button : buttonsOf(box))
        captions.append(button->text());
    return captions;
}

QString iconOf(const QWidget *box)
{
    const QList<HbImage *> images = box->findChildren<HbImage *>();
    return images.size() == 1 ? images.constFirst()->objectName() : QStringLiteral("(%1 icons)").arg(images.size());
}

// Runs `step` on the modal box once the blocking helper has opened it.
void whenModal(const std::function<void(QWidget *)> &step)
{
    QTimer::singleShot(0, qApp, [step] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        step(box);
    });
}

void press(QWidget *box, const QString &caption)
{
    for (QPushButton *button : buttonsOf(box)) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button \"%1\"").arg(caption)));
}

} // namespace

class tst_HbMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // First: the captions are process-wide and nothing has filled them yet.
    void noButtonsBeforeInitialization();

    void captionsAfterInitialization_data();
    void captionsAfterInitialization();
    void buttonsInValueOrder_data();
    void buttonsInValueOrder();
    void iconByObjectName_data();
    void iconByObjectName();
    void messageIsPlainText();
    void textKeptOffTheEdges_data();
    void textKeptOffTheEdges();
    void blockingBoxReturnsPressedButton_data();
    void blockingBoxReturnsPressedButton();
    void blockingBoxClosedOtherwiseReturnsZero();
    void nonModalBoxCallsBackOnce();
    void callbackNeedsMessageBox();
};

void tst_HbMessageBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbMessageBox::noButtonsBeforeInitialization()
{
    QVERIFY(HbMessageBox::buttonCaptions().isEmpty());
    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, 1, QStringLiteral("Early"), Button::OK | Button::CANCEL);
    QVERIFY(buttonsOf(box).isEmpty());
}

void tst_HbMessageBox::captionsAfterInitialization_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");

    QTest::newRow("NO_BUTTON") << int(Button::NO_BUTTON) << QString();
    QTest::newRow("OK") << int(Button::OK) << QStringLiteral("OK");
    QTest::newRow("SAVE_ALL") << int(Button::SAVE_ALL) << QStringLiteral("Save all");
    QTest::newRow("NO_TO_ALL") << int(Button::NO_TO_ALL) << QStringLiteral("No to all");
    QTest::newRow("CANCEL") << int(Button::CANCEL) << QStringLiteral("Cancel");
    QTest::newRow("RESTORE_DEFAULTS") << int(Button::RESTORE_DEFAULTS) << QStringLiteral("Restore defaults");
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

void tst_HbMessageBox::buttonsInValueOrder_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("yes and no") << int(Button::NO | Button::YES) << QStringList{"Yes", "No"}
                                << QList<int>{Button::YES, Button::NO};
    QTest::newRow("ok and cancel") << int(Button::CANCEL | Button::OK) << QStringList{"OK", "Cancel"}
                                   << QList<int>{Button::OK, Button::CANCEL};
    QTest::newRow("empty set") << 0 << QStringList{QString()} << QList<int>{0};
    QTest::newRow("unknown bits ignored") << int(0x10000000 | Button::RETRY | 0x3) << QStringList{"Retry"}
                                          << QList<int>{Button::RETRY};
    QTest::newRow("only unknown bits") << 0x10000001 << QStringList{} << QList<int>{};
    QTest::newRow("every button") << 0xFFFFC00
                                  << QStringList{"OK", "Save", "Save all", "Open", "Yes", "Yes to all", "No",
                                                 "No to all", "Abort", "Retry", "Ignore", "Close", "Cancel",
                                                 "Discard", "Help", "Apply", "Reset", "Restore defaults"}
                                  << QList<int>{0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000,
                                                0x20000, 0x40000, 0x80000, 0x100000, 0x200000, 0x400000,
                                                0x800000, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
}

void tst_HbMessageBox::buttonsInValueOrder()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, values);

    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, 4, QStringLiteral("Sure?"), buttons);
    QCOMPARE(captionsOf(box), captions);
    QList<int> shown;
    for (const QPushButton *button : buttonsOf(box)) {
        shown.append(button->property("value").toInt());
        QVERIFY(button->objectName().isEmpty());
    }
    QCOMPARE(shown, values);
}

void tst_HbMessageBox::iconByObjectName_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("name");

    QTest::newRow("information") << 1 << QStringLiteral("ImageIconInformation");
    QTest::newRow("warning") << 2 << QStringLiteral("ImageIconWarning");
    QTest::newRow("critical") << 3 << QStringLiteral("ImageIconCritical");
    QTest::newRow("question") << 4 << QStringLiteral("ImageIconQuestion");
    QTest::newRow("zero") << 0 << QStringLiteral("ImageIconNone");
    QTest::newRow("unknown") << 5 << QStringLiteral("ImageIconNone");
}

void tst_HbMessageBox::iconByObjectName()
{
    QFETCH(int, icon);
    QFETCH(QString, name);

    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, icon, QStringLiteral("Note"), Button::OK);
    QCOMPARE(box->parent(), &parent);
    QCOMPARE(box->objectName(), QStringLiteral("HbMessageBox"));
    QCOMPARE(iconOf(box), name);
}

void tst_HbMessageBox::messageIsPlainText()
{
    // Messages carry server answers and file names: markup must show as it is.
    const QString text = QStringLiteral("<b>Sync failed</b> <a href=\"https://example.com\">details</a>");
    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, 3, text, Button::OK);
    auto *message = box->findChild<QLabel *>(QStringLiteral("LabelMessage"));
    QVERIFY(message);
    QCOMPARE(message->text(), text);
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY(message->wordWrap());
    QCOMPARE(box->accessibleName(), text);
    QVERIFY(box->minimumWidth() >= 400);
    QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_HbMessageBox::textKeptOffTheEdges_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("short") << QStringLiteral("Synchronization complete.");
    // The support prompt of the account screen: long enough to wrap across the box.
    QTest::newRow("wrapping") << QStringLiteral("This will send an email to Quillmaren support with a copy of the "
                                                "application logs to help us diagnose your issue.");
}

void tst_HbMessageBox::textKeptOffTheEdges()
{
    QFETCH(QString, text);

    const test::CompleteTheme theme(QStringLiteral(QM_TEST_COMPLETE_BUNDLE));
    QVERIFY(theme.isLoaded());
    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, 1, text, Button::OK | Button::CANCEL);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto *message = box->findChild<QLabel *>(QStringLiteral("LabelMessage"));
    const auto *icon = box->findChild<HbImage *>(QStringLiteral("ImageIconInformation"));
    QVERIFY(message);
    QVERIFY(icon);
    // The text may fill its label: the label stops as far from the right edge as the icon
    // starts from the left, as the other boxes with an icon and a text keep them.
    const QRect label(message->mapTo(box, QPoint(0, 0)), message->size());
    const QRect picture(icon->mapTo(box, QPoint(0, 0)), icon->size());
    const int left = picture.left();
    const int right = box->width() - 1 - label.right();
    QVERIFY2(left >= 10 && right >= 10 && left == right,
             qPrintable(QStringLiteral("icon %1 px from the left, text %2 px from the right of %3 px")
                            .arg(left)
                            .arg(right)
                            .arg(box->width())));
    QVERIFY(label.top() >= 10);
}

void tst_HbMessageBox::blockingBoxReturnsPressedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("result");

    QTest::newRow("critical") << "critical" << int(Button::OK) << "OK" << "ImageIconCritical" << int(Button::OK);
    QTest::newRow("information") << "information" << int(Button::OK | Button::HELP) << "Help"
                                 << "ImageIconInformation" << int(Button::HELP);
    QTest::newRow("question, yes") << "question" << int(Button::YES | Button::NO) << "Yes"
                                   << "ImageIconQuestion" << int(Button::YES);
    QTest::newRow("question, no") << "question" << int(Button::YES | Button::NO) << "No"
                                  << "ImageIconQuestion" << int(Button::NO);
    QTest::newRow("the empty button") << "question" << 0 << "" << "ImageIconQuestion" << 0;
}

void tst_HbMessageBox::blockingBoxReturnsPressedButton()
{
    QFETCH(QString, kind);
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(QString, icon);
    QFETCH(int, result);

    QWidget parent;
    QString shownIcon;
    whenModal([&](QWidget *box) {
        shownIcon = iconOf(box);
        ::press(box, press);
    });
    const QString text = QStringLiteral("Message");
    int returned = -1;
    if (kind == QLatin1String("critical"))
        returned = HbMessageBox::critical(&parent, text, buttons);
    else if (kind == QLatin1String("information"))
        returned = HbMessageBox::information(&parent, text, buttons);
    else
        returned = HbMessageBox::question(&parent, text, buttons);
    QCOMPARE(returned, result);
    QCOMPARE(shownIcon, icon);
    // The blocking box is gone once it has answered.
    QCOMPARE(parent.findChildren<QWidget *>(QStringLiteral("HbMessageBox")).size(), 0);
}

void tst_HbMessageBox::blockingBoxClosedOtherwiseReturnsZero()
{
    whenModal([](QWidget *box) { box->close(); });
    QCOMPARE(HbMessageBox::question(nullptr, QStringLiteral("Quit?"), Button::YES | Button::NO), 0);
}

void tst_HbMessageBox::nonModalBoxCallsBackOnce()
{
    QWidget parent;
    QWidget *box = HbMessageBox::showNonModal(&parent, 2, QStringLiteral("Later"), Button::OK | Button::CANCEL);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());

    // Callers pair the callback with connectClosed to let the box go: the button first,
    // then one closed.
    QList<int> calls;
    HbMessageBox::connectButtonClicked(box, [&calls](Button::Option button) { calls.append(button); });
    static_cast<HbDialog *>(box)->connectClosed([&calls] { calls.append(-1); });
    press(box, QStringLiteral("Cancel"));
    QCOMPARE(calls, (QList<int>{Button::CANCEL, -1}));
    QVERIFY(box->isHidden());

    // The callback goes with the box.
    QPointer<QWidget> guard(box);
    delete box;
    QVERIFY(guard.isNull());
}

void tst_HbMessageBox::callbackNeedsMessageBox()
{
    QWidget other;
    bool called = false;
    HbMessageBox::connectButtonClicked(&other, [&called](Button::Option) { called = true; });
    HbMessageBox::connectButtonClicked(nullptr, [&called](Button::Option) { called = true; });
    QVERIFY(!called);
}

QM_TEST_WIDGETS_MAIN(tst_HbMessageBox)
#include "tst_HbMessageBox.moc"
