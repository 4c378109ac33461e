// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// An entry of the application index: what input events name by applicationId.
class HbRecorderApplication
{
public:
    HbRecorderApplication(int id, const QString &name, const QString &description)
        : m_id(id)
        , m_name(name)
        , m_description(description)
    {
    }
    virtual ~HbRecorderApplication() = default;

    int id() const { return m_id; }
    QString name() const { return m_name; }                 // executable file name, no folder
    QString description() const { return m_description; }   // empty for every entry we make

private:
    const int m_id;
    const QString m_name;
    const QString m_description;
};
