// SPDX-License-Identifier: MIT
#pragma once

#include <QBoxLayout>
#include <QString>
#include <QStringList>

class HbAspectRatioImage;
class HbButtonBox;
class HbCard;
class HbComboBox;
class HbDoubleProgressBar;
class HbImage;
class HbLabelHeading;
class HbLabelLink;
class HbLabelRich;
class HbLabelSubTitle;
class HbLabelText;
class HbLabelTextValue;
class HbLabelTitle;
class HbProgressBar;
class HbPushButton;
class HbSettingCheckBox;
class HbSettingComboBox;
class HbSettingOptionsBox;
class HbSettingSpinBox;
class HbSlider;
class HbSpinBox;
class HbSvgButton;
class HbSvgWidget;
class HbToggleButton;
QT_BEGIN_NAMESPACE
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTextEdit;
class QVBoxLayout;
class QWidget;
QT_END_NAMESPACE

// Every widget and layout of the client's windows is made here, so that three habits hold
// everywhere: a widget gets its object name when it is made (the style sheets address
// widgets by name), frames and plain widgets never take the keyboard focus, and layouts
// have no spacing and, unless asked, no margins (every distance comes from the style
// sheets and explicit spacers). Widgets are children of the given parent; layouts are
// returned without parent for the caller to install.
namespace HbWidgetFactory {

// Containers
QWidget *createWidget(const QString &name, QWidget *parent);
QWidget *createWidgetUnnamed(QWidget *parent);
QFrame *createFrame(const QString &name, QWidget *parent);
QFrame *createFrameUnnamed(QWidget *parent);
HbCard *createCard(const QString &name, const QString &title, QWidget *parent, bool hideBottomWidget);
// The name is set only when given.
HbButtonBox *createButtonBox(const QString &name, QWidget *parent);

// Tool tips are rich text when they look like it: text holding anything from outside (names
// from the server) goes in through this, escaped, its line breaks kept.
QString plainToolTip(const QString &text);

// Labels
QLabel *createLabel(const QString &name, const QString &text, QWidget *parent);
QLabel *createLabelUnnamed(const QString &text, QWidget *parent);
QLabel *createEmptyLabel(QWidget *parent);
HbLabelHeading *createLabelHeadingUnnamed(const QString &text, QWidget *parent);
HbLabelTitle *createLabelTitle(const QString &name, const QString &text, QWidget *parent);
HbLabelTitle *createLabelTitleUnnamed(const QString &text, QWidget *parent);
HbLabelSubTitle *createLabelSubTitle(const QString &name, const QString &text, QWidget *parent);
HbLabelSubTitle *createLabelSubTitleUnnamed(const QString &text, QWidget *parent);
HbLabelSubTitle *createEmptyLabelSubTitle(QWidget *parent);
HbLabelText *createLabelText(const QString &name, const QString &text, QWidget *parent);
HbLabelText *createLabelTextUnnamed(const QString &text, QWidget *parent);
HbLabelText *createEmptyLabelText(QWidget *parent);
HbLabelTextValue *createLabelTextValue(const QString &label, const QString &value, QWidget *parent);
HbLabelTextValue *createLabelTextLinkValue(const QString &label, const QString &value, QWidget *parent);
HbLabelLink *createLabelLink(const QString &text, const QString &url, QWidget *parent);
// Rich labels keep the name they have: none.
HbLabelRich *createLabelRich(const QString &text, QWidget *parent);
HbLabelRich *createEmptyLabelRich(QWidget *parent);

// Pictures
HbImage *createImage(const QString &name, QWidget *parent);
HbImage *createImageUnnamed(QWidget *parent);
HbAspectRatioImage *createAspectRatioImage(const QString &name, QWidget *parent);
// The name is set only when given.
HbSvgWidget *createSvgWidget(const QString &name, const QString &file, QWidget *parent);
HbSvgWidget *createEmptySvgWidget(QWidget *parent);

// Buttons
QPushButton *createPushButton(const QString &name, const QString &text, QWidget *parent);
QPushButton *createPushButtonUnnamed(const QString &text, QWidget *parent);
HbPushButton *createActionButton(const QString &name, int actionId, QWidget *parent);
HbPushButton *createActionButtonWithDelay(const QString &name, int actionId, int reenableDelay, QWidget *parent);
HbPushButton *createActionButtonUnnamed(QWidget *parent);
HbSvgButton *createActionSvgButton(const QString &name, int actionId, QWidget *parent);
HbSvgButton *createSvgButton(const QString &name, QWidget *parent);
HbToggleButton *createToggleButton(const QString &name, const QString &text, QWidget *parent);
QCheckBox *createCheckBox(const QString &name, const QString &text, QWidget *parent);
QCheckBox *createCheckBoxUnnamed(const QString &text, QWidget *parent);
QRadioButton *createRadioButton(const QString &name, const QString &text, QWidget *parent);
QRadioButton *createRadioButtonUnnamed(const QString &text, QWidget *parent);

// Input
HbComboBox *createComboBox(const QString &name, const QStringList &items, QWidget *parent);
HbComboBox *createEmptyComboBox(const QString &name, QWidget *parent);
HbComboBox *createEmptyComboBoxUnnamed(QWidget *parent);
HbSpinBox *createSpinBox(const QString &name, int value, QWidget *parent);
HbSlider *createSlider(const QString &name, QWidget *parent);
QTextEdit *createTextEdit(const QString &name, QWidget *parent);

// Progress
HbProgressBar *createProgressBar(const QString &name, QWidget *parent);
HbDoubleProgressBar *createDoubleProgressBar(const QString &name, QWidget *parent);
HbDoubleProgressBar *createActionDoubleProgressBar(const QString &name, int actionId, QWidget *parent);
HbDoubleProgressBar *createDoubleProgressBarUnnamed(QWidget *parent);

// Controls bound to a setting (HbSetting::Flag)
HbSettingCheckBox *createSettingCheckBox(const QString &name, int settingId, const QString &text, QWidget *parent);
HbSettingComboBox *createSettingComboBox(const QString &name, int settingId, QWidget *parent);
HbSettingComboBox *createSettingComboBoxUnnamed(int settingId, QWidget *parent);
HbSettingOptionsBox *createSettingOptionsBox(int settingId, QWidget *parent);
HbSettingSpinBox *createSettingSpinBox(const QString &name, int settingId, QWidget *parent);
// Gives the combo box the dialog positions from "Last position" to "Bottom right" and
// returns a row (made under the parent) of the label and the combo box.
QWidget *createPositionComboRow(HbSettingComboBox *comboBox, QWidget *parent, QLabel *label);

// Layouts, all without spacing
QHBoxLayout *createHBoxLayout(int margin);
QHBoxLayout *createHBoxLayoutMargins(int left, int top, int right, int bottom);
QVBoxLayout *createVBoxLayout(int margin);
QVBoxLayout *createVBoxLayoutMargins(int left, int top, int right, int bottom);
QBoxLayout *createBoxLayout(QBoxLayout::Direction direction);
QGridLayout *createGridLayout(int margin);
QStackedLayout *createStackedLayout();

} // namespace HbWidgetFactory
