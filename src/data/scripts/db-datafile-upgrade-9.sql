CREATE TABLE ComputerUseApplications (
    Id INTEGER NOT NULL,
    Name TEXT NOT NULL,
    Description TEXT NOT NULL,
    PRIMARY KEY (Id)
);

INSERT INTO ComputerUseApplications (Id, Name, Description) VALUES (1, '', '');

CREATE TABLE ComputerUse (
    DateStart TEXT NOT NULL,
    DateStop TEXT NOT NULL,
    DeskPosition INTEGER NOT NULL,
    ApplicationId INTEGER NOT NULL,
    PRIMARY KEY (DateStart, DateStop),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);

-- The old table had no key: of equal periods the first one written stays.
INSERT INTO ComputerUse (DateStart, DateStop, DeskPosition, ApplicationId)
SELECT DateStart, DateStop, DeskPosition, 1
FROM SitStandComputerUse
WHERE rowid IN (SELECT MIN(rowid) FROM SitStandComputerUse GROUP BY DateStart, DateStop);

DROP INDEX Index_SitStandComputerUse_DateStartDateStop;

DROP TABLE SitStandComputerUse;

-- One change per timestamp and setting: the one written first.
DELETE FROM SitStandSettingChanges
WHERE rowid NOT IN (SELECT MIN(rowid) FROM SitStandSettingChanges GROUP BY Timestamp, Setting);

CREATE TABLE SettingChanges (
    Timestamp TEXT NOT NULL,
    Setting INTEGER NOT NULL,
    OldValue INTEGER NOT NULL,
    NewValue INTEGER NOT NULL,
    PRIMARY KEY (Timestamp, Setting)
);

INSERT INTO SettingChanges (Timestamp, Setting, OldValue, NewValue)
SELECT Timestamp, Setting, OldValue, NewValue FROM SitStandSettingChanges;

DROP INDEX Index_SitStandSettingsChanges_Timestamp;

DROP TABLE SitStandSettingChanges;

CREATE TABLE DeskUse (
    Timestamp TEXT NOT NULL,
    EventType INTEGER NOT NULL,
    Controller INTEGER NOT NULL,
    Method INTEGER NOT NULL,
    Position INTEGER NOT NULL,
    PositionHeight INTEGER NOT NULL,
    PRIMARY KEY (Timestamp, EventType)
);

-- The old table had no key: of equal events the first one written stays.
INSERT INTO DeskUse (Timestamp, EventType, Controller, Method, Position, PositionHeight)
SELECT Timestamp, EventType, Controller, Method, Position, PositionHeight
FROM SitStandDeskUse
WHERE rowid IN (SELECT MIN(rowid) FROM SitStandDeskUse GROUP BY Timestamp, EventType);

DROP INDEX Index_SitStandDeskUse_Timestamp;

DROP TABLE SitStandDeskUse;

-- The remaining tables are built anew with their rows, and two defaults change.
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
    SitStandDeskAutoAdjustNoticeDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandStatisticsDaysToDisplay INTEGER NOT NULL DEFAULT 0,
    Port INTEGER NOT NULL DEFAULT 11223,
    Language INTEGER NOT NULL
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
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language
)
SELECT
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
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language
FROM CurrentStateTmp;

DROP TABLE CurrentStateTmp;

ALTER TABLE CurrentUserSettings RENAME TO CurrentUserSettingsTmp;

CREATE TABLE CurrentUserSettings (
    ShowTips INTEGER NOT NULL DEFAULT 1,
    TipsErgonomics INTEGER NOT NULL DEFAULT 1,
    TipsKeyboardShortcuts INTEGER NOT NULL DEFAULT 1,
    TipsHealthyLiving INTEGER NOT NULL DEFAULT 1,
    TipsMentalVitality INTEGER NOT NULL DEFAULT 0,
    TipsFamily INTEGER NOT NULL DEFAULT 0,
    ExerciseDisplay INTEGER NOT NULL DEFAULT 0,
    ExerciseNeck INTEGER NOT NULL DEFAULT 1,
    ExerciseShoulders INTEGER NOT NULL DEFAULT 1,
    ExerciseArms INTEGER NOT NULL DEFAULT 1,
    ExerciseHands INTEGER NOT NULL DEFAULT 1,
    ExerciseTorso INTEGER NOT NULL DEFAULT 1,
    ExerciseLegs INTEGER NOT NULL DEFAULT 1,
    SuspendInRemoteSession INTEGER NOT NULL DEFAULT 1,
    SuspendInPresentation INTEGER NOT NULL DEFAULT 0,
    ThemeSoundEnabled INTEGER NOT NULL DEFAULT 1,
    BlankScreen INTEGER NOT NULL DEFAULT 1,
    BreaksFrequency INTEGER NOT NULL DEFAULT 1,
    BreaksEnforcement INTEGER NOT NULL DEFAULT 2
);

