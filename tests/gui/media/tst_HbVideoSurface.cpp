// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/media/HbVideoSurface.h"

#include <QApplication>
#include <QTest>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <functional>

namespace {
using Format = QVideoFrameFormat;

// Each name becomes a data row's name and each format its value in eachBlockKeepsItsChroma_data
// and agreesWithQtsConverter_data, so an entry added here is tested by both. It also needs a case
// in yuvFrame, and its chroma sharing described in eachBlockKeepsItsChroma.
const std::pair<const char *, Format::PixelFormat> kFormats[] = {
    {"4:2:0", Format::Format_YUV420P}, {"YV12", Format::Format_YV12}, {"4:2:2", Format::Format_YUV422P},
    {"NV12", Format::Format_NV12},     {"NV21", Format::Format_NV21}, {"AYUV", Format::Format_AYUV},
    {"UYVY", Format::Format_UYVY},     {"YUYV", Format::Format_YUYV}};

// Codes are plain ints so that tests can compute them; yuvFrame narrows them to bytes as it stores
// them.
struct Yuv
{
    int y, u, v;
};

// Published 8-bit codes of the primaries and of white and black.
const Yuv kRed601 {81, 90, 240};
const Yuv kGreen601 {145, 54, 34};
const Yuv kBlue601 {41, 240, 110};
const Yuv kWhite {235, 128, 128};
const Yuv kBlack {16, 128, 128};

// A frame of the given 8-bit YUV format whose pixel (x, y) has the colour yuvAt(x, y); where
// pixels share chroma, the first of them gives it.
QVideoFrame yuvFrame(Format::PixelFormat pixelFormat, const QSize &size, const std::function<Yuv(int, int)> &yuvAt,
                     Format::ColorSpace space = Format::ColorSpace_Undefined,
                     Format::ColorRange range = Format::ColorRange_Unknown)
{
    // Colour space and range go into the format before the frame is made from it, since the frame
    // takes its description from the format at construction.
    Format format(size, pixelFormat);
    format.setColorSpace(space);
    format.setColorRange(range);
    QVideoFrame frame(format);
    // A failed mapping gives an invalid frame, which callers catch with isValid() before they
    // convert it.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // The row offset comes from bytesPerLine, not from the width, because rows may be padded. It
    // is asked per plane, as chroma planes can have another stride than luma.
    const auto put = [&frame](int plane, int row, int byte, int value) {
        frame.bits(plane)[row * frame.bytesPerLine(plane) + byte] = uchar(value);
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Asked for every pixel, but in formats that share chroma only the luma is used unless
            // the pixel is the first of its group.
            const Yuv p = yuvAt(x, y);
            const bool first = x % 2 == 0;   // of the two pixels that share chroma across
            switch (pixelFormat) {
            case Format::Format_YUV420P:
            case Format::Format_YV12:
            case Format::Format_YUV422P: {
                put(0, y, x, p.y);
                // Luma rows per chroma row. For pixel (4, 2) the chroma goes to byte 2 of row 1 in
                // the 4:2:0 formats, but to byte 2 of row 2 in 4:2:2, which halves the width only.
                const int rows = pixelFormat == Format::Format_YUV422P ? 1 : 2;
                if (first && y % rows == 0) {
                    // YV12 keeps V in plane 1 and U in plane 2, the reverse of the other two
                    // planar formats.
                    const bool swapped = pixelFormat == Format::Format_YV12;
                    put(swapped ? 2 : 1, y / rows, x / 2, p.u);
                    put(swapped ? 1 : 2, y / rows, x / 2, p.v);
                }
                break;
            }
            case Format::Format_NV12:
            case Format::Format_NV21:
                put(0, y, x, p.y);
                if (first && y % 2 == 0) {
                    // One plane holds both chroma values side by side. x is even here, so the pair
                    // takes bytes x and x + 1: for pixel (4, 2) that is row 1, bytes 4 and 5, with
                    // U first in NV12 and V first in NV21.
                    const bool swapped = pixelFormat == Format::Format_NV21;
                    put(1, y / 2, x + (swapped ? 1 : 0), p.u);
                    put(1, y / 2, x + (swapped ? 0 : 1), p.v);
                }
                break;
            case Format::Format_AYUV:
                // Four bytes a pixel in the order alpha, Y, U, V; alpha is fully opaque. No chroma
                // is shared, so there is no test of first.
                put(0, y, 4 * x, 255);
                put(0, y, 4 * x + 1, p.y);
                put(0, y, 4 * x + 2, p.u);
                put(0, y, 4 * x + 3, p.v);
                break;
            case Format::Format_UYVY:
            case Format::Format_YUYV: {
                // Two pixels share four bytes: U Y V Y or Y U Y V. For x = 2, UYVY puts Y in byte
                // 5, U in 4 and V in 6, while YUYV puts Y in 4, U in 5 and V in 7. The odd pixel x
                // = 3 adds only its Y, in byte 7 or 6.
                const bool uyvy = pixelFormat == Format::Format_UYVY;
                put(0, y, 2 * x + (uyvy ? 1 : 0), p.y);
                if (first) {
                    put(0, y, 2 * x + (uyvy ? 0 : 1), p.u);
                    put(0, y, 2 * x + (uyvy ? 2 : 3), p.v);
                }
                break;
            }
            default:
                // Reached at the first pixel of a format without a case above. The mapping is
                // released before an invalid frame is returned, so the caller's isValid() check
                // fails instead of a test running on unfilled data.
                frame.unmap();
                return {};
            }
        }
    }
    // The write mapping has to end here, so that whoever gets the frame can map it for reading.
    frame.unmap();
    return frame;
}

