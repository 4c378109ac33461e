// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbWizard.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

// A wizard as the client's wizards are made: a subclass that adds its pages.
class Wizard : public HbWizard
{
public:
    // addPage numbers the pages 0, 1 and 2 in the order of the titles, and
    // derivedWizardOpensAtFixedSize relies on the last one being 2.
    Wizard()
    {
        for (const char *title : {"Connect", "Adjust", "Done"}) {
            auto *page = new QWizardPage(this);
            page->setTitle(QString::fromLatin1(title));
            auto *layout = new QVBoxLayout(page);
            // Wider and taller than the wizard: the content must not grow the window.
            auto *text = new QLabel(QStringLiteral("Step"), page);
            text->setMinimumSize(1200, 900);
            layout->addWidget(text);
            addPage(page);
        }
    }
};

} // namespace

class tst_HbWizard : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void derivedWizardOpensAtFixedSize();
    void styleIsNoneOfTheBuiltInOnes();
};

void tst_HbWizard::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbWizard::derivedWizardOpensAtFixedSize()
{
    // Set before the wizard is built, so that a warning from its construction, showing or paging
    // fails the test too. It holds for this test function only.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    Wizard wizard;
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QCOMPARE(wizard.size(), QSize(700, 480));
    QCOMPARE(wizard.minimumSize(), QSize(700, 480));
    QCOMPARE(wizard.maximumSize(), QSize(700, 480));

    // With minimum and maximum equal, Qt bounds the request to 700 x 480, so the resize leaves the
    // size as it was.
    wizard.resize(900, 600);
    QCOMPARE(wizard.size(), QSize(700, 480));
    // show() starts the wizard on page 0, so two steps reach page 2. The size is compared again
    // because each page change lays the window out anew.
    wizard.next();
    wizard.next();
    QCOMPARE(wizard.currentId(), 2);
    QCOMPARE(wizard.size(), QSize(700, 480));
}

void tst_HbWizard::styleIsNoneOfTheBuiltInOnes()
{
    const Wizard wizard;
    // QWizard's own styles are numbered 0 to 3, so 4 lies just past them and matches none.
    QCOMPARE(int(wizard.wizardStyle()), 4);
}

QM_TEST_WIDGETS_MAIN(tst_HbWizard)
#include "tst_HbWizard.moc"
