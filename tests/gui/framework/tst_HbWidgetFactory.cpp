// SPDX-License-Identifier: MIT
#include "SettingStore.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbAspectRatioImage.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbCard.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelHeading.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSettingCheckBox.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbSettingOptionsBox.h"
#include "gui/framework/HbSettingSpinBox.h"
#include "gui/framework/HbSlider.h"
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbToggleButton.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace HbWidgetFactory;

namespace {
// Calls the creator functions of HbWidgetFactory and checks what they return: class, name, parent,
// texts, actions, bound settings and layout geometry. Two tests are driven by tables: a data
// function stores Creator lambdas as rows, and the test calls the fetched one with a fresh parent
// that owns the result. Tests of actions register the action before creating its button, then
// advance a manual clock instead of waiting. Tests that need a particular setting store its value
// and policy before creating the control bound to it.
constexpr int kActionId = 31;
using Creator = std::function<QWidget *(QWidget *parent)>;
} // namespace
// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so the std::function
// type has to be declared to it. The macro must stand at global scope, hence after the namespace
// is closed.
Q_DECLARE_METATYPE(Creator)

class tst_HbWidgetFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // QtTest pairs the two slots by name: it runs widgets_data() first, then widgets() once for
    // each row. Renaming one without the other breaks the pairing.
    void widgets_data();
    void widgets();
    void framesAreSkippedByTab();
    void nameOnlyWhenGiven();
    void texts();
    void labelsArePlainText_data();
    void labelsArePlainText();
    void actionButtons();
    void settingControlsAreBound();
    void layouts();
    void nestedLayoutsAddNoSpace();
    void positionRow();
    void positionRowStoresTheChoice();
    void notificationPositionOffersItsSix();

private:
    // Made once for the whole run and not reset between tests, so time advanced in one test stays
    // advanced in the next. Tests should therefore rely on steps relative to the current time.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbWidgetFactory::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbWidgetFactory::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Every widget creator: its class, the object name it gives, and no focus for plain
