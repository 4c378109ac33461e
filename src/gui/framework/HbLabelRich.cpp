// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbThemeManager.h"

#include <QGuiApplication>

namespace {
const QString kLinkStyle = QStringLiteral(
    "a { color: var(link-text-color); text-decoration: var(link-text-decoration); } "
    "a[data-state=\"hovered\"] { color: var(link-text-color-hover); text-decoration: none; }");
const QString kStateAttribute = QStringLiteral("data-state");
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
    // A position in the old text would mark whatever tag of the new text lies there.
    m_hoverPosition = -1;
    QLabel::setText(m_html);
}

void HbLabelRich::onLinkHovered(const QString &link)
{
    if (link.isEmpty()) {
        writeLinkState(QStringLiteral("none"));
        restoreCursor();
        return;
    }
    if (!m_cursorOverridden) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        m_cursorOverridden = true;
    }
    const int found = m_html.indexOf(link, 0, Qt::CaseSensitive);
    m_hoverPosition = found < 0 ? -1 : m_html.lastIndexOf(QStringLiteral("<a"), found);
    writeLinkState(QStringLiteral("hovered"));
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

void HbLabelRich::writeLinkState(const QString &state)
{
    if (m_hoverPosition < 0)
        return;
    const int tagEnd = m_html.indexOf(QLatin1Char('>'), m_hoverPosition);
    if (tagEnd < 0)
        return;
    // An attribute the tag already carries is replaced, never repeated.
    const int attribute = m_html.indexOf(kStateAttribute, m_hoverPosition);
    if (attribute >= 0 && attribute < tagEnd) {
        int end = m_html.indexOf(QLatin1Char('='), attribute);
        if (end >= 0 && end < tagEnd) {
            ++end;
            while (end < tagEnd && m_html.at(end).isSpace())
                ++end;
            const QChar quote = m_html.at(end);
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const int closing = m_html.indexOf(quote, end + 1);
                end = closing >= 0 && closing < tagEnd ? closing + 1 : tagEnd;
            } else {
                // Unquoted: the value runs to the next blank or the tag's end.
                while (end < tagEnd && !m_html.at(end).isSpace())
                    ++end;
            }
        } else {
            end = attribute + kStateAttribute.size();
        }
        m_html.remove(attribute, end - attribute);
    }
    const int insertAt = m_html.indexOf(QLatin1Char('>'), m_hoverPosition);
    m_html.insert(insertAt, QStringLiteral("%1=\"%2\"").arg(kStateAttribute, state));
    QLabel::setText(m_html);
}
