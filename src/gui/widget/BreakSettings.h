// SPDX-License-Identifier: MIT
#pragma once

#include "data/presets/HbPresets.h"

#include <QFrame>
#include <QList>

class HbLabelRich;
class HbLabelTextValue;
class HbPushButton;
class HbSignal;
class HbSvgWidget;

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
QT_END_NAMESPACE

namespace gui::widget {

// What the chosen frequency and enforcement presets mean, row by row, with the controls for
// break settings kept on the organisation's web interface: Edit opens that page, Refresh
// fetches the changes, and a small status area follows the synchronisation.
class BreakSettings : public QFrame
{
    Q_OBJECT
public:
    explicit BreakSettings(QWidget *parent = nullptr);
    ~BreakSettings() override;

    // The presets read from BREAK_PRESETS; copies share the preset lists.
    const HbPresets &presets() const { return m_presets; }
    void reloadPresets();
    void showPresets(int frequency, int enforcement);

    // The text of an HbBreakEnforcement level in the user's language; empty for a level
    // outside the known ones.
    static QString enforcementText(int level);

public slots:
    void onEditClicked();
    void onRefreshClicked();
    void onSynchronizeStart();
    void onSynchronizeComplete();
    void onStatusReset();

private:
    void applyEditState();
    void showBreak(int firstRow, bool enabled, int interval, int duration, int enforcement);
    void showLimit(int firstRow, bool enabled, int interval, int enforcement);

    HbPresets m_presets;
    QList<HbLabelTextValue *> m_rows;      // the ten rows, top to bottom
    QPushButton *m_editButton = nullptr;   // "EditButton"
    HbPushButton *m_refreshButton = nullptr;   // "RefreshButton"
    QWidget *m_status = nullptr;           // "Status": image and label
    HbSvgWidget *m_image = nullptr;        // information, busy, tick or cross
    QLabel *m_statusLabel = nullptr;
    HbLabelRich *m_missingLink = nullptr;  // "BreakSettingsLabelMissingBreaksURL"
    HbSignal *m_resetTimer = nullptr;      // the tick or cross stays this long
};

} // namespace gui::widget
