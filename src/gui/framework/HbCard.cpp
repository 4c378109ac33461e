// SPDX-License-Identifier: MIT
#include "gui/framework/HbCard.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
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
    , m_header(new QFrame(this))
    , m_titleButtonSpacer(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum))
    , m_titleButton(new HbSvgButton(m_header))
    , m_title(new HbLabelTitle(title, m_header))
    , m_content(new QFrame(this))
    , m_bottom(new QWidget(this))
{
    m_header->setObjectName(QStringLiteral("FrameHeader"));
    m_header->setFrameShape(QFrame::Box);
    m_titleButton->setObjectName(QStringLiteral("CardTitleButton"));
    m_titleButton->setFixedSize(kTitleButtonSize, kTitleButtonSize);
    m_titleButton->setHandCursor(true);
    m_titleButton->setMargin(2);
    m_titleButton->setDefaultStateSet({{HbSvgButtonState::DEFAULT, kBackArrow},
                                       {HbSvgButtonState::DISABLED, kBackArrow},
                                       {HbSvgButtonState::HOVER, kBackArrowHover},
                                       {HbSvgButtonState::DOWN, kBackArrowHover}});
    m_titleButton->hide();
    m_title->setObjectName(QStringLiteral("LabelTitle"));
    auto *filler = new QWidget(m_header);
    filler->setFocusPolicy(Qt::NoFocus);

    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 5, 0, 0);
    header->setSpacing(10);
    header->addItem(m_titleButtonSpacer);
    header->addWidget(m_titleButton);
    header->addWidget(m_title);
    header->addWidget(filler, 1);

    m_content->setObjectName(QStringLiteral("FrameContent"));
    m_content->setFrameShape(QFrame::Box);
    m_bottom->setObjectName(QStringLiteral("FrameBottomWidget"));
    m_bottom->setFocusPolicy(Qt::NoFocus);
    m_bottom->setVisible(!hideBottomWidget);

    auto *card = new QVBoxLayout(this);
    card->setContentsMargins(12, 0, 12, 12);
    card->setSpacing(0);
    card->addWidget(m_header);
    card->addWidget(m_content);
    card->addWidget(m_bottom, 1);

    applyShadow();
    connect(m_titleButton, &HbSvgButton::clicked, this, &HbCard::titleButtonClicked);
}

HbCard::~HbCard() = default;

void HbCard::setContentLayout(QLayout *layout)
{
    m_content->setLayout(layout);
}

void HbCard::setTitleButtonVisible(bool visible)
{
    m_titleButton->setVisible(visible);
    m_titleButtonSpacer->changeSize(visible ? 1 : 0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_header->layout()->invalidate();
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
