INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (328, 'CUSTOM_SITSTAND_HOTKEYS', '', 0, '');

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (52, 'NOTIFICATION_SCREEN_POLICY', '2', 0, '');

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (53, 'USE_NEW_NOTIFICATION_SYSTEM', '1', 0, '');