QString describe(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

// The tolerance applies to each channel by itself, not to their sum, and alpha is not compared.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
           && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}
} // namespace

// All but the last test hand a frame straight to the static toImage and look at pixels, so they
// need no widget; the last one sends frames through a surface's video sink and grabs what it
// paints. The frames are built in memory, mostly by yuvFrame, so the expected colours follow from
// the codes put in.
class tst_HbVideoSurface : public QObject
{
    Q_OBJECT
private slots:
    void knownColours_data();
    void knownColours();
    void eachBlockKeepsItsChroma_data();
    void eachBlockKeepsItsChroma();
    void agreesWithQtsConverter_data();
    void agreesWithQtsConverter();
    void greyAndOrientation();
    void otherFormatsAndInvalidFrames();
    void paintsCentredOnBlack();
};

void tst_HbVideoSurface::knownColours_data()
{
    // The enums travel as int columns, and knownColours casts them back before it builds the
    // frame.
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<QRgb>("expected");
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const auto row = [](const char *name, Format::PixelFormat pixelFormat, Format::ColorSpace space,
                        Format::ColorRange range, const Yuv &yuv, QRgb expected) {
        // The values must be streamed in the order in which the columns were added above.
        QTest::newRow(name) << int(pixelFormat) << int(space) << int(range) << yuv.y << yuv.u << yuv.v << expected;
    };
    const Format::ColorSpace unsaid = Format::ColorSpace_Undefined;
    const Format::ColorRange unknown = Format::ColorRange_Unknown;
    // Unsaid colour space and range: BT.601 at video range, as decoders of SD clips mean it.
    row("4:2:0 red", Format::Format_YUV420P, unsaid, unknown, kRed601, red);
    // At video range luma 16 to 235 spreads over 0 to 255 and chroma is centred on 128. Red's
    // codes (81, 90, 240) give R = 1.164 * 65 + 1.596 * 112, about 254, while G and B come out
    // near or below 0.
    row("4:2:0 green", Format::Format_YUV420P, unsaid, unknown, kGreen601, green);
    row("4:2:0 blue", Format::Format_YUV420P, unsaid, unknown, kBlue601, blue);
    row("4:2:0 white", Format::Format_YUV420P, unsaid, unknown, kWhite, qRgb(255, 255, 255));
    row("4:2:0 black", Format::Format_YUV420P, unsaid, unknown, kBlack, qRgb(0, 0, 0));
    // Luma 0 works out at (0 - 16) * 255 / 219, about -19, and 255 in the next row at about 278.
    // Without clamping, these would wrap round when stored as bytes.
    row("below black clamps", Format::Format_YUV420P, unsaid, unknown, {0, 128, 128}, qRgb(0, 0, 0));
    row("above white clamps", Format::Format_YUV420P, unsaid, unknown, {255, 128, 128}, qRgb(255, 255, 255));
    // Plane and pair order: a swapped U and V would turn red into something else.
    row("YV12 red", Format::Format_YV12, unsaid, unknown, kRed601, red);
    row("4:2:2 blue", Format::Format_YUV422P, unsaid, unknown, kBlue601, blue);
    row("NV12 red", Format::Format_NV12, unsaid, unknown, kRed601, red);
    row("NV21 red", Format::Format_NV21, unsaid, unknown, kRed601, red);
    row("NV21 blue", Format::Format_NV21, unsaid, unknown, kBlue601, blue);
    row("AYUV red", Format::Format_AYUV, unsaid, unknown, kRed601, red);
    row("UYVY blue", Format::Format_UYVY, unsaid, unknown, kBlue601, blue);
    row("YUYV red", Format::Format_YUYV, unsaid, unknown, kRed601, red);
    // The stream's own colour space and range.
    row("BT.709 red", Format::Format_YUV420P, Format::ColorSpace_BT709, Format::ColorRange_Video, {63, 102, 240}, red);
    // The matrix matters here: read as BT.601, these codes would give a red of about 20 and a blue
    // of about 9, outside the tolerance of 3.
    row("BT.709 green", Format::Format_YUV420P, Format::ColorSpace_BT709, Format::ColorRange_Video, {173, 42, 26}, green);
    row("BT.2020 blue", Format::Format_YUV420P, Format::ColorSpace_BT2020, Format::ColorRange_Video, {29, 240, 119}, blue);
    // At full range luma is used as it is: R = 76 + 1.402 * 127, about 254, with G and B close to
    // 0.
    row("full-range red", Format::Format_YUV420P, Format::ColorSpace_BT601, Format::ColorRange_Full, {76, 85, 255}, red);
    row("full-range black", Format::Format_YUV420P, Format::ColorSpace_BT601, Format::ColorRange_Full, {0, 128, 128},
        qRgb(0, 0, 0));
}

