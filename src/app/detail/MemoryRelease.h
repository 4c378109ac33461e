// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class HbSignal;

namespace detail {

// The client spends most of its day with no window open. What start-up and each window
// leave behind (pictures in Qt's pixmap cache, the native windows of closed dialogs kept for
// later, pages freed between blocks still in use) is given back to the system once the
// client is quiet again: some seconds after start, and some seconds after one of its windows
// is hidden. The wait starts over with every hide, and it ends on the process's common timer
// phase, so the release never wakes the process by itself.
class MemoryRelease : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAfterStartMs = 10000;
    static constexpr int kAfterHideMs = 5000;

    // Watches the application's windows; parent is the application.
    explicit MemoryRelease(QObject *parent);
    ~MemoryRelease() override;

    // What a release does; by default gives back the windows of hidden dialogs, empties the
    // pixmap cache and returns free pages.
    void setRelease(std::function<void()> release);
    static void releaseNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule(int msecs);

    HbSignal *m_wait = nullptr;
    std::function<void()> m_release;
};

} // namespace detail
