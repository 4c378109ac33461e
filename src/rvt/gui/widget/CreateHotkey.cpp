// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/CreateHotkey.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/gui/widget/ChooseHotkey.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
// Records a keyboard shortcut from the recorder's key events and stores it on request.
// setCapturing(true) clears the last attempt and starts a timer, onKeyboardUse joins the keys in
// the order pressed and restarts the timer, and onCaptureTimeout ends the capture and judges the
// result. m_capturing decides whether events and timeouts count, and m_valid whether saveHotkey
// keeps the shortcut. Starting a capture unregisters the global hotkey, so saveHotkey has to
// follow, even after a cancel, to register one again.
const QString kCategory = QStringLiteral("rvt.gui.widget.CreateHotkey");
// The wait for a first key, then the wait after each new key. With Ctrl at 3 s and M at 4 s, the
// capture ends at 6 s.
constexpr int kFirstKeyMs = 10000;
constexpr int kAfterLastKeyMs = 2000;
const char kValidProperty[] = "valid";
} // namespace

CreateHotkey::CreateHotkey(QWidget *parent)
    : QFrame(parent)
    , m_instructions(HbWidgetFactory::createLabelText(QStringLiteral("CreateHotkeyInstructionsLabel"), QString(), this))
    , m_captured(HbWidgetFactory::createLabelTitleUnnamed(QString(), this))
    , m_retry(new HbPushButton(this))
    , m_captureTimer(new HbSignal(this))
{
    m_instructions->setWordWrap(true);
    m_retry->setText(tr("Try again"));
    QSizePolicy keepPlace = m_retry->sizePolicy();
    // Keeps the button's space in the row while it is hidden, so nothing shifts when it appears.
    // sizePolicy() returns a copy, which has to be set again.
    keepPlace.setRetainSizeWhenHidden(true);
    m_retry->setSizePolicy(keepPlace);
    HbLabelText *note = HbWidgetFactory::createLabelTextUnnamed(
        tr("NOTE: Try to choose a single key you don't use in any other applications. For example, one of the "
           "Function keys, or if you don't normally use the numeric keypad try using the large '+' key on the "
           "numeric keypad."),
        this);
    note->setWordWrap(true);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->setSpacing(10);
    row->addWidget(m_captured);
    row->addWidget(m_retry);
    row->addStretch(1);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setSpacing(15);
    layout->addWidget(m_instructions);
    layout->addLayout(row);
    layout->addWidget(note);
    setLayout(layout);

    m_captureTimer->callOnTimeout(this, [this] { onCaptureTimeout(); });
    connect(m_retry, &QPushButton::clicked, this, &CreateHotkey::onRetryBtnClicked);
    // Stays connected for the life of the widget; onKeyboardUse drops what arrives outside a
    // capture.
    connect(HbRecorder_::instance(), &HbRecorder_::eventKeyboard, this, &CreateHotkey::onKeyboardUse);
}

CreateHotkey::~CreateHotkey() = default;

void CreateHotkey::setInstructions(const QString &text, const QVariant &valid)
{
    m_instructions->setText(text);
    m_instructions->setProperty(kValidProperty, valid);
    // A style sheet rule that depends on a property is not applied again when the property
    // changes. Taking the style off and putting it back does that.
    m_instructions->style()->unpolish(m_instructions);
    m_instructions->style()->polish(m_instructions);
}

void CreateHotkey::setCapturing(bool capturing)
{
    HB_TRACE(kCategory, QStringLiteral("CreateHotkey::setCapturing (%1)").arg(capturing));
    if (!capturing) {
        // Stopping leaves the recorded keys and m_valid alone, because saveHotkey stops first and
        // then reads them.
        m_capturing = false;
        m_captureTimer->stop();
        return;
    }
    emit hotkeyInvalid();
    // The keys pressed now must not fire the shortcut they may be replacing.
    HbRecorder_::instance()->deviceListener()->unregisterHotkey();
    setInstructions(tr("Press key or key combination now (e.g. Ctrl+Alt+M)."), QString());
    m_retry->hide();
    m_keys.clear();
    m_hotkey.clear();
    m_captured->clear();
    // Stays false until the timeout has judged the keys, so saving in the middle of a capture
    // stores nothing new.
    m_valid = false;
    m_capturing = true;
    m_captureTimer->setInterval(kFirstKeyMs);
    m_captureTimer->start();
}

void CreateHotkey::onRetryBtnClicked()
{
    setCapturing(true);
}

void CreateHotkey::onKeyboardUse(const HbRecorderEventKeyboardPtr &evt)
{
    // Releases are ignored, so keys need not be held together: A, let go, then B within two
    // seconds still gives A+B.
    if (!m_capturing || !evt || evt->keyState() == HbRecorderEventButtonState::UP)
        return;
    const QString name = HbRecorderListenerDevice::keyNameFromVirtualKey(evt->virtualKey());
    // A key held down or pressed again counts once.
    if (m_keys.contains(name))
        return;
    m_keys.insert(name);
    m_hotkey = m_hotkey.isEmpty() ? name : QStringLiteral("%1+%2").arg(m_hotkey, name);
    m_captured->setText(m_hotkey);
    m_captureTimer->setInterval(kAfterLastKeyMs);
    m_captureTimer->start();
}

void CreateHotkey::onCaptureTimeout()
{
    if (!m_capturing)
        return;
    // From here on further keys and timeouts are ignored, until setCapturing(true). Without any
    // key the empty text is judged like any other.
    m_capturing = false;
    m_valid = HbRecorderListenerDevice::isValidHotkey(m_hotkey);
    if (m_valid) {
        setInstructions(m_wizard ? tr("Press 'Next' to save.") : tr("Press 'OK' to save."), true);
        emit hotkeyValid();
    } else {
        m_retry->show();
        setInstructions(tr("The recorded keyboard shortcut is not valid. Please try again."), false);
        emit hotkeyInvalid();
    }
}

void CreateHotkey::clearHotkey()
{
    // Only noted here. The next saveHotkey acts on it, dropping the recorded shortcut, and resets
    // it.
    m_cleared = true;
}

void CreateHotkey::setWizardMode(bool on)
{
    m_wizard = on;
}

void CreateHotkey::saveHotkey()
{
    HB_TRACE(kCategory, QStringLiteral("CreateHotkey::saveHotkey ()"));
    setCapturing(false);
    if (m_cleared || !m_valid) {
        m_cleared = false;
        // Keeps the stored hotkey and registers it again if the hotkey is enabled, undoing the
        // unregistering done for the capture.
        ChooseHotkey::applyHotkey(QString());
        return;
    }
    HbDataStore_ *store = HbDataStore_::instance();
    // A preset is in the combo anyway and would show up twice if it were added to the user's list.
    if (!ChooseHotkey::isPresetHotkey(m_hotkey)) {
        // Empty entries stay: the list is kept as it was written.
        QStringList custom = store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS).split(QLatin1Char('\n'));
        if (!custom.contains(m_hotkey)) {
            // Puts the newest first. From an empty setting, read as one empty entry, F9 gives "F9"
            // and a line break; the empty entry is skipped when the combo is filled.
            custom.prepend(m_hotkey);
            store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, custom.join(QLatin1Char('\n')));
        }
    }
    ChooseHotkey::applyHotkey(m_hotkey);
}

} // namespace rvt::gui::widget
