// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachineManager.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbAnalysisListener.h"
#include "common/LogReader.h"
#include "common/StoredMachines.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/Controller.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "recorder/HbRecorder.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineMicropause.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <functional>

class tst_Controller : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void loadStylesheetReloadsTheme();
    void recorderEventsReachAnalysis();
    void analysisPersistsBeforeSleepAndQuit();
    void startCreatesTheSoundManager();
    void engineStartsWithController();
    void machinesSavedBeforeSleepAndQuit();
    void machinesRestoredOnResume();

private:
    // An override style sheet beside the executable, where the client reads them.
    static QString overrideFile() { return HbEnvironment_::instance()->binaryLocation() + QStringLiteral("theme.qss"); }
};

void tst_Controller::cleanup()
{
    QFile::remove(overrideFile());
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_Controller::loadStylesheetReloadsTheme()
{
    QFile::remove(overrideFile());
    HbThemeManager_ *themes = HbThemeManager_::instance();
    QVERIFY(themes->setTheme(HbTheme::DARK));
    gui::Controller_::instance();
    QVERIFY(actionById(HbAction::LOAD_STYLESHEET));

    QFile file(overrideFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QLabel#Reloaded { color: #123456; }\n");
    file.close();
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("#123456")));

    QSignalSpy changed(themes, &HbThemeManager_::themeChanged);
    triggerAction(HbAction::LOAD_STYLESHEET);
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#123456")));
    QCOMPARE(themes->currentTheme(), int(HbTheme::DARK));
    QCOMPARE(changed.count(), 0);
}

namespace {
// Counts what the analysis listener hands it.
class Probe : public HbAnalysisHandler
{
public:
    Probe()
        : HbAnalysisHandler(HbAnalysisCategory::BREAKS, HbAnalysisEventFilter::BREAK)
    {
        setEnabled(true);
    }
    void takeEvent(const HbRecorderEventPtr &event) override { events.append(event); }
    void persist() override { ++passes; }

    QList<HbRecorderEventPtr> events;
    int passes = 0;
};
} // namespace

void tst_Controller::recorderEventsReachAnalysis()
{
    gui::Controller_::instance();
    const auto probe = QSharedPointer<Probe>::create();
    HbAnalysisListener_::instance()->registerHandler(probe);
    const HbRecorderEventPtr taken(new HbRecorderEventBreak(1, 3, 2));
    HbRecorder_::instance()->onListenerEvent(taken);
    QCOMPARE(probe->events, QList<HbRecorderEventPtr>{taken});
    probe->setEnabled(false);
}

void tst_Controller::analysisPersistsBeforeSleepAndQuit()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    const auto probe = QSharedPointer<Probe>::create();
    HbAnalysisListener_::instance()->registerHandler(probe);
    emit HbEnvironment_::instance()->suspend();
    QCOMPARE(probe->passes, 1);
    emit HbEnvironment_::instance()->shutdown();
    QCOMPARE(probe->passes, 2);
    controller->onAboutToQuit();
    QCOMPARE(probe->passes, 3);
    probe->setEnabled(false);
}

void tst_Controller::startCreatesTheSoundManager()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    const test::LogReader log;
    gui::Controller_::instance()->start();
    const QStringList messages = log.newMessages(QStringLiteral("gui.SoundManager"));
    QVERIFY(messages.contains(QStringLiteral("HbSoundManager_::HbSoundManager_ ()")));
}

namespace {
QByteArray storedMachines()
{
    return HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA);
}
} // namespace

void tst_Controller::engineStartsWithController()
{
    gui::Controller_::instance();
    QCOMPARE(test::storedMachineIds(HbStateMachineManager_::instance()->serialize()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The built-in presets are applied and recorded.
    QVERIFY(state::MachineMicropause_::instance()->isEnabled());
    QCOMPARE(state::MachineMicropause_::instance()->interval(), 360);
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::MICROPAUSE_INTERVAL), 360);
}

void tst_Controller::machinesSavedBeforeSleepAndQuit()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    for (const auto &occasion : {std::function<void()>([] { emit HbEnvironment_::instance()->suspend(); }),
                                 std::function<void()>([] { emit HbEnvironment_::instance()->shutdown(); }),
                                 std::function<void()>([controller] { controller->onAboutToQuit(); })}) {
        HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray());
        occasion();
        QCOMPARE(test::storedMachineIds(storedMachines()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }
}

void tst_Controller::machinesRestoredOnResume()
{
    gui::Controller_::instance();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    sitStand->setCurrentStateId(HbSitStandState::STANDING);
    emit HbEnvironment_::instance()->suspend();
    sitStand->setCurrentStateId(HbSitStandState::START);
    emit HbEnvironment_::instance()->resume();
    QCOMPARE(sitStand->currentStateId(), int(HbSitStandState::STANDING));
}

QM_TEST_WIDGETS_MAIN(tst_Controller)
#include "tst_Controller.moc"
