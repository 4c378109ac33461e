// SPDX-License-Identifier: MIT
#include "HbState/detail/PropertyJson.h"

#include <QDate>
#include <QDateTime>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>

namespace detail {

namespace {

QMetaProperty findProperty(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    return index < 0 ? QMetaProperty() : meta->property(index);
}

QVariant fromJson(const QJsonValue &value, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
        return jsonToInt(value);
    case QMetaType::Bool:
        return value.toBool(false);
    case QMetaType::QDateTime:
        return dateTimeFromText(value.toString());
    case QMetaType::QDate:
        return QDate::fromString(value.toString(), Qt::ISODate);
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
        return value.toDouble();
    default:
        break;
    }
    QVariant converted = value.toVariant();
    if (converted.isValid() && converted.convert(type))
        return converted;
    return QVariant(type);
}

} // namespace

QJsonValue propertyToJson(const QObject *object, const QString &name)
{
    const QMetaProperty property = findProperty(object, name);
    if (!property.isValid())
        return QJsonValue::Null;
    const QVariant value = property.read(object);
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QJsonValue(dateTimeToText(dateTime)) : QJsonValue::Null;
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue::Null;
    }
    default:
        return QJsonValue::fromVariant(value);
    }
}

bool propertyFromJson(QObject *object, const QString &name, const QJsonValue &value)
{
    const QMetaProperty property = findProperty(object, name);
    if (!property.isValid() || !property.isWritable())
        return false;
    return property.write(object, fromJson(value, property.metaType()));
}

QString dateTimeToText(const QDateTime &dateTime)
{
    return dateTime.toOffsetFromUtc(dateTime.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QDateTime dateTimeFromText(const QString &text)
{
    // Read as the moment it names, then shown in the local time now in force.
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dateTime.isValid() ? dateTime.toLocalTime() : dateTime;
}

int jsonToInt(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::isnan(number))
        return 0;
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(number);
}

} // namespace detail
