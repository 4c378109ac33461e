// SPDX-License-Identifier: MIT
#pragma once

#include "data/settings/HbSetting.h"

#include <QJsonObject>
#include <QString>

#include <functional>

// What the servers' settings sections and ratings change in the data store. Both protocols
// send the same sections; where they differ (row order, messages, what counts as a change)
// the protocol says which way to go. Each operation takes the object the server answered
// with and logs under the caller's category.
class HbDownloadedSettings
{
public:
    enum class Protocol { Cloud, Legacy };

    // Whether a server at the address answers; the default probes the way the protocol does.
    using Probe = std::function<bool(const QString &address)>;
    static Probe probeFor(Protocol protocol);

    // Configuration rows in the protocol's order. Returns the address switched to (stored,
    // access token emptied, and for the cloud the refresh token too), empty when there was
    // no switch. The legacy protocol applies no row after a switch.
    static QString applyConfiguration(const QJsonObject &data, Protocol protocol, const QString &category,
                                      const Probe &probe);
    // The switch target of a "SynchronizeUrl" value: with its trailing "/", and only an https
    // address with a host; empty otherwise.
    static QString switchAddress(const QString &value);

    // Module settings read whole. Returns the new attribute set. The legacy protocol also
    // drops the data uploads the set no longer allows from options (HbSyncModule bits).
    static int applyModules(const QJsonObject &data, Protocol protocol, int *options = nullptr);

    // The sixteen preference keys, each replacing that setting's metadata when present.
    static void applyPreferences(const QJsonObject &data);
    // Replaces a setting's metadata by the fields of the member's object; nothing when absent.
    static void applyMetadata(const QJsonObject &data, HbSetting::Flag id, const QString &member);

    // Presets: true when they were stored.
    static bool applyBreakPresets(const QJsonObject &data, Protocol protocol, const QString &category);
    static bool applySitStandPresets(const QJsonObject &data, Protocol protocol, const QString &category);

    // The sections' hashes and reasons (cloud only).
    static void applyHashes(const QJsonObject &data);

    // The category ratings. previousRating gets the overall level held before the answer
    // (before the ratings are saved); ratingsUpdate the status afterwards: 0 first overall
    // rating, 1 higher score, 2 same or lower.
    static void applyCategoryRatings(const QJsonObject &data, Protocol protocol,
                                     const std::function<void(int previousRating)> &previousRating,
                                     const std::function<void(int status)> &ratingsUpdate);
};
