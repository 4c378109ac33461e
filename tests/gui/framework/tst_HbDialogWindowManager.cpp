// SPDX-License-Identifier: MIT
// HbDialog and HbDialogPopup as a window manager sees them: on an X server of the test's
// own with openbox.
#include "common/ManualClock.h"
#include "common/ProcessMaps.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/XServer.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/HbWidgetGeometryRecord.h"
#include "gui/framework/HbDialogPopup.h"
#include "platform/HbSystemSignalsLinux.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDataStream>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {
// Counts the close requests that reach it.
class Probe : public HbDialog
{
public:
    Probe(const QString &name, bool customTitleBar)
        : HbDialog(name, customTitleBar, nullptr)
    {
        setFixedSize(400, 300);
    }
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        HbDialog::closeEvent(event);
    }
};

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Shared-memory mappings of the process: the window pictures Qt shares with the X server.
int sharedMappings()
{
    const QByteArray maps = test::processMaps();
    if (maps.isEmpty())
        return -1;
    int count = 0;
    for (const QByteArray &line : maps.split('\n')) {
        if (line.contains("memfd:") || line.contains("/SYSV"))
            ++count;
    }
    return count;
}

bool activate(QWidget *widget)
{
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

// The saved frames of the dialog.
QList<QRect> savedFrames(const QString &name)
{
    const auto rows = HbDataStore_::instance()->selectRecords<HbWidgetGeometryRecord>(
        QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), name}});
    QList<QRect> frames;
    for (const auto &row : rows ? *rows : QList<QSharedPointer<HbWidgetGeometryRecord>>()) {
        QDataStream stream(row->data());
        QRect frame;
        stream >> frame;
        frames.append(frame);
    }
    return frames;
}
} // namespace

class tst_HbDialogWindowManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void framelessDragMovesTheWindow();
    void popupLeavesTheActiveWindow();
    void windowManagerCloseOfHiddenCloseButtonLeavesItOpen();
    void windowManagerCloseClosesANativeDialogOnce();
    void releasedWindowGivesBackItsSharedImage();
    void framedPlaceKeptOverRestarts_data();
    void framedPlaceKeptOverRestarts();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbDialogWindowManager::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The window manager's answers come through the platform layer, as in the client.
    HbSystemSignalsBackend::setFactory([] { return std::make_unique<HbSystemSignalsLinux>(); });
}

void tst_HbDialogWindowManager::init()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbDialogWindowManager::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDialogWindowManager::framelessDragMovesTheWindow()
{
    Probe dialog(QStringLiteral("DialogDrag"), true);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), QPoint(100, 100));

    QVERIFY(xdotool({"mousemove", "150", "110", "mousedown", "1"}));
    QTRY_VERIFY(dialog.isDragging());
    QVERIFY(xdotool({"mousemove", "450", "310"}));
    QTRY_COMPARE(QCursor::pos(), QPoint(450, 310));
    m_clock->advance(10);
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), QPoint(400, 300));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!dialog.isDragging());
    m_clock->advance(50);
    QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(400, 300));
}

void tst_HbDialogWindowManager::popupLeavesTheActiveWindow()
{
    QWidget work;
    work.setWindowTitle(QStringLiteral("Work"));
    work.resize(300, 200);
    work.show();
    QVERIFY(activate(&work));

    HbDialogPopup popup(QStringLiteral("DialogPopup"), true, nullptr);
    popup.resize(300, 200);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::qWait(100);   // room for the window manager to hand the focus over, if it would
    QCOMPARE(QApplication::activeWindow(), &work);
    QVERIFY(!popup.isActiveWindow());
}

void tst_HbDialogWindowManager::windowManagerCloseOfHiddenCloseButtonLeavesItOpen()
{
    Probe dialog(QStringLiteral("DialogKeep"), true);
    dialog.setCloseButtonVisible(false);
    QSignalSpy closed(&dialog, &HbDialog::closed);
    dialog.show();
    QVERIFY(activate(&dialog));
    QVERIFY(xdotool({"key", "alt+F4"}));
    QTRY_COMPARE(dialog.closeRequests, 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(closed.count(), 0);
}

void tst_HbDialogWindowManager::windowManagerCloseClosesANativeDialogOnce()
{
    Probe dialog(QStringLiteral("DialogNative"), false);
    QSignalSpy closed(&dialog, &HbDialog::closed);
    dialog.show();
    QVERIFY(activate(&dialog));
    QVERIFY(xdotool({"key", "alt+F4"}));
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(closed.count(), 1);
}

void tst_HbDialogWindowManager::releasedWindowGivesBackItsSharedImage()
{
    const int before = sharedMappings();
    Probe dialog(QStringLiteral("DialogReleased"), false);
    dialog.move(200, 150);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(sharedMappings() > before);   // the window's picture, shared with the server
    const QPoint place = dialog.frameGeometry().topLeft();

    dialog.hide();
    QCOMPARE(sharedMappings() > before, true);   // hiding alone keeps it
    QVERIFY(dialog.releaseWindow());
    QCOMPARE(sharedMappings(), before);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), place);
    QTRY_VERIFY(sharedMappings() > before);
}

