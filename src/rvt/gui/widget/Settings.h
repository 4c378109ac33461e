// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace rvt::gui::widget {

// The sit-stand settings page shown below the workstation choice.
// NOTE: stand-in until the sit-stand settings are built: it has no controls yet, and a
// load only logs.
class Settings : public QFrame
{
    Q_OBJECT
public:
    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    // Fills the controls from the data store.
    void loadSettings();
};

} // namespace rvt::gui::widget
