// SPDX-License-Identifier: MIT
#pragma once

#include "surveys/SurveyEntry.h"
#include "surveys/SurveyPostponeTime.h"
#include "surveys/SurveyTrigger.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class HbSignal;

namespace surveys {

// Reads the surveys of the deployment's surveys file, remembers per survey whether it was
// done and when to offer it next (current state SURVEYS_DATA), checks for a due survey and
// announces it through take(); the dialog's answer comes back as execute, ignore or postpone.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    // The process's controller reads the environment's surveys file.
    static Controller_ *instance();

    // Tests make their own with their own file.
    explicit Controller_(const QString &surveysFilePath, QObject *parent = nullptr);
    ~Controller_() override;

    void initialize();
    QSharedPointer<SurveyEntry> survey(const QString &id) const;
    void execute(const QString &id);
    void ignore(const QString &id);
    void postpone(const QString &id, SurveyPostponeTime::Flag time);
    void executeTrigger(SurveyTrigger::Flag trigger);

    void loadSurveys();
    void loadSurveysState();
    void saveSurveysState();

    bool isBusy() const { return m_busy; }

signals:
    void take(const QString &id);

public slots:
    void onUpdateState();

private:
    void startCheck(int msecs);

    const QString m_surveysFilePath;
    QMap<QString, QSharedPointer<SurveyEntry>> m_surveys;   // by id: every pass goes in id order
    bool m_busy = false;                                    // a survey waits for the user's answer
    HbSignal *m_check = nullptr;                            // the next onUpdateState
};

} // namespace surveys
