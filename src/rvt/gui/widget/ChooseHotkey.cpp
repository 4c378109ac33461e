// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/ChooseHotkey.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbToggleButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
// Keeps the widgets, the stored settings and the registered global hotkey in step. The settings
// are the shared state: refresh reads them into the widgets with signals blocked, while user
// actions write them first and then register or unregister through the recorder's device listener.
// The user's own shortcuts are stored as one text with a line for each, and the combo shows them
// with a marker that is cut off again before a shortcut is stored. The static functions do the
// same work for other combos and for the capture.
const QString kCategory = QStringLiteral("rvt.gui.widget.ChooseHotkey");

// Splitting an empty setting gives a list with one empty entry, not an empty list, so a caller
// that shows the entries has to skip empty ones.
QStringList customHotkeys()
{
    // Empty entries are kept: the text is written back as it was read, less what is removed.
    return HbDataStore_::instance()->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS).split(QLatin1Char('\n'));
}
} // namespace

ChooseHotkey::ChooseHotkey(QWidget *parent)
    : QFrame(parent)
    , m_toggle(HbWidgetFactory::createToggleButton(QStringLiteral("ChooseHotkeyEnabledToggleButton"), QString(), this))
    , m_combo(HbWidgetFactory::createEmptyComboBoxUnnamed(this))
    , m_add(new HbPushButton(this))
    , m_remove(new HbPushButton(this))
{
    m_toggle->setToolTip(tr("Enable to change your workstation position with your chosen keyboard shortcut"));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_add->setText(tr("Add"));
    m_add->setToolTip(tr("Click to begin creating a custom keyboard shortcut."));
    m_remove->setText(tr("Remove"));
    m_remove->setToolTip(tr("Click to remove the selected custom keyboard shortcut."));
    HbLabelText *description = HbWidgetFactory::createLabelTextUnnamed(
        tr("Use the shortcut to change your desk position at any time. Make sure you choose a key or key "
           "combination you don't use in any other application."),
        this);
    description->setWordWrap(true);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->setSpacing(10);
    row->addWidget(m_toggle);
    row->addWidget(HbWidgetFactory::createLabelTextUnnamed(tr("Keyboard shortcut"), this));
    row->addWidget(m_combo);
    row->addWidget(m_add);
    row->addWidget(m_remove);
    row->addStretch(1);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setSpacing(10);
    layout->addLayout(row);
    layout->addWidget(description);
    setLayout(layout);

    connect(m_toggle, &QCheckBox::stateChanged, this,
            [this](int state) { onHotkeyEnabledToggled(static_cast<Qt::CheckState>(state)); });
    // The combo is still empty here. refresh fills it with its signals blocked, so that building
    // the row stores and registers nothing.
    connect(m_combo, &QComboBox::currentTextChanged, this, &ChooseHotkey::onHotkeyComboTextChanged);
    connect(m_add, &QPushButton::clicked, this, &ChooseHotkey::createHotkeyRequested);
    connect(m_remove, &QPushButton::clicked, this, &ChooseHotkey::onRemoveBtnClicked);

    refresh();
}

ChooseHotkey::~ChooseHotkey() = default;

QStringList ChooseHotkey::presetHotkeys()
{
    // These translated texts are shown, stored and compared as they are. If one changes, a stored
    // hotkey with the old text is no longer found in the combo and no longer counts as a preset.
    return {tr("F8"), tr("F2"), tr("F6"), tr("` key"), tr("Ctrl+M"), tr("Ctrl+F8"), tr("Ctrl+F12"), tr("Ctrl+Bksp")};
}

QString ChooseHotkey::addedMarker()
{
    // The marker is put on and searched for through this one function, so both use the same
    // translation.
    return tr("(added)");
}

void ChooseHotkey::refresh()
{
    HB_TRACE(kCategory, QStringLiteral("ChooseHotkey::refresh ()"));
    const bool enabled = HbDataStore_::instance()->setting<bool>(HbSetting::HOTKEY_ENABLED);
    m_add->setEnabled(enabled);
    m_remove->setEnabled(enabled);
    {
        // Showing the setting is no change of it.
        const QSignalBlocker blocker(m_toggle);
        m_toggle->setChecked(enabled);
    }
    populateHotkeyCombo(m_combo);
    // Needed here because the combo was filled with its signals blocked, so
    // onHotkeyComboTextChanged did not run to do it.
    updateRemoveButton();
}

