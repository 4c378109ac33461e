// SPDX-License-Identifier: MIT
// Makes the exercise clips: for every exercise of the text table, a few seconds of a simple
// figure moving gently, with the exercise's name and method, written as "Ex<nn>.ogv" (Theora
// in Ogg) into the given folder. The frames are drawn here and encoded by GStreamer's base
// plugins through gst-launch-1.0, so nothing but Debian packages is needed and no footage is
// taken from anywhere.
#include "dv/Exercises.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QtMath>

#include <cstdio>

namespace {
constexpr int kSide = 320;            // square: the player shows the video within a square
constexpr int kFramesPerSecond = 8;
constexpr int kFrames = 4 * kFramesPerSecond;
constexpr int kEncoderTimeoutMs = 60000;

const QColor kBackground(0x1f, 0x4e, 0x5a);
const QColor kFigure(0xf2, 0xf2, 0xf2);
const QColor kAccent(0xf4, 0xb9, 0x42);

// One frame: the name at the top, a figure raising and lowering its arms in the middle, the
// method at the bottom and a progress line along the lower edge.
QImage frame(const QString &name, const QString &method, int index)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont title = painter.font();
    title.setPixelSize(20);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kFigure);
    painter.drawText(QRect(10, 8, kSide - 20, 30), Qt::AlignCenter, name);

    // The figure: head, body, legs, and arms that swing with one slow breath per clip.
    const double phase = std::sin(2.0 * M_PI * index / kFrames);
    const QPointF neck(kSide / 2.0, 95);
    const QPointF hip(kSide / 2.0, 165);
    painter.setPen(QPen(kFigure, 7, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(kFigure);
    painter.drawEllipse(QPointF(kSide / 2.0, 72), 15, 15);
    painter.drawLine(neck, hip);
    painter.drawLine(hip, hip + QPointF(-22, 50));
    painter.drawLine(hip, hip + QPointF(22, 50));
    const double angle = qDegreesToRadians(25.0 + 50.0 * (phase + 1.0));   // 25 to 125 degrees from straight down
    const QPointF shoulder = neck + QPointF(0, 8);
    painter.setPen(QPen(kAccent, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shoulder, shoulder + QPointF(-55 * std::sin(angle), 55 * std::cos(angle)));
    painter.drawLine(shoulder, shoulder + QPointF(55 * std::sin(angle), 55 * std::cos(angle)));

    QFont text = painter.font();
    text.setPixelSize(12);
    text.setBold(false);
    painter.setFont(text);
    painter.setPen(kFigure);
    painter.drawText(QRect(14, 226, kSide - 28, 82), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, method);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(0, kSide - 4, kSide * (index + 1.0) / kFrames, 4));
    return image;
}

bool writeClip(const QString &path, const QString &name, const QString &method)
{
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    encoder.start(QStringLiteral("gst-launch-1.0"),
                  {QStringLiteral("-q"), QStringLiteral("fdsrc"), QStringLiteral("fd=0"), QStringLiteral("!"),
                   QStringLiteral("rawvideoparse"), QStringLiteral("width=%1").arg(kSide),
                   QStringLiteral("height=%1").arg(kSide), QStringLiteral("format=bgrx"),
                   QStringLiteral("framerate=%1/1").arg(kFramesPerSecond), QStringLiteral("!"),
                   QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("theoraenc"),
                   QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"), QStringLiteral("filesink"),
                   QStringLiteral("location=%1").arg(path)});
    if (!encoder.waitForStarted()) {
        std::fprintf(stderr, "clips: cannot start gst-launch-1.0 (Debian package gstreamer1.0-tools)\n");
        return false;
    }
    for (int index = 0; index < kFrames; ++index) {
        const QImage image = frame(name, method, index);
        encoder.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        encoder.waitForBytesWritten(kEncoderTimeoutMs);
    }
    encoder.closeWriteChannel();
    if (!encoder.waitForFinished(kEncoderTimeoutMs) || encoder.exitStatus() != QProcess::NormalExit
        || encoder.exitCode() != 0) {
        std::fprintf(stderr, "clips: encoding %s failed\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", qPrintable(arguments.value(0)));
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "clips: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    const dv::Exercises texts;
    // Every exercise has a name under "09<nn>1".
    static const QRegularExpression nameKey(QStringLiteral("^09(\\d\\d)1$"));
    int made = 0;
    for (auto row = texts.data().cbegin(); row != texts.data().cend(); ++row) {
        const QRegularExpressionMatch match = nameKey.match(row.key());
        if (!match.hasMatch())
            continue;
        const QString number = match.captured(1);
        const QString method = texts.text(QStringLiteral("09%1%2").arg(number).arg(4));
        if (!writeClip(folder.filePath(QStringLiteral("Ex%1.ogv").arg(number)), row.value(), method))
            return 1;
        ++made;
    }
    std::printf("clips: %d made in %s\n", made, qPrintable(folder.path()));
    return made > 0 ? 0 : 1;
}
