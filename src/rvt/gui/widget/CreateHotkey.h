// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

class HbSignal;

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace rvt::gui::widget {

// Records a new sit-stand hotkey: while capturing, the keys pressed form a shortcut text
// ("Ctrl+Alt+S"); a save stores a valid capture and registers it, or registers the stored
// hotkey again.
// NOTE: the least the main window needs until the sit-stand settings are built: the capture,
// its time-out, and the save; no key pictures.
class CreateHotkey : public QFrame
{
    Q_OBJECT
public:
    explicit CreateHotkey(QWidget *parent = nullptr);
    ~CreateHotkey() override;

    // true unregisters the current hotkey, resets the labels, emits hotkeyInvalid and starts
    // the capture time-out; false ends the capture.
    void setCapturing(bool capturing);
    bool isCapturing() const { return m_capturing; }
    // Ends the capture and stores (valid, not cleared) or restores the hotkey.
    void saveHotkey();
    // The next save discards the capture.
    void clearHotkey();
    QString capturedHotkey() const { return m_hotkey; }

signals:
    void hotkeyValid();
    void hotkeyInvalid();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onCaptureTimeout();

    HbSignal *m_captureTimer = nullptr;   // a capture ends by itself after a while
    QLabel *m_prompt = nullptr;
    QLabel *m_keys = nullptr;             // the captured shortcut as text
    QString m_hotkey;                     // valid capture, or empty
    bool m_capturing = false;
    bool m_cleared = false;
};

} // namespace rvt::gui::widget
