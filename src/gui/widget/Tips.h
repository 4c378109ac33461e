// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class HbLabelSubTitle;
class HbLabelText;

namespace gui::widget {

// One wellbeing tip at a time for the break dialogs: the heading of the tip's category and
// the tip, with the keys of a keyboard-shortcut tip in a label of their own. Each refresh
// draws a new tip from the categories enabled in the setting TIPS.
class Tips : public QFrame
{
    Q_OBJECT
public:
    explicit Tips(QWidget *parent);
    ~Tips() override;

    // Shows a new tip; with no category enabled the widget hides itself (it never shows
    // itself: the dialog does, before the first refresh).
    void refresh();
    // A random tip of an enabled category, or empty. Sets the heading to the category's
    // title and hides the shortcut label.
    QString pick();
    // Shows the text, its trailing key groups ("[Ctrl]+[V]", "[Alt],[F]") in the shortcut label.
    void showTip(const QString &text);

    QString title() const;
    QString tip() const;
    QString shortcut() const;
    bool isShortcutVisible() const;

private:
    HbLabelSubTitle *m_title = nullptr;
    HbLabelText *m_tip = nullptr;        // "LabelTip"
    HbLabelText *m_shortcut = nullptr;   // "LabelShortcut", shown for shortcut tips
};

} // namespace gui::widget
