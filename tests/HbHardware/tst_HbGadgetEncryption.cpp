// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbGadgetEncryption.h"

#include <QTest>

using detail::HbGadgetEncryption;

namespace {
// Sixteen bytes, the length keyExchange() insists on. Both ends need the same salt, as
// saltsMustAgree() shows.
const QByteArray kSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

// The point of a public key text, changed in one way.
QByteArray changedKey(const QByteArray &keyText, const std::function<void(QByteArray &)> &change)
{
    // The change works on the decoded bytes, so a row can address the prefix, X or Y by index. The
    // caller's key text stays untouched.
    QByteArray point = QByteArray::fromBase64(keyText);
    change(point);
    return point.toBase64();
}
} // namespace

// The usual pattern is two objects, client and gadget, with one salt, each given the other's
// public key through keyExchange(). That call decides readiness, and encryptMessage() and
// decryptMessage() depend on it. Both report failure as an empty array, so the tests look for
// emptiness and not for an error code.
class tst_HbGadgetEncryption : public QObject
{
    Q_OBJECT
private slots:
    void publicKeyForm();
    void roundTrip_data();
    void roundTrip();
    void sealsDiffer();
    void flippedBitGivesEmpty();
    void emptyTextSealsTo28Bytes();
    void shortOrBrokenTextGivesEmpty_data();
    void shortOrBrokenTextGivesEmpty();
    void refusedKeys_data();
    void refusedKeys();
    void failedExchangeEndsReadiness();
    void saltsMustAgree();
    void notReadyNeitherSealsNorOpens();
    void hkdfVectors_data();
    void hkdfVectors();
};

void tst_HbGadgetEncryption::publicKeyForm()
{
    const HbGadgetEncryption encryption(kSalt);
    const QByteArray text = encryption.publicKey();
    // 65 bytes are 21 full groups of three plus two bytes over, which makes 22 groups of four
    // characters, 88 in all, with exactly one padding sign.
    QCOMPARE(text.size(), 88);
    QVERIFY(text.endsWith('=') && !text.endsWith("=="));
    const QByteArray point = QByteArray::fromBase64(text);
    QCOMPARE(point.size(), 65);
    // 0x04 marks an uncompressed point: one prefix byte, then X and Y with 32 bytes each.
    QCOMPARE(point.at(0), '\x04');
    // Having its own key pair is not enough. Readiness needs the other side's key.
    QVERIFY(!encryption.isReady());
    // Each object has its own pair.
    QVERIFY(HbGadgetEncryption(kSalt).publicKey() != text);
}

void tst_HbGadgetEncryption::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("json") << QByteArray(R"({"argument":"CoreFirmwareVersion","command":"get_parameter"})");
    QTest::newRow("one byte") << QByteArray("x");
    // The explicit length is needed because the first byte is zero and would otherwise end the
    // literal at once.
    QTest::newRow("binary") << QByteArray("\x00\xff\x01\x80", 4);
    QTest::newRow("long") << QByteArray(5000, 'q');
}

void tst_HbGadgetEncryption::roundTrip()
{
    QFETCH(QByteArray, plain);
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    // The exchange is done once per side: each object derives its key from its own pair and the
    // other's public key.
    QVERIFY(client.keyExchange(gadget.publicKey()));
    QVERIFY(gadget.keyExchange(client.publicKey()));
    QVERIFY(client.isReady() && gadget.isReady());

    const QByteArray sealed = client.encryptMessage(plain);
    QVERIFY(!sealed.isEmpty());
    QVERIFY(!sealed.contains('\0'));
    // The 28 extra bytes are a 12-byte IV and a 16-byte tag. The ciphertext is as long as the
    // plain text, so "x" gives 29 bytes and the long row 5028.
    QCOMPARE(QByteArray::fromBase64(sealed).size(), plain.size() + 28);
    QCOMPARE(gadget.decryptMessage(sealed), plain);
    QCOMPARE(client.decryptMessage(gadget.encryptMessage(plain)), plain);
}

void tst_HbGadgetEncryption::sealsDiffer()
{
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    // Sealing needs just the sealing side to be ready, so the gadget object does no exchange here.
    QVERIFY(client.keyExchange(gadget.publicKey()));
    const QByteArray first = client.encryptMessage("same");
    const QByteArray second = client.encryptMessage("same");
    QVERIFY(first != second);
    // The first 12 bytes are the IV. It must be new for each message, even when key and text are
    // the same.
    QVERIFY(QByteArray::fromBase64(first).left(12) != QByteArray::fromBase64(second).left(12));
}

