// SPDX-License-Identifier: MIT
#include "gui/framework/HbDoubleProgressBar.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "gui/framework/HbProgressBar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {
const QString kCategory = QStringLiteral("gui.DoubleProgressBar");

// Puts the child alone in a margin-less layout on its parent, so that it fills it.
template <typename Child>
Child *fill(QWidget *parent, Child *child, const QString &name)
{
    child->setObjectName(name);
    auto *layout = new QHBoxLayout(parent);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return child;
}

void resetBar(HbProgressBar *bar)
{
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
}
} // namespace

HbDoubleProgressBar::HbDoubleProgressBar(QWidget *parent)
    : HbDoubleProgressBar(0, parent)
{
}

HbDoubleProgressBar::HbDoubleProgressBar(int actionId, QWidget *parent)
    : QFrame(parent)
{
    m_back = fill(this, new HbProgressBar(this), QStringLiteral("Back"));
    m_front = fill(m_back, new HbProgressBar(m_back), QStringLiteral("Front"));
    // Placed by hand rather than by a layout: a layout would lay out every window around
    // it again at each new text, even one of the same size, which moves nothing.
    m_text = new QLabel(m_front);
    m_text->setObjectName(QStringLiteral("Text"));
    m_front->installEventFilter(this);
    m_text->installEventFilter(this);
    resetBar(m_back);
    resetBar(m_front);
    setAction(actionId);
}

HbDoubleProgressBar::~HbDoubleProgressBar() = default;

void HbDoubleProgressBar::setAction(int id)
{
    QAction *action = actionById(id);
    if (!action) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Invalid action id. %1").arg(id));
        return;
    }
    if (id == m_actionId)
        return;
    if (QAction *previous = m_actionId != 0 ? actionById(m_actionId) : nullptr)
        disconnect(previous, &QAction::changed, this, &HbDoubleProgressBar::onActionChanged);
    connect(action, &QAction::changed, this, &HbDoubleProgressBar::onActionChanged);
    m_actionId = id;
    onActionChanged();
}

void HbDoubleProgressBar::onActionChanged()
{
    const QAction *action = m_actionId != 0 ? actionById(m_actionId) : nullptr;
    if (!action)
        return;
    // The action may hide the bar but never shows it. A visible action leaves the bar as
    // it is: asking whether the bar is on screen would hide every bar bound before its
    // window is first shown.
    if (!action->isVisible())
        setVisible(false);
    setToolTip(action->toolTip());
    setStatusTip(action->statusTip());
}

void HbDoubleProgressBar::setRange(int minimum, int maximum)
{
    m_front->setRange(minimum, maximum);
}

void HbDoubleProgressBar::setValue(int value)
{
    m_front->setValue(value);
}

void HbDoubleProgressBar::setBackEnabled(bool enabled)
{
    m_backEnabled = enabled;
    if (!enabled)
        emptyBack();
}

void HbDoubleProgressBar::setBackRange(int minimum, int maximum)
{
    if (m_backEnabled)
        m_back->setRange(minimum, maximum);
    else
        emptyBack();
}

void HbDoubleProgressBar::setBackValue(int value)
{
    m_back->setValue(m_backEnabled ? value : 0);
}

void HbDoubleProgressBar::emptyBack()
{
    m_back->setRange(0, 1);
    m_back->setValue(0);
}

void HbDoubleProgressBar::setText(const QString &text)
{
    if (text == m_text->text())
        return;
    m_text->setText(text);
    fitText();
}

void HbDoubleProgressBar::fitText()
{
    const QSize needed = m_text->minimumSizeHint();
    if (m_front->minimumSize() != needed)
        m_front->setMinimumSize(needed);
}

bool HbDoubleProgressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_front && event->type() == QEvent::Resize)
        m_text->setGeometry(m_front->rect());
    else if (watched == m_text
             && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
                 || event->type() == QEvent::ContentsRectChange || event->type() == QEvent::Polish))
        fitText();
    return QFrame::eventFilter(watched, event);
}

void HbDoubleProgressBar::hideTextBackground()
{
    m_text->setProperty("hidingBackground", QStringLiteral("true"));
    m_text->style()->unpolish(m_text);
    m_text->style()->polish(m_text);
}

void HbDoubleProgressBar::setFrontChunkColor(const QColor &color)
{
    m_frontChunkColor = color;
    m_front->setCustomPaintingChunkColor(color);
}

void HbDoubleProgressBar::setBackChunkColor(const QColor &color)
{
    m_backChunkColor = color;
    m_back->setCustomPaintingChunkColor(color);
}

void HbDoubleProgressBar::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    m_front->setCustomPaintingBorderRadius(radius);
    m_back->setCustomPaintingBorderRadius(radius);
}