// frames and widgets.
void tst_HbWidgetFactory::widgets_data()
{
    // The rows are used after this function has returned, so the lambdas capture their strings by
    // value. Captured references would dangle by the time widgets() calls them.
    QTest::addColumn<Creator>("create");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("name");

    const QString n = QStringLiteral("Name");
    const QString t = QStringLiteral("text");
    // Expected object name for the creators that take no name argument.
    const QString none;
    // One setting serves all the setting controls below, because these rows check only class, name
    // and parent. Values and limits are checked in settingControlsAreBound().
    const int setting = HbSetting::EXERCISE_DISPLAY_COUNT;
    QTest::newRow("createWidget") << Creator([n](QWidget *p) { return createWidget(n, p); }) << QByteArray("QWidget")
                                  << n;
    QTest::newRow("createWidgetUnnamed") << Creator([](QWidget *p) { return createWidgetUnnamed(p); })
                                         << QByteArray("QWidget") << none;
    QTest::newRow("createFrame") << Creator([n](QWidget *p) { return createFrame(n, p); }) << QByteArray("QFrame")
                                 << n;
    QTest::newRow("createFrameUnnamed") << Creator([](QWidget *p) { return createFrameUnnamed(p); })
                                        << QByteArray("QFrame") << none;
    QTest::newRow("createLabel") << Creator([n, t](QWidget *p) { return createLabel(n, t, p); })
                                 << QByteArray("QLabel") << n;
    QTest::newRow("createLabelUnnamed") << Creator([t](QWidget *p) { return createLabelUnnamed(t, p); })
                                        << QByteArray("QLabel") << none;
    QTest::newRow("createEmptyLabel") << Creator([](QWidget *p) { return createEmptyLabel(p); })
                                      << QByteArray("QLabel") << none;
    QTest::newRow("createLabelHeadingUnnamed")
        << Creator([t](QWidget *p) { return createLabelHeadingUnnamed(t, p); }) << QByteArray("HbLabelHeading") << none;
    QTest::newRow("createLabelTitle") << Creator([n, t](QWidget *p) { return createLabelTitle(n, t, p); })
                                      << QByteArray("HbLabelTitle") << n;
    QTest::newRow("createLabelTitleUnnamed") << Creator([t](QWidget *p) { return createLabelTitleUnnamed(t, p); })
                                             << QByteArray("HbLabelTitle") << none;
    QTest::newRow("createLabelSubTitle") << Creator([n, t](QWidget *p) { return createLabelSubTitle(n, t, p); })
                                         << QByteArray("HbLabelSubTitle") << n;
    QTest::newRow("createLabelSubTitleUnnamed")
        << Creator([t](QWidget *p) { return createLabelSubTitleUnnamed(t, p); }) << QByteArray("HbLabelSubTitle")
        << none;
    QTest::newRow("createEmptyLabelSubTitle") << Creator([](QWidget *p) { return createEmptyLabelSubTitle(p); })
                                              << QByteArray("HbLabelSubTitle") << none;
    QTest::newRow("createLabelText") << Creator([n, t](QWidget *p) { return createLabelText(n, t, p); })
                                     << QByteArray("HbLabelText") << n;
    QTest::newRow("createLabelTextUnnamed") << Creator([t](QWidget *p) { return createLabelTextUnnamed(t, p); })
                                            << QByteArray("HbLabelText") << none;
    QTest::newRow("createEmptyLabelText") << Creator([](QWidget *p) { return createEmptyLabelText(p); })
                                          << QByteArray("HbLabelText") << none;
    // The two arguments are label text and value, not an object name, so the expected name is
    // empty. Passing the same text twice is enough here because widgets() does not look at it.
    QTest::newRow("createLabelTextValue") << Creator([t](QWidget *p) { return createLabelTextValue(t, t, p); })
                                          << QByteArray("HbLabelTextValue") << none;
    // This gives the same class as the row above; what sets it apart is the HbLabelLink inside it,
    // which texts() looks for.
    QTest::newRow("createLabelTextLinkValue")
        << Creator([t](QWidget *p) { return createLabelTextLinkValue(t, t, p); }) << QByteArray("HbLabelTextValue")
        << none;
    QTest::newRow("createLabelLink") << Creator([t](QWidget *p) { return createLabelLink(t, t, p); })
                                     << QByteArray("HbLabelLink") << none;
    QTest::newRow("createLabelRich") << Creator([t](QWidget *p) { return createLabelRich(t, p); })
                                     << QByteArray("HbLabelRich") << none;
    QTest::newRow("createEmptyLabelRich") << Creator([](QWidget *p) { return createEmptyLabelRich(p); })
                                          << QByteArray("HbLabelRich") << none;
    QTest::newRow("createImage") << Creator([n](QWidget *p) { return createImage(n, p); }) << QByteArray("HbImage")
                                 << n;
    QTest::newRow("createImageUnnamed") << Creator([](QWidget *p) { return createImageUnnamed(p); })
                                        << QByteArray("HbImage") << none;
    QTest::newRow("createAspectRatioImage") << Creator([n](QWidget *p) { return createAspectRatioImage(n, p); })
                                            << QByteArray("HbAspectRatioImage") << n;
    QTest::newRow("createSvgWidget") << Creator([n](QWidget *p) { return createSvgWidget(n, QString(), p); })
                                     << QByteArray("HbSvgWidget") << n;
    QTest::newRow("createEmptySvgWidget") << Creator([](QWidget *p) { return createEmptySvgWidget(p); })
                                          << QByteArray("HbSvgWidget") << none;
    QTest::newRow("createPushButton") << Creator([n, t](QWidget *p) { return createPushButton(n, t, p); })
                                      << QByteArray("QPushButton") << n;
    QTest::newRow("createPushButtonUnnamed") << Creator([t](QWidget *p) { return createPushButtonUnnamed(t, p); })
                                             << QByteArray("QPushButton") << none;
    // Buttons tied to an action are HbPushButton, while the text-only ones above are plain
    // QPushButton. The action id must be registered when the lambda runs, which widgets() sees to
    // before calling it.
    QTest::newRow("createActionButton") << Creator([n](QWidget *p) { return createActionButton(n, kActionId, p); })
                                        << QByteArray("HbPushButton") << n;
    QTest::newRow("createActionButtonWithDelay")
        << Creator([n](QWidget *p) { return createActionButtonWithDelay(n, kActionId, 500, p); })
        << QByteArray("HbPushButton") << n;
    QTest::newRow("createActionButtonUnnamed") << Creator([](QWidget *p) { return createActionButtonUnnamed(p); })
                                               << QByteArray("HbPushButton") << none;
    QTest::newRow("createActionSvgButton")
        << Creator([n](QWidget *p) { return createActionSvgButton(n, kActionId, p); }) << QByteArray("HbSvgButton")
        << n;
    QTest::newRow("createSvgButton") << Creator([n](QWidget *p) { return createSvgButton(n, p); })
                                     << QByteArray("HbSvgButton") << n;
    QTest::newRow("createToggleButton") << Creator([n, t](QWidget *p) { return createToggleButton(n, t, p); })
                                        << QByteArray("HbToggleButton") << n;
    QTest::newRow("createCheckBox") << Creator([n, t](QWidget *p) { return createCheckBox(n, t, p); })
                                    << QByteArray("QCheckBox") << n;
    QTest::newRow("createCheckBoxUnnamed") << Creator([t](QWidget *p) { return createCheckBoxUnnamed(t, p); })
                                           << QByteArray("QCheckBox") << none;
    QTest::newRow("createRadioButton") << Creator([n, t](QWidget *p) { return createRadioButton(n, t, p); })
                                       << QByteArray("QRadioButton") << n;
    QTest::newRow("createRadioButtonUnnamed")
        << Creator([t](QWidget *p) { return createRadioButtonUnnamed(t, p); }) << QByteArray("QRadioButton") << none;
    QTest::newRow("createComboBox") << Creator([n, t](QWidget *p) { return createComboBox(n, {t}, p); })
                                    << QByteArray("HbComboBox") << n;
    QTest::newRow("createEmptyComboBox") << Creator([n](QWidget *p) { return createEmptyComboBox(n, p); })
                                         << QByteArray("HbComboBox") << n;
    QTest::newRow("createEmptyComboBoxUnnamed") << Creator([](QWidget *p) { return createEmptyComboBoxUnnamed(p); })
                                                << QByteArray("HbComboBox") << none;
    // The number is the initial value, which texts() checks with 7.
    QTest::newRow("createSpinBox") << Creator([n](QWidget *p) { return createSpinBox(n, 4, p); })
                                   << QByteArray("HbSpinBox") << n;
    QTest::newRow("createSlider") << Creator([n](QWidget *p) { return createSlider(n, p); }) << QByteArray("HbSlider")
                                  << n;
    QTest::newRow("createTextEdit") << Creator([n](QWidget *p) { return createTextEdit(n, p); })
                                    << QByteArray("QTextEdit") << n;
    QTest::newRow("createProgressBar") << Creator([n](QWidget *p) { return createProgressBar(n, p); })
                                       << QByteArray("HbProgressBar") << n;
    QTest::newRow("createDoubleProgressBar") << Creator([n](QWidget *p) { return createDoubleProgressBar(n, p); })
                                             << QByteArray("HbDoubleProgressBar") << n;
    QTest::newRow("createActionDoubleProgressBar")
        << Creator([n](QWidget *p) { return createActionDoubleProgressBar(n, kActionId, p); })
        << QByteArray("HbDoubleProgressBar") << n;
    QTest::newRow("createDoubleProgressBarUnnamed")
        << Creator([](QWidget *p) { return createDoubleProgressBarUnnamed(p); }) << QByteArray("HbDoubleProgressBar")
        << none;
    QTest::newRow("createCard") << Creator([n, t](QWidget *p) { return createCard(n, t, p, true); })
                                << QByteArray("HbCard") << n;
    QTest::newRow("createButtonBox") << Creator([n](QWidget *p) { return createButtonBox(n, p); })
                                     << QByteArray("HbButtonBox") << n;
    QTest::newRow("createSettingCheckBox")
        << Creator([n, t, setting](QWidget *p) { return createSettingCheckBox(n, setting, t, p); })
        << QByteArray("HbSettingCheckBox") << n;
    QTest::newRow("createSettingComboBox")
        << Creator([n, setting](QWidget *p) { return createSettingComboBox(n, setting, p); })
        << QByteArray("HbSettingComboBox") << n;
    QTest::newRow("createSettingComboBoxUnnamed")
        << Creator([setting](QWidget *p) { return createSettingComboBoxUnnamed(setting, p); })
        << QByteArray("HbSettingComboBox") << none;
    QTest::newRow("createSettingOptionsBox")
        << Creator([setting](QWidget *p) { return createSettingOptionsBox(setting, p); })
        << QByteArray("HbSettingOptionsBox") << none;
    QTest::newRow("createSettingSpinBox")
        << Creator([n, setting](QWidget *p) { return createSettingSpinBox(n, setting, p); })
        << QByteArray("HbSettingSpinBox") << n;
}

