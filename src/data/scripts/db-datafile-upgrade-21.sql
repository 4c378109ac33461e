ALTER TABLE CurrentUserSettings ADD COLUMN StatusPanelOnboardingTooltip INTEGER NOT NULL DEFAULT 1;

CREATE TABLE Settings (
    Id INTEGER NOT NULL,
    Name TEXT NOT NULL,
    Value TEXT NOT NULL,
    Modified INTEGER NOT NULL DEFAULT 0,
    Metadata TEXT,
    PRIMARY KEY (Id)
);

-- The configuration and user settings move into rows of their own.
INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 1, 'SynchronizeURL', SynchronizeURL, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 2, 'ApplicationDisplayName', ApplicationDisplayName, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 3, 'SynchronizeInterval', SynchronizeInterval, 0, '{
    "Min": 1,
    "Max": 720
}' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 4, 'SurveysInterval', SurveysInterval, 0, '{
    "Min": 1,
    "Max": 720
}' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 5, 'OptIn', OptIn, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 6, 'TestConnectionBeforeNavigate', TestConnectionBeforeNavigate, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 7, 'SkipStartupChecks', SkipStartupChecks, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 8, 'AllowQuillmarenHardware', AllowQuillmarenHardware, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 9, 'AutoDeleteDataEnabled', AutoDeleteDataEnabled, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 10, 'AutoDeleteDataDays', AutoDeleteDataDays, 0, '{
    "Min": 1,
    "Max": 365
}' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 11, 'RequestTimeout', RequestTimeout, 0, '{
    "Min": 1,
    "Max": 60
}' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 12, 'SupportContact', SupportContact, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 13, 'SupportURL', SupportURL, 0, '' FROM ConfigurationSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 14, 'ShowTips', ShowTips, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 15, 'Tips', (TipsErgonomics <> 0)
    | ((TipsKeyboardShortcuts <> 0) << 1)
    | ((TipsHealthyLiving <> 0) << 2)
    | ((TipsMentalVitality <> 0) << 3)
    | ((TipsFamily <> 0) << 4)
    | ((TipsHomeWorking <> 0) << 5), 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 16, 'Exercises', (ExerciseNeck <> 0)
    | ((ExerciseShoulders <> 0) << 1)
    | ((ExerciseArms <> 0) << 2)
    | ((ExerciseHands <> 0) << 3)
    | ((ExerciseTorso <> 0) << 4)
    | ((ExerciseLegs <> 0) << 5), 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 17, 'ExerciseDisplay', ExerciseDisplay, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 18, 'SuspendInRemoteSession', SuspendInRemoteSession, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 19, 'SuspendInPresentation', SuspendInPresentation, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 20, 'ThemeSoundEnabled', ThemeSoundEnabled, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 21, 'BlankScreenEffect', BlankScreenEffect, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 22, 'BlankScreenEffectLevel', BlankScreenEffectLevel, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 23, 'BreaksFrequency', BreaksFrequency - 1, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 24, 'BreaksEnforcement', BreaksEnforcement - 1, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 25, 'StatusPanelDisplayOptions', StatusPanelDisplayOptions, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 26, 'StatusPanelType', StatusPanelType, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 27, 'StatusPanelOrientation', StatusPanelOrientation, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 28, 'StatusPanelAlwaysOnTop', StatusPanelAlwaysOnTop, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 29, 'StatusPanelOpacity', StatusPanelOpacity, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 30, 'FollowSystemTheme', FollowSystemTheme, 0, '' FROM CurrentUserSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 31, 'StatusPanelOnboardingTooltip', StatusPanelOnboardingTooltip, 0, '' FROM CurrentUserSettings LIMIT 1;

DROP TABLE ConfigurationSettings;

DROP TABLE CurrentUserSettings;

ALTER TABLE CurrentState ADD COLUMN SettingsStatusData TEXT NOT NULL DEFAULT '';

ALTER TABLE CurrentState ADD COLUMN BreaksPresets TEXT NOT NULL DEFAULT '';

ALTER TABLE CurrentState ADD COLUMN DeviceUseComparisonTimestamp TEXT DEFAULT '';

DROP TABLE BreakSettings;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (35, 'EnableDovetrelRestartWarning', '1', 0, '');

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (36, 'EnableDovetrelRecordingWarning', '1', 0, '');
