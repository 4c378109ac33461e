// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelLink.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QKeyEvent>

namespace {
// Shows a text as a link and hands its address to the link opener on a mouse release or an
// activating key. Both routes meet in openUrl, which reads the address at that moment, so a setUrl
// call counts from the next activation. Focus and hover work apart from this: they only swap the
// label's own style sheet between two paddings.
const QString kCategory = QStringLiteral("gui.HbLabelLink");
// The high-contrast themes draw a frame around a hovered or focused link: it needs room.
const QString kFramedPadding = QStringLiteral("padding-top: 1px;padding-bottom: 1px;padding-left: 3px;padding-right: 3px;");
// With the framed padding, a frame 2 pixels thick takes the same height as this padding without
// one: 1 + 2 = 3 pixels above and below.
const QString kPlainPadding = QStringLiteral("padding-top: 3px;padding-bottom: 3px;padding-left: 0px;padding-right: 0px;");

bool isHighContrastTheme()
{
    const int theme = HbThemeManager_::instance()->currentTheme();
    return theme == HbTheme::DARK_HIGH_CONTRAST || theme == HbTheme::LIGHT_HIGH_CONTRAST;
}
} // namespace

HbLabelLink::HbLabelLink(QWidget *parent)
    : HbLabelLink(QString(), QString(), parent)
{
}

HbLabelLink::HbLabelLink(const QString &text, const QString &url, QWidget *parent)
    : QLabel(parent)
    , m_url(url)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    // Return, Enter and Space open the link: it has to be reachable by the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

HbLabelLink::~HbLabelLink() = default;

// The shown text stays as it is; a label that displays its address needs setText as well.
void HbLabelLink::setUrl(const QString &url)
{
    m_url = url;
    update();
}

void HbLabelLink::openUrl()
{
    HbLinkOpener::openLink(m_url);
}

void HbLabelLink::mouseReleaseEvent(QMouseEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::mouseReleaseEvent ()"));
    openUrl();
}

void HbLabelLink::keyPressEvent(QKeyEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::keyPressEvent (%1)").arg(event->key()));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        openUrl();
        break;
    default:
        break;
    }
}

void HbLabelLink::focusInEvent(QFocusEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::focusInEvent ()"));
    QLabel::focusInEvent(event);
    setStyleSheet(kFramedPadding);
}

void HbLabelLink::focusOutEvent(QFocusEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::focusOutEvent ()"));
    QLabel::focusOutEvent(event);
    setStyleSheet(kPlainPadding);
}

void HbLabelLink::enterEvent(QEnterEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::enterEvent ()"));
    // In the other themes hovering leaves the padding alone. leaveEvent does not ask for the
    // theme, so a theme switch during the hover leaves no framed padding behind.
    if (isHighContrastTheme())
        setStyleSheet(kFramedPadding);
}

void HbLabelLink::leaveEvent(QEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbLabelLink::leaveEvent ()"));
    setStyleSheet(kPlainPadding);
}
