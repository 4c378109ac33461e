DELETE FROM Settings WHERE Name = 'StatusPanelOnboardingTooltip';

INSERT INTO Settings (Id, Name, Value, Modified, Metadata) VALUES (50, 'ONBOARDING_COMPLETED', '0', 0, '');
