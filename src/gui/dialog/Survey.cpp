// SPDX-License-Identifier: MIT
#include "gui/dialog/Survey.h"

#include "core/HbLogger.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbWidgetFactory.h"
#include "surveys/Controller.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>

namespace gui::dialog {

namespace {
// Runs a dialog of two pages: the constructor builds the survey page and the reminder page, and
// onButtonRemindMeLaterClicked() leads one way from the first to the second. The yes, no, OK and
// close paths all ask takeAnswer() before they call the survey controller, so the first one
// decides and a later one only closes. The dialog deletes itself once closed.
const QString kCategory = QStringLiteral("gui.dialog.Survey");

// A template so that title and text labels each come back with their own type. With the plain text
// format, markup in a survey's texts shows literally.
template<class Label>
Label *prepare(Label *label)
{
    label->setTextFormat(Qt::PlainText);   // texts of the surveys file
    label->setWordWrap(true);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    return label;
}
} // namespace

Survey::Survey(const QString &surveyId, QWidget *parent)
    : HbDialog(QStringLiteral("DialogSurvey"), false, parent)
    , m_surveyId(surveyId)
{
    HB_TRACE(kCategory, QStringLiteral("Survey::Survey ()"));
    // The object goes away after close(), so whoever created it must not keep using the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The fixed-size layout takes its size from the contents, so the frame carries the minimum.
    if (auto *frame = findChild<QFrame *>(QStringLiteral("Frame")))
        frame->setMinimumWidth(450);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_pages = HbWidgetFactory::createStackedLayout();
    setContentLayout(m_pages);

    m_buttonYes = HbWidgetFactory::createPushButton(QStringLiteral("ButtonYes"), tr("Yes"), this);
    m_buttonRemindMeLater =
        HbWidgetFactory::createPushButton(QStringLiteral("ButtonRemindMeLater"), tr("Remind me later"), this);
    m_buttonNo = HbWidgetFactory::createPushButton(QStringLiteral("ButtonNo"), tr("No"), this);
    m_buttonOk = HbWidgetFactory::createPushButton(QStringLiteral("ButtonOk"), tr("OK"), this);
    connect(m_buttonYes, &QPushButton::clicked, this, &Survey::onButtonYesClicked);
    connect(m_buttonRemindMeLater, &QPushButton::clicked, this, &Survey::onButtonRemindMeLaterClicked);
    connect(m_buttonNo, &QPushButton::clicked, this, &Survey::onButtonNoClicked);
    connect(m_buttonOk, &QPushButton::clicked, this, &Survey::onButtonOkayClicked);
    // OK belongs to the reminder page; onButtonRemindMeLaterClicked() shows it when it hides the
    // other three buttons.
    m_buttonOk->hide();

    m_surveyPage = HbWidgetFactory::createWidget(QStringLiteral("WidgetSurveyPage"), this);
    m_reminderPage = HbWidgetFactory::createWidget(QStringLiteral("WidgetReminderPage"), this);
    // Siblings on the reminder page, so choosing one clears the others.
    m_radioOneHour = HbWidgetFactory::createRadioButton(QStringLiteral("RadioOneHour"), tr("1 Hour"), m_reminderPage);
    m_radioTwoHours = HbWidgetFactory::createRadioButton(QStringLiteral("RadioTwoHours"), tr("2 Hours"), m_reminderPage);
    m_radioFourHours = HbWidgetFactory::createRadioButton(QStringLiteral("RadioFourHours"), tr("4 Hours"), m_reminderPage);
    m_radioTomorrow = HbWidgetFactory::createRadioButton(QStringLiteral("RadioTomorrow"), tr("Tomorrow"), m_reminderPage);
    // With one choice preselected, OK has a delay to read even if the user touches none of the
    // radio buttons.
    m_radioOneHour->setChecked(true);

    addButtonBoxWidget(m_buttonYes);
    addButtonBoxWidget(m_buttonRemindMeLater);
    addButtonBoxWidget(m_buttonNo);
    addButtonBoxWidget(m_buttonOk);

    // The entry may be null; the labels below then get empty texts and the dialog still opens.
    const QSharedPointer<surveys::SurveyEntry> entry = surveys::Controller_::instance()->survey(m_surveyId);
    auto *title = prepare(HbWidgetFactory::createLabelTitle(QStringLiteral("SurveyTitle"),
                                                            entry ? entry->title : QString(), m_surveyPage));
    auto *description = prepare(HbWidgetFactory::createLabelText(
        QStringLiteral("SurveyDescription"), entry ? entry->description : QString(), m_surveyPage));
    QVBoxLayout *surveyLayout = HbWidgetFactory::createVBoxLayout(0);
    QHBoxLayout *titleRow = HbWidgetFactory::createHBoxLayout(0);
    titleRow->addWidget(title);
    QHBoxLayout *descriptionRow = HbWidgetFactory::createHBoxLayout(0);
    descriptionRow->addWidget(description);
    surveyLayout->addLayout(titleRow);
    surveyLayout->addLayout(descriptionRow);
    surveyLayout->setAlignment(Qt::AlignTop);
    m_surveyPage->setLayout(surveyLayout);
    // The page numbers matter: onButtonRemindMeLaterClicked() selects the reminder page by its
    // index 1.
    m_pages->insertWidget(0, m_surveyPage);

    auto *remindMeIn =
        prepare(HbWidgetFactory::createLabelText(QStringLiteral("LabelRemindMeIn"), tr("Remind me in..."), m_reminderPage));
    QVBoxLayout *reminderLayout = HbWidgetFactory::createVBoxLayout(0);
    reminderLayout->addWidget(remindMeIn);
    reminderLayout->addWidget(m_radioOneHour);
    reminderLayout->addWidget(m_radioTwoHours);
    reminderLayout->addWidget(m_radioFourHours);
    reminderLayout->addWidget(m_radioTomorrow);
    m_reminderPage->setLayout(reminderLayout);
    m_pages->insertWidget(1, m_reminderPage);
    m_pages->setCurrentIndex(0);
}

Survey::~Survey() = default;

// Returns true on the first call only. The caller that gets true must report to the controller;
// the others must not.
bool Survey::takeAnswer()
{
    if (m_answered)
        return false;
    m_answered = true;
    return true;
}

void Survey::onButtonYesClicked()
{
    if (takeAnswer())
        surveys::Controller_::instance()->execute(m_surveyId);
    close();
}

void Survey::onButtonNoClicked()
{
    if (takeAnswer())
        surveys::Controller_::instance()->ignore(m_surveyId);
    close();
}

// Gives no answer yet: the survey stays open until OK or one of the closing paths reports a delay.
// Hiding Yes and No leaves OK as the only button in the box.
void Survey::onButtonRemindMeLaterClicked()
{
    m_buttonNo->hide();
    m_buttonRemindMeLater->hide();
    m_buttonYes->hide();
    m_buttonOk->show();
    m_pages->setCurrentIndex(1);
}

void Survey::onButtonOkayClicked()
{
    // TOMORROW remains when none of the three hour buttons is checked, so m_radioTomorrow needs no
    // test of its own.
    SurveyPostponeTime::Flag time = SurveyPostponeTime::TOMORROW;
    if (m_radioOneHour->isChecked())
        time = SurveyPostponeTime::ONE_HOUR;
    else if (m_radioTwoHours->isChecked())
        time = SurveyPostponeTime::TWO_HOURS;
    else if (m_radioFourHours->isChecked())
        time = SurveyPostponeTime::FOUR_HOURS;
    if (takeAnswer())
        surveys::Controller_::instance()->postpone(m_surveyId, time);
    close();
}

// Closing without an answer counts as a reminder in one hour, whichever radio button is checked.
// If an answer was already given, only the base class's handling runs.
void Survey::closeClickedEvent()
{
    if (takeAnswer())
        surveys::Controller_::instance()->postpone(m_surveyId, SurveyPostponeTime::ONE_HOUR);
    HbDialog::closeClickedEvent();
}

// The window manager's title bar leaves Escape to us: it closes like the close button.
void Survey::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeClickedEvent();
        // Accepting the event keeps the key from travelling on to a parent widget, and the return
        // keeps the base class from handling it a second time.
        event->accept();
        return;
    }
    HbDialog::keyPressEvent(event);
}

} // namespace gui::dialog
