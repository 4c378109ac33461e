// SPDX-License-Identifier: MIT
#include "gui/framework/HbWidgetFactory.h"
#include "data/settings/HbSettingValues.h"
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

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTextDocument>
#include <QTextEdit>

namespace HbWidgetFactory {

namespace {
// Builds the client's widgets and layouts, so that object names, focus and spacing are set the
// same way wherever they are needed. The creators keep no state: they construct an object, pass it
// through small helpers that return the same pointer, and hand it back. Variants without a name or
// text mostly delegate to the fuller creator with empty strings. A widget belongs to the parent it
// is given, or to the caller when that is null; a layout comes back without a parent and belongs
// to the caller until it is installed on a widget.
constexpr int kTriggerDelay = 1;   // ms: an action button's action runs from the event loop

// Returns the concrete type, so a creator can name a new object and return it in one expression.
// The name is set after construction and replaces one the constructor chose, even when the new
// name is empty. Style sheet selectors of the form #name match on it.
template<class T>
T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Neither Tab nor a click gives the widget itself the focus. Its children keep their own focus
// policies, so controls placed inside a container stay reachable.
template<class T>
T *withoutFocus(T *widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

// Overrides the spacing and margins Qt would otherwise take from the widget style, so that gaps do
// not vary with the platform. Spacing is 0 in each case; only the margins are the caller's choice.
template<class T>
T *withoutSpacing(T *layout, int left, int top, int right, int bottom)
{
    layout->setSpacing(0);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}
} // namespace

// Containers

QWidget *createWidget(const QString &name, QWidget *parent)
{
    return named(withoutFocus(new QWidget(parent)), name);
}

QWidget *createWidgetUnnamed(QWidget *parent)
{
    return createWidget(QString(), parent);
}

QFrame *createFrame(const QString &name, QWidget *parent)
{
    return named(withoutFocus(new QFrame(parent)), name);
}

QFrame *createFrameUnnamed(QWidget *parent)
{
    return createFrame(QString(), parent);
}

HbCard *createCard(const QString &name, const QString &title, QWidget *parent, bool hideBottomWidget)
{
    return named(new HbCard(title, parent, hideBottomWidget), name);
}

HbButtonBox *createButtonBox(const QString &name, QWidget *parent)
{
    auto *box = new HbButtonBox(parent);
    // An empty name is skipped here, because named() would overwrite whatever object name the
    // constructor may have set.
    return name.isEmpty() ? box : named(box, name);
}

// Labels

QString plainToolTip(const QString &text)
{
    // Escapes the text and returns it as rich text: "a < b" becomes "a &lt; b" inside a paragraph,
    // so markup in it is displayed instead of interpreted. Rich text also lets a long tool tip
    // wrap, which Qt does not do for plain text. The result is for places that render rich text; a
    // plain text view would show the tags.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QLabel *createLabel(const QString &name, const QString &text, QWidget *parent)
{
    return named(new QLabel(text, parent), name);
}

QLabel *createLabelUnnamed(const QString &text, QWidget *parent)
{
    return createLabel(QString(), text, parent);
}

QLabel *createEmptyLabel(QWidget *parent)
{
    return createLabel(QString(), QString(), parent);
}

// There is no named counterpart to delegate to, so the empty name is set here directly.
HbLabelHeading *createLabelHeadingUnnamed(const QString &text, QWidget *parent)
{
    return named(new HbLabelHeading(text, parent), QString());
}

HbLabelTitle *createLabelTitle(const QString &name, const QString &text, QWidget *parent)
{
    return named(new HbLabelTitle(text, parent), name);
}

HbLabelTitle *createLabelTitleUnnamed(const QString &text, QWidget *parent)
{
    return createLabelTitle(QString(), text, parent);
}

HbLabelSubTitle *createLabelSubTitle(const QString &name, const QString &text, QWidget *parent)
{
    return named(new HbLabelSubTitle(text, parent), name);
}

HbLabelSubTitle *createLabelSubTitleUnnamed(const QString &text, QWidget *parent)
{
    return createLabelSubTitle(QString(), text, parent);
}

HbLabelSubTitle *createEmptyLabelSubTitle(QWidget *parent)
{
    return createLabelSubTitle(QString(), QString(), parent);
}

HbLabelText *createLabelText(const QString &name, const QString &text, QWidget *parent)
{
    return named(new HbLabelText(text, parent), name);
}

HbLabelText *createLabelTextUnnamed(const QString &text, QWidget *parent)
{
    return createLabelText(QString(), text, parent);
}

HbLabelText *createEmptyLabelText(QWidget *parent)
{
    return createLabelText(QString(), QString(), parent);
}

// Differs from createLabelTextLinkValue only in the bool handed to HbLabelTextValue: false here,
// true there. Neither takes an object name, so both set an empty one.
HbLabelTextValue *createLabelTextValue(const QString &label, const QString &value, QWidget *parent)
{
    return named(new HbLabelTextValue(label, value, false, parent), QString());
}

HbLabelTextValue *createLabelTextLinkValue(const QString &label, const QString &value, QWidget *parent)
{
    return named(new HbLabelTextValue(label, value, true, parent), QString());
}

HbLabelLink *createLabelLink(const QString &text, const QString &url, QWidget *parent)
{
    return named(new HbLabelLink(text, url, parent), QString());
}

HbLabelRich *createLabelRich(const QString &text, QWidget *parent)
{
    // Does not go through named(), so the object name stays as the constructor leaves it; the same
    // holds for createEmptyLabelRich.
    return new HbLabelRich(text, parent);
}

HbLabelRich *createEmptyLabelRich(QWidget *parent)
{
    return new HbLabelRich(parent);
}

// Pictures

HbImage *createImage(const QString &name, QWidget *parent)
{
    return named(new HbImage(parent), name);
}

HbImage *createImageUnnamed(QWidget *parent)
{
    return createImage(QString(), parent);
}

HbAspectRatioImage *createAspectRatioImage(const QString &name, QWidget *parent)
{
    return named(new HbAspectRatioImage(parent), name);
}

HbSvgWidget *createSvgWidget(const QString &name, const QString &file, QWidget *parent)
{
    auto *widget = new HbSvgWidget(file, parent);
    // As in createButtonBox, an empty name leaves the constructor's own object name alone.
    return name.isEmpty() ? widget : named(widget, name);
}

HbSvgWidget *createEmptySvgWidget(QWidget *parent)
{
    return new HbSvgWidget(parent);
}

// Buttons

QPushButton *createPushButton(const QString &name, const QString &text, QWidget *parent)
{
    return named(new QPushButton(text, parent), name);
}

QPushButton *createPushButtonUnnamed(const QString &text, QWidget *parent)
{
    return createPushButton(QString(), text, parent);
}

// The same button as createActionButtonWithDelay makes, with a re-enable delay of 0.
HbPushButton *createActionButton(const QString &name, int actionId, QWidget *parent)
{
    return createActionButtonWithDelay(name, actionId, 0, parent);
}

HbPushButton *createActionButtonWithDelay(const QString &name, int actionId, int reenableDelay, QWidget *parent)
{
    // Both delays are passed as integers side by side, so swapping them would still compile. For
    // action 7 and a re-enable delay of 500 the constructor receives 7, 500, 1: the caller's delay
    // first, the fixed trigger delay after it.
    return named(new HbPushButton(actionId, reenableDelay, kTriggerDelay, parent), name);
}

// Uses the constructor without an action id, so neither an id nor kTriggerDelay is passed on.
HbPushButton *createActionButtonUnnamed(QWidget *parent)
{
    return named(new HbPushButton(parent), QString());
}

HbSvgButton *createActionSvgButton(const QString &name, int actionId, QWidget *parent)
{
    // The name goes to the constructor as its last argument instead of through named(), so
    // HbSvgButton already has it while it is being built. createSvgButton below names its button
    // only afterwards.
    return new HbSvgButton(actionId, parent, name);
}

HbSvgButton *createSvgButton(const QString &name, QWidget *parent)
{
    return named(new HbSvgButton(parent), name);
}

HbToggleButton *createToggleButton(const QString &name, const QString &text, QWidget *parent)
{
    return named(new HbToggleButton(text, parent), name);
}

QCheckBox *createCheckBox(const QString &name, const QString &text, QWidget *parent)
{
    return named(new QCheckBox(text, parent), name);
}

QCheckBox *createCheckBoxUnnamed(const QString &text, QWidget *parent)
{
    return createCheckBox(QString(), text, parent);
}

QRadioButton *createRadioButton(const QString &name, const QString &text, QWidget *parent)
{
    return named(new QRadioButton(text, parent), name);
}

QRadioButton *createRadioButtonUnnamed(const QString &text, QWidget *parent)
{
    return createRadioButton(QString(), text, parent);
}

// Input

HbComboBox *createComboBox(const QString &name, const QStringList &items, QWidget *parent)
{
    // The items are added before the box is returned, so the caller cannot yet be connected to
    // signals that filling it may raise. An empty list gives the same result as
    // createEmptyComboBox.
    HbComboBox *box = createEmptyComboBox(name, parent);
    box->addItems(items);
    return box;
}

HbComboBox *createEmptyComboBox(const QString &name, QWidget *parent)
{
    return named(new HbComboBox(parent), name);
}

HbComboBox *createEmptyComboBoxUnnamed(QWidget *parent)
{
    return createEmptyComboBox(QString(), parent);
}

HbSpinBox *createSpinBox(const QString &name, int value, QWidget *parent)
{
    auto *box = named(new HbSpinBox(parent), name);
    // Applied under whatever range the constructor leaves the box with, since the caller can
    // change the range only after this returns. A caller that sets another range should therefore
    // set its value again if it may lie outside the first one.
    box->setValue(value);
    return box;
}

HbSlider *createSlider(const QString &name, QWidget *parent)
{
    return named(new HbSlider(parent), name);
}

QTextEdit *createTextEdit(const QString &name, QWidget *parent)
{
    return named(new QTextEdit(parent), name);
}

// Progress

HbProgressBar *createProgressBar(const QString &name, QWidget *parent)
{
    return named(new HbProgressBar(parent), name);
}

HbDoubleProgressBar *createDoubleProgressBar(const QString &name, QWidget *parent)
{
    return named(new HbDoubleProgressBar(parent), name);
}

// Hands the action id to the constructor; createDoubleProgressBar uses the constructor that takes
// none.
HbDoubleProgressBar *createActionDoubleProgressBar(const QString &name, int actionId, QWidget *parent)
{
    return named(new HbDoubleProgressBar(actionId, parent), name);
}

HbDoubleProgressBar *createDoubleProgressBarUnnamed(QWidget *parent)
{
    return createDoubleProgressBar(QString(), parent);
}

// Controls bound to a setting

HbSettingCheckBox *createSettingCheckBox(const QString &name, int settingId, const QString &text, QWidget *parent)
{
    // The setting id comes second in these creators but first in the constructors, which know
    // nothing of the object name.
    return named(new HbSettingCheckBox(settingId, text, parent), name);
}

HbSettingComboBox *createSettingComboBox(const QString &name, int settingId, QWidget *parent)
{
    return named(new HbSettingComboBox(settingId, parent), name);
}

HbSettingComboBox *createSettingComboBoxUnnamed(int settingId, QWidget *parent)
{
    return createSettingComboBox(QString(), settingId, parent);
}

// Takes no name and sets an empty one, so code that looks up children by object name cannot find
// this box by a name of its own.
HbSettingOptionsBox *createSettingOptionsBox(int settingId, QWidget *parent)
{
    return named(new HbSettingOptionsBox(settingId, parent), QString());
}

HbSettingSpinBox *createSettingSpinBox(const QString &name, int settingId, QWidget *parent)
{
    return named(new HbSettingSpinBox(settingId, parent), name);
}

// Puts a label and a combo box, both made by the caller, side by side in a new row. The combo box
// must not be null, as its options are filled in here, and options set on it earlier are not what
// the user is meant to choose from. Both widgets end up as children of the row, so they are
// deleted with it.
QWidget *createPositionComboRow(HbSettingComboBox *comboBox, QWidget *parent, QLabel *label)
{
    // Free functions have no tr(), so the translation context is named explicitly. The texts are
    // translated once, when the row is built; a later language change needs the options set again.
    const auto text = [](const char *source) { return QCoreApplication::translate("HbWidgetFactory", source); };
    QWidget *row = createWidgetUnnamed(parent);
    // AUTO is the dialogs' own choice, not the user's.
    comboBox->setOptions({{HbDialogPositionPolicy::RESTORE, text("Last position")},
                          {HbDialogPositionPolicy::CENTER, text("Center screen")},
                          {HbDialogPositionPolicy::TOP_LEFT, text("Top left")},
                          {HbDialogPositionPolicy::TOP_CENTER, text("Top center")},
                          {HbDialogPositionPolicy::TOP_RIGHT, text("Top right")},
                          {HbDialogPositionPolicy::BOTTOM_LEFT, text("Bottom left")},
                          {HbDialogPositionPolicy::BOTTOM_CENTER, text("Bottom center")},
                          {HbDialogPositionPolicy::BOTTOM_RIGHT, text("Bottom right")}});
    // A margin of 0 lines the row's contents up with its edges. The layout has no parent yet, so
    // adding the widgets does not reparent them.
    QHBoxLayout *layout = createHBoxLayout(0);
    layout->addWidget(label);
    layout->addWidget(comboBox);
    // Gives the row ownership of the layout and makes the label and combo box its children,
    // whatever parents they had before.
    row->setLayout(layout);
    return row;
}

// Layouts

QHBoxLayout *createHBoxLayout(int margin)
{
    // One margin serves all four sides: 8 becomes 8, 8, 8, 8. Callers that need different sides
    // use createHBoxLayoutMargins.
    return createHBoxLayoutMargins(margin, margin, margin, margin);
}

QHBoxLayout *createHBoxLayoutMargins(int left, int top, int right, int bottom)
{
    return withoutSpacing(new QHBoxLayout, left, top, right, bottom);
}

QVBoxLayout *createVBoxLayout(int margin)
{
    return createVBoxLayoutMargins(margin, margin, margin, margin);
}

QVBoxLayout *createVBoxLayoutMargins(int left, int top, int right, int bottom)
{
    return withoutSpacing(new QVBoxLayout, left, top, right, bottom);
}

// For a direction known only at run time; the margins are fixed at 0, unlike in the horizontal and
// vertical creators.
QBoxLayout *createBoxLayout(QBoxLayout::Direction direction)
{
    return withoutSpacing(new QBoxLayout(direction), 0, 0, 0, 0);
}

QGridLayout *createGridLayout(int margin)
{
    // For a grid, setSpacing(0) covers the gaps between rows as well as those between columns.
    return withoutSpacing(new QGridLayout, margin, margin, margin, margin);
}

QStackedLayout *createStackedLayout()
{
    // Takes the same steps as withoutSpacing() with zero margins, so a page fills the whole area.
    // By default a stacked layout shows one page at a time, so the margins are what affects the
    // picture.
    auto *layout = new QStackedLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace HbWidgetFactory
