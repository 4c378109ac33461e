// SPDX-License-Identifier: MIT
// The mouse wheel over a scrolled screen of the main window, on an X server of the test's
// own with openbox: the wheel turned by xdotool reaches the client as a user's would. Over
// a spin box, slider or combo box without the focus it scrolls the page and leaves the
// value; with the focus it changes the value, but not when the control only passes under
// the pointer while the wheel scrolls the page.
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbSlider.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/Screen.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A settings page taller than its window, its controls half-way down.
class TallScreen : public gui::widget::Screen
{
public:
    TallScreen()
        : Screen(QStringLiteral("ScreenTall"), QStringLiteral("Tall"), true, true, nullptr)
    {
        auto *layout = HbWidgetFactory::createVBoxLayout(0);
        layout->addSpacing(500);
        spin = HbWidgetFactory::createSpinBox(QStringLiteral("Spin"), 50, content());
        spin->setRange(0, 100);
        layout->addWidget(spin);
        slider = HbWidgetFactory::createSlider(QStringLiteral("Slider"), content());
        slider->setRange(0, 100);
        slider->setValue(50);
        layout->addWidget(slider);
        combo = HbWidgetFactory::createComboBox(QStringLiteral("Combo"),
                                                {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")},
                                                content());
        combo->setCurrentIndex(1);
        layout->addWidget(combo);
        layout->addSpacing(1500);
        setContentLayout(layout);
    }

    QScrollBar *scrollBar() const { return findChild<QScrollArea *>()->verticalScrollBar(); }

    HbSpinBox *spin = nullptr;
    HbSlider *slider = nullptr;
    HbComboBox *combo = nullptr;
};

int valueOf(QWidget *control)
{
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        return slider->value();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex();
    return -1;
}

} // namespace

class tst_ScreenWheelX11 : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void wheelOverControl_data();
    void wheelOverControl();
    void controlPassingUnderThePointer_data();
    void controlPassingUnderThePointer();

private:
    // The screen shown, the control with or without the focus, and the pointer at the given
    // height of the view, over the control's middle.
    QWidget *prepare(TallScreen &screen, const QString &control, bool focused, int scrolledTo, int pointerY);
};

void tst_ScreenWheelX11::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

QWidget *tst_ScreenWheelX11::prepare(TallScreen &screen, const QString &control, bool focused, int scrolledTo,
                                     int pointerY)
{
    screen.resize(400, 300);
    screen.move(100, 100);
    screen.show();
    if (!QTest::qWaitForWindowActive(&screen))
        return nullptr;
    QWidget *target = screen.findChild<QWidget *>(control);
    QScrollBar *bar = screen.scrollBar();
    bar->setValue(scrolledTo);
    if (focused)
        target->setFocus(Qt::OtherFocusReason);
    else
        screen.setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([&] { return bar->value() == scrolledTo && target->hasFocus() == focused; }))
        return nullptr;
    QWidget *view = screen.findChild<QScrollArea *>()->viewport();
    const QPoint over = view->mapToGlobal(QPoint(target->mapTo(view, target->rect().center()).x(), pointerY));
    if (!xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())})
        || !QTest::qWaitFor([&] { return QCursor::pos() == over; }))
        return nullptr;
    QTest::qWait(600);   // well after any earlier turn of the wheel
    return target;
}

void tst_ScreenWheelX11::wheelOverControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("focused");
    for (const char *control : {"Spin", "Slider", "Combo"}) {
        QTest::addRow("%s, no focus", control) << QString::fromLatin1(control) << false;
        QTest::addRow("%s, focus", control) << QString::fromLatin1(control) << true;
    }
}

void tst_ScreenWheelX11::wheelOverControl()
{
    QFETCH(QString, control);
    QFETCH(bool, focused);

    TallScreen screen;
    QWidget *target = prepare(screen, control, focused, 400, 0);
    QVERIFY(target);
    // The control in the middle of the view, the pointer on it.
    QScrollBar *bar = screen.scrollBar();
    QWidget *view = screen.findChild<QScrollArea *>()->viewport();
    const QPoint middle = target->mapTo(view, target->rect().center());
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(view->mapToGlobal(middle).x()),
                     QString::number(view->mapToGlobal(middle).y())}));
    QTRY_COMPARE(QCursor::pos(), view->mapToGlobal(middle));
    const int before = valueOf(target);
    const int scrolled = bar->value();

    // One notch down.
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    if (focused) {
        QTRY_VERIFY2(valueOf(target) != before, qPrintable(QString::number(valueOf(target))));
        QCOMPARE(bar->value(), scrolled);
    } else {
        QTRY_VERIFY2(bar->value() > scrolled, qPrintable(QString::number(bar->value())));
        QCOMPARE(valueOf(target), before);
    }
}

void tst_ScreenWheelX11::controlPassingUnderThePointer_data()
{
    QTest::addColumn<QString>("control");
    for (const char *control : {"Spin", "Slider", "Combo"})
        QTest::newRow(control) << QString::fromLatin1(control);
}

void tst_ScreenWheelX11::controlPassingUnderThePointer()
{
    QFETCH(QString, control);

    // The focused control below the view; the pointer rests in the view's middle while the
    // page scrolls, and the control passes under it.
    TallScreen screen;
    // 15 px a notch: the control comes to rest under the pointer on the way.
    screen.scrollBar()->setSingleStep(5);
    QWidget *target = prepare(screen, control, true, 250, 150);
    QVERIFY(target);
    QWidget *view = screen.findChild<QScrollArea *>()->viewport();
    QVERIFY(target->mapTo(view, QPoint()).y() > 150);
    const int before = valueOf(target);
    QScrollBar *bar = screen.scrollBar();
    const int passed = target->mapTo(screen.findChild<QScrollArea *>()->widget(), QPoint()).y() + target->height();
    // A steady turn of the wheel: 24 notches 60 ms apart, timed by the X server.
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("24"), QStringLiteral("--delay"),
                     QStringLiteral("60"), QStringLiteral("5")}));
    QTRY_VERIFY2(bar->value() > passed, qPrintable(QStringLiteral("%1 of %2").arg(bar->value()).arg(passed)));
    QCOMPARE(valueOf(target), before);
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_ScreenWheelX11)
#include "tst_ScreenWheelX11.moc"