void tst_HbWidgetFactory::widgets()
{
    QFETCH(Creator, create);
    QFETCH(QByteArray, className);
    QFETCH(QString, name);

    // Declared before the parent, so it is destroyed after it: the action stays registered for as
    // long as the widgets created here exist.
    test::RegisteredActions actions;
    actions.add(kActionId, QStringLiteral("Synchronize"));
    QWidget parent;
    QWidget *widget = create(&parent);
    // className() names the actual class, so a subclass does not pass for its base: a creator
    // listed as QLabel fails if it returns an HbLabelText. A qobject_cast would accept both.
    QCOMPARE(QByteArray(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), &parent);
    QCOMPARE(widget->objectName(), name);
    // Only rows whose class is exactly QWidget or QFrame are checked for focus; labels, buttons
    // and inputs keep whatever policy they have.
    if (className == "QWidget" || className == "QFrame")
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
}

// Puts a frame and a plain widget between two line edits and presses Tab once. If either of them
// took focus, the second edit would not have it afterwards.
void tst_HbWidgetFactory::framesAreSkippedByTab()
{
    QWidget window;
    QVBoxLayout *column = createVBoxLayout(0);
    auto *first = new QLineEdit(&window);
    column->addWidget(first);
    // Qt's default tab order follows the order in which children are created, so the frame and the
    // widget must be created after the first edit and before the second for this test to mean
    // anything.
    column->addWidget(createFrame(QStringLiteral("Frame"), &window));
    column->addWidget(createWidget(QStringLiteral("Widget"), &window));
    auto *second = new QLineEdit(&window);
    column->addWidget(second);
    // The layout was created without a parent; from here on the window owns it and deletes it.
    window.setLayout(column);
    window.show();
    QApplication::setActiveWindow(&window);
    // hasFocus() can be true only in the active window, so focus is set and the key sent after
    // activation has gone through.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
}

