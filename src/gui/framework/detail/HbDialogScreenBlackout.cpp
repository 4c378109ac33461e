// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbDialogScreenBlackout.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace detail {

HbDialogScreenBlackout::HbDialogScreenBlackout(QScreen *screen, HbScreenBlackoutEffect::Flag effect, int level,
                                               bool compositing)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                           | Qt::WindowDoesNotAcceptFocus)
    , m_screen(screen)
    , m_effect(effect)
    , m_level(level)
    , m_compositing(compositing)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
    setWindowState(Qt::WindowNoState);
    m_label = HbWidgetFactory::createLabel(QStringLiteral("Blackout"), QString(), this);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(m_label);
    setLayout(layout);
}

HbDialogScreenBlackout::~HbDialogScreenBlackout() = default;

void HbDialogScreenBlackout::setUp()
{
    setScreen(m_screen);
    setGeometry(m_screen->geometry());
    QPixmap screenPicture;
    if (m_effect == HbScreenBlackoutEffect::BLUR || !m_compositing)
        screenPicture = m_screen->grabWindow(0);
    if (m_effect == HbScreenBlackoutEffect::BLUR) {
        auto *blur = new QGraphicsBlurEffect(m_label);
        blur->setBlurRadius(2 * m_level);
        blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
        m_label->setGraphicsEffect(blur);
        QPixmap picture = screenPicture;
        // Keeps the colours and leaves every pixel about 78 % of its alpha.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 200));
        painter.end();
        m_label->setPixmap(picture);
    }
    if (!m_compositing) {
        m_behind = screenPicture;
        // The cover as a compositor would blend it: the window with its label, once.
        if (m_effect == HbScreenBlackoutEffect::BLUR) {
            // Not shown yet: the label fills the window only once the layout has run.
            ensurePolished();
            layout()->activate();
            m_cover = grab();
        }
        m_label->hide();
    }
    repaint();
}

void HbDialogScreenBlackout::setCoverOpacity(qreal opacity)
{
    m_coverOpacity = opacity;
    if (m_compositing)
        setWindowOpacity(opacity);
    else
        update();
}

void HbDialogScreenBlackout::paintEvent(QPaintEvent *event)
{
    if (m_compositing) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), m_behind);
    painter.setOpacity(m_coverOpacity);
    if (m_cover.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(rect(), m_cover);
}

} // namespace detail
