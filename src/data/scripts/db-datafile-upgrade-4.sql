-- Enabled comes first, so the table is built anew.
ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Enabled INTEGER NOT NULL DEFAULT 0,
    OnStandby INTEGER NOT NULL DEFAULT 0,
    ServerConnection INTEGER NOT NULL DEFAULT 0,
    StateMachinesData TEXT NOT NULL DEFAULT '',
    DisplayStatusPanel INTEGER NOT NULL DEFAULT 0,
    SitStandConfigurationProgress INTEGER NOT NULL DEFAULT 0,
    SitStandConfigurationConnectedDesk INTEGER NOT NULL DEFAULT 0,
    SitStandTakingHelpDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandWarningHelpDisplayCount INTEGER NOT NULL DEFAULT 0,
    SitStandDeskAutoAdjustNoticeDisplay INTEGER NOT NULL DEFAULT 0
);

INSERT INTO CurrentState (
    Enabled,
    OnStandby,
    ServerConnection,
    StateMachinesData,
    DisplayStatusPanel,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    SitStandWarningHelpDisplayCount,
    SitStandDeskAutoAdjustNoticeDisplay
)
SELECT
    0,
    OnStandby,
    ServerConnection,
    StateMachinesData,
    DisplayStatusPanel,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    SitStandWarningHelpDisplayCount,
    SitStandDeskAutoAdjustNoticeDisplay
FROM CurrentStateTmp;

DROP TABLE CurrentStateTmp;
