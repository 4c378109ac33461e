// SPDX-License-Identifier: MIT
#include "gui/framework/HbNotificationManager.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbDialogPolicy.h"
#include "gui/framework/HbNotification.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QScreen>
#include <QWidget>

namespace {
// Shows notices as a stack of toast windows at one edge of the screen, or hands them to the dialog
// queue when the setting is off. A notice passes the duplicate check, then the screen and size
// checks, and is displayed or queued. Windows enter m_displayed under rising ids, so its order is
// their age. refresh places the stack and works out m_remainingHeight, which decides whether
// another window fits. A closing window leads to refresh and then processQueue, in that order.
const QString kCategory = QStringLiteral("gui.NotificationManager");
constexpr int kGap = 3;                        // px between stacked windows
constexpr int kMaxDisplayed = 3;
constexpr qint64 kRepeatInterval = 1000;       // ms within which a type is not shown again
constexpr int kTimestampIntervalMs = 1000;
constexpr int kResumeDelayMs = 5000;
constexpr qint64 kHourMs = 3600000;
constexpr qint64 kMinuteMs = 60000;

QString typeKey(int type)
{
    // valueToKey gives null for a value outside the enum, which becomes an empty string in the log
    // text.
    return QString::fromLatin1(QMetaEnum::fromType<HbNotificationType::Flag>().valueToKey(type));
}

void warn(const QString &message)
{
    HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory, message);
}
} // namespace

HbNotificationManager_ *HbNotificationManager_::instance()
{
    static HbNotificationManager_ *manager = new HbNotificationManager_;
    return manager;
}

HbNotificationManager_::HbNotificationManager_(QObject *parent)
    : QObject(parent)
    , m_duplicateExempt({HbNotificationType::NONE, HbNotificationType::TESSARON_ERROR})
    , m_intervalExempt({HbNotificationType::NONE})
    , m_timestampTimer(new HbSignal(this))
{
    m_timestampTimer->setInterval(kTimestampIntervalMs);
    m_timestampTimer->setSingleShot(false);
    m_timestampTimer->setObjectName(QStringLiteral("TimestampTimer"));
    m_timestampTimer->callOnTimeout(this, [this] { onNotificationTimestampTimerTimeout(); });
    // Measures the free height before the first notice is tested against it. This reads the
    // settings, so the data store must be usable when instance() is first called.
    refresh();
}

HbNotificationManager_::~HbNotificationManager_() = default;

bool HbNotificationManager_::isNotificationWindowEnabled() const
{
    // Read on each call, so a changed setting counts from the next notice on.
    return HbDataStore_::instance()->setting<bool>(HbSetting::USE_NEW_NOTIFICATION_SYSTEM);
}

bool HbNotificationManager_::isPaused() const
{
    // With toasts off this is false whatever the count, since the dialogs are not paused from
    // here.
    return m_pauseCount > 0 && isNotificationWindowEnabled();
}

// Showing

void HbNotificationManager_::showInformation(HbNotificationType::Flag type, const QString &message,
                                             HbNotificationCustom::Options options)
{
    show(HbNotificationLevel::INFORMATION, type, message, options);
}

void HbNotificationManager_::showWarning(HbNotificationType::Flag type, const QString &message,
                                         HbNotificationCustom::Options options)
{
    show(HbNotificationLevel::WARNING, type, message, options);
}

void HbNotificationManager_::showCritical(HbNotificationType::Flag type, const QString &message,
                                          HbNotificationCustom::Options options)
{
    show(HbNotificationLevel::CRITICAL, type, message, options);
}

void HbNotificationManager_::show(HbNotificationLevel::Flag level, HbNotificationType::Flag type,
                                  const QString &message, HbNotificationCustom::Options options)
{
    if (!isNotificationWindowEnabled()) {
        HbNotification_ *dialogs = HbNotification_::instance();
        // Levels other than warning and critical, NONE included, end up as information dialogs.
        if (level == HbNotificationLevel::WARNING)
            dialogs->showWarning(type, message, options);
        else if (level == HbNotificationLevel::CRITICAL)
            dialogs->showCritical(type, message, options);
        else
            dialogs->showInformation(type, message, options);
        return;
    }
    // Checked before the window is built, so a discarded notice leaves nothing to clean up.
    if (shouldDiscard(type))
        return;
    auto *window = new HbNotificationWindow;
    window->setLevel(level);
    window->setType(type);
    window->addMessage(message, true);
    window->addOptions(options);
    displayNotificationWindow(window);
}

