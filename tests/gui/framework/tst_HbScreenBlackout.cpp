// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/detail/HbDialogScreenBlackout.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {
// Drives HbScreenBlackout_ through shows and hides on a hand-moved clock and reads the result from
// its cover windows. Shows are counted: the covers stay until the last hide, which removes them at
// once or in fade steps, depending on its bool argument. Every test starts with a new clock and a
// new blackout and advances in whole steps, so the opacity after a given number of ticks is known.
// Several tests send a show or hide into a running fade, where count, effect and opacity have to
// stay in agreement.
constexpr int kStep = 25;   // ms between fade steps

// Gives one opacity per cover in the order of windows(), and an empty list once the covers are
// gone.
QList<qreal> opacities(const HbScreenBlackout_ &blackout)
{
    QList<qreal> values;
    const auto windows = blackout.windows();
    for (const auto *window : windows)
        values.append(window->windowOpacity());
    return values;
}

qreal opacity(const HbScreenBlackout_ &blackout)
{
    const QList<qreal> values = opacities(blackout);
    // The -1.0 tells "no covers" apart from a cover that is fully transparent, so comparing with
    // 0.0 also proves that a cover exists. It also passes any upper bound, so a test that checks
    // only a maximum needs a separate look at windows().
    return values.isEmpty() ? -1.0 : values.constFirst();
}

// Window opacity is kept in 1/255 steps.
bool near(qreal actual, qreal expected)
{
    // One whole step is allowed, as a value may be rounded either way: 0.3 lies between 76/255 and
    // 77/255, about 0.002 from both.
    return qAbs(actual - expected) <= 1.0 / 255;
}
} // namespace

class tst_HbScreenBlackout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneCoverPerScreenAtTheLevel_data();
    void oneCoverPerScreenAtTheLevel();
    void fadeInStepsThenFadeOut();
    void countedShowsKeepTheScreensCovered();
    void hideWithoutShowDoesNothing();
    void noneCountsButCoversNothing();
    void firstEffectOfAPeriodHolds();
    void immediateHideDuringFadeInRemovesAtOnce();
    void hideLeavingOtherShowsKeepsFadingIn();
    void hideDuringFadeInFadesOutFromThere();
    void showDuringFadeOutFadesInAgain();
    void showDuringFadeOutWithAnotherEffectRebuilds();
    void showOfNoneDuringFadeOutRemovesTheCovers();
    void immediateShowLeavesLaterFadesInSteps();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<HbScreenBlackout_> m_blackout;
};

void tst_HbScreenBlackout::init()
{
    // The blackout is not handed the clock, yet its fades move with it, so the clock is made first
    // and, in cleanup, outlives the blackout.
    m_clock = std::make_unique<test::ManualClock>();
    m_blackout = std::make_unique<HbScreenBlackout_>();
}

