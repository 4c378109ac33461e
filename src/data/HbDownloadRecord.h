// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// A download of an installer or firmware, kept per address.
class HbDownloadRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QString URL READ url WRITE setUrl)
    Q_PROPERTY(int Type READ type WRITE setType)
    Q_PROPERTY(int Platform READ platform WRITE setPlatform)
    Q_PROPERTY(QString Version READ version WRITE setVersion)
    Q_PROPERTY(QString Hash READ hash WRITE setHash)
    Q_PROPERTY(QString Filename READ filename WRITE setFilename)
    Q_PROPERTY(QDateTime ExpireDate READ expireDate WRITE setExpireDate)
    Q_PROPERTY(int Status READ status WRITE setStatus)
public:
    HbDownloadRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QString url() const { return m_url; }
    void setUrl(const QString &value) { m_url = value; }
    int type() const { return m_type; }
    void setType(int value) { m_type = value; }
    int platform() const { return m_platform; }
    void setPlatform(int value) { m_platform = value; }
    QString version() const { return m_version; }
    void setVersion(const QString &value) { m_version = value; }
    QString hash() const { return m_hash; }
    void setHash(const QString &value) { m_hash = value; }
    QString filename() const { return m_filename; }
    void setFilename(const QString &value) { m_filename = value; }
    QDateTime expireDate() const { return m_expireDate; }
    void setExpireDate(const QDateTime &value) { m_expireDate = value; }
    int status() const { return m_status; }
    void setStatus(int value) { m_status = value; }

private:
    QString m_url{QLatin1String("")};
    int m_type = 0;
    int m_platform = 0;
    QString m_version{QLatin1String("")};
    QString m_hash{QLatin1String("")};
    QString m_filename{QLatin1String("")};
    QDateTime m_expireDate;
    int m_status = 0;
};
