// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
QT_END_NAMESPACE

// The row of buttons at the bottom of a dialog: widgets added to it line up at the right
// end in the order added.
class HbButtonBox : public QFrame
{
    Q_OBJECT
public:
    explicit HbButtonBox(QWidget *parent = nullptr);
    ~HbButtonBox() override;

    void addWidget(QWidget *widget);
    void setSpacing(int spacing);
    // The widgets added, in order, less those deleted since.
    QList<QWidget *> widgets() const;

private:
    QHBoxLayout *m_layout = nullptr;
    QList<QPointer<QWidget>> m_widgets;   // in the order added
};