HbNotificationWindow *HbNotificationManager_::createNotificationWindow()
{
    // Null when toasts are off, so callers must check. A window made here is shown with
    // showNotificationWindow, which skips the duplicate check that show makes.
    return isNotificationWindowEnabled() ? new HbNotificationWindow : nullptr;
}

void HbNotificationManager_::showNotificationWindow(HbNotificationWindow *window)
{
    if (window && isNotificationWindowEnabled())
        displayNotificationWindow(window);
}

bool HbNotificationManager_::shouldDiscard(HbNotificationType::Flag type) const
{
    // For types that are not exempt, one live window of the type, queued or displayed, is enough
    // to discard the new notice.
    if (!m_duplicateExempt.contains(type)) {
        bool queued = false;
        for (const QPointer<HbNotificationWindow> &window : m_queue)
            queued = queued || (window && window->type() == type);
        if (queued || countDisplayed(type) > 0) {
            warn(QStringLiteral("A notification (%1) was discarded because a duplicate type was already displayed or in queue.")
                     .arg(typeKey(type)));
            return true;
        }
    }
    if (m_intervalExempt.contains(type))
        return false;
    const qint64 last = m_lastShown.value(type, 0);
    // Matters for a type exempt from the duplicate check but not from the interval, such as
    // TESSARON_ERROR; others on display were caught above. Shown at 5000 ms, a second one is
    // discarded up to and including 6000 and passes from 6001. A last time of 0 means the type was
    // not shown yet.
    if (last != 0 && countDisplayed(type) > 0 && HbClock::currentMSecsSinceEpoch() - last <= kRepeatInterval) {
        warn(QStringLiteral("A notification (%1) was discarded because another notification of the same type was shown "
                            "within the past %2 milliseconds.")
                 .arg(typeKey(type))
                 .arg(kRepeatInterval));
        return true;
    }
    return false;
}

void HbNotificationManager_::displayNotificationWindow(HbNotificationWindow *window)
{
    const QScreen *screen = notificationScreen();
    if (!screen) {
        warn(QStringLiteral("A notification (%1) was discarded because no screen is available.")
                 .arg(typeKey(window->type())));
        window->close();
        return;
    }
    const QRect area = screen->availableGeometry();
    // Polishing applies the style first, so the size hint is taken with the final fonts.
    window->ensurePolished();
    const QSize hint = window->sizeHint();
    // Strictly smaller: in an area 600 px high a 596 px window passes (599 < 600) and one of 597
    // does not. This comes before any queueing, because processQueue stops at a window that does
    // not fit and would dismiss others to make room for it.
    if (!(hint.height() + kGap < area.height() && hint.width() < area.width())) {
        warn(QStringLiteral("A notification (%1) was discarded because it was larger than the available screen space.")
                 .arg(typeKey(window->type())));
        window->close();
        return;
    }
    // Windows arriving during a pause wait here, even when there is room.
    if (isPaused()) {
        m_queue.append(window);
        return;
    }
    // The height test uses the result of the last refresh. With 794 px left, a 790 px window still
    // fits (793 < 794), while a 791 px one is queued.
    if (countDisplayed(-1) < kMaxDisplayed && hint.height() + kGap < m_remainingHeight) {
        display(window);
        return;
    }
    // The oldest makes way; its close runs the queue.
    m_queue.append(window);
    // The close ends in onNotificationClosed, which refreshes the free height and then takes
    // windows from the queue.
    dismissOldest();
}

