// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbProgressBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {
// Checks a progress bar built of two nested bars and a text label, and its link to a registered
// QAction. The inner widgets are looked up by object name, and the results are read from them
// rather than from the outer widget. init() makes a fresh set of registered actions for each test
// and cleanup() deletes it, after the test's own widgets are gone. The tests that count messages
// need the log level set in initTestCase(), and create their LogReader just before the step whose
// messages they expect.
constexpr int kActionId = 35;
const QString kCategory = QStringLiteral("gui.DoubleProgressBar");
} // namespace

class tst_HbDoubleProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void childrenNestAndStartEmpty();
    void frontTakesRangeValueAndText();
    void backBarFollowsItsEnabledFlag();
    void propertiesReachBothBars();
    void hideTextBackground();
    void withoutActionLogsOnce();
    void actionHidesButNeverShows();
    void actionGivesTipsButNotEnabledState();
    void rebindingFollowsTheNewAction();

private:
    // Usable only between init() and cleanup(), while m_actions is set. Tests change the returned
    // action but do not delete it.
    QAction *registerAction(int id) { return m_actions->add(id, QStringLiteral("Take a micro-break")); }

    // Owned by this class: created in init(), deleted and set back to null in cleanup().
    test::RegisteredActions *m_actions = nullptr;
};

void tst_HbDoubleProgressBar::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbDoubleProgressBar::init()
{
    // Several tests register kActionId, so each starts with a new set.
    m_actions = new test::RegisteredActions;
}

void tst_HbDoubleProgressBar::cleanup()
{
    // The bars are locals of the test function, or children of a local window, so they are
    // destroyed before their actions are.
    delete m_actions;
    m_actions = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDoubleProgressBar::childrenNestAndStartEmpty()
{
    HbDoubleProgressBar bar;
    // The direct-children search is what proves the nesting: Back in the bar, Front in Back, Text
    // in Front. The recursive searches in the later tests would also find the widgets elsewhere.
    auto *back = bar.findChild<HbProgressBar *>(QStringLiteral("Back"), Qt::FindDirectChildrenOnly);
    QVERIFY(back);
    auto *front = back->findChild<HbProgressBar *>(QStringLiteral("Front"), Qt::FindDirectChildrenOnly);
    QVERIFY(front);
    auto *text = front->findChild<QLabel *>(QStringLiteral("Text"), Qt::FindDirectChildrenOnly);
    QVERIFY(text);
    QVERIFY(text->text().isEmpty());
    for (HbProgressBar *child : {back, front}) {
        // The bars draw no text of their own; the label carries it.
        QVERIFY(!child->isTextVisible());
        QCOMPARE(child->minimum(), 0);
        QCOMPARE(child->maximum(), 100);
        QCOMPARE(child->value(), 0);
    }
    QVERIFY(!bar.isBackEnabled());
}

void tst_HbDoubleProgressBar::frontTakesRangeValueAndText()
{
    HbDoubleProgressBar bar;
    // The range goes first because 240 lies outside the starting range of 0 to 100.
    bar.setRange(0, 600);
    bar.setValue(240);
    bar.setText(QStringLiteral("4:00 mins"));
    auto *front = bar.findChild<HbProgressBar *>(QStringLiteral("Front"));
    QCOMPARE(front->maximum(), 600);
    QCOMPARE(front->value(), 240);
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("Text"))->text(), QStringLiteral("4:00 mins"));
    // The plain setters act on the front bar only, so the back one keeps its 0.
    QCOMPARE(bar.findChild<HbProgressBar *>(QStringLiteral("Back"))->value(), 0);
}

void tst_HbDoubleProgressBar::backBarFollowsItsEnabledFlag()
{
    HbDoubleProgressBar bar;
    auto *back = bar.findChild<HbProgressBar *>(QStringLiteral("Back"));
    // The back bar starts disabled, so the value 30 is not taken over.
    bar.setBackValue(30);
    QCOMPARE(back->value(), 0);
    // While disabled, the requested 0 to 50 is replaced by 0 to 1, in which the value 0 shows as
    // empty.
    bar.setBackRange(0, 50);
    QCOMPARE(back->maximum(), 1);

    // Once enabled, the same two calls take effect.
    bar.setBackEnabled(true);
    bar.setBackRange(0, 50);
    bar.setBackValue(30);
    QCOMPARE(back->maximum(), 50);
    QCOMPARE(back->value(), 30);

    // Disabling discards the range and value just set and returns to 0 to 1 with the value 0.
    bar.setBackEnabled(false);
    QCOMPARE(back->minimum(), 0);
    QCOMPARE(back->maximum(), 1);
    QCOMPARE(back->value(), 0);
}

