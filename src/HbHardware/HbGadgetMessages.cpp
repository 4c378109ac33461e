// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetMessages.h"

#include <QMetaEnum>

namespace {
// Wire names are the keys, lower-cased.
template<typename Flag>
QString wireName(Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(flag)).toLower();
}

// Wire names are matched without regard to case; -1 for any other text.
template<typename Flag>
Flag fromWireName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Flag>().keyToValue(name.toUpper().toLatin1().constData(), &ok);
    return ok ? Flag(value) : Flag(-1);
}
} // namespace

QString HbGadgetMessages::name(Flag flag)
{
    return wireName(flag);
}

QString HbGadgetCommands::name(Flag flag)
{
    return wireName(flag);
}

HbGadgetCommands::Flag HbGadgetCommands::fromName(const QString &name)
{
    return fromWireName<Flag>(name);
}

HbGadgetEvents::Flag HbGadgetEvents::fromName(const QString &name)
{
    return fromWireName<Flag>(name);
}
