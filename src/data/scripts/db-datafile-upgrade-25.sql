CREATE TABLE KeyboardUseDynamic (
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

-- The daily summaries gain columns and are computed again from the periods of use.
DROP TABLE ComputerApplicationDailyUsage;

DROP TABLE ComputerDailyUsage;

CREATE TABLE ComputerDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    DayStart TEXT NOT NULL DEFAULT '',
    DayEnd TEXT NOT NULL DEFAULT '',
    ComputerUseStatic INTEGER NOT NULL DEFAULT 0,
    KeyboardUseStatic INTEGER NOT NULL DEFAULT 0,
    KeyboardUseDynamic INTEGER NOT NULL DEFAULT 0,
    MouseUseStatic INTEGER NOT NULL DEFAULT 0,
    Keystrokes INTEGER NOT NULL DEFAULT 0,
    TypingSpeed INTEGER NOT NULL DEFAULT 0,
    MouseClicksLeft INTEGER NOT NULL DEFAULT 0,
    MouseClicksRight INTEGER NOT NULL DEFAULT 0,
    MouseClicks INTEGER NOT NULL DEFAULT 0,
    MouseClicksDouble INTEGER NOT NULL DEFAULT 0,
    MouseDirectionChanges INTEGER NOT NULL DEFAULT 0,
    MouseDownTime INTEGER NOT NULL DEFAULT 0,
    MouseKiloPixel INTEGER NOT NULL DEFAULT 0,
    MouseWheelDown INTEGER NOT NULL DEFAULT 0,
    MouseWheelUp INTEGER NOT NULL DEFAULT 0,
    MouseWheel INTEGER NOT NULL DEFAULT 0,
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
    KeyboardUseDynamic INTEGER NOT NULL DEFAULT 0,
    MouseUseStatic INTEGER NOT NULL DEFAULT 0,
    Keystrokes INTEGER NOT NULL DEFAULT 0,
    TypingSpeed INTEGER NOT NULL DEFAULT 0,
    MouseClicksLeft INTEGER NOT NULL DEFAULT 0,
    MouseClicksRight INTEGER NOT NULL DEFAULT 0,
    MouseClicks INTEGER NOT NULL DEFAULT 0,
    MouseClicksDouble INTEGER NOT NULL DEFAULT 0,
    MouseDirectionChanges INTEGER NOT NULL DEFAULT 0,
    MouseDownTime INTEGER NOT NULL DEFAULT 0,
    MouseKiloPixel INTEGER NOT NULL DEFAULT 0,
    MouseWheelDown INTEGER NOT NULL DEFAULT 0,
    MouseWheelUp INTEGER NOT NULL DEFAULT 0,
    MouseWheel INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date, DeviceId, ApplicationId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id),
    FOREIGN KEY (ApplicationId) REFERENCES ComputerUseApplications (Id)
);

CREATE TABLE BreaksUse (
    Timestamp TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    BreakType INTEGER NOT NULL,
    EventType INTEGER NOT NULL,
    PRIMARY KEY (Timestamp, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

CREATE TABLE BreaksDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    MonitorOnly INTEGER NOT NULL DEFAULT 0,
    MicropauseEnabled INTEGER NOT NULL DEFAULT 0,
    MicropauseInterval INTEGER NOT NULL DEFAULT 0,
    MicropauseDuration INTEGER NOT NULL DEFAULT 0,
    MicropauseWarningLevel INTEGER NOT NULL DEFAULT 0,
    MicropausesPrompted INTEGER NOT NULL DEFAULT 0,
    MicropausesTaken INTEGER NOT NULL DEFAULT 0,
    MicropausesIgnored INTEGER NOT NULL DEFAULT 0,
    MicropausesInsufficient INTEGER NOT NULL DEFAULT 0,
    RestBreakEnabled INTEGER NOT NULL DEFAULT 0,
    RestBreakInterval INTEGER NOT NULL DEFAULT 0,
    RestBreakDuration INTEGER NOT NULL DEFAULT 0,
    RestBreakWarningLevel INTEGER NOT NULL DEFAULT 0,
    RestBreaksPrompted INTEGER NOT NULL DEFAULT 0,
    RestBreaksTaken INTEGER NOT NULL DEFAULT 0,
    RestBreaksIgnored INTEGER NOT NULL DEFAULT 0,
    RestBreaksInsufficient INTEGER NOT NULL DEFAULT 0,
    RestBreaksTime INTEGER NOT NULL DEFAULT 0,
    DailyLimitEnabled INTEGER NOT NULL DEFAULT 0,
    DailyLimitInterval INTEGER NOT NULL DEFAULT 0,
    DailyLimitWarningLevel INTEGER NOT NULL DEFAULT 0,
    DailyLimitsPrompted INTEGER NOT NULL DEFAULT 0,
    DailyLimitsTaken INTEGER NOT NULL DEFAULT 0,
    DailyLimitsIgnored INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitEnabled INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitInterval INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitWarningLevel INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitsPrompted INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitsTaken INTEGER NOT NULL DEFAULT 0,
    WeeklyLimitsIgnored INTEGER NOT NULL DEFAULT 0,
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);
