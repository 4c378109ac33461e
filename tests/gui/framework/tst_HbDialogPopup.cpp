// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbDialogPopup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

class tst_HbDialogPopup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void staysOnTopWithoutActivation();
    void contentBelowTheSpacer();
    void goesToTheScreenUnderTheCursor();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbDialogPopup::init()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbDialogPopup::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDialogPopup::staysOnTopWithoutActivation()
{
    HbDialogPopup popup(QStringLiteral("DialogPopup"), true, nullptr);
    QVERIFY(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!popup.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(popup.screenPolicy(), HbDialogScreenPolicy::CURRENT);
    QVERIFY(!popup.findChild<QWidget *>(QStringLiteral("TitleBar"))->isHidden());
    QVERIFY(!popup.findChild<QWidget *>(QStringLiteral("TitleBarText"))->isHidden());
}

void tst_HbDialogPopup::contentBelowTheSpacer()
{
    HbDialogPopup popup(QStringLiteral("DialogPopup"), false, nullptr);
    auto *layout = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("Time for a break"));
    label->setFixedHeight(40);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    popup.setContentLayout(layout);
    popup.show();
    QWidget *content = popup.findChild<QFrame *>(QStringLiteral("Content"));
    QVERIFY(label->parentWidget() != content);   // in the inner frame
    QCOMPARE(label->parentWidget()->mapTo(content, QPoint(0, 0)).y(), 10);

    popup.setSpacerHeight(0);
    content->layout()->activate();
    QCOMPARE(label->parentWidget()->mapTo(content, QPoint(0, 0)).y(), 0);
}

void tst_HbDialogPopup::goesToTheScreenUnderTheCursor()
{
    QCursor::setPos(QPoint(2500, 500));   // on the second screen
    HbDialogPopup popup(QStringLiteral("DialogPopup"), true, nullptr);
    popup.resize(300, 200);
    popup.show();
    QCOMPARE(popup.targetRect(), QGuiApplication::screens().at(1)->availableGeometry());
    QVERIFY(popup.targetRect().contains(popup.frameGeometry()));
    QCursor::setPos(QPoint(100, 100));
}

QM_TEST_WIDGETS_MAIN(tst_HbDialogPopup)
#include "tst_HbDialogPopup.moc"