void tst_HbVideoSurface::knownColours()
{
    QFETCH(int, pixelFormat);
    QFETCH(int, space);
    QFETCH(int, range);
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(QRgb, expected);
    // One colour all over, so chroma sharing cannot affect the result; only the conversion and the
    // order of planes and bytes are tested. Where chroma is taken from is left to
    // eachBlockKeepsItsChroma.
    const QVideoFrame frame = yuvFrame(Format::PixelFormat(pixelFormat), QSize(4, 4), [=](int, int) { return Yuv {y, u, v}; },
                                       Format::ColorSpace(space), Format::ColorRange(range));
    QVERIFY(frame.isValid());
    const QImage image = HbVideoSurface::toImage(frame);
    QCOMPARE(image.size(), QSize(4, 4));
    // Every pixel is checked, with 3 steps of slack because the 8-bit codes are themselves
    // rounded.
    for (int py = 0; py < 4; ++py) {
        for (int px = 0; px < 4; ++px)
            QVERIFY2(near(image.pixel(px, py), expected, 3), qPrintable(describe(image.pixel(px, py))));
    }
}

void tst_HbVideoSurface::eachBlockKeepsItsChroma_data()
{
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<QSize>("size");
    for (const auto &[name, format] : kFormats) {
        QTest::addRow("%s 8x6", name) << int(format) << QSize(8, 6);
        // An odd width: the last column's chroma is its own, half used. (Qt's frames of an
        // odd height keep no chroma for the last row; the decoder's do, and get Qt's converter.)
        QTest::addRow("%s 7x6", name) << int(format) << QSize(7, 6);
    }
}

