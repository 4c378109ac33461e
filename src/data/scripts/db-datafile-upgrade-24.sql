UPDATE Settings SET Value = '0' WHERE Name = 'DisplayDeskHeight';

UPDATE CurrentState SET Value = '1' WHERE Name = 'SitStandTakingHelpDisplay';
