// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"

class HbSignal;
QT_BEGIN_NAMESPACE
class QLabel;
class QPlainTextEdit;
QT_END_NAMESPACE

namespace gui::dialog {

// Asks the user to describe the problem (at least 25 characters) before the logs go to
// support, and hands the description on. Deletes itself when closed.
class SendLogsIssueDescriptionPrompt : public HbDialogPopup
{
    Q_OBJECT
public:
    static constexpr int kMinimumLength = 25;

    explicit SendLogsIssueDescriptionPrompt(QWidget *parent);
    ~SendLogsIssueDescriptionPrompt() override;

signals:
    void descriptionEntered(const QString &description);

public slots:
    void onButtonOkClicked();
    void onTextChanged();

private:
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_warning = nullptr;
    HbSignal *m_warningTimer = nullptr;   // hides the warning after five seconds
};

} // namespace gui::dialog
