// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QButtonGroup;
QT_END_NAMESPACE

namespace rvt::gui::widget {

namespace detail {
class RadioButtonOption;
}

// A question with exclusive answers, one under the other, each known by an id of the page's.
// An answer may carry a widget of its own beside its button (a combo box, say).
class RadioButtonOptions : public QWidget
{
    Q_OBJECT
public:
    explicit RadioButtonOptions(QWidget *parent = nullptr);
    ~RadioButtonOptions() override;

    // The extra widget, when given, moves into the answer. A second answer with a used id
    // is shown, but the id keeps naming the first.
    void addOption(unsigned id, const QString &text, QWidget *extra = nullptr);
    // The lowest id whose answer is checked; 0 when none is (so an answer with id 0 and no
    // answer read the same).
    unsigned currentOption() const;
    // Checks the answer with the id; an unknown id changes nothing.
    void setCurrentOption(unsigned id);

signals:
    void optionChanged(const unsigned id);

public slots:
    void onRadioOptionToggled(bool checked);

private:
    QButtonGroup *m_group = nullptr;
    QMap<unsigned, detail::RadioButtonOption *> m_options;
};

} // namespace rvt::gui::widget