void tst_HbScreenBlackout::cleanup()
{
    m_blackout.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbScreenBlackout::oneCoverPerScreenAtTheLevel_data()
{
    // The effect travels as an int, which needs no metatype registration, and is turned back into
    // the flag in the test.
    QTest::addColumn<int>("effect");
    QTest::addColumn<qreal>("level");
    QTest::newRow("fade") << int(HbScreenBlackoutEffect::FADE) << 0.6;
    QTest::newRow("blur") << int(HbScreenBlackoutEffect::BLUR) << 1.0;
}

void tst_HbScreenBlackout::oneCoverPerScreenAtTheLevel()
{
    QFETCH(int, effect);
    QFETCH(qreal, level);

    const QList<QScreen *> screens = QGuiApplication::screens();
    // The tests need a platform set up with exactly two screens; the cover counts of 2 further
    // down rest on this as well.
    QCOMPARE(screens.size(), 2);
    m_blackout->show(HbScreenBlackoutEffect::Flag(effect), false);
    const auto windows = m_blackout->windows();
    QCOMPARE(windows.size(), 2);
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows[i]->screen(), screens[i]);
        QCOMPARE(windows[i]->geometry(), screens[i]->geometry());
        QVERIFY(windows[i]->isVisible());
        // The covers lie on top of everything, so they must neither take the activation from the
        // window in use nor catch its mouse input.
        QVERIFY(windows[i]->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(windows[i]->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(windows[i]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(windows[i]->findChild<QWidget *>(QStringLiteral("Blackout")));
    }
    // A full fade takes eleven ticks, steps 0 to 10, because the first tick still shows step 0.
    m_clock->advance(11 * kStep);
    for (const qreal value : opacities(*m_blackout))
        QVERIFY(near(value, level));
    QVERIFY(m_blackout->isActive());
}

void tst_HbScreenBlackout::fadeInStepsThenFadeOut()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    QCOMPARE(opacity(*m_blackout), 0.0);
    // A running fade-in does not count as active; isActive() is true at the full level, as the
    // other tests show.
    QVERIFY(!m_blackout->isActive());
    m_clock->advance(kStep);   // step 0
    QCOMPARE(opacity(*m_blackout), 0.0);
    m_clock->advance(5 * kStep);   // step 5
    // Step 5 of 10 gives half of the FADE level: 0.5 * 0.6 = 0.3.
    QVERIFY(near(opacity(*m_blackout), 0.5 * 0.6));
    m_clock->advance(5 * kStep);   // the eleventh tick brings the full level
    QVERIFY(near(opacity(*m_blackout), 0.6));

    m_blackout->hide(false);
    // The fade-out mirrors the fade-in: its first tick still shows the full level, five more bring
    // 0.3, and the last five end with the windows removed, not merely transparent.
    m_clock->advance(kStep);
    QVERIFY(near(opacity(*m_blackout), 0.6));
    m_clock->advance(5 * kStep);
    QVERIFY(near(opacity(*m_blackout), 0.5 * 0.6));
    QCOMPARE(m_blackout->windows().size(), 2);
    m_clock->advance(5 * kStep);
    QVERIFY(m_blackout->windows().isEmpty());
    QVERIFY(!m_blackout->isActive());
}

void tst_HbScreenBlackout::countedShowsKeepTheScreensCovered()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    // Even an immediate hide only lowers the count from 2 to 1 here; the covers must stay at the
    // full level for the show that is left.
    m_blackout->hide(true);
    QCOMPARE(m_blackout->showCount(), 1);
    QCOMPARE(m_blackout->windows().size(), 2);
    QVERIFY(near(opacity(*m_blackout), 0.6));

    m_blackout->hide(true);
    QCOMPARE(m_blackout->showCount(), 0);
    QVERIFY(m_blackout->windows().isEmpty());
}

void tst_HbScreenBlackout::hideWithoutShowDoesNothing()
{
    // The count must stop at 0. If it fell to -1, the next show would only bring it back to 0 and
    // the screens would stay uncovered.
    m_blackout->hide(false);
    QCOMPARE(m_blackout->showCount(), 0);
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    QCOMPARE(m_blackout->showCount(), 1);
    QCOMPARE(m_blackout->windows().size(), 2);
}

void tst_HbScreenBlackout::noneCountsButCoversNothing()
{
    m_blackout->show(HbScreenBlackoutEffect::NONE, false);
    // A NONE show has to be counted all the same, so that the hide paired with it does not use up
    // somebody else's show.
    QCOMPARE(m_blackout->showCount(), 1);
    QVERIFY(m_blackout->windows().isEmpty());
    m_blackout->hide(false);
    QCOMPARE(m_blackout->showCount(), 0);
    QVERIFY(m_blackout->windows().isEmpty());
}

void tst_HbScreenBlackout::firstEffectOfAPeriodHolds()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    // While a show is outstanding, a different effect only adds to the count. Had BLUR taken over,
    // the level would be 1.0 and not 0.6.
    m_blackout->show(HbScreenBlackoutEffect::BLUR, true);
    QCOMPARE(m_blackout->effect(), HbScreenBlackoutEffect::FADE);
    QCOMPARE(m_blackout->windows().constFirst()->effect(), HbScreenBlackoutEffect::FADE);
    QVERIFY(near(opacity(*m_blackout), 0.6));
}

void tst_HbScreenBlackout::immediateHideDuringFadeInRemovesAtOnce()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    m_clock->advance(4 * kStep);
    m_blackout->hide(true);
    QVERIFY(m_blackout->windows().isEmpty());
    QVERIFY(!m_blackout->isActive());
    // Runs well past a whole fade, to show that no step left over from the stopped fade-in brings
    // the covers back.
    m_clock->advance(20 * kStep);
    QVERIFY(m_blackout->windows().isEmpty());
}

