// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class HbComboBox;
class HbToggleButton;
QT_BEGIN_NAMESPACE
class QComboBox;
class QPushButton;
QT_END_NAMESPACE

namespace rvt::gui::widget {

// The sit-stand hotkey row of the settings: on or off, the shortcut from the presets and the
// user's own (marked as added), Add to record a new one and Remove for an added one.
class ChooseHotkey : public QFrame
{
    Q_OBJECT
public:
    explicit ChooseHotkey(QWidget *parent = nullptr);
    ~ChooseHotkey() override;

    // Brings the toggle, the buttons and the combo up to date with the settings.
    void refresh();

    // Shared with the configuration wizard's hotkey page and the capture.
    static QStringList presetHotkeys();
    static QString addedMarker();
    // The user's shortcuts, newest first, then the presets; the stored hotkey selected.
    static void populateHotkeyCombo(HbComboBox *combo);
    // The shortcut the combo shows, without the added marker; empty without a combo.
    static QString hotkeyFromComboText(const QComboBox *combo);
    static bool isPresetHotkey(const QString &hotkey);
    // Stores and registers a shortcut; an empty one registers the stored hotkey again. The
    // global hotkey is registered only while the hotkey is enabled.
    static void applyHotkey(const QString &hotkey);

    HbToggleButton *toggle() const { return m_toggle; }
    HbComboBox *combo() const { return m_combo; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    void createHotkeyRequested();

public slots:
    void onHotkeyEnabledToggled(Qt::CheckState state);
    void onHotkeyComboTextChanged(const QString &text);
    void onRemoveBtnClicked();

private:
    void updateRemoveButton();

    HbToggleButton *m_toggle = nullptr;
    HbComboBox *m_combo = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace rvt::gui::widget
