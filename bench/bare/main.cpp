// SPDX-License-Identifier: MIT
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // "--run": waits in the event loop until ended, the yardstick of an idle client.
    if (QCoreApplication::arguments().contains(QStringLiteral("--run")))
        return QApplication::exec();
    QCoreApplication::quit();
    return 0;
}