// Without a name these two keep whatever name the widget gave itself.
void tst_HbWidgetFactory::nameOnlyWhenGiven()
{
    QWidget parent;
    QVERIFY(createButtonBox(QString(), &parent)->objectName().isEmpty());
    QVERIFY(createSvgWidget(QString(), QString(), &parent)->objectName().isEmpty());
    QCOMPARE(createButtonBox(QStringLiteral("ButtonBox"), &parent)->objectName(), QStringLiteral("ButtonBox"));
}

// Checks that texts, values and list items passed to a creator arrive in the widget, and that the
// creators for empty widgets leave the text empty.
void tst_HbWidgetFactory::texts()
{
    QWidget parent;
    QCOMPARE(createLabel(QStringLiteral("L"), QStringLiteral("Hello"), &parent)->text(), QStringLiteral("Hello"));
    QVERIFY(createEmptyLabelText(&parent)->text().isEmpty());
    QCOMPARE(createPushButton(QStringLiteral("B"), QStringLiteral("OK"), &parent)->text(), QStringLiteral("OK"));
    QCOMPARE(createSpinBox(QStringLiteral("S"), 7, &parent)->value(), 7);
    HbComboBox *combo = createComboBox(QStringLiteral("C"), {QStringLiteral("a"), QStringLiteral("b")}, &parent);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("b"));
    QVERIFY(createTextEdit(QStringLiteral("T"), &parent)->toPlainText().isEmpty());
    HbCard *card = createCard(QStringLiteral("Card"), QStringLiteral("Breaks"), &parent, false);
    // The parent is never shown, so isVisible() would be false whatever the card does. isHidden()
    // reads the widget's own state, which is what the last argument of createCard() is tested
    // against.
    QVERIFY(!card->findChild<QWidget *>(QStringLiteral("FrameBottomWidget"))->isHidden());

    HbLabelLink *link = createLabelLink(QStringLiteral("help"), QStringLiteral("https://example.com/"), &parent);
    QCOMPARE(link->url(), QStringLiteral("https://example.com/"));
    HbLabelTextValue *plain = createLabelTextValue(QStringLiteral("Version"), QStringLiteral("1.0"), &parent);
    // A plain value must not contain a link at all, even as a hidden child; only the link variant
    // below has one, and its address is the value passed in.
    QVERIFY(!plain->findChild<HbLabelLink *>());
    HbLabelTextValue *linked = createLabelTextLinkValue(QStringLiteral("Site"), QStringLiteral("https://x.example/"),
                                                        &parent);
    QCOMPARE(linked->findChild<HbLabelLink *>()->url(), QStringLiteral("https://x.example/"));
}

