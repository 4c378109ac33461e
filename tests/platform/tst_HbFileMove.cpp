// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbFileMove.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {
// Checks that HbFileMove::moveNoReplace moves a file only onto a free name: with the target
// absent, with it present, and with sixteen threads racing for it. Each test works in a
// QTemporaryDir of its own, which goes when the test returns. The helpers write and read whole
// files, so the content at the target tells whose file arrived.
bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened reads as empty, so the tests compare with contents that are not.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_HbFileMove : public QObject
{
    Q_OBJECT
private slots:
    void movesIntoAnEmptyPlace();
    void leavesAnExistingTargetAlone();
    void oneOfManyWins();
};

void tst_HbFileMove::movesIntoAnEmptyPlace()
{
    QTemporaryDir folder;
    const QString from = folder.filePath(QStringLiteral("building"));
    const QString to = folder.filePath(QStringLiteral("store"));
    QVERIFY(write(from, "complete"));
    QVERIFY(HbFileMove::moveNoReplace(from, to));
    QVERIFY(!QFile::exists(from));
    QCOMPARE(read(to), QByteArray("complete"));
}

void tst_HbFileMove::leavesAnExistingTargetAlone()
{
    QTemporaryDir folder;
    const QString from = folder.filePath(QStringLiteral("building"));
    const QString to = folder.filePath(QStringLiteral("store"));
    QVERIFY(write(from, "second"));
    QVERIFY(write(to, "first, in use"));
    QString error;
    QVERIFY(!HbFileMove::moveNoReplace(from, to, &error));
    QVERIFY2(error.contains(QLatin1String("exists")), qPrintable(error));
    QCOMPARE(read(to), QByteArray("first, in use"));
    // A refused move keeps its source as well, so neither file is lost.
    QCOMPARE(read(from), QByteArray("second"));
}

void tst_HbFileMove::oneOfManyWins()
{
    // Many movers at once onto one target: exactly one succeeds and its content is there,
    // whole.
    QTemporaryDir folder;
    const QString to = folder.filePath(QStringLiteral("store"));
    constexpr int kMovers = 16;
    // Each source is its number followed by these 64 KiB, so a partial or mixed result equals no
    // expected content.
    const QByteArray body(64 * 1024, 'x');
    std::vector<QString> sources;
    for (int i = 0; i < kMovers; ++i) {
        sources.push_back(folder.filePath(QStringLiteral("building-%1").arg(i)));
        QVERIFY(write(sources.back(), QByteArray::number(i) + body));
    }
    std::atomic<int> winners{0};
    std::atomic<int> winner{-1};
    std::vector<std::thread> threads;
    for (int i = 0; i < kMovers; ++i) {
        // i is captured by value because the loop goes on changing it; sources is complete by now
        // and is only read.
        threads.emplace_back([&, i] {
            if (HbFileMove::moveNoReplace(sources[size_t(i)], to)) {
                ++winners;
                winner = i;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Checked before winner is used: with several winners it would hold the last one stored, with
    // none -1.
    QCOMPARE(winners.load(), 1);
    QCOMPARE(read(to), QByteArray::number(winner.load()) + body);
}

QM_TEST_GUILESS_MAIN(tst_HbFileMove)
#include "tst_HbFileMove.moc"