void tst_HbGadgetEncryption::flippedBitGivesEmpty()
{
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    QVERIFY(client.keyExchange(gadget.publicKey()));
    QVERIFY(gadget.keyExchange(client.publicKey()));
    // Decoded first, so that the flips hit the raw bytes and not the Base64 characters. The
    // 12-byte text makes 12 + 12 + 16 = 40 bytes to go through.
    const QByteArray sealed = QByteArray::fromBase64(client.encryptMessage(R"({"status":0})"));
    // Every byte of IV, ciphertext and tag, each time another bit.
    for (int i = 0; i < sealed.size(); ++i) {
        QByteArray broken = sealed;
        // Byte 0 loses bit 0, byte 9 has bit 1 flipped, and so on, so all eight bit positions get
        // their turn.
        broken[i] = char(broken.at(i) ^ (1 << (i % 8)));
        QVERIFY2(gadget.decryptMessage(broken.toBase64()).isEmpty(), qPrintable(QString::number(i)));
    }
    // The untouched message still opens after all the failures, so a rejected message does not
    // spoil the key.
    QCOMPARE(gadget.decryptMessage(sealed.toBase64()), QByteArray(R"({"status":0})"));
}

void tst_HbGadgetEncryption::emptyTextSealsTo28Bytes()
{
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    QVERIFY(client.keyExchange(gadget.publicKey()));
    QVERIFY(gadget.keyExchange(client.publicKey()));
    const QByteArray sealed = client.encryptMessage(QByteArray());
    QCOMPARE(QByteArray::fromBase64(sealed).size(), 28);
    // A genuine empty message and a failed one look the same to the caller: both give an empty
    // array.
    QVERIFY(gadget.decryptMessage(sealed).isEmpty());
}

void tst_HbGadgetEncryption::shortOrBrokenTextGivesEmpty_data()
{
    QTest::addColumn<QByteArray>("text");
    // One byte less than IV and tag need. The next row has just enough for an empty ciphertext,
    // but its tag cannot match.
    QTest::newRow("27 bytes") << QByteArray(27, 'a').toBase64();
    QTest::newRow("28 bytes of noise") << QByteArray(28, 'a').toBase64();
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("not base64") << QByteArray("{\"status\":0}");
    // An unencrypted answer must not be passed through as if it had been opened.
    QTest::newRow("plain json padded") << QByteArray(R"({"response":"get_parameter","status":0,"result":{}})");
}

void tst_HbGadgetEncryption::shortOrBrokenTextGivesEmpty()
{
    QFETCH(QByteArray, text);
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    // The client is made ready, so an empty result is due to the text and not to a missing key.
    QVERIFY(client.keyExchange(gadget.publicKey()));
    QVERIFY(client.decryptMessage(text).isEmpty());
}

void tst_HbGadgetEncryption::refusedKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    // Most rows alter this one valid key in a single respect, so a refusal can be traced to that
    // change.
    const QByteArray good = HbGadgetEncryption(kSalt).publicKey();
    QTest::newRow("64 bytes") << changedKey(good, [](QByteArray &p) { p.chop(1); });
    QTest::newRow("64 bytes without prefix") << changedKey(good, [](QByteArray &p) { p.remove(0, 1); });
    QTest::newRow("33 bytes compressed") << changedKey(good, [](QByteArray &p) {
        // Builds the compressed form of the same point: prefix 2 or 3 by the parity of Y's last
        // byte, then the 32 bytes of X. It is a proper encoding, yet only the 65-byte form is
        // accepted.
        p = QByteArray(1, char(0x02 | (p.at(64) & 1))) + p.mid(1, 32);
    });
    // Length and prefix stay right. Changing the lowest bit of Y moves the point off the curve, so
    // the point itself has to be checked.
    QTest::newRow("off the curve") << changedKey(good, [](QByteArray &p) { p[64] = char(p.at(64) ^ 0x01); });
    QTest::newRow("wrong prefix") << changedKey(good, [](QByteArray &p) { p[0] = 0x05; });
    QTest::newRow("all zero") << QByteArray(65, '\0').toBase64();
    // Has the right text length of 88, but no character from the Base64 alphabet.
    QTest::newRow("not base64") << QByteArray(88, '!');
    QTest::newRow("empty") << QByteArray();
}

