// SPDX-License-Identifier: MIT
#include "gui/media/HbVideoSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cmath>

namespace {
using Format = QVideoFrameFormat;

// One colour space and range as 16-bit fixed-point factors on 8-bit samples.
struct Coefficients
{
    int luma;          // per step of Y above lumaOffset
    int lumaOffset;
    int redFromV;
    int greenFromU;    // subtracted
    int greenFromV;    // subtracted
    int blueFromU;
};

Coefficients coefficientsFor(const QVideoFrameFormat &format)
{
    double kr = 0.299;   // BT.601, also what a stream that says nothing gets
    double kb = 0.114;
    if (format.colorSpace() == Format::ColorSpace_BT709) {
        kr = 0.2126;
        kb = 0.0722;
    } else if (format.colorSpace() == Format::ColorSpace_BT2020) {
        kr = 0.2627;
        kb = 0.0593;
    }
    const double kg = 1.0 - kr - kb;
    const bool full = format.colorRange() == Format::ColorRange_Full;
    const double lumaScale = full ? 1.0 : 255.0 / 219.0;
    const double chromaScale = full ? 1.0 : 255.0 / 224.0;
    const auto fixed = [](double value) { return int(std::lround(value * 65536.0)); };
    return {fixed(lumaScale), full ? 0 : 16, fixed(chromaScale * 2.0 * (1.0 - kr)),
            fixed(chromaScale * 2.0 * kb * (1.0 - kb) / kg), fixed(chromaScale * 2.0 * kr * (1.0 - kr) / kg),
            fixed(chromaScale * 2.0 * (1.0 - kb))};
}

inline int channel(int fixedValue)
{
    const int value = (fixedValue + 32768) >> 16;
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Where one kind of sample (Y, U or V) of an 8-bit YUV format lies: in row r of its plane, the
// sample of column x is the byte at offset + (x / columnsPerSample) * step.
struct Samples
{
    int plane;
    int offset;
    int step;
    int columnsPerSample;
};

struct Layout
{
    Samples y, u, v;
    int rowsPerChromaRow;   // rows that share one row of U and V
};

bool layoutOf(Format::PixelFormat format, Layout &layout)
{
    switch (format) {
    case Format::Format_YUV420P:
        layout = {{0, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 1, 2}, 2};
        return true;
    case Format::Format_YV12:
        layout = {{0, 0, 1, 1}, {2, 0, 1, 2}, {1, 0, 1, 2}, 2};
        return true;
    case Format::Format_YUV422P:
        layout = {{0, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 1, 2}, 1};
        return true;
    case Format::Format_NV12:
        layout = {{0, 0, 1, 1}, {1, 0, 2, 2}, {1, 1, 2, 2}, 2};
        return true;
    case Format::Format_NV21:
        layout = {{0, 0, 1, 1}, {1, 1, 2, 2}, {1, 0, 2, 2}, 2};
        return true;
    case Format::Format_AYUV:   // bytes A, Y, U, V
        layout = {{0, 1, 4, 1}, {0, 2, 4, 1}, {0, 3, 4, 1}, 1};
        return true;
    case Format::Format_UYVY:   // U, Y0, V, Y1 for two pixels
        layout = {{0, 1, 2, 1}, {0, 0, 4, 2}, {0, 2, 4, 2}, 1};
        return true;
    case Format::Format_YUYV:   // Y0, U, Y1, V
        layout = {{0, 0, 2, 1}, {0, 1, 4, 2}, {0, 3, 4, 2}, 1};
        return true;
    default:
        return false;
    }
}

// Whether the samples' plane holds rows lines wide enough for width pixels at the mapped stride.
bool planeHolds(const QVideoFrame &frame, const Samples &samples, int rows, int width)
{
    if (samples.plane >= frame.planeCount() || !frame.bits(samples.plane))
        return false;
    const qint64 rowBytes = samples.offset + qint64((width - 1) / samples.columnsPerSample) * samples.step + 1;
    const qint64 stride = frame.bytesPerLine(samples.plane);
    return stride >= rowBytes && stride * (rows - 1) + rowBytes <= qint64(frame.mappedBytes(samples.plane));
}

// frame is mapped for reading.
QImage fromYuv(const QVideoFrame &frame, const Layout &layout)
{
    const int width = frame.width();
    const int height = frame.height();
    const int chromaRows = (height + layout.rowsPerChromaRow - 1) / layout.rowsPerChromaRow;
    if (!planeHolds(frame, layout.y, height, width) || !planeHolds(frame, layout.u, chromaRows, width)
        || !planeHolds(frame, layout.v, chromaRows, width)) {
        return {};
    }

    const Coefficients c = coefficientsFor(frame.surfaceFormat());
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto row = [&frame](const Samples &samples, int index) {
        return frame.bits(samples.plane) + qsizetype(index) * frame.bytesPerLine(samples.plane) + samples.offset;
    };
    const auto at = [](const uchar *row, const Samples &samples, int x) {
        return int(row[(x / samples.columnsPerSample) * samples.step]);
    };
    for (int y = 0; y < height; ++y) {
        const uchar *luma = row(layout.y, y);
        const uchar *u = row(layout.u, y / layout.rowsPerChromaRow);
        const uchar *v = row(layout.v, y / layout.rowsPerChromaRow);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int yy = c.luma * (at(luma, layout.y, x) - c.lumaOffset);
            const int uu = at(u, layout.u, x) - 128;
            const int vv = at(v, layout.v, x) - 128;
            out[x] = qRgb(channel(yy + c.redFromV * vv), channel(yy - c.greenFromU * uu - c.greenFromV * vv),
                          channel(yy + c.blueFromU * uu));
        }
    }
    return image;
}

// frame is mapped for reading; a format QImage has (packed RGB, 8-bit grey).
QImage fromPacked(const QVideoFrame &frame, QImage::Format imageFormat)
{
    const int width = frame.width();
    const int height = frame.height();
    const int depth = QImage::toPixelFormat(imageFormat).bitsPerPixel();
    if (depth % 8 != 0 || !planeHolds(frame, {0, depth / 8 - 1, depth / 8, 1}, height, width))
        return {};
    return QImage(frame.bits(0), width, height, frame.bytesPerLine(0), imageFormat).copy();
}

QImage upright(QImage image, const QVideoFrame &frame)
{
    const bool bottomUp = frame.surfaceFormat().scanLineDirection() == Format::BottomToTop;
    if (frame.mirrored() || bottomUp)
        image = image.mirrored(frame.mirrored(), bottomUp);
    if (frame.rotationAngle() != QVideoFrame::Rotation0)
        image = image.transformed(QTransform().rotate(int(frame.rotationAngle())));
    return image;
}
} // namespace

