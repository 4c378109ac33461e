// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QFrame>
#include <QSet>
#include <QString>

class HbLabelText;
class HbLabelTitle;
class HbPushButton;
class HbSignal;

namespace rvt::gui::widget {

// Records a new sit-stand hotkey from the keys the user presses anywhere (the recorder's
// keyboard events): the names of the keys, in the order pressed, joined by "+". The user has
// 10 s for the first key; the capture ends 2 s after the last new key and is then judged.
// While it runs the global hotkey is unregistered; a save registers one again in every case.
class CreateHotkey : public QFrame
{
    Q_OBJECT
public:
    explicit CreateHotkey(QWidget *parent = nullptr);
    ~CreateHotkey() override;

    // true starts a capture afresh; false ends it without judging it.
    void setCapturing(bool capturing);
    bool isCapturing() const { return m_capturing; }
    // Ends the capture; stores a valid capture as the hotkey (and, unless a preset or listed
    // already, at the front of the user's shortcuts), or registers the stored hotkey again.
    void saveHotkey();
    // The next save keeps the previous hotkey.
    void clearHotkey();
    // Chooses the success text: "Next" in the wizard, "OK" elsewhere.
    void setWizardMode(bool on);

    QString capturedHotkey() const { return m_hotkey; }
    bool isValid() const { return m_valid; }

signals:
    void hotkeyValid();
    void hotkeyInvalid();

public slots:
    void onRetryBtnClicked();
    void onKeyboardUse(const HbRecorderEventKeyboardPtr &evt);
    void onCaptureTimeout();

private:
    void setInstructions(const QString &text, const QVariant &valid);

    HbLabelText *m_instructions = nullptr;
    HbLabelTitle *m_captured = nullptr;
    HbPushButton *m_retry = nullptr;
    HbSignal *m_captureTimer = nullptr;
    bool m_capturing = false;
    bool m_valid = false;
    bool m_cleared = false;
    bool m_wizard = false;
    QSet<QString> m_keys;   // names recorded in this capture
    QString m_hotkey;       // the captured text
};

} // namespace rvt::gui::widget
