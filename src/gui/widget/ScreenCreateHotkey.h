// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace rvt::gui::widget {
class CreateHotkey;
}

namespace gui::widget {

// Records a new sit-stand hotkey: capturing from each show to the next hide, where the
// capture is stored (or the previous hotkey registered again after Cancel).
class ScreenCreateHotkey : public Screen
{
    Q_OBJECT
public:
    explicit ScreenCreateHotkey(QWidget *parent = nullptr);
    ~ScreenCreateHotkey() override;

    rvt::gui::widget::CreateHotkey *captureWidget() const { return m_capture; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void onOkBtnClicked();
    void onCancelBtnClicked();
    void onHotkeyValid();
    void onHotkeyInvalid();

protected:
    // A capture, not the stored data, is what this screen loads and saves.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    rvt::gui::widget::CreateHotkey *m_capture = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace gui::widget