void tst_HbWidgetFactory::labelsArePlainText_data()
{
    QTest::addColumn<Creator>("create");

    // Names and versions from the server reach these labels.
    const QString text = QStringLiteral("<img src=\"x\"><font size=7>Q</font>");
    // A QLabel left on its default automatic format would take this text for markup and draw an
    // image and a large letter in place of the characters.
    QTest::newRow("text") << Creator([text](QWidget *p) { return createLabelTextUnnamed(text, p); });
    // The format has to hold for text set later as well, so this row fills the label after it has
    // been created empty.
    QTest::newRow("empty text, then set") << Creator([text](QWidget *p) {
        HbLabelText *label = createEmptyLabelText(p);
        label->setText(text);
        return label;
    });
    QTest::newRow("title") << Creator([text](QWidget *p) { return createLabelTitleUnnamed(text, p); });
    QTest::newRow("subtitle") << Creator([text](QWidget *p) { return createLabelSubTitleUnnamed(text, p); });
    QTest::newRow("heading") << Creator([text](QWidget *p) { return createLabelHeadingUnnamed(text, p); });
    // This row and the next bypass the factory. They show that the plain-text format comes from
    // the label classes themselves, so code that constructs a label directly gets it too.
    QTest::newRow("text, built directly") << Creator([text](QWidget *p) { return new HbLabelText(text, p); });
    QTest::newRow("title, built directly") << Creator([text](QWidget *p) {
        auto *label = new HbLabelTitle(p);
        label->setText(text);
        return label;
    });
}

void tst_HbWidgetFactory::labelsArePlainText()
{
    QFETCH(Creator, create);

    QWidget parent;
    // The cast accepts any QLabel subclass and gives null for anything else, so one test body
    // serves all rows.
    auto *label = qobject_cast<QLabel *>(create(&parent));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Shown as the characters it holds: as wide as the same text in a plain-text label.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    // The reference label takes over the font of the label under test. With different fonts the
    // size hints could differ for reasons that have nothing to do with the text format.
    plain.setFont(label->font());
    plain.setText(label->text());
    QCOMPARE(label->sizeHint(), plain.sizeHint());
}

// The action runs from the event loop 1 ms after the click; only the named delay holds the
// button back.
void tst_HbWidgetFactory::actionButtons()
{
    test::RegisteredActions actions;
    actions.add(kActionId, QStringLiteral("Synchronize"));
    QWidget parent;
    HbPushButton *button = createActionButton(QStringLiteral("Sync"), kActionId, &parent);
    HbPushButton *delayed = createActionButtonWithDelay(QStringLiteral("Later"), kActionId, 500, &parent);
    QCOMPARE(button->actionId(), kActionId);
    // No text was passed to the creator; the button takes it from the registered action. That is
    // why the action is added before the buttons are created.
    QCOMPARE(button->text(), QStringLiteral("Synchronize"));

    button->click();
    // The click alone must not run the action: the count stays at 0 until the clock moves.
    QCOMPARE(actions.triggered(kActionId), 0);
    m_clock->advance(1);
    QCOMPARE(actions.triggered(kActionId), 1);
    QVERIFY(button->isReady());

    delayed->click();
    m_clock->advance(1);
    // Both buttons trigger the same action, so the count goes on from 1 to 2.
    QCOMPARE(actions.triggered(kActionId), 2);
    QVERIFY(!delayed->isReady());
    // The delay runs from the click, not from the action: 1 ms has already passed, and 499 more
    // make the full 500. Until then the button is not ready, although its action has run.
    m_clock->advance(499);
    QVERIFY(delayed->isReady());

    HbSvgButton *svg = createActionSvgButton(QStringLiteral("SvgSync"), kActionId, &parent);
    QCOMPARE(svg->actionId(), kActionId);
    // An action id of 0 is what a widget reports when it was created without an action. The plain
    // progress bar below follows the same rule.
    QCOMPARE(createSvgButton(QStringLiteral("Svg"), &parent)->actionId(), 0);
    QCOMPARE(createActionDoubleProgressBar(QStringLiteral("P"), kActionId, &parent)->actionId(), kActionId);
    QCOMPARE(createDoubleProgressBar(QStringLiteral("P"), &parent)->actionId(), 0);
}

