// SPDX-License-Identifier: MIT
#include "app/detail/StoredState.h"
#include "common/TemporaryProfile.h"

#include <QTest>

// The stored values start-up uses, whatever keeps them.
class tst_StoredState : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // Qt Test runs these slots in declaration order, so the defaults are read before
    // valuesRoundTrip stores anything.
    void defaultsOfANewProfile();
    void valuesRoundTrip();
};

void tst_StoredState::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_StoredState::defaultsOfANewProfile()
{
    QCOMPARE(detail::storedLocalServerAddress(), QString());
    QCOMPARE(detail::storedEnabled(), true);
    QCOMPARE(detail::storedLanguage(), QString());
    QCOMPARE(detail::storedTheme(), 1);
}

void tst_StoredState::valuesRoundTrip()
{
    // The braces and the backslash (one character, escaped here) must come back unchanged.
    const QString address = QStringLiteral("/run/user/1000/{guid}.corp\\ann");
    detail::storeLocalServerAddress(address);
    // Each value stored differs from its default (false for true, 3 for 1), so a getter that
    // ignored the store would fail below.
    detail::storeEnabled(false);
    detail::storeLanguage(QStringLiteral("fr_FR"));
    detail::storeTheme(3);
    QCOMPARE(detail::storedLocalServerAddress(), address);
    QCOMPARE(detail::storedEnabled(), false);
    QCOMPARE(detail::storedLanguage(), QStringLiteral("fr_FR"));
    QCOMPARE(detail::storedTheme(), 3);
    // Storing over an existing false must replace it, not only fill an absent value.
    detail::storeEnabled(true);
    QCOMPARE(detail::storedEnabled(), true);
}

QM_TEST_GUILESS_MAIN(tst_StoredState)
#include "tst_StoredState.moc"
