// SPDX-License-Identifier: MIT
// The sit-stand wizard base on a fake desk: its buttons and texts, the closes on a remote
// desktop and on driver changes, the connected-desk value, the desk error wizard's own
// close once the desk is back, and the Skip button of skippable pages.
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/PageBase.h"

#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using rvt::gui::wizard::Base;
using rvt::gui::wizard::PageBase;

namespace {

// A page that records whether it saved, and refuses Next unless told otherwise.
class Page : public PageBase
{
public:
    // The default next of -1 is what QWizard reads as "no page follows", so a page built without
    // it is the last one and shows Finish.
    explicit Page(QWidget *wizard, int next = -1)
        : PageBase(wizard)
        , m_next(next)
    {
    }
    // QWizard calls this on Next and Finish. Outside a skip it counts the attempt first and then
    // answers with accept, so saves also goes up when the page refuses: with accept false, one
    // Next gives saves 1 and the wizard stays where it is.
    bool validatePage() override
    {
        // A skip has to pass before the counter and before accept is read; otherwise a page that
        // refuses Next could not be skipped, and a skip would look like a save.
        if (isSkipping())
            return true;
        ++saves;
        return accept;
    }
    int nextId() const override { return m_next; }

    int saves = 0;
    bool accept = true;

private:
    int m_next;
};

// Reads the store again on every call, so a test can ask after each driver change without holding
// on to an old value.
bool deskConnectedState()
{
    return HbDataStore_::instance()->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK);
}

} // namespace

class tst_SitStandWizardBase : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() and cleanup() around each data row too, so no row inherits the clock or
    // the desk of the one before.
    void init();
    void cleanup();
    void buttonsAndTexts();
    void remoteDesktopCloses_data();
    void remoteDesktopCloses();
    void manualDriverCloses_data();
    void manualDriverCloses();
    void connectedDeskState_data();
    void connectedDeskState();
    void deskErrorResolvedCloses();
    void skipOnlyOnSkippablePages();
    void skipFinalPageCloses();
    void wizardType();

private:
    // Declared before the desk, so that even without cleanup() the desk would be destroyed first
    // and the clock would outlive it.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
};

void tst_SitStandWizardBase::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_desk = std::make_unique<test::FakeDeskOnController>();
}

void tst_SitStandWizardBase::cleanup()
{
    // The desk goes while the clock still exists. The clock then moves on by 2000, which is past
    // the 1500 that the desk error wizard waits before it closes, and only then is it dropped.
    m_desk.reset();
    m_clock->advance(2000);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandWizardBase::buttonsAndTexts()
{
    Base wizard(Base::CONFIGURATION, nullptr);
    QCOMPARE(wizard.wizardStyle(), QWizard::ModernStyle);
    QCOMPARE(wizard.size(), QSize(700, 480));
    QVERIFY(!wizard.testOption(QWizard::HaveHelpButton));
    QVERIFY(!wizard.testOption(QWizard::HelpButtonOnRight));
    // These are the defaults of the base. The configuration and auto-adjust wizards are expected
    // to switch NoCancelButtonOnLastPage off again, so a change here does not reach them.
    QVERIFY(wizard.testOption(QWizard::NoBackButtonOnStartPage));
    QVERIFY(wizard.testOption(QWizard::NoCancelButtonOnLastPage));
    // The text is set from the start, although the button itself appears only once a skippable
    // page is current.
    QCOMPARE(wizard.buttonText(QWizard::CustomButton1), QStringLiteral("Skip"));
    QCOMPARE(wizard.buttonText(QWizard::NextButton), QStringLiteral("Next"));
    QCOMPARE(wizard.buttonText(QWizard::BackButton), QStringLiteral("Back"));
    QCOMPARE(wizard.buttonText(QWizard::FinishButton), QStringLiteral("Finish"));
    QCOMPARE(wizard.buttonText(QWizard::CancelButton), QStringLiteral("Cancel"));
    QCOMPARE(wizard.buttonText(QWizard::HelpButton), QStringLiteral("Help"));
}

void tst_SitStandWizardBase::remoteDesktopCloses_data()
{
    QTest::addColumn<int>("type");
    // The four kinds of wizard by number: 1 configuration, 6 auto-adjust, 7 height set-up, 100
    // desk error. All of them must close on a remote desktop, unlike on a manual driver.
    for (int type : {1, 6, 7, 100})
        QTest::addRow("type %d", type) << type;
}

void tst_SitStandWizardBase::remoteDesktopCloses()
{
    QFETCH(int, type);
    Base wizard(type, nullptr);
    // The wizard takes ownership of its pages. No start id is set, so QWizard opens on the lowest
    // one, page 1, and the close comes with a page still to follow.
    wizard.setPage(1, new Page(&wizard, 2));
    wizard.setPage(2, new Page(&wizard));
    wizard.show();
    QVERIFY(wizard.isVisible());
    QSignalSpy rejected(&wizard, &QDialog::rejected);
    // No event loop runs between this signal and the checks, so the wizard has to close inside the
    // emit and not at some later moment.
    emit HbEnvironment_::instance()->desktopRemote();
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
}

void tst_SitStandWizardBase::manualDriverCloses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("closes");
    QTest::newRow("configuration stays") << 1 << false;
    QTest::newRow("auto-adjust closes") << 6 << true;
    QTest::newRow("height set-up closes") << 7 << true;
    QTest::newRow("desk error stays") << 100 << false;
}

