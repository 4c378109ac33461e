// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace rvt::gui::widget {

class ChangeDeskPosition;

// For a desk the user moves by hand: a stand and a sit button, one above the other, to say
// which posture was just taken. After a click both stay disabled, the clicked one showing
// its success animation.
class ManualChangeDeskPosition : public QWidget
{
    Q_OBJECT
public:
    explicit ManualChangeDeskPosition(QWidget *parent = nullptr);
    ~ManualChangeDeskPosition() override;

    // The user stands and is asked to sit: the sit button flashes.
    void setStanding();
    // The user sits and is asked to stand: the stand button flashes.
    void setSitting();

    ChangeDeskPosition *standButton() const { return m_stand; }
    ChangeDeskPosition *sitButton() const { return m_sit; }

signals:
    void buttonStandClicked();
    void buttonSitClicked();

public slots:
    void onButtonStandClicked();
    void onButtonSitClicked();

private:
    ChangeDeskPosition *m_stand = nullptr;
    ChangeDeskPosition *m_sit = nullptr;
};

} // namespace rvt::gui::widget
