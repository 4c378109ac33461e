CREATE TABLE GadgetInformation (
    Id TEXT NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Id)
);

ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Enabled INTEGER NOT NULL DEFAULT 0,
    BreaksEnabled INTEGER NOT NULL DEFAULT 0,
    BreakAlertsEnabled INTEGER NOT NULL DEFAULT 0,
    ServerConnection INTEGER NOT NULL DEFAULT 0,
    StateMachinesData TEXT NOT NULL DEFAULT '',
    SurveysData TEXT NOT NULL DEFAULT '',
    DisplayStatusPanel INTEGER NOT NULL DEFAULT 1,
    SitStandConfigurationProgress INTEGER NOT NULL DEFAULT 0,
    SitStandConfigurationConnectedDesk INTEGER NOT NULL DEFAULT 0,
    SitStandTakingHelpDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandWarningHelpDisplayCount INTEGER NOT NULL DEFAULT 0,
    SitStandDeskAutoAdjustNoticeDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandStatisticsDaysToDisplay INTEGER NOT NULL DEFAULT 0,
    Port INTEGER NOT NULL DEFAULT 11223,
    Language INTEGER NOT NULL,
    Theme INTEGER NOT NULL DEFAULT 1
);

INSERT INTO CurrentState (
    Enabled,
    BreaksEnabled,
    BreakAlertsEnabled,
    ServerConnection,
    StateMachinesData,
    SurveysData,
    DisplayStatusPanel,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    SitStandWarningHelpDisplayCount,
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language,
    Theme
)
SELECT
    Enabled,
    BreaksEnabled,
    BreakAlertsEnabled,
    ServerConnection,
    StateMachinesData,
    '',
    1,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    SitStandWarningHelpDisplayCount,
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language,
    Theme
FROM CurrentStateTmp;

DROP TABLE CurrentStateTmp;

UPDATE CurrentUserSettings SET StatusPanelDisplayOptions = 881;

ALTER TABLE CurrentUserSettings ADD COLUMN FollowSystemTheme INTEGER NOT NULL DEFAULT 1;
