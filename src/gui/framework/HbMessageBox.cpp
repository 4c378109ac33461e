// SPDX-License-Identifier: MIT
#include "gui/framework/HbMessageBox.h"
#include "core/HbLogger.h"
#include "gui/framework/detail/HbMessageBoxDialog.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Message boxes come in two kinds: the modal calls block in exec and return its result, while
// showNonModal returns at once and clicks arrive through connectButtonClicked. Separate from both
// is a table of button captions, which stays empty until initializeButtonCaptions fills it.
const QString kCategory = QStringLiteral("gui.MessageBox");

// These numbers go to the dialog as they are; 2 is the warning icon that HbLinkNotice passes
// through showNonModal.
constexpr int kIconInformation = 1;
constexpr int kIconCritical = 3;
constexpr int kIconQuestion = 4;

QMap<int, QString> &captions()
{
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static QMap<int, QString> table;
    return table;
}

int runModal(QWidget *parent, int icon, const QString &text, int buttons)
{
    // The parent may go while the box is open, taking the box with it.
    QPointer<detail::HbMessageBoxDialog> box = new detail::HbMessageBoxDialog(icon, text, buttons, parent);
    const int result = box->exec();
    // If the parent took the box along, the pointer is null by now and nothing is deleted twice.
    // Otherwise the closed box would stay in memory as long as its parent.
    delete box.data();
    return result;
}
} // namespace

int HbMessageBox::critical(QWidget *parent, const QString &text, int buttons)
{
    return runModal(parent, kIconCritical, text, buttons);
}

int HbMessageBox::information(QWidget *parent, const QString &text, int buttons)
{
    return runModal(parent, kIconInformation, text, buttons);
}

int HbMessageBox::question(QWidget *parent, const QString &text, int buttons)
{
    return runModal(parent, kIconQuestion, text, buttons);
}

// The box is not deleted here: it goes with its parent, or the caller arranges it, as
// HbLinkNotice::show does.
QWidget *HbMessageBox::showNonModal(QWidget *parent, int icon, const QString &text, int buttons)
{
    auto *box = new detail::HbMessageBoxDialog(icon, text, buttons, parent);
    box->show();
    return box;
}

void HbMessageBox::connectButtonClicked(QWidget *box, const std::function<void(Button::Option)> &callback)
{
    auto *dialog = qobject_cast<detail::HbMessageBoxDialog *>(box);
    // The cast gives null for a null pointer as well as for another kind of widget. An empty
    // callback is refused here because calling one would throw at the first click.
    if (!dialog || !callback) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Not a message box; no callback connected"));
        return;
    }
    // With the dialog as context the connection ends when the box is destroyed. A second call adds
    // a callback and does not replace the first.
    QObject::connect(dialog, &detail::HbMessageBoxDialog::buttonClicked, dialog, callback);
}

void HbMessageBox::initializeButtonCaptions()
{
    // The macro only marks a text for the translation tools; the lookup happens here at run time.
    // Both must name the same context, or the translation is not found and the English text
    // appears. Translators have to be installed before this runs, and a new language needs another
    // call, which replaces the whole table.
    const auto caption = [](const char *text) { return QCoreApplication::translate("HbMessageBox", text); };
    captions() = {
        {Button::NO_BUTTON, QString()},
        {Button::OK, caption(QT_TRANSLATE_NOOP("HbMessageBox", "OK"))},
        {Button::SAVE, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Save"))},
        {Button::SAVE_ALL, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Save all"))},
        {Button::OPEN, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Open"))},
        {Button::YES, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Yes"))},
        {Button::YES_TO_ALL, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Yes to all"))},
        {Button::NO, caption(QT_TRANSLATE_NOOP("HbMessageBox", "No"))},
        {Button::NO_TO_ALL, caption(QT_TRANSLATE_NOOP("HbMessageBox", "No to all"))},
        {Button::ABORT, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Abort"))},
        {Button::RETRY, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Retry"))},
        {Button::IGNORE, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Ignore"))},
        {Button::CLOSE, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Close"))},
        {Button::CANCEL, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Cancel"))},
        {Button::DISCARD, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Discard"))},
        {Button::HELP, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Help"))},
        {Button::APPLY, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Apply"))},
        {Button::RESET, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Reset"))},
        {Button::RESTORE_DEFAULTS, caption(QT_TRANSLATE_NOOP("HbMessageBox", "Restore defaults"))},
    };
}

// Returns a copy, so changes to it do not reach the table, and a copy taken earlier keeps its old
// captions.
QMap<int, QString> HbMessageBox::buttonCaptions()
{
    return captions();
}
