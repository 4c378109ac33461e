// SPDX-License-Identifier: MIT
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {
// Checks a text label that acts as a link: which mouse and key events open its address, and how
// its padding changes with hover, focus and theme. Events go directly to the label through send()
// or sendEvent(). A RecordedLinks object, created before the event, collects the opened addresses.
// The padding tests compare the label's style sheet with the two texts below, and the theme tests
// must run last because they change the theme for the whole process.
const QString kUrl = QStringLiteral("https://help.example.com/breaks");
// Compared with styleSheet() character by character, so order and spacing count.
const QString kFramed = QStringLiteral("padding-top: 1px;padding-bottom: 1px;padding-left: 3px;padding-right: 3px;");
const QString kPlain = QStringLiteral("padding-top: 3px;padding-bottom: 3px;padding-left: 0px;padding-right: 0px;");

// Lets a data row describe a sequence of events as a simple list, which send() turns into real Qt
// events.
enum class Event { Enter, Leave, FocusIn, FocusOut };

// sendEvent() delivers at once and does not take ownership, so the events can live on the stack.
void send(HbLabelLink &link, Event event)
{
    switch (event) {
    case Event::Enter: {
        const QPointF inside(1, 1);
        QEnterEvent enter(inside, inside, link.mapToGlobal(inside));
        QApplication::sendEvent(&link, &enter);
        break;
    }
    case Event::Leave: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
        break;
    }
    case Event::FocusIn: {
        // Delivers just the event; the link does not become the application's focus widget.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&link, &focus);
        break;
    }
    case Event::FocusOut: {
        QFocusEvent focus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&link, &focus);
        break;
    }
    }
}
} // namespace
// Needed for a QVariant, and so for a test data column, to hold this type.
Q_DECLARE_METATYPE(Event)

class tst_HbLabelLink : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void construction();
    void mouseReleaseOpens_data();
    void mouseReleaseOpens();
    void keys_data();
    void keys();
    void refusedAddressIsNotOpened();
    void setUrl();
    void padding_data();
    void padding();
    // Last: no theme can be unloaded again.
    void highContrastHover_data();
    void highContrastHover();
};

void tst_HbLabelLink::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLabelLink::construction()
{
    const HbLabelLink link(QStringLiteral("<b>view the help site</b>"), kUrl, nullptr);
    QCOMPARE(link.url(), kUrl);
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    // Plain text keeps the tags in the label as visible characters instead of making the words
    // bold.
    QCOMPARE(link.textFormat(), Qt::PlainText);
    QCOMPARE(link.text(), QStringLiteral("<b>view the help site</b>"));
    // The link must be reachable with the Tab key, since keys can open it too.
    QVERIFY(link.focusPolicy() & Qt::TabFocus);
    const HbLabelLink empty;
    QVERIFY(empty.text().isEmpty());
    QVERIFY(empty.url().isEmpty());
}

void tst_HbLabelLink::mouseReleaseOpens_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void tst_HbLabelLink::mouseReleaseOpens()
{
    QFETCH(Qt::MouseButton, button);

    test::RecordedLinks desktop;
    HbLabelLink link(QStringLiteral("help"), kUrl, nullptr);
    const QPointF inside(1, 1);
    // A release is enough, without a press before it, and any of the three buttons opens the link.
    // No button is listed as still held, as is usual for a release.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, link.mapToGlobal(inside), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&link, &release);
    QCOMPARE(desktop.urls(), QList<QUrl>{QUrl(kUrl)});
}

void tst_HbLabelLink::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");

    // Qt has separate codes for the main Return key and the keypad's Enter, so both need a row.
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void tst_HbLabelLink::keys()
{
    QFETCH(int, key);
    QFETCH(bool, opens);

    test::RecordedLinks desktop;
    HbLabelLink link(QStringLiteral("help"), kUrl, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&link, &press);
    QCOMPARE(desktop.urls().size(), opens ? 1 : 0);
    // Every key is the link's: none travels on to the window.
    QVERIFY(press.isAccepted());
}

void tst_HbLabelLink::refusedAddressIsNotOpened()
{
    test::RecordedLinks desktop;
    HbLabelLink link(QStringLiteral("help"), QStringLiteral("file:///etc/passwd"), nullptr);
    // Return opens the link in keys(), so it is the address that makes the difference here.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&link, &press);
    QVERIFY(desktop.urls().isEmpty());
}

void tst_HbLabelLink::setUrl()
{
    test::RecordedLinks desktop;
    HbLabelLink link;
    // The link was built without an address; the one set later is used when a key opens it.
    link.setUrl(kUrl);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&link, &press);
    QCOMPARE(desktop.urls(), QList<QUrl>{QUrl(kUrl)});
}

void tst_HbLabelLink::padding_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("styleSheet");

    // Without a high-contrast theme, hovering leaves the style sheet empty.
    QTest::newRow("hover") << QList<Event>{Event::Enter} << QString();
    QTest::newRow("focus") << QList<Event>{Event::FocusIn} << kFramed;
    // Leaving takes the frame padding away even though no focus-out event has come.
    QTest::newRow("leave while focused") << QList<Event>{Event::FocusIn, Event::Enter, Event::Leave} << kPlain;
    QTest::newRow("focus out") << QList<Event>{Event::FocusIn, Event::FocusOut} << kPlain;
}

void tst_HbLabelLink::padding()
{
    QFETCH(QList<Event>, events);
    QFETCH(QString, styleSheet);

    // Fails if a theme was loaded earlier; test functions run in the order in which the slots are
    // declared.
    QCOMPARE(HbThemeManager_::instance()->currentTheme(), int(HbTheme::NONE));
    HbLabelLink link(QStringLiteral("help"), kUrl, nullptr);
    for (const Event event : std::as_const(events))
        send(link, event);
    QCOMPARE(link.styleSheet(), styleSheet);
}

void tst_HbLabelLink::highContrastHover_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("styleSheet");

    // Here the hover changes nothing, yet the later leave sets the plain padding, as in the other
    // rows.
    QTest::newRow("ordinary theme") << int(HbTheme::DARK) << QString();
    QTest::newRow("dark high contrast") << int(HbTheme::DARK_HIGH_CONTRAST) << kFramed;
    QTest::newRow("light high contrast") << int(HbTheme::LIGHT_HIGH_CONTRAST) << kFramed;
}

// The test's themes folder holds bundles for these three themes.
void tst_HbLabelLink::highContrastHover()
{
    QFETCH(int, theme);
    QFETCH(QString, styleSheet);

    // The theme is set before the link is built and stays in force after the test. If it cannot be
    // loaded, the row ends here.
    QVERIFY(HbThemeManager_::instance()->setTheme(theme));
    HbLabelLink link(QStringLiteral("help"), kUrl, nullptr);
    send(link, Event::Enter);
    QCOMPARE(link.styleSheet(), styleSheet);
    send(link, Event::Leave);
    // Leaving sets the plain padding explicitly and does not go back to the empty style sheet the
    // link started with.
    QCOMPARE(link.styleSheet(), kPlain);
}

QM_TEST_WIDGETS_MAIN(tst_HbLabelLink)
#include "tst_HbLabelLink.moc"
