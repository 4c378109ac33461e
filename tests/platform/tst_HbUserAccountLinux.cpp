// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbPlatform.h"
#include "platform/HbSystemSignalsBackend.h"
#include "platform/HbUserAccountLinux.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Checks that the Linux account class names the user running the process and that installing the
// native backends makes it the one HbUserAccount::create() returns. The first test uses the class
// directly; the second goes through the process-wide factories and has to clear them again.
class tst_HbUserAccountLinux : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void loginNameOfTheProcess();
    void installedAsTheUserAccount();
};

void tst_HbUserAccountLinux::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbUserAccountLinux::loginNameOfTheProcess()
{
    // A file we create belongs to us: Qt names its owner from the same account database.
    const QString path = test::TemporaryProfile::current()->filePath(QStringLiteral("mine"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QFileInfo info(path);
    // An id without an entry in the account database has no name; the number is expected then, for
    // example "1000".
    const QString expected = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();

    const HbUserAccountLinux account;
    QCOMPARE(account.userName(), expected);
    QVERIFY(!account.userName().isEmpty());
    QVERIFY(account.domainName().isEmpty());
}

void tst_HbUserAccountLinux::installedAsTheUserAccount()
{
    // Nothing is installed yet, so the account found below must come from installNativeBackends().
    QVERIFY(!HbUserAccount::create());
    HbPlatform::installNativeBackends();
    const std::unique_ptr<HbUserAccount> account = HbUserAccount::create();
    QVERIFY(account);
    QCOMPARE(account->userName(), HbUserAccountLinux().userName());
    // The factories outlive the test function, so both are cleared here.
    HbUserAccount::setFactory(nullptr);
    HbSystemSignalsBackend::setFactory(nullptr);
}

QM_TEST_GUILESS_MAIN(tst_HbUserAccountLinux)
#include "tst_HbUserAccountLinux.moc"
