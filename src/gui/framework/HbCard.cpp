// SPDX-License-Identifier: MIT
#include "gui/framework/HbCard.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Stacks a header, a content frame and a bottom part into a card and passes clicks on the header's
// arrow on as the card's own signal. The arrow and the bottom part are shown or hidden later
// without rebuilding any layout. The shadow setters store their value and end in applyShadow,
// which creates, updates or removes one graphics effect from the stored values.
const QString kBackArrow = QStringLiteral(":/images/arrow-back.svg");
const QString kBackArrowHover = QStringLiteral(":/images/arrow-back-hover.svg");
constexpr int kTitleButtonSize = 25;
} // namespace

HbCard::HbCard(QWidget *parent)
    : HbCard(QString(), parent, true)
{
}

HbCard::HbCard(const QString &title, QWidget *parent, bool hideBottomWidget)
    : QFrame(parent)
    , m_header(HbWidgetFactory::createFrame(QStringLiteral("FrameHeader"), this))
    , m_titleButtonSpacer(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum))
    , m_titleButton(HbWidgetFactory::createSvgButton(QStringLiteral("CardTitleButton"), m_header))
    , m_title(HbWidgetFactory::createLabelTitle(QStringLiteral("LabelTitle"), title, m_header))
    , m_content(HbWidgetFactory::createFrame(QStringLiteral("FrameContent"), this))
    , m_bottom(HbWidgetFactory::createWidget(QStringLiteral("FrameBottomWidget"), this))
{
    m_header->setFrameShape(QFrame::Box);
    m_titleButton->setFixedSize(kTitleButtonSize, kTitleButtonSize);
    m_titleButton->setHandCursor(true);
    m_titleButton->setMargin(2);
    // Two pictures serve four states: a pressed arrow looks hovered, a disabled one looks normal.
    m_titleButton->setDefaultStateSet({{HbSvgButtonState::DEFAULT, kBackArrow},
                                       {HbSvgButtonState::DISABLED, kBackArrow},
                                       {HbSvgButtonState::HOVER, kBackArrowHover},
                                       {HbSvgButtonState::DOWN, kBackArrowHover}});
    // Hidden to match the spacer's initial width of 0; setTitleButtonVisible changes the two
    // together.
    m_titleButton->hide();

    QHBoxLayout *header = HbWidgetFactory::createHBoxLayoutMargins(0, 5, 0, 0);
    header->setSpacing(10);
    header->addItem(m_titleButtonSpacer);
    header->addWidget(m_titleButton);
    header->addWidget(m_title);
    // The stretching filler takes the spare width and keeps arrow and title at the left.
    header->addWidget(HbWidgetFactory::createWidgetUnnamed(m_header), 1);
    m_header->setLayout(header);

    m_content->setFrameShape(QFrame::Box);
    m_bottom->setVisible(!hideBottomWidget);

    QVBoxLayout *card = HbWidgetFactory::createVBoxLayoutMargins(12, 0, 12, 12);
    card->addWidget(m_header);
    card->addWidget(m_content);
    card->addWidget(m_bottom, 1);
    setLayout(card);

    applyShadow();
    connect(m_titleButton, &HbSvgButton::clicked, this, &HbCard::titleButtonClicked);
}

HbCard::~HbCard() = default;

void HbCard::setContentLayout(QLayout *layout)
{
    // QWidget accepts a layout only while it has none, so a second call does not replace the
    // content.
    m_content->setLayout(layout);
}

void HbCard::setTitleButtonVisible(bool visible)
{
    m_titleButton->setVisible(visible);
    m_titleButtonSpacer->changeSize(visible ? 1 : 0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer resized after it was added takes effect only once its layout is invalidated.
    m_header->layout()->invalidate();
}

void HbCard::setBottomWidgetVisible(bool visible)
{
    m_bottom->setVisible(visible);
}

void HbCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void HbCard::setShadowEnabled(bool enabled)
{
    m_shadowEnabled = enabled;
    applyShadow();
}

void HbCard::setShadowBlurRadius(int radius)
{
    m_shadowBlurRadius = radius;
    applyShadow();
}

void HbCard::setShadowOffset(int offset)
{
    m_shadowOffset = offset;
    applyShadow();
}

void HbCard::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    applyShadow();
}

void HbCard::applyShadow()
{
    if (!m_shadowEnabled) {
        // Qt deletes the installed effect here, so switching the shadow on again builds a new one
        // from the stored values.
        setGraphicsEffect(nullptr);
        return;
    }
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(shadow);
    }
    shadow->setBlurRadius(m_shadowBlurRadius);
    shadow->setOffset(m_shadowOffset, m_shadowOffset);
    shadow->setColor(m_shadowColor);
}
