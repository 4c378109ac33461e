// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>

class QDateTime;
class QObject;
class QString;

namespace detail {

// A Qt property as a JSON value: numbers, booleans and texts as they are, a date-time as
// ISO text with milliseconds and its UTC offset, a date as yyyy-MM-dd; null for an unset date or date-time
// and for a name that is no property of the object.
QJsonValue propertyToJson(const QObject *object, const QString &name);

// Writes the property through its writer from a stored value converted to the property's
// type; a missing or unconvertible value writes the type's default. A name that is no
// writable property of the object is left alone (false).
bool propertyFromJson(QObject *object, const QString &name, const QJsonValue &value);

// ISO text with milliseconds and the UTC offset in force, so that a clock or time zone
// change between saving and reading is not mistaken for time passed. Text without an
// offset (older saves) reads back as local time.
QString dateTimeToText(const QDateTime &dateTime);
// The moment the text names, in local time; invalid for text that is no ISO date-time.
QDateTime dateTimeFromText(const QString &text);

// A stored number as an int: 0 when it is not a number, clamped to the int range.
int jsonToInt(const QJsonValue &value);

} // namespace detail
