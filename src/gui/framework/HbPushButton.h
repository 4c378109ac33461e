// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QPushButton>

class HbSignal;
QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

// A push button bound to an action id of the registry: it mirrors the action and triggers
// it on a click. After a click it stays disabled until its re-enable timer has run, so one
// action cannot be triggered twice by a quick double click.
class HbPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit HbPushButton(QWidget *parent = nullptr);
    HbPushButton(int actionId, int reenableDelay, QWidget *parent);
    HbPushButton(int actionId, int reenableDelay, int triggerDelay, QWidget *parent);
    ~HbPushButton() override;

    void setActionId(int id);
    int actionId() const { return m_actionId; }
    void setUseActionText(bool use);
    void setUseActionToolTip(bool use);
    void setHandCursor(bool handCursor) { m_handCursor = handCursor; }
    bool isReady() const { return m_ready; }

signals:
    void entered();
    void left();

public slots:
    void onActionChanged();
    void onClicked();
    void onSignalTimeout();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    HbSignal *m_reenableTimer = nullptr;   // ends the hold-back after a click
    int m_actionId = 0;                    // HbAction::Flag; 0: no action
    bool m_ready = true;                   // a click may trigger the action
    const int m_triggerDelay = 0;          // ms handed to the registry
    bool m_useActionText = true;
    bool m_useActionToolTip = false;
    bool m_handCursor = false;
    QPointer<QAction> m_listenedAction;    // whose changed() we are connected to
};
