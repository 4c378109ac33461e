CREATE TABLE GadgetDiagnosticsDailyUsage (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    MacAddress TEXT NOT NULL,
    Data TEXT NOT NULL,
    PRIMARY KEY (Date, DeviceId, MacAddress),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);
