// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <array>

// How current a gadget's firmware is, by its last-updated date.
class HbGadgetUpdateStatus
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, OK = 0, WARNING = 1, DANGER = 2 };
    Q_ENUM(Flag)
};

// What is known of a gadget and the desk behind it. Six plain fields; the others are
// optional, each present or absent, and kept by their JSON member names.
class HbConnectedGadgetInfo
{
public:
    QString name;                                 // "Name"
    HbGadgetInfo::Address address = 0;            // "Address", written in decimal
    QString tessaronModel;                        // "TessaronModel"
    qint32 firmwareVersion = 0;                   // "FirmwareVersion"
    qint32 updateStatus = 0;                      // "UpdateStatus", an HbGadgetUpdateStatus value
    QString customer;                             // "Customer"

    // The optional members in their order, with the type each holds.
    static const QList<QPair<QString, QMetaType>> &optionalFields();

    bool has(const QString &member) const { return m_optional.contains(member); }
    // The value converted to the member's type; null when absent.
    QVariant value(const QString &member) const { return m_optional.value(member); }
    void set(const QString &member, const QVariant &value);
    void clear(const QString &member) { m_optional.remove(member); }

    QJsonObject toJson() const;
    static HbConnectedGadgetInfo fromJson(const QJsonObject &object);

    friend bool operator==(const HbConnectedGadgetInfo &a, const HbConnectedGadgetInfo &b);

private:
    QMap<QString, QVariant> m_optional;   // present members only
};

// The stored document of one known gadget: the Data of its GadgetInformation row.
class HbGadgetInformation
{
public:
    HbGadgetInfo::Address address = 0;
    QString name;
    QDateTime lastUpdatedDate;
    std::array<qint32, 3> calibrationPoint1 {0, 0, 0};
    std::array<qint32, 3> calibrationPoint2 {0, 0, 0};
    bool autoConnect = false;
    QDateTime lastSeenDate;
    qint32 lastSeenVersion = 0;
    QDateTime lastUpdateCheck;
    qint32 lastUpdateVersion = 0;
    HbConnectedGadgetInfo connectedInfo;

    // Anything that is not a JSON object reads as one without members: every default.
    void fromJson(const QString &text);
    QString toJson() const;
};

// A summary of one known gadget, as the link manager's map holds it.
class HbKnownGadgetInfo
{
public:
    HbGadgetInfo::Address address = 0;
    QString name;
    bool occupied = false;
    bool discovered = false;
    qint32 updateStatus = HbGadgetUpdateStatus::OK;
    QDateTime lastUpdatedDate;
};

Q_DECLARE_METATYPE(HbConnectedGadgetInfo)
Q_DECLARE_METATYPE(HbKnownGadgetInfo)

// Registers the records for queued signals, under the names they travel by.
void hbRegisterGadgetInformationTypes();
