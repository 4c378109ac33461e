// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbFrameJoiner.h"

#include <QTest>

using detail::HbFrameJoiner;

namespace {
// A literal with its inner zero bytes.
template<std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // Without the - 1, the literal's own closing zero would count as one more terminator and add
    // an empty message to the expected results.
    return QByteArray(text, N - 1);
}
} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row. splitAnywhere has no table and runs once.
class tst_HbFrameJoiner : public QObject
{
    Q_OBJECT
private slots:
    void join_data();
    void join();
    void splitAnywhere();
    void overflow_data();
    void overflow();
    void chunks_data();
    void chunks();
};

void tst_HbFrameJoiner::join_data()
{
    // Rows must stream their values in this column order and with exactly these types, and join()
    // fetches them by these names.
    QTest::addColumn<char>("terminator");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<QByteArray>("pending");

    // The two terminated objects come out and the unterminated tail stays pending.
    QTest::newRow("two whole and a start") << '\0' << QList<QByteArray> {bytes("{\"a\":1}\0{\"b\":2}\0{\"c\"")}
                                           << QList<QByteArray> {"{\"a\":1}", "{\"b\":2}"} << QByteArray("{\"c\"");
    QTest::newRow("one message over three pieces") << '\0' << QList<QByteArray> {"{\"a\"", ":", bytes("1}\0")}
                                                   << QList<QByteArray> {"{\"a\":1}"} << QByteArray();
    // Two terminators in a row give two empty messages. They are not swallowed, so whoever takes
    // the messages has to expect empty ones.
    QTest::newRow("empty message between terminators") << '\0' << QList<QByteArray> {bytes("\0\0")}
                                                       << QList<QByteArray> {"", ""} << QByteArray();
    QTest::newRow("lines") << '\n' << QList<QByteArray> {"one\ntwo\nthr"} << QList<QByteArray> {"one", "two"}
                           << QByteArray("thr");
    // Only the terminator is removed, so a line ending in "\r\n" keeps its "\r".
    QTest::newRow("carriage return kept") << '\n' << QList<QByteArray> {"{}\r\n"} << QList<QByteArray> {"{}\r"}
                                          << QByteArray();
    // With '\n' as terminator a zero byte is ordinary data. bytes() is needed here because a plain
    // literal would be cut off after "a".
    QTest::newRow("zero byte inside a line") << '\n' << QList<QByteArray> {bytes("a\0b\n")}
                                             << QList<QByteArray> {bytes("a\0b")} << QByteArray();
}

void tst_HbFrameJoiner::join()
{
    QFETCH(char, terminator);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, messages);
    QFETCH(QByteArray, pending);

    HbFrameJoiner joiner(terminator);
    QList<QByteArray> joined;
    for (const QByteArray &piece : pieces) {
        // Starts as true so that the check below also proves that feed() writes false when nothing
        // overflows.
        bool overflow = true;
        joined += joiner.feed(piece, &overflow);
        QVERIFY(!overflow);
    }
    // Messages are gathered over all pieces, so the row does not say which piece completed which
    // message. Pending is what remains after the last piece.
    QCOMPARE(joined, messages);
    QCOMPARE(joiner.pending(), pending);
}

void tst_HbFrameJoiner::splitAnywhere()
{
    const QByteArray stream = bytes("{\"event\":\"parameter_changed\"}\0{\"response\":\"get_parameter\"}\0");
    HbFrameJoiner whole('\0');
    const QList<QByteArray> expected = whole.feed(stream);
    // Guards the reference itself: if feed() returned nothing at all, the comparisons below would
    // match empty lists and prove nothing.
    QCOMPARE(expected.size(), 2);
    // Covers every cut of the 59-byte stream, including 29, where the terminator opens the second
    // piece, and 30, where the cut falls between the messages.
    for (int cut = 1; cut < stream.size(); ++cut) {
        HbFrameJoiner joiner('\0');
        QList<QByteArray> joined = joiner.feed(stream.left(cut));
        joined += joiner.feed(stream.mid(cut));
        QCOMPARE(joined, expected);
    }
    // The extreme case, with every byte in a feed of its own.
    HbFrameJoiner bytewise('\0');
    QList<QByteArray> joined;
    for (const char c : stream)
        joined += bytewise.feed(QByteArray(1, c));
    QCOMPARE(joined, expected);
}

