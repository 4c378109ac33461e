// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetMessages.h"

#include <QMetaEnum>

QString HbGadgetMessages::name(Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(flag)).toLower();
}

QString HbGadgetCommands::name(Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(flag)).toLower();
}

HbGadgetCommands::Flag HbGadgetCommands::fromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Flag>().keyToValue(name.toUpper().toLatin1().constData(), &ok);
    return ok ? Flag(value) : INVALID;
}

HbGadgetEvents::Flag HbGadgetEvents::fromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Flag>().keyToValue(name.toUpper().toLatin1().constData(), &ok);
    return ok ? Flag(value) : INVALID;
}
