// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The read-only values of "quillmaren.ini", read once; a missing file or key gives the
// built-in default, and three intervals are held to their range.
class HbConfiguration_
{
public:
    // The shared object, built and loaded on the first call. It has no path of its own, so it
    // reads the file that HbEnvironment_ names. Callers must not delete it.
    static HbConfiguration_ *instance();

    // With no path, load() asks the environment for it; tests pass their own file.
    explicit HbConfiguration_(const QString &filePath = QString());
    virtual ~HbConfiguration_();

    // The constructor already calls this. A second call reads the file again and replaces the
    // values in place; no signal tells holders of earlier copies.
    void load();

    // General
    QString appDisplayName() const { return m_appDisplayName; }
    // From 1 to 480, and 15 when the key is missing.
    int synchronizeInterval() const { return m_synchronizeInterval; }
    // From 1 to 60, and 5 when the key is missing.
    int surveysInterval() const { return m_surveysInterval; }
    bool useCustomTitleBar() const { return m_useCustomTitleBar; }
    // True unless the file turns it off, so a refused file leaves exit allowed.
    bool allowExit() const { return m_allowExit; }
    bool skipStartupChecks() const { return m_skipStartupChecks; }
    bool fullAnalysisEnabled() const { return m_fullAnalysisEnabled; }
    bool autoDeleteDataEnabled() const { return m_autoDeleteDataEnabled; }
    // From 1 to 60, and 10 when the key is missing. A value of 0 in the file becomes 1, so callers
    // do not get a zero timeout.
    int requestTimeout() const { return m_requestTimeout; }
    bool monitorOnly() const { return m_monitorOnly; }
    bool allowVirtualGadget() const { return m_allowVirtualGadget; }
    // Either empty or ending in a slash or backslash, so a name can be appended directly. Test for
    // empty before doing so.
    QString syncDirectoryURL() const { return m_syncDirectoryURL; }
    // The file's value, empty when not set. HbEnvironment_ reads a token from an environment
    // variable separately; this class does not combine the two.
    QString syncDirectoryToken() const { return m_syncDirectoryToken; }
    // The 16-byte HKDF salt of the gadget link ("GadgetKeySalt", 32 hex digits).
    QByteArray gadgetKeySalt() const { return m_gadgetKeySalt; }
    // Addresses of the deployment's support: none built in.
    QString supportEmail() const { return m_supportEmail; }
    // Empty when the key is missing, so test it before offering a link.
    QString helpSiteURL() const { return m_helpSiteURL; }

    // Components
    QString clientExecutable() const { return m_clientExecutable; }
    QString dovetrelExecutable() const { return m_dovetrelExecutable; }

    // SitStand
    bool connectedDesk() const { return m_connectedDesk; }
    // The unsigned values from here on have no range check. Negative or unreadable text gives 0,
    // so code that divides by one or starts a timer with it must handle 0.
    quint32 startPosition() const { return m_startPosition; }
    quint32 sittingDuration() const { return m_sittingDuration; }
    quint32 standingDuration() const { return m_standingDuration; }
    quint32 timerMode() const { return m_timerMode; }
    bool allowTimerMode() const { return m_allowTimerMode; }
    quint32 reminderLevel() const { return m_reminderLevel; }
    quint32 postpones() const { return m_postpones; }
    quint32 postponeDuration() const { return m_postponeDuration; }
    quint32 displayUnit() const { return m_displayUnit; }
    bool settingsLocked() const { return m_settingsLocked; }
    // The default of 6400 is 640 mm.
    quint32 deskBaseHeight() const { return m_deskBaseHeight; }         // tenths of a millimetre
    quint32 minimumDeskHeight() const { return m_minimumDeskHeight; }   // tenths of a millimetre
    // The default of 20000 is 2000 mm. It is not compared with the minimum, so the file can set
    // the two the wrong way round.
    quint32 maximumDeskHeight() const { return m_maximumDeskHeight; }   // tenths of a millimetre
    QString supportContact() const { return m_supportContact; }
    QString supportURL() const { return m_supportURL; }
    // Invalid when the key is missing or is not an ISO date; check isValid() before comparing.
    QDate monitorOnlyEndDate() const { return m_monitorOnlyEndDate; }
    bool forceConfiguration() const { return m_forceConfiguration; }
    bool allowDeskCalibration() const { return m_allowDeskCalibration; }
    quint32 deskAutoAdjust() const { return m_deskAutoAdjust; }
    bool allowDeskAutoAdjust() const { return m_allowDeskAutoAdjust; }
    quint32 deskAdjustDuration() const { return m_deskAdjustDuration; }
    quint32 reminderOverdue1Duration() const { return m_reminderOverdue1Duration; }
    quint32 reminderOverdue2Duration() const { return m_reminderOverdue2Duration; }
    quint32 reminderOverdue3Duration() const { return m_reminderOverdue3Duration; }
    quint32 reminderBounceInterval() const { return m_reminderBounceInterval; }
    bool alwaysIgnoreDeskError() const { return m_alwaysIgnoreDeskError; }

private:
    // Const, so repeated loads keep to the same choice of source.
    const QString m_filePath;   // empty: the environment's configuration file

    // Values; load() gives each its default when the file has none
    QString m_appDisplayName;
    // The braces zero the plain numbers and flags until load() runs within the constructor; a
    // finished object no longer shows these zeros. A new member needs a line in load() as well.
    int m_synchronizeInterval{};
    int m_surveysInterval{};
    bool m_useCustomTitleBar{};
    bool m_allowExit{};
    bool m_skipStartupChecks{};
    bool m_fullAnalysisEnabled{};
    bool m_autoDeleteDataEnabled{};
    int m_requestTimeout{};
    bool m_monitorOnly{};
    bool m_allowVirtualGadget{};
    QString m_supportEmail;
    QString m_helpSiteURL;
    QString m_clientExecutable;
    QString m_dovetrelExecutable;
    bool m_connectedDesk{};
    quint32 m_startPosition{};
    quint32 m_sittingDuration{};
    quint32 m_standingDuration{};
    quint32 m_timerMode{};
    bool m_allowTimerMode{};
    quint32 m_reminderLevel{};
    quint32 m_postpones{};
    quint32 m_postponeDuration{};
    quint32 m_displayUnit{};
    bool m_settingsLocked{};
    quint32 m_deskBaseHeight{};
    quint32 m_minimumDeskHeight{};
    quint32 m_maximumDeskHeight{};
    QString m_supportContact;
    QString m_supportURL;
    QDate m_monitorOnlyEndDate;
    bool m_forceConfiguration{};
    bool m_allowDeskCalibration{};
    quint32 m_deskAutoAdjust{};
    bool m_allowDeskAutoAdjust{};
    quint32 m_deskAdjustDuration{};
    quint32 m_reminderOverdue1Duration{};
    quint32 m_reminderOverdue2Duration{};
    quint32 m_reminderOverdue3Duration{};
    quint32 m_reminderBounceInterval{};
    bool m_alwaysIgnoreDeskError{};
    QString m_syncDirectoryURL;
    QString m_syncDirectoryToken;
    // Raw bytes, already decoded from the hexadecimal text.
    QByteArray m_gadgetKeySalt;
};
