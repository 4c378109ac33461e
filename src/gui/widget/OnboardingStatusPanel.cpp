// SPDX-License-Identifier: MIT
#include "gui/widget/OnboardingStatusPanel.h"

#include "gui/framework/HbPushButton.h"
#include "gui/widget/OnboardingSvgWidget.h"
#include "gui/widget/OnboardingTextDisplay.h"

#include <QHBoxLayout>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Builds a fixed legend of five rows, each a small icon beside a heading and an explanation. The
// constructor first installs the vertical layout and then calls addRow for each readout, passing
// either a button or a picture from svgIcon. Nothing is updated afterwards: the panel shows
// samples, not live values.
constexpr int kIconSize = 36;

// The icon is made without a parent; it gets one when addRow puts its row into the panel's layout.
QWidget *svgIcon(const QString &path)
{
    auto *icon = new OnboardingSvgWidget;
    icon->load(path);
    // Keeps the drawing undistorted inside the square that addRow imposes on it.
    icon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    return icon;
}
} // namespace

OnboardingStatusPanel::OnboardingStatusPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("OnboardingStatusPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // A button with a sample score stands in the icon's place here; its click is not connected.
    auto *score = new HbPushButton;
    score->setText(QStringLiteral("9.1"));
    addRow(score, QStringLiteral("OnboardingButtonWellbeingScore"), QStringLiteral("Wellbeing score"),
           QStringLiteral("Your current Wellbeing score. The higher the score, the better you're doing!"));
    addRow(svgIcon(QStringLiteral(":/images/button-micropause.svg")), QStringLiteral("OnboardingButtonMicroBreak"),
           QStringLiteral("Micro-break timer"), QStringLiteral("Shows when your next micro-break is due."));
    addRow(svgIcon(QStringLiteral(":/images/button-restbreak.svg")), QStringLiteral("OnboardingButtonWellbeingBreak"),
           QStringLiteral("Wellbeing break timer"),
           QStringLiteral("Counts down to your next wellbeing break. Click the icon to take the break now."));
    addRow(svgIcon(QStringLiteral(":/images/button-dailylimit.svg")), QStringLiteral("OnboardingButtonDailyUsage"),
           QStringLiteral("Daily usage"), QStringLiteral("How much time you've spent at your computer today."));
    addRow(svgIcon(QStringLiteral(":/images/button-sitstand-stand.svg")), QStringLiteral("OnboardingButtonSitStand"),
           QStringLiteral("Sit-stand reminder"),
           QStringLiteral("When your next sit-stand change is due. Click the icon to change posture now."));
}

OnboardingStatusPanel::~OnboardingStatusPanel() = default;

// Must run after the constructor has installed the QVBoxLayout, because the cast at the end is
// unchecked. The widgets are created without parents, and adding the finished row to that layout
// makes them children of the panel, which then deletes them.
void OnboardingStatusPanel::addRow(QWidget *icon, const QString &objectName, const QString &heading,
                                   const QString &text)
{
    icon->setObjectName(objectName);
    // The fixed size overrides the expanding size policy and the 1 by 1 minimum that
    // OnboardingSvgWidget sets for itself.
    icon->setFixedSize(kIconSize, kIconSize);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *headingDisplay = new OnboardingTextDisplay;
    headingDisplay->setObjectName(QStringLiteral("IconHeadingDisplay"));
    headingDisplay->setTextFormat(Qt::PlainText);
    headingDisplay->setText(heading);
    auto *textDisplay = new OnboardingTextDisplay;
    textDisplay->setObjectName(QStringLiteral("IconTextDisplay"));
    textDisplay->setTextFormat(Qt::PlainText);
    textDisplay->setText(text);
    texts->addWidget(headingDisplay);
    texts->addWidget(textDisplay);
    // The stretch gives the texts all the width left by the icon, so they wrap as late as
    // possible.
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

} // namespace gui::widget
