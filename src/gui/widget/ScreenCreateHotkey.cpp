// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenCreateHotkey.h"

#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/widget/CreateHotkey.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui::widget {

// Builds a page around a hotkey capture widget and ties the capture to the page's visibility:
// showing the page starts capturing, hiding it saves. OK and Cancel both end in backClicked(), but
// Cancel clears the capture first, so the save on hiding has no new hotkey to take. The capture
// widget's hotkeyValid and hotkeyInvalid signals switch the OK button on and off.
ScreenCreateHotkey::ScreenCreateHotkey(QWidget *parent)
    : Screen(QStringLiteral("ScreenCreateHotkey"), QString(), true, true, parent)
{
    setTitle(tr("Add keyboard shortcut"));
    QFrame *frame = HbWidgetFactory::createFrame(QStringLiteral("FrameScreenCreateHotkey"), content());
    m_capture = new rvt::gui::widget::CreateHotkey(frame);
    m_ok = HbWidgetFactory::createPushButtonUnnamed(tr("OK"), frame);
    // Nothing has been captured yet, so OK waits for the first hotkeyValid.
    m_ok->setEnabled(false);
    m_cancel = HbWidgetFactory::createPushButtonUnnamed(tr("Cancel"), frame);

    QHBoxLayout *buttons = HbWidgetFactory::createHBoxLayout(0);
    buttons->setSpacing(10);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    QVBoxLayout *frameLayout = HbWidgetFactory::createVBoxLayout(0);
    frameLayout->setSpacing(10);
    frameLayout->addWidget(m_capture);
    frameLayout->addLayout(buttons);
    frame->setLayout(frameLayout);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(frame);
    layout->addStretch(1);
    setContentLayout(layout);

    connect(m_ok, &QPushButton::clicked, this, &ScreenCreateHotkey::onOkBtnClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ScreenCreateHotkey::onCancelBtnClicked);
    connect(m_capture, &rvt::gui::widget::CreateHotkey::hotkeyValid, this, &ScreenCreateHotkey::onHotkeyValid);
    connect(m_capture, &rvt::gui::widget::CreateHotkey::hotkeyInvalid, this, &ScreenCreateHotkey::onHotkeyInvalid);
}

ScreenCreateHotkey::~ScreenCreateHotkey() = default;

void ScreenCreateHotkey::onOkBtnClicked()
{
    emit backClicked();
}

void ScreenCreateHotkey::onCancelBtnClicked()
{
    // Must come before backClicked(): when the page hides, hideEvent() calls saveHotkey(), which
    // would otherwise still find the capture.
    m_capture->clearHotkey();
    emit backClicked();
}

void ScreenCreateHotkey::onHotkeyValid()
{
    m_ok->setEnabled(true);
}

void ScreenCreateHotkey::onHotkeyInvalid()
{
    m_ok->setEnabled(false);
}

void ScreenCreateHotkey::showEvent(QShowEvent *event)
{
    m_capture->setCapturing(true);
    // Names HbNavigable directly, so any showEvent() of Screen in between is passed over.
    HbNavigable::showEvent(event);
}

void ScreenCreateHotkey::hideEvent(QHideEvent *event)
{
    // Runs on every hide, also when the page is left without OK or Cancel.
    m_capture->saveHotkey();
    HbNavigable::hideEvent(event);
}

} // namespace gui::widget
