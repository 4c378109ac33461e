// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

QT_BEGIN_NAMESPACE
class QPushButton;
class QRadioButton;
class QStackedLayout;
QT_END_NAMESPACE

namespace gui::dialog {

// Invites the user to one survey: take it now, decline it, or be reminded later after a
// chosen delay. Every way of closing hands the survey controller exactly one answer.
class Survey : public HbDialog
{
    Q_OBJECT
public:
    Survey(const QString &surveyId, QWidget *parent);
    ~Survey() override;

    void closeClickedEvent() override;

public slots:
    void onButtonYesClicked();
    void onButtonNoClicked();
    void onButtonRemindMeLaterClicked();
    void onButtonOkayClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool takeAnswer();

    const QString m_surveyId;
    bool m_answered = false;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_surveyPage = nullptr;
    QWidget *m_reminderPage = nullptr;
    QPushButton *m_buttonYes = nullptr;
    QPushButton *m_buttonRemindMeLater = nullptr;
    QPushButton *m_buttonNo = nullptr;
    QPushButton *m_buttonOk = nullptr;
    QRadioButton *m_radioOneHour = nullptr;
    QRadioButton *m_radioTwoHours = nullptr;
    QRadioButton *m_radioFourHours = nullptr;
    QRadioButton *m_radioTomorrow = nullptr;
};

} // namespace gui::dialog