void tst_HbGadgetEncryption::refusedKeys()
{
    QFETCH(QByteArray, key);
    HbGadgetEncryption client(kSalt);
    QVERIFY(!client.keyExchange(key));
    QVERIFY(!client.isReady());
    QVERIFY(client.encryptMessage("x").isEmpty());
}

void tst_HbGadgetEncryption::failedExchangeEndsReadiness()
{
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(kSalt);
    QVERIFY(client.keyExchange(gadget.publicKey()));
    // "AAAA" decodes to three bytes, far from a point. The failure also discards the key from the
    // earlier good exchange, so no message goes out under the old one.
    QVERIFY(!client.keyExchange("AAAA"));
    QVERIFY(!client.isReady());
    QVERIFY(client.encryptMessage("x").isEmpty());
}

void tst_HbGadgetEncryption::saltsMustAgree()
{
    HbGadgetEncryption client(kSalt);
    HbGadgetEncryption gadget(QByteArray(16, '\x01'));
    // Both exchanges succeed although the salts differ. The mismatch first shows when a message
    // fails to open.
    QVERIFY(client.keyExchange(gadget.publicKey()));
    QVERIFY(gadget.keyExchange(client.publicKey()));
    QVERIFY(gadget.decryptMessage(client.encryptMessage("hello")).isEmpty());
    // A salt that is not 16 bytes makes no key at all.
    HbGadgetEncryption shortSalt(QByteArray(8, '\x01'));
    // The constructor takes the short salt without complaint. The refusal comes here, although the
    // public key is a good one.
    QVERIFY(!shortSalt.keyExchange(gadget.publicKey()));
}

void tst_HbGadgetEncryption::notReadyNeitherSealsNorOpens()
{
    const HbGadgetEncryption client(kSalt);
    QVERIFY(client.encryptMessage("x").isEmpty());
    // 40 bytes are more than the minimum of 28, so the length is not what makes this fail.
    QVERIFY(client.decryptMessage(QByteArray(40, 'a').toBase64()).isEmpty());
}

void tst_HbGadgetEncryption::hkdfVectors_data()
{
    // RFC 5869, appendix A, the SHA-256 cases.
    QTest::addColumn<QByteArray>("ikm");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QByteArray>("okm");

    // Both ends are included: 0x00 to 0x0c gives 13 bytes. The counter is an int because a
    // byte-sized one could never pass 0xff and the loop would not end.
    const auto range = [](int from, int to) {
        QByteArray bytes;
        for (int b = from; b <= to; ++b)
            bytes.append(char(b));
        return bytes;
    };
    QTest::newRow("A.1 basic") << QByteArray(22, '\x0b') << range(0x00, 0x0c) << range(0xf0, 0xf9)
                               << QByteArray::fromHex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf"
                                                      "34007208d5b887185865");
    // The 82 bytes of output need three SHA-256 blocks, 32 + 32 + 18, so chaining and cutting the
    // last block are both covered.
    QTest::newRow("A.2 longer") << range(0x00, 0x4f) << range(0x60, 0xaf) << range(0xb0, 0xff)
                                << QByteArray::fromHex("b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c"
                                                       "59045a99cac7827271cb41c65e590e09da3275600c2f09b8367793a9aca3db71"
                                                       "cc30c58179ec3e87c14c01d5c1f3434f1d87");
    QTest::newRow("A.3 no salt, no info") << QByteArray(22, '\x0b') << QByteArray() << QByteArray()
                                          << QByteArray::fromHex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f"
                                                                 "3c738d2d9d201395faa4b61a96c8");
}

void tst_HbGadgetEncryption::hkdfVectors()
{
    QFETCH(QByteArray, ikm);
    QFETCH(QByteArray, salt);
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, okm);
    // The output length is taken from the expected value. Hexadecimal text keeps a mismatch
    // readable.
    QCOMPARE(HbGadgetEncryption::hkdf(ikm, salt, info, int(okm.size())).toHex(), okm.toHex());
}

QTEST_GUILESS_MAIN(tst_HbGadgetEncryption)
#include "tst_HbGadgetEncryption.moc"
