// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

#include <QVector>

class HbComboBox;
class HbPushButton;
class HbSignal;

QT_BEGIN_NAMESPACE
class QCheckBox;
class QPushButton;
class QTextEdit;
QT_END_NAMESPACE

namespace gui::widget {

// The application logs: the client's log file shown read-only and followed while the
// screen is open, a copy opened in the desktop's editor, clearing, debug logging, a
// synchronisation and the logs sent to support; archive and diagnostics on shortcuts.
class ScreenTroubleshooting : public Screen
{
    Q_OBJECT
public:
    explicit ScreenTroubleshooting(QWidget *parent = nullptr);
    ~ScreenTroubleshooting() override;

    // Largest log shown in the view, in bytes.
    static constexpr qint64 kDisplayLimit = 200000;
    // The copy handed to the desktop's editor.
    static QString copyPath();

public slots:
    void onComboLogsCurrentIndexChanged(int index);
    void onUpdateLogsDisplay();
    void onButtonOpenClick();
    void onButtonClearClick();
    void onButtonSynchronizeClick();
    void onCheckDebugStateChanged();
    void onTextLogsTextChanged();
    void onSyncStarted();
    void onSyncCompleted();
    void onArchiveShortcutActivated();
    void onArchiveButtonClicked();
    void onDiagnosticsShortcutActivated();

protected:
    void showEvent(QShowEvent *event) override;
    bool loadData() override;
    bool saveData() override;

private:
    // Flushes the logger and returns its file: every log kind is that file.
    static QString logFilePath(int kind);
    static qint64 logFileSize(int kind);
    static void removeCopy();

    QWidget *m_frame = nullptr;                 // "FrameTroubleshooting"
    HbComboBox *m_comboLogs = nullptr;
    HbPushButton *m_archiveButton = nullptr;
    HbPushButton *m_diagnosticsButton = nullptr;
    QPushButton *m_synchronizeButton = nullptr;
    HbPushButton *m_sendButton = nullptr;
    QTextEdit *m_textLogs = nullptr;
    QCheckBox *m_checkDebug = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    HbSignal *m_pollTimer = nullptr;            // follows the log once a second while shown
    QVector<qint64> m_sizes = QVector<qint64>(4, 0);   // per kind, the size last shown
};

} // namespace gui::widget
