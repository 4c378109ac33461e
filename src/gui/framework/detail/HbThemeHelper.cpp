// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbThemeHelper.h"
#include "core/HbLogger.h"
#include "gui/framework/detail/HbQssHelper.h"

#include <QRegularExpression>

namespace detail {

namespace {
const QString kCategory = QStringLiteral("gui.detail.HbThemeHelper");
const QString kVarOpen = QStringLiteral("var(");
// Names resolved within one another beyond this depth count as unresolvable; only references
// that joined values spell go deeper than one level, as dependencies are resolved first.
constexpr qsizetype kMaxDepth = 64;
// A reference longer than this names no variable of a real sheet.
constexpr qsizetype kMaxReferenceLength = 1024;
// Characters read and written while expanding one text.
constexpr qint64 kMaxWork = qint64(256) * 1024 * 1024;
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
    prepare();
}

HbThemeHelper::HbThemeHelper(const QList<QPair<QString, QString>> &definitions, ThemeType::Flag type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
    for (const auto &definition : definitions)
        define(definition.first, definition.second);
    prepare();
}

void HbThemeHelper::prepare()
{
    // Tarjan's strongly connected components, without recursion: a name is circular when
    // its component has more than one name or it refers to itself. Components come out
    // dependencies first, the order in which the names are then resolved.
    struct Frame
    {
        QString name;
        QStringList references;
        qsizetype next = 0;
    };
    QHash<QString, int> index;
    QHash<QString, int> lowLink;
    QSet<QString> onStack;
    QStringList stack;
    QStringList order;
    int counter = 0;
    for (auto root = m_variables.cbegin(); root != m_variables.cend(); ++root) {
        if (index.contains(root.key()))
            continue;
        QList<Frame> frames;
        const auto open = [&](const QString &name) {
            index.insert(name, counter);
            lowLink.insert(name, counter);
            ++counter;
            stack.append(name);
            onStack.insert(name);
            frames.append({name, m_variables.value(name).references(), 0});
        };
        open(root.key());
        while (!frames.isEmpty()) {
            Frame &frame = frames.last();
            if (frame.next < frame.references.size()) {
                const QString next = frame.references.at(frame.next++);
                if (!index.contains(next)) {
                    open(next);
                } else if (onStack.contains(next)) {
                    lowLink[frame.name] = qMin(lowLink.value(frame.name), index.value(next));
                }
                continue;
            }
            const QString name = frame.name;
            const bool selfReference = frame.references.contains(name);
            frames.removeLast();
            if (!frames.isEmpty())
                lowLink[frames.last().name] = qMin(lowLink.value(frames.last().name), lowLink.value(name));
            if (lowLink.value(name) != index.value(name))
                continue;
            QStringList component;
            QString member;
            do {
                member = stack.takeLast();
                onStack.remove(member);
                component.append(member);
            } while (member != name);
            if (component.size() > 1 || selfReference) {
                for (const QString &circular : std::as_const(component))
                    m_circular.insert(circular);
            } else {
                order.append(name);
            }
        }
    }
    for (const QString &name : std::as_const(order)) {
        QSet<QString> resolving;
        resolveName(name, kVarOpen + name + QLatin1Char(')'), resolving);
    }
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
    return m_circular.contains(name);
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
    if (const auto resolved = m_resolved.constFind(name); resolved != m_resolved.cend())
        return *resolved;
    if (resolving.size() >= kMaxDepth)
        return QString();
    resolving.insert(name);
    QString value = it->value();
    resolveIn(value, resolving);
    resolving.remove(name);
    if (m_resolvedSize + value.size() > MaxExpandedSize) {
        reportTooLarge();
        value.clear();
    }
    m_resolvedSize += value.size();
    m_resolved.insert(name, value);
    return value;
}

void HbThemeHelper::resolveIn(QString &text, QSet<QString> &resolving) const
{
    // Each reference text is tried once: one that stays as written is skipped at once where
    // it comes again. The ")" ahead is searched again only after the text changed, and the
    // characters that replacing reads and writes are counted, so that no text, however
    // crafted, takes more than linear work per replacement and a bounded amount in all.
    QSet<QString> skipped;
    qint64 work = 0;
    qsizetype close = -2;   // the first ")" at or after the last search; -1: none; -2: search again
    qsizetype start = text.indexOf(kVarOpen);
    while (start >= 0) {
        if (close != -1 && close < start)
            close = text.indexOf(QLatin1Char(')'), start);
        const qsizetype length = (close < 0 ? text.size() : close + 1) - start;
        qsizetype next = start + kVarOpen.size();
        const QString reference = length <= kMaxReferenceLength ? text.mid(start, length) : QString();
        if (!reference.isEmpty() && !skipped.contains(reference)) {
            const QStringList names = HbThemeVariable::referencedNames(reference);
            const QString result = names.isEmpty() ? QString() : resolveName(names.constFirst(), reference, resolving);
            // A result holding its own reference would be replaced forever.
            bool replace = !result.isEmpty() && !result.contains(reference);
            if (replace) {
                const qsizetype grown = text.size() + text.count(reference) * (result.size() - reference.size());
                work += 2 * text.size() + result.size();
                if (grown > MaxExpandedSize || work > kMaxWork) {
                    reportTooLarge();
                    replace = false;
                }
            }
            if (replace) {
                text.replace(reference, result);
                close = -2;
                // Inserted text is read again: with what precedes it, it may spell a reference.
                next = qMax<qsizetype>(0, start - kVarOpen.size() + 1);
            } else {
                skipped.insert(reference);
            }
        }
        start = text.indexOf(kVarOpen, next);
    }
}

void HbThemeHelper::resolveVariables(QString &text) const
{
    QSet<QString> resolving;
    resolveIn(text, resolving);
}

void HbThemeHelper::reportTooLarge() const
{
    if (m_reportedTooLarge)
        return;
    m_reportedTooLarge = true;
    HB_LOG(HbLogLevel::ERROR, kCategory,
           QStringLiteral("Style-sheet variables expand beyond %1 characters => not expanded further")
               .arg(MaxExpandedSize));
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
