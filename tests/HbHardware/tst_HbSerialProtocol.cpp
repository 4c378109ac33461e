// SPDX-License-Identifier: MIT
// The serial transport on a real pty pair: our simulator, or raw bytes, on the far end.
#include "HbHardware/detail/serial/HbSerialProtocol.h"

#include "GadgetSimulator.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

using detail::serial::HbSerialProtocol;

namespace {

const QString kCategory = QStringLiteral("hardware.detail.serial.SerialProtocol");

// The gadget's end of the pair, written to by hand.
class FarEnd
{
public:
    explicit FarEnd(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~FarEnd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    bool write(const QByteArray &bytes)
    {
        qsizetype written = 0;
        const QDeadlineTimer deadline(5000);
        while (written < bytes.size() && !deadline.hasExpired()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n > 0)
                written += n;
            else
                QTest::qWait(1);   // the pty is full until the client reads
        }
        return written == bytes.size();
    }
    QByteArray readAll()
    {
        QByteArray bytes;
        char chunk[512];
        ssize_t n;
        while ((n = ::read(m_fd, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, int(n));
        return bytes;
    }

private:
    int m_fd = -1;
};

QByteArray eventText(int height)
{
    return QStringLiteral("{\"event\":\"parameter_changed\",\"argument\":\"DeskHeight\",\"value\":%1}").arg(height).toUtf8();
}

} // namespace

class tst_HbSerialProtocol : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandAndAnswerOverSimulator();
    void bytesOneAtATime();
    void endlessMessageClosesLink();
    void portThatCannotOpen();
    void closeEmitsEveryTime();
    void clearedErrorIsNoError();
    void sendsAfterCloseCloseAgain();

private:
    std::unique_ptr<test::PtyPair> m_pty;
};

void tst_HbSerialProtocol::init()
{
    m_pty = std::make_unique<test::PtyPair>();
    QVERIFY(m_pty->start());
}

void tst_HbSerialProtocol::cleanup()
{
    m_pty.reset();
}

void tst_HbSerialProtocol::commandAndAnswerOverSimulator()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startSerial(QJsonObject(), m_pty->first()));
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    QSignalSpy connected(&link, &HbSerialProtocol::connected);
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    link.open();
    QCOMPARE(connected.count(), 1);   // DTR and RTS fail on a pty; the link stands
    QCOMPARE(disconnected.count(), 0);

    bool answered = false;
    QString id;
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(),
                     [&](const HbGadgetResponsePacket &packet) {
                         answered = true;
                         id = packet.value.toObject().value(QStringLiteral("value")).toString();
                     });
    QTRY_VERIFY(answered);
    QCOMPARE(id, QStringLiteral("C0:FF:EE:00:00:01"));
    // The simulator splits at zero bytes: it saw exactly our JSON.
    QCOMPARE(simulator.plain(QStringLiteral("rx")),
             QStringList {QStringLiteral("{\"argument\":\"CoreGadgetID\",\"command\":\"get_parameter\"}")});
    QCOMPARE(disconnected.count(), 0);
}

void tst_HbSerialProtocol::bytesOneAtATime()
{
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    FarEnd gadget(m_pty->first());
    QVERIFY(gadget.isOpen());
    link.open();
    QSignalSpy events(&link, &HbSerialProtocol::eventReceived);
    const QByteArray stream = eventText(700) + '\0' + eventText(710) + '\0';
    for (const char c : stream) {
        QVERIFY(gadget.write(QByteArray(1, c)));
        QTest::qWait(1);
    }
    QTRY_COMPARE(events.count(), 2);
    QCOMPARE(events.at(0).at(0).value<HbGadgetEventPacket>().value.toInt(), 700);
    QCOMPARE(events.at(1).at(0).value<HbGadgetEventPacket>().parameter, HbGadgetParameters::DESK_HEIGHT);

    // And what we send ends with one zero byte.
    link.send(QByteArray("{}\0", 3));
    QByteArray received;
    QTRY_COMPARE(received += gadget.readAll(), QByteArray("{}\0", 3));
}

void tst_HbSerialProtocol::endlessMessageClosesLink()
{
    const test::LogReader log;
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    FarEnd gadget(m_pty->first());
    link.open();
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    QSignalSpy events(&link, &HbSerialProtocol::eventReceived);
    // One byte past the limit: all of it is written before the link can see the last byte and close.
    QVERIFY(gadget.write(QByteArray(detail::HbFrameJoiner::kMaxMessageSize + 1, 'x')));
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(events.count(), 0);
    QVERIFY(log.newMessages(kCategory).join('\n').contains(QStringLiteral("closing the link")));
}

void tst_HbSerialProtocol::portThatCannotOpen()
{
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second() + QStringLiteral("-missing"), QString()});
    QSignalSpy connected(&link, &HbSerialProtocol::connected);
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    link.open();
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 1);
}

void tst_HbSerialProtocol::closeEmitsEveryTime()
{
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    link.open();
    link.close();
    link.close();
    QCOMPARE(disconnected.count(), 2);

    HbSerialProtocol portless;   // no port: nothing to close
    QSignalSpy none(&portless, &HbSerialProtocol::disconnected);
    portless.open();
    portless.close();
    QCOMPARE(none.count(), 0);
}

void tst_HbSerialProtocol::clearedErrorIsNoError()
{
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    link.open();
    link.serialError(QSerialPort::NoError);
    QCOMPARE(disconnected.count(), 0);
    link.serialError(QSerialPort::ResourceError);
    QCOMPARE(disconnected.count(), 1);
}

void tst_HbSerialProtocol::sendsAfterCloseCloseAgain()
{
    HbSerialProtocol link(HbSerialPortSource::Port {m_pty->second(), QString()});
    link.open();
    link.close();
    QSignalSpy disconnected(&link, &HbSerialProtocol::disconnected);
    for (int i = 1; i < HbSerialProtocol::kFlushFailureLimit; ++i)
        link.send(QByteArray("{}\0", 3));
    QCOMPARE(disconnected.count(), 0);
    link.send(QByteArray("{}\0", 3));   // the fourth failed flush in a row
    QCOMPARE(disconnected.count(), 1);
    link.send(QByteArray("{}\0", 3));
    QCOMPARE(disconnected.count(), 2);
}

QM_TEST_GUILESS_MAIN(tst_HbSerialProtocol)
#include "tst_HbSerialProtocol.moc"
