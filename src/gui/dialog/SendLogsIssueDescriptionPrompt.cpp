// SPDX-License-Identifier: MIT
#include "gui/dialog/SendLogsIssueDescriptionPrompt.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace gui::dialog {

// Collects a problem description and emits descriptionEntered once it has at least kMinimumLength
// characters. OK does the check: a long enough text is emitted and the dialog closes, while a
// shorter one brings up the warning and starts its timer. The warning goes away when the timer
// runs out or when typing reaches the minimum, whichever comes first. Cancel closes the dialog
// without emitting.
SendLogsIssueDescriptionPrompt::SendLogsIssueDescriptionPrompt(QWidget *parent)
    : HbDialogPopup(QStringLiteral("DialogIssueDescriptionPrompt"), false, parent)
{
    HB_TRACE(QStringLiteral("gui.dialog.SendLogsIssueDescriptionPrompt"),
             QStringLiteral("SendLogsIssueDescriptionPrompt::SendLogsIssueDescriptionPrompt ()"));
    setAttribute(Qt::WA_DeleteOnClose);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    showButtonBox();
    setTitleLeftSpacing(10);
    setTitleIconVisible(false);
    setTitle(tr("Send logs to support"));
    setCloseButtonVisible(true);
    // The window follows its layout's size hint, so it grows when the hidden warning appears and
    // shrinks again when it goes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QPushButton *ok = HbWidgetFactory::createPushButton(QStringLiteral("SendLogsOkButton"), tr("OK"), this);
    addButtonBoxWidget(ok);
    connect(ok, &QPushButton::clicked, this, &SendLogsIssueDescriptionPrompt::onButtonOkClicked);
    QPushButton *cancel = HbWidgetFactory::createPushButton(QStringLiteral("SendLogsCancelButton"), tr("Cancel"), this);
    addButtonBoxWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    m_text = new QPlainTextEdit(this);
    m_text->setFixedSize(500, 200);
    connect(m_text, &QPlainTextEdit::textChanged, this, &SendLogsIssueDescriptionPrompt::onTextChanged);

    m_warning = HbWidgetFactory::createLabel(
        QStringLiteral("IssueDescriptionWarning"),
        tr("Description must be at least 25 characters so our support staff have enough information to start "
           "helping you."),
        this);
    m_warning->setWordWrap(true);
    m_warning->hide();

    QLabel *instruction = HbWidgetFactory::createLabelUnnamed(
        tr("Briefly describe the issue you're having.\n\nThis will make it easier for Quillmaren support to help you."),
        this);
    instruction->setWordWrap(true);

    QVBoxLayout *content = HbWidgetFactory::createVBoxLayoutMargins(10, 0, 10, 0);
    content->addWidget(instruction);
    content->addSpacing(15);
    content->addWidget(m_text);
    content->addSpacing(10);
    content->addWidget(m_warning);
    setContentLayout(content);

    m_warningTimer = new HbSignal(this);
    m_warningTimer->setInterval(5000);
    m_warningTimer->callOnTimeout(this, [this] { m_warning->hide(); });
}

SendLogsIssueDescriptionPrompt::~SendLogsIssueDescriptionPrompt() = default;

void SendLogsIssueDescriptionPrompt::onButtonOkClicked()
{
    const QString description = m_text->toPlainText();
    // The text is counted as typed, spaces and line breaks included: 24 characters bring the
    // warning, 25 pass. The signal goes out before close(), because closing also leads to the
    // dialog's deletion.
    if (description.size() >= kMinimumLength) {
        emit descriptionEntered(description);
        close();
        return;
    }
    m_warning->show();
    m_warningTimer->start();
}

void SendLogsIssueDescriptionPrompt::onTextChanged()
{
    // This only hides. Deleting back below the minimum does not bring the warning up again; the
    // next click on OK does.
    if (m_text->toPlainText().size() >= kMinimumLength)
        m_warning->hide();
}

} // namespace gui::dialog
