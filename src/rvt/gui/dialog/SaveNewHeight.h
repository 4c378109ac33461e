// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"

class HbLabelSubTitle;
class HbSvgWidget;

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace rvt::gui::dialog {

// The desk offers to store its current height as the sitting or the standing height.
class SaveNewHeight : public HbDialogPopup
{
    Q_OBJECT
public:
    explicit SaveNewHeight(bool standing);
    ~SaveNewHeight() override;

    void showQuestion(bool standing);
    bool isStanding() const { return m_standing; }

    // Parts, for tests and the gallery
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }
    HbLabelSubTitle *label() const { return m_label; }
    HbSvgWidget *picture() const { return m_picture; }

public slots:
    void onSaveHeight();
    void onClose();
    void onButtonCloseClicked();

private:
    void setQuestion(bool standing);
    void lockAnswers();

    bool m_standing = false;
    HbSvgWidget *m_picture = nullptr;
    HbLabelSubTitle *m_label = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};

} // namespace rvt::gui::dialog
