// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class HbLabelTitle;
class HbSvgButton;
QT_BEGIN_NAMESPACE
class QLayout;
class QSpacerItem;
QT_END_NAMESPACE

// A titled panel: a header ("FrameHeader") with an optional back arrow
// ("CardTitleButton") and the title ("LabelTitle"), the owner's content ("FrameContent")
// and an optional filler below it ("FrameBottomWidget"). The style sheet may give it a drop
// shadow through its properties; every write applies the shadow again.
class HbCard : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool shadowEnabled READ shadowEnabled WRITE setShadowEnabled)
    Q_PROPERTY(int shadowBlurRadius READ shadowBlurRadius WRITE setShadowBlurRadius)
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
public:
    explicit HbCard(QWidget *parent = nullptr);
    HbCard(const QString &title, QWidget *parent, bool hideBottomWidget);
    ~HbCard() override;

    void setContentLayout(QLayout *layout);
    void setTitleButtonVisible(bool visible);
    void setTitle(const QString &title);
    void setBottomWidgetVisible(bool visible);

    bool shadowEnabled() const { return m_shadowEnabled; }
    void setShadowEnabled(bool enabled);
    int shadowBlurRadius() const { return m_shadowBlurRadius; }
    void setShadowBlurRadius(int radius);
    int shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(int offset);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    void applyShadow();

signals:
    void titleButtonClicked();

private:
    QFrame *m_header = nullptr;
    QSpacerItem *m_titleButtonSpacer = nullptr;   // before the back arrow, 1 px wide while it shows
    HbSvgButton *m_titleButton = nullptr;
    HbLabelTitle *m_title = nullptr;
    QFrame *m_content = nullptr;
    QWidget *m_bottom = nullptr;
    bool m_shadowEnabled = false;
    int m_shadowBlurRadius = 10;
    int m_shadowOffset = 1;                       // in x and in y
    QColor m_shadowColor = QColor(0, 0, 0, 20);
};
