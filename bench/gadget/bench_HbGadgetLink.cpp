// SPDX-License-Identifier: MIT
// What the command queue and the link encryption add to a gadget round trip: 1000 GETs of
// the desk height to the simulated gadget over TCP, sealed, against 1000 plain JSON echoes
// on the same socket, interleaved in one run. Prints the median and 99th percentile of both.
#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"
#include "HbHardware/detail/tcp/HbTcpProtocol.h"

#include "GadgetSimulator.h"
#include "common/TemporaryProfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double percentile(std::vector<qint64> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, size_t(fraction * double(samples.size() - 1) + 0.5));
    return double(samples[index]) / 1000.0;   // microseconds
}

// Runs the event loop until the flag is set; false after five seconds.
bool waitFor(const bool &flag)
{
    QElapsedTimer timer;
    timer.start();
    while (!flag) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    test::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;

    test::GadgetSimulator simulator;
    if (!simulator.startTcp(QJsonObject())) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    QTcpSocket socket;
    bool echoed = false;
    // Connected before the transport, so it sees the echo before the transport drops it.
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&socket, &echoed] {
        if (socket.peek(socket.bytesAvailable()).contains("{\"echo\""))
            echoed = true;
    });
    socket.connectToHost(QHostAddress::LocalHost, simulator.port());
    if (!socket.waitForConnected(5000))
        return 1;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    detail::tcp::HbTcpProtocol link(&socket);
    link.open();
    detail::modules::HbGadgetModuleCore_ core(&link, *HbGadgetInfo::addressFromString(QStringLiteral("C0:FF:EE:00:00:01")));
    bool ready = false;
    bool failed = false;
    core.initialise([&ready] { ready = true; }, [&failed, &ready] { failed = ready = true; });
    if (!waitFor(ready) || failed || !link.encryption()->isReady()) {
        std::fprintf(stderr, "the link did not come up encrypted\n");
        return 1;
    }

    std::vector<qint64> sealed;
    std::vector<qint64> plain;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        echoed = false;
        timer.start();
        socket.write(QStringLiteral("{\"echo\":%1}").arg(i).toUtf8() + '\0');
        if (!waitFor(echoed))
            return 1;
        plain.push_back(timer.nsecsElapsed());

        bool answered = false;
        timer.start();
        link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::DESK_HEIGHT, QJsonValue(),
                         [&answered](const HbGadgetResponsePacket &) { answered = true; });
        if (!waitFor(answered))
            return 1;
        sealed.push_back(timer.nsecsElapsed());
    }

    const double plainMedian = percentile(plain, 0.5);
    const double sealedMedian = percentile(sealed, 0.5);
    std::printf("rounds                 %d\n", rounds);
    std::printf("plain echo     median  %8.1f us   p99 %8.1f us\n", plainMedian, percentile(plain, 0.99));
    std::printf("encrypted GET  median  %8.1f us   p99 %8.1f us\n", sealedMedian, percentile(sealed, 0.99));
    std::printf("added at the median    %8.1f us   (target: under 500 us)\n", sealedMedian - plainMedian);
    return 0;
}
