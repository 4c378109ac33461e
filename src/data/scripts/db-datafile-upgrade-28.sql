-- Gadgets are known by their address now, and the old rows are dropped.
DROP TABLE GadgetInformation;

CREATE TABLE GadgetInformation (
    MacAddress TEXT NOT NULL,
    Data TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (MacAddress)
);
