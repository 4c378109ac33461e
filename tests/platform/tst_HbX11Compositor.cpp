// SPDX-License-Identifier: MIT
// Whether a compositing manager runs, as the Linux system-signals backend tells it on an X
// server of the test's own, with xcompmgr started and ended by the test.
#include "common/Compositor.h"
#include "common/TemporaryProfile.h"
#include "common/XServer.h"
#include "platform/HbSystemSignalsLinux.h"
#include "platform/HbX11Compositor.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <memory>

using Event = HbSystemSignalsBackend::Event;

class tst_HbX11Compositor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void ownerOfTheSelectionIsAsked();
    void comingAndGoingAreNoticed();
    void stoppedBackendNoticesNothing();

private:
    int m_notices = 0;
};

void tst_HbX11Compositor::initTestCase()
{
    // No system bus either, even on a machine that has one: only the X server counts here.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(test::TemporaryProfile::current()->root()) + "/no-system-bus");
}

void tst_HbX11Compositor::cleanup()
{
    m_notices = 0;
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbX11Compositor::ownerOfTheSelectionIsAsked()
{
    HbSystemSignalsLinux backend;
    QCOMPARE(HbX11Compositor::query(), std::optional<bool>(false));
    QVERIFY(!backend.isCompositing());
    {
        const test::Compositor compositor;
        QVERIFY(compositor.isRunning());
        QCOMPARE(HbX11Compositor::query(), std::optional<bool>(true));
        QVERIFY(backend.isCompositing());
    }
    QVERIFY(!backend.isCompositing());
}

void tst_HbX11Compositor::comingAndGoingAreNoticed()
{
    HbSystemSignalsLinux backend;
    backend.start([this](Event event, const QString &) { m_notices += event == Event::CompositingChanged ? 1 : 0; });
    auto compositor = std::make_unique<test::Compositor>();
    QVERIFY(compositor->isRunning());
    QTRY_COMPARE(m_notices, 1);
    QVERIFY(backend.isCompositing());

    compositor.reset();
    QTRY_COMPARE(m_notices, 2);
    QVERIFY(!backend.isCompositing());
}

void tst_HbX11Compositor::stoppedBackendNoticesNothing()
{
    HbSystemSignalsLinux backend;
    backend.start([this](Event event, const QString &) { m_notices += event == Event::CompositingChanged ? 1 : 0; });
    backend.stop();
    {
        const test::Compositor compositor;
        QVERIFY(compositor.isRunning());
        // A round trip and the events queued by then.
        QVERIFY(backend.isCompositing());
        QCoreApplication::processEvents();
    }
    QVERIFY(!backend.isCompositing());
    QCoreApplication::processEvents();
    QCOMPARE(m_notices, 0);
}

int main(int argc, char *argv[])
{
    QM_TEST_X_SERVER_RUN(tst_HbX11Compositor, argc, argv);
}

#include "tst_HbX11Compositor.moc"
