// SPDX-License-Identifier: MIT
// The small sit-stand widgets: exclusive answers, the slider with its recommended span,
// the shaped label, the held button and the desk animation.
#include "common/TemporaryProfile.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"
#include "rvt/gui/widget/Label.h"
#include "rvt/gui/widget/PushButton.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/widget/Slider.h"
#include "rvt/gui/widget/detail/SliderLabel_.h"
#include "rvt/gui/widget/detail/Slider_.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using rvt::gui::widget::DeskMovingAnimation;
using rvt::gui::widget::RadioButtonOptions;
using rvt::gui::widget::Slider;

namespace {

// Finds the button by its place among the children, which is the order of the addOption() calls,
// not by its id. The index must be in range, since at() does not allow for a missing button.
QRadioButton *buttonOf(RadioButtonOptions &options, int index)
{
    return options.findChildren<QRadioButton *>().at(index);
}

// The pointer moves over the widget (mouse tracking: no button held).
void moveTo(QWidget *widget, const QPoint &position)
{
    // The event is sent straight to the widget and handled before the call returns, so the real
    // pointer plays no part and the signals can be checked on the next line.
    QMouseEvent event(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Each test builds its widget on the stack and checks it through signal spies, getters or inner
// widgets found by type. Most widgets are never shown, so their logic must not depend on being
// visible. The theme set up once in initTestCase() is shared by the tests.
class tst_SmallSitStandWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void optionsAnswerOnceForOneChange();
    void optionsWithoutAnswerReadZero();
    void optionsUnknownIdChangesNothing();
    void optionsFirstOfTwoEqualIdsCounts();
    void optionsExtraWidgetJoinsItsAnswer();

    void sliderHighlightStaysInRange_data();
    void sliderHighlightStaysInRange();
    void sliderBandCoversItsValues_data();
    void sliderBandCoversItsValues();
    void sliderForwardsValues();
    void sliderLabelFollowsRange();

    void labelReportsItsShape();
    void labelWithoutShapeIsNeverEntered();
    void pushButtonReportsHolding();

    void animationIsHiddenAtFirst();
    void moveUpTwiceLoadsOnce();
    void collisionKeepsItsAnimation();
    void collisionDirectionChoosesAnimation();

private:
    // Starts as an empty folder, so no override replaces a picture of the theme bundle. It is
    // declared before the manager that was given its path and is therefore removed after it.
    QTemporaryDir m_overrides;
    std::unique_ptr<HbThemeManager_> m_themes;
};

void tst_SmallSitStandWidgets::initTestCase()
{
    // The animations are pictures of the theme bundle.
    m_themes = std::make_unique<HbThemeManager_>(QStringLiteral(QM_CLIENT_THEMES_FOLDER), m_overrides.path());
    // Loaded before the first test, because the animation tests check that the renderer holds a
    // valid picture.
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
}

void tst_SmallSitStandWidgets::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Moving from one answer to another changes two radio buttons, one switched off and one on, yet
// must be reported once with the new id. This holds for setCurrentOption() as well as for a click,
// so two calls and one click make three signals.
void tst_SmallSitStandWidgets::optionsAnswerOnceForOneChange()
{
    RadioButtonOptions options;
    options.addOption(1, QStringLiteral("Electric"));
    options.addOption(2, QStringLiteral("Manual"));
    QSignalSpy changed(&options, &RadioButtonOptions::optionChanged);
    options.setCurrentOption(1);
    options.setCurrentOption(2);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).toUInt(), 2u);
    QCOMPARE(options.currentOption(), 2u);
    QVERIFY(!buttonOf(options, 0)->isChecked());
    buttonOf(options, 0)->click();
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(2).at(0).toUInt(), 1u);
}

// 0 is both the reading for "no answer" and a legal id. Callers that use 0 as an id cannot tell
// the two apart by currentOption(), which is why the button itself is checked at the end.
void tst_SmallSitStandWidgets::optionsWithoutAnswerReadZero()
{
    RadioButtonOptions options;
    options.addOption(0, QStringLiteral("Yes"));
    options.addOption(2, QStringLiteral("No"));
    QCOMPARE(options.currentOption(), 0u);   // nothing checked
    options.setCurrentOption(0);
    QCOMPARE(options.currentOption(), 0u);   // the answer with id 0 reads the same
    QVERIFY(buttonOf(options, 0)->isChecked());
}