void tst_HbWidgetFactory::settingControlsAreBound()
{
    // The setting is stored before the spin box is created, because the checks follow creation
    // directly, with no call that would make it read the store again.
    test::putSetting(HbSetting::EXERCISE_DISPLAY_COUNT, 6, R"({"Min": 1, "Max": 10})");
    QWidget parent;
    HbSpinBox *spin = createSettingSpinBox(QStringLiteral("Count"), HbSetting::EXERCISE_DISPLAY_COUNT, &parent);
    QCOMPARE(spin->value(), 6);
    // Qt's own default maximum for a spin box is 99, so 10 shows that the limit was taken from the
    // policy's "Max".
    QCOMPARE(spin->maximum(), 10);
}

void tst_HbWidgetFactory::layouts()
{
    // These layouts have no parent that would delete them, so each one is held in a unique_ptr.
    const std::unique_ptr<QHBoxLayout> h(createHBoxLayout(4));
    QCOMPARE(h->contentsMargins(), QMargins(4, 4, 4, 4));
    // Spacing is checked separately from the margins because a box layout without an explicit
    // spacing falls back to the style's value, which is often not 0.
    QCOMPARE(h->spacing(), 0);
    // Four different numbers reveal swapped arguments: QMargins takes them as left, top, right,
    // bottom. The vertical variant below is checked with the reverse sequence.
    const std::unique_ptr<QHBoxLayout> hm(createHBoxLayoutMargins(1, 2, 3, 4));
    QCOMPARE(hm->contentsMargins(), QMargins(1, 2, 3, 4));
    QCOMPARE(hm->spacing(), 0);
    const std::unique_ptr<QVBoxLayout> v(createVBoxLayout(5));
    QCOMPARE(v->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(v->spacing(), 0);
    const std::unique_ptr<QVBoxLayout> vm(createVBoxLayoutMargins(4, 3, 2, 1));
    QCOMPARE(vm->contentsMargins(), QMargins(4, 3, 2, 1));
    QCOMPARE(vm->spacing(), 0);
    const std::unique_ptr<QBoxLayout> box(createBoxLayout(QBoxLayout::RightToLeft));
    QCOMPARE(box->direction(), QBoxLayout::RightToLeft);
    QCOMPARE(box->contentsMargins(), QMargins());
    QCOMPARE(box->spacing(), 0);
    const std::unique_ptr<QGridLayout> grid(createGridLayout(6));
    QCOMPARE(grid->contentsMargins(), QMargins(6, 6, 6, 6));
    // A grid keeps its horizontal and vertical spacing apart, so both have to be 0.
    QCOMPARE(grid->horizontalSpacing(), 0);
    QCOMPARE(grid->verticalSpacing(), 0);
    const std::unique_ptr<QStackedLayout> stacked(createStackedLayout());
    QCOMPARE(stacked->contentsMargins(), QMargins());
    // Creators must return layouts without a parent, so that the caller can hand them to
    // setLayout() or addLayout(), which then take ownership.
    QVERIFY(!h->parent() && !grid->parent() && !stacked->parent());
}

// Stacks a 20 px and a 30 px widget in an inner layout placed inside an outer one, and checks that
// neither layout puts a gap between or above them.
void tst_HbWidgetFactory::nestedLayoutsAddNoSpace()
{
    QWidget window;
    QVBoxLayout *outer = createVBoxLayout(0);
    QVBoxLayout *inner = createVBoxLayout(0);
    QWidget *top = createWidget(QStringLiteral("Top"), &window);
    QWidget *bottom = createWidget(QStringLiteral("Bottom"), &window);
    top->setFixedHeight(20);
    bottom->setFixedHeight(30);
    inner->addWidget(top);
    inner->addWidget(bottom);
    outer->addLayout(inner);
    // The stretch takes the height left over, 200 - 20 - 30 = 150 px, so the two widgets stay at
    // the top and are not spread over the window.
    outer->addStretch(1);
    window.setLayout(outer);
    window.resize(100, 200);
    window.show();
    QCOMPARE(top->geometry().top(), 0);
    // The top widget fills rows 0 to 19, so the bottom one starts at 20. Any spacing or margin
    // would push it further down.
    QCOMPARE(bottom->geometry().top(), 20);
}

void tst_HbWidgetFactory::positionRow()
{
    // The stored value is 3 and the policy's flags run from 1 to 8, the values the combo box is
    // expected to offer. The value and its index differ by one, as the checks at the end show.
    test::putSetting(HbSetting::BREAK_ALERT_POSITION, 3, R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})");
    QWidget parent;
    HbSettingComboBox *combo = createSettingComboBox(QStringLiteral("Position"), HbSetting::BREAK_ALERT_POSITION,
                                                     &parent);
    QLabel *label = createLabel(QStringLiteral("LabelDialogPositionBreaks"), QStringLiteral("Reminders"), &parent);
    QWidget *row = createPositionComboRow(combo, &parent, label);

    QCOMPARE(row->parentWidget(), &parent);
    QVERIFY(row->objectName().isEmpty());
    QCOMPARE(row->focusPolicy(), Qt::NoFocus);
    // The cast fails for anything but a horizontal layout, so it also checks that label and combo
    // box sit side by side.
    auto *layout = qobject_cast<QHBoxLayout *>(row->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 0);
    // The label comes first in the row although it is the last argument of the call.
    QCOMPARE(layout->itemAt(0)->widget(), label);
    QCOMPARE(layout->itemAt(1)->widget(), combo);

    const QStringList texts{QStringLiteral("Last position"), QStringLiteral("Center screen"),
                            QStringLiteral("Top left"),      QStringLiteral("Top center"),
                            QStringLiteral("Top right"),     QStringLiteral("Bottom left"),
                            QStringLiteral("Bottom center"), QStringLiteral("Bottom right")};
    QCOMPARE(combo->count(), 8);
    for (int i = 0; i < 8; ++i) {
        // With all eight positions on offer, the stored value is the index plus one: index 0 holds
        // 1, "Last position", and index 7 holds 8, "Bottom right".
        QCOMPARE(combo->itemData(i).toInt(), i + 1);
        QCOMPARE(combo->itemText(i), texts.at(i));
    }
    // The stored value 3 selects index 2, "Top left".
    QCOMPARE(combo->currentIndex(), 2);
}

