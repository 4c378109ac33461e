// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbThemeHelper.h"
#include "core/HbLogger.h"
#include "gui/framework/detail/HbQssHelper.h"

#include <QRegularExpression>

namespace detail {

namespace {
const QString kCategory = QStringLiteral("gui.detail.HbThemeHelper");
const QString kVarOpen = QStringLiteral("var(");
} // namespace

HbThemeHelper::HbThemeHelper(const QString &styleSheet, ThemeType::Flag type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
    if (styleSheet.isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("The qss provided to the HbThemeHelper instance was empty. No variables have been "
                              "extracted."));
        return;
    }
    parse(styleSheet);
}

void HbThemeHelper::parse(const QString &styleSheet)
{
    QString text = styleSheet;
    HbQssHelper::compact(text);
    // A rule's last declaration may go without ";": its "}" ends it just the same.
    static const QRegularExpression separators(QStringLiteral("[;}]"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    for (QString piece : pieces) {
        // Selectors (and their pseudo-state colons) fall away with the text up to "{".
        const qsizetype brace = piece.indexOf(QLatin1Char('{'));
        if (brace >= 0)
            piece.remove(0, brace + 1);
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = piece.left(colon).simplified();
        const QString value = piece.mid(colon + 1).simplified();
        if (name.isEmpty() || value.isEmpty())
            continue;
        define(name, value);
    }
}

void HbThemeHelper::define(const QString &name, const QString &value)
{
    const auto it = m_variables.find(name);
    if (it != m_variables.end() && !it->isPlaceholder()) {
        if (!m_reportedDuplicates.contains(name)) {
            m_reportedDuplicates.insert(name);
            HB_LOG(HbLogLevel::DEBUG, kCategory,
                   QStringLiteral("A variable with multiple definitions has been detected: %1").arg(name));
        }
        return;
    }
    if (it == m_variables.end())
        m_variables.insert(name, HbThemeVariable(name, value));
    else
        it->setValue(value);

    for (const QString &reference : HbThemeVariable::referencedNames(value)) {
        if (!m_variables.contains(reference))
            m_variables.insert(reference, HbThemeVariable(reference, QString()));
        m_variables[name].addReference(reference);
    }
}

bool HbThemeHelper::isCircular(const QString &name) const
{
    const auto start = m_variables.constFind(name);
    if (start == m_variables.constEnd())
        return false;
    QSet<QString> visited;
    QStringList pending = start->references();
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        if (next == name)
            return true;
        if (visited.contains(next))
            continue;
        visited.insert(next);
        const auto it = m_variables.constFind(next);
        if (it != m_variables.constEnd())
            pending.append(it->references());
    }
    return false;
}

QString HbThemeHelper::resolveVariable(const QString &reference) const
{
    if (reference.isEmpty())
        return QString();
    const QStringList names = HbThemeVariable::referencedNames(reference);
    const QString name = names.isEmpty() ? reference : names.constFirst();
    QSet<QString> resolving;
    return resolveName(name, reference, resolving);
}

QString HbThemeHelper::resolveName(const QString &name, const QString &reference, QSet<QString> &resolving) const
{
    const auto it = m_variables.constFind(name);
    if (it == m_variables.constEnd())
        return QString();
    // Besides cycles of references, values can spell a reference to a variable being
    // resolved only once pieces are joined ("xvar(" + "a)"): that counts as a cycle too.
    if (isCircular(name) || resolving.contains(name)) {
        reportCircular(name, reference);
        return QString();
    }
    resolving.insert(name);
    QString value = it->value();
    resolveIn(value, resolving);
    resolving.remove(name);
    return value;
}

void HbThemeHelper::resolveIn(QString &text, QSet<QString> &resolving) const
{
    qsizetype from = 0;
    qsizetype start = text.indexOf(kVarOpen, from);
    while (start >= 0) {
        const qsizetype end = text.indexOf(QLatin1Char(')'), start);
        const QString reference = end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
        const QStringList names = HbThemeVariable::referencedNames(reference);
        const QString result = names.isEmpty() ? QString() : resolveName(names.constFirst(), reference, resolving);
        // A result holding its own reference would be replaced forever.
        if (result.isEmpty() || result.contains(reference)) {
            from = start + kVarOpen.size();
        } else {
            text.replace(reference, result);
            from = 0;
        }
        start = text.indexOf(kVarOpen, from);
    }
}

void HbThemeHelper::resolveVariables(QString &text) const
{
    QSet<QString> resolving;
    resolveIn(text, resolving);
}

void HbThemeHelper::reportCircular(const QString &name, const QString &reference) const
{
    if (m_reportedCircular.contains(name))
        return;
    m_reportedCircular.insert(name);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("A circular dependency was found when resolving the variable \"%1\".").arg(reference));
}

} // namespace detail
