CREATE TABLE WidgetGeometry (
    Name TEXT NOT NULL DEFAULT '',
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Name)
);

CREATE INDEX Index_WidgetGeometry_Name ON WidgetGeometry (Name ASC);

-- OnStandby goes, and the break switches arrive.
ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Enabled INTEGER NOT NULL DEFAULT 0,
    BreaksEnabled INTEGER NOT NULL DEFAULT 0,
    BreakAlertsEnabled INTEGER NOT NULL DEFAULT 0,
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
    BreaksEnabled,
    BreakAlertsEnabled,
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
    'Enabled',
    1,
    1,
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
