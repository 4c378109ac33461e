// SPDX-License-Identifier: MIT
#include "data/HbCurrentStateRecord.h"

#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "data/settings/HbCurrentState.h"

// Keeps one current-state value with its table description and its cache expiry. The store sets
// the id, then the value, and calls restartTimeout at each use; when the timer runs out, the
// signal makes the store drop the record.
const QString HbCurrentStateRecord::tableName = QStringLiteral("CurrentState");
const QStringList HbCurrentStateRecord::primaryKeys = {
    QStringLiteral("Id"),
};
const QStringList HbCurrentStateRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Value"),
};

// The timer is only prepared here. It first runs at restartTimeout, so a record that never enters
// the cache does not expire.
HbCurrentStateRecord::HbCurrentStateRecord()
    : m_expiry(new HbSignal(this))
{
    m_expiry->setInterval(kExpiryMs);
    // Connected by name at run time: renaming the slot still compiles but stops the expiry.
    m_expiry->connectTimeout(this, SLOT(onTimeout()));
}

// The timer is a child object, so QObject deletes it.
HbCurrentStateRecord::~HbCurrentStateRecord() = default;

QVariant HbCurrentStateRecord::applyRules(const QVariant &value) const
{
    // Values of other ids pass unchanged, null ones included.
    if (m_id != HbCurrentState::SERVER_URL)
        return value;
    // Always a text, never a null one: nothing is stored as the empty text.
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("") : ensureTrailingSlash(text);
}

QVariant HbCurrentStateRecord::value() const
{
    // Applied again on reading, because a value set before the id was not yet treated as the
    // server address.
    return applyRules(m_value);
}

void HbCurrentStateRecord::setValue(const QVariant &value)
{
    m_value = applyRules(value);
}

void HbCurrentStateRecord::restartTimeout()
{
    m_expiry->stop();
    m_expiry->start();
}

void HbCurrentStateRecord::onTimeout()
{
    // The store looks the record up by this id and keeps it alive until the emission is over.
    emit recordTimeout(m_id);
}
