// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace gui::dialog {

// The survey dialog.
// NOTE: stand-in until the surveys are built: an empty window that logs its survey id.
class Survey : public QWidget
{
    Q_OBJECT
public:
    Survey(const QString &surveyId, QWidget *parent);
};

} // namespace gui::dialog