void tst_SmallSitStandWidgets::optionsUnknownIdChangesNothing()
{
    RadioButtonOptions options;
    options.addOption(1, QStringLiteral("One"));
    options.addOption(2, QStringLiteral("Two"));
    QSignalSpy changed(&options, &RadioButtonOptions::optionChanged);
    // An id that was not added must leave the group as it was: no signal, and no button checked by
    // accident.
    options.setCurrentOption(7);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(options.currentOption(), 0u);
    QVERIFY(!buttonOf(options, 0)->isChecked());
    QVERIFY(!buttonOf(options, 1)->isChecked());
}

void tst_SmallSitStandWidgets::optionsFirstOfTwoEqualIdsCounts()
{
    RadioButtonOptions options;
    options.addOption(3, QStringLiteral("First"));
    options.addOption(3, QStringLiteral("Second"));
    QCOMPARE(options.findChildren<QRadioButton *>().size(), 2);   // both shown
    options.setCurrentOption(3);
    QVERIFY(buttonOf(options, 0)->isChecked());
    // The buttons exclude each other, so checking the second unchecks the first. The lookup by id
    // stops at the first button, which is why the answer reads 0 although a button with id 3 is
    // checked.
    buttonOf(options, 1)->click();
    QCOMPARE(options.currentOption(), 0u);   // the id names the first, which is no longer checked
}

void tst_SmallSitStandWidgets::optionsExtraWidgetJoinsItsAnswer()
{
    RadioButtonOptions options;
    // Created without a parent. addOption() places it beside its radio button under the same
    // parent, which from then on owns and deletes it.
    auto *combo = new QComboBox;
    options.addOption(0, QStringLiteral("Shortcut"), combo);
    QCOMPARE(combo->parentWidget(), buttonOf(options, 0)->parentWidget());
}

// Each end of the span is limited separately: 0 to 200 in a range of 5 to 60 becomes 5 to 60,
// while 20 to 70 keeps its 20 and loses only the part above 60.
void tst_SmallSitStandWidgets::sliderHighlightStaysInRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("shownLow");
    QTest::addColumn<int>("shownHigh");
    QTest::newRow("inside") << 1 << 99 << 20 << 50 << 20 << 50;
    QTest::newRow("wider than the range") << 5 << 60 << 0 << 200 << 5 << 60;
    QTest::newRow("one end outside") << 5 << 60 << 20 << 70 << 20 << 60;
}

void tst_SmallSitStandWidgets::sliderHighlightStaysInRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, shownLow);
    QFETCH(int, shownHigh);
    Slider slider;
    // The range is set first because the highlight is limited to the range. The limited values are
    // then read from the inner slider, which does the drawing.
    slider.setRange(minimum, maximum);
    slider.setHighlightRange(low, high);
    const auto *inner = slider.findChild<rvt::gui::widget::detail::Slider_ *>();
    QVERIFY(inner);
    QCOMPARE(inner->highlightLow(), shownLow);
    QCOMPARE(inner->highlightHigh(), shownHigh);
}

// In these rows the left edge is the low value's place rounded down, less 1, and the right edge is
// the high value's place rounded up, plus 2. For 20 to 50 at 404 px the places are 78.1 and 201.5,
// which gives 77 and 204.
void tst_SmallSitStandWidgets::sliderBandCoversItsValues_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("left");    // of the band, in the slider's rectangle
    QTest::addColumn<int>("right");
    // The standing share: 50 lies at 201.5 px of the 403 the band is measured in.
    QTest::newRow("share, 404 px") << 404 << 1 << 99 << 20 << 50 << 77 << 204;
    QTest::newRow("changes, 404 px") << 404 << 5 << 60 << 20 << 40 << 108 << 259;
    QTest::newRow("share, 250 px") << 250 << 1 << 99 << 20 << 50 << 47 << 127;
    // With the span equal to the range, the band reaches past both ends of the rectangle, which
    // covers 0 to 298.
    QTest::newRow("whole range") << 300 << 5 << 60 << 5 << 60 << -1 << 301;
}