INSERT INTO CurrentUserSettings (
    ShowTips,
    TipsErgonomics,
    TipsKeyboardShortcuts,
    TipsHealthyLiving,
    TipsMentalVitality,
    TipsFamily,
    ExerciseDisplay,
    ExerciseNeck,
    ExerciseShoulders,
    ExerciseArms,
    ExerciseHands,
    ExerciseTorso,
    ExerciseLegs,
    SuspendInRemoteSession,
    SuspendInPresentation,
    ThemeSoundEnabled,
    BlankScreen,
    BreaksFrequency,
    BreaksEnforcement
)
SELECT
    ShowTips,
    TipsErgonomics,
    TipsKeyboardShortcuts,
    TipsHealthyLiving,
    TipsMentalVitality,
    TipsFamily,
    ExerciseDisplay,
    ExerciseNeck,
    ExerciseShoulders,
    ExerciseArms,
    ExerciseHands,
    ExerciseTorso,
    ExerciseLegs,
    SuspendInRemoteSession,
    SuspendInPresentation,
    ThemeSoundEnabled,
    BlankScreen,
    BreaksFrequency,
    BreaksEnforcement
FROM CurrentUserSettingsTmp;

DROP TABLE CurrentUserSettingsTmp;

ALTER TABLE SitStandSettings RENAME TO SitStandSettingsTmp;

CREATE TABLE SitStandSettings (
    Enabled INTEGER NOT NULL DEFAULT 0,
    ConnectedDesk INTEGER NOT NULL DEFAULT 0,
    DeskHasDisplay INTEGER NOT NULL DEFAULT 1,
    DeskHasPresets INTEGER NOT NULL DEFAULT 1,
    DeskAutoAdjust INTEGER NOT NULL DEFAULT 1,
    DisplayDeskHeight INTEGER NOT NULL DEFAULT 0,
    SittingDuration INTEGER NOT NULL DEFAULT 45,
    StandingDuration INTEGER NOT NULL DEFAULT 15,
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
    DisplayUnitDesk INTEGER NOT NULL DEFAULT 1,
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
    DeskHasDisplay,
    DeskHasPresets,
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
    DisplayUnitDesk,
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
    DeskHasDisplay,
    DeskHasPresets,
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
    DisplayUnitDesk,
    DeskBaseHeight,
    UserWeight,
    AlwaysIgnoreDeskError,
    HotkeyEnabled,
    Hotkey,
    Language
FROM SitStandSettingsTmp;

DROP TABLE SitStandSettingsTmp;

ALTER TABLE SyncSettings RENAME TO SyncSettingsTmp;

CREATE TABLE SyncSettings (
    ComputerId TEXT NOT NULL DEFAULT '',
    Token TEXT NOT NULL DEFAULT '',
    Interval INTEGER NOT NULL DEFAULT 30,
    DovetrelSynchronizeData INTEGER NOT NULL DEFAULT 1,
    DovetrelSynchronizeSettings INTEGER NOT NULL DEFAULT 1,
    SitStandSynchronizeData INTEGER NOT NULL DEFAULT 1,
    SitStandSynchronizeSettings INTEGER NOT NULL DEFAULT 1
);

INSERT INTO SyncSettings (
    ComputerId,
    Token,
    Interval,
    DovetrelSynchronizeData,
    DovetrelSynchronizeSettings,
    SitStandSynchronizeData,
    SitStandSynchronizeSettings
)
SELECT
    ComputerId,
    Token,
    Interval,
    DovetrelSynchronizeData,
    DovetrelSynchronizeSettings,
    SitStandSynchronizeData,
    SitStandSynchronizeSettings
FROM SyncSettingsTmp;

DROP TABLE SyncSettingsTmp;

ALTER TABLE UserInformation RENAME TO UserInformationTmp;

CREATE TABLE UserInformation (
    Name TEXT NOT NULL DEFAULT '',
    EMail TEXT NOT NULL DEFAULT ''
);

INSERT INTO UserInformation (
    Name,
    EMail
)
SELECT
    Name,
    EMail
FROM UserInformationTmp;

DROP TABLE UserInformationTmp;

DROP INDEX Index_WidgetGeometry_Name;

ALTER TABLE WidgetGeometry RENAME TO WidgetGeometryTmp;

CREATE TABLE WidgetGeometry (
    Name TEXT NOT NULL DEFAULT '',
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Name)
);

INSERT INTO WidgetGeometry (
    Name,
    Data
)
SELECT
    Name,
    Data
FROM WidgetGeometryTmp;

DROP TABLE WidgetGeometryTmp;

DROP INDEX Index_SitStandDailyUsage_Date;

DROP INDEX Index_SitStandDailyBreaks_Date;