void HbNotificationManager_::display(HbNotificationWindow *window)
{
    // The id is both the key in m_displayed and the age order: lower means older.
    const int id = m_nextId++;
    const QPointer<HbNotificationWindow> guarded(window);
    connect(window, &HbNotificationWindow::shown, this, [this, id, guarded] {
        // Skips a window that is gone and a repeated shown signal, so a window is entered and
        // started once.
        if (!guarded || m_displayed.contains(id))
            return;
        m_displayed.insert(id, guarded);
        // Ages are counted only while a notice is on screen, on the machines' pulse.
        if (!m_timestampTimer->isActive())
            m_timestampTimer->startOnPhase();
        // The window must already be in m_displayed to be given a place. Its just-shown flag is
        // still set during this first placement, and the entry starts only after the target is
        // known.
        refresh();
        guarded->setJustShown(false);
        guarded->startEntry();
    });
    // Only the id is captured, so the entry can be removed without touching the window. Connected
    // before show, as is the shown signal, so that neither is missed.
    connect(window, &HbNotificationWindow::closed, this, [this, id] { onNotificationClosed(id); });
    window->setJustShown(true);
    window->placeCloseButton();
    window->show();
    if (HbDataStore_::instance()->setting<bool>(HbSetting::NOTIFICATION_SOUNDS_ENABLED))
        HbSoundManager_::instance()->playEffect(HbSoundEffect::NOTIFICATION_SHOWN);
    const qint64 now = HbClock::currentMSecsSinceEpoch();
    window->setShownTime(now);
    // Read by shouldDiscard for the interval test; exempt types are not recorded because it never
    // looks them up.
    if (!m_intervalExempt.contains(window->type()))
        m_lastShown.insert(window->type(), now);
}

void HbNotificationManager_::processQueue()
{
    // Paused, a queued window would only go back to the end of the queue.
    if (isPaused())
        return;
    while (!m_queue.isEmpty()) {
        if (countDisplayed(-1) >= kMaxDisplayed)
            break;
        // A copy, since removeFirst below would leave a reference dangling.
        const QPointer<HbNotificationWindow> next = m_queue.constFirst();
        if (!next) {
            m_queue.removeFirst();
            continue;
        }
        // Stops at the first window that does not fit instead of trying smaller ones behind it, so
        // notices keep their order.
        if (next->sizeHint().height() + kGap >= m_remainingHeight)
            break;
        // Taken out before the call, because displayNotificationWindow may append the same window
        // again.
        m_queue.removeFirst();
        displayNotificationWindow(next);
    }
    // What still waits pushes out the oldest window, whose close leads back here. A long queue
    // thus moves on without waiting for windows to close by themselves.
    if (!m_queue.isEmpty() && countDisplayed(-1) > 0)
        dismissOldest();
}

void HbNotificationManager_::dismissOldest()
{
    // The map runs from the lowest id, so the first live window is the oldest. The loop is left
    // right after dismiss, which may change the map.
    for (const QPointer<HbNotificationWindow> &window : std::as_const(m_displayed)) {
        if (window) {
            window->dismiss();
            return;
        }
    }
}

// Dismissing

void HbNotificationManager_::dismissAll()
{
    if (!isNotificationWindowEnabled())
        return;
    // A copy of the list, because a closing window removes itself from m_displayed. Queued notices
    // are kept and can take the places that become free.
    const QList<QPointer<HbNotificationWindow>> displayed = m_displayed.values();
    for (const QPointer<HbNotificationWindow> &window : displayed) {
        if (window)
            window->dismiss();
    }
}

void HbNotificationManager_::dismissByType(HbNotificationType::Flag type)
{
    if (!isNotificationWindowEnabled()) {
        HbNotification_::instance()->dismiss(type);
        return;
    }
    // Queued notices of the type go too: they would otherwise show what was just withdrawn.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        // Copied before erase invalidates the iterator. Entries whose window is already gone are
        // erased along with the matching ones.
        const QPointer<HbNotificationWindow> window = *it;
        if (window && window->type() != type) {
            ++it;
            continue;
        }
        it = m_queue.erase(it);
        if (window)
            window->close();
    }
    // The displayed windows come after the queue has been cleared of the type. Their closing runs
    // processQueue, which could otherwise bring up a queued notice of the same type.
    const QList<QPointer<HbNotificationWindow>> displayed = m_displayed.values();
    for (const QPointer<HbNotificationWindow> &window : displayed) {
        if (window && window->type() == type)
            window->dismiss();
    }
}

void HbNotificationManager_::onNotificationClosed(int id)
{
    // Harmless when the window closed before it was shown, as the id is then not in the map.
    m_displayed.remove(id);
    if (m_displayed.isEmpty())
        m_timestampTimer->stop();
    // Must come before processQueue, which tests the queued windows against the free height set
    // here.
    refresh();
    processQueue();
}

// Pause

