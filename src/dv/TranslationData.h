// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace dv {

// A table of user-visible texts under fixed keys, translated when the table is built (each
// table's own class is its translation context), so a table built after a language change
// reads in the new language. Users build a table, read what they need and drop it.
class TranslationData : public QObject
{
    Q_OBJECT
public:
    ~TranslationData() override;

    // The text under the key; empty when the table has no such row.
    QString text(const QString &key) const { return m_data.value(key); }
    // Every row, in ascending key order.
    const QMap<QString, QString> &data() const { return m_data; }
    QString name() const { return m_name; }     // fixed English identifier
    QString title() const { return m_title; }   // translated heading, may be empty

protected:
    TranslationData(const QString &name, const QString &title);
    void insert(const QString &key, const QString &text) { m_data.insert(key, text); }
    // The texts under "<prefix><number>", numbered from first on, three digits wide.
    void insertNumbered(const QString &prefix, int first, const char *const *texts, int count);

private:
    QMap<QString, QString> m_data;
    const QString m_name;
    const QString m_title;
};

} // namespace dv
