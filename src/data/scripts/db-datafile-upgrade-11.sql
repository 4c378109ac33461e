ALTER TABLE SyncSettings RENAME COLUMN ComputerId TO DeviceId;

CREATE TABLE DeviceIds (
    Id INTEGER NOT NULL,
    Name TEXT NOT NULL UNIQUE,
    Description TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Id),
    CONSTRAINT UC_DeviceIds_Name UNIQUE (Name)
);

-- The device this file was synchronised from becomes device 1.
INSERT INTO DeviceIds (Id, Name, Description)
SELECT 1, DeviceId, ''
FROM SyncSettings
WHERE DeviceId IS NOT NULL AND DeviceId <> ''
LIMIT 1;

-- Rows written so far belong to device 1.
ALTER TABLE ComputerUse RENAME TO ComputerUseTmp;

CREATE TABLE ComputerUse (
    DateStart TEXT NOT NULL,
    DateStop TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    DeskPosition INTEGER NOT NULL,
    ApplicationId INTEGER NOT NULL,
    PRIMARY KEY (DateStart, DateStop, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);

INSERT INTO ComputerUse (
    DateStart,
    DateStop,
    DeviceId,
    DeskPosition,
    ApplicationId
)
SELECT
    DateStart,
    DateStop,
    1,
    DeskPosition,
    ApplicationId
FROM ComputerUseTmp;

DROP TABLE ComputerUseTmp;

ALTER TABLE DeskUse RENAME TO DeskUseTmp;

CREATE TABLE DeskUse (
    Timestamp TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    EventType INTEGER NOT NULL,
    Controller INTEGER NOT NULL,
    Method INTEGER NOT NULL,
    Position INTEGER NOT NULL,
    PositionHeight INTEGER NOT NULL,
    PRIMARY KEY (Timestamp, DeviceId, EventType),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

INSERT INTO DeskUse (
    Timestamp,
    DeviceId,
    EventType,
    Controller,
    Method,
    Position,
    PositionHeight
)
SELECT
    Timestamp,
    1,
    EventType,
    Controller,
    Method,
    Position,
    PositionHeight
FROM DeskUseTmp;

DROP TABLE DeskUseTmp;

ALTER TABLE SitStandDailyBreaks RENAME TO SitStandDailyBreaksTmp;

CREATE TABLE SitStandDailyBreaks (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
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
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

INSERT INTO SitStandDailyBreaks (
    Date,
    DeviceId,
    Breaks,
    Prompts,
    ChangesPrompted,
    ChangesVoluntary,
    ChangesPostural,
    ChangesHardware,
    ChangesSoftware,
    ChangesUnknown,
    ChangesNoAutoMove,
    ChangesAutoMove,
    ChangesShortcut,
    ChangesTotal,
    ChangesAvgPerHour,
    ChangesAvgTimeBetween,
    Calories,
    Ignores,
    QuitCount,
    ReminderLevel,
    Synchronized
)
SELECT
    Date,
    1,
    Breaks,
    Prompts,
    ChangesPrompted,
    ChangesVoluntary,
    ChangesPostural,
    ChangesHardware,
    ChangesSoftware,
    ChangesUnknown,
    ChangesNoAutoMove,
    ChangesAutoMove,
    ChangesShortcut,
    ChangesTotal,
    ChangesAvgPerHour,
    ChangesAvgTimeBetween,
    Calories,
    Ignores,
    QuitCount,
    ReminderLevel,
    Synchronized
FROM SitStandDailyBreaksTmp;

DROP TABLE SitStandDailyBreaksTmp;

ALTER TABLE SitStandDailyUsage RENAME TO SitStandDailyUsageTmp;

CREATE TABLE SitStandDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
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
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

INSERT INTO SitStandDailyUsage (
    Date,
    DeviceId,
    BelowSitting,
    ExactSitting,
    AboveSitting,
    InBetween,
    BelowStanding,
    ExactStanding,
    AboveStanding,
    Unknown,
    Sitting,
    Standing,
    StandbyRDP,
    Standby,
    ManualSitting,
    ManualStanding,
    TotalSitting,
    TotalStanding,
    Total,
    Synchronized
)
SELECT
    Date,
    1,
    BelowSitting,
    ExactSitting,
    AboveSitting,
    InBetween,
    BelowStanding,
    ExactStanding,
    AboveStanding,
    Unknown,
    Sitting,
    Standing,
    StandbyRDP,
    Standby,
    ManualSitting,
    ManualStanding,
    TotalSitting,
    TotalStanding,
    Total,
    Synchronized
FROM SitStandDailyUsageTmp;

DROP TABLE SitStandDailyUsageTmp;

ALTER TABLE SettingChanges RENAME TO SettingChangesTmp;

CREATE TABLE SettingChanges (
    Timestamp TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    Setting INTEGER NOT NULL,
    OldValue INTEGER NOT NULL,
    NewValue INTEGER NOT NULL,
    PRIMARY KEY (Timestamp, DeviceId, Setting),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

INSERT INTO SettingChanges (
    Timestamp,
    DeviceId,
    Setting,
    OldValue,
    NewValue
)
SELECT
    Timestamp,
    1,
    Setting,
    OldValue,
    NewValue
FROM SettingChangesTmp;

DROP TABLE SettingChangesTmp;
