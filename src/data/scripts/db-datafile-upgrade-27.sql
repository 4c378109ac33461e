-- The account of the old sync settings moves into the current state.
INSERT INTO CurrentState (Id, Name, Value) SELECT 29, 'ACCESS_TOKEN', Token FROM SyncSettings LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) SELECT 30, 'DEVICE_ID', DeviceId FROM SyncSettings LIMIT 1;

INSERT INTO CurrentState (Id, Name, Value) VALUES (31, 'USER_FIRST_NAME', '');

INSERT INTO CurrentState (Id, Name, Value) VALUES (32, 'USER_LAST_NAME', '');

INSERT INTO CurrentState (Id, Name, Value) SELECT 33, 'USER_EMAIL', EMail FROM UserInformation LIMIT 1;

DROP TABLE SyncSettings;

DROP TABLE UserInformation;

-- The sit-stand switch moves to the sit-stand range of ids.
INSERT INTO Settings (Id, Name, Value, Modified, Metadata)
SELECT 300, 'SITSTAND_ENABLED', Value, Modified, Metadata
FROM Settings
WHERE Id = 42 AND Name IN ('SITSTAND_ENABLED', 'SitStandEnabled');

DELETE FROM Settings WHERE Id = 42 AND Name IN ('SITSTAND_ENABLED', 'SitStandEnabled');
