// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/detail/HbThemeVariable.h"
#include "gui/framework/detail/ThemeType.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

namespace detail {

// The variables of a theme's style sheet, for resolving var(name) references in style
// text that widgets build at run time. Every declaration of the sheet counts as a
// variable; the first definition of a name wins.
class HbThemeHelper : public QObject
{
    Q_OBJECT
public:
    HbThemeHelper(const QString &styleSheet, ThemeType::Flag type, QObject *parent = nullptr);

    ThemeType::Flag type() const { return m_type; }
    const QMap<QString, HbThemeVariable> &variables() const { return m_variables; }

    // The fully resolved value of the first reference in the text (or of the text itself
    // taken as a name); empty for an unknown name, a placeholder or a circular variable.
    QString resolveVariable(const QString &reference) const;
    // Replaces every resolvable reference; the others stay as written.
    void resolveVariables(QString &text) const;
    // True when the variable can reach itself by following its references.
    bool isCircular(const QString &name) const;

private:
    void parse(const QString &styleSheet);
    void define(const QString &name, const QString &value);
    QString resolveName(const QString &name, const QString &reference, QSet<QString> &resolving) const;
    void resolveIn(QString &text, QSet<QString> &resolving) const;
    void reportCircular(const QString &name, const QString &reference) const;

    const ThemeType::Flag m_type;
    QMap<QString, HbThemeVariable> m_variables;   // every name defined or referred to
    QSet<QString> m_reportedDuplicates;           // names whose second definition was logged
    mutable QSet<QString> m_reportedCircular;     // names whose circularity was logged
};

} // namespace detail
