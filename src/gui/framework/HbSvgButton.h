// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class HbSignal;
QT_BEGIN_NAMESPACE
class QSvgWidget;
QT_END_NAMESPACE

// A picture button: one SVG file per state (HbSvgButtonState) in up to two state sets
// (HbSvgButtonStateSetId). Bound to an action id, a left click triggers the action and the
// action's visibility, enabled state and tips drive the button.
class HbSvgButton : public QFrame
{
    Q_OBJECT
public:
    using StatePictures = QMap<int, QString>;   // state -> SVG file; empty means none

    explicit HbSvgButton(QWidget *parent = nullptr);
    HbSvgButton(int actionId, QWidget *parent, const QString &objectName, int triggerDelay = 0);
    ~HbSvgButton() override;

    // Pictures
    void setStateSet(int setId, const StatePictures &pictures);
    void setDefaultStateSet(const StatePictures &pictures);
    void setCheckedStateSet(const StatePictures &pictures);
    void setCurrentStateSet(int setId);
    int currentStateSet() const { return m_currentStateSet; }
    StatePictures stateSet(int setId) const { return m_stateSets.value(setId); }
    void setMargin(int margin);

    // State
    void setState(int state);
    void setLockedState(int state);
    void setLocked(bool locked);
    int state() const { return m_state; }
    bool isLocked() const { return m_locked; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setHandCursor(bool handCursor) { m_handCursor = handCursor; }
    int actionId() const { return m_actionId; }
    // Binds the button to another action (0: none).
    void setAction(int actionId);

signals:
    void pressed();
    void released();
    void clicked();

public slots:
    void onActionChanged();
    void onReset();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void bindAction(int actionId);
    bool isResponsive() const;
    void showState();

    QSvgWidget *m_view = nullptr;               // the picture
    HbSignal *m_resetTimer = nullptr;           // SUCCESS and FAIL fall back to DEFAULT
    int m_actionId = 0;                         // 0: not bound
    const int m_triggerDelay = 0;               // ms handed to the registry on a click
    QMap<int, StatePictures> m_stateSets;       // set id -> pictures
    int m_currentStateSet = 0;                  // HbSvgButtonStateSetId::DEFAULT
    int m_state = 0;                            // HbSvgButtonState::DEFAULT
    bool m_handCursor = true;                   // pointing hand while hovered
    bool m_checked = false;
    bool m_locked = false;                      // setState() ignored while set
};
