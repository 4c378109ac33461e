// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace gui::widget {
class FeatureUpdates;
}

namespace gui::dialog {

// The what's-new tour of the installed version. Offered after an update it advances by
// itself and offers Postpone and Cancel; opened on demand it is paged by hand and only
// cancelled. Every way out hides it, which ends a modal run.
class FeatureUpdates : public HbDialog
{
    Q_OBJECT
public:
    FeatureUpdates(QWidget *parent, bool autoAdvance);
    ~FeatureUpdates() override;

    // "What's New in Version %1" cut before its second full stop.
    static QString titleText(const QString &version);

signals:
    void buttonPostponeClicked();
    void buttonCancelClicked();

public slots:
    void onButtonPostponeClicked();
    void onButtonCancelClicked();
    void onCloseDialog();

private:
    widget::FeatureUpdates *m_pages = nullptr;
    QPushButton *m_buttonPostpone = nullptr;
    QPushButton *m_buttonCancel = nullptr;
};

} // namespace gui::dialog