void HbNotificationManager_::pauseNotifications()
{
    if (!isNotificationWindowEnabled())
        return;
    // Pauses are counted, so each call needs its own resumeNotifications.
    ++m_pauseCount;
    for (const QPointer<HbNotificationWindow> &window : std::as_const(m_displayed)) {
        if (window)
            window->pause();
    }
}

void HbNotificationManager_::resumeNotifications()
{
    // A resume without a pause is ignored, which keeps the count from going below zero.
    if (!isNotificationWindowEnabled() || m_pauseCount == 0)
        return;
    // Only the last resume goes on: after two pauses the first takes the count from 2 to 1 and
    // returns, the second reaches 0.
    if (--m_pauseCount > 0)
        return;
    // A second pass over the queue after five seconds; the processQueue call at the end fills the
    // free places right away.
    if (!m_queue.isEmpty())
        HbSignal::singleShot(kResumeDelayMs, this, [this] { onNotificationsResumed(); });
    for (const QPointer<HbNotificationWindow> &window : std::as_const(m_displayed)) {
        if (window)
            window->unpause();
    }
    processQueue();
}

void HbNotificationManager_::onNotificationsResumed()
{
    // A new pause may have begun during the delay; its own resume will then run the queue.
    if (m_pauseCount == 0)
        processQueue();
}

// Placement

void HbNotificationManager_::keepClearOf(QWidget *window)
{
    m_keptClear.removeAll(nullptr);   // the windows gone meanwhile
    // A window registered twice is kept once, so the pass limit in clearTop matches the number of
    // distinct windows.
    if (!window || m_keptClear.contains(window))
        return;
    m_keptClear.append(window);
    window->installEventFilter(this);
}

bool HbNotificationManager_::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // Once the window has settled: a show is followed by its placement and its size.
        if (!m_refreshQueued && !m_displayed.isEmpty()) {
            // A drag sends many moves; the flag folds those arriving before the queued call into
            // one refresh. With nothing displayed none is needed, as the next shown window
            // refreshes anyway.
            m_refreshQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before refresh, so an event during it can queue another round.
                    m_refreshQueued = false;
                    refresh();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // The base class returns false, so the watched window still receives its events.
    return QObject::eventFilter(watched, event);
}

int HbNotificationManager_::clearTop(const QRect &rect, bool fromTop, const QRect &area) const
{
    // Only the top changes; the column stays as refresh chose it. One pass more than there are
    // windows leaves room for the final check after the last move.
    QRect placed = rect;
    // Each pass moves past one window; more passes than windows would go round in circles.
    for (qsizetype pass = 0; pass <= m_keptClear.size(); ++pass) {
        const QWidget *covered = nullptr;
        for (const QPointer<QWidget> &window : m_keptClear) {
            if (window && window->isVisible() && !window->isMinimized()
                && window->frameGeometry().intersects(placed))
                covered = window;
        }
        if (!covered)
            return placed.top();
        const QRect frame = covered->frameGeometry();
        QRect beyond = placed;
        // From the top, a frame ending at row 249 moves the toast to 253, leaving rows 250 to 252
        // free. From the bottom, a frame starting at 800 moves a 100 px toast to 697, so it ends
        // at 796.
        beyond.moveTop(fromTop ? frame.bottom() + 1 + kGap : frame.top() - kGap - placed.height());
        if (!area.contains(beyond))
            break;
        placed = beyond;
    }
    // No free place inside the area: the toast goes where it was wanted and covers the window.
    return rect.top();
}

QScreen *HbNotificationManager_::notificationScreen() const
{
    const int policy = HbDataStore_::instance()->setting<int>(HbSetting::NOTIFICATION_SCREEN_POLICY);
    if (policy == HbDialogScreenPolicy::CURRENT) {
        // screenAt is null when the cursor is on no screen; the primary screen is then used.
        if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
            return screen;
    }
    return QGuiApplication::primaryScreen();   // null while no screen is connected
}

