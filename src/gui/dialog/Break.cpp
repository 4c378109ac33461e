// SPDX-License-Identifier: MIT
#include "gui/dialog/Break.h"

#include "core/HbDuration.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/Tips.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderEventType.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Builds the shared frame of a break pop-up and switches its look by writing dynamic properties
// that the style sheet reads. A look stores its "state", repolishes and then shows the window, so
// the first paint already has the new style. Recorder events set m_computerUsed, and the repeating
// focus timer consumes that flag to bring an insisting window back to the front. The alert
// animation writes "alert" in the same way, repolishing on each change of value. Subclasses supply
// the content layout, switch on the optional parts and compare mouse states before storing them.
const QString kCategory = QStringLiteral("gui.dialog.Break");
const QString kLeft = QStringLiteral("left");
const QString kRight = QStringLiteral("right");
constexpr int kWidth = 320;
constexpr int kFocusInterval = 2000;

// Qt doesn't re-evaluate style sheet rules when a dynamic property changes, so the widget is taken
// out of its style and put back.
void polish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
} // namespace

Break::Break(const QString &objectName, QWidget *parent)
    : HbDialogPopup(objectName, true, parent)
{
    setProperty("alert", false);
    m_lastMouseButtons.insert(kLeft, 0);
    m_lastMouseButtons.insert(kRight, 0);
    setFixedWidth(kWidth);
    setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::NEAREST_EDGE);

    m_content = HbWidgetFactory::createWidget(QStringLiteral("BreakContent"), this);
    m_progressContent = HbWidgetFactory::createFrame(QStringLiteral("ProgressContent"), this);
    m_timer = HbWidgetFactory::createLabelText(QStringLiteral("LabelTimer"), QString(), m_progressContent);
    m_timer->setTextFormat(Qt::PlainText);
    m_timer->hide();
    m_icon = HbWidgetFactory::createSvgButton(QStringLiteral("Icon"), m_progressContent);
    m_progress = HbWidgetFactory::createDoubleProgressBar(QStringLiteral("Progress"), m_progressContent);
    m_progress->hide();
    m_tips = new gui::widget::Tips(this);
    m_tips->hide();
    m_alertMessage = HbWidgetFactory::createLabelText(QStringLiteral("LabelAlertMessage"), QString(), this);
    m_alertMessage->setTextFormat(Qt::PlainText);
    m_alertMessage->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_alertMessage->setWordWrap(true);
    m_alertMessage->hide();

    m_focusTimer = new HbSignal(this);
    m_focusTimer->setSingleShot(false);
    m_focusTimer->setInterval(kFocusInterval);
    m_focusTimer->connectTimeout(this, SLOT(onTakeFocus()));
    HbRecorder_::connectEventDeviceEvent(this, &Break::onComputerUse);
    // Nothing here emits beepRequest; a subclass emits it to get the sound.
    connect(this, &Break::beepRequest, this, &Break::onBeepRequested);

    QHBoxLayout *progressRow = HbWidgetFactory::createHBoxLayoutMargins(20, 0, 20, 0);
    progressRow->addWidget(m_icon);
    progressRow->addSpacing(8);
    progressRow->addWidget(m_progress);
    progressRow->addWidget(m_timer);
    m_progressContent->setLayout(progressRow);
    m_tips->setContentsMargins(20, 0, 20, 0);

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    // The stretch factors give spare height to the tips and the content, while the progress row
    // and the alert line keep their own height.
    column->addWidget(m_progressContent, 0);
    column->addWidget(m_tips, 1);
    column->addWidget(m_content, 1);
    column->addWidget(m_alertMessage, 0);
    // The qualified call puts the column into the dialog itself. Break's own override would put it
    // into m_content, which is one of the column's items.
    HbDialogPopup::setContentLayout(column);
    setTitleBarVisible(true);

    m_alertAnimation = new QVariantAnimation(this);
    m_alertAnimation->setLoopCount(1);
    m_alertAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_alertAnimation, &QVariantAnimation::finished, this, &Break::onAlertAnimationFinished);
    connect(m_alertAnimation, &QVariantAnimation::valueChanged, this, &Break::onAlertAnimationValueChanged);
}

