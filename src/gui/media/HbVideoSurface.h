// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QVideoSink;
QT_END_NAMESPACE

// Shows the frames a video sink receives, converted and painted in software. Qt's own video
// widget renders through OpenGL, and the first clip it plays loads the system's GL driver
// (with software GL on a machine without a GPU, LLVM: together some 70 MiB), which then stays
// in the process for the rest of the day; the exercise clips are a few hundred pixels a side.
// The picture keeps its aspect ratio, centred on black, scaled smoothly.
class HbVideoSurface : public QWidget
{
    Q_OBJECT
public:
    explicit HbVideoSurface(QWidget *parent = nullptr);

    // What a player is given to play into; a child of the surface.
    QVideoSink *videoSink() const { return m_sink; }

    // The video's own size once a frame came, else QWidget's.
    QSize sizeHint() const override;

    // The frame as an image, upright. 8-bit YUV, planar, semi-planar or packed (BT.601, BT.709
    // or BT.2020, video or full range), and the formats QImage has (packed RGB, grey) are
    // converted here, without OpenGL; any other format goes to Qt's converter. A null image for
    // an invalid frame.
    static QImage toImage(const QVideoFrame &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onVideoFrameChanged(const QVideoFrame &frame);

    QVideoSink *const m_sink;
    QVideoFrame m_frame;     // the latest; converted when it is painted
    QImage m_image;          // m_frame converted, once m_converted
    bool m_converted = false;
    QSize m_videoSize;
};