void tst_SmallSitStandWidgets::sliderBandCoversItsValues()
{
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, left);
    QFETCH(int, right);
    using rvt::gui::widget::detail::Slider_;
    // The band is measured in a rectangle one pixel smaller than the widget, so a slider 404 px
    // wide has 403 px for its range.
    const QRect rect = QRect(0, 0, width, 30).adjusted(0, 0, -1, -1);
    const QRect band = Slider_::spanRect(rect, minimum, maximum, low, high);
    QCOMPARE(band.left(), left);
    QCOMPARE(band.right(), right);

    // As painted: the band runs from the low value's place to the high value's, no further.
    Slider_ slider;
    slider.setRange(minimum, maximum);
    slider.setHighlight(low, high);
    // A strong colour that the rest of the slider is not expected to use, so that comparing single
    // pixels tells the band from everything else.
    slider.setHighlightColor(QColor(255, 0, 255));
    slider.setFixedSize(width, 30);
    const QImage picture = slider.grab().toImage();
    // Worked out here again instead of taken from spanRect(), so the painted picture is checked
    // against the values and not against the function under test. For 20 to 50 at 404 px this
    // gives 78 and 201.
    const double scale = double(rect.width()) / (maximum - minimum);
    const int lowAt = int((low - minimum) * scale);
    const int highAt = int((high - minimum) * scale);
    const int row = 6;   // under the band's top edge, clear of the groove
    const auto banded = [&picture](int x) { return picture.pixelColor(x, row) == QColor(255, 0, 255); };
    // Probing 8 px to either side of each end allows for the band's small overhang and its edges.
    // In the first row, 86 and 193 must be coloured, 70 and 209 must not.
    QVERIFY(banded(lowAt + 8));
    QVERIFY(banded(highAt - 8));
    // For the whole range the outer probes would fall outside the picture, at about 307 and at -8,
    // so they are left out there.
    if (highAt + 8 < width)
        QVERIFY2(!banded(highAt + 8), qPrintable(QString::number(highAt + 8)));
    if (lowAt - 8 >= 0)
        QVERIFY2(!banded(lowAt - 8), qPrintable(QString::number(lowAt - 8)));
}

void tst_SmallSitStandWidgets::sliderForwardsValues()
{
    Slider slider;
    slider.setRange(5, 60);
    // The spy starts after setRange(), because a new range can itself move the value and would add
    // a signal.
    QSignalSpy changed(&slider, &Slider::valueChanged);
    slider.setValue(24);
    QCOMPARE(slider.value(), 24);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 24);
    slider.setValue(100);   // clamped by the range
    QCOMPARE(slider.value(), 60);
    // The colour is checked through the getter and through the property name, since both must lead
    // to the same value.
    slider.setHighlightColor(QColor(Qt::red));
    QCOMPARE(slider.highlightColor(), QColor(Qt::red));
    QCOMPARE(slider.property("highlightColor").value<QColor>(), QColor(Qt::red));
}

