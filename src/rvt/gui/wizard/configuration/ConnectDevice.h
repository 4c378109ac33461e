// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "rvt/gui/wizard/PageBase.h"

// Declares a wizard page that follows one connection attempt through the three values of State.
// The two slots take in device status updates and the connected notice, while connectToDevice() is
// given the address of a single gadget. showStatus() takes a text together with a container, which
// ties the message in the status label to one of the tap, loading and success containers.
class HbLabelText;
class HbSignal;

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace rvt::gui::wizard::configuration {

// Wakes the gadget by a double knock and connects to the one gadget that then advertises.
class ConnectDevice : public PageBase
{
    Q_OBJECT
public:
    enum State { WAITING = 0, CONNECTING = 1, CONNECTED = 2 };

    explicit ConnectDevice(QWidget *wizard);
    ~ConnectDevice() override;

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

    int state() const { return m_state; }
    HbLabelText *statusLabel() const { return m_status; }
    QWidget *tapContainer() const { return m_tap; }
    QWidget *loadingContainer() const { return m_loading; }
    QWidget *successContainer() const { return m_success; }

public slots:
    void onDeviceStatusUpdated();
    void onDeviceConnectedReceived();

private:
    void connectToDevice(const HbGadgetInfo::Address address);
    void showStatus(const QString &text, QWidget *container);

    // Held as a plain int, so state() returns a number to compare with the State values, starting
    // at WAITING.
    int m_state = WAITING;
    HbGadgetInfo::Address m_address = 0;
    HbSignal *m_connectLimit = nullptr;
    HbSignal *m_check = nullptr;
    HbLabelText *m_status = nullptr;
    QWidget *m_tap = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_success = nullptr;
};

} // namespace rvt::gui::wizard::configuration
