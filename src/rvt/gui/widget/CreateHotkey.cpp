// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/CreateHotkey.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
const QString kCategory = QStringLiteral("rvt.gui.widget.CreateHotkey");
constexpr int kCaptureTimeout = 10000;   // ms

// Offered without recording: the built-in shortcut.
const QStringList kPredefinedHotkeys = {QStringLiteral("F8")};

QString shortcutText(const QKeyEvent *event)
{
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Ctrl");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    const int key = event->key();
    const bool modifierKey = key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift
                             || key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (!modifierKey && key != 0 && key != Qt::Key_unknown)
        parts << QKeySequence(key).toString(QKeySequence::PortableText);
    return parts.join(QLatin1Char('+'));
}
} // namespace

CreateHotkey::CreateHotkey(QWidget *parent)
    : QFrame(parent)
    , m_captureTimer(new HbSignal(this))
    , m_prompt(new QLabel(tr("Press the keys of the new shortcut."), this))
    , m_keys(new QLabel(this))
{
    setObjectName(QStringLiteral("CreateHotkey"));
    setFocusPolicy(Qt::StrongFocus);
    m_keys->setObjectName(QStringLiteral("LabelHotkey"));
    m_keys->setTextFormat(Qt::PlainText);
    m_captureTimer->setInterval(kCaptureTimeout);
    m_captureTimer->callOnTimeout(this, [this] { onCaptureTimeout(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_prompt);
    layout->addWidget(m_keys);
}

CreateHotkey::~CreateHotkey() = default;

void CreateHotkey::setCapturing(bool capturing)
{
    m_capturing = capturing;
    if (!capturing) {
        m_captureTimer->stop();
        return;
    }
    HbRecorder_::instance()->deviceListener()->unregisterHotkey();
    m_hotkey.clear();
    m_keys->clear();
    setFocus(Qt::OtherFocusReason);
    emit hotkeyInvalid();
    m_captureTimer->start();
}

void CreateHotkey::saveHotkey()
{
    setCapturing(false);
    HbDataStore_ *store = HbDataStore_::instance();
    if (m_hotkey.isEmpty() || m_cleared) {
        m_cleared = false;
        HbRecorder_::instance()->deviceListener()->registerHotkey(store->setting<QString>(HbSetting::HOTKEY));
        return;
    }
    const QString hotkey = m_hotkey;
    m_hotkey.clear();
    store->setSetting(HbSetting::HOTKEY, hotkey);
    HbRecorder_::instance()->deviceListener()->registerHotkey(hotkey);
    QStringList custom = store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS)
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!kPredefinedHotkeys.contains(hotkey) && !custom.contains(hotkey)) {
        custom << hotkey;
        store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, custom.join(QLatin1Char('\n')));
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Hotkey saved."));
}

void CreateHotkey::clearHotkey()
{
    m_cleared = true;
}

void CreateHotkey::keyPressEvent(QKeyEvent *event)
{
    if (!m_capturing) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString text = shortcutText(event);
    m_keys->setText(text);
    if (HbRecorderListenerDevice::isValidHotkey(text)) {
        m_hotkey = text;
        emit hotkeyValid();
    } else {
        m_hotkey.clear();
        emit hotkeyInvalid();
    }
}

void CreateHotkey::onCaptureTimeout()
{
    setCapturing(false);
}

} // namespace rvt::gui::widget
