// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace rvt::gui {

// The sit-stand GUI controller: owns the sit-stand actions.
// NOTE: stand-in until the sit-stand GUI is built: it has the desk controller register its
// drivers and creates the sit-stand actions, whose slots only log; it never activates the
// desk controller.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    static Controller_ *instance();

public slots:
    void onActionUpdateState();
    void onTake();
    void onTakeAutoAdjust();
    void onTakeDeskError();
    void onTakeResetDesk();

signals:
    void settingsUpdated();

private:
    Controller_();
};

} // namespace rvt::gui
