// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbSlider.h"
#include "gui/framework/HbSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>

// The combo box, and the wheel rule it shares with the spin box and the slider: in a
// scrolling form the wheel changes a value only while its control has the focus.
class tst_HbComboBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void construction();
    void enabledCustom();
    void wheelOnlyWithFocus_data();
    void wheelOnlyWithFocus();
};

void tst_HbComboBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbComboBox::construction()
{
    HbComboBox box;
    // StrongFocus leaves out focus by wheel. With WheelFocus, turning the wheel over the box would
    // focus it first and so defeat the rule tested below.
    QCOMPARE(box.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(box.property("enabledCustom").toBool(), true);
    QVERIFY(box.isEnabled());
    // Compares the exact class name, since a qobject_cast would accept a subclass as well.
    QCOMPARE(QByteArray(box.itemDelegate()->metaObject()->className()), QByteArray("QStyledItemDelegate"));
    QCOMPARE(HbSpinBox().focusPolicy(), Qt::StrongFocus);
    QCOMPARE(HbSlider().focusPolicy(), Qt::StrongFocus);
    // QSlider on its own starts out vertical, so the horizontal default comes from HbSlider.
    QCOMPARE(HbSlider().orientation(), Qt::Horizontal);
    QCOMPARE(HbSlider(Qt::Vertical, nullptr).orientation(), Qt::Vertical);
}

void tst_HbComboBox::enabledCustom()
{
    HbComboBox box;
    box.setEnabledCustom(false);
    QVERIFY(!box.isEnabled());
    QCOMPARE(box.property("enabledCustom").toBool(), false);
    box.setEnabledCustom(true);
    QVERIFY(box.isEnabled());
    QCOMPARE(box.property("enabledCustom").toBool(), true);
}

namespace {
// Describes one kind of control by two functions, so that a single test body can drive three
// classes that have no common way to read a value. create() returns a widget without a parent,
// which the caller has to place. value() casts without a check and must be given a widget from the
// same Control.
struct Control
{
    std::function<QWidget *()> create;
    std::function<int(QWidget *)> value;
};
} // namespace
// Lets Control travel through the test table in a QVariant. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Control)

void tst_HbComboBox::wheelOnlyWithFocus_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<bool>("focused");

    // Three items with the first one current: one notch down has room to move on to the second.
    const Control combo{[] {
                            auto *box = new HbComboBox;
                            box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
                            return box;
                        },
                        [](QWidget *w) { return static_cast<HbComboBox *>(w)->currentIndex(); }};
    // 5 and, for the slider, 50 lie away from the ends of the range, so a wheel step can change
    // the value.
    const Control spin{[] {
                           auto *box = new HbSpinBox;
                           box->setValue(5);
                           return box;
                       },
                       [](QWidget *w) { return static_cast<HbSpinBox *>(w)->value(); }};
    const Control slider{[] {
                             auto *bar = new HbSlider;
                             bar->setValue(50);
                             return bar;
                         },
                         [](QWidget *w) { return static_cast<HbSlider *>(w)->value(); }};
    for (const bool focused : {false, true}) {
        const char *how = focused ? "focused" : "unfocused";
        QTest::addRow("combo box, %s", how) << combo << focused;
        QTest::addRow("spin box, %s", how) << spin << focused;
        QTest::addRow("slider, %s", how) << slider << focused;
    }
}

void tst_HbComboBox::wheelOnlyWithFocus()
{
    QFETCH(Control, control);
    QFETCH(bool, focused);

    QScrollArea area;
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    // Takes the focus in the unfocused rows, so that the control under test is sure not to have
    // it.
    auto *elsewhere = new QLineEdit;
    column->addWidget(elsewhere);
    QWidget *widget = control.create();
    column->addWidget(widget);
    // Makes the form much taller than the 200 px area. Without it the scroll bar would have no
    // range, and the unfocused rows could not see it move.
    column->addSpacing(2000);
    area.setWidget(form);
    area.resize(300, 200);
    area.show();
    // A widget has the focus only while its window is active.
    QApplication::setActiveWindow(&area);
    QVERIFY(QTest::qWaitForWindowActive(&area));
    (focused ? widget : elsewhere)->setFocus();
    QCOMPARE(widget->hasFocus(), focused);
    const int before = control.value(widget);

    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Only wheel events from the window system travel on to the parents: delivered as one.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() is called directly because sendEvent() would clear the spontaneous mark again.
    qApp->notify(widget, &wheel);

    // The wheel has one effect per row: with the focus the value changes and the area stays at 0,
    // without it the value stays and the area scrolls.
    QCOMPARE(control.value(widget) != before, focused);
    QCOMPARE(area.verticalScrollBar()->value() > 0, !focused);
}

QM_TEST_WIDGETS_MAIN(tst_HbComboBox)
#include "tst_HbComboBox.moc"
