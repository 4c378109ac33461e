// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"
#include "recorder/HbRecorderEvent.h"

#include <QMap>
#include <QVariantAnimation>

class HbDoubleProgressBar;
class HbLabelText;
class HbSignal;
class HbStateMachine;
class HbSvgButton;
QT_BEGIN_NAMESPACE
class QFrame;
QT_END_NAMESPACE

namespace gui::widget {
class Tips;
}

namespace gui::dialog {

// The base of the break dialogs: a 320 px wide pop-up with a progress area (icon, double
// progress bar, remaining time), tips, a content area for the subclass and an alert line.
// The breaks controller shows it in one of four looks, published to the style sheet as the
// dynamic property "state"; "alert" flashes it while the user keeps working during an
// insisting break. While insisting it takes the keyboard focus back after computer use.
class Break : public HbDialogPopup
{
    Q_OBJECT
public:
    Break(const QString &objectName, QWidget *parent);
    ~Break() override;

    // Looks
    virtual void showPrewarning();
    virtual void showWarning();
    virtual void showTaking();
    virtual void showInsisting();

    // The subclass's layout goes into "BreakContent".
    void setContentLayout(QLayout *layout) override;
    void adjustToScreen() override;

    bool isComputerUsed() const { return m_computerUsed; }

signals:
    void beepRequest();

public slots:
    // Every device event of the recorder.
    virtual void onComputerUse(const HbRecorderEventDevicePtr &event);
    void onTakeFocus();
    void onAlertAnimationFinished();
    void onAlertAnimationValueChanged(const QVariant &value);
    void onBeepRequested();

protected:
    void repolish();
    // The insisting look's place: the centre of the screen under the pointer, forced. Set
    // before a show, so that the window comes there rather than jumping there.
    void setInsistingPlacement();
    // Starts the alert from the beginning, or lets a running one run one more loop when
    // its current loop is past half-way.
    void startAlertAnimation();
    void updateProgress(int frontValue, int frontMaximum, int backValue, int backMaximum);
    void setTimerText(int seconds);
    void showTips();
    void refreshTips();
    void showProgress();
    void showTimer();
    void setProgressContentVisible(bool visible);
    void setAlertMessage(const QString &text);
    void setAlertMessageVisible(bool visible);
    void setProgressBackEnabled(bool enabled);
    void setContentMargins(int left, int top, int right, int bottom);
    void setIconStates(const QMap<int, QString> &states);
    void setIconAction(int actionId);
    void setAlertDuration(int msecs);
    void setAlertKeyValues(const QVariantAnimation::KeyValues &keyValues);
    // Every key value other than 1 becomes 1, and 1 becomes 0.
    void invertAlertKeyValues();
    void storeMouseButtons(int left, int right);
    // A button went down since the last stored mouse event.
    bool isNewPress(int left, int right) const;

    QWidget *m_content = nullptr;               // "BreakContent"
    QFrame *m_progressContent = nullptr;        // "ProgressContent"
    HbLabelText *m_timer = nullptr;             // "LabelTimer"
    HbDoubleProgressBar *m_progress = nullptr;  // "Progress"
    gui::widget::Tips *m_tips = nullptr;
    HbLabelText *m_alertMessage = nullptr;      // "LabelAlertMessage"
    HbSignal *m_focusTimer = nullptr;           // 2000 ms, from the first insisting look on
    bool m_computerUsed = false;                // device input since the focus was last taken
    QVariantAnimation *m_alertAnimation = nullptr;
    HbStateMachine *m_machine = nullptr;        // the machine shown, where the subclass sets it
    QMap<QString, int> m_lastMouseButtons;      // "left", "right": the last states seen while insisting
    int m_lastKeyState = 0;                     // the last key state seen while insisting
    HbSvgButton *m_icon = nullptr;              // "Icon"
};

} // namespace gui::dialog
