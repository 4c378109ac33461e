// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // "--run": waits in the event loop until ended, the yardstick of an idle client.
    // "--timer" with it: one precise timer fires every second, as a pulse would.
    if (arguments.contains(QStringLiteral("--run"))) {
        QTimer pulse;
        int pulses = 0;
        if (arguments.contains(QStringLiteral("--timer"))) {
            pulse.setTimerType(Qt::PreciseTimer);
            pulse.setInterval(1000);
            QObject::connect(&pulse, &QTimer::timeout, &application, [&pulses] { ++pulses; });
            pulse.start();
        }
        return QApplication::exec();
    }
    QCoreApplication::quit();
    return 0;
}
