// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace dv {
class FeatureUpdates;
}
namespace gui::dialog {
class FeatureUpdates;
}

namespace gui {

// Offers the what's-new tour after an update, at most once per run, and records whether the
// user postponed it (offered again at the next start) or cancelled it.
class FeatureUpdatesController_ : public QObject
{
    Q_OBJECT
public:
    static FeatureUpdatesController_ *instance();
    ~FeatureUpdatesController_() override;

    void initializeActions();

    // The tour offered in this run, if any.
    dialog::FeatureUpdates *dialog() const;

public slots:
    void onNewVersionDetected();
    void onActionFeatureUpdatesPostponed();
    void onActionFeatureUpdatesCancelled();

private:
    FeatureUpdatesController_();

    std::unique_ptr<dv::FeatureUpdates> m_table;      // the pages of the latest offer
    QPointer<dialog::FeatureUpdates> m_dialog;         // once made, the run's offer is used up
    bool m_offered = false;
};

} // namespace gui