void tst_HbScreenBlackout::hideLeavingOtherShowsKeepsFadingIn()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    m_clock->advance(3 * kStep);
    m_blackout->hide(false);
    // With the 3 ticks before, 13 have passed, more than the eleven a fade-in needs. A fade-out
    // started by mistake would have left no covers and an opacity of -1.0.
    m_clock->advance(10 * kStep);
    QVERIFY(near(opacity(*m_blackout), 0.6));
}

void tst_HbScreenBlackout::hideDuringFadeInFadesOutFromThere()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    m_clock->advance(4 * kStep);   // steps 0..3 shown, next would be 4
    const qreal reached = opacity(*m_blackout);
    m_blackout->hide(false);
    for (int i = 0; i < 6; ++i) {
        m_clock->advance(kStep);
        // The bound is step 4, the next one due: 0.4 * 0.6 = 0.24. A fade-out that started from
        // step 10 would show 0.6 on its first tick. Once the covers are gone the helper returns
        // -1.0, which passes too, so windows() is checked after the loop.
        QVERIFY2(opacity(*m_blackout) <= 0.4 * 0.6 + 1e-6, "no flash to the full level");
    }
    QVERIFY(reached < 0.6);
    QVERIFY(m_blackout->windows().isEmpty());
}

void tst_HbScreenBlackout::showDuringFadeOutFadesInAgain()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    // Keeps the window pointers, so that the comparison after the second show tells the same
    // covers from newly built ones of the same kind.
    const auto covers = m_blackout->windows();
    m_blackout->hide(false);
    m_clock->advance(5 * kStep);
    const qreal reached = opacity(*m_blackout);
    QVERIFY(reached < 0.6);

    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    QCOMPARE(m_blackout->windows(), covers);   // the same covers, from where they were
    // Twenty ticks are enough from whatever step the fade turned round at, and the ticks past the
    // end must not change the level.
    m_clock->advance(20 * kStep);
    QVERIFY(near(opacity(*m_blackout), 0.6));
    QCOMPARE(m_blackout->showCount(), 1);
}

void tst_HbScreenBlackout::showDuringFadeOutWithAnotherEffectRebuilds()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    m_blackout->hide(false);
    m_clock->advance(3 * kStep);

    // The count is already 0 although the covers are still visible, so this show begins a new
    // period and its effect wins. Covers built for FADE cannot serve BLUR and are replaced.
    m_blackout->show(HbScreenBlackoutEffect::BLUR, false);
    QCOMPARE(m_blackout->effect(), HbScreenBlackoutEffect::BLUR);
    QCOMPARE(m_blackout->windows().size(), 2);
    for (const auto *window : m_blackout->windows())
        QCOMPARE(window->effect(), HbScreenBlackoutEffect::BLUR);
    m_clock->advance(11 * kStep);
    QVERIFY(near(opacity(*m_blackout), 1.0));
}

void tst_HbScreenBlackout::showOfNoneDuringFadeOutRemovesTheCovers()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    m_blackout->hide(false);
    m_clock->advance(3 * kStep);
    m_blackout->show(HbScreenBlackoutEffect::NONE, false);
    // No tick is needed: with NONE there is nothing to fade to, so the covers of the ended period
    // go at once.
    QVERIFY(m_blackout->windows().isEmpty());
    m_blackout->hide(false);
    QCOMPARE(m_blackout->showCount(), 0);
}

void tst_HbScreenBlackout::immediateShowLeavesLaterFadesInSteps()
{
    m_blackout->show(HbScreenBlackoutEffect::FADE, true);
    QVERIFY(near(opacity(*m_blackout), 0.6));
    QVERIFY(m_blackout->isActive());
    m_blackout->hide(true);

    m_blackout->show(HbScreenBlackoutEffect::FADE, false);
    m_clock->advance(2 * kStep);
    // Two ticks reach step 1, 0.1 * 0.6 = 0.06. If the earlier immediate show had a lasting
    // effect, the opacity would already be 0.6.
    QVERIFY(near(opacity(*m_blackout), 0.1 * 0.6));
    m_blackout->hide(true);
}

QM_TEST_WIDGETS_MAIN(tst_HbScreenBlackout)
#include "tst_HbScreenBlackout.moc"
