// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace surveys {

// Runs the surveys registered for a trigger and announces a survey that is due.
// NOTE: stand-in until the surveys are built: no survey is registered, so a trigger only
// logs and take is never emitted.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    enum Trigger { UNINSTALL = 3 };

    static Controller_ *instance();

    void executeTrigger(int trigger);

signals:
    void take(const QString &surveyId);

private:
    Controller_() = default;
};

} // namespace surveys
