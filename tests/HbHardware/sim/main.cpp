// SPDX-License-Identifier: MIT
// qm-gadget-sim: a gadget for tests, on a local TCP port or one end of a pty pair.
#include "Simulator.h"

#include "core/HbGadgetKeySalt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

// Checks the options and the scenario before any link is opened: a bad call returns 2, a port or
// pty that can't be opened returns 1. The simulator then lives on this stack frame and does its
// work from the event loop, so the process serves until it is ended from outside or the loop
// quits.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qm-gadget-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated gadget for the client's tests."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("Scenario (JSON)."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption transcriptOption(QStringLiteral("transcript"),
                                              QStringLiteral("Transcript, one JSON line per event."),
                                              QStringLiteral("FILE"));
    // The default port counts when neither --tcp nor --serial is given. With both given, --serial
    // wins, since it is tested first below.
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Listen on 127.0.0.1:PORT (0: any)."),
                                       QStringLiteral("PORT"), QStringLiteral("1234"));
    const QCommandLineOption serialOption(QStringLiteral("serial"), QStringLiteral("Use this end of a pty pair."),
                                          QStringLiteral("PATH"));
    const QCommandLineOption saltOption(QStringLiteral("salt"), QStringLiteral("HKDF salt, 32 hex digits."),
                                        QStringLiteral("HEX"));
    parser.addOptions({scenarioOption, transcriptOption, tcpOption, serialOption, saltOption});
    parser.process(app);

    if (!parser.isSet(scenarioOption) || !parser.isSet(transcriptOption)) {
        std::fprintf(stderr, "qm-gadget-sim: --scenario and --transcript are required\n");
        return 2;
    }
    QFile scenarioFile(parser.value(scenarioOption));
    if (!scenarioFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qm-gadget-sim: cannot read the scenario\n");
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument scenario = QJsonDocument::fromJson(scenarioFile.readAll(), &error);
    // A text that fails to parse gives a null document, so this one test catches syntax errors as
    // well as valid JSON with an array at the top.
    if (!scenario.isObject()) {
        std::fprintf(stderr, "qm-gadget-sim: the scenario is no JSON object: %s\n", qPrintable(error.errorString()));
        return 2;
    }

    // The default comes from the client's own header, so both ends derive the same keys unless
    // --salt sets them apart.
    QByteArray salt = QByteArray::fromHex(kDefaultGadgetKeySalt);
    if (parser.isSet(saltOption)) {
        const QString hex = parser.value(saltOption);
        // QByteArray::fromHex skips characters that are no hex digits, so a mistyped salt would
        // just come out shorter. The pattern holds it to 32 digits, that is 16 bytes.
        if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{32}$")).match(hex).hasMatch()) {
            std::fprintf(stderr, "qm-gadget-sim: --salt takes 32 hex digits\n");
            return 2;
        }
        salt = QByteArray::fromHex(hex.toLatin1());
    }

    sim::Simulator simulator(scenario.object(), salt, parser.value(transcriptOption));
    if (parser.isSet(serialOption)) {
        if (!simulator.openSerial(parser.value(serialOption))) {
            std::fprintf(stderr, "qm-gadget-sim: cannot open %s\n", qPrintable(parser.value(serialOption)));
            return 1;
        }
        std::printf("qm-gadget-sim on %s\n", qPrintable(parser.value(serialOption)));
    } else {
        bool ok = false;
        const uint port = parser.value(tcpOption).toUInt(&ok);
        // The range is tested before the cast: 65536 would wrap to 0 as a quint16 and ask for any
        // free port.
        if (!ok || port > 65535 || !simulator.listen(quint16(port))) {
            std::fprintf(stderr, "qm-gadget-sim: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(tcpOption)));
            return 1;
        }
        // Prints the port really bound and not the option's text: with --tcp 0 this line is where
        // the caller learns the number.
        std::printf("qm-gadget-sim listening on 127.0.0.1:%u\n", unsigned(simulator.port()));
    }
    // Into a pipe, stdout is buffered in blocks. Without the flush a parent process waiting for
    // this line would not see it while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
