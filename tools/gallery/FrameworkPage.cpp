// SPDX-License-Identifier: MIT
// The framework's widgets in their usual states.
#include "GalleryPage.h"
#include "gui/framework/HbCard.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbHalfDonutChart.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/HbToggleButton.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>

namespace {
template<typename Widget>
Widget *disabled(Widget *widget)
{
    widget->setEnabled(false);
    return widget;
}

QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

HbSvgButton *mediaButton(const QString &picture)
{
    auto *button = new HbSvgButton;
    button->setDefaultStateSet({{HbSvgButtonState::DEFAULT, QStringLiteral(":/images/%1.svg").arg(picture)},
                                {HbSvgButtonState::HOVER, QStringLiteral(":/images/%1-hover.svg").arg(picture)},
                                {HbSvgButtonState::DOWN, QStringLiteral(":/images/%1-pressed.svg").arg(picture)}});
    button->setFixedSize(40, 40);
    return button;
}

QColor themeColour(const char *variable)
{
    return QColor::fromString(
        HbThemeManager_::instance()->resolveVariables(QStringLiteral("var(%1)").arg(QString::fromLatin1(variable))));
}

QCheckBox *check(const QString &text, bool checked)
{
    auto *box = new QCheckBox(text);
    box->setChecked(checked);
    return box;
}

QRadioButton *radio(const QString &text, bool checked)
{
    auto *button = new QRadioButton(text);
    button->setChecked(checked);
    return button;
}
// Section content sits flush with its frame; the windows that show sections pad it.
QWidget *padded(const QString &text)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 14);
    column->addWidget(new HbLabelText(text, nullptr));
    return content;
}
} // namespace

QWidget *createFrameworkPage()
{
    GallerySheet sheet(QStringLiteral("Framework widgets"));

    QBoxLayout *text = sheet.addRow(QStringLiteral("Text"));
    text->addWidget(new QLabel(QStringLiteral("A label in the theme's text colour")));
    text->addWidget(disabled(new QLabel(QStringLiteral("A disabled label"))));
    text->addStretch(1);

    QBoxLayout *buttons = sheet.addRow(QStringLiteral("Buttons"));
    auto *save = new HbPushButton;
    save->setText(QStringLiteral("Save"));
    buttons->addWidget(save);
    auto *focused = new QPushButton(QStringLiteral("Focused"));
    buttons->addWidget(focused);
    focused->setFocus();
    buttons->addWidget(disabled(new QPushButton(QStringLiteral("Disabled"))));
    for (const char *picture : {"previous", "play", "pause", "next"})
        buttons->addWidget(mediaButton(QString::fromLatin1(picture)));
    buttons->addStretch(1);

    QBoxLayout *choices = sheet.addRow(QStringLiteral("Choices"));
    choices->addWidget(check(QStringLiteral("Checked"), true));
    choices->addWidget(check(QStringLiteral("Unchecked"), false));
    choices->addWidget(disabled(check(QStringLiteral("Disabled"), true)));
    choices->addWidget(radio(QStringLiteral("Chosen"), true));
    choices->addWidget(radio(QStringLiteral("Not chosen"), false));
    auto *toggle = new HbToggleButton(QStringLiteral("Switched on"), nullptr);
    toggle->setChecked(true);
    choices->addWidget(toggle);
    choices->addWidget(new HbToggleButton(QStringLiteral("Switched off"), nullptr));
    choices->addStretch(1);

    QGridLayout *inputs = sheet.addGrid(QStringLiteral("Inputs"));
    inputs->addWidget(new QLineEdit(QStringLiteral("Text to edit")), 0, 0);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(70);
    inputs->addWidget(slider, 0, 1);
    auto *edit = new QTextEdit(QStringLiteral("Several lines of text\nto edit."));
    edit->setFixedHeight(52);
    inputs->addWidget(edit, 1, 0, 1, 2);

    QBoxLayout *progress = sheet.addRow(QStringLiteral("Progress"));
    auto *bar = new HbProgressBar;
    bar->setObjectName(QStringLiteral("GalleryProgress"));
    bar->setValue(40);
    bar->setTextVisible(false);
    bar->setFixedSize(180, 8);
    progress->addWidget(bar);
    auto *twoLayers = new HbDoubleProgressBar;
    twoLayers->setRange(0, 100);
    twoLayers->setValue(35);
    twoLayers->setBackEnabled(true);
    twoLayers->setBackRange(0, 100);
    twoLayers->setBackValue(70);
    // No text: its colour belongs to the windows that show one (their own style rules).
    twoLayers->setFixedSize(180, 26);
    progress->addWidget(twoLayers);
    auto *chart = new HbHalfDonutChart;
    chart->addRange(themeColour("alert-color-good-high"), 0, 60);
    chart->addRange(themeColour("alert-color-medium-high"), 60, 85);
    chart->addRange(themeColour("alert-color-bad-high"), 85, 100);
    chart->addValue(themeColour("alert-datapoint-color"), 72);
    chart->setTextColor(themeColour("text-color"));
    chart->setCaptionColor(themeColour("text-color-caption"));
    chart->setBackgroundColor(themeColour("section-background"));
    chart->setCaptionBackgroundColor(themeColour("section-background"));
    chart->setText(QStringLiteral("72"));
    chart->setCaption(QStringLiteral("Wellbeing"));
    chart->setFixedSize(160, 150);   // the whole ring, bands included
    progress->addWidget(chart);
    progress->addStretch(1);

    QBoxLayout *messages = sheet.addRow(QStringLiteral("Message icons and title bar"));
    for (const char *name : {"ImageIconInformation", "ImageIconWarning", "ImageIconCritical", "ImageIconQuestion"})
        messages->addWidget(named(new HbImage, name));
    messages->addSpacing(24);
    for (const char *name : {"windowsos-minimize", "windowsos-maximize", "windowsos-close"})
        messages->addWidget(named(new QPushButton, name));
    messages->addStretch(1);

    QBoxLayout *cards = sheet.addRow(QStringLiteral("Card and sections"));
    auto *card = new HbCard(QStringLiteral("A card with a way back"), nullptr, true);
    card->setTitleButtonVisible(true);
    auto *sections = new HbSectionWidget;
    sections->addSection(1, QStringLiteral("An open section"), padded(QStringLiteral("What the section holds.")));
    sections->addSection(2, QStringLiteral("A closed section"), padded(QStringLiteral("Hidden until opened.")));
    sections->toggleSection(1);
    auto *content = new QVBoxLayout;
    content->addWidget(sections);
    card->setContentLayout(content);
    card->setFixedWidth(420);
    cards->addWidget(card);
    cards->addStretch(1);

    return sheet.take();
}