HbVideoSurface::HbVideoSurface(QWidget *parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Frames may come from the media framework's threads: queued to ours through the context.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &HbVideoSurface::onVideoFrameChanged);
}

QSize HbVideoSurface::sizeHint() const
{
    return m_videoSize.isValid() ? m_videoSize : QWidget::sizeHint();
}

QImage HbVideoSurface::toImage(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return {};
    const Format::PixelFormat pixelFormat = frame.pixelFormat();
    Layout layout;
    const bool yuv = layoutOf(pixelFormat, layout);
    const QImage::Format packed = Format::imageFormatFromPixelFormat(pixelFormat);
    if ((yuv || packed != QImage::Format_Invalid) && frame.width() > 0 && frame.height() > 0) {
        QVideoFrame mapped(frame);
        if (mapped.map(QVideoFrame::ReadOnly)) {
            const QImage image = yuv ? fromYuv(mapped, layout) : fromPacked(mapped, packed);
            mapped.unmap();
            if (!image.isNull())
                return upright(image, frame);
        }
    }
    // Rare here (the clips are Theora, 4:2:0): Qt's converter, which may use the GPU.
    return frame.toImage();
}

void HbVideoSurface::onVideoFrameChanged(const QVideoFrame &frame)
{
    m_frame = frame;
    m_converted = false;
    m_image = QImage();
    const QSize size = frame.isValid() ? frame.size() : QSize();
    if (size.isValid() && size != m_videoSize) {
        m_videoSize = size;
        updateGeometry();
    }
    update();
}

void HbVideoSurface::paintEvent(QPaintEvent *event)
{
    // Converted only when seen: a hidden surface lets the frames pass.
    if (!m_converted) {
        m_image = toImage(m_frame);
        m_converted = true;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (m_image.isNull())
        return;
    QRect target(QPoint(0, 0), m_image.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}
