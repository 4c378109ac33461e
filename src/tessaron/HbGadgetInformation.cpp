// SPDX-License-Identifier: MIT
#include "tessaron/HbGadgetInformation.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Turns gadget records into JSON text and back. HbGadgetInformation's document nests the
// HbConnectedGadgetInfo object, whose fixed members are written by name and whose optional members
// go through one table of names and types. Both fromJson and callers from outside reach the
// optional members through set, which fixes the stored type. Each reader must keep to the date
// format and text codec of its writer, or stored documents lose values. Equality of connected
// records is equality of their JSON.
const QString kLastSeenFormat = QStringLiteral("hh:mm:ss-dd/MM/yyyy");
const QString kLastUpdatedDate = QStringLiteral("last_updated_date");

// Dates and times as ISO 8601 text, and an empty text as null.
QJsonValue toJsonValue(const QVariant &value)
{
    QString text;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QTime:
        text = value.toTime().toString(Qt::ISODateWithMs);
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(Qt::ISODateWithMs);
        break;
    case QMetaType::QString:
        text = value.toString();
        break;
    default:
        return QJsonValue::fromVariant(value);
    }
    // A null date in an optional member is written as JSON null, not left out, so the member is
    // still present after reading. Numbers and booleans took the default branch above and keep
    // their JSON type.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonArray toArray(const std::array<qint32, 3> &point)
{
    return QJsonArray {point[0], point[1], point[2]};
}

// A missing member, a value that is no array and an array of one or two elements all give the
// origin. Elements after the third are ignored, and one that is no integer counts as 0.
std::array<qint32, 3> toPoint(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    if (array.size() < 3)
        return {0, 0, 0};
    return {array.at(0).toInt(), array.at(1).toInt(), array.at(2).toInt()};
}

// Invalid dates become empty text, which seenDate reads back as invalid. The format holds whole
// seconds, so milliseconds are lost: 3 February 2024, 14:05:09.250 is stored as
// 14:05:09-03/02/2024.
QString seenText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(kLastSeenFormat) : QString();
}

QDateTime seenDate(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), kLastSeenFormat);
}

} // namespace

// --- HbConnectedGadgetInfo ---------------------------------------------------------------

const QList<QPair<QString, QMetaType>> &HbConnectedGadgetInfo::optionalFields()
{
    // Built once, at the first call. A member must be listed here to be stored at all: set ignores
    // other names, and fromJson looks for these names alone.
    static const QList<QPair<QString, QMetaType>> fields {
        {QStringLiteral("ControlBox"), QMetaType::fromType<QString>()},
        {QStringLiteral("LastUpdated"), QMetaType::fromType<QDateTime>()},
        {QStringLiteral("Temperature"), QMetaType::fromType<double>()},
        {QStringLiteral("Humidity"), QMetaType::fromType<qint32>()},
        {QStringLiteral("LightLevel"), QMetaType::fromType<qint32>()},
        {QStringLiteral("LightColor"), QMetaType::fromType<qint32>()},
        {QStringLiteral("Noise"), QMetaType::fromType<qint32>()},
        {QStringLiteral("Occupied"), QMetaType::fromType<bool>()},
        {QStringLiteral("LastUsed"), QMetaType::fromType<QDateTime>()},
        {QStringLiteral("LastUsedLength"), QMetaType::fromType<QTime>()},
        {QStringLiteral("AverageUse"), QMetaType::fromType<QTime>()},
        {QStringLiteral("Distance"), QMetaType::fromType<double>()},
        {QStringLiteral("Position"), QMetaType::fromType<QString>()},
        {QStringLiteral("Height"), QMetaType::fromType<qint32>()},
        {QStringLiteral("LifeStart"), QMetaType::fromType<QDate>()},
        {QStringLiteral("LifeCycles"), QMetaType::fromType<qint32>()},
        {QStringLiteral("LifeDistance"), QMetaType::fromType<qint32>()},
        {QStringLiteral("LifeErrors"), QMetaType::fromType<qint32>()},
        {QStringLiteral("ErrorNow"), QMetaType::fromType<qint32>()},
        {QStringLiteral("ErrorDescriptionNow"), QMetaType::fromType<QString>()},
        {QStringLiteral("ErrorLast"), QMetaType::fromType<qint32>()},
        {QStringLiteral("ErrorDescriptionLast"), QMetaType::fromType<QString>()},
    };
    return fields;
}

// Stores the value under the type listed for the member. For Humidity the text "41" becomes the
// integer 41, while "wet" becomes a null integer for which has() is still true. An unlisted name
// changes nothing.
void HbConnectedGadgetInfo::set(const QString &member, const QVariant &value)
{
    for (const auto &field : optionalFields()) {
        if (field.first != member)
            continue;
        // A value that does not convert is kept as the type's null value, still present.
        QVariant converted = value;
        if (converted.metaType() != field.second && !converted.convert(field.second))
            converted = QVariant(field.second);
        m_optional.insert(member, converted);
        return;
    }
}

