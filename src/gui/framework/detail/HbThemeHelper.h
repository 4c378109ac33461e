// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/detail/HbThemeVariable.h"
#include "gui/framework/detail/ThemeType.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

namespace detail {

// The variables of a theme's style sheet, for resolving var(name) references in style
// text that widgets build at run time. Every declaration of the sheet counts as a
// variable; the first definition of a name wins. Each name is resolved once, after one
// search for cycles; expanded text is capped at MaxExpandedSize (an ERROR line says so), so
// that a sheet from outside cannot make it grow without bound.
class HbThemeHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxExpandedSize = 1024 * 1024;   // characters

    HbThemeHelper(const QString &styleSheet, ThemeType::Flag type, QObject *parent = nullptr);
    // The given definitions only, in order (a ".variables" block's name and value pairs).
    HbThemeHelper(const QList<QPair<QString, QString>> &definitions, ThemeType::Flag type, QObject *parent = nullptr);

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
    // Finds every name on a cycle, then resolves the others, dependencies first.
    void prepare();
    QString resolveName(const QString &name, const QString &reference, QSet<QString> &resolving) const;
    void resolveIn(QString &text, QSet<QString> &resolving) const;
    void reportCircular(const QString &name, const QString &reference) const;
    void reportTooLarge() const;

    const ThemeType::Flag m_type;
    QMap<QString, HbThemeVariable> m_variables;   // every name defined or referred to
    QSet<QString> m_reportedDuplicates;           // names whose second definition was logged
    mutable QSet<QString> m_reportedCircular;     // names whose circularity was logged
    QSet<QString> m_circular;                     // names that can reach themselves
    mutable QHash<QString, QString> m_resolved;   // resolved values by name; empty: unresolvable
    mutable qsizetype m_resolvedSize = 0;         // characters held in m_resolved
    mutable bool m_reportedTooLarge = false;
};

} // namespace detail
