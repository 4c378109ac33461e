// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/Screens.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "gui/dialog/Exercise.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbVideoPlayer.h"
#include "gui/widget/Exercises.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using gui::dialog::Exercise;

namespace {
// Has to run before the dialog is built, because the blackout already exists when the constructor
// returns.
void setEffect(HbScreenBlackoutEffect::Flag effect)
{
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, int(effect));
}
} // namespace

// Unlike a clock made anew for each case, this one lives for the whole run, because cleanup()
// needs it to let the blackouts fade. The blackout and the settings are shared between cases, so
// init() resets the settings and cleanup() clears the blackout.
class tst_Exercise : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void content();
    void blackoutFromTheSetting_data();
    void blackoutFromTheSetting();
    void sizeOnScreen_data();
    void sizeOnScreen();
    void closingFinishes_data();
    void closingFinishes();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_Exercise::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
    // sizeOnScreen() looks up six screens by name, so a wrong screen setup is reported here at
    // once.
    QCOMPARE(QGuiApplication::screens().size(), 6);
}

void tst_Exercise::init()
{
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISES, 63);
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISE_DISPLAY_COUNT, 3);
    // Cases that are not about the blackout then run without one.
    setEffect(HbScreenBlackoutEffect::NONE);
}

void tst_Exercise::cleanup()
{
    // Let every blackout go before the next case.
    HbScreenBlackout_::instance()->hide(true);
    // Fading takes time on the manual clock. A blackout left over would raise showCount() in the
    // next case.
    m_clock->advance(5000);
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_Exercise::content()
{
    Exercise dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogExercise"));
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    QVERIFY(dialog.hasCustomTitleBar());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("TitleBarText"))->text(), QStringLiteral("Exercises"));
    auto *exercises = dialog.findChild<gui::widget::Exercises *>(QStringLiteral("WidgetExercises"));
    QVERIFY(exercises);
    // The accessor has to return the same widget as the search by name, and the count after it
    // rules out a second one.
    QCOMPARE(dialog.exercises(), exercises);
    QCOMPARE(dialog.findChildren<gui::widget::Exercises *>().size(), 1);
}

void tst_Exercise::blackoutFromTheSetting_data()
{
    QTest::addColumn<int>("effect");
    QTest::newRow("none") << int(HbScreenBlackoutEffect::NONE);
    QTest::newRow("fade") << int(HbScreenBlackoutEffect::FADE);
    QTest::newRow("blur") << int(HbScreenBlackoutEffect::BLUR);
}

void tst_Exercise::blackoutFromTheSetting()
{
    QFETCH(int, effect);
    setEffect(HbScreenBlackoutEffect::Flag(effect));
    Exercise dialog;
    const bool shown = effect != HbScreenBlackoutEffect::NONE;
    // The dialog has not been shown: holding the blackout starts with its construction.
    QCOMPARE(dialog.holdsBlackout(), shown);
    QCOMPARE(HbScreenBlackout_::instance()->showCount(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(int(HbScreenBlackout_::instance()->effect()), effect);
}

// A wide screen asks for 1400 x 850 and a tall one for 650 x 1100, each cut to the screen: 1280 x
// 1024 gives 1280 x 850, and 800 x 1000 gives 650 x 1000. The two smallest screens are filled
// completely and have layouts of their own.
void tst_Exercise::sizeOnScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("layout");

    QTest::newRow("1920 x 1080") << "Large" << QSize(1400, 850) << "default";
    QTest::newRow("1280 x 1024") << "Narrow" << QSize(1280, 850) << "default";
    QTest::newRow("1080 x 1920") << "Tall" << QSize(650, 1100) << "portrait";
    QTest::newRow("800 x 1000") << "LowTall" << QSize(650, 1000) << "portrait";
    QTest::newRow("1366 x 650") << "Small" << QSize(1366, 650) << "smallLandscape";
    QTest::newRow("600 x 900") << "SmallTall" << QSize(600, 900) << "smallPortrait";
}

void tst_Exercise::sizeOnScreen()
{
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    QFETCH(QString, layout);

    Exercise dialog;
    // The target must be set before adjustToScreen(), which takes its measurements from it.
    dialog.setTargetScreen(test::screenNamed(screen));
    dialog.adjustToScreen();
    QCOMPARE(dialog.size(), size);
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    QCOMPARE(dialog.exercises()->property("screenType").toString(), layout);
    // The video shows again only once playback is under way.
    const auto *video = dialog.exercises()->videoPlayer()->findChild<QWidget *>(QStringLiteral("VideoSurface"));
    QVERIFY(video);
    QVERIFY(video->isHidden());
}

void tst_Exercise::closingFinishes_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("Escape") << true;
}

void tst_Exercise::closingFinishes()
{
    QFETCH(bool, escape);
    // An effect is needed so that there is a blackout for the closing to release.
    setEffect(HbScreenBlackoutEffect::FADE);
    Exercise dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy closed(&dialog, &HbDialog::closed);
    dialog.show();
    QVERIFY(dialog.isVisible());

    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("windowsos-close")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Both ways of closing must report the end exactly once; a second signal could make a listener
    // finish the exercises twice.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog.holdsBlackout());
}

QM_TEST_WIDGETS_MAIN(tst_Exercise)
#include "tst_Exercise.moc"
