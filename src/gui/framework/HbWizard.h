// SPDX-License-Identifier: MIT
#pragma once

#include <QWizard>

// The base of the client's wizards: one wizard style of our own and one fixed window size
// for all of them.
class HbWizard : public QWizard
{
    Q_OBJECT
public:
    explicit HbWizard(QWidget *parent = nullptr);
    ~HbWizard() override;
};
