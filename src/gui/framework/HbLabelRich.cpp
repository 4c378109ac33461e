// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbThemeManager.h"

#include <QGuiApplication>

namespace {
const QString kLinkStyle = QStringLiteral(
    "a { color: var(link-text-color); text-decoration: var(link-text-decoration); } "
    "a[data-state=\"hovered\"] { color: var(link-text-color-hover); text-decoration: none; }");
const QString kStateAttribute = QStringLiteral("data-state");

// One "<a ...>" start tag of the html: where it ends, its link and its state attribute.
struct Anchor
{
    qsizetype close = -1;                 // of its ">"
    QString href;                         // entities decoded, as the label reports the link
    qsizetype stateStart = -1;            // the state attribute with the blank before it
    qsizetype stateEnd = -1;
};

QString decodeEntities(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

bool startsWithAt(const QString &html, qsizetype at, QLatin1String text)
{
    return QStringView(html).mid(at, text.size()).compare(text, Qt::CaseInsensitive) == 0;
}

// Reads the tag's attributes from just after its name to its ">" (quotes honoured); the end,
// or -1 for a tag that never closes.
qsizetype readAttributes(const QString &html, qsizetype at, Anchor *anchor)
{
    const qsizetype size = html.size();
    while (at < size) {
        const qsizetype blank = at;
        while (at < size && html.at(at).isSpace())
            ++at;
        if (at >= size)
            return -1;
        if (html.at(at) == QLatin1Char('>'))
            return at;
        if (html.at(at) == QLatin1Char('/')) {
            ++at;
            continue;
        }
        const qsizetype nameStart = at;
        while (at < size && !html.at(at).isSpace() && html.at(at) != QLatin1Char('=') && html.at(at) != QLatin1Char('>')
               && html.at(at) != QLatin1Char('/'))
            ++at;
        const QString name = html.mid(nameStart, at - nameStart).toLower();
        qsizetype afterName = at;
        while (afterName < size && html.at(afterName).isSpace())
            ++afterName;
        QString value;
        if (afterName < size && html.at(afterName) == QLatin1Char('=')) {
            at = afterName + 1;
            while (at < size && html.at(at).isSpace())
                ++at;
            if (at < size && (html.at(at) == QLatin1Char('"') || html.at(at) == QLatin1Char('\''))) {
                const qsizetype closing = html.indexOf(html.at(at), at + 1);
                if (closing < 0)
                    return -1;
                value = html.mid(at + 1, closing - at - 1);
                at = closing + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < size && !html.at(at).isSpace() && html.at(at) != QLatin1Char('>'))
                    ++at;
                value = html.mid(valueStart, at - valueStart);
            }
        }
        if (anchor && name == QLatin1String("href") && anchor->href.isNull())
            anchor->href = decodeEntities(value);
        if (anchor && name == kStateAttribute) {
            anchor->stateStart = blank;
            anchor->stateEnd = at;
        }
    }
    return -1;
}

// The anchors of the html in order, found by reading its tags: link text, other tags' text
// and the style block are never taken for a link.
QList<Anchor> anchors(const QString &html)
{
    QList<Anchor> found;
    qsizetype at = html.indexOf(QLatin1Char('<'));
    while (at >= 0 && at < html.size()) {
        qsizetype next = -1;
        if (startsWithAt(html, at, QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            next = end < 0 ? -1 : end + 3;
        } else if (startsWithAt(html, at, QLatin1String("<style"))) {
            const qsizetype end = html.indexOf(QLatin1String("</style"), at + 6, Qt::CaseInsensitive);
            next = end < 0 ? -1 : end + 7;
        } else if (startsWithAt(html, at, QLatin1String("<a"))
                   && (at + 2 >= html.size() || html.at(at + 2).isSpace() || html.at(at + 2) == QLatin1Char('>')
                       || html.at(at + 2) == QLatin1Char('/'))) {
            Anchor anchor;
            anchor.close = readAttributes(html, at + 2, &anchor);
            if (anchor.close < 0)
                break;
            found.append(anchor);
            next = anchor.close + 1;
        } else {
            qsizetype nameEnd = at + 1;
            while (nameEnd < html.size() && !html.at(nameEnd).isSpace() && html.at(nameEnd) != QLatin1Char('>'))
                ++nameEnd;
            const qsizetype close = readAttributes(html, nameEnd, nullptr);
            next = close < 0 ? -1 : close + 1;
        }
        if (next < 0)
            break;
        at = html.indexOf(QLatin1Char('<'), next);
    }
    return found;
}
} // namespace

HbLabelRich::HbLabelRich(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    connect(this, &QLabel::linkHovered, this, &HbLabelRich::onLinkHovered);
}

HbLabelRich::HbLabelRich(const QString &text, QWidget *parent)
    : HbLabelRich(parent)
{
    setText(text);
}

HbLabelRich::~HbLabelRich()
{
    restoreCursor();
}

void HbLabelRich::setText(const QString &text)
{
    // The style is resolved here only: a theme change reaches the label with its next text.
    const QString style = HbThemeManager_::instance()->resolveVariables(kLinkStyle);
    m_html = QStringLiteral("<style> %1 </style> <div>").arg(style) + text + QStringLiteral("</div>");
    // The old text's anchors mean nothing in the new one.
    m_hoveredAnchor = -1;
    QLabel::setText(m_html);
}

void HbLabelRich::onLinkHovered(const QString &link)
{
    if (link.isEmpty()) {
        if (m_hoveredAnchor >= 0)
            writeLinkState(m_hoveredAnchor, QStringLiteral("none"));
        restoreCursor();
        return;
    }
    if (!m_cursorOverridden) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        m_cursorOverridden = true;
    }
    const QList<Anchor> found = anchors(m_html);
    int hovered = -1;
    for (int i = 0; i < found.size() && hovered < 0; ++i) {
        if (found.at(i).href == link)
            hovered = i;
    }
    // The link the pointer came from, without a leave in between, is marked no more.
    if (m_hoveredAnchor >= 0 && m_hoveredAnchor != hovered)
        writeLinkState(m_hoveredAnchor, QStringLiteral("none"));
    m_hoveredAnchor = hovered;
    if (hovered >= 0)
        writeLinkState(hovered, QStringLiteral("hovered"));
}

void HbLabelRich::leaveEvent(QEvent *event)
{
    onLinkHovered(QString());
    QLabel::leaveEvent(event);
}

void HbLabelRich::restoreCursor()
{
    // Only our own override is taken back; another one on the stack belongs to someone else.
    if (!m_cursorOverridden)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_cursorOverridden = false;
}

void HbLabelRich::writeLinkState(int anchor, const QString &state)
{
    const QList<Anchor> found = anchors(m_html);
    if (anchor < 0 || anchor >= found.size())
        return;
    Anchor tag = found.at(anchor);
    // An attribute the tag already carries is replaced, never repeated.
    if (tag.stateStart >= 0) {
        m_html.remove(tag.stateStart, tag.stateEnd - tag.stateStart);
        tag.close -= tag.stateEnd - tag.stateStart;
    }
    // Before a closing "/" of "<a ... />", else right before the ">", always after a blank.
    qsizetype insertAt = tag.close;
    while (insertAt > 0 && m_html.at(insertAt - 1) == QLatin1Char('/'))
        --insertAt;
    m_html.insert(insertAt, QStringLiteral(" %1=\"%2\"").arg(kStateAttribute, state));
    QLabel::setText(m_html);
}
