-- The notification alert position: the automatic positions become bottom left.
UPDATE Settings SET Value = '6' WHERE Id = 46 AND Value IN ('0', '1', '2');

UPDATE Settings
SET Metadata = '{"Min": 3, "Max": 8, "Flags": [3, 4, 5, 6, 7, 8] }'
WHERE Id = 46;
