// SPDX-License-Identifier: MIT
// The survey invitation (both pages), the what's-new tour and the issue-description prompt.
#include "GalleryPage.h"
#include "dv/FeatureUpdates.h"
#include "gui/dialog/FeatureUpdates.h"
#include "gui/dialog/SendLogsIssueDescriptionPrompt.h"
#include "gui/dialog/Survey.h"
#include "gui/widget/FeatureUpdates.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The gallery has no surveys file: the texts are set on the labels.
gui::dialog::Survey *survey()
{
    auto *dialog = new gui::dialog::Survey(QStringLiteral("gallery"), nullptr);
    // Closing the dialog only hides it, so the object stays valid for the page that holds the
    // returned pointer. Without this the first close would delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Both labels are looked up by object name, so the two strings must match the names that the
    // Survey dialog gives its labels.
    dialog->findChild<QLabel *>(QStringLiteral("SurveyTitle"))->setText(QStringLiteral("Tell us how your breaks go"));
    dialog->findChild<QLabel *>(QStringLiteral("SurveyDescription"))
        ->setText(QStringLiteral("Five short questions about your breaks and your day. It takes about two minutes "
                                 "and helps us make the client better."));
    return dialog;
}
} // namespace

QWidget *createSurveyPage()
{
    return survey();
}

QWidget *createSurveyReminderPage()
{
    gui::dialog::Survey *dialog = survey();
    // The second page is reached by calling the button's slot directly, so no click or event loop
    // is needed before the dialog is returned.
    dialog->onButtonRemindMeLaterClicked();
    return dialog;
}

QWidget *createFeatureUpdatesPage()
{
    QMap<QString, QString> rows;
    const QStringList titles{QStringLiteral("Quieter reminders"), QStringLiteral("Surveys"),
                             QStringLiteral("Support in one step")};
    // Pages count from 1 and the title list from 0, hence page - 1. Each page has two rows under
    // its code: the suffix 01 holds the title and 02 the text.
    for (int page = 1; page <= titles.size(); ++page) {
        const QString code = gui::widget::FeatureUpdates::pageCode(page);
        rows.insert(code + QStringLiteral("01"), titles.at(page - 1));
        rows.insert(code + QStringLiteral("02"),
                    QStringLiteral("A short text about what is new on this page, long enough to wrap onto a "
                                   "second line below the title."));
    }
    // The rows are static state, so they must be in place before the dialog is constructed below.
    // They are emptied again afterwards so that they do not linger for other pages.
    dv::FeatureUpdates::setPages(rows);
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    auto *dialog = new gui::dialog::FeatureUpdates(nullptr, true);
    dv::FeatureUpdates::setPages({});
    return dialog;
}

QWidget *createIssueDescriptionPage()
{
    auto *prompt = new gui::dialog::SendLogsIssueDescriptionPrompt(nullptr);
    prompt->setAttribute(Qt::WA_DeleteOnClose, false);
    // The text has to be in the field before OK is called, because the click judges what the field
    // holds at that moment.
    prompt->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Sync stops"));
    prompt->onButtonOkClicked();   // too short: the warning shows
    return prompt;
}
