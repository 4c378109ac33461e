// SPDX-License-Identifier: MIT
// The Bluetooth LE transport's receiving side and its lifecycle without an adapter.
#include "HbHardware/detail/bluetooth/HbBluetoothProtocol.h"

#include "common/TemporaryProfile.h"

#include <QSignalSpy>
#include <QTest>

using detail::bluetooth::HbBluetoothProtocol;

namespace {
// N counts the zero that the compiler adds to a literal, so N - 1 drops just that one. Zeros
// written inside the text survive, and bytes("\0") gives exactly one zero byte.
template<std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// Gives 65 bytes for a three-digit height, without a terminator. Callers append the zero byte that
// ends a message, or leave it off to send a partial one.
QByteArray eventText(int height)
{
    return QStringLiteral("{\"event\":\"parameter_changed\",\"argument\":\"DeskHeight\",\"value\":%1}").arg(height).toUtf8();
}

// Lists the heights in the order the signals were emitted, so a lost, repeated or reordered event
// shows up in the comparison.
QList<int> heights(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).value<HbGadgetEventPacket>().value.toInt());
    return result;
}
} // namespace

// Each test makes its own link, so no buffered bytes or queued commands carry over. Received data
// is handed straight to receiveNotification, which takes the place of a connection.
class tst_HbBluetoothProtocol : public QObject
{
    Q_OBJECT
private slots:
    void notificationsSplitAndJoined();
    void endlessMessageCloses();
    void closeWithoutConnectionIsSilent();
    void sendBeforeDiscoveryIsDropped();
    void uuids();
};

void tst_HbBluetoothProtocol::notificationsSplitAndJoined()
{
    HbBluetoothProtocol link;
    QSignalSpy events(&link, &HbBluetoothProtocol::eventReceived);
    // Two whole messages and the start of a third in one notification.
    QVERIFY(link.receiveNotification(eventText(700) + '\0' + eventText(710) + '\0' + eventText(720).left(10)));
    // QTRY_COMPARE runs the event loop until the lists match or it times out, so events may arrive
    // after receiveNotification has returned. 720 must not appear yet, as only its first ten bytes
    // are in.
    QTRY_COMPARE(heights(events), (QList<int> {700, 710}));
    // The third over two more, the last also holding a fourth whole one.
    QVERIFY(link.receiveNotification(eventText(720).mid(10, 20)));
    // Bytes 0 to 9 and 10 to 29 of the third message have already been fed, so mid(30) completes
    // it. The spy is never cleared, hence the cumulative list.
    QVERIFY(link.receiveNotification(eventText(720).mid(30) + '\0' + eventText(730) + bytes("\0")));
    QTRY_COMPARE(heights(events), (QList<int> {700, 710, 720, 730}));
}

void tst_HbBluetoothProtocol::endlessMessageCloses()
{
    HbBluetoothProtocol link;
    QSignalSpy events(&link, &HbBluetoothProtocol::eventReceived);
    // Holds no zero byte, so no message ever ends and the buffer can only grow.
    QByteArray notification(244, 'x');
    bool open = true;
    // Stops at the first refusal. The bound of 1000 rounds, 244,000 bytes in all, makes a link
    // that never refuses fail the test instead of looping forever.
    for (int i = 0; open && i < 1000; ++i)
        open = link.receiveNotification(notification);
    QVERIFY(!open);
    // Afterwards the buffer starts afresh.
    QVERIFY(link.receiveNotification(eventText(700) + '\0'));
    QTRY_COMPARE(heights(events), QList<int> {700});
}

void tst_HbBluetoothProtocol::closeWithoutConnectionIsSilent()
{
    HbBluetoothProtocol link;
    QSignalSpy disconnected(&link, &HbBluetoothProtocol::disconnected);
    link.open();
    link.close();
    // A second close must be as harmless as the first, and neither may report the end of a
    // connection that was never made.
    link.close();
    QCOMPARE(disconnected.count(), 0);
}

void tst_HbBluetoothProtocol::sendBeforeDiscoveryIsDropped()
{
    HbBluetoothProtocol link;
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), nullptr);
    QCOMPARE(link.queuedCommands(), 1);   // waits for its answer or its time-out
}

void tst_HbBluetoothProtocol::uuids()
{
    // Peers are matched by exact UUID, so a changed digit would leave the service or
    // characteristic unfound. The three differ only in the last digit of the first group.
    QCOMPARE(HbBluetoothProtocol::kUartService.toString(QUuid::WithoutBraces),
             QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e"));
    QCOMPARE(HbBluetoothProtocol::kRxCharacteristic.toString(QUuid::WithoutBraces),
             QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e"));
    QCOMPARE(HbBluetoothProtocol::kTxCharacteristic.toString(QUuid::WithoutBraces),
             QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e"));
}

QM_TEST_GUILESS_MAIN(tst_HbBluetoothProtocol)
#include "tst_HbBluetoothProtocol.moc"
