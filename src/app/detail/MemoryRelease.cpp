// SPDX-License-Identifier: MIT
#include "app/detail/MemoryRelease.h"

#include "core/HbSignal.h"
#include "gui/framework/HbDialog.h"
#include "platform/HbMemory.h"

#include <QApplication>
#include <QEvent>
#include <QPixmapCache>
#include <QWidget>

namespace detail {

MemoryRelease::MemoryRelease(QObject *parent)
    : QObject(parent)
    , m_wait(new HbSignal(this))
    , m_release(&MemoryRelease::releaseNow)
{
    m_wait->callOnTimeout(this, [this] { m_release(); });
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    schedule(kAfterStartMs);
}

MemoryRelease::~MemoryRelease()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void MemoryRelease::setRelease(std::function<void()> release)
{
    m_release = std::move(release);
}

void MemoryRelease::releaseNow()
{
    // Closed windows kept for later (the main window) hold a picture of their full size in
    // the window system's shared memory.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *dialog = qobject_cast<HbDialog *>(window))
                dialog->releaseWindow();
        }
    }
    // Pictures of closed windows are held there for minutes; those still shown keep theirs.
    QPixmapCache::clear();
    HbMemory::releaseFreePages();
}

bool MemoryRelease::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        schedule(kAfterHideMs);
    return false;
}

void MemoryRelease::schedule(int msecs)
{
    // The later end holds: the release comes no sooner than start or hide asks. (A stopped
    // wait has -1 left.)
    if (m_wait->remainingTime() > msecs)
        return;
    m_wait->setInterval(msecs);
    m_wait->startOnPhase();
}

} // namespace detail