void tst_HbWidgetFactory::positionRowStoresTheChoice()
{
    // Starting at 8 makes even the first choice, 1, a real change. QComboBox emits no index change
    // when the current index is set again, so a start at 1 would let the first step pass without
    // storing anything.
    test::putSetting(HbSetting::BREAK_ALERT_POSITION, 8, R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})");
    QWidget parent;
    HbSettingComboBox *combo = createSettingComboBoxUnnamed(HbSetting::BREAK_ALERT_POSITION, &parent);
    createPositionComboRow(combo, &parent, createEmptyLabel(&parent));
    for (int value = 1; value <= 8; ++value) {
        // Moves the clock a full second before each choice, so no two choices are made at the same
        // clock time.
        m_clock->advance(1000);
        combo->setCurrentIndex(value - 1);
        // Read back directly after the choice, with no event loop or clock step between, so the
        // new value must be in the store at once.
        QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::BREAK_ALERT_POSITION), value);
    }
}

// The notification position's built-in policy offers only the last six positions.
void tst_HbWidgetFactory::notificationPositionOffersItsSix()
{
    QWidget parent;
    HbSettingComboBox *combo = createSettingComboBox(QStringLiteral("Notification"),
                                                     HbSetting::NOTIFICATION_ALERT_POSITION, &parent);
    createPositionComboRow(combo, &parent, createEmptyLabel(&parent));
    QList<int> values;
    // Collects the stored values and not the indexes, since the two no longer differ by one when
    // the first two positions are left out: here index 0 holds 3.
    for (int i = 0; i < combo->count(); ++i)
        values.append(combo->itemData(i).toInt());
    QCOMPARE(values, (QList<int>{3, 4, 5, 6, 7, 8}));
    QCOMPARE(combo->itemText(0), QStringLiteral("Top left"));
    // No test here stores this setting, so the combo box starts on its default, 8, which is the
    // last of the six entries.
    QCOMPARE(combo->currentData().toInt(), 8);
}

QM_TEST_WIDGETS_MAIN(tst_HbWidgetFactory)
#include "tst_HbWidgetFactory.moc"