void tst_HbVideoSurface::eachBlockKeepsItsChroma()
{
    QFETCH(int, pixelFormat);
    QFETCH(QSize, size);
    // These four formats share chroma between two rows as well as two columns; the packed ones and
    // planar 4:2:2 keep chroma for every row.
    const bool halfHeight = pixelFormat == Format::Format_YUV420P || pixelFormat == Format::Format_YV12
                            || pixelFormat == Format::Format_NV12 || pixelFormat == Format::Format_NV21;
    const int rowsPerChromaRow = halfHeight ? 2 : 1;
    // AYUV alone has chroma for each pixel, so there a block is a single pixel.
    const int columnsPerChroma = pixelFormat == Format::Format_AYUV ? 1 : 2;
    const Yuv colours[] = {kRed601, kGreen601, kBlue601, kWhite};
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    // Numbers the colour of the chroma block that holds (x, y). Pixel (3, 2) is in block 1 + 1 =
    // 2, blue, in 4:2:0, but in AYUV it gets (3 + 2) % 4 = 1, green. Blocks next to each other
    // across or down always differ, so chroma read from a neighbour shows up as a wrong colour.
    const auto block = [=](int x, int y) { return (x / columnsPerChroma + y / rowsPerChromaRow) % 4; };
    // The whole block has one colour, so it does not matter that yuvFrame keeps only the first
    // pixel's chroma.
    const QVideoFrame frame = yuvFrame(Format::PixelFormat(pixelFormat), size,
                                       [&](int x, int y) { return colours[block(x, y)]; });
    QVERIFY(frame.isValid());
    const QImage image = HbVideoSurface::toImage(frame);
    // Also makes sure that an odd width is not rounded to an even one: 7 x 6 must stay 7 x 6.
    QCOMPARE(image.size(), size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The lookup that filled the frame also gives the expected colour, so the two cannot
            // drift apart.
            QVERIFY2(near(image.pixel(x, y), expected[block(x, y)], 3),
                     qPrintable(QStringLiteral("at %1,%2: %3").arg(x).arg(y).arg(describe(image.pixel(x, y)))));
        }
    }
}

void tst_HbVideoSurface::agreesWithQtsConverter_data()
{
    QTest::addColumn<int>("pixelFormat");
    for (const auto &[name, format] : kFormats) {
        // Qt 6.4's own CPU conversion of planar 4:2:2 never returns.
        if (format != Format::Format_YUV422P)
            QTest::newRow(name) << int(format);
    }
}

void tst_HbVideoSurface::agreesWithQtsConverter()
{
    // Without OpenGL (the offscreen platform) Qt converts on the CPU: a second opinion, on the
    // byte order of each format too, over a frame of many codes. Qt rounds a step or two apart.
    QFETCH(int, pixelFormat);
    const QSize size(64, 48);
    // Luma runs within 16 to 235 and chroma within 16 to 240, the video range. U changes with the
    // column and V mostly with the row, so swapped or shifted chroma bytes would stand out. Many
    // of the codes lie outside what RGB can show, which exercises clamping as well.
    const QVideoFrame frame = yuvFrame(Format::PixelFormat(pixelFormat), size, [](int x, int y) {
        return Yuv {16 + (x * 7 + y * 3) % 220, 16 + (x * 13) % 225, 16 + (y * 11 + x) % 225};
    });
    QVERIFY(frame.isValid());
    const QImage ours = HbVideoSurface::toImage(frame);
    const QImage qts = frame.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ours.size(), size);
    QCOMPARE(qts.size(), size);
    // The largest difference in a single channel over the whole frame. It is gathered first and
    // judged once, so that a failure reports how far apart the two converters are.
    int worst = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qts.pixel(x, y);
            worst = qMax(worst, qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))));
        }
    }
    QVERIFY2(worst <= 4, qPrintable(QString::number(worst)));
}