void tst_SmallSitStandWidgets::sliderLabelFollowsRange()
{
    Slider slider;
    slider.setRange(1, 99);
    slider.setHighlightRange(20, 50);
    slider.setLabelText(QStringLiteral("recommended"));
    slider.setMinimumText(QStringLiteral("less"));
    slider.setMaximumText(QStringLiteral("more"));
    // The label is a separate widget from the slider that draws the span, so both have to be laid
    // out together before the picture is taken. The last check proves no more than that painting
    // them gives a picture.
    const auto *label = slider.findChild<rvt::gui::widget::detail::SliderLabel_ *>(QStringLiteral("SliderLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("recommended"));
    QCOMPARE(slider.findChild<QLabel *>(QStringLiteral("LabelMinimum"))->text(), QStringLiteral("less"));
    QCOMPARE(slider.findChild<QLabel *>(QStringLiteral("LabelMaximum"))->text(), QStringLiteral("more"));
    // Drawn where the slider draws its span.
    slider.resize(400, 60);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QVERIFY(!slider.grab().isNull());
}

void tst_SmallSitStandWidgets::labelReportsItsShape()
{
    rvt::gui::widget::Label label(QStringLiteral("Hotkey"), nullptr);
    label.resize(20, 10);
    // Same size as the label, so the points used below map directly to its pixels: columns 0 to 9
    // are black and outside the shape, 10 to 19 are white and inside.
    QImage shape(20, 10, QImage::Format_RGB32);
    shape.fill(Qt::black);
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            shape.setPixel(x, y, qRgb(255, 255, 255));
    label.setHitTestImage(shape);
    QSignalSpy entered(&label, &rvt::gui::widget::Label::enter);
    QSignalSpy left(&label, &rvt::gui::widget::Label::leave);
    QSignalSpy clicked(&label, &rvt::gui::widget::Label::clicked);
    QSignalSpy released(&label, &rvt::gui::widget::Label::mouseReleased);
    moveTo(&label, QPoint(2, 5));
    moveTo(&label, QPoint(12, 5));
    // The second point inside the shape must not report another enter; only crossing the border
    // counts.
    moveTo(&label, QPoint(15, 5));
    QCOMPARE(entered.size(), 1);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(15, 5));
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    QCOMPARE(clicked.size(), 1);   // outside the shape
    // Releases are reported for the whole widget, so both clicks count here, while clicked()
    // counted just the one inside the shape.
    QCOMPARE(released.size(), 2);
    moveTo(&label, QPoint(3, 5));
    QCOMPARE(left.size(), 1);
}

// Without a hit-test image no point counts as inside, so enter and clicked stay silent even for a
// click in the middle. The plain press is still reported, because it does not depend on the shape.
void tst_SmallSitStandWidgets::labelWithoutShapeIsNeverEntered()
{
    rvt::gui::widget::Label label(nullptr);
    label.resize(20, 10);
    QSignalSpy entered(&label, &rvt::gui::widget::Label::enter);
    QSignalSpy clicked(&label, &rvt::gui::widget::Label::clicked);
    QSignalSpy pressed(&label, &rvt::gui::widget::Label::mousePressed);
    moveTo(&label, QPoint(5, 5));
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(entered.size(), 0);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(pressed.size(), 1);
}

void tst_SmallSitStandWidgets::pushButtonReportsHolding()
{
    rvt::gui::widget::PushButton button;
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QSignalSpy pressed(&button, &rvt::gui::widget::PushButton::mousePressed);
    QSignalSpy released(&button, &rvt::gui::widget::PushButton::mouseReleased);
    // The press must be reported while the button is still down, not on the completed click, so
    // that an action can last exactly as long as the button is held.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(released.size(), 0);
    QVERIFY(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(released.size(), 1);
}

void tst_SmallSitStandWidgets::animationIsHiddenAtFirst()
{
    DeskMovingAnimation animation(nullptr, 120, 80);
    auto *picture = animation.findChild<HbImage *>();
    QVERIFY(picture);
    // isHidden() is used because the parent is not shown: isVisible() would be false in any case
    // and prove nothing.
    QVERIFY(picture->isHidden());
    QCOMPARE(picture->maximumWidth(), 120);
    QCOMPARE(picture->maximumHeight(), 80);
    QCOMPARE(picture->renderer()->framesPerSecond(), 4);
    QCOMPARE(animation.objectName(), QStringLiteral("SitStandDeskMovingAnimation"));
}

void tst_SmallSitStandWidgets::moveUpTwiceLoadsOnce()
{
    DeskMovingAnimation animation(nullptr);
    auto *picture = animation.findChild<HbImage *>();
    // A QSvgRenderer emits repaintNeeded on each load, so the count stands in for the number of
    // loads. It also emits it for animation frames, so the test compares counts without running an
    // event loop in between.
    QSignalSpy loads(picture->renderer(), &QSvgRenderer::repaintNeeded);
    animation.showMoveUp();
    QVERIFY(animation.isShowing());
    QVERIFY(picture->renderer()->isValid());
    const int first = loads.size();
    QVERIFY(first > 0);
    // Repeating the same direction must keep the running animation. Loading it again would start
    // it from its first frame.
    animation.showMoveUp();
    QCOMPARE(loads.size(), first);
    // Hiding also forgets which animation was on, so the same direction loads again afterwards
    // instead of being taken for a repeat.
    animation.hideAnimation();
    QVERIFY(!animation.isShowing());
    animation.showMoveUp();
    QVERIFY(loads.size() > first);
    QVERIFY(animation.isShowing());
    animation.showMoveDown();
    QCOMPARE(animation.animationId(), 1);
}

// While a collision is on show, a second one does not replace it, even from the other direction: 3
// stays until the animation is hidden, and then the upward collision gives 2.
void tst_SmallSitStandWidgets::collisionKeepsItsAnimation()
{
    DeskMovingAnimation animation(nullptr);
    animation.showCollision(desk::HbCollision::GOING_DOWN);
    QCOMPARE(animation.animationId(), 3);
    animation.showCollision(desk::HbCollision::GOING_UP);
    QCOMPARE(animation.animationId(), 3);   // the collision on show stays
    animation.hideAnimation();
    animation.showCollision(desk::HbCollision::GOING_UP);
    QCOMPARE(animation.animationId(), 2);
}

void tst_SmallSitStandWidgets::collisionDirectionChoosesAnimation()
{
    DeskMovingAnimation animation(nullptr);
    animation.showCollision(desk::HbCollision::NONE);   // any direction but down: the upward one
    QCOMPARE(animation.animationId(), 2);
    // Unlike a second collision, a movement does replace a collision, here 2 by 1. The next
    // collision then replaces the movement, which gives 3.
    animation.showMoveDown();
    QCOMPARE(animation.animationId(), 1);
    animation.showCollision(desk::HbCollision::GOING_DOWN);
    QCOMPARE(animation.animationId(), 3);
}

QM_TEST_WIDGETS_MAIN(tst_SmallSitStandWidgets)
#include "tst_SmallSitStandWidgets.moc"
