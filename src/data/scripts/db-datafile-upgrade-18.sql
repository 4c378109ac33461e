CREATE TABLE ConfigurationSettings (
    SynchronizeURL TEXT NOT NULL DEFAULT '',
    ApplicationDisplayName TEXT NOT NULL DEFAULT 'Quillmaren',
    SynchronizeInterval INTEGER NOT NULL DEFAULT 15,
    SurveysInterval INTEGER NOT NULL DEFAULT 5,
    OptIn INTEGER NOT NULL DEFAULT 1,
    TestConnectionBeforeNavigate INTEGER NOT NULL DEFAULT 1,
    SkipStartupChecks INTEGER NOT NULL DEFAULT 0,
    AllowQuillmarenHardware INTEGER NOT NULL DEFAULT 0,
    AutoDeleteDataEnabled INTEGER NOT NULL DEFAULT 1,
    AutoDeleteDataDays INTEGER NOT NULL DEFAULT 180,
    RequestTimeout INTEGER NOT NULL DEFAULT 10,
    SupportContact TEXT NOT NULL DEFAULT 'Quillmaren',
    SupportURL TEXT NOT NULL DEFAULT 'https://www.quillmaren.com/support/'
);

INSERT INTO ConfigurationSettings DEFAULT VALUES;

CREATE TABLE BreakSettings (
    MicropauseEnabled INTEGER NOT NULL DEFAULT 1,
    MicropauseInterval INTEGER NOT NULL DEFAULT 300,
    MicropauseDuration INTEGER NOT NULL DEFAULT 10,
    MicropauseEnforcement INTEGER NOT NULL DEFAULT 2,
    RestBreakEnabled INTEGER NOT NULL DEFAULT 1,
    RestBreakInterval INTEGER NOT NULL DEFAULT 3300,
    RestBreakDuration INTEGER NOT NULL DEFAULT 300,
    RestBreakPostponeDuration INTEGER NOT NULL DEFAULT 300,
    RestBreakEnforcement INTEGER NOT NULL DEFAULT 2,
    RestBreakAlertsCount INTEGER NOT NULL DEFAULT 1,
    DailyLimitEnabled INTEGER NOT NULL DEFAULT 1,
    DailyLimitInterval INTEGER NOT NULL DEFAULT 28800,
    DailyLimitAlertInterval INTEGER NOT NULL DEFAULT 300,
    DailyLimitAlertDuration INTEGER NOT NULL DEFAULT 30,
    DailyLimitEnforcement INTEGER NOT NULL DEFAULT 1,
    DailyLimitAlertsCount INTEGER NOT NULL DEFAULT 3,
    WeeklyLimitEnabled INTEGER NOT NULL DEFAULT 1,
    WeeklyLimitInterval INTEGER NOT NULL DEFAULT 144000,
    WeeklyLimitAlertInterval INTEGER NOT NULL DEFAULT 300,
    WeeklyLimitAlertDuration INTEGER NOT NULL DEFAULT 30,
    WeeklyLimitEnforcement INTEGER NOT NULL DEFAULT 1,
    WeeklyLimitAlertsCount INTEGER NOT NULL DEFAULT 3
);

INSERT INTO BreakSettings DEFAULT VALUES;

ALTER TABLE CurrentState ADD COLUMN ConfigurationSettingsURL TEXT NOT NULL DEFAULT '';

ALTER TABLE CurrentState ADD COLUMN BreaksSettingsURL TEXT NOT NULL DEFAULT '';

ALTER TABLE CurrentState ADD COLUMN SitStandSettingsURL TEXT NOT NULL DEFAULT '';
