ALTER TABLE SyncSettings ADD COLUMN DovetrelSynchronizeData INTEGER NOT NULL DEFAULT 1;

ALTER TABLE SyncSettings ADD COLUMN DovetrelSynchronizeSettings INTEGER NOT NULL DEFAULT 1;

ALTER TABLE SyncSettings ADD COLUMN SitStandSynchronizeData INTEGER NOT NULL DEFAULT 1;

ALTER TABLE SyncSettings ADD COLUMN SitStandSynchronizeSettings INTEGER NOT NULL DEFAULT 1;

ALTER TABLE CurrentState ADD COLUMN DisplayStatusPanel INTEGER NOT NULL DEFAULT 0;

ALTER TABLE CurrentState ADD COLUMN SitStandConfigurationProgress INTEGER NOT NULL DEFAULT 0;

ALTER TABLE CurrentState ADD COLUMN SitStandConfigurationConnectedDesk INTEGER NOT NULL DEFAULT 0;

ALTER TABLE CurrentState ADD COLUMN SitStandTakingHelpDisplay INTEGER NOT NULL DEFAULT 0;

ALTER TABLE CurrentState ADD COLUMN SitStandWarningHelpDisplayCount INTEGER NOT NULL DEFAULT 0;

ALTER TABLE CurrentState ADD COLUMN SitStandDeskAutoAdjustNoticeDisplay INTEGER NOT NULL DEFAULT 0;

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

INSERT INTO SitStandSettings DEFAULT VALUES;

CREATE TABLE SitStandSettingChanges (
    Timestamp TEXT NOT NULL,
    Setting INTEGER NOT NULL,
    OldValue INTEGER NOT NULL,
    NewValue INTEGER NOT NULL
);

CREATE TABLE SitStandDeskUse (
    Timestamp TEXT NOT NULL,
    EventType INTEGER NOT NULL,
    Controller INTEGER NOT NULL,
    Method INTEGER NOT NULL,
    Position INTEGER NOT NULL,
    PositionHeight INTEGER NOT NULL
);

CREATE TABLE SitStandComputerUse (
    DateStart TEXT NOT NULL,
    DateStop TEXT NOT NULL,
    DeskPosition INTEGER NOT NULL
);

CREATE TABLE SitStandDailyUsage (
    Date TEXT NOT NULL,
    BelowSitting INTEGER NOT NULL DEFAULT 0,
    ExactSitting INTEGER NOT NULL DEFAULT 0,
    AboveSitting INTEGER NOT NULL DEFAULT 0,
    InBetween INTEGER NOT NULL DEFAULT 0,
    BelowStanding INTEGER NOT NULL DEFAULT 0,
    ExactStanding INTEGER NOT NULL DEFAULT 0,
    AboveStanding INTEGER NOT NULL DEFAULT 0,
    Unknown INTEGER NOT NULL DEFAULT 0,
    Sitting INTEGER NOT NULL DEFAULT 0,
    Standing INTEGER NOT NULL DEFAULT 0,
    StandbyRDP INTEGER NOT NULL DEFAULT 0,
    Standby INTEGER NOT NULL DEFAULT 0,
    ManualSitting INTEGER NOT NULL DEFAULT 0,
    ManualStanding INTEGER NOT NULL DEFAULT 0,
    TotalSitting INTEGER NOT NULL DEFAULT 0,
    TotalStanding INTEGER NOT NULL DEFAULT 0,
    Total INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date)
);

CREATE TABLE SitStandDailyBreaks (
    Date TEXT NOT NULL UNIQUE,
    Breaks INTEGER NOT NULL DEFAULT 0,
    Prompts INTEGER NOT NULL DEFAULT 0,
    ChangesPrompted INTEGER NOT NULL DEFAULT 0,
    ChangesVoluntary INTEGER NOT NULL DEFAULT 0,
    ChangesPostural INTEGER NOT NULL DEFAULT 0,
    ChangesHardware INTEGER NOT NULL DEFAULT 0,
    ChangesSoftware INTEGER NOT NULL DEFAULT 0,
    ChangesUnknown INTEGER NOT NULL DEFAULT 0,
    ChangesNoAutoMove INTEGER NOT NULL DEFAULT 0,
    ChangesAutoMove INTEGER NOT NULL DEFAULT 0,
    ChangesShortcut INTEGER NOT NULL DEFAULT 0,
    ChangesTotal INTEGER NOT NULL DEFAULT 0,
    ChangesAvgPerHour REAL NOT NULL DEFAULT 0,
    ChangesAvgTimeBetween INTEGER NOT NULL DEFAULT 0,
    Calories INTEGER NOT NULL DEFAULT 0,
    Ignores INTEGER NOT NULL DEFAULT 0,
    QuitCount INTEGER NOT NULL DEFAULT 0,
    ReminderLevel INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date)
);

CREATE INDEX Index_SitStandComputerUse_DateStartDateStop ON SitStandComputerUse (DateStart ASC, DateStop ASC);

CREATE INDEX Index_SitStandDeskUse_Timestamp ON SitStandDeskUse (Timestamp ASC);

CREATE INDEX Index_SitStandSettingsChanges_Timestamp ON SitStandSettingChanges (Timestamp ASC);

CREATE UNIQUE INDEX Index_SitStandDailyBreaks_Date ON SitStandDailyBreaks (Date ASC);

CREATE UNIQUE INDEX Index_SitStandDailyUsage_Date ON SitStandDailyUsage (Date ASC);
