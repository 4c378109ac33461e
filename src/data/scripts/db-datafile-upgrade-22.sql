ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Id INTEGER NOT NULL,
    Name TEXT NOT NULL,
    Value TEXT,
    PRIMARY KEY (Id)
);

-- Early files hold the text Enabled here, later ones a number.
INSERT INTO CurrentState (Id, Name, Value)
SELECT 1, 'Enabled', CASE WHEN Enabled = 'Enabled' OR Enabled = 1 THEN 1 ELSE 0 END
FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 2, 'ModuleAttributes', ModuleAttributes FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 3, 'BreakAlertsEnabled', BreakAlertsEnabled FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 4, 'ServerConnection', ServerConnection FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 5, 'StateMachinesData', StateMachinesData FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 6, 'SurveysData', SurveysData FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 7, 'SitStandConfigurationProgress', SitStandConfigurationProgress FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 8, 'SitStandConfigurationConnectedDesk', SitStandConfigurationConnectedDesk FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 9, 'SitStandTakingHelpDisplay', SitStandTakingHelpDisplay FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 10, 'SitStandWarningHelpDisplayCount', SitStandWarningHelpDisplayCount FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 11, 'SitStandDeskAutoAdjustNoticeDisplay', SitStandDeskAutoAdjustNoticeDisplay FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 12, 'SitStandStatisticsDaysToDisplay', SitStandStatisticsDaysToDisplay FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 13, 'Port', Port FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 14, 'ConfigurationHash', ConfigurationHash FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 15, 'ServerURL', ServerURL FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 16, 'ConfigurationSettingsURL', ConfigurationSettingsURL FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 17, 'BreaksSettingsURL', BreaksSettingsURL FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 18, 'SitStandSettingsURL', SitStandSettingsURL FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 19, 'UpdateURL', UpdateURL FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 20, 'SettingsStatusData', SettingsStatusData FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 21, 'BreaksPresets', BreaksPresets FROM CurrentStateTmp LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 22, 'DeviceUseComparisonTimestamp', DeviceUseComparisonTimestamp FROM CurrentStateTmp LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 32, 'DisplayStatusPanel', DisplayStatusPanel, 0, '' FROM CurrentStateTmp LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 33, 'Language', Language, 0, '' FROM CurrentStateTmp LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 34, 'Theme', Theme, 0, '' FROM CurrentStateTmp LIMIT 1;

DROP TABLE CurrentStateTmp;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 42, 'SitStandEnabled', Enabled, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 301, 'SittingPosition', SittingPosition, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 302, 'StandingPosition', StandingPosition, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 303, 'SittingDuration', SittingDuration, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 304, 'StandingDuration', StandingDuration, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 305, 'DeskBaseHeight', DeskBaseHeight, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 306, 'DisplayUnit', DisplayUnit, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 307, 'TimerMode', TimerMode, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 308, 'ReminderLevel', ReminderLevel, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 309, 'Postpones', Postpones, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 310, 'PostponeDuration', PostponeDuration, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 312, 'AlwaysIgnoreDeskError', AlwaysIgnoreDeskError, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 313, 'UserWeight', UserWeight, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 316, 'ConnectedDesk', ConnectedDesk, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 317, 'SittingPositionDisplay', SittingPositionDisplay, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 318, 'StandingPositionDisplay', StandingPositionDisplay, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 319, 'StartPosition', StartPosition, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 320, 'DisplayDeskHeight', DisplayDeskHeight, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 321, 'DeskAutoAdjust', DeskAutoAdjust, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 322, 'HotkeyEnabled', HotkeyEnabled, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 323, 'Hotkey', Hotkey, 0, '' FROM SitStandSettings LIMIT 1;

INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 324, 'SitStandLanguage', Language, 0, '' FROM SitStandSettings LIMIT 1;

DROP TABLE SitStandSettings;

-- Setting changes may now hold any value, or none.
ALTER TABLE SettingChanges RENAME TO SettingChangesTmp;

CREATE TABLE SettingChanges (
    Timestamp TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    Setting INTEGER NOT NULL,
    OldValue TEXT,
    NewValue TEXT,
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
    DeviceId,
    Setting,
    OldValue,
    NewValue
FROM SettingChangesTmp;

DROP TABLE SettingChangesTmp;