void tst_SitStandWizardBase::manualDriverCloses()
{
    QFETCH(int, type);
    QFETCH(bool, closes);
    // Unloading before the wizard is built makes the manual driver arrive as a change while the
    // wizard is open.
    m_desk->unload();
    Base wizard(type, nullptr);
    wizard.setPage(1, new Page(&wizard));
    wizard.show();
    m_desk->setManual(true);
    QCOMPARE(wizard.isVisible(), !closes);
    // The connected state matters only for a wizard that stays open: with closes false it must be
    // false, with closes true the check passes whatever the state is.
    QVERIFY(!deskConnectedState() || closes);
}

void tst_SitStandWizardBase::connectedDeskState_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("configuration") << 1;
    QTest::newRow("desk error") << 100;
}

void tst_SitStandWizardBase::connectedDeskState()
{
    QFETCH(int, type);
    // A manual desk is already present when the wizard is built, and it must not count as a
    // connected desk from the outset.
    m_desk->setManual(true);
    Base wizard(type, nullptr);
    QVERIFY(!deskConnectedState());
    wizard.setPage(1, new Page(&wizard));
    wizard.show();
    // Leaving manual mode brings a gadget desk. The state must then follow each later step at
    // once: true here, false on the unload, and still false when a manual desk comes.
    m_desk->setManual(false);
    QVERIFY(deskConnectedState());
    m_desk->unload();
    QVERIFY(!deskConnectedState());
    m_desk->setManual(true);
    QVERIFY(!deskConnectedState());
    // For type 100 the gadget desk above began the delayed close, and neither the unload nor the
    // manual driver after it keeps the wizard open. The configuration wizard has no such close and
    // stays.
    m_clock->advance(2000);
    QCOMPARE(wizard.isVisible(), type == 1);
}

void tst_SitStandWizardBase::deskErrorResolvedCloses()
{
    m_desk->unload();
    Base wizard(Base::DESK_ERROR, nullptr);
    wizard.setPage(1, new Page(&wizard));
    wizard.show();
    QVERIFY(wizard.button(QWizard::CancelButton)->isEnabled());
    m_desk->setManual(false);   // a gadget desk connects
    // From here on the wizard closes by itself, so Cancel is disabled for the wait.
    QVERIFY(!wizard.button(QWizard::CancelButton)->isEnabled());
    QVERIFY(wizard.testOption(QWizard::DisabledBackButtonOnLastPage));
    // Tests both sides of the delay: at 1499 the wizard is still open, and one more makes 1500 and
    // closes it.
    m_clock->advance(1499);
    QVERIFY(wizard.isVisible());
    m_clock->advance(1);
    QVERIFY(!wizard.isVisible());
    // The close counts as a rejection although the desk is back, so result() alone does not tell
    // it from a cancel.
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
}

void tst_SitStandWizardBase::skipOnlyOnSkippablePages()
{
    Base wizard(Base::CONFIGURATION, nullptr);
    auto *first = new Page(&wizard, 2);
    auto *second = new Page(&wizard, 3);
    auto *third = new Page(&wizard);
    second->setSkippable(true);
    wizard.setPage(1, first);
    wizard.setPage(2, second);
    wizard.setPage(3, third);
    wizard.show();
    // The option follows the current page, so the button is absent here although a later page is
    // skippable.
    QVERIFY(!wizard.testOption(QWizard::HaveCustomButton1));
    wizard.next();
    QCOMPARE(wizard.currentId(), 2);
    QVERIFY(wizard.testOption(QWizard::HaveCustomButton1));
    second->accept = false;
    wizard.button(QWizard::CustomButton1)->click();
    // Skipped without saving, though the page would refuse Next.
    QCOMPARE(wizard.currentId(), 3);
    QCOMPARE(second->saves, 0);
    // The skipping mark must last only for the click. Left set, it would let a later Next on this
    // page through without saving.
    QVERIFY(!second->isSkipping());
    QVERIFY(!wizard.testOption(QWizard::HaveCustomButton1));
    // The first page was left with Next, which does go through validatePage() and counts one save.
    QCOMPARE(first->saves, 1);
}

void tst_SitStandWizardBase::skipFinalPageCloses()
{
    Base wizard(Base::DESK_HEIGHT_SETUP, nullptr);
    auto *page = new Page(&wizard);
    page->setSkippable(true);
    page->setFinalPage(true);
    wizard.setPage(25, page);
    wizard.show();
    QVERIFY(wizard.testOption(QWizard::HaveCustomButton1));
    // No page follows the final one, so the skip ends the wizard. It must end as a rejection,
    // since nothing was saved.
    wizard.button(QWizard::CustomButton1)->click();
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(page->saves, 0);
}

void tst_SitStandWizardBase::wizardType()
{
    Base wizard(Base::DESK_AUTO_ADJUST, nullptr);
    auto *added = new Page(&wizard);
    wizard.setPage(21, added);
    // The page learns its type from the wizard it was built with: DESK_AUTO_ADJUST is 6, so 6
    // matches and 1 does not.
    QVERIFY(added->isWizardType(6));
    QVERIFY(!added->isWizardType(1));
    // A page without a wizard has no type at all and must answer false even for 0, not crash on
    // the missing parent.
    Page loose(nullptr);
    for (int type : {0, 1, 6, 7, 100})
        QVERIFY(!loose.isWizardType(type));
    // The parent is declared first, so the page is destroyed before it and the parent does not try
    // to delete an object on the stack.
    QWidget plain;
    Page underPlain(&plain);
    QVERIFY(!underPlain.isWizardType(1));
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QM_TEST_WIDGETS_MAIN(tst_SitStandWizardBase)
#include "tst_SitStandWizardBase.moc"
