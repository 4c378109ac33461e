// SPDX-License-Identifier: MIT
#include "gui/framework/HbSvgWidget.h"

#include <QParallelAnimationGroup>
#include <QSvgWidget>
#include <QVBoxLayout>

// Wraps one QSvgWidget that fills the frame without margins, remembers the file name passed to it,
// and starts or ends a group of animations run in parallel.
HbSvgWidget::HbSvgWidget(QWidget *parent)
    : HbSvgWidget(QString(), parent)
{
}

HbSvgWidget::HbSvgWidget(const QString &file, QWidget *parent)
    : QFrame(parent)
    , m_view(new QSvgWidget(this))
    , m_animations(new QParallelAnimationGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    if (!file.isEmpty())
        load(file);
}

HbSvgWidget::~HbSvgWidget() = default;

void HbSvgWidget::load(const QString &file)
{
    m_file = file;
    m_view->load(file);
}

QSvgRenderer *HbSvgWidget::renderer() const
{
    // Owned by the inner view, so callers must not delete it.
    return m_view->renderer();
}

void HbSvgWidget::animate()
{
    m_animations->start();
}

void HbSvgWidget::stopAllAnimation()
{
    // Jumping to the end applies the final values; stop() alone would freeze them midway.
    m_animations->setCurrentTime(m_animations->totalDuration());
    m_animations->stop();
}
