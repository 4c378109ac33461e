// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>

class QObject;
class QString;

namespace detail {

// A Qt property as a JSON value: numbers, booleans and texts as they are, a date-time as
// ISO text with milliseconds, a date as yyyy-MM-dd; null for an unset date or date-time
// and for a name that is no property of the object.
QJsonValue propertyToJson(const QObject *object, const QString &name);

// Writes the property through its writer from a stored value converted to the property's
// type; a missing or unconvertible value writes the type's default. A name that is no
// writable property of the object is left alone (false).
bool propertyFromJson(QObject *object, const QString &name, const QJsonValue &value);

// A stored number as an int: 0 when it is not a number, clamped to the int range.
int jsonToInt(const QJsonValue &value);

} // namespace detail
