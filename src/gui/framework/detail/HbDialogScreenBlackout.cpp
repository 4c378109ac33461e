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

HbDialogScreenBlackout::HbDialogScreenBlackout(QScreen *screen, HbScreenBlackoutEffect::Flag effect, int level)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                           | Qt::WindowDoesNotAcceptFocus)
    , m_screen(screen)
    , m_effect(effect)
    , m_level(level)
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
    if (m_effect == HbScreenBlackoutEffect::BLUR) {
        auto *blur = new QGraphicsBlurEffect(m_label);
        blur->setBlurRadius(2 * m_level);
        blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
        m_label->setGraphicsEffect(blur);
        QPixmap picture = m_screen->grabWindow(0);
        // Keeps the colours and leaves every pixel about 78 % of its alpha.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 200));
        painter.end();
        m_label->setPixmap(picture);
    }
    repaint();
}

} // namespace detail