void tst_HbDoubleProgressBar::propertiesReachBothBars()
{
    HbDoubleProgressBar bar;
    // QObject::setProperty() returns true only for a declared property. A misspelt name would
    // create a dynamic property and return false, so these checks guard the names too.
    QVERIFY(bar.setProperty("FrontCustomPaintingChunkColor", QColor(Qt::green)));
    QVERIFY(bar.setProperty("BackCustomPaintingChunkColor", QColor(Qt::gray)));
    // One radius serves both bars, unlike the chunk colours, which are set for each bar
    // separately.
    QVERIFY(bar.setProperty("CustomPaintingBorderRadius", 4));
    auto *back = bar.findChild<HbProgressBar *>(QStringLiteral("Back"));
    auto *front = bar.findChild<HbProgressBar *>(QStringLiteral("Front"));
    QCOMPARE(front->customPaintingChunkColor(), QColor(Qt::green));
    QCOMPARE(back->customPaintingChunkColor(), QColor(Qt::gray));
    QCOMPARE(front->customPaintingBorderRadius(), 4);
    QCOMPARE(back->customPaintingBorderRadius(), 4);
    QCOMPARE(bar.property("FrontCustomPaintingChunkColor").value<QColor>(), QColor(Qt::green));
}

void tst_HbDoubleProgressBar::hideTextBackground()
{
    HbDoubleProgressBar bar;
    auto *text = bar.findChild<QLabel *>(QStringLiteral("Text"));
    // An invalid variant means that the property has not been set at all.
    QVERIFY(!text->property("hidingBackground").isValid());
    bar.hideTextBackground();
    // The mark is the text "true", not a bool.
    QCOMPARE(text->property("hidingBackground"), QVariant(QStringLiteral("true")));
}

void tst_HbDoubleProgressBar::withoutActionLogsOnce()
{
    // Must exist before the bar, because the message is logged during construction.
    const test::LogReader log;
    HbDoubleProgressBar bar;
    QCOMPARE(bar.actionId(), 0);
    // Comparing the whole list also proves that the message comes once only.
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Invalid action id. 0")});
}

void tst_HbDoubleProgressBar::actionHidesButNeverShows()
{
    QAction *action = registerAction(kActionId);
    QWidget window;
    auto *bar = new HbDoubleProgressBar(kActionId, &window);
    QCOMPARE(bar->actionId(), kActionId);
    // A child counts as visible only when its window is shown, so the check has to wait until
    // here.
    window.show();
    QVERIFY(bar->isVisible());   // bound before it was on screen, still shown

    action->setVisible(false);
    QVERIFY(!bar->isVisible());
    // Only hiding is passed on: making the action visible again leaves the bar hidden until show()
    // is called on it.
    action->setVisible(true);
    QVERIFY(!bar->isVisible());
    bar->show();
    // Changing the text makes the action emit changed() while it is visible, which must not hide
    // the bar again.
    action->setText(QStringLiteral("changed"));
    QVERIFY(bar->isVisible());
}

void tst_HbDoubleProgressBar::actionGivesTipsButNotEnabledState()
{
    QAction *action = registerAction(kActionId);
    action->setToolTip(QStringLiteral("Micro-break due in 4 minutes"));
    action->setStatusTip(QStringLiteral("status"));
    action->setEnabled(false);
    // The tips were set before the bar existed, so they have to be read when it is bound, not just
    // on a later change.
    HbDoubleProgressBar bar(kActionId, nullptr);
    QCOMPARE(bar.toolTip(), QStringLiteral("Micro-break due in 4 minutes"));
    QCOMPARE(bar.statusTip(), QStringLiteral("status"));
    QVERIFY(bar.isEnabled());
}

void tst_HbDoubleProgressBar::rebindingFollowsTheNewAction()
{
    QAction *first = registerAction(kActionId);
    QAction *second = registerAction(kActionId + 1);
    HbDoubleProgressBar bar(kActionId, nullptr);
    // Created after the bar, so that it sees only what the rebinding logs.
    const test::LogReader log;
    // No action has this id. The call is refused and the earlier binding stays.
    bar.setAction(4711);
    QCOMPARE(bar.actionId(), kActionId);
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Invalid action id. 4711")});

    bar.setAction(kActionId + 1);
    QCOMPARE(bar.actionId(), kActionId + 1);
    // The old action changes first and the new one last, so the tip shows only that the new one is
    // followed. The disconnect() below shows that the old link is gone.
    first->setToolTip(QStringLiteral("old"));
    second->setToolTip(QStringLiteral("new"));
    QCOMPARE(bar.toolTip(), QStringLiteral("new"));
    // disconnect() returns false when there was no such connection to remove.
    QVERIFY(!disconnect(first, &QAction::changed, &bar, &HbDoubleProgressBar::onActionChanged));
}

QM_TEST_WIDGETS_MAIN(tst_HbDoubleProgressBar)
#include "tst_HbDoubleProgressBar.moc"
