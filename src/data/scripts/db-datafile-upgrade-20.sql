CREATE TABLE CategoryRatings (
    ComputerUseScore REAL NOT NULL,
    ComputerUseLevel INTEGER NOT NULL,
    BreaksScore REAL NOT NULL,
    BreaksLevel INTEGER NOT NULL,
    SitStandScore REAL NOT NULL,
    SitStandLevel INTEGER NOT NULL,
    WearablesScore REAL NOT NULL,
    WearablesLevel INTEGER NOT NULL,
    OverallScore REAL NOT NULL,
    OverallLevel INTEGER NOT NULL
);

INSERT INTO CategoryRatings (
    ComputerUseScore,
    ComputerUseLevel,
    BreaksScore,
    BreaksLevel,
    SitStandScore,
    SitStandLevel,
    WearablesScore,
    WearablesLevel,
    OverallScore,
    OverallLevel
)
VALUES (0, 0, 0, 0, 0, 0, 0, 0, -1, 0);

ALTER TABLE SitStandSettings RENAME TO SitStandSettingsTmp;

CREATE TABLE SitStandSettings (
    Enabled INTEGER NOT NULL DEFAULT 0,
    ConnectedDesk INTEGER NOT NULL DEFAULT 0,
    DeskAutoAdjust INTEGER NOT NULL DEFAULT 1,
    DisplayDeskHeight INTEGER NOT NULL DEFAULT 0,
    SittingDuration INTEGER NOT NULL DEFAULT 30,
    StandingDuration INTEGER NOT NULL DEFAULT 30,
    TimerMode INTEGER NOT NULL DEFAULT 1,
    ReminderLevel INTEGER NOT NULL DEFAULT 1,
    SittingPosition INTEGER NOT NULL DEFAULT 0,
    StandingPosition INTEGER NOT NULL DEFAULT 0,
    StartPosition INTEGER NOT NULL DEFAULT 0,
    SittingPositionDisplay INTEGER NOT NULL DEFAULT 0,
    StandingPositionDisplay INTEGER NOT NULL DEFAULT 0,
    Postpones INTEGER NOT NULL DEFAULT 3,
    PostponeDuration INTEGER NOT NULL DEFAULT 5,
    DisplayUnit INTEGER NOT NULL DEFAULT 1,
    DeskBaseHeight INTEGER NOT NULL DEFAULT 0,
    UserWeight INTEGER NOT NULL DEFAULT 75,
    AlwaysIgnoreDeskError INTEGER NOT NULL DEFAULT 0,
    HotkeyEnabled INTEGER NOT NULL DEFAULT 0,
    Hotkey TEXT NOT NULL DEFAULT '',
    Language INTEGER NOT NULL DEFAULT 0
);

INSERT INTO SitStandSettings (
    Enabled,
    ConnectedDesk,
    DeskAutoAdjust,
    DisplayDeskHeight,
    SittingDuration,
    StandingDuration,
    TimerMode,
    ReminderLevel,
    SittingPosition,
    StandingPosition,
    StartPosition,
    SittingPositionDisplay,
    StandingPositionDisplay,
    Postpones,
    PostponeDuration,
    DisplayUnit,
    DeskBaseHeight,
    UserWeight,
    AlwaysIgnoreDeskError,
    HotkeyEnabled,
    Hotkey,
    Language
)
SELECT
    Enabled,
    ConnectedDesk,
    DeskAutoAdjust,
    DisplayDeskHeight,
    SittingDuration,
    StandingDuration,
    TimerMode,
    ReminderLevel,
    SittingPosition,
    StandingPosition,
    StartPosition,
    SittingPositionDisplay,
    StandingPositionDisplay,
    Postpones,
    PostponeDuration,
    DisplayUnit,
    DeskBaseHeight,
    UserWeight,
    AlwaysIgnoreDeskError,
    HotkeyEnabled,
    Hotkey,
    Language
FROM SitStandSettingsTmp;

DROP TABLE SitStandSettingsTmp;

ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Enabled INTEGER NOT NULL DEFAULT 0,
    ModuleAttributes INTEGER NOT NULL DEFAULT 0,
    BreakAlertsEnabled INTEGER NOT NULL DEFAULT 0,
    LogoutEnabled INTEGER NOT NULL DEFAULT 1,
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
    Theme INTEGER NOT NULL DEFAULT 1,
    ConfigurationHash TEXT NOT NULL DEFAULT '',
    ServerURL TEXT NOT NULL DEFAULT '',
    ConfigurationSettingsURL TEXT NOT NULL DEFAULT '',
    BreaksSettingsURL TEXT NOT NULL DEFAULT '',
    SitStandSettingsURL TEXT NOT NULL DEFAULT '',
    UpdateURL TEXT NOT NULL DEFAULT ''
);

INSERT INTO CurrentState (
    Enabled,
    ModuleAttributes,
    BreakAlertsEnabled,
    LogoutEnabled,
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
    Theme,
    ConfigurationHash,
    ServerURL,
    ConfigurationSettingsURL,
    BreaksSettingsURL,
    SitStandSettingsURL,
    UpdateURL
)
SELECT
    Enabled,
    63,
    BreakAlertsEnabled,
    LogoutEnabled,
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
    Theme,
    ConfigurationHash,
    ServerURL,
    ConfigurationSettingsURL,
    BreaksSettingsURL,
    SitStandSettingsURL,
    UpdateURL
FROM CurrentStateTmp;

DROP TABLE CurrentStateTmp;