Break::~Break() = default;

// Looks

void Break::showPrewarning()
{
    HB_TRACE(kCategory, QStringLiteral("Break::showPrewarning ()"));
    setProperty("state", QStringLiteral("prewarning"));
    repolish();
    show();
    raise();
}

void Break::showWarning()
{
    HB_TRACE(kCategory, QStringLiteral("Break::showWarning ()"));
    setProperty("state", QStringLiteral("warning"));
    repolish();
    // Shown and raised without activateWindow(), unlike the taking and insisting looks, so a
    // warning doesn't ask for the keyboard focus.
    show();
    raise();
}

void Break::showTaking()
{
    HB_TRACE(kCategory, QStringLiteral("Break::showTaking ()"));
    setProperty("state", QStringLiteral("taking"));
    // Clears a flash that may still be on from an earlier alert.
    setProperty("alert", false);
    repolish();
    show();
    raise();
    activateWindow();
}

void Break::showInsisting()
{
    HB_TRACE(kCategory, QStringLiteral("Break::showInsisting ()"));
    // Must come before show(), because it decides where the window appears.
    setInsistingPlacement();
    setProperty("state", QStringLiteral("insisting"));
    setProperty("alert", false);
    repolish();
    show();
    raise();
    activateWindow();
    // A repeated call leaves a running timer alone, so its interval isn't started afresh. The
    // timer is not stopped here when the look changes; onTakeFocus() decides at each tick whether
    // to act.
    if (!m_focusTimer->isActive())
        m_focusTimer->start();
}

void Break::setInsistingPlacement()
{
    setScreenPolicy(HbDialogScreenPolicy::CURRENT);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    // Replaces the NEAREST_EDGE policy from the constructor and stays in force for later looks of
    // the same dialog.
    setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES);
}

// Call it once for each dialog: QWidget::setLayout() refuses a second layout while the first is
// still installed.
void Break::setContentLayout(QLayout *layout)
{
    m_content->setLayout(layout);
}

void Break::adjustToScreen()
{
    requestAdjustSize();
}

// Computer use, focus and the alert

void Break::onComputerUse(const HbRecorderEventDevicePtr &event)
{
    Q_UNUSED(event)
    m_computerUsed = true;
}

void Break::onTakeFocus()
{
    // Returns without clearing m_computerUsed, so input made during TAKING still counts at the
    // first tick after that state ends.
    if (state::SitStandMachine_::instance()->currentStateId() == HbSitStandState::TAKING)
        return;
    if (!m_computerUsed)
        return;
    HB_TRACE(kCategory, QStringLiteral("Break::onTakeFocus ()"));
    raise();
    scheduleSizeAndPositionCorrection();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    // Cleared only after the focus was requested, so the next ticks do nothing until a new device
    // event arrives.
    m_computerUsed = false;
}

void Break::startAlertAnimation()
{
    if (m_alertAnimation->state() != QAbstractAnimation::Running) {
        m_alertAnimation->start();
        repolish();
    } else if (m_alertAnimation->currentLoopTime() > m_alertAnimation->duration() / 2) {
        // currentLoop() counts from 0, so adding 2 means the current loop plus one more. With a
        // duration of 1000 ms, a call at 600 ms of loop 0 sets the count to 2, and another call in
        // that loop sets 2 again. A call at 400 ms changes nothing.
        m_alertAnimation->setLoopCount(m_alertAnimation->currentLoop() + 2);
    }
}

void Break::onAlertAnimationFinished()
{
    // Undoes any extension by startAlertAnimation(); otherwise the next alert would run the longer
    // count from its start.
    m_alertAnimation->setLoopCount(1);
    repolish();
}

void Break::onAlertAnimationValueChanged(const QVariant &value)
{
    setProperty("alert", value.toBool());
    repolish();
}

void Break::onBeepRequested()
{
    HbSoundManager_::instance()->playEffect(HbSoundEffect::RESTBREAK_INSIST_ACTIVITY);
}

// For the subclasses