QJsonObject HbConnectedGadgetInfo::toJson() const
{
    // The address goes out as text because a JSON number read as a double loses digits above 2^53.
    QJsonObject object {
        {QStringLiteral("Name"), name},
        {QStringLiteral("Address"), QString::number(address)},
        {QStringLiteral("TessaronModel"), tessaronModel},
        {QStringLiteral("FirmwareVersion"), firmwareVersion},
        {QStringLiteral("UpdateStatus"), updateStatus},
        {QStringLiteral("Customer"), customer},
    };
    // Absent optional members leave no trace in the object, whereas the six plain ones are written
    // even when empty.
    for (auto it = m_optional.cbegin(); it != m_optional.cend(); ++it)
        object.insert(it.key(), toJsonValue(it.value()));
    return object;
}

HbConnectedGadgetInfo HbConnectedGadgetInfo::fromJson(const QJsonObject &object)
{
    HbConnectedGadgetInfo info;
    info.name = object.value(QStringLiteral("Name")).toString();
    // Going through a variant accepts the address as decimal text or as a number; text that is no
    // number gives 0.
    info.address = object.value(QStringLiteral("Address")).toVariant().toULongLong();
    info.tessaronModel = object.value(QStringLiteral("TessaronModel")).toString();
    info.firmwareVersion = object.value(QStringLiteral("FirmwareVersion")).toInt();
    info.updateStatus = object.value(QStringLiteral("UpdateStatus")).toInt();
    info.customer = object.value(QStringLiteral("Customer")).toString();
    // Walking the table instead of the object drops unknown members. A listed member holding JSON
    // null comes back present with a null value, not absent.
    for (const auto &field : optionalFields()) {
        if (object.contains(field.first))
            info.set(field.first, object.value(field.first).toVariant());
    }
    return info;
}

// Compares what would be written, so an absent ControlBox and an empty one differ: the first gives
// no member, the second a null.
bool operator==(const HbConnectedGadgetInfo &a, const HbConnectedGadgetInfo &b)
{
    return a.toJson() == b.toJson();
}

// --- HbGadgetInformation -----------------------------------------------------------------

void HbGadgetInformation::fromJson(const QString &text)
{
    // Must use the same codec as the fromLocal8Bit in toJson. Changing one side alone would garble
    // names with non-ASCII letters wherever the local codec is not UTF-8.
    const QJsonObject object = QJsonDocument::fromJson(text.toLocal8Bit()).object();
    // An id that does not parse as an address leaves 0.
    address = HbGadgetInfo::addressFromString(object.value(QStringLiteral("id")).toString()).value_or(0);
    name = object.value(QStringLiteral("name")).toString();
    // This date uses Qt's text format, unlike the last-seen and last-check dates, which go through
    // seenDate.
    lastUpdatedDate = text.contains(kLastUpdatedDate)
                          ? QDateTime::fromString(object.value(kLastUpdatedDate).toString(), Qt::TextDate)
                          : QDateTime();
    calibrationPoint1 = toPoint(object.value(QStringLiteral("calibration_point_1")));
    calibrationPoint2 = toPoint(object.value(QStringLiteral("calibration_point_2")));
    autoConnect = object.value(QStringLiteral("auto_connect")).toBool();
    lastSeenDate = seenDate(object.value(QStringLiteral("last_seen_date")));
    lastSeenVersion = object.value(QStringLiteral("last_seen_version")).toInt();
    lastUpdateCheck = seenDate(object.value(QStringLiteral("last_update_check")));
    lastUpdateVersion = object.value(QStringLiteral("last_update_version")).toInt();
    connectedInfo = HbConnectedGadgetInfo::fromJson(object.value(QStringLiteral("connected_gadget_information")).toObject());
}

QString HbGadgetInformation::toJson() const
{
    QJsonObject object {
        {QStringLiteral("id"), HbGadgetInfo::addressToString(address)},
        {QStringLiteral("name"), name},
        {QStringLiteral("calibration_point_1"), toArray(calibrationPoint1)},
        {QStringLiteral("calibration_point_2"), toArray(calibrationPoint2)},
        {QStringLiteral("auto_connect"), autoConnect},
        {QStringLiteral("last_seen_date"), seenText(lastSeenDate)},
        {QStringLiteral("last_seen_version"), lastSeenVersion},
        {QStringLiteral("last_update_check"), seenText(lastUpdateCheck)},
        {QStringLiteral("last_update_version"), lastUpdateVersion},
        {QStringLiteral("connected_gadget_information"), connectedInfo.toJson()},
    };
    // Left out while invalid, where the other two dates are written as empty text; both forms read
    // back as invalid.
    if (lastUpdatedDate.isValid())
        object.insert(kLastUpdatedDate, lastUpdatedDate.toString(Qt::TextDate));
    return QString::fromLocal8Bit(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void hbRegisterGadgetInformationTypes()
{
    // Queued connections look argument types up by name, so these strings must match the
    // normalized signal signatures, without a space after the comma. The HbTessaron_ constructor
    // calls this before it connects anything.
    qRegisterMetaType<HbConnectedGadgetInfo>("HbConnectedGadgetInfo");
    qRegisterMetaType<QMap<qulonglong, HbKnownGadgetInfo>>("QMap<qulonglong,HbKnownGadgetInfo>");
}
