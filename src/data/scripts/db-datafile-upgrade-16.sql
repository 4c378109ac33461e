ALTER TABLE CurrentState RENAME TO CurrentStateTmp;

CREATE TABLE CurrentState (
    Enabled INTEGER NOT NULL DEFAULT 0,
    BreaksEnabled INTEGER NOT NULL DEFAULT 0,
    BreakAlertsEnabled INTEGER NOT NULL DEFAULT 0,
    LogoutEnabled INTEGER NOT NULL DEFAULT 1,
    ServerConnection INTEGER NOT NULL DEFAULT 0,
    StateMachinesData TEXT NOT NULL DEFAULT '',
    SurveysData TEXT NOT NULL DEFAULT '',
    DisplayStatusPanel INTEGER NOT NULL DEFAULT 1,
    SitStandConfigurationProgress INTEGER NOT NULL DEFAULT 0,
    SitStandConfigurationConnectedDesk INTEGER NOT NULL DEFAULT 0,
    SitStandTakingHelpDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandWarningHelpDisplayCount INTEGER NOT NULL DEFAULT 0,
    SitStandDeskAutoAdjustNoticeDisplay INTEGER NOT NULL DEFAULT 0,
    SitStandStatisticsDaysToDisplay INTEGER NOT NULL DEFAULT 0,
    Port INTEGER NOT NULL DEFAULT 11223,
    Language INTEGER NOT NULL,
    Theme INTEGER NOT NULL DEFAULT 1,
    ConfigurationHash TEXT NOT NULL DEFAULT ''
);

INSERT INTO CurrentState (
    Enabled,
    BreaksEnabled,
    BreakAlertsEnabled,
    LogoutEnabled,
    ServerConnection,
    StateMachinesData,
    SurveysData,
    DisplayStatusPanel,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    SitStandWarningHelpDisplayCount,
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language,
    Theme,
    ConfigurationHash
)
SELECT
    Enabled,
    BreaksEnabled,
    BreakAlertsEnabled,
    1,
    ServerConnection,
    StateMachinesData,
    SurveysData,
    DisplayStatusPanel,
    SitStandConfigurationProgress,
    SitStandConfigurationConnectedDesk,
    SitStandTakingHelpDisplay,
    1,
    SitStandDeskAutoAdjustNoticeDisplay,
    SitStandStatisticsDaysToDisplay,
    Port,
    Language,
    Theme,
    ''
FROM CurrentStateTmp;

DROP TABLE CurrentStateTmp;

CREATE TABLE KeyboardUse (
    DateStart TEXT NOT NULL,
    DateStop TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    DeskPosition INTEGER NOT NULL,
    ApplicationId INTEGER NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (DateStart, DateStop, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);

CREATE TABLE MouseUse (
    DateStart TEXT NOT NULL,
    DateStop TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    DeskPosition INTEGER NOT NULL,
    ApplicationId INTEGER NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (DateStart, DateStop, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);

CREATE TABLE ComputerDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    DayStart TEXT NOT NULL DEFAULT '',
    DayEnd TEXT NOT NULL DEFAULT '',
    ComputerUseStatic INTEGER NOT NULL DEFAULT 0,
    KeyboardUseStatic INTEGER NOT NULL DEFAULT 0,
    MouseUseStatic INTEGER NOT NULL DEFAULT 0,
    Keystrokes INTEGER NOT NULL DEFAULT 0,
    MouseClicksLeft INTEGER NOT NULL DEFAULT 0,
    MouseClicksRight INTEGER NOT NULL DEFAULT 0,
    MouseClicksDouble INTEGER NOT NULL DEFAULT 0,
    MouseDirectionChanges INTEGER NOT NULL DEFAULT 0,
    MouseDownTime INTEGER NOT NULL DEFAULT 0,
    MouseKiloPixel INTEGER NOT NULL DEFAULT 0,
    MouseWheelDown INTEGER NOT NULL DEFAULT 0,
    MouseWheelUp INTEGER NOT NULL DEFAULT 0,
    StandbyTime INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

CREATE TABLE ComputerApplicationDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    ApplicationId INTEGER NOT NULL,
    ComputerUseStatic INTEGER NOT NULL DEFAULT 0,
    KeyboardUseStatic INTEGER NOT NULL DEFAULT 0,
    MouseUseStatic INTEGER NOT NULL DEFAULT 0,
    Keystrokes INTEGER NOT NULL DEFAULT 0,
    MouseClicksLeft INTEGER NOT NULL DEFAULT 0,
    MouseClicksRight INTEGER NOT NULL DEFAULT 0,
    MouseClicksDouble INTEGER NOT NULL DEFAULT 0,
    MouseDirectionChanges INTEGER NOT NULL DEFAULT 0,
    MouseDownTime INTEGER NOT NULL DEFAULT 0,
    MouseKiloPixel INTEGER NOT NULL DEFAULT 0,
    MouseWheelDown INTEGER NOT NULL DEFAULT 0,
    MouseWheelUp INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date, DeviceId, ApplicationId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);
