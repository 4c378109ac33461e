// SPDX-License-Identifier: MIT
#include "gui/framework/HbMessageBox.h"

#include <QCoreApplication>

namespace {
QMap<int, QString> &captions()
{
    static QMap<int, QString> table;
    return table;
}
} // namespace

void HbMessageBox::initializeButtonCaptions()
{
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

QMap<int, QString> HbMessageBox::buttonCaptions()
{
    return captions();
}