void tst_HbDialogWindowManager::framedPlaceKeptOverRestarts_data()
{
    QTest::addColumn<QPoint>("chosen");   // where the user left the frame; none: never moved
    QTest::addColumn<bool>("titleBar");   // moved by the window manager's title bar
    QTest::newRow("never moved: centred") << QPoint() << false;
    QTest::newRow("left by the user") << QPoint(300, 200) << false;
    QTest::newRow("dragged by its title bar") << QPoint(300, 200) << true;
}

// A window with the window manager's frame placed as the main window is: where it was left,
// else centred. Started again and again, it comes back with its frame where it was, not its
// title bar's height higher each time, and one never moved saves nothing.
void tst_HbDialogWindowManager::framedPlaceKeptOverRestarts()
{
    QFETCH(QPoint, chosen);
    QFETCH(bool, titleBar);
    const QString name = QStringLiteral("DialogFramedRestart");
    HbDataStore_::instance()->deleteRecords<HbWidgetGeometryRecord>(QString());
    std::unique_ptr<Probe> dialog;
    const auto start = [this, &dialog, &name] {
        dialog = std::make_unique<Probe>(name, false);
        dialog->setPositionPolicy(HbDialogPositionPolicy::RESTORE);
        dialog->setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return false;
        const bool framed = QTest::qWaitFor([&dialog] { return dialog->frameGeometry() != dialog->geometry(); });
        m_clock->advance(50);   // the first correction pass
        return framed;
    };

    QVERIFY(start());
    const QRect available = dialog->screen()->availableGeometry();
    QRect frame = dialog->frameGeometry();
    QVERIFY2(qAbs(frame.center().y() - available.center().y()) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(frame.top()).arg(frame.height())));
    if (!chosen.isNull() && titleBar) {
        // The window manager moves the window; the client sees no press, only the moves.
        const QPoint grip = frame.topLeft() + QPoint(60, (frame.height() - dialog->height()) / 2);
        const QPoint to = chosen + (grip - frame.topLeft());
        QVERIFY(xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"}));
        QVERIFY(xdotool({"mousemove", QString::number((grip.x() + to.x()) / 2), QString::number((grip.y() + to.y()) / 2)}));
        QVERIFY(xdotool({"mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"}));
        QTRY_COMPARE(dialog->frameGeometry().topLeft(), chosen);
        m_clock->advance(250 + 50);   // the pause that ends a move the client saw no press for, the correction pass
        frame = dialog->frameGeometry();
        QCOMPARE(savedFrames(name), QList<QRect>{frame});
    } else if (!chosen.isNull()) {
        // Moved once framed, where Qt knows the frame, and saved as a drag's end saves.
        dialog->move(chosen);
        QTRY_COMPARE(dialog->frameGeometry().topLeft(), chosen);
        dialog->saveWidgetGeometry();
        frame = dialog->frameGeometry();
    }
    const QList<QRect> saved = savedFrames(name);
    for (int run = 2; run <= 4; ++run) {
        dialog.reset();
        QVERIFY(start());
        QTRY_COMPARE(dialog->frameGeometry(), frame);
        QCOMPARE(savedFrames(name), saved);
    }
    // Hidden and shown again (the main window closed to the tray and opened): the same place,
    // and nothing saved for it.
    dialog->hide();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::qWait(100);   // room for the window manager's moves, if it made any
    m_clock->advance(250 + 50);
    QTRY_COMPARE(dialog->frameGeometry(), frame);
    QCOMPARE(savedFrames(name), saved);
    QCOMPARE(saved.size(), chosen.isNull() ? 0 : 1);
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_HbDialogWindowManager)
#include "tst_HbDialogWindowManager.moc"
