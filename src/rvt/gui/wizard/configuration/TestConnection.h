// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

// Wizard page that holds a status text, an icon and a detail text, rewritten together by a private
// refresh() whenever the desk connects or disconnects.
class HbLabelText;
class HbImage;

namespace rvt::gui::wizard::configuration {

// Shows whether the desk answers; complete while a gadget desk is connected.
class TestConnection : public PageBase
{
    Q_OBJECT
public:
    explicit TestConnection(QWidget *wizard);
    ~TestConnection() override;

    bool isComplete() const override;
    void cleanupPage() override;
    int nextId() const override;
    HbLabelText *statusLabel() const { return m_status; }
    HbLabelText *detailLabel() const { return m_detail; }
    HbImage *statusIcon() const { return m_icon; }
    QString statusIconFile() const { return m_iconFile; }

public slots:
    void onDeskConnected();
    void onDeskDisconnected();

private:
    // Needs the three widgets below to exist, since it uses them without a check.
    void refresh();

    HbLabelText *m_status = nullptr;
    HbImage *m_icon = nullptr;
    HbLabelText *m_detail = nullptr;
    // Path of the picture loaded into m_icon, kept beside it for statusIconFile().
    QString m_iconFile;
};

} // namespace rvt::gui::wizard::configuration