void ChooseHotkey::populateHotkeyCombo(HbComboBox *combo)
{
    if (!combo)
        return;
    // The first item added to an empty combo becomes the current one. Unblocked, that would reach
    // onHotkeyComboTextChanged and overwrite the stored hotkey before it is read below.
    const QSignalBlocker blocker(combo);
    combo->clear();
    const QString marker = addedMarker();
    for (const QString &hotkey : customHotkeys()) {
        if (!hotkey.isEmpty())
            combo->addItem(QStringLiteral("%1 %2").arg(hotkey, marker));
    }
    combo->addItems(presetHotkeys());

    HbDataStore_ *store = HbDataStore_::instance();
    const QString hotkey = store->setting<QString>(HbSetting::HOTKEY);
    if (!hotkey.isEmpty()) {
        // A preset is listed by its bare text. A shortcut of the user's is found only in the
        // second search: a stored F9 that is no preset matches "F9 (added)".
        int index = combo->findText(hotkey, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = combo->findText(QStringLiteral("%1 %2").arg(hotkey, marker), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            combo->setCurrentIndex(index);
        } else {
            // The setting is left as it is, and the combo stays on its first entry.
            HB_LOG(HbLogLevel::ERROR, kCategory,
                   QStringLiteral("A problem occurred while populating the hotkey combobox. The combobox was not able "
                                  "to be initialised with the saved hotkey: %1")
                       .arg(hotkey));
        }
    }
    combo->setEnabledCustom(store->setting<bool>(HbSetting::HOTKEY_ENABLED));
}

QString ChooseHotkey::hotkeyFromComboText(const QComboBox *combo)
{
    if (!combo)
        return QString();
    const QString text = combo->currentText();
    const qsizetype marker = text.indexOf(addedMarker());
    // For "F9 (added)" the marker is at 3, the part before it is "F9 " with its space, and
    // simplified() makes it "F9".
    return marker < 0 ? text : text.left(marker).simplified();
}

bool ChooseHotkey::isPresetHotkey(const QString &hotkey)
{
    // Takes combo text too: "F8" is a preset, while any text with the marker is not.
    return presetHotkeys().contains(hotkey, Qt::CaseSensitive);
}

void ChooseHotkey::applyHotkey(const QString &hotkey)
{
    HB_TRACE(kCategory, QStringLiteral("ChooseHotkey::applyHotkey (%1)").arg(hotkey));
    HbDataStore_ *store = HbDataStore_::instance();
    if (!hotkey.isEmpty())
        store->setSetting(HbSetting::HOTKEY, hotkey);
    // A hotkey switched off stays unregistered: it would move the desk all the same.
    const bool enabled = store->setting<bool>(HbSetting::HOTKEY_ENABLED);
    // Reads the setting back, so it must follow the store above. A shortcut chosen while the
    // hotkey is off is stored all the same and registered once it is switched on.
    HbRecorder_::instance()->deviceListener()->registerHotkey(
        enabled ? store->setting<QString>(HbSetting::HOTKEY) : QString());
}

void ChooseHotkey::onHotkeyEnabledToggled(Qt::CheckState state)
{
    HB_TRACE(kCategory, QStringLiteral("ChooseHotkey::onHotkeyEnabledToggled (%1)").arg(state));
    const bool enabled = state == Qt::Checked;
    // Must come first, since applyHotkey and refresh both read this setting.
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, enabled);
    if (enabled)
        applyHotkey(QString());
    else
        HbRecorder_::instance()->deviceListener()->unregisterHotkey();
    // Blocks the toggle's signal while setting it, so this does not call itself again.
    refresh();
}

void ChooseHotkey::onHotkeyComboTextChanged(const QString &text)
{
    HB_TRACE(kCategory, QStringLiteral("ChooseHotkey::onHotkeyComboTextChanged (%1)").arg(text));
    // Takes the shortcut from the combo, not from the argument, which may still carry the marker.
    applyHotkey(hotkeyFromComboText(m_combo));
    updateRemoveButton();
}

void ChooseHotkey::onRemoveBtnClicked()
{
    HB_TRACE(kCategory, QStringLiteral("ChooseHotkey::onRemoveBtnClicked ()"));
    const QString text = m_combo->currentText();
    QStringList custom = customHotkeys();
    // Covers an entry stored exactly as shown. The usual entry is stored without the marker and
    // goes in the second removal.
    custom.removeAll(text);
    const qsizetype marker = text.indexOf(addedMarker());
    if (marker >= 0)
        custom.removeAll(text.left(marker).simplified());
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, custom.join(QLatin1Char('\n')));
    // Signals are left on: the entry that becomes current is stored and registered as the new
    // hotkey by onHotkeyComboTextChanged, which also updates Remove.
    m_combo->removeItem(m_combo->currentIndex());
}

void ChooseHotkey::updateRemoveButton()
{
    m_remove->setVisible(!isPresetHotkey(m_combo->currentText()));
}

} // namespace rvt::gui::widget
