CREATE TABLE Downloads (
    URL TEXT NOT NULL,
    Type INTEGER NOT NULL,
    Platform INTEGER NOT NULL,
    Version TEXT NOT NULL,
    Hash TEXT NOT NULL,
    Filename TEXT NOT NULL,
    ExpireDate TEXT NOT NULL,
    Status INTEGER NOT NULL,
    PRIMARY KEY (URL)
);

ALTER TABLE CurrentState ADD COLUMN UpdateURL TEXT NOT NULL DEFAULT '';

UPDATE CurrentState SET ConfigurationHash = '';
