CREATE TABLE DovetrelDaily (
    Date TEXT NOT NULL,
    DeviceId INTEGER NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    Synchronized INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Date, DeviceId),
    FOREIGN KEY (DeviceId) REFERENCES DeviceIds (Id)
);

CREATE TABLE DovetrelDailyDates (
    Date TEXT NOT NULL,
    PRIMARY KEY (Date)
);

ALTER TABLE CurrentState ADD COLUMN ServerURL TEXT NOT NULL DEFAULT '';
