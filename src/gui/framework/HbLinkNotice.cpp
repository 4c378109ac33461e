// SPDX-License-Identifier: MIT
#include "gui/framework/HbLinkNotice.h"

#include "core/HbLinkOpener.h"
#include "core/HbLoggableUrl.h"
#include "gui/framework/HbDialog.h"
#include "gui/framework/HbMessageBox.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {
// Each open call tries the link opener first and turns a failure into a non-modal box, returning
// false so that the caller knows too. The box that show made last is remembered, and a repeated
// failure with the same text brings it forward.
constexpr int kIconWarning = 2;
const char *const kNoticeText = "noticeText";
} // namespace

bool HbLinkNotice::openLink(QWidget *parent, const QString &address, const QString &noAddress)
{
    // An address of blanks only is trimmed to an empty url and so gets the noAddress text below.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (HbLinkOpener::openUrl(url))
        return true;
    // Shown as the log has it: user info, query and fragment may carry secrets.
    const QString shown = loggableUrl(url);
    if (url.isEmpty())
        show(parent, noAddress);
    else if (!HbLinkOpener::isAllowedLink(url))
        show(parent, QWidget::tr("%1 was not opened: only secure web pages (https) are.").arg(shown));
    else
        show(parent, QWidget::tr("No program opened %1. Please open it in your web browser.").arg(shown));
    return false;
}

bool HbLinkNotice::openLocalFile(QWidget *parent, const QString &path, const QString &notOpened)
{
    if (HbLinkOpener::openLocalFile(path))
        return true;
    show(parent, notOpened.arg(path));
    return false;
}

void HbLinkNotice::show(QWidget *parent, const QString &text)
{
    // Becomes null by itself when the box is destroyed, so a closed and deleted box is not touched
    // again.
    static QPointer<QWidget> open;
    if (open && open->isVisible() && open->property(kNoticeText).toString() == text) {
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget *box = HbMessageBox::showNonModal(parent, kIconWarning, text, HbMessageBox::Button::OK);
    box->setProperty(kNoticeText, text);
    // The caller gets no pointer to the box, so it has to delete itself; deleteLater waits until
    // the close handling has returned.
    if (auto *dialog = qobject_cast<HbDialog *>(box))
        dialog->connectClosed([dialog] { dialog->deleteLater(); });
    open = box;
}
