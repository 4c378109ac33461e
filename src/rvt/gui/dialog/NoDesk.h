// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
QT_END_NAMESPACE

namespace rvt::gui::dialog {

// No gadget-driven desk is connected: Setup runs a wizard, Ignore waits in error standby.
class NoDesk : public HbDialog
{
    Q_OBJECT
public:
    explicit NoDesk(QWidget *parent);
    ~NoDesk() override;

    void closeClickedEvent() override;
    virtual void refreshOnShow();

    QCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void onButtonFixClicked();
    void onButtonCloseClicked();

protected:
    void shownEvent() override;

private:
    QCheckBox *m_checkBox = nullptr;
};

} // namespace rvt::gui::dialog
