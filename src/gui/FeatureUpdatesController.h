// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace gui {

// Offers the what's-new tour after an update.
// NOTE: stand-in until the feature-updates controller is built: it registers its two
// actions; an offer and the commands only log.
class FeatureUpdatesController_ : public QObject
{
    Q_OBJECT
public:
    static FeatureUpdatesController_ *instance();

    void initializeActions();

public slots:
    void onNewVersionDetected();
    void onActionFeatureUpdatesPostponed();
    void onActionFeatureUpdatesCancelled();

private:
    FeatureUpdatesController_();
};

} // namespace gui