void HbNotificationManager_::refresh()
{
    const QScreen *screen = notificationScreen();
    if (!isNotificationWindowEnabled() || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const int left = area.left();
    const int top = area.top();
    // Last pixel inside the area, not the edge beyond it: left 0 and width 1920 give 1919.
    const int right = area.left() + area.width() - 1;
    const int bottom = area.top() + area.height() - 1;
    const int centre = left + (right - left) / 2;
    // With no windows the whole height is free. This is set before the early return so that
    // processQueue sees it after the last window closed.
    m_remainingHeight = area.height();
    if (m_displayed.isEmpty())
        return;

    QPoint anchor;
    bool fromTop = true;
    int column = 0;   // -1 left, 0 centre, 1 right
    switch (HbDataStore_::instance()->setting<int>(HbSetting::NOTIFICATION_ALERT_POSITION)) {
    case HbDialogPositionPolicy::TOP_LEFT:
        anchor = QPoint(left, top), column = -1;
        break;
    case HbDialogPositionPolicy::TOP_CENTER:
        anchor = QPoint(centre, top);
        break;
    case HbDialogPositionPolicy::TOP_RIGHT:
        anchor = QPoint(right, top), column = 1;
        break;
    case HbDialogPositionPolicy::BOTTOM_LEFT:
        anchor = QPoint(left, bottom), column = -1, fromTop = false;
        break;
    case HbDialogPositionPolicy::BOTTOM_CENTER:
        anchor = QPoint(centre, bottom), fromTop = false;
        break;
    case HbDialogPositionPolicy::BOTTOM_RIGHT:
        anchor = QPoint(right, bottom), column = 1, fromTop = false;
        break;
    default:
        // An unknown position leaves the windows where they are and the full height as free.
        return;
    }

    // Newest at the edge, older ones towards the middle of the screen.
    int y = anchor.y();
    // Walks backwards from the highest id, which is the newest window.
    for (auto it = m_displayed.cend(); it != m_displayed.cbegin();) {
        --it;
        HbNotificationWindow *window = it.value();
        if (!window)
            continue;
        window->placeCloseButton();
        const int width = window->width();
        const int height = window->height();
        // y is a window's top edge, so from the bottom the step comes before placing and from the
        // top after it.
        if (!fromTop)
            y -= height + kGap;
        const int x = column < 0 ? anchor.x() : column == 0 ? anchor.x() - width / 2 : anchor.x() - width;
        // y takes over the shifted value, so older windows continue beyond the window that was
        // avoided instead of returning to it.
        y = clearTop(QRect(x, y, width, height), fromTop, area);
        window->moveToTarget(QPoint(x, y));
        if (fromTop)
            y += height + kGap;
    }
    // Two 100 px windows use 206 px of a 1000 px area. From the top y ends at 206; from the bottom
    // it goes from 999 to 793. Both leave 794. Space skipped by clearTop counts as used.
    m_remainingHeight = area.height() - (fromTop ? y - top : bottom - y);
}

// Timestamps

void HbNotificationManager_::onNotificationTimestampTimerTimeout()
{
    const qint64 now = HbClock::currentMSecsSinceEpoch();
    bool any = false;
    for (const QPointer<HbNotificationWindow> &window : std::as_const(m_displayed)) {
        if (!window)
            continue;
        any = true;
        const qint64 age = now - window->shownTime();
        // Whole units, rounded down: 5,400,000 ms reads as 1h and 150,000 ms as 2m. Below one
        // minute the text is left alone.
        if (age / kHourMs >= 1) {
            window->setTimestampText(QCoreApplication::translate("HbNotificationWindow", "%1h ago", "hours ago").arg(age / kHourMs));
        } else if (age / kMinuteMs >= 1) {
            window->setTimestampText(QCoreApplication::translate("HbNotificationWindow", "%1m ago", "minutes ago").arg(age / kMinuteMs));
        }
    }
    // Reached when the remaining entries point to windows already gone; the next shown window
    // starts the timer again.
    if (!any)
        m_timestampTimer->stop();
}

int HbNotificationManager_::countDisplayed(int type) const
{
    if (!isNotificationWindowEnabled())
        return 0;
    int count = 0;
    for (const QPointer<HbNotificationWindow> &window : m_displayed) {
        // Type -1 counts windows of every type. Entries whose window is gone do not count towards
        // the limit.
        if (window && (type == -1 || window->type() == type))
            ++count;
    }
    return count;
}

QList<HbNotificationWindow *> HbNotificationManager_::displayedWindows() const
{
    // Oldest first, following the ids.
    QList<HbNotificationWindow *> windows;
    for (const QPointer<HbNotificationWindow> &window : m_displayed) {
        if (window)
            windows.append(window);
    }
    return windows;
}
