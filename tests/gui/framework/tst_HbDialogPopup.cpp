// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "dv/tips/Ergonomic.h"
#include "dv/tips/Family.h"
#include "dv/tips/HealthyLiving.h"
#include "dv/tips/HomeWorking.h"
#include "dv/tips/KeyboardShortcuts.h"
#include "dv/tips/MentalVitality.h"
#include "gui/framework/HbDialogPopup.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMetaEnum>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Table = std::function<dv::TranslationData *()>;

// The longest text of the table.
QString longest(const dv::TranslationData &table)
{
    QString found;
    for (const QString &text : table.data()) {
        if (text.size() > found.size())
            found = text;
    }
    return found;
}
} // namespace

Q_DECLARE_METATYPE(Table)

class tst_HbDialogPopup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void staysOnTopWithoutActivation();
    void contentBelowTheSpacer();
    void goesToTheScreenUnderTheCursor();
    void wrappedTextGetsItsHeight_data();
    void wrappedTextGetsItsHeight();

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

void tst_HbDialogPopup::wrappedTextGetsItsHeight_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<Table>("table");

    const QList<std::pair<const char *, Table>> tables = {
        {"ergonomic", [] { return new dv::tips::Ergonomic; }},
        {"shortcuts", [] { return new dv::tips::KeyboardShortcuts; }},
        {"healthy living", [] { return new dv::tips::HealthyLiving; }},
        {"mental vitality", [] { return new dv::tips::MentalVitality; }},
        {"family", [] { return new dv::tips::Family; }},
        {"home working", [] { return new dv::tips::HomeWorking; }},
    };
    const QMetaEnum themes = QMetaEnum::fromType<HbTheme::Flag>();
    for (const int theme : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::DARK_HIGH_CONTRAST, HbTheme::LIGHT_HIGH_CONTRAST}) {
        const QByteArray key = QByteArray(themes.valueToKey(theme)).toLower();
        for (const auto &[name, table] : tables)
            QTest::addRow("%s, longest %s tip", key.constData(), name) << theme << table;
    }
}

// A pop-up of fixed width, laid out as the micro-break's tips are (a heading, then the tip in a
// row, 20 px in from both sides, a button below), asked to fit its content: the tip's label gets
// the height its text needs at the width it has, inside the pop-up.
void tst_HbDialogPopup::wrappedTextGetsItsHeight()
{
    QFETCH(int, theme);
    QFETCH(Table, table);

    HbThemeManager_ themes(QStringLiteral(QM_CLIENT_THEMES_FOLDER), QStringLiteral(QM_CLIENT_THEMES_FOLDER));
    QVERIFY(themes.setTheme(theme));
    const std::unique_ptr<dv::TranslationData> tips(table());
    const QString text = longest(*tips);
    QVERIFY(!text.isEmpty());

    HbDialogPopup popup(QStringLiteral("DialogMicropause"), true, nullptr);
    popup.setFixedWidth(320);
    QFrame *frame = HbWidgetFactory::createFrameUnnamed(&popup);
    frame->setContentsMargins(20, 0, 20, 0);
    QWidget *row = HbWidgetFactory::createWidgetUnnamed(frame);
    HbLabelText *label = HbWidgetFactory::createLabelText(QStringLiteral("LabelTip"), text, row);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QHBoxLayout *rowLayout = HbWidgetFactory::createHBoxLayout(0);
    rowLayout->addSpacing(10);
    rowLayout->addWidget(label, 1);
    row->setLayout(rowLayout);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(HbWidgetFactory::createLabelTextUnnamed(tips->title(), frame));
    column->addWidget(row);
    column->addStretch();
    frame->setLayout(column);
    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    content->addWidget(frame, 1);
    popup.setContentLayout(content);
    popup.addButtonBoxWidget(new QPushButton(QStringLiteral("Ignore")));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    popup.requestAdjustSize();
    m_clock->advance(1);   // the queued adjustment
    QCoreApplication::processEvents();
    const QRect inPopup(label->mapTo(&popup, QPoint(0, 0)), label->size());
    const QString where = QStringLiteral("label %1 x %2 at (%3, %4) needs %5 high; pop-up %6 x %7")
                              .arg(label->width())
                              .arg(label->height())
                              .arg(inPopup.x())
                              .arg(inPopup.y())
                              .arg(label->heightForWidth(label->width()))
                              .arg(popup.width())
                              .arg(popup.height());
    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(where));
    QVERIFY2(popup.rect().contains(inPopup), qPrintable(where));
}

QM_TEST_WIDGETS_MAIN(tst_HbDialogPopup)
#include "tst_HbDialogPopup.moc"
