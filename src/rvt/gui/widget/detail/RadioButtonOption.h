// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QRadioButton;
QT_END_NAMESPACE

namespace rvt::gui::widget::detail {

// One answer of RadioButtonOptions: its radio button and, when given, a widget that belongs
// to the answer, stretched beside it.
class RadioButtonOption : public QWidget
{
    Q_OBJECT
public:
    RadioButtonOption(const QString &text, QWidget *extra, QWidget *parent);
    ~RadioButtonOption() override;

    QRadioButton *button() const { return m_button; }

private:
    QRadioButton *m_button = nullptr;
};

} // namespace rvt::gui::widget::detail
