// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbMemory.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Resident bytes of this process, from /proc/self/statm.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
}
} // namespace

class tst_HbMemory : public QObject
{
    Q_OBJECT
private slots:
    void givesBackPagesFreedBetweenLiveBlocks();
};

// What windows leave behind is freed between blocks that stay: the allocator cannot give
// those pages back by itself.
void tst_HbMemory::givesBackPagesFreedBetweenLiveBlocks()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps its own free lists");
#endif
    constexpr int kBlocks = 100000;
    constexpr size_t kSize = 480;
    constexpr int kKeepEvery = 32;   // one live block every 16 KiB or so
    std::vector<char *> blocks(kBlocks);
    for (char *&block : blocks) {
        block = static_cast<char *>(std::malloc(kSize));
        QVERIFY(block);
        std::memset(block, 0x5a, kSize);
    }
    for (int i = 0; i < kBlocks; ++i) {
        if (i % kKeepEvery != 0) {
            std::free(blocks[i]);
            blocks[i] = nullptr;
        }
    }
    const qint64 freed = qint64(kBlocks - kBlocks / kKeepEvery) * qint64(kSize);
    const qint64 before = residentBytes();
    QVERIFY(before > 0);

    HbMemory::releaseFreePages();
    const qint64 after = residentBytes();
    // Each gap is 15 KiB: at least two of its pages are whole and go back.
    QVERIFY2(before - after > freed / 3,
             qPrintable(QStringLiteral("resident %1 -> %2 KiB, %3 KiB freed")
                            .arg(before / 1024).arg(after / 1024).arg(freed / 1024)));

    // What stayed is untouched, and the allocator goes on.
    for (int i = 0; i < kBlocks; i += kKeepEvery) {
        QCOMPARE(blocks[i][0], char(0x5a));
        QCOMPARE(blocks[i][kSize - 1], char(0x5a));
        std::free(blocks[i]);
    }
    char *again = static_cast<char *>(std::malloc(kSize * 100));
    QVERIFY(again);
    std::memset(again, 1, kSize * 100);
    std::free(again);
}

QM_TEST_GUILESS_MAIN(tst_HbMemory)
#include "tst_HbMemory.moc"