void tst_HbVideoSurface::greyAndOrientation()
{
    // 3 x 2 grey frame, each pixel its own value.
    QVideoFrame frame(Format(QSize(3, 2), Format::Format_Y8));
    QVERIFY(frame.map(QVideoFrame::WriteOnly));
    // The rows become 10 20 30 and 40 50 60. With no two pixels alike, one look at a corner tells
    // where it came from.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(10 * (1 + x + 3 * y));
    }
    frame.unmap();
    // qGray weighs the channels by 11, 16 and 5 out of 32, so equal channels give back their exact
    // value. The comparisons below can therefore be exact: a code of 10 must come out as 10, not
    // stretched from video range.
    const auto grey = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)); };

    QImage image = HbVideoSurface::toImage(frame);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(grey(image, 0, 0), 10);
    QCOMPARE(grey(image, 2, 1), 60);

    // Mirroring swaps left and right only: the rows become 30 20 10 and 60 50 40.
    frame.setMirrored(true);
    image = HbVideoSurface::toImage(frame);
    QCOMPARE(grey(image, 0, 0), 30);
    QCOMPARE(grey(image, 2, 1), 40);

    // Mirroring is taken off first, so that the rotation is seen alone. The expected rows are then
    // 40 10, 50 20 and 60 30.
    frame.setMirrored(false);
    frame.setRotationAngle(QVideoFrame::Rotation90);   // clockwise: the bottom-left comes to the top-left
    image = HbVideoSurface::toImage(frame);
    QCOMPARE(image.size(), QSize(2, 3));
    QCOMPARE(grey(image, 0, 0), 40);
    QCOMPARE(grey(image, 1, 0), 10);
    QCOMPARE(grey(image, 1, 2), 30);
}

void tst_HbVideoSurface::otherFormatsAndInvalidFrames()
{
    // An invalid frame has to give a null image.
    QVERIFY(HbVideoSurface::toImage(QVideoFrame()).isNull());
    // Not one of ours: Qt's converter has it.
    QVideoFrame deep(Format(QSize(4, 2), Format::Format_P010));
    // Nothing is written to the frame, so its pixels have no expected value and only the size of
    // the result is compared.
    QVERIFY(deep.map(QVideoFrame::WriteOnly));
    deep.unmap();
    QCOMPARE(HbVideoSurface::toImage(deep).size(), QSize(4, 2));
}

void tst_HbVideoSurface::paintsCentredOnBlack()
{
    HbVideoSurface surface;
    surface.resize(200, 100);
    // Before the first frame the surface has no size of its own to suggest and must answer as a
    // plain QWidget does.
    QCOMPARE(surface.sizeHint(), QWidget().sizeHint());
    // The hint is read right after this call, with no turn of the event loop between, so the
    // surface must have taken note of the frame by then.
    surface.videoSink()->setVideoFrame(yuvFrame(Format::Format_YUV420P, QSize(40, 40), [](int, int) { return kRed601; }));
    QCOMPARE(surface.sizeHint(), QSize(40, 40));

    // A square picture in a wide surface: scaled to its height, black either side.
    QImage shown = surface.grab().toImage();
    // Holds at a device pixel ratio of 1, which also lets the points below be read as widget
    // coordinates.
    QCOMPARE(shown.size(), QSize(200, 100));
    QVERIFY2(near(shown.pixel(100, 50), qRgb(255, 0, 0), 3), qPrintable(describe(shown.pixel(100, 50))));
    // The 40 x 40 picture grows to 100 x 100 and covers columns 50 to 149. This point and (147,
    // 97) lie just inside opposite corners, while columns 47 and 152 below lie just outside and
    // must be black.
    QVERIFY2(near(shown.pixel(52, 2), qRgb(255, 0, 0), 3), qPrintable(describe(shown.pixel(52, 2))));
    QVERIFY2(near(shown.pixel(147, 97), qRgb(255, 0, 0), 3), qPrintable(describe(shown.pixel(147, 97))));
    for (const QPoint &side : {QPoint(10, 50), QPoint(47, 50), QPoint(152, 50), QPoint(190, 50)})
        QCOMPARE(shown.pixel(side), qRgb(0, 0, 0));

    // The end of playback: black.
    surface.videoSink()->setVideoFrame(QVideoFrame());
    shown = surface.grab().toImage();
    QCOMPARE(shown.pixel(100, 50), qRgb(0, 0, 0));
    // The empty frame clears the picture but not the hint, so a layout around the surface does not
    // jump when playback ends.
    QCOMPARE(surface.sizeHint(), QSize(40, 40));
}

QM_TEST_WIDGETS_MAIN(tst_HbVideoSurface)
#include "tst_HbVideoSurface.moc"
