// SPDX-License-Identifier: MIT
// The window manager's answer that it has caught up, on an X server of the test's own, with
// and without openbox.
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "platform/HbX11WindowManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRasterWindow>
#include <QTest>


namespace {
constexpr int kTimeoutMs = 10000;   // a loaded machine; an answer comes in milliseconds

// Whether the X server has the window straight on the root, not in a window manager's frame.
bool onTheRoot(const QWindow &window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                                QString::number(window.winId())});
    if (!xwininfo.waitForFinished(kTimeoutMs))
        return false;
    const QStringList lines = QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(QLatin1String("Parent window id:")))
            return line.contains(QLatin1String("(the root window)"));
    }
    return false;
}
} // namespace

class tst_HbX11WindowManager : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void noWindowManagerNoWait();
    void closedWindowHasLostItsFrame();
    void frameKnownBeforeTheMap();
};

void tst_HbX11WindowManager::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbX11WindowManager::noWindowManagerNoWait()
{
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!HbX11WindowManager::sync(kTimeoutMs));
    QRasterWindow window;
    window.create();
    QCOMPARE(HbX11WindowManager::frameExtents(window.winId(), kTimeoutMs), std::nullopt);
    QVERIFY2(waited.elapsed() < kTimeoutMs / 2, qPrintable(QString::number(waited.elapsed())));
}

// Closed, a window still has its frame on screen until the window manager has seen it go.
// Once the answer has come, the frame has gone: the window is back on the root.
void tst_HbX11WindowManager::closedWindowHasLostItsFrame()
{
    const test::WindowManager windowManager;
    QVERIFY(windowManager.isRunning());
    QRasterWindow window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!onTheRoot(window), kTimeoutMs);   // framed

    window.hide();
    QVERIFY(HbX11WindowManager::sync(kTimeoutMs));
    QVERIFY(onTheRoot(window));
}

// Asked before the window is mapped, the window manager says which frame it will put around
// it: the one Qt finds once the window is shown.
void tst_HbX11WindowManager::frameKnownBeforeTheMap()
{
    const test::WindowManager windowManager;
    QVERIFY(windowManager.isRunning());
    QRasterWindow window;
    window.resize(300, 200);
    window.create();
    const std::optional<QMargins> extents = HbX11WindowManager::frameExtents(window.winId(), kTimeoutMs);
    QVERIFY(extents);
    QVERIFY2(extents->top() > extents->bottom(), "a title bar");

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!onTheRoot(window), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.frameMargins(), *extents, kTimeoutMs);
}

int main(int argc, char *argv[])
{
    QM_TEST_X_SERVER_RUN(tst_HbX11WindowManager, argc, argv);
}
#include "tst_HbX11WindowManager.moc"