void Break::repolish()
{
    polish(this);
    repolishFrames();
    // Polishing the dialog doesn't restyle its children, so those listed are polished one by one.
    // A further child whose rules depend on "state" or "alert" has to be added here.
    for (QWidget *widget : {m_content, static_cast<QWidget *>(m_progress), static_cast<QWidget *>(m_progressContent),
                            static_cast<QWidget *>(m_timer), static_cast<QWidget *>(m_tips)})
        polish(widget);
}

void Break::updateProgress(int frontValue, int frontMaximum, int backValue, int backMaximum)
{
    m_progress->setRange(0, frontMaximum);
    m_progress->setValue(frontValue);
    m_progress->setBackRange(0, backMaximum);
    m_progress->setBackValue(backValue);
    m_progress->update();
    // This "alert" belongs to the timer label alone and is separate from the dialog's. A front
    // value of 0 turns it on and 1 turns it off again, so only the label needs polishing.
    m_timer->setProperty("alert", frontValue == 0);
    polish(m_timer);
}

void Break::setTimerText(int seconds)
{
    m_timer->setText(formatDuration(seconds));
}

void Break::showTips()
{
    m_tips->show();
    m_tips->refresh();
}

void Break::refreshTips()
{
    m_tips->refresh();
}

void Break::showProgress()
{
    m_progress->show();
}

void Break::showTimer()
{
    m_timer->show();
}

// Covers the icon, bar and time together. With false, a timer enabled by showTimer() stays unseen
// until the area is made visible again.
void Break::setProgressContentVisible(bool visible)
{
    m_progressContent->setVisible(visible);
}

void Break::setAlertMessage(const QString &text)
{
    m_alertMessage->setText(text);
}

void Break::setAlertMessageVisible(bool visible)
{
    m_alertMessage->setVisible(visible);
}

void Break::setProgressBackEnabled(bool enabled)
{
    m_progress->setBackEnabled(enabled);
}

// Applies to the progress row and the tips only; the subclass's content and the alert line keep
// their margins.
void Break::setContentMargins(int left, int top, int right, int bottom)
{
    m_progressContent->layout()->setContentsMargins(left, top, right, bottom);
    m_tips->setContentsMargins(left, top, right, bottom);
}

void Break::setIconStates(const QMap<int, QString> &states)
{
    m_icon->setDefaultStateSet(states);
}

void Break::setIconAction(int actionId)
{
    m_icon->setAction(actionId);
    // An id of 0 or less is still passed on as the action, but leaves the icon without the hand
    // cursor.
    m_icon->setHandCursor(actionId > 0);
}

void Break::setAlertDuration(int msecs)
{
    m_alertAnimation->setDuration(msecs);
}

void Break::setAlertKeyValues(const QVariantAnimation::KeyValues &keyValues)
{
    m_alertAnimation->setKeyValues(keyValues);
}

void Break::invertAlertKeyValues()
{
    // keyValues() returns a copy, so the changed list has to be set again. Values 0, 1, 5 become
    // 1, 0, 1, and a second call gives 0, 1, 0, so only lists of 0 and 1 are restored by inverting
    // twice.
    QVariantAnimation::KeyValues keyValues = m_alertAnimation->keyValues();
    for (auto &keyValue : keyValues)
        keyValue.second = keyValue.second.toInt() != 1 ? 1 : 0;
    m_alertAnimation->setKeyValues(keyValues);
}

// Call it before storeMouseButtons(), since a state compared with itself is never a new press. A
// button already held doesn't count, but pressing the other one meanwhile does.
bool Break::isNewPress(int left, int right) const
{
    const int lastLeft = m_lastMouseButtons.value(kLeft);
    const int lastRight = m_lastMouseButtons.value(kRight);
    return (lastLeft == HbRecorderEventButtonState::UP && left != lastLeft)
           || (lastRight == HbRecorderEventButtonState::UP && right != HbRecorderEventButtonState::UP);
}

void Break::storeMouseButtons(int left, int right)
{
    m_lastMouseButtons.insert(kLeft, left);
    m_lastMouseButtons.insert(kRight, right);
}

} // namespace gui::dialog
