// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace detail {

// One style-sheet variable: its raw value and the names its value refers to through
// var(name), in order of appearance, repeats kept. A variable only referred to so far is
// a placeholder with an empty value.
class HbThemeVariable
{
public:
    HbThemeVariable() = default;
    HbThemeVariable(const QString &name, const QString &value);

    QString name() const { return m_name; }
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    bool isPlaceholder() const { return m_value.isEmpty(); }
    QStringList references() const { return m_references; }
    void addReference(const QString &name) { m_references.append(name); }

    // The names referred to in a text: what follows each "var(" up to the next ")", or up
    // to the end of the text when no ")" follows; not trimmed.
    static QStringList referencedNames(const QString &text);

private:
    QString m_name;
    QString m_value;
    QStringList m_references;
};

} // namespace detail
