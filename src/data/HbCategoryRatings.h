// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreData.h"

// The wellbeing ratings the cloud service last sent: a score and a level per category.
// Kept in the one-row table CategoryRatings so they can be shown without a connection;
// HbDataStore_::loadCategoryRatings and saveCategoryRatings move them. Users change the
// fields directly.
class HbCategoryRatings : public HbDataStoreData
{
public:
    HbCategoryRatings();
    ~HbCategoryRatings() override;

    double computerUseScore = 0.0;   // ComputerUseScore
    int computerUseLevel = 0;        // ComputerUseLevel
    double breaksScore = 0.0;        // BreaksScore
    int breaksLevel = 0;             // BreaksLevel
    double sitStandScore = 0.0;      // SitStandScore
    int sitStandLevel = 0;           // SitStandLevel
    double wearablesScore = 0.0;     // WearablesScore
    int wearablesLevel = 0;          // WearablesLevel
    double overallScore = 0.0;       // OverallScore; -1 when the server sent no overall rating
    int overallLevel = 0;            // OverallLevel; 501 (best) to 505 (worst), 0 for none
};
