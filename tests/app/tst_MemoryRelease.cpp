// SPDX-License-Identifier: MIT
#include "app/detail/MemoryRelease.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
// A watcher on the test clock that counts its releases.
struct Watcher
{
    test::ManualClock clock;
    int releases = 0;
    std::unique_ptr<detail::MemoryRelease> release;

    Watcher()
    {
        clock.advanceToPhase(1000);
        release = std::make_unique<detail::MemoryRelease>(QCoreApplication::instance());
        release->setRelease([this] { ++releases; });
    }
};
} // namespace

class tst_MemoryRelease : public QObject
{
    Q_OBJECT
private slots:
    void onceAfterStart();
    void afterAWindowIsHidden();
    void laterOfStartAndHide();
    void emptiesThePixmapCache();
};

void tst_MemoryRelease::onceAfterStart()
{
    Watcher watcher;
    watcher.clock.advance(detail::MemoryRelease::kAfterStartMs - 1000);
    QCOMPARE(watcher.releases, 0);
    watcher.clock.advance(1000);
    QCOMPARE(watcher.releases, 1);
    // Nothing happens, nothing is released again.
    watcher.clock.advanceSeconds(600);
    QCOMPARE(watcher.releases, 1);
}

void tst_MemoryRelease::afterAWindowIsHidden()
{
    Watcher watcher;
    watcher.clock.advance(detail::MemoryRelease::kAfterStartMs);
    QCOMPARE(watcher.releases, 1);

    QWidget window;
    auto *child = new QWidget(&window);
    window.show();
    watcher.clock.advanceSeconds(60);
    QCOMPARE(watcher.releases, 1);   // shown is not gone

    // A part of a window that goes is no window gone.
    child->hide();
    watcher.clock.advanceSeconds(60);
    QCOMPARE(watcher.releases, 1);

    // Hides in a row: one release, the wait counted from the last.
    window.hide();
    watcher.clock.advanceSeconds(3);
    window.show();
    window.hide();
    watcher.clock.advance(detail::MemoryRelease::kAfterHideMs - 1000);
    QCOMPARE(watcher.releases, 1);
    watcher.clock.advance(1000);
    QCOMPARE(watcher.releases, 2);
    watcher.clock.advanceSeconds(60);
    QCOMPARE(watcher.releases, 2);

    // Gone by being deleted while shown.
    auto *dialog = new QWidget;
    dialog->show();
    delete dialog;
    watcher.clock.advance(detail::MemoryRelease::kAfterHideMs);
    QCOMPARE(watcher.releases, 3);
}

// A window hidden just after start does not bring the start's release forward; one hidden
// just before it ends puts it off.
void tst_MemoryRelease::laterOfStartAndHide()
{
    {
        Watcher watcher;
        QWidget window;
        window.show();
        window.hide();
        watcher.clock.advance(detail::MemoryRelease::kAfterStartMs - 1000);
        QCOMPARE(watcher.releases, 0);
        watcher.clock.advance(1000);
        QCOMPARE(watcher.releases, 1);
    }
    {
        Watcher watcher;
        QWidget window;
        window.show();
        watcher.clock.advance(detail::MemoryRelease::kAfterStartMs - 2000);
        window.hide();
        watcher.clock.advance(2000);
        QCOMPARE(watcher.releases, 0);
        watcher.clock.advance(detail::MemoryRelease::kAfterHideMs - 2000);
        QCOMPARE(watcher.releases, 1);
        watcher.clock.advanceSeconds(60);
        QCOMPARE(watcher.releases, 1);
    }
}

void tst_MemoryRelease::emptiesThePixmapCache()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::darkCyan);
    const QPixmapCache::Key key = QPixmapCache::insert(picture);
    QVERIFY(QPixmapCache::insert(QStringLiteral("picture"), picture));
    QPixmap found;
    QVERIFY(QPixmapCache::find(key, &found));

    detail::MemoryRelease::releaseNow();
    QVERIFY(!QPixmapCache::find(key, &found));
    QVERIFY(!QPixmapCache::find(QStringLiteral("picture"), &found));
    // A picture in use keeps its pixels.
    QCOMPARE(picture.toImage().pixelColor(10, 10), QColor(Qt::darkCyan));
}

QM_TEST_WIDGETS_MAIN(tst_MemoryRelease)
#include "tst_MemoryRelease.moc"
