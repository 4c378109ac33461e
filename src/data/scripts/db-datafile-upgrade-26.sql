CREATE TABLE DiagnosticsUse (
    Timestamp TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    EventType INTEGER NOT NULL,
    Event INTEGER NOT NULL,
    Data TEXT DEFAULT NULL,
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

CREATE TABLE DiagnosticsDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);
