// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetMessages.h"
#include "HbHardware/HbGadgetPackets.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>

#include <cmath>
#include <limits>

// How the modules read the gadget's answers and events: a datum of the wrong JSON type
// reads as its type's default, never as an error.
namespace detail::modules::json {

// The datum of an answer: the member "value" of its result.
inline QJsonValue valueOf(const HbGadgetResponsePacket &packet)
{
    return packet.value.toObject().value(HbGadgetMessages::name(HbGadgetMessages::VALUE));
}

// The reason of a refused answer: the member "error" of its result, empty if missing.
inline QString errorOf(const HbGadgetResponsePacket &packet)
{
    return packet.value.toObject().value(HbGadgetMessages::name(HbGadgetMessages::ERROR)).toString();
}

// A whole number within 32 bits, else 0.
inline qint32 toInt32(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max()) {
        return 0;
    }
    return qint32(number);
}

// A key text in any case, looked up in the holder's Flag; INVALID_VALUE when it names none.
template<typename Holder>
typename Holder::Flag toFlag(const QJsonValue &value)
{
    const QByteArray key = value.toString().toUpper().toLatin1();
    bool ok = false;
    const int flag = key.isEmpty() ? -1 : QMetaEnum::fromType<typename Holder::Flag>().keyToValue(key.constData(), &ok);
    return ok ? typename Holder::Flag(flag) : Holder::INVALID_VALUE;
}

// A flag's key in lower case, as commands send it.
template<typename Holder>
QString lowerKey(typename Holder::Flag flag)
{
    return QString::fromLatin1(QMetaEnum::fromType<typename Holder::Flag>().valueToKey(flag)).toLower();
}

} // namespace detail::modules::json
