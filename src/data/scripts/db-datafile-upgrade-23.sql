INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (37, 'EnableDovetrelRestartAction', '1', 0, '');

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (38, 'EnableDovetrelRecordingAction', '1', 0, '');

UPDATE Settings SET Value = '70' WHERE Name = 'UserWeight';

-- Only an orientation the user chose survives.
UPDATE Settings SET Value = '0' WHERE Name = 'StatusPanelOrientation' AND Modified <> 1;
