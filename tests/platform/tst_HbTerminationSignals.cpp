// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbTerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

class tst_HbTerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void deliveredFromTheEventLoop_data();
    void deliveredFromTheEventLoop();
    void severalSignalsEachArrive();
    void secondWatcherWatchesNothing();
    void previousHandlersComeBack();
    void writeToAGonePeerFails();

private:
    static void (*currentHandler(int number))(int);
};

void tst_HbTerminationSignals::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void (*tst_HbTerminationSignals::currentHandler(int number))(int)
{
    struct sigaction action {};
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

void tst_HbTerminationSignals::deliveredFromTheEventLoop_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("session ends") << int(SIGTERM) << QStringLiteral("SIGTERM");
    QTest::newRow("interrupted") << int(SIGINT) << QStringLiteral("SIGINT");
    QTest::newRow("hang-up") << int(SIGHUP) << QStringLiteral("SIGHUP");
}

// The process lives on and hears of the signal from its event loop, not inside the handler.
void tst_HbTerminationSignals::deliveredFromTheEventLoop()
{
    QFETCH(int, number);
    QFETCH(QString, name);

    HbTerminationSignals watcher;
    QVERIFY(watcher.isWatching());
    QSignalSpy received(&watcher, &HbTerminationSignals::received);
    QCOMPARE(::raise(number), 0);
    QCOMPARE(received.count(), 0);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.constFirst().constFirst().toString(), name);
}

void tst_HbTerminationSignals::severalSignalsEachArrive()
{
    HbTerminationSignals watcher;
    QSignalSpy received(&watcher, &HbTerminationSignals::received);
    QCOMPARE(::raise(SIGHUP), 0);
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.at(0).constFirst().toString(), QStringLiteral("SIGHUP"));
    QCOMPARE(received.at(1).constFirst().toString(), QStringLiteral("SIGTERM"));
}

void tst_HbTerminationSignals::secondWatcherWatchesNothing()
{
    HbTerminationSignals first;
    HbTerminationSignals second;
    QVERIFY(first.isWatching());
    QVERIFY(!second.isWatching());
}

void tst_HbTerminationSignals::previousHandlersComeBack()
{
    // Qt Test has handlers of its own for some of them.
    const QList<int> numbers {SIGTERM, SIGINT, SIGHUP, SIGPIPE};
    QList<void (*)(int)> before;
    for (const int number : numbers)
        before.append(currentHandler(number));
    {
        HbTerminationSignals watcher;
        for (int i = 0; i < numbers.size(); ++i)
            QVERIFY(currentHandler(numbers.at(i)) != before.at(i));
    }
    for (int i = 0; i < numbers.size(); ++i)
        QVERIFY(currentHandler(numbers.at(i)) == before.at(i));
}

// As when the X server ends under the client: the write fails, and the process lives on to
// save. Without the watcher the signal would end this test.
void tst_HbTerminationSignals::writeToAGonePeerFails()
{
    HbTerminationSignals watcher;
    QVERIFY(watcher.isWatching());
    QSignalSpy received(&watcher, &HbTerminationSignals::received);
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]);
    const char byte = 'x';
    errno = 0;
    const ssize_t written = ::write(ends[1], &byte, 1);
    const int error = errno;   // before the test macros run
    QCOMPARE(written, ssize_t(-1));
    QCOMPARE(error, EPIPE);
    ::close(ends[1]);
    // Nor is it taken for a request to quit.
    QTest::qWait(50);
    QCOMPARE(received.count(), 0);
}

QM_TEST_GUILESS_MAIN(tst_HbTerminationSignals)
#include "tst_HbTerminationSignals.moc"