void tst_HbFrameJoiner::overflow_data()
{
    QTest::addColumn<QList<int>>("sizes");   // pieces of 'x' with no terminator
    QTest::addColumn<bool>("overflow");

    const int limit = HbFrameJoiner::kMaxMessageSize;
    QTest::newRow("exactly the limit") << QList<int> {limit} << false;
    QTest::newRow("one past the limit") << QList<int> {limit + 1} << true;
    // Relies on an even limit: 10 would give 5 + 5 + 1 = 11, one too many, but 11 would also give
    // 11, which is still allowed.
    QTest::newRow("past the limit in small pieces") << QList<int> {limit / 2, limit / 2, 1} << true;
}

void tst_HbFrameJoiner::overflow()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, overflow);

    HbFrameJoiner joiner('\0');
    bool overflowed = false;
    for (const int size : sizes) {
        bool flag = false;
        QVERIFY(joiner.feed(QByteArray(size, 'x'), &flag).isEmpty());
        // The flag is fresh for each piece, so an overflow in any of them has to be remembered
        // here.
        overflowed = overflowed || flag;
        QVERIFY(joiner.pending().size() <= HbFrameJoiner::kMaxMessageSize);
    }
    QCOMPARE(overflowed, overflow);
    // An overflow drops the whole unfinished message, so none of the 'x' bytes may turn up in
    // front of the next one.
    if (overflow) {
        QVERIFY(joiner.pending().isEmpty());
        // What follows starts afresh.
        QCOMPARE(joiner.feed(bytes("{}\0")), QList<QByteArray> {"{}"});
    }
}

void tst_HbFrameJoiner::chunks_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<int>("mtu");
    QTest::addColumn<QList<int>>("sizes");

    // Each write loses three bytes of the MTU to the protocol header: 23 - 3 = 20, so 45 bytes go
    // out as 20 + 20 + 5.
    QTest::newRow("45 bytes at MTU 23") << 45 << 23 << QList<int> {20, 20, 5};
    // An exact multiple must not leave an empty chunk at the end.
    QTest::newRow("40 bytes at MTU 23") << 40 << 23 << QList<int> {20, 20};
    QTest::newRow("no MTU yet") << 500 << 0 << QList<int> {249, 249, 2};
    // 3 - 3 = 0 would never move forward through the frame, so the chunk size falls back to 249,
    // as it does with no MTU.
    QTest::newRow("MTU 3 leaves no room") << 250 << 3 << QList<int> {249, 1};
    QTest::newRow("MTU 247") << 300 << 247 << QList<int> {244, 56};
    QTest::newRow("empty frame") << 0 << 23 << QList<int> {};
}

void tst_HbFrameJoiner::chunks()
{
    QFETCH(int, frameSize);
    QFETCH(int, mtu);
    QFETCH(QList<int>, sizes);

    // Fills the frame with a running alphabet, so that swapped or overlapping chunks change the
    // joined result. A single repeated byte would hide them.
    QByteArray frame;
    for (int i = 0; i < frameSize; ++i)
        frame.append(char('a' + i % 26));
    const QList<QByteArray> chunks = detail::hbBluetoothChunks(frame, mtu);
    QList<int> chunkSizes;
    for (const QByteArray &chunk : chunks)
        chunkSizes.append(int(chunk.size()));
    QCOMPARE(chunkSizes, sizes);
    QCOMPARE(chunks.join(), frame);
}

QTEST_GUILESS_MAIN(tst_HbFrameJoiner)
#include "tst_HbFrameJoiner.moc"
