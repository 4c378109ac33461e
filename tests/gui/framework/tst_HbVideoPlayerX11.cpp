// SPDX-License-Identifier: MIT
#include "common/ProcessMaps.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "gui/framework/HbVideoPlayer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kPlaybackTimeout = 10000;   // ms for the one-second clip, real media I/O
} // namespace

// The video player on a real X server (and window manager), whose GLX lets Qt reach for OpenGL.
class tst_HbVideoPlayerX11 : public QObject
{
    Q_OBJECT
private slots:
    void clipShownWithoutLoadingOpenGl();
};

void tst_HbVideoPlayerX11::clipShownWithoutLoadingOpenGl()
{
    HbVideoPlayer player;
    player.resize(160, 120);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    auto *surface = player.findChild<QWidget *>(QStringLiteral("VideoSurface"));
    QVERIFY(surface);

    // The clip's test pattern: once the surface shows, its picture has colour in it.
    QSignalSpy ended(&player, &HbVideoPlayer::ended);
    player.playFile(QStringLiteral(QM_TEST_CLIP));
    bool coloured = false;
    for (int i = 0; i < kPlaybackTimeout / 20 && !coloured && ended.isEmpty(); ++i) {
        QTest::qWait(20);
        if (surface->isHidden())
            continue;
        const QImage shown = surface->grab().toImage();
        const QRgb middle = shown.pixel(shown.rect().center());
        coloured = qRed(middle) != qGreen(middle) || qGreen(middle) != qBlue(middle);
    }
    QVERIFY2(coloured, "no picture while the clip played");
    QVERIFY(ended.count() == 1 || ended.wait(kPlaybackTimeout));

    const QByteArray mapped = test::processMaps();
    QVERIFY(mapped.contains("libQt6Multimedia"));
    for (const char *library : {"libGLX_", "libEGL_", "_dri.so", "libLLVM", "libgallium"})
        QVERIFY2(!mapped.contains(library), library);
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_HbVideoPlayerX11)
#include "tst_HbVideoPlayerX11.moc"
